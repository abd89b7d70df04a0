// Which units an HQ commands: its limits of places and range, its mode, the countries it takes, and the
// range lists the map shows around a selected HQ.
#include "tests/engine/supply/supply_fixture.h"

namespace qz7::testing {
namespace {

// An Axis HQ at (6, 6) with two places and a range of 3, and units one, two, three and five steps
// north of it.
class HqAttachment : public SupplyGame {
  public:
    // Tests with several cases call this again to get a new game, HQ and units, so nothing set by
    // one case reaches the next.
    void SetUp() override {
        SupplyGame::SetUp();
        commands(1, 2, 3);
        h = hq(1, {6, 6}, 5);
        for (int32_t i = 0; i < 4; ++i) units[i] = land_unit(3, 1, kAt[i]);
    }
    std::string attached() const { return text(h->attached_unit_list); }
    std::string in_range() const { return text(h->attachment_range_list); }
    // One digit for each unit in the order of kAt, so "7700" means the two nearest units have
    // rating 7 and the others 0. This reads clearly only while ratings stay below ten.
    std::string ratings() const {
        std::string r;
        for (const auto& u : units) r += std::to_string(u->hq_rating);
        return r;
    }

    static constexpr P kAt[4] = {{6, 5}, {6, 4}, {6, 3}, {6, 1}};
    Ref<Hq> h;
    Ref<LandUnit> units[4];
};

// The HQ gives 5, so the unit one step away gets 4. The third unit is within range but finds both
// places taken: it goes to the range list and its rating is 0.
TEST_F(HqAttachment, TheFirstUnitsMetWithinRangeTakeThePlaces) {
    game->calculate_axis_supply();
    EXPECT_EQ(attached(), "6,5 6,4");
    EXPECT_EQ(in_range(), "6,3") << "the unit five steps away is out of range";
    EXPECT_EQ(ratings(), "7700");
    EXPECT_EQ(h->supply, 5);
    EXPECT_EQ(units[0]->supply, 4);
    EXPECT_EQ(units[3]->supply, 0);
}

// Mode 0 drops the old list and fills both places anew. Mode 1 keeps (6, 3), drops the empty (10,
// 10) and gives the free place to (6, 5). Mode 2 keeps (6, 3) and adds nobody. Ratings don't
// mirror the attached list: in mode 1 the kept unit ends at 0, and in mode 2 the two units merely
// in range get 7.
TEST_F(HqAttachment, ModesKeepPruneOrNeverGainAttachments) {
    struct Case {
        int32_t mode;
        const char* attached;
        const char* in_range;
        const char* ratings;
    };
    // Before the turn's end the HQ commands the unit three steps away and a cell that is now empty.
    const Case cases[] = {
        {0, "6,5 6,4", "6,3", "7700"},
        {1, "6,3 6,5", "6,4", "7000"},
        {2, "6,3", "6,5 6,4", "7700"},
    };
    for (const Case& c : cases) {
        SetUp();
        h->mode = c.mode;
        h->attached_unit_list->extend({6, 3});
        h->attached_unit_list->extend({10, 10});
        // No expected string has a 9, so a rating the calculation failed to write would show.
        for (auto& u : units) u->hq_rating = 9;
        game->calculate_axis_supply();
        EXPECT_EQ(attached(), c.attached) << "mode " << c.mode;
        EXPECT_EQ(in_range(), c.in_range) << "mode " << c.mode;
        EXPECT_EQ(ratings(), c.ratings) << "mode " << c.mode;
    }
}

// The third unit belongs to country 3 but is controlled by the HQ's own country, and is still
// refused: control alone doesn't make another major's unit eligible. Refused units are missing
// from the range list too.
TEST_F(HqAttachment, MinorsOnlyWhenTheHqsCountryTakesThemAndNeverAnotherMajor) {
    country(3).alignment = 1;
    units[0]->country_id = 10;  // a minor under the Axis major's command
    units[1]->country_id = 3;
    units[1]->control_id = 3;
    units[2]->country_id = 3;
    units[2]->control_id = 1;
    game->calculate_axis_supply();
    EXPECT_EQ(attached(), "");
    EXPECT_EQ(in_range(), "");
    country(1).attachable_minors = true;
    game->calculate_axis_supply();
    EXPECT_EQ(attached(), "6,5");
    EXPECT_EQ(ratings(), "7000");
}

// The refused unit uses up no place, so the third unit moves up into it.
TEST_F(HqAttachment, AUnitWithoutAccessIsNeitherSuppliedNorAttachedButIsInRange) {
    country(10).alignment = 1;
    country(1).attachable_minors = true;
    units[0]->country_id = 10;
    units[0]->control_id = 10;
    game->calculate_axis_supply();
    EXPECT_EQ(attached(), "6,4 6,3");
    EXPECT_EQ(in_range(), "");
    EXPECT_EQ(units[0]->supply, 0);
    EXPECT_EQ(units[0]->hq_rating, 0);
    // Run alone, the range lists don't ask for access, so the unit the supply run left out of both
    // lists now appears.
    game->calculate_axis_hq_attachment_range_lists();
    EXPECT_EQ(in_range(), "6,5");
    // Both countries are set at once; the test doesn't tell whether one would be enough.
    country(10).cooperative = true;
    country(1).cooperative = true;
    game->calculate_axis_supply();
    EXPECT_EQ(attached(), "6,5 6,4");
}

TEST_F(HqAttachment, TheHqEarlierInTheSweepCommandsAUnitBothReach) {
    // Putting a null reference empties a cell. The fixture's HQ and units must go, or they would
    // compete with the two HQs below.
    game->campaign->unit_map->put(Ref<Unit>(), {6, 6});
    for (const P& at : kAt) game->campaign->unit_map->put(Ref<Unit>(), at);
    commands(1, 1, 3);
    auto west = hq(1, {4, 6}, 5, 0, 4);
    auto east = hq(1, {8, 6}, 5, 0, 9);
    // One step from either HQ, since E and W neighbours are two columns apart. Distance can't
    // decide, and the eastern HQ's higher rating of 9 doesn't either.
    auto between = land_unit(3, 1, {6, 6});
    game->calculate_axis_supply();
    EXPECT_EQ(text(west->attached_unit_list), "6,6");
    EXPECT_EQ(text(east->attached_unit_list), "");
    EXPECT_EQ(text(east->attachment_range_list), "6,6");
    EXPECT_EQ(between->hq_rating, 4);
}

// The number of places doesn't limit this list: it has three units for two places, and one of them
// is already attached.
TEST_F(HqAttachment, PotentialListHoldsEveryEligibleUnitWithinRange) {
    h->attached_unit_list->extend({6, 5});
    EXPECT_EQ(text(game->calculate_potential_hq_attachment_list_from_position(true, {6, 6})), "6,5 6,4 6,3");
    EXPECT_EQ(attached(), "6,5") << "the list is only read";
}

TEST_F(HqAttachment, RangeListsOfASideFollowMovesAndAttachments) {
    // With no places nothing is attached by the calculation, so the range list alone shows each
    // move.
    commands(1, 0, 3);
    auto allied = hq(2, {13, 10}, 5);
    // A leftover entry that must survive the Axis calls and go only when the Allied lists are
    // calculated.
    allied->attachment_range_list->extend({1, 1});
    game->campaign->unit_map->put(Ref<Unit>(), kAt[0]);
    game->campaign->unit_map->put(Ref<Unit>(), kAt[2]);
    game->calculate_axis_hq_attachment_range_lists();
    EXPECT_EQ(in_range(), "6,4");
    game->campaign->unit_map->put(Ref<Unit>(), {6, 4});
    game->campaign->unit_map->put(units[1], {6, 2});
    game->calculate_axis_hq_attachment_range_lists();
    EXPECT_EQ(in_range(), "") << "moved out of range";
    game->campaign->unit_map->put(Ref<Unit>(), {6, 2});
    game->campaign->unit_map->put(units[1], {7, 5});
    game->calculate_axis_hq_attachment_range_lists();
    EXPECT_EQ(in_range(), "7,5") << "moved into range";
    h->attached_unit_list->extend({7, 5});
    game->calculate_axis_hq_attachment_range_lists();
    EXPECT_EQ(in_range(), "") << "attached";
    EXPECT_EQ(text(allied->attachment_range_list), "1,1");
    game->campaign->axis_turn = false;
    game->calculate_allied_hq_attachment_range_lists();
    EXPECT_EQ(text(allied->attachment_range_list), "");
}

}  // namespace
}  // namespace qz7::testing
