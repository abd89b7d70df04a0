/*
 * Checks who counts as at war with whom, and what follows for tiles and combat. Each country holds
 * a list of belligerence entries, an id with a value, and 100 means full war. The tests write
 * entries on one country's list and expect the queries to find them from either side and through a
 * minor's parent. Mobilization then decides whether a country takes part.
 */
#include "tests/engine/game/game_fixture.h"

namespace qz7::testing {
namespace {

class WarQueries : public ::testing::Test {
protected:
    // Some tests also call this inside a loop for a clean game. It discards the entries, minors
    // and units set up so far, so they must be made again.
    void SetUp() override { game = make_game(CampaignBuilder(10, 8).build()); }
    // Writes to the holder's list alone, and a second call for the same pair adds another entry
    // instead of changing the first.
    void entry(int32_t holder, int32_t id, int32_t value) {
        country_of(*game, holder).belligerence_list->extend(BelligerenceStruct::make(id, value));
    }
    void minor(int32_t id, int32_t parent, int32_t alignment, int32_t mobilization = 100) {
        country_of(*game, id).parent_id = parent;
        country_of(*game, id).alignment = alignment;
        country_of(*game, id).mobilization = mobilization;
    }
    Ref<Game> game;
};

TEST_F(WarQueries, FullBelligerenceThroughEachOfTheFourSearches) {
    minor(20, 3, 2);
    minor(30, 4, 1);
    struct Case {
        int32_t holder, id;
        bool at_war;
    };
    // (20, 30): 20's parent is 3 and 30's parent is 4.
    for (const Case& c : {Case{3, 4, true}, Case{20, 30, true}, Case{20, 4, true}, Case{4, 3, true},
                          Case{30, 20, true}, Case{30, 3, true}, Case{20, 31, false}, Case{5, 4, false}}) {
        SetUp();
        minor(20, 3, 2);
        minor(30, 4, 1);
        entry(c.holder, c.id, 100);
        EXPECT_EQ(game->at_full_belligerence(20, 30), c.at_war) << c.holder << " " << c.id;
        EXPECT_EQ(game->at_full_belligerence(30, 20), c.at_war) << c.holder << " " << c.id;
    }
}

TEST_F(WarQueries, OnlyFullEntriesCountButLaterOnesAreFound) {
    entry(1, 2, 50);
    EXPECT_TRUE(game->has_belligerence_entry(1, 2));
    EXPECT_FALSE(game->at_full_belligerence(1, 2));
    // The entry of 50 still comes first in the list, so the search must go on past it.
    entry(1, 2, 100);
    EXPECT_TRUE(game->at_full_belligerence(1, 2));
}

TEST_F(WarQueries, MinorAtWarThroughItsParentsList) {
    minor(20, 2, 2);
    entry(2, 1, 100);
    EXPECT_TRUE(game->at_full_belligerence(20, 1));
    EXPECT_TRUE(game->valid_minor_belligerence(1, 20));
    EXPECT_TRUE(game->valid_minor_belligerence(20, 1));
    // These two are at war as well, but neither is a minor.
    EXPECT_FALSE(game->valid_minor_belligerence(1, 2));
    EXPECT_FALSE(game->valid_minor_belligerence(0, 20));
    EXPECT_FALSE(game->valid_minor_belligerence(9, 20));
}

TEST_F(WarQueries, EntryCounts) {
    minor(20, 2, 2);
    entry(2, 1, 100);
    entry(2, 3, 100);
    entry(2, 4, 100);
    EXPECT_EQ(game->full_belligerence_entry_count(20), 3);
    minor(21, 5, 2);
    entry(21, 1, 100);
    entry(21, 3, 100);
    // The two entries on 21's own list add just one, whereas the three on the parent's list of 20
    // were counted singly.
    EXPECT_EQ(game->full_belligerence_entry_count(21), 1);
    EXPECT_TRUE(game->has_full_belligerence_entry(21));
    EXPECT_FALSE(game->has_full_belligerence_entry(22));
}

TEST_F(WarQueries, CommonBelligerentNeedsFullMobilization) {
    minor(20, 2, 2);
    // Both parents are at war with 1, so the half mobilization of 21 alone causes the first
    // refusal.
    minor(21, 3, 2, 50);
    entry(2, 1, 100);
    entry(3, 1, 100);
    EXPECT_FALSE(game->common_belligerent(20, 21));
    country_of(*game, 21).mobilization = 100;
    EXPECT_TRUE(game->common_belligerent(20, 21));
    EXPECT_TRUE(game->common_belligerent(2, 3));
}

TEST_F(WarQueries, EnemyTileOfCountry) {
    minor(20, 2, 2);
    entry(1, 2, 100);
    auto t = make_ref<Tile>();
    t->country_id = 20;
    t->control_id = 2;
    EXPECT_TRUE(game->enemy_tile_of_country(t, 1));
    t->control_id = 20;
    EXPECT_TRUE(game->enemy_tile_of_country(t, 1));  // 20 speaks through its parent 2
    // An unmobilized minor no longer speaks through its parent, though the entry against 2 still
    // stands.
    country_of(*game, 20).mobilization = 0;
    EXPECT_FALSE(game->enemy_tile_of_country(t, 1));
    EXPECT_FALSE(game->enemy_unit_of_country(make_unit<Unit>(2, 20), 1));
    EXPECT_TRUE(game->enemy_unit_of_country(make_unit<Unit>(2, 2), 1));
}

TEST_F(WarQueries, CombatableUnits) {
    entry(1, 2, 100);
    auto& units = *game->campaign->unit_map;
    auto place = [&](int32_t id, int32_t country, MapPosition at) {
        auto u = make_unit<Unit>(id, country);
        units.put(u, at);
        return u;
    };
    place(2, 1, {4, 3});
    place(2, 2, {5, 3});
    EXPECT_TRUE(game->combatable_units({4, 3}, {5, 3}));
    EXPECT_TRUE(game->combatable_units({5, 3}, {4, 3}));
    // No war, no fight: the same units with the entry gone.
    country_of(*game, 1).belligerence_list->wipe_out();
    EXPECT_FALSE(game->combatable_units({4, 3}, {5, 3}));
    // An amphibious transport may attack land units only.
    entry(1, 2, 100);
    place(23, 1, {4, 2});
    // (4, 2) and (5, 3) are not neighbours, so the answer rests on the two units and not on their
    // distance.
    EXPECT_TRUE(game->combatable_units({4, 2}, {5, 3}));
    // Takes the place of the land unit at (5, 3), so the same attack now meets a type the
    // transport may not fight.
    place(17, 2, {5, 3});
    EXPECT_FALSE(game->combatable_units({4, 2}, {5, 3}));
}

// Two units of the two sides on the Allied major's land may fight without a war between them; not
// when the country of either is out of the war, as after its armistice.
TEST_F(WarQueries, ACountryOutOfTheWarNeitherAttacksNorIsAttacked) {
    struct Case {
        int32_t axis_mobilization, allied_mobilization;
        bool fight;
    };
    for (const Case& k : std::vector<Case>{{100, 100, true}, {0, 100, false}, {100, 0, false}}) {
        SCOPED_TRACE(::testing::Message() << k.axis_mobilization << "/" << k.allied_mobilization);
        SetUp();
        country_of(*game, 1).mobilization = k.axis_mobilization;
        country_of(*game, 2).mobilization = k.allied_mobilization;
        // No entry is written here, so mobilization is the one thing that differs between the
        // cases.
        game->campaign->unit_map->put(make_unit<Unit>(2, 1), {6, 3});
        game->campaign->unit_map->put(make_unit<Unit>(2, 2), {7, 3});
        EXPECT_EQ(game->combatable_units({6, 3}, {7, 3}), k.fight);
        EXPECT_EQ(game->combatable_units({7, 3}, {6, 3}), k.fight);
    }
}

}  // namespace
}  // namespace qz7::testing
