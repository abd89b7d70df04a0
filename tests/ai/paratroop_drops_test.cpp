// The computer's paratroops: readied in one turn for a drop on a goal they cannot march to, dropped in
// a later one, the rough landing, the hidden enemy met on landing, and the march and attack after.
#include <functional>

#include "tests/ai/land_war_fixture.h"

namespace qz7::testing {
namespace {

// Seeds for the landing's draws: its coin flip of random_boolean(50) first, then the loss.
constexpr int32_t kCoinFails = 64526;
constexpr int32_t kLossOfFourInTen = 3;      // then random_integer(0, K) gives about 0.39 K
constexpr int32_t kLossNone = 175;           // then 0
constexpr int32_t kLossOfThreeQuarters = 6;  // then about 0.75 K

class ParatroopDrops : public LandWarTest {
  public:
    static constexpr MapPosition kHome{2, 2};
    static constexpr MapPosition kGoal{12, 3};

    // A German paratroop with a drop range of `range`.
    Ref<Paratroops> paratroop(MapPosition at, int32_t range = 12) {
        const Ref<Paratroops> u = put<Paratroops>(kOpportunityGermany, Game::paratroops_id, at);
        u->strength = 10;
        u->combat_target_info->opr = range;
        return u;
    }
    // A paratroop readied in an earlier turn, given its drop range as action points by this one.
    Ref<Paratroops> prepared(MapPosition at) {
        const Ref<Paratroops> u = paratroop(at);
        u->prepared = true;
        u->action_points = u->combat_target_info->opr;
        u->strikes = 1;
        return u;
    }
    // A German plan of the kind with its goal, not marking any tile.
    Ref<PlanEvent> plan(int32_t kind, MapPosition goal) {
        auto p = make_ref<PlanEvent>();
        p->id = kind;
        p->country_id = kOpportunityGermany;
        p->goal_position_list = make_ref<List<MapPosition>>();
        p->goal_position_list->extend(goal);
        p->size = 1;
        campaign().plan_event_list->extend(p);
        return p;
    }
    // The first plan marks the paratroop's home tile.
    void mark_home() { campaign().plan_map->put(campaign().plan_event_list->i_th(1), kHome); }
    void seed(int32_t s) {
        game().rnd = RandomGenerator(s);
        game().rnd.set_trace(&headless.draws);
    }
    std::string line() {
        MainWindow& w = window();
        return w.localized_text("#THINKING=") + " (" + w.localized_text("#COMBAT=") + " G)";
    }
    // The landing records played, by their value.
    std::vector<int32_t> landings() const {
        std::vector<int32_t> out;
        for (const ReplayEntry& e : replays.entries)
            if (e.type == 4 && !e.start_position) out.push_back(e.value_1);
        return out;
    }
    void phase() { window().animate_paratroop_unit_combat(); }
};

// The preparation: a goal the paratroop cannot march to this turn but can drop onto, held by the
// enemy with German troops beside it. Each row changes one thing.
TEST_F(ParatroopDrops, APreparationNeedsAGoalBeyondTheMarchWithinTheDropRange) {
    struct Case {
        const char* name;
        std::function<void(ParatroopDrops&, const Ref<Paratroops>&)> setup;
        bool prepared;
        int32_t plan_marked;  // the plan marking the paratroop's tile, by its place in the list; 0 none
    };
    const Case cases[] = {
        {"ready", [](ParatroopDrops&, const Ref<Paratroops>&) {}, true, 1},
        {"goal within its march",
         [](ParatroopDrops& t, const Ref<Paratroops>&) {
             t.campaign().plan_event_list->i_th(1)->goal_position_list->put_i_th({5, 2}, 1);
             t.enemy(Game::corps_id, {5, 2});
         },
         false, 0},
        {"goal beyond the drop range",
         [](ParatroopDrops&, const Ref<Paratroops>& u) { u->combat_target_info->opr = 5; }, false, 0},
        {"no enemy on the goal",
         [](ParatroopDrops& t, const Ref<Paratroops>&) { t.game().remove_unit(kGoal); }, false, 0},
        {"an enemy beside the paratroop",
         [](ParatroopDrops& t, const Ref<Paratroops>&) {
             t.enemy(Game::corps_id, {3, 2});
         },
         false, 0},
        {"a later plan fits when the first does not",
         [](ParatroopDrops& t, const Ref<Paratroops>&) {
             t.campaign().plan_event_list->i_th(1)->goal_position_list->put_i_th({17, 6}, 1);
             t.plan(Game::offensive_plan_id, kGoal);
         },
         true, 2},
        {"strength 5", [](ParatroopDrops&, const Ref<Paratroops>& u) { u->strength = 5; }, false, 0},
        {"short of supply", [](ParatroopDrops&, const Ref<Paratroops>& u) { u->supply = 4; }, false, 0},
        {"on a city an enemy could reach",
         [](ParatroopDrops& t, const Ref<Paratroops>&) {
             t.place(Game::city_id, kHome);
             t.enemy(Game::corps_id, {2, 3});
         },
         false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        plan(Game::offensive_plan_id, kGoal);
        enemy(Game::corps_id, kGoal);
        put(kOpportunityGermany, Game::corps_id, {11, 3});
        const Ref<Paratroops> u = paratroop(kHome);
        u->supply = 5;
        c.setup(*this, u);
        const int32_t action_points = u->action_points;
        phase();
        EXPECT_EQ(u->prepared, c.prepared);
        EXPECT_EQ(u->action_points, c.prepared ? 0 : action_points);
        EXPECT_EQ(u->strikes, c.prepared ? 0 : 1);
        const Ref<PlanEvent> mark = campaign().plan_map->item(kHome);
        if (c.plan_marked == 0)
            EXPECT_TRUE(mark.is_void());
        else
            EXPECT_EQ(mark.get(), campaign().plan_event_list->i_th(c.plan_marked).get());
        // Readied this turn, it drops in a later one.
        EXPECT_TRUE(played().empty());
        EXPECT_EQ(where(u), kHome);
    }
}

// A prepared paratroop marked with its offensive drops onto the free goal in one flight: the drop and
// its landing record, played together; its mark goes with it.
TEST_F(ParatroopDrops, APreparedParatroopDropsOntoItsGoalAndTakesItsMarkAlong) {
    const Ref<PlanEvent> p = plan(Game::offensive_plan_id, kGoal);
    campaign().plan_map->put(p, kHome);
    const Ref<Paratroops> u = prepared(kHome);
    seed(kCoinFails);
    phase();
    EXPECT_EQ(moves(), (std::vector<std::string>{"4:2,2>12,3", "4:>"}));
    EXPECT_EQ(landings(), std::vector<int32_t>{0});
    EXPECT_EQ(drawn(), "");  // bare ground: no landing loss to draw
    EXPECT_EQ(where(u), kGoal);
    EXPECT_FALSE(u->prepared);
    EXPECT_EQ(u->strength, 10);
    EXPECT_EQ(campaign().plan_map->item(kGoal).get(), p.get());
    EXPECT_TRUE(campaign().plan_map->item(kHome).is_void());
    EXPECT_EQ(ui().working_texts.front(), line() + "...");
    EXPECT_TRUE(window().replay_list->is_empty());
}

// What keeps a prepared paratroop where it is.
TEST_F(ParatroopDrops, APreparedParatroopStaysForItsMarkTheWeatherOrItsState) {
    struct Case {
        const char* name;
        std::function<void(ParatroopDrops&, const Ref<Paratroops>&)> setup;
        bool drops;
    };
    const auto marked = [](int32_t kind) {
        return [kind](ParatroopDrops& t, const Ref<Paratroops>&) {
            t.mark_home();
            t.campaign().plan_event_list->i_th(1)->id = kind;
        };
    };
    const auto rain = [](bool option) {
        return [option](ParatroopDrops& t, const Ref<Paratroops>&) {
            t.mark_home();
            t.game().options->weather = option;
            t.campaign().weather_zone_list->i_th(1)->secondary = 1;
        };
    };
    const Case cases[] = {
        {"marked by a landing", marked(Game::amphibious_plan_id), true},
        {"marked by a built-up offensive", marked(Game::build_up_offensive_plan_id), false},
        {"marked by a built-up landing", marked(Game::build_up_amphibious_plan_id), false},
        {"rain in its zone", rain(true), false},
        {"rain, played without weather", rain(false), true},
        {"snow in its zone",
         [](ParatroopDrops& t, const Ref<Paratroops>&) {
             t.mark_home();
             t.game().options->weather = true;
             t.campaign().weather_zone_list->i_th(1)->secondary = 2;
         },
         false},
        {"outside every zone, in rain",
         [](ParatroopDrops& t, const Ref<Paratroops>&) {
             t.mark_home();
             t.game().options->weather = true;
             t.campaign().weather_zone_list->i_th(1)->secondary = 1;
             t.campaign().weather_map->put(0, kHome);
         },
         true},
        {"mobilization 99",
         [](ParatroopDrops& t, const Ref<Paratroops>&) {
             t.mark_home();
             t.country(kOpportunityGermany).mobilization = 99;
         },
         false},
        {"no action points",
         [](ParatroopDrops& t, const Ref<Paratroops>& u) {
             t.mark_home();
             u->action_points = 0;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        plan(Game::offensive_plan_id, kGoal);
        const Ref<Paratroops> u = prepared(kHome);
        c.setup(*this, u);
        seed(kCoinFails);
        phase();
        EXPECT_EQ(where(u) == kGoal, c.drops);
        EXPECT_EQ(u->prepared, !c.drops);
    }
}

// The landing's loss on a tile with a resource: a coin flip, then a draw scaled by the campaign's
// combat value; its record carries the strength left, the full strength when nothing was drawn
// off, and 0 only when no loss was rolled. Even a loss beyond the paratroop's strength leaves 1.
TEST_F(ParatroopDrops, ARoughLandingCostsWhatItsDrawTakesButNeverTheWholeUnit) {
    struct Case {
        const char* name;
        int32_t seed;
        float entry_20;
        int32_t strength;
        std::string draws;
        int32_t record;
        int32_t left;
    };
    const Case cases[] = {
        {"coin fails", kCoinFails, 20.0f, 10, "b50", 0, 10},
        {"loss of 1", kLossOfFourInTen, 20.0f, 10, "b50 i0,2", 9, 9},
        {"draw of 0", kLossNone, 20.0f, 10, "b50 i0,2", 10, 10},
        {"entry 0", kLossOfFourInTen, 0.0f, 10, "b50 i0,0", 10, 10},
        {"entry 150, loss beyond the strength", kLossOfThreeQuarters, 150.0f, 8, "b50 i0,12", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const Ref<PlanEvent> p = plan(Game::offensive_plan_id, kGoal);
        campaign().plan_map->put(p, kHome);
        campaign().combat_list->put_i_th(c.entry_20, 20);
        place(Game::village_id, kGoal);
        const Ref<Paratroops> u = prepared(kHome);
        u->strength = c.strength;
        seed(c.seed);
        phase();
        EXPECT_EQ(drawn().substr(0, c.draws.size()), c.draws);
        EXPECT_EQ(landings(), std::vector<int32_t>{c.record});
        EXPECT_EQ(where(u), kGoal);
        EXPECT_EQ(u->strength, c.left);
    }
}

// Under fog of war a hidden enemy beside the landing tile is met and announced; what follows is the
// fight of that meeting, and no march. Without fog of war nothing is hidden.
TEST_F(ParatroopDrops, AHiddenEnemyBesideTheLandingIsMetAndEndsTheTurn) {
    for (const bool fog : {true, false}) {
        SCOPED_TRACE(fog ? "fog of war" : "no fog of war");
        TearDown();
        SetUp();
        game().options->fog_of_war = fog;
        campaign().fog_of_war_map->fill(0);
        const Ref<PlanEvent> p = plan(Game::offensive_plan_id, kGoal);
        campaign().plan_map->put(p, kHome);
        enemy(Game::army_id, {13, 3});
        campaign().fog_of_war_map->put(1, {13, 3});
        const Ref<Paratroops> u = prepared(kHome);
        seed(kCoinFails);
        phase();
        const std::vector<std::string> m = moves();
        ASSERT_GE(m.size(), 2u);
        EXPECT_EQ(m[0], "4:2,2>12,3");
        EXPECT_EQ(m.size(), 2u);  // no march after the landing
        bool announced = false;
        for (const auto& d : ui().dialogs)
            for (const std::string& t : d.texts)
                announced = announced || t == window().localized_text("#SURPRISE_ENEMY_CONTACT=");
        EXPECT_EQ(announced, fog);
        // The meeting is fought out, by either side; unseen, the enemy is left alone.
        const std::vector<std::string> f = fights();
        if (fog) {
            ASSERT_EQ(f.size(), 1u);
            EXPECT_TRUE(f[0] == "0:13,3>12,3" || f[0] == "0:12,3>13,3") << f[0];
        } else {
            EXPECT_TRUE(f.empty());
        }
        EXPECT_EQ(where(u), kGoal);
        EXPECT_EQ(campaign().plan_map->item(kGoal).get(), p.get());
    }
}

// After a quiet landing the paratroop marches on to a town it can take; the mark stays on the landing
// tile.
TEST_F(ParatroopDrops, AfterAQuietLandingItMarchesToATownItCanTake) {
    const Ref<PlanEvent> p = plan(Game::offensive_plan_id, kGoal);
    campaign().plan_map->put(p, kHome);
    french({13, 3});
    place(Game::village_id, {13, 3});
    const Ref<Paratroops> u = prepared(kHome);
    seed(kCoinFails);
    phase();
    EXPECT_EQ(moves(), (std::vector<std::string>{"4:2,2>12,3", "4:>", "4:12,3>13,3"}));
    EXPECT_EQ(where(u), (MapPosition{13, 3}));
    EXPECT_EQ(u->strikes, 0);
    EXPECT_EQ(campaign().plan_map->item(kGoal).get(), p.get());
}

// Marched on to the tile to attack from, the paratroop makes its one attack and is spent: a target
// it destroys is not followed by a search for the next.
TEST_F(ParatroopDrops, AfterItsMarchItAttacksOnceAndSearchesNoMore) {
    const Ref<PlanEvent> p = plan(Game::offensive_plan_id, kGoal);
    campaign().plan_map->put(p, kHome);
    enemy(Game::garrison_id, {16, 3}, 1);
    const Ref<Paratroops> u = prepared(kHome);
    seed(kCoinFails);
    int64_t searches_at_the_attack = -1;
    const auto log_tap = window().replay_tap;
    window().replay_tap = [&](const Ref<ReplayStruct>& r) {
        if (log_tap) log_tap(r);
        if (r->type == 0) searches_at_the_attack = query_count("calculate_weakest_attackable_enemy_position");
    };
    phase();
    window().replay_tap = log_tap;
    ASSERT_EQ(moves().size(), 3u) << ::testing::PrintToString(moves());
    EXPECT_EQ(fights(), std::vector<std::string>{"0:" + moves()[2].substr(moves()[2].find('>') + 1) + ">16,3"});
    EXPECT_FALSE(game().has_unit({16, 3}));
    EXPECT_EQ(query_count("calculate_weakest_attackable_enemy_position"), searches_at_the_attack);
    EXPECT_EQ(u->strikes, 0);
}

// With an enemy to attack from the landing tile the paratroop attacks from there, the enemy's
// artillery covering it firing first; the gun spends its strike and the paratroop is spent.
TEST_F(ParatroopDrops, FromItsLandingTileItAttacksUnderTheEnemysGuns) {
    const Ref<PlanEvent> p = plan(Game::offensive_plan_id, kGoal);
    campaign().plan_map->put(p, kHome);
    enemy(Game::corps_id, {14, 3}, 2);
    const Ref<Unit> gun = enemy(Game::artillery_id, {15, 3});
    const Ref<Paratroops> u = prepared(kHome);
    seed(kCoinFails);
    phase();
    EXPECT_EQ(moves(), (std::vector<std::string>{"4:2,2>12,3", "4:>"}));
    EXPECT_EQ(fights(), (std::vector<std::string>{"14:15,3>12,3", "0:12,3>14,3"}));
    EXPECT_EQ(u->action_points, 0);
    EXPECT_EQ(u->strikes, 0);
    EXPECT_EQ(gun->strikes, 0);
}

// Without a mark the paratroop drops for the nearest goal of its country's landings; of equally near
// ones the first stays; offensives are not looked at.
TEST_F(ParatroopDrops, WithoutAMarkItDropsForTheNearestLanding) {
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, MapPosition>> plans;
        std::optional<MapPosition> landing;
    };
    const Case cases[] = {
        {"the nearer of two",
         {{Game::amphibious_plan_id, {12, 5}}, {Game::amphibious_minor_plan_id, {10, 3}}},
         MapPosition{10, 3}},
        {"equally near: the first",
         {{Game::amphibious_plan_id, {10, 3}}, {Game::amphibious_minor_plan_id, {10, 1}}},
         MapPosition{10, 3}},
        {"an offensive only", {{Game::offensive_plan_id, {10, 3}}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        for (const auto& [kind, goal] : c.plans) plan(kind, goal);
        const Ref<Paratroops> u = prepared(kHome);
        seed(kCoinFails);
        phase();
        EXPECT_EQ(where(u), c.landing.value_or(kHome));
        EXPECT_EQ(u->prepared, !c.landing);
    }
}

// A paratroop whose best attack lies from its own tile attacks from there instead of dropping: it
// gets one action point and one strike for it and is spent after. Without an enemy it stays prepared.
TEST_F(ParatroopDrops, AParatroopWithItsTargetBesideItAttacksInPlace) {
    const Ref<Paratroops> u = prepared({9, 3});
    enemy(Game::corps_id, {10, 3}, 3);
    phase();
    ASSERT_FALSE(fights().empty());
    EXPECT_EQ(fights().front(), "0:9,3>10,3");
    EXPECT_TRUE(moves().empty());
    EXPECT_FALSE(u->prepared);
    EXPECT_EQ(u->action_points, 0);
    EXPECT_EQ(u->strikes, 0);
}

TEST_F(ParatroopDrops, AParatroopWithNoEnemyInReachStaysPrepared) {
    const Ref<Paratroops> u = prepared({9, 3});
    phase();
    EXPECT_TRUE(played().empty());
    EXPECT_TRUE(u->prepared);
    EXPECT_EQ(u->action_points, 12);
    EXPECT_EQ(u->strikes, 1);
}

}  // namespace
}  // namespace qz7::testing
