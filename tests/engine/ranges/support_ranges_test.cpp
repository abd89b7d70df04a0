// Anti-air and artillery cover: the scans, the enemy side wrappers and the anti-air range list.
#include <functional>

#include "tests/engine/ranges/range_fixture.h"

namespace qz7::testing {
namespace {

// Countries 1 and 2 start as cooperative, which keeps the partner argument from affecting a test
// unless that test changes it.
class SupportRanges : public RangeGame {
  public:
    void SetUp() override {
        RangeGame::SetUp();
        cooperative(1);
        cooperative(2);
    }
};

TEST_F(SupportRanges, CoverTests) {
    // A board set up by a function, one query, and the answer expected from both the yes-or-no
    // form and the list form.
    struct Case {
        const char* what;
        std::function<void(SupportRanges&)> arrange;
        bool anti_air;  // else artillery
        // Asks for units that can still act. For anti-air that means action points left, for
        // artillery strikes left.
        bool ready;
        bool covered;
    };
    // The range of 2.9 counts as two whole steps, so the default place (10, 6) is just inside and
    // (12, 6) just outside.
    const auto aa = [](SupportRanges& g, P at = {10, 6}) { return g.striker(8, 1, at, 2.9f); };
    const auto gun = [](SupportRanges& g, P at = {10, 6}) { return g.striker<Artillery>(9, 1, at, 2.9f); };
    // Strength 5 is the least that covers, and a unit on the target itself gives no cover.
    // Artillery also has to be of type 9, of the Artillery class and not in mode 1; failing one of
    // these is enough to rule it out.
    const Case cases[] = {
        {"anti-air at 2", [&](SupportRanges& g) { aa(g); }, true, false, true},
        {"anti-air at 3", [&](SupportRanges& g) { aa(g, {12, 6}); }, true, false, false},
        {"anti-air on the target", [&](SupportRanges& g) { aa(g, {6, 6}); }, true, false, false},
        {"anti-air strength 4", [&](SupportRanges& g) { aa(g)->strength = 4; }, true, false, false},
        {"anti-air strength 5", [&](SupportRanges& g) { aa(g)->strength = 5; }, true, false, true},
        {"anti-air spent, ready", [&](SupportRanges& g) { aa(g)->action_points = 0; }, true, true, false},
        {"anti-air without strikes, ready", [&](SupportRanges& g) { aa(g)->strikes = 0; }, true, true, true},
        {"artillery", [&](SupportRanges& g) { gun(g)->strikes = 1; }, false, true, true},
        {"artillery without strikes", [&](SupportRanges& g) { gun(g)->strikes = 0; }, false, true, false},
        {"artillery in mode 1", [&](SupportRanges& g) { gun(g)->mode = 1; }, false, false, false},
        {"rail gun", [](SupportRanges& g) { g.striker<Artillery>(10, 1, {10, 6}, 2.9f); }, false, false, false},
        {"artillery of another class", [](SupportRanges& g) { g.striker(9, 1, {10, 6}, 2.9f); }, false, false,
         false},
    };
    for (const Case& c : cases) {
        // Units of the case before would still give cover, so the board is rebuilt, including the
        // cooperation set above.
        SetUp();
        c.arrange(*this);
        // Nation 0 leaves the owner untested, so the controller, country 1, is what selects the
        // unit.
        const bool covered = c.anti_air ? game->anti_air_within_range_of_position({6, 6}, 0, 1, 1, c.ready)
                                        : game->artillery_within_range_of_position({6, 6}, 0, 1, 1, c.ready);
        EXPECT_EQ(covered, c.covered) << c.what;
        const auto list = c.anti_air ? game->anti_air_position_within_range_of_position({6, 6}, 0, 1, 1, c.ready)
                                     : game->artillery_position_within_range_of_position({6, 6}, 0, 1, 1, c.ready);
        // Without cover the list is empty but still there to be counted.
        EXPECT_EQ(list->count(), c.covered ? 1 : 0) << c.what;
    }
}

TEST_F(SupportRanges, PartnerCountsOnlyForUncooperativeControllers) {
    striker(8, 2, {10, 6}, 3.0f);
    // While country 2 doesn't cooperate, its unit counts only if the partner is country 2 itself.
    // Once it cooperates, partner 1 is accepted too.
    cooperative(2, false);
    EXPECT_FALSE(game->anti_air_within_range_of_position({6, 6}, 0, 2, 1, false));
    EXPECT_TRUE(game->anti_air_within_range_of_position({6, 6}, 0, 2, 2, false));
    cooperative(2);
    EXPECT_TRUE(game->anti_air_within_range_of_position({6, 6}, 0, 2, 1, false));
    // The nation test goes by owner, the controller test by controller.
    EXPECT_TRUE(game->anti_air_within_range_of_position({6, 6}, 2, 0, 1, false));
    // The unit belongs to country 2, so asking for nation 1 finds nothing.
    EXPECT_FALSE(game->anti_air_within_range_of_position({6, 6}, 1, 1, 1, false));
}

TEST_F(SupportRanges, EnemyMajorsAtWarAndTheMinorThatOwnsTheTarget) {
    auto a = striker(8, 2, {10, 6}, 3.0f);
    EXPECT_FALSE(game->enemy_anti_air_within_range_of_position({6, 6}, 1, 1, false));
    at_war(1, 2);
    EXPECT_TRUE(game->enemy_anti_air_within_range_of_position({6, 6}, 1, 1, false));
    // With the other side to move, country 2 is no longer an enemy, though the war goes on.
    game->campaign->axis_turn = false;
    EXPECT_FALSE(game->enemy_anti_air_within_range_of_position({6, 6}, 1, 1, false));
    game->campaign->axis_turn = true;

    // Owner and controller are changed together because the queries test both.
    a->country_id = a->control_id = 10;
    // Country 10 joins alignment 2 with mobilization 0 and no war of its own, so it can't count as
    // a major at war.
    ally(10, 2, 0);
    cooperative(10);
    EXPECT_FALSE(game->enemy_anti_air_within_range_of_position({6, 6}, 1, 1, false));
    // A unit of country 10 on the target makes that country the defender, and its anti-air then
    // counts.
    place(2, 10, {6, 6});
    EXPECT_TRUE(game->enemy_anti_air_within_range_of_position({6, 6}, 1, 1, false));

    // The gun is next to the target, which its range of 1 just reaches.
    auto gun = striker<Artillery>(9, 2, {4, 6}, 1.0f);
    gun->strikes = 1;
    EXPECT_TRUE(game->enemy_artillery_within_range_of_position({6, 6}, 1, 1, true));
    // Ready artillery is asked for, so using up the strikes removes the cover without moving the
    // gun.
    gun->strikes = 0;
    EXPECT_FALSE(game->enemy_artillery_within_range_of_position({6, 6}, 1, 1, true));
}

TEST_F(SupportRanges, AntiAirRangeListCoversEveryTileKind) {
    striker(8, 1, {4, 6}, 2.0f);
    // Water and impassable terrain are put next to the unit to show that neither stops this fill:
    // all 23 tiles remain.
    water({5, 5});
    terrain({6, 5}, -1);
    const auto list = game->calculate_anti_air_range_list({4, 6});
    // The entries 8 and 9 are read further down, so a wrong count has to stop the test here.
    ASSERT_EQ(list->count(), 23);
    std::string tiles;
    for (const Ref<MapEdge>& e : *list) tiles += std::to_string(e->node2.x) + ',' + std::to_string(e->node2.y) + ' ';
    EXPECT_EQ(tiles,
              "5,5 5,6 3,6 3,5 4,5 6,6 4,7 2,6 6,5 5,4 7,5 6,7 7,6 5,7 2,7 3,7 1,6 2,5 3,4 1,5 4,4 8,6 4,8 ");
    // Entries count from 1, so the eighth is the last neighbour and the ninth the first tile of
    // the second ring. The weight is the number of steps.
    EXPECT_EQ(list->i_th(8)->weight, 1.0f);
    EXPECT_EQ(list->i_th(9)->weight, 2.0f);
    // There is no unit at (3, 3), and one guard logs the failure.
    EXPECT_ANY_THROW(game->calculate_anti_air_range_list({3, 3}));
    EXPECT_EQ(log(), (std::vector<std::string>{"calculate_anti_air_range_list"}));
}

}  // namespace
}  // namespace qz7::testing
