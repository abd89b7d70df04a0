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
    // Strategic bombers over a city that a French air fleet holds and that rises to meet them; with
    // armour enough the bombers destroy it in that fight.
    const auto bombers_over_a_city_its_fighters_hold = [](Strikes& t, bool armoured) {
        const Ref<LandUnit> b = t.german(Game::strategic_bombers_id, {9, 3});
        CombatTargetStruct& own = *b->combat_target_info;
        own.ra = 10.0f;  // bombs that tell on a city
        own.sr = 2.0f;   // Paris out of reach
        if (armoured) own.aa = own.ad = 100.0f;
        t.country(kOpportunityGermany).research->initial_bombardment = 50;
        t.place(Game::city_id, {10, 3});
        t.enemy(Game::air_fleet_id, {10, 3}, 5);
    };
    // Tactical bombers meeting a French fighter, and a German carrier at sea that escorts them; the
    // carrier's air group escorts only under the campaign's newer air rules.
    const auto carrier_escort = [](Strikes& t, int32_t action_points) {
        t.campaign().tuvo = true;
        const Ref<LandUnit> b = t.german(Game::tactical_bombers_id, {9, 6});
        b->strikes = 1;
        const Ref<Unit> c = t.put(kOpportunityGermany, Game::carrier_id, {9, 8});
        c->strength = 10;
        c->intercepts = 2;
        c->strikes = 1;
        c->action_points = action_points;
        t.enemy(Game::air_fleet_id, {12, 6});
        t.enemy(Game::corps_id, {10, 6}, 2);
    };
    // A weak corps to strike and a French corps beside it that the fog hides.
    const auto hidden_beyond_the_target = [&](Strikes& t, bool newer_rules) {
        t.campaign().tuvo = newer_rules;
        bomber(t, 1);
        t.enemy(Game::corps_id, {10, 3}, 2);
        t.enemy(Game::corps_id, {11, 3});
        t.game().options->fog_of_war = true;
        t.campaign().fog_of_war_map->fill(Game::spotted_fog);
        t.campaign().fog_of_war_map->put(Game::hidden_fog, {11, 3});
        t.game().movement_state_changed();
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
        // The fighter on the target rises first; the strike on the city follows while it lives.
        {"the target's own fighter intercepts and is struck after",
         &MainWindow::animate_bomber_unit_combat,
         [&](Strikes& t) { bombers_over_a_city_its_fighters_hold(t, false); },
         {"2:10,3>9,3 5/9", "0:9,3>10,3 8/0", "0:> 0/0"},
         [&](Strikes& t) {
             EXPECT_EQ(at(t, {9, 3})->strength, 8);
             EXPECT_EQ(at(t, {10, 3})->intercepts, 0);
         }},
        {"the target's own fighter intercepts, is destroyed and not struck",
         &MainWindow::animate_bomber_unit_combat,
         [&](Strikes& t) { bombers_over_a_city_its_fighters_hold(t, true); },
         {"2:10,3>9,3 0/9"},
         [&](Strikes& t) {
             EXPECT_FALSE(t.game().has_unit({10, 3}));
             EXPECT_EQ(t.game().resource_at({10, 3})->strength, 5);
             EXPECT_EQ(at(t, {9, 3})->strength, 9);
         }},
        // A carrier spends one intercept when it escorts without action points, and keeps its action
        // points when its strikes run out.
        {"a carrier escort without action points",
         &MainWindow::animate_tactical_bomber_unit_combat,
         [&](Strikes& t) { carrier_escort(t, 0); },
         {"3:9,8>12,6 9/8", "0:9,6>10,6 9/0"},
         [&](Strikes& t) {
             EXPECT_EQ(at(t, {9, 8})->intercepts, 1);
             EXPECT_EQ(at(t, {9, 8})->strikes, 0);
             EXPECT_EQ(at(t, {9, 8})->action_points, 0);
         }},
        {"a carrier escort with action points",
         &MainWindow::animate_tactical_bomber_unit_combat,
         [&](Strikes& t) { carrier_escort(t, 8); },
         {"3:9,8>12,6 9/8", "0:9,6>10,6 9/0"},
         [&](Strikes& t) {
             EXPECT_EQ(at(t, {9, 8})->intercepts, 2);
             EXPECT_EQ(at(t, {9, 8})->strikes, 0);
             EXPECT_EQ(at(t, {9, 8})->action_points, 8);
         }},
        // Tactical bombers that come back from a strike report the hidden enemy they flew past.
        {"recon after the strike",
         &MainWindow::animate_tactical_bomber_unit_combat,
         [&](Strikes& t) { hidden_beyond_the_target(t, false); },
         {"0:9,3>10,3 9/0"},
         [&](Strikes& t) {
             EXPECT_EQ(t.campaign().intelligence_map->item({11, 3}), at(t, {11, 3}));
             EXPECT_EQ(t.campaign().fog_of_war_map->item({11, 3}), Game::hidden_fog);
         }},
        {"no recon under the newer air rules",
         &MainWindow::animate_tactical_bomber_unit_combat,
         [&](Strikes& t) { hidden_beyond_the_target(t, true); },
         {"0:9,3>10,3 9/0"},
         [&](Strikes& t) {
             EXPECT_FALSE(t.campaign().intelligence_map->item({11, 3}));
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

// Tactical bombers on an offensive leave a fortress off their way alone when a move brings them
// nearer the goal: an enemy gun on it, a sure kill, is chosen, then dropped before anything is fought,
// and the bombers keep their strike and action points. A fortress that is the goal itself is struck,
// and so is one whose defender could reach every nearer tile (the move finds no safe tile).
TEST_F(Strikes, AFortressOffTheWayToTheGoalIsLeftAloneWhenAMoveBringsTheBombersNearer) {
    struct Case {
        const char* name;
        int32_t defender;
        MapPosition goal;
        bool struck;
    };
    const Case cases[] = {
        {"a gun on a fortress off the way", Game::artillery_id, {17, 4}, false},
        {"a gun on the fortress that is the goal", Game::artillery_id, {5, 3}, true},
        {"a corps on a fortress off the way", Game::corps_id, {17, 4}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const Ref<LandUnit> b = german(Game::tactical_bombers_id, {3, 3});
        // Short of the goal by more than half as much again as it strikes, so it is not held back.
        b->combat_target_info->sr = 2.0f;
        const int32_t action_points = b->action_points;
        offensive({3, 3}, c.goal);
        place(Game::fortress_id, {5, 3});
        enemy(c.defender, {5, 3}, 2);
        window().animate_tactical_bomber_unit_combat();
        EXPECT_EQ(game().combat_mode, 4) << "chosen as a sure kill";
        EXPECT_EQ(fights(), c.struck ? std::vector<std::string>{"0:3,3>5,3"} : std::vector<std::string>{});
        EXPECT_EQ(b->strikes, c.struck ? 0 : 1);
        EXPECT_EQ(b->action_points, c.struck ? 0 : action_points);
    }
}

// Whether a flyer on its way to a goal may operate decides only whether its operate range is worked
// out: the price, 50 per cent of its cost of 100 less 10 per cent for each of two infrastructure
// levels, is 40 MPP.
TEST_F(Strikes, TheOperateRangeIsWorkedOutOnlyWhenTheCountryCanPayTheMove) {
    for (const int32_t mpp : {40, 39}) {
        SCOPED_TRACE(mpp);
        TearDown();
        SetUp();
        const Ref<LandUnit> b = german(Game::tactical_bombers_id, {3, 3});
        b->cost = 100;
        campaign().operational_movement_air = true;
        campaign().movement_cost_list->put_i_th(50, Game::operational_move_cost_entry);
        Research& research = *country(kOpportunityGermany).research;
        research.increment_array->put(10.0f, Game::infrastructure);
        research.level_array->put(2, Game::infrastructure);
        ASSERT_EQ(game().move_price(*b, Game::operational_move_cost_entry), 40);
        country(kOpportunityGermany).set_mpp(mpp);
        offensive({3, 3}, {17, 4});
        window().animate_tactical_bomber_unit_combat();
        EXPECT_FALSE(window().unit_movement_list->is_empty());
        EXPECT_EQ(window().unit_operate_list->is_empty(), mpp == 39);
        EXPECT_EQ(country(kOpportunityGermany).mpp, mpp) << "nothing is paid";
    }
}

}  // namespace
}  // namespace qz7::testing
