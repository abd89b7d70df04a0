// The computer's landing craft on the last leg: who is served, the plan's landing quota, the sail off
// the beach, room made off and on the beach, the lines under fog, and the troops' books.
#include "engine/core/deep.h"
#include "engine/hex/hex_grid.h"
#include "engine/records/replay_types.h"
#include "tests/ai/scripted_plan_fixture.h"
#include "tests/fixtures/turn/replay_log.h"

namespace qz7::testing {
namespace {

class AmphibiousLandingTest : public ScriptedPlanTest {
  protected:
    void SetUp() override {
        ScriptedPlanTest::SetUp();
        log.entries.clear();
        log.attach(window());
        window().ai_turn = true;
        plan = in_force("Amphibious");
        plan->initial_size = 5;
    }
    void TearDown() override { ReplayLog::detach(window()); }

    // A loaded landing craft of the plan with the first `waypoints` of its goal list still queued.
    Ref<Unit> craft(MapPosition at, int32_t waypoints = 2, int32_t cargo = Game::corps_id) {
        return loaded_for(plan, Game::amphibious_transport_id, at, waypoints, cargo);
    }
    void land() {
        game().calculate_sorted_amphibious_transport_list();
        window().animate_amphibious_transport_move_and_unload();
    }
    std::vector<ReplayEntry> of_type(int32_t type) const { return log.of_type(type); }
    bool drawn(const std::string& line) {
        return std::find(ui().working_texts.begin(), ui().working_texts.end(), line) !=
               ui().working_texts.end();
    }
    // The unit with its country's values for its kind, its action points and strikes.
    void armed(const Ref<Unit>& u) {
        u->combat_target_info = deep_copy(game().country(u->country_id)->combat_target_info->item(u->id));
        u->set_action_points(u->combat_target_info->ap);
        u->set_strikes(u->combat_target_info->srk);
    }
    bool any_mark() {
        for (int32_t x = 0; x < game().map_width; ++x)
            for (int32_t y = 0; y < game().map_height; ++y)
                if (campaign().plan_map->item(x, y)) return true;
        return false;
    }

    ReplayLog log;
    Ref<PlanEvent> plan;
};

// Off the French coast, one move from the plan's beach.
inline constexpr MapPosition kOffshore{13, 9};
// The plan's sea end and the beach beside it nearest its goal.
inline constexpr MapPosition kOffTheBeach{16, 7};
inline constexpr MapPosition kBeach{16, 6};

TEST_F(AmphibiousLandingTest, SailsOffTheBeachLandsAndTheTroopsLeaveThePlan) {
    craft(kOffshore);
    land();
    const std::vector<ReplayEntry> moves = of_type(replay_type::move);
    ASSERT_GE(moves.size(), 1u);
    EXPECT_EQ(moves[0].start_position, kOffshore);
    EXPECT_EQ(moves[0].end_position, kOffTheBeach);
    EXPECT_EQ(moves[0].value_1, 3);
    const std::vector<ReplayEntry> unloaded = of_type(replay_type::unloading);
    ASSERT_EQ(unloaded.size(), 1u);
    EXPECT_EQ(unloaded[0].start_position, kOffTheBeach);
    EXPECT_EQ(unloaded[0].end_position, kBeach);
    // The troops pushed on for the goal and are out of the plan.
    ASSERT_GE(moves.size(), 2u);
    EXPECT_EQ(moves[1].start_position, kBeach);
    EXPECT_EQ(plan->size, 0);
    EXPECT_EQ(plan->initial_size, 4);
    EXPECT_FALSE(any_mark());
    // One craft in the plan: a quota of one, spent by the landing.
    ASSERT_EQ(window().plan_list->count(), 1);
    EXPECT_EQ(window().plan_size_list->i_th(1), 0);
    // A craft without a name is named by its kind; the goal holds no resource.
    EXPECT_TRUE(drawn(window().localized_text("#TRANSPORT=") +
                      "(3): " + window().unit_type_names()[Game::amphibious_transport_id] + " -> "));
    EXPECT_TRUE(drawn(window().localized_text("#UNLOAD=") + ": " +
                      window().unit_type_names()[Game::amphibious_transport_id]));
}

TEST_F(AmphibiousLandingTest, HalfThePlansCraftMustBeCloseBeforeAnyLands) {
    // Craft far off in the west, out of reach of the beach: each plan size's quota, and nobody lands.
    const int32_t quotas[] = {1, 1, 2, 2, 3};
    for (int32_t n = 1; n <= 5; ++n) {
        SetUp();
        for (int32_t i = 0; i < n; ++i) craft({1 + i, 10});
        land();
        ASSERT_EQ(window().plan_size_list->count(), 1) << n;
        EXPECT_EQ(window().plan_size_list->i_th(1), quotas[n - 1]) << n;
        EXPECT_TRUE(of_type(replay_type::unloading).empty()) << n;
        TearDown();
    }
    struct Case {
        const char* name;
        std::vector<MapPosition> craft;
        size_t landings;
    };
    const Case cases[] = {
        {"one of three close: the plan waits", {kOffshore, {1, 10}, {2, 10}}, 0},
        // The second lands on a quota of one, lowered by the first landing; then the quota is met and
        // the third may follow when it reaches the beach.
        {"two of three close: both land", {kOffshore, {14, 9}, {1, 10}}, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        for (const MapPosition& q : c.craft) craft(q);
        land();
        const size_t landings = of_type(replay_type::unloading).size();
        EXPECT_GE(landings, c.landings) << c.name;
        EXPECT_LE(landings, c.landings == 0 ? 0 : c.craft.size()) << c.name;
        EXPECT_EQ(window().plan_size_list->i_th(1), 2 - static_cast<int32_t>(landings)) << c.name;
        TearDown();
    }
}

TEST_F(AmphibiousLandingTest, OnlyIdleCraftOfAnAmphibiousPlanOnTheLastLegAreServed) {
    struct Case {
        const char* name;
        int32_t waypoints;
        int32_t plan_id;
        int32_t action_points;  // -1: as it comes
        bool moved;
    };
    const Case cases[] = {
        {"a waypoint still to sail for", 3, Game::amphibious_plan_id, -1, false},
        {"a transport plan", 2, Game::transport_plan_id, -1, false},
        {"no action points", 2, Game::amphibious_plan_id, 0, false},
        {"moved already", 2, Game::amphibious_plan_id, -1, true},
    };
    for (const Case& c : cases) {
        SetUp();
        plan->goal_position_list->put_i_th(plan->goal_position_list->last(), 2);
        plan->goal_position_list->extend(kOffTheBeach);
        plan->id = c.plan_id;
        const Ref<Unit> t = craft(kOffshore, c.waypoints);
        if (c.action_points >= 0) t->set_action_points(c.action_points);
        t.cast<Transport>()->moved = c.moved;
        land();
        EXPECT_TRUE(log.entries.empty()) << c.name;
        EXPECT_EQ(window().plan_list->count(), 0) << c.name;
        EXPECT_EQ(game().unit_at(kOffshore), t) << c.name;
        TearDown();
    }
}

TEST_F(AmphibiousLandingTest, RoomIsMadeOffTheBeachAndOnIt) {
    Game& g = game();
    craft(kOffshore);
    const Ref<Unit> destroyer = put(kPlanGermany, Game::destroyer_id, kOffTheBeach);
    const Ref<Unit> corps = put(kPlanGermany, Game::corps_id, kBeach);
    land();
    const std::vector<ReplayEntry> moves = of_type(replay_type::move);
    ASSERT_GE(moves.size(), 3u);
    // The destroyer first, then the craft, then the corps on the beach, both quietly.
    EXPECT_EQ(moves[0].start_position, kOffTheBeach);
    EXPECT_EQ(moves[0].value_1, 0);
    EXPECT_EQ(moves[1].start_position, kOffshore);
    EXPECT_EQ(moves[1].end_position, kOffTheBeach);
    EXPECT_EQ(moves[2].start_position, kBeach);
    EXPECT_EQ(moves[2].value_1, 0);
    EXPECT_EQ(g.unit_at(*moves[0].end_position), destroyer);
    EXPECT_EQ(g.unit_at(*moves[2].end_position), corps);
    const std::vector<ReplayEntry> unloaded = of_type(replay_type::unloading);
    ASSERT_EQ(unloaded.size(), 1u);
    EXPECT_EQ(unloaded[0].end_position, kBeach);
}

TEST_F(AmphibiousLandingTest, UnderFogWatchedEndsShowNoLineButTheTroopsLand) {
    struct Case {
        const char* name;
        MapPosition from;
        const char* hidden;
    };
    const Case cases[] = {
        {"a craft that sails", kOffshore, "#TRANSPORT="},
        {"a craft lying off the beach", kOffTheBeach, "#UNLOAD="},
    };
    for (const Case& c : cases) {
        SetUp();
        game().options->fog_of_war = true;
        craft(c.from);
        for (const MapPosition q : {kOffshore, kOffTheBeach, kBeach}) campaign().ai_fog_of_war_map->put(1, q);
        game().movement_state_changed();
        land();
        EXPECT_EQ(of_type(replay_type::unloading).size(), 1u) << c.name;
        const std::string hidden = window().localized_text(c.hidden);
        for (const std::string& line : ui().working_texts)
            EXPECT_NE(line.rfind(hidden, 0), 0u) << c.name << ": " << line;
        TearDown();
    }
}

TEST_F(AmphibiousLandingTest, TheTroopsBooksAndAUnitLandedOnTheGoalStays) {
    struct Case {
        const char* name;
        int32_t plan_id;
        int32_t cargo;
        bool goal_on_the_beach;
        int32_t initial_size;
    };
    const Case cases[] = {
        {"a corps of an Amphibious plan", Game::amphibious_plan_id, Game::corps_id, false, 4},
        {"artillery of an Amphibious plan", Game::amphibious_plan_id, Game::artillery_id, false, 5},
        {"artillery of an Amphibious Minor plan", Game::amphibious_minor_plan_id, Game::artillery_id, false,
         4},
        {"a corps landed on the goal", Game::amphibious_plan_id, Game::corps_id, true, 4},
    };
    for (const Case& c : cases) {
        SetUp();
        plan->id = c.plan_id;
        if (c.goal_on_the_beach) plan->goal_position_list->put_i_th(kBeach, 1);
        craft(kOffshore, 2, c.cargo);
        land();
        ASSERT_EQ(of_type(replay_type::unloading).size(), 1u) << c.name;
        bool pushed_on = false;
        for (const ReplayEntry& e : of_type(replay_type::move))
            pushed_on = pushed_on || e.start_position == kBeach;
        EXPECT_TRUE(!c.goal_on_the_beach || !pushed_on) << c.name;
        EXPECT_EQ(plan->initial_size, c.initial_size) << c.name;
        EXPECT_FALSE(any_mark()) << c.name;
        TearDown();
    }
}

TEST_F(AmphibiousLandingTest, TheLineNamesTheGoalsTownByItsKindWhenItHasNoName) {
    auto city = make_ref<Resource>();
    city->id = Game::city_id;
    city->type_id = 1;
    city->strength = 5;
    campaign().resource_map->put(city, plan->goal());
    game().movement_state_changed_at(plan->goal());
    craft(kOffshore);
    land();
    EXPECT_TRUE(drawn(window().localized_text("#TRANSPORT=") +
                      "(3): " + window().unit_type_names()[Game::amphibious_transport_id] + " -> " +
                      window().resource_type_names()[Game::city_id]));
}

TEST_F(AmphibiousLandingTest, ThreatenedOnAVillageTheTroopsHoldTheBeachOnAMineTheyPushOn) {
    struct Case {
        const char* name;
        int32_t resource;
        int32_t threat;
        bool tuvo;
        bool pushes_on;
    };
    const Case cases[] = {
        {"a village with a French corps in reach", Game::village_id, Game::corps_id, false, false},
        {"a mine, whatever comes", Game::mine_id, Game::corps_id, false, true},
        // Airships threaten only in the later era.
        {"a village with French airships in reach", Game::village_id, Game::airships_id, false, true},
        {"the same in the later era", Game::village_id, Game::airships_id, true, false},
    };
    for (const Case& c : cases) {
        SetUp();
        auto r = make_ref<Resource>();
        r->id = c.resource;
        r->type_id = 1;
        r->strength = 5;
        campaign().resource_map->put(r, kBeach);
        game().movement_state_changed_at(kBeach);
        campaign().tuvo = c.tuvo;
        put(kPlanFrance, c.threat, {14, 4});
        craft(kOffshore);
        land();
        const std::vector<ReplayEntry> unloaded = of_type(replay_type::unloading);
        ASSERT_EQ(unloaded.size(), 1u) << c.name;
        ASSERT_EQ(unloaded[0].end_position, kBeach) << c.name;
        bool pushed_on = false;
        for (const ReplayEntry& e : of_type(replay_type::move))
            pushed_on = pushed_on || e.start_position == kBeach;
        EXPECT_EQ(pushed_on, c.pushes_on) << c.name;
        TearDown();
    }
}

TEST_F(AmphibiousLandingTest, AnEnemyDestroyerBesideTheBeachMeetsTheCraftInPlainSight) {
    // Beside the tile off the beach, off the way there.
    const MapPosition destroyer{17, 6};
    struct Case {
        const char* name;
        int32_t strength;
        bool lands;
    };
    const Case cases[] = {{"a sound craft", 10, true}, {"a craft that is sunk", 1, false}};
    for (const Case& c : cases) {
        SetUp();
        craft(kOffshore)->strength = c.strength;
        put(kPlanFrance, Game::destroyer_id, destroyer);
        const int32_t size = plan->size;
        land();
        ASSERT_FALSE(log.entries.empty()) << c.name;
        EXPECT_EQ(log.entries[0].type, replay_type::move) << c.name;
        ASSERT_GE(log.entries.size(), 2u) << c.name;
        EXPECT_EQ(log.entries[1].type, replay_type::combat) << c.name;
        EXPECT_EQ(log.entries[1].start_position, destroyer) << c.name;
        EXPECT_EQ(of_type(replay_type::unloading).size(), c.lands ? 1u : 0u) << c.name;
        if (!c.lands) {
            // Sunk on its way: the plan is one craft smaller.
            EXPECT_EQ(plan->size, size - 1) << c.name;
            EXPECT_FALSE(any_mark()) << c.name;
        }
        TearDown();
    }
}

TEST_F(AmphibiousLandingTest, ACraftShellsWhatIsInReachBeforeTheTroopsGoAshore) {
    const MapPosition enemy{15, 7};
    struct Case {
        const char* name;
        MapPosition from;
        int32_t enemy_kind;
        int32_t enemy_strength;
        int32_t craft_strength;
        int32_t strikes;
        bool lands;
    };
    const Case cases[] = {
        {"lying off the beach", kOffTheBeach, Game::transport_id, 2, 10, 1, true},
        {"after sailing off the beach", kOffshore, Game::transport_id, 2, 10, 1, true},
        // The target chosen at odds the craft can take is shelled while strikes last: the return fire
        // of each wears the craft down until it sinks.
        {"sunk by the return fire", kOffTheBeach, Game::destroyer_id, 4, 6, 8, false},
    };
    for (const Case& c : cases) {
        SetUp();
        // A landing craft armed like a destroyer.
        const Ref<Unit> t = craft(c.from);
        t->combat_target_info =
            deep_copy(game().country(kPlanGermany)->combat_target_info->item(Game::destroyer_id));
        t->set_strikes(c.strikes);
        t->strength = c.craft_strength;
        put(kPlanFrance, c.enemy_kind, enemy, c.enemy_strength);
        const int32_t size = plan->size;
        land();
        const auto combat = std::find_if(log.entries.begin(), log.entries.end(),
                                         [](const ReplayEntry& e) { return e.type == replay_type::combat; });
        ASSERT_NE(combat, log.entries.end()) << c.name;
        EXPECT_EQ(combat->start_position, kOffTheBeach) << c.name;
        EXPECT_EQ(combat->end_position, enemy) << c.name;
        // The sail comes first, the strike from where it ended.
        EXPECT_EQ(combat - log.entries.begin(), c.from == kOffTheBeach ? 0 : 1) << c.name;
        EXPECT_EQ(of_type(replay_type::unloading).size(), c.lands ? 1u : 0u) << c.name;
        if (c.lands) {
            EXPECT_EQ(t->strikes, 0) << c.name;
        } else {
            // Out of its plan with its troops, and nothing more done for it.
            EXPECT_FALSE(game().has_unit(kOffTheBeach)) << c.name;
            EXPECT_EQ(plan->size, size - 1) << c.name;
            EXPECT_FALSE(any_mark()) << c.name;
        }
        TearDown();
    }
}

TEST_F(AmphibiousLandingTest, TheUnitMovedOffTheBeachAttacksOnlyIfItsKindMay) {
    // The unit on the beach steps aside to (15, 6), beside a French corps, under a French gun.
    const MapPosition aside{15, 6};
    const MapPosition target{14, 6};
    const MapPosition gun{13, 5};
    struct Case {
        const char* name;
        int32_t kind;
        bool tuvo;
        bool attacks;
    };
    const Case cases[] = {
        {"artillery never", Game::artillery_id, false, false},
        {"a corps, after the gun's fire", Game::corps_id, false, true},
        {"cavalry", Game::cavalry_id, false, true},
        {"cavalry in the later era", Game::cavalry_id, true, false},
    };
    for (const Case& c : cases) {
        SetUp();
        campaign().tuvo = c.tuvo;
        craft(kOffshore);
        armed(put(kPlanGermany, c.kind, kBeach));
        armed(put(kPlanFrance, Game::corps_id, target, 2));
        armed(put(kPlanFrance, Game::artillery_id, gun));
        land();
        const std::vector<ReplayEntry> moves = of_type(replay_type::move);
        ASSERT_GE(moves.size(), 2u) << c.name;
        ASSERT_EQ(moves[1].start_position, kBeach) << c.name;
        ASSERT_EQ(moves[1].end_position, aside) << c.name;
        // What is fought before the troops go ashore: the gun's fire on the unit, then its attack.
        std::vector<ReplayEntry> fought;
        for (const ReplayEntry& e : log.entries) {
            if (e.type == replay_type::unloading) break;
            if (e.type == replay_type::combat || e.type == replay_type::defensive_artillery)
                fought.push_back(e);
        }
        if (!c.attacks) {
            EXPECT_TRUE(fought.empty()) << c.name;
        } else {
            ASSERT_EQ(fought.size(), 2u) << c.name;
            EXPECT_EQ(fought[0].type, replay_type::defensive_artillery) << c.name;
            EXPECT_EQ(fought[0].start_position, gun) << c.name;
            EXPECT_EQ(fought[0].end_position, aside) << c.name;
            EXPECT_EQ(fought[1].type, replay_type::combat) << c.name;
            EXPECT_EQ(fought[1].start_position, aside) << c.name;
            EXPECT_EQ(fought[1].end_position, target) << c.name;
        }
        EXPECT_EQ(of_type(replay_type::unloading).size(), 1u) << c.name;
        TearDown();
    }
}

}  // namespace
}  // namespace qz7::testing
