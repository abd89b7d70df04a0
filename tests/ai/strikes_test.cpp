// The computer's strikes from the air and by its guns: which units take part, the strike and what it
// costs the striker, the gunners' roll.
#include <functional>

#include "tests/ai/land_war_fixture.h"

namespace qz7::testing {
namespace {

class Strikes : public LandWarTest {
  public:
    Ref<LandUnit> german(int32_t kind, MapPosition at, int32_t strength = 10) {
        const Ref<LandUnit> u = put<LandUnit>(kOpportunityGermany, kind, at);
        u->strength = strength;
        return u;
    }
    std::string line(const char* letter) {
        MainWindow& w = window();
        return w.localized_text("#THINKING=") + " (" + w.localized_text("#COMBAT=") + letter;
    }
    void seed(int32_t s) {
        game().rnd = RandomGenerator(s);
        game().rnd.set_trace(&headless.draws);
    }
    std::vector<std::string> dots_of(const std::string& base) {
        std::vector<std::string> out;
        for (const std::string& t : ui().working_texts)
            if (t.rfind(base, 0) == 0) out.push_back(t.substr(base.size()));
        return out;
    }
};

// The units a phase takes up: fully mobilized, strong enough, with action points or, for a kind that
// needs none, strikes left.
TEST_F(Strikes, ThePhaseTakesUpReadyUnitsOfItsKindOnly) {
    struct Case {
        const char* name;
        std::function<void(Strikes&)> setup;
        std::vector<std::string> dots;
    };
    const std::vector<std::string> none{"..."}, one{"...", "."};
    const Case cases[] = {
        {"strength 6",
         [](Strikes& t) {
             t.german(Game::strategic_bombers_id, {3, 2}, 6);
         },
         one},
        {"strength 5",
         [](Strikes& t) {
             t.german(Game::strategic_bombers_id, {3, 2}, 5);
         },
         none},
        {"another kind",
         [](Strikes& t) {
             t.german(Game::tactical_bombers_id, {3, 2});
         },
         none},
        {"mobilization 99",
         [](Strikes& t) {
             t.german(Game::strategic_bombers_id, {3, 2});
             t.country(kOpportunityGermany).mobilization = 99;
         },
         none},
        {"no action points",
         [](Strikes& t) {
             t.german(Game::strategic_bombers_id, {3, 2})->action_points = 0;
         },
         none},
        {"no action points, a kind that needs none, strikes left",
         [](Strikes& t) {
             const Ref<LandUnit> u = t.german(Game::strategic_bombers_id, {3, 2});
             u->action_points = 0;
             u->combat_target_info->ap = 0;
             u->strikes = 1;
         },
         one},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.setup(*this);
        window().animate_bomber_unit_combat();
        EXPECT_EQ(dots_of(line(" B)")), c.dots);
        EXPECT_TRUE(played().empty());
    }
}

// A bomber strikes the weak corps beside it, is spent, and the strike is played at once.
TEST_F(Strikes, ATacticalBomberStrikesTheEnemyBesideItAndIsSpent) {
    const Ref<LandUnit> b = german(Game::tactical_bombers_id, {9, 3});
    b->strikes = 3;
    enemy(Game::corps_id, {10, 3}, 2);
    window().animate_tactical_bomber_unit_combat();
    ASSERT_FALSE(fights().empty());
    EXPECT_EQ(fights().front(), "0:9,3>10,3");
    EXPECT_EQ(b->action_points, 0);
    EXPECT_LT(b->strikes, 3);
    EXPECT_TRUE(window().replay_list->is_empty());
}

// The gunners' roll is drawn once for each gun that reaches it; without strikes it fails.
TEST_F(Strikes, AGunWithoutStrikesDrawsItsRollAndFiresNot) {
    const Ref<LandUnit> gun = german(Game::artillery_id, {9, 3});
    gun->strikes = 0;
    gun->intercepts = 0;
    enemy(Game::corps_id, {10, 3}, 2);
    window().animate_artillery_unit_combat();
    EXPECT_EQ(drawn(), "i30,50");
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(dots_of(line(" F)")), std::vector<std::string>{"..."});
}

TEST_F(Strikes, AGunWithStrikesAndNoEnemyGunsFires) {
    const Ref<LandUnit> gun = german(Game::artillery_id, {9, 3});
    gun->strikes = 1;
    gun->intercepts = 0;
    enemy(Game::corps_id, {10, 3}, 2);
    window().animate_artillery_unit_combat();
    EXPECT_EQ(drawn().substr(0, 6), "i30,50");
    ASSERT_FALSE(fights().empty());
    EXPECT_EQ(fights().front(), "0:9,3>10,3");
    EXPECT_EQ(gun->strikes, 0);
    EXPECT_EQ(gun->action_points, 0);
}

// The gunners fire when 100 strikes per intercept beat their draw strictly; without intercepts any
// strike will do, and the draw is still made.
TEST_F(Strikes, TheGunnersRollMustBeatItsDrawStrictly) {
    struct Case {
        const char* name;
        int32_t strikes;
        int32_t intercepts;
        int32_t seed;
        int32_t draw;  // what the seed's first draw of random_integer(30, 50) gives
        bool fires;
    };
    const Case cases[] = {
        {"no intercepts, 2 strikes", 2, 0, 61012, 40, true},
        {"40 against a draw of 40", 2, 5, 61012, 40, false},
        {"40 against a draw of 39", 2, 5, 54624, 39, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const Ref<LandUnit> gun = german(Game::artillery_id, {9, 3});
        gun->strikes = c.strikes;
        gun->intercepts = c.intercepts;
        enemy(Game::corps_id, {10, 3}, 2);
        seed(c.seed);
        window().animate_artillery_unit_combat();
        ASSERT_FALSE(headless.draws.empty());
        EXPECT_EQ(headless.draws.front(), (RandomDraw{'i', 30, 50, c.draw}));
        EXPECT_EQ(!fights().empty(), c.fires);
    }
}

// Anti-air beside the target fires at the bomber first; the bomber strikes with what it has left, and
// the playback leaves both with the strengths their records carry.
TEST_F(Strikes, AntiAirCoveringTheTargetFiresBeforeTheStrike) {
    const Ref<LandUnit> b = german(Game::tactical_bombers_id, {9, 3});
    const Ref<Unit> aa = enemy(Game::anti_air_id, {11, 3}, 10);
    enemy(Game::corps_id, {10, 3}, 2);
    window().animate_tactical_bomber_unit_combat();
    EXPECT_EQ(played(), (std::vector<std::string>{"15:11,3>9,3 9/8", "0:9,3>10,3 7/0"}));
    EXPECT_EQ(b->strength, 7);
    EXPECT_EQ(aa->strength, 9);
    EXPECT_EQ(aa->strikes, 0);
    EXPECT_EQ(aa->action_points, 0);
}

// What comes with a strike: the fire before it (an escort meeting the interceptor, anti-air that brings
// the striker down, airships that fly through the guns), the strikes after it at a new target, and the
// guns' choice between firing on and keeping their strikes for a town they may take.
TEST_F(Strikes, TheFireBeforeAStrikeAndTheStrikesAfterIt) {
    using Phase = void (MainWindow::*)();
    struct Case {
        const char* name;
        Phase phase;
        std::function<void(Strikes&)> setup;
        std::vector<std::string> played;
        std::function<void(Strikes&)> check;
    };
    const auto two_weak_corps = [](Strikes& t) {
        t.enemy(Game::corps_id, {10, 3}, 2);
        t.enemy(Game::corps_id, {10, 4}, 2);
    };
    const auto bomber = [](Strikes& t, int32_t strikes) {
        const Ref<LandUnit> b = t.german(Game::tactical_bombers_id, {9, 3});
        b->strikes = strikes;
        return b;
    };
    const auto gun = [](Strikes& t) {
        const Ref<LandUnit> g = t.german(Game::artillery_id, {9, 3});
        g->strikes = 2;
        g->intercepts = 0;
    };
    const auto airship_over_a_guarded_town = [](Strikes& t, int32_t spla) {
        t.german(Game::airships_id, {9, 3})->combat_target_info->spla = spla;
        // Bombs heavy enough for a town to be worth the flight.
        t.country(kOpportunityGermany).research->initial_bombardment = 50;
        t.place(Game::city_id, {10, 3});
        t.enemy(Game::corps_id, {10, 3}, 2);
        t.enemy(Game::anti_air_id, {11, 3});
    };
    const auto at = [](Strikes& t, MapPosition p) { return t.game().unit_at(p); };
    const Case cases[] = {
        {"three strikes, one weak enemy: two strikes kept",
         &MainWindow::animate_tactical_bomber_unit_combat,
         [&](Strikes& t) {
             bomber(t, 3);
             t.enemy(Game::corps_id, {10, 3}, 2);
         },
         {"0:9,3>10,3 9/0"},
         [&](Strikes& t) {
             EXPECT_EQ(at(t, {9, 3})->strikes, 2);
             EXPECT_EQ(at(t, {9, 3})->action_points, 0);
         }},
        {"three strikes, two enemies: a new target after the kill",
         &MainWindow::animate_tactical_bomber_unit_combat,
         [&](Strikes& t) {
             bomber(t, 3);
             two_weak_corps(t);
         },
         {"0:9,3>10,4 9/0", "0:9,3>10,3 9/1", "0:9,3>10,3 9/0"},
         [&](Strikes& t) {
             EXPECT_EQ(at(t, {9, 3})->strikes, 0);
         }},
        {"one strike",
         &MainWindow::animate_tactical_bomber_unit_combat,
         [&](Strikes& t) {
             bomber(t, 1);
             two_weak_corps(t);
         },
         {"0:9,3>10,4 9/0"},
         [&](Strikes& t) {
             EXPECT_EQ(at(t, {9, 3})->strikes, 0);
             EXPECT_EQ(at(t, {9, 3})->action_points, 0);
         }},
        // The bombers strike as strong as with no fighter about (the first row); the escort is spent.
        {"an escort meets the interceptor",
         &MainWindow::animate_tactical_bomber_unit_combat,
         [&](Strikes& t) {
             bomber(t, 1);
             t.german(Game::air_fleet_id, {8, 3});
             t.enemy(Game::air_fleet_id, {12, 3});
             t.enemy(Game::corps_id, {10, 3}, 2);
         },
         {"3:8,3>12,3 8/8", "0:9,3>10,3 9/0"},
         [&](Strikes& t) {
             EXPECT_EQ(at(t, {9, 3})->strength, 9);
             EXPECT_EQ(at(t, {12, 3})->strength, 8);
             EXPECT_EQ(at(t, {8, 3})->strikes, 0);
             EXPECT_EQ(at(t, {8, 3})->action_points, 0);
         }},
        {"brought down by anti-air, out of its plan",
         &MainWindow::animate_tactical_bomber_unit_combat,
         [&](Strikes& t) {
             bomber(t, 1);
             t.offensive({9, 3}, {10, 3});
             t.enemy(Game::corps_id, {10, 3}, 2);
             CombatTargetStruct& guns = *t.enemy(Game::anti_air_id, {11, 3})->combat_target_info;
             guns.aa = guns.ba = 1000.0f;
         },
         {"15:11,3>9,3 9/0"},
         [&](Strikes& t) {
             EXPECT_FALSE(t.game().has_unit({9, 3}));
             EXPECT_FALSE(t.campaign().plan_map->item(9, 3));
             EXPECT_EQ(t.campaign().plan_event_list->first()->size, 1);
         }},
        {"an airship that slips past the guns",
         &MainWindow::animate_airship_unit_combat,
         [&](Strikes& t) { airship_over_a_guarded_town(t, 100); },
         {"0:9,3>10,3 10/5", "0:> 10/0"},
         {}},
        {"a submarine that dives away",
         &MainWindow::animate_tactical_bomber_unit_combat,
         [&](Strikes& t) {
             t.german(Game::tactical_bombers_id, {9, 7});
             t.enemy(Game::sub_id, {9, 8}, 4);
             t.country(kOpportunityFrance).research->initial_dive = 100;
         },
         // The dive and where it took the submarine; no fight.
         {"1:9,7>9,8 0/0", "7:9,8> 0/0", "13:8,10> 0/0"},
         [&](Strikes& t) {
             EXPECT_EQ(at(t, {9, 7})->strikes, 0);
             EXPECT_EQ(at(t, {9, 7})->action_points, 0);
             EXPECT_FALSE(t.game().has_unit({9, 8}));
         }},
        {"guns fire on at a target that holds",
         &MainWindow::animate_artillery_unit_combat,
         [&](Strikes& t) {
             gun(t);
             t.enemy(Game::corps_id, {10, 3}, 10);
         },
         {"0:9,3>10,3 8/8", "0:9,3>10,3 8/7"},
         {}},
        {"guns turn to the next enemy once their target is gone",
         &MainWindow::animate_artillery_unit_combat,
         [&](Strikes& t) {
             gun(t);
             two_weak_corps(t);
         },
         {"0:9,3>10,3 9/0", "0:9,3>10,4 9/1"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.setup(*this);
        (window().*c.phase)();
        EXPECT_EQ(played(), c.played);
        if (c.check) c.check(*this);
        EXPECT_TRUE(window().replay_list->is_empty());
    }
}

// A bomber whose offensive goal lies beyond its strike range, but within reach of a move, keeps its
// turn for the move: no strike, its strikes, action points and plan entry kept. With the goal within
// its strike range it strikes.
TEST_F(Strikes, ABomberOnTheWayToItsGoalKeepsItsTurn) {
    for (const bool far_goal : {true, false}) {
        SCOPED_TRACE(far_goal);
        TearDown();
        SetUp();
        const Ref<LandUnit> b = german(Game::tactical_bombers_id, {3, 3});
        const int32_t strikes = b->strikes, action_points = b->action_points;
        const Ref<PlanEvent> plan = offensive({3, 3}, far_goal ? MapPosition{9, 6} : MapPosition{7, 3});
        enemy(Game::corps_id, {5, 3}, 2);
        window().animate_tactical_bomber_unit_combat();
        EXPECT_EQ(fights().empty(), far_goal);
        EXPECT_EQ(b->strikes == strikes && b->action_points == action_points, far_goal);
        EXPECT_EQ(campaign().plan_map->item(3, 3), plan);
    }
}

}  // namespace
}  // namespace qz7::testing
