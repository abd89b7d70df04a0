// The computer's trenches: which of its foot units dig in near the enemy, on which side and layer, to
// what depth, what the player sees of it, and a missing trench.
#include "tests/ai/economy_fixture.h"

namespace qz7::testing {
namespace {

// Where digger() puts its unit unless told otherwise. The enemy positions in the tables below are
// chosen by their distance from this tile, so moving it changes what those cases test.
constexpr MapPosition kTrench{5, 2};

class EntrenchmentTest : public EconomyTest {
  protected:
    // Puts a German unit on the map and enters its tile in the list the pass works from. Further
    // calls add to that list, so one test can have several diggers.
    Ref<LandUnit> digger(int32_t kind = Game::corps_id, MapPosition at = kTrench) {
        const Ref<LandUnit> u = put<LandUnit>(kEconomyGermany, kind, at);
        listed({at});
        return u;
    }
    // What the tile holds in the trench layer, else in the resource layer: the trench's edges.
    int32_t trench_edges(MapPosition at) {
        // A cast to another type gives null, so a city in the resource layer counts as no trench
        // and the result is 0. The result does not tell which layer the trench was in; tests that
        // care look at the layers themselves.
        Ref<Fortification> f = campaign().trench_map->item(at).as<Fortification>();
        if (!f) f = campaign().resource_map->item(at).as<Fortification>();
        return f ? f->edge_id : 0;
    }
    // The depth the trench gives: half of trench warfare and the trench's own ceiling together.
    int32_t depth() {
        // Whole-number division rounds down: a level of 3 and a ceiling of 4 give 7 / 2 = 3. Both
        // values are read from the running campaign, so the expectation follows the data.
        const int32_t level = country(kEconomyGermany).research->level_array->item(Game::trench_warfare);
        return (level + campaign().terrain_defence_list->i_th(Game::fortification_id + 16)->me) / 2;
    }
};

TEST_F(EntrenchmentTest, WhoDigsIn) {
    struct Case {
        const char* name;
        // Unit and surroundings are functions because the table is built before SetUp runs for the
        // case; objects made here directly would belong to the earlier state of the fixture.
        std::function<Ref<LandUnit>()> unit;
        std::function<void()> around;
        bool digs;
        MapPosition at = kTrench;
    };
    const auto french_corps_at = [this](MapPosition p) {
        // The position is captured by value, since the parameter is gone by the time the case
        // calls the function.
        return [this, p] { put(kEconomyFrance, Game::corps_id, p); };
    };
    // Counted from column 5, the columns 13, 15 and 16 are 8, 10 and 11 away, which is 4, 5 and 6
    // steps. Five is the last distance at which a unit digs.
    const Case cases[] = {
        // Along a row, every second column is a step.
        {"a corps with the enemy at 4", [&] { return digger(); }, french_corps_at({13, 2}), true},
        {"the enemy at 5", [&] { return digger(); }, french_corps_at({15, 2}), true},
        {"the enemy at 6", [&] { return digger(); }, french_corps_at({16, 2}), false},
        {"only a ship within 5", [&] { return digger(); },
         [this] {
             put(kEconomyFrance, Game::destroyer_id, {5, 6});
         },
         false},
        {"only an air fleet within 5", [&] { return digger(); },
         [this] {
             put(kEconomyFrance, Game::air_fleet_id, {9, 2});
         },
         false},
        {"no action points but a strike left",
         [&] {
             // Either kind of reserve is enough to dig: one strike without action points qualifies
             // here, while the next case, with both at 0, does not.
             const Ref<LandUnit> u = digger(Game::cavalry_id);
             u->action_points = 0;
             u->strikes = 1;
             return u;
         },
         french_corps_at({9, 2}), true},
        {"neither action points nor strikes",
         [&] {
             const Ref<LandUnit> u = digger();
             u->action_points = 0;
             u->strikes = 0;
             return u;
         },
         french_corps_at({9, 2}), false},
        {"engineers", [&] { return digger(Game::engineers_id); }, french_corps_at({9, 2}), true},
        {"a headquarters", [&] { return digger(Game::hq_id); }, french_corps_at({9, 2}), false},
        {"a garrison", [&] { return digger(Game::garrison_id); }, french_corps_at({9, 2}), false},
        {"anti-air", [&] { return digger(Game::anti_air_id); }, french_corps_at({9, 2}), false},
        {"a unit of the other side",
         [&] {
             // The French corps is listed and has a German corps two steps away, so range and kind
             // would both allow a trench and its side alone prevents it.
             listed({{9, 2}});
             return put<LandUnit>(kEconomyFrance, Game::corps_id, {9, 2});
         },
         [this] { put(kEconomyGermany, Game::corps_id, kTrench); },
         false,
         {9, 2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        const Ref<LandUnit> u = k.unit();
        k.around();
        // Remembered before the pass, since the starting points depend on the kind: a unit that
        // does not dig must keep exactly these.
        const int32_t points = u->action_points;
        window().animate_entrenchment();
        EXPECT_EQ(trench_edges(k.at) != 0, k.digs);
        EXPECT_EQ(u->action_points, k.digs ? 0 : points);
        if (k.digs) {
            EXPECT_EQ(u->strikes, 0);
            EXPECT_EQ(u->entrenchment, depth());
        }
        TearDown();
    }
}

// The layer depends on what the tile already holds. Where digs is false the trench_layer flag is
// not read, and both layers have to stay as they were.
TEST_F(EntrenchmentTest, WhereTheTrenchGoes) {
    struct Case {
        const char* name;
        std::function<void()> tile;
        bool digs;
        bool trench_layer;
    };
    const Case cases[] = {
        {"open ground: the resource layer", [] {}, true, false},
        {"a city: the trench layer, the city stays", [this] { place(Game::city_id, kTrench); }, true, true},
        {"a village: the trench layer", [this] { place(Game::village_id, kTrench); }, true, true},
        {"a fortification: none", [this] { place(Game::fortification_id, kTrench); }, false, false},
        {"a fortress: none", [this] { place(Game::fortress_id, kTrench); }, false, false},
        {"a trench already", [this] { campaign().trench_map->put(campaign::make_resource(6, 10), kTrench); },
         false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        digger();
        put(kEconomyFrance, Game::corps_id, {9, 2});
        k.tile();
        // Taken after the tile is arranged and before the pass. The later comparisons are between
        // references, so even replacing an object by an equal one would show.
        const Ref<GameObject> resource_before = campaign().resource_map->item(kTrench);
        const Ref<GameObject> trench_before = campaign().trench_map->item(kTrench);
        window().animate_entrenchment();
        const Ref<GameObject> resource_after = campaign().resource_map->item(kTrench);
        const Ref<GameObject> trench_after = campaign().trench_map->item(kTrench);
        if (!k.digs) {
            EXPECT_EQ(resource_after, resource_before);
            EXPECT_EQ(trench_after, trench_before);
        } else if (k.trench_layer) {
            // The trench is added above the town, and the town object in the resource layer is
            // still the same one.
            EXPECT_EQ(resource_after, resource_before);
            ASSERT_TRUE(trench_after.as<Fortification>());
        } else {
            ASSERT_TRUE(resource_after.as<Fortification>());
            EXPECT_FALSE(trench_after);
        }
        TearDown();
    }
}

// Two diggers on opposite sides of the French: the one at {5, 2} has them to the east and gets
// 0x1F, the one at {13, 3} has them to the west and gets 0xF1.
TEST_F(EntrenchmentTest, TheTrenchFacesTheEnemyAndIsTheSharedTemplate) {
    digger(Game::corps_id, {5, 2});
    digger(Game::corps_id, {13, 3});
    put(kEconomyFrance, Game::corps_id, {9, 2});
    // A German corps behind French lines faces the French to its west.
    put(kEconomyFrance, Game::corps_id, {11, 3});
    window().animate_entrenchment();
    EXPECT_EQ(trench_edges({5, 2}), 0x1F);
    EXPECT_EQ(trench_edges({13, 3}), 0xF1);
    // Since the map holds the shared template, a change made through this tile would show on every
    // tile with the same trench. Code that needs to alter a single trench has to copy it first.
    const Ref<Fortification> f = campaign().resource_map->item({5, 2}).as<Fortification>();
    EXPECT_EQ(f, game().fortification_template(Game::fortification_id, 0x1F))
        << "the template itself, no copy";
    EXPECT_TRUE(f->destroy_on_overrun);
}

// The facing a unit was last drawn with is whatever the playback showed of its moves; the trench
// follows where the enemy stands, whether the player watched or not.
TEST_F(EntrenchmentTest, TheTrenchSideDoesNotDependOnWhatThePlayerWatched) {
    struct Case {
        const char* name;
        bool show_moves, quick_animation;
    };
    // All three display settings must lead to the same trench, or the course of the game would
    // depend on how it is watched.
    const Case cases[] = {
        {"moves shown", true, false}, {"moves hidden", false, false}, {"quick", true, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        window().show_moves = k.show_moves;
        window().quick_animation = k.quick_animation;
        const Ref<LandUnit> u = digger(Game::corps_id, {5, 2});
        put(kEconomyFrance, Game::corps_id, {9, 2});
        // Drawn facing west, the way it came, though the French stand to its east.
        u->edge_id = (u->edge_id & ~0x28) | 0x20;
        window().animate_entrenchment();
        // The unit's edge bits were just changed, 0x08 cleared and 0x20 set, yet the edges still
        // come from the enemy's position to the east.
        EXPECT_EQ(trench_edges({5, 2}), 0x1F);
        TearDown();
    }
}

TEST_F(EntrenchmentTest, ADeeperUnitKeepsItsDepthButStillSpendsItsTurn) {
    const Ref<LandUnit> deep = digger();
    put(kEconomyFrance, Game::corps_id, {9, 2});
    // Two above what the trench would give: with a depth of 3 the unit starts at 5 and must still
    // be at 5 afterwards. The trench can raise the value but not lower it.
    deep->entrenchment = depth() + 2;
    window().animate_entrenchment();
    EXPECT_EQ(deep->entrenchment, depth() + 2);
    EXPECT_EQ(deep->action_points, 0);
    EXPECT_EQ(deep->strikes, 0);
}

TEST_F(EntrenchmentTest, TheTrenchEraDigsNone) {
    digger();
    put(kEconomyFrance, Game::corps_id, {9, 2});
    // With this flag set no trench is dug, though unit and enemy stand as in the cases that do
    // dig. The pass still shows its opening text, and that is the one text expected.
    campaign().tuvo = true;
    window().animate_entrenchment();
    EXPECT_EQ(trench_edges(kTrench), 0);
    EXPECT_EQ(ui().working_texts, (std::vector<std::string>{text("#THINKING=") + "..."}));
}

// The trench itself is dug in every case; what varies is the highlight and the pause of 1500
// milliseconds. Quick animation suppresses both even with the fog off.
TEST_F(EntrenchmentTest, ThePlayerSeesOnlyTheTrenchesOnTilesItSeesUpClose) {
    struct Case {
        const char* name;
        std::function<void()> view;
        bool shown;
    };
    const Case cases[] = {
        {"fog of war off", [] {}, true},
        {"seen from afar", [this] { fogged(kTrench, Game::spotted_fog); }, false},
        {"seen up close", [this] { fogged(kTrench, Game::own_fog); }, true},
        {"quick animation", [this] { window().quick_animation = true; }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        digger();
        put(kEconomyFrance, Game::corps_id, {9, 2});
        k.view();
        window().animate_entrenchment();
        EXPECT_NE(trench_edges(kTrench), 0);
        EXPECT_EQ(ui().count("draw_unit_selection_highlight_on_map_surface"), k.shown ? 1 : 0);
        EXPECT_EQ(ui().waited_milliseconds, k.shown ? 1500 : 0);
        TearDown();
    }
}

TEST_F(EntrenchmentTest, WithoutATrenchInTheSpriteListTheUnitIsLeftAsItWas) {
    GameList<Ref<GameObject>>& sprites = *game().resource_sprite_data_list;
    // Positions in this list start at 1. Walking from the end keeps the entries still to be
    // visited at their places when one is removed.
    for (int32_t i = sprites.count(); i >= 1; --i) {
        const Ref<Fortification> f = sprites.i_th(i).as<Fortification>();
        // Just the template with these edges is taken out, the one a unit at {5, 2} needs against
        // an enemy to its east; the other trench templates remain.
        if (f && f->id == Game::fortification_id && f->edge_id == 0x1F) sprites.remove_i_th(i);
    }
    const Ref<LandUnit> u = digger();
    put(kEconomyFrance, Game::corps_id, {9, 2});
    const int32_t points = u->action_points;
    window().animate_entrenchment();
    EXPECT_EQ(trench_edges(kTrench), 0);
    // The template has to be found before the unit pays: without one it keeps its action points,
    // and a single log line names the method.
    EXPECT_EQ(u->action_points, points);
    const std::vector<std::string> log = headless.error_log_lines();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log.front().find("animate_entrenchment"), std::string::npos);
}

}  // namespace
}  // namespace qz7::testing
