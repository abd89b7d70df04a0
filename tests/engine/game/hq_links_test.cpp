/*
 * Exercises the links between HQs and the units attached to them, a country's unit counts and
 * build names, and the unit index. The fixture gives each test a fresh game on a 10 by 10 map. An
 * HQ knows its units by map position alone, so the link tests need no unit standing at the
 * positions they ask about. The index tests write the unit map directly and report the change to
 * the game before they question the index.
 */
#include <algorithm>
#include <memory>
#include <new>

#include "engine/core/shortcuts.h"
#include "engine/game/unit_index.h"
#include "tests/engine/game/game_fixture.h"

namespace qz7::testing {
namespace {

class HqLinks : public ::testing::Test {
protected:
    void SetUp() override { game = make_game(CampaignBuilder(10, 10).build()); }
    // Puts the HQ on the map without reporting a change, so a test that reads the unit index
    // afterwards has to report the tile itself. The attached positions keep the order given, which
    // the tests on i_th and first rely on.
    Ref<Hq> hq(int32_t country, MapPosition at, std::initializer_list<MapPosition> attached) {
        auto h = make_unit<Hq>(0, country);
        for (const MapPosition& p : attached) h->attached_unit_list->extend(p);
        game->campaign->unit_map->put(h, at);
        return h;
    }
    Ref<Game> game;
};

TEST_F(HqLinks, ParentFollowsTheUnitWhenItMoves) {
    auto h = hq(3, {5, 7}, {{1, 1}, {4, 7}, {2, 2}});
    EXPECT_EQ(game->parent_hq_position({4, 7}, 3), (MapPosition{5, 7}));
    // The new position takes the place of the old one in the list: (4, 7) was second of three, so
    // (4, 8) is second and the count stays 3. The old position has no parent from then on.
    game->update_hq_attached_unit_list_with_new_unit_position({4, 7}, {4, 8}, 3);
    EXPECT_EQ(h->attached_unit_list->i_th(2), (MapPosition{4, 8}));
    EXPECT_EQ(h->attached_unit_list->count(), 3);
    EXPECT_FALSE(game->parent_hq_position({4, 7}, 3).has_value());
    // Removal closes the gap: without (1, 1) the moved (4, 8) becomes the first of two entries.
    game->clear_hq_attached_unit_list_of_old_unit_position({1, 1}, 3);
    EXPECT_EQ(h->attached_unit_list->first(), (MapPosition{4, 8}));
    game->clear_hq_attached_unit_list_of_old_unit_position({9, 9}, 3);  // no parent: nothing happens
    EXPECT_EQ(h->attached_unit_list->count(), 2);
}

TEST_F(HqLinks, MinorsAttachOnlyWhereTheHqsCountryAllowsIt) {
    hq(1, {3, 3}, {{2, 2}});
    EXPECT_FALSE(game->parent_hq_position({2, 2}, 12).has_value());
    // The flag is read from the HQ's country, 1, not from the unit's country, 12. It opens the
    // link for minors only: country 2 still gets no parent, though its position is in the list.
    country_of(*game, 1).attachable_minors = true;
    EXPECT_EQ(game->parent_hq_position({2, 2}, 12), (MapPosition{3, 3}));
    EXPECT_FALSE(game->parent_hq_position({2, 2}, 2).has_value());  // a major's unit under another's HQ
}

TEST_F(HqLinks, TheFirstHqInColumnOrderIsTheParent) {
    hq(1, {4, 1}, {{2, 2}});
    // Column 3 is searched before column 4, so this HQ wins although it was placed second and
    // stands in a higher row.
    hq(1, {3, 6}, {{2, 2}});
    EXPECT_EQ(game->parent_hq_position({2, 2}, 1), (MapPosition{3, 6}));
}

TEST_F(HqLinks, ExperienceAndRatingValues) {
    auto h = hq(1, {3, 3}, {{2, 2}});
    // The sum is held between 0.0 and the 3.0 put here: 2.5 - 3.0 gives 0.0 instead of -0.5, and
    // 2.0 + 5.0 gives 3.0 instead of 7.0.
    game->campaign->combat_list->put_i_th(3.0f, 12);
    struct Case {
        float experience, change, result;
    };
    for (const Case& c :
         {Case{2.5f, 0.5f, 3.0f}, Case{2.5f, -3.0f, 0.0f}, Case{1.0f, 0.5f, 1.5f}, Case{2.0f, 5.0f, 3.0f}}) {
        h->experience = c.experience;
        game->update_parent_hq_experience_after_unit_combat({2, 2}, 1, c.change);
        EXPECT_FLOAT_EQ(h->experience, c.result);
    }
    h->hq_rating = 7;
    h->strength = 9;
    // The rating counts in proportion to strength out of 10: 7 x 9 / 10 = 6.3. The HQ's experience
    // is 3.0 at this point and does not enter the result.
    EXPECT_FLOAT_EQ(game->parent_hq_rating_value({2, 2}, 1), 6.3f);
    h->strength = 10;
    h->experience = 1.5f;
    EXPECT_FLOAT_EQ(game->parent_hq_experience_value({2, 2}, 1), 1.5f);
    // A position without a parent HQ gives 0 for both values, not a failure.
    EXPECT_FLOAT_EQ(game->parent_hq_experience_value({9, 9}, 1), 0.0f);
    EXPECT_FLOAT_EQ(game->parent_hq_rating_value({9, 9}, 1), 0.0f);
}

TEST_F(HqLinks, UnitCountsAndNamesSeeMapQueueAndLoops) {
    auto& map = *game->campaign->unit_map;
    auto corps = make_unit<Unit>(2, 2);
    corps->name = "I Corps";
    map.put(corps, 2, 2);
    auto transport = make_unit<Transport>(22, 2);
    auto carried = make_unit<Unit>(2, 2);
    carried->name = "II Corps";
    // The carried unit counts under its own type, beside the transport that holds it. Country 2
    // therefore has two units of type 22 as well as the corps and the army inside them.
    transport->unit = carried;
    map.put(transport, 3, 3);
    auto army_transport = make_unit<Transport>(22, 2);
    army_transport->unit = make_unit<Unit>(3, 2);
    map.put(army_transport, 4, 4);
    auto queued = make_unit<Unit>(2, 2);
    queued->name = "III Corps";
    country_of(*game, 2).production_list->extend(
        ProductionStruct::make(queued, Date::make(1915, 1, 1), false, {}));
    auto circuit = make_ref<LoopCircuit>();
    circuit->unit_list = make_ref<List<Ref<LoopStruct>>>();
    auto at_sea = make_ref<LoopStruct>();
    at_sea->unit = make_unit<Unit>(2, 2);
    at_sea->unit->name = "IV Corps";
    circuit->unit_list->extend(at_sea);
    // Loops hang on the campaign and not on a country, so the count has to go by the country of
    // the unit in the loop. This is the fourth corps, after the ones on the map, in the transport
    // and in the production queue.
    game->campaign->loop_list->extend(circuit);

    EXPECT_EQ(game->number_of_unit_type(2, 2), 4);
    EXPECT_EQ(game->number_of_unit_type(2, 22), 2);  // asked for transports, both carriers are
    EXPECT_EQ(game->number_of_unit_type(2, 3), 1);
    EXPECT_EQ(game->number_of_unit_type(1, 2), 0);
    for (const char* name : {"I Corps", "II Corps", "III Corps", "IV Corps"}) {
        EXPECT_TRUE(game->has_unit_name(2, 2, name)) << name;
    }
    // Names are compared with their case, and a name is found only under the type it belongs to.
    EXPECT_FALSE(game->has_unit_name(2, 2, "i corps"));
    EXPECT_FALSE(game->has_unit_name(2, 3, "I Corps"));
}

TEST_F(HqLinks, BuildNameLists) {
    auto& hq_list = *country_of(*game, 5).unit_build_info->hq_list;
    for (int32_t rating : {8, 6, 5, 3})
        hq_list.extend(HqStruct::make("Rated " + std::to_string(rating), rating));
    // Type 0 goes to the HQ list, which is ordered by falling rating. The new name receives rating
    // 5 and stands third, behind 8 and 6 and ahead of the entry that had 5 already.
    game->add_build_list_name(5, 0, "Newcomer");
    EXPECT_EQ(hq_list.i_th(3)->name, "Newcomer");
    EXPECT_EQ(hq_list.i_th(3)->rating, 5);
    // The second argument is 7 here and 0 in the next call, yet this one finds the HQ entry by
    // name too. A name that is not in the list gives 0.
    EXPECT_EQ(game->build_list_hq_rating(5, 7, "Rated 6"), 6);
    EXPECT_EQ(game->build_list_hq_rating(5, 0, "Nobody"), 0);
    // Only the name changes; the entry keeps its rating of 8 and its place at the head.
    game->replace_build_list_name(5, 0, "Rated 8", "Renamed");
    EXPECT_EQ(hq_list.first()->name, "Renamed");
    EXPECT_EQ(hq_list.first()->rating, 8);
    EXPECT_TRUE(game->build_list_has_unit_name(5, 0, "Renamed"));

    auto& names = *country_of(*game, 5).unit_build_info->name_array->item(2);
    game->add_build_list_name(5, 2, "Bravo");
    game->add_build_list_name(5, 2, "Alpha");
    // Adding keeps the names sorted and does not drop duplicates. The removal below takes out just
    // one of the two entries, so the name is still found afterwards.
    game->add_build_list_name(5, 2, "Bravo");
    EXPECT_EQ(names.items(), (std::vector<std::string>{"Alpha", "Bravo", "Bravo"}));
    game->remove_build_list_name(5, 2, "Bravo");
    EXPECT_EQ(names.count(), 2);
    EXPECT_TRUE(game->build_list_has_unit_name(5, 2, "Bravo"));
    game->replace_build_list_name(5, 2, "Alpha", "Zulu");
    EXPECT_EQ(names.items(), (std::vector<std::string>{"Zulu", "Bravo"}));  // not sorted again
    EXPECT_FALSE(game->build_list_has_unit_name(5, 3, "Zulu"));
}

TEST_F(HqLinks, ASecondEntryWithTheSameNameCanGiveTheRating) {
    auto& hq_list = *country_of(*game, 5).unit_build_info->hq_list;
    hq_list.extend(HqStruct::make("Twin", 0));
    hq_list.extend(HqStruct::make("Twin", -2));
    // A match with rating 0 does not end the search, so the second entry's -2 is the answer.
    EXPECT_EQ(game->build_list_hq_rating(5, 0, "Twin"), -2);
}

TEST_F(HqLinks, CountryOutsideTheTableIsAFailure) {
    // The last country id is 65, so 66 is the first one outside. The failure is logged under the
    // routine's name and also reaches the caller.
    EXPECT_THROW(game->add_build_list_name(66, 2, "X"), Failure);
    EXPECT_EQ(error_log_routines(*game), std::vector<std::string>{"add_build_list_name"});
}

}  // namespace
}  // namespace qz7::testing

namespace qz7::testing {
namespace {

// One unit leaves and an HQ is made at the address it had: after a report of a change of anything the
// index must still find the HQ, which the addresses alone do not tell from the unit that left.
TEST_F(HqLinks, AnHqAtTheAddressOfAUnitThatLeftIsFoundAfterAFullReport) {
    // Both types are built in these same bytes in turn, so the array needs the larger size and the
    // stricter alignment of the two.
    alignas(Hq) alignas(LandUnit) unsigned char storage[std::max(sizeof(Hq), sizeof(LandUnit))];
    // The storage is an array on the stack and must not be freed, so the deleter only runs the
    // destructor.
    const auto placed = [](Unit* u) { return Ref<Unit>(std::shared_ptr<Unit>(u, [](Unit* v) { v->~Unit(); })); };
    Map<Ref<Unit>>& map = *game->campaign->unit_map;
    UnitIndex& index = game->prepared_unit_index();
    map.put(placed(new (storage) LandUnit()), {5, 7});
    game->movement_state_changed();
    // Makes the index answer once while the plain unit stands there, so that an answer kept from
    // this moment would show up below.
    ASSERT_TRUE(index.hqs(*game).empty());
    // Takes the map's reference away before an Hq is built in the same bytes.
    map.put(Ref<Unit>(), {5, 7});
    map.put(placed(new (storage) Hq()), {5, 7});
    // Confirms the premise: without the same address the test would show nothing about telling the
    // two units apart.
    ASSERT_EQ(static_cast<const void*>(map.item(5, 7).get()), static_cast<const void*>(storage));
    game->movement_state_changed();
    EXPECT_EQ(index.hqs(*game), (std::vector<MapPosition>{MapPosition{5, 7}}));
    // The game outlives the local storage, so the map must let go of the unit before this function
    // ends.
    map.put(Ref<Unit>(), {5, 7});
    game->movement_state_changed();
    EXPECT_TRUE(index.units(*game).empty());
}

}  // namespace
}  // namespace qz7::testing

namespace qz7::testing {
namespace {

// The index answers as the walk over the map does with the shortcuts off, and picks up again where it
// left off once they are back on: no tile lost or listed twice across the switch.
TEST_F(HqLinks, TheUnitIndexAnswersTheSameAcrossTheShortcutsSwitch) {
    UnitIndex& index = game->prepared_unit_index();
    Map<Ref<Unit>>& map = *game->campaign->unit_map;
    const auto place = [&](const Ref<Unit>& u, const MapPosition& p) {
        map.put(u, p);
        // The report names only the position, so the index has to look up for itself what stands
        // there now.
        game->movement_state_changed_at(p);
    };
    place(make_unit<LandUnit>(2, 1), {6, 2});
    hq(1, {3, 8}, {});
    game->movement_state_changed_at({3, 8});
    ASSERT_EQ(index.units(*game), (std::vector<MapPosition>{{3, 8}, {6, 2}}));
    {
        // The shortcuts stay off until this object leaves the block. One tile is filled and one is
        // emptied meanwhile.
        const PlainWay plain;
        place(make_unit<LandUnit>(2, 1), {3, 1});
        EXPECT_EQ(index.units(*game), (std::vector<MapPosition>{{3, 1}, {3, 8}, {6, 2}}));
        EXPECT_EQ(index.hqs(*game), (std::vector<MapPosition>{{3, 8}}));
        // Nothing is asked between this change and the end of the block, so the first question
        // after the switch must already leave out (6, 2).
        place(Ref<Unit>(), {6, 2});
    }
    place(make_unit<Hq>(0, 1), {9, 0});
    EXPECT_EQ(index.units(*game), (std::vector<MapPosition>{{3, 1}, {3, 8}, {9, 0}}));
    EXPECT_EQ(index.hqs(*game), (std::vector<MapPosition>{{3, 8}, {9, 0}}));
}

}  // namespace
}  // namespace qz7::testing
