// The land combat pass: which units take part in each of its two walks, which are held by an enemy
// that could take their town, and what a second run of the pass leaves alone.
#include <functional>

#include "ai/land_combat/land_combat_steps.h"
#include "tests/ai/land_war_fixture.h"

namespace qz7::testing {
namespace {

class LandCombatPass : public LandWarTest {
  public:
    static constexpr MapPosition kStart{8, 4};
    static constexpr MapPosition kFront{9, 4};

    // A German unit that hits hard.
    Ref<LandUnit> attacker(int32_t kind = Game::corps_id, int32_t strikes = 2, MapPosition at = kStart) {
        const Ref<LandUnit> u = put<LandUnit>(kOpportunityGermany, kind, at);
        u->strikes = strikes;
        u->combat_target_info->sa = 4.0f;
        return u;
    }
    // A French army that holds out and hits back little, so that every strike is spent on it.
    Ref<Unit> army(MapPosition at = kFront) {
        const Ref<Unit> a = enemy(Game::army_id, at, 12);
        a->combat_target_info->sa = 1.0f;
        a->combat_target_info->sd = 1.0f;
        return a;
    }
    void pass() { window().animate_land_unit_combat(); }
    std::string base() {
        return window().localized_text("#THINKING=") + " (" + window().localized_text("#COMBAT=") + " A)";
    }
    // The walk in which the pass first attacked: the progress texts shown before the first attack line
    // count the units taken up, and the one between the walks.
    int32_t walk_of_first_attack() {
        int32_t progress = 0;
        const std::string combat = window().localized_text("#COMBAT=") + "(";
        for (size_t i = 1; i < ui().working_texts.size(); ++i) {
            const std::string& t = ui().working_texts[i];
            if (t.rfind(combat, 0) == 0) return progress;
            if (t.rfind(base(), 0) == 0) ++progress;
        }
        return 0;
    }
};

struct TakePartCase {
    const char* name;
    int32_t kind;
    std::function<void(LandCombatPass&, LandUnit&)> setup;
    int32_t walk;  // the walk that takes the unit, 0 for none
};

const TakePartCase kTakePart[] = {
    {"two strikes", Game::corps_id, [](LandCombatPass&, LandUnit&) {}, 1},
    {"one strike", Game::corps_id, [](LandCombatPass&, LandUnit& u) { u.strikes = 1; }, 2},
    {"no action points, of a kind without them, two strikes", Game::corps_id,
     [](LandCombatPass&, LandUnit& u) {
         u.action_points = 0;
         u.combat_target_info->ap = 0;
     },
     1},
    {"no action points, of a kind without them, one strike", Game::corps_id,
     [](LandCombatPass&, LandUnit& u) {
         u.action_points = 0;
         u.combat_target_info->ap = 0;
         u.strikes = 1;
     },
     2},
    {"no action points left", Game::corps_id, [](LandCombatPass&, LandUnit& u) { u.action_points = 0; }, 0},
    {"no strikes left", Game::corps_id, [](LandCombatPass&, LandUnit& u) { u.strikes = 0; }, 0},
    {"strength 6", Game::corps_id,
     [](LandCombatPass&, LandUnit& u) {
         u.strength = 6;
         u.combat_target_info->sa = 20.0f;
     },
     1},
    {"strength 5", Game::corps_id, [](LandCombatPass&, LandUnit& u) { u.strength = 5; }, 0},
    {"army", Game::army_id, [](LandCombatPass&, LandUnit&) {}, 1},
    {"tank group", Game::tank_group_id, [](LandCombatPass&, LandUnit&) {}, 1},
    {"headquarters", Game::hq_id, [](LandCombatPass&, LandUnit&) {}, 0},
    {"anti-air", Game::anti_air_id, [](LandCombatPass&, LandUnit&) {}, 0},
    {"artillery", Game::artillery_id, [](LandCombatPass&, LandUnit&) {}, 0},
    {"rail gun", Game::rail_gun_id, [](LandCombatPass&, LandUnit&) {}, 0},
    {"air fleet", Game::air_fleet_id, [](LandCombatPass&, LandUnit&) {}, 0},
    {"airships", Game::airships_id, [](LandCombatPass&, LandUnit&) {}, 0},
    {"cavalry", Game::cavalry_id, [](LandCombatPass&, LandUnit&) {}, 1},
    {"cavalry in the other era", Game::cavalry_id,
     [](LandCombatPass& t, LandUnit&) { t.campaign().tuvo = true; }, 0},
    {"engineers building", Game::engineers_id,
     [](LandCombatPass&, LandUnit& u) {
         dynamic_cast<Engineers&>(u).set_fortification_start_date(Date::make(1914, 7, 20));
     },
     0},
    {"prepared paratroops", Game::paratroops_id,
     [](LandCombatPass&, LandUnit& u) { dynamic_cast<Paratroops&>(u).set_prepared(true); }, 0},
    {"of a country not fully mobilized", Game::corps_id,
     [](LandCombatPass& t, LandUnit&) { t.country(kOpportunityGermany).set_mobilization(90); }, 0},
    {"garrisoning open ground", Game::corps_id,
     [](LandCombatPass& t, LandUnit&) { t.plan_at(Game::garrison_plan_id, LandCombatPass::kStart); }, 0},
    {"garrisoning open ground in the other era", Game::corps_id,
     [](LandCombatPass& t, LandUnit&) {
         t.plan_at(Game::garrison_plan_id, LandCombatPass::kStart);
         t.campaign().tuvo = true;
     },
     1},
    {"garrisoning, entrenched", Game::corps_id,
     [](LandCombatPass& t, LandUnit& u) {
         t.plan_at(Game::garrison_plan_id, LandCombatPass::kStart);
         u.set_entrenchment(1);
     },
     1},
    // The army beside it can reach the town: the garrison holds it and fights from it.
    {"garrisoning a capital an enemy can reach, without trenches", Game::corps_id,
     [](LandCombatPass& t, LandUnit&) {
         t.plan_at(Game::garrison_plan_id, LandCombatPass::kStart);
         t.place(Game::capital_id, LandCombatPass::kStart);
     },
     1},
    {"garrisoning a city an enemy can reach, without trenches", Game::corps_id,
     [](LandCombatPass& t, LandUnit&) {
         t.plan_at(Game::garrison_plan_id, LandCombatPass::kStart);
         t.place(Game::city_id, LandCombatPass::kStart);
     },
     1},
    {"garrisoning a fortification", Game::corps_id,
     [](LandCombatPass& t, LandUnit&) {
         t.plan_at(Game::garrison_plan_id, LandCombatPass::kStart);
         t.place(Game::fortification_id, LandCombatPass::kStart);
     },
     1},
};

TEST_F(LandCombatPass, TheWalkThatTakesAUnitPart) {
    for (const TakePartCase& c : kTakePart) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        army();
        enemy(Game::garrison_id, {17, 4});  // Paris is no town to take
        const Ref<LandUnit> u = attacker(c.kind);
        c.setup(*this, *u);
        pass();
        EXPECT_EQ(walk_of_first_attack(), c.walk);
        EXPECT_EQ(fights().empty(), c.walk == 0) << unit_map_text();
        EXPECT_TRUE(headless.error_log_lines().empty());
    }
}

// What the walks ask of a unit's action points and strikes: the first takes those with more than one
// strike; the second every unit that can still act, one with action points left whatever its
// strikes, one of a kind without action points of its own only with its last strike.
TEST_F(LandCombatPass, EachWalkTakesTheUnitsThatCanStillAct) {
    struct Case {
        const char* name;
        int32_t action_points, kind_action_points, strikes;
        bool first, second;
    };
    const Case cases[] = {
        {"action points, three strikes", 3, 5, 3, true, true},
        {"action points, two strikes", 3, 5, 2, true, true},
        {"action points, one strike", 3, 5, 1, false, true},
        {"action points, no strikes", 3, 5, 0, false, true},
        {"spent, two strikes", 0, 5, 2, false, false},
        {"spent, one strike", 0, 5, 1, false, false},
        {"a kind without action points, two strikes", 0, 0, 2, true, false},
        {"a kind without action points, one strike", 0, 0, 1, false, true},
        {"a kind without action points, no strikes", 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const Ref<LandUnit> u = attacker(Game::corps_id, c.strikes);
        u->action_points = c.action_points;
        u->combat_target_info->ap = c.kind_action_points;
        EXPECT_EQ(takes_part_in_land_combat(game(), *u, kStart, true), c.first);
        EXPECT_EQ(takes_part_in_land_combat(game(), *u, kStart, false), c.second);
    }
}

TEST_F(LandCombatPass, TheSecondWalkMakesOneAttack) {
    army();
    const Ref<LandUnit> u = attacker(Game::corps_id, 1);
    pass();
    EXPECT_EQ(fights(), std::vector<std::string>{"0:8,4>9,4"});
    EXPECT_EQ(u->strikes, 0);
    EXPECT_EQ(u->action_points, 0);
}

TEST_F(LandCombatPass, AnEmptyListShowsOnlyTheTexts) {
    pass();
    EXPECT_EQ(ui().working_texts, (std::vector<std::string>{base() + "...", base() + "."}));
    EXPECT_TRUE(played().empty());
}

// Lille lies empty within reach: a unit on the offensive takes it, a pinned one stays and fights.
TEST_F(LandCombatPass, AUnitOnATownAnEnemyGroundUnitCanReachIsPinned) {
    struct Case {
        const char* name;
        int32_t enemy_kind;
        bool pinned;
    };
    for (const Case& c : {Case{"a tank group in reach", Game::tank_group_id, true},
                          Case{"only an air fleet in reach", Game::air_fleet_id, false}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        place(Game::city_id, kStart, "Stettin");
        french({10, 2});
        place(Game::city_id, {10, 2}, "Lille");
        enemy(c.enemy_kind, {12, 5});
        attacker();
        pass();
        EXPECT_EQ(game().has_unit(kStart), c.pinned) << unit_map_text();
        EXPECT_EQ(game().has_unit({10, 2}), !c.pinned) << unit_map_text();
        EXPECT_TRUE(headless.error_log_lines().empty());
    }
}

// A tank group could reach the unit's cell. In a trench the unit goes for Lille when it lies empty
// within reach, and holds the trench when Lille is held; on a town it holds the town either way.
TEST_F(LandCombatPass, AUnitInATrenchAnEnemyCanReachLeavesItOnlyForAnEmptyEnemyTown) {
    struct Case {
        const char* name;
        int32_t stands_on;
        bool lille_held;
        bool takes_lille;
    };
    for (const Case& c : {Case{"trench, Lille empty", Game::fortification_id, false, true},
                          Case{"trench, Lille held", Game::fortification_id, true, false},
                          Case{"city, Lille empty", Game::city_id, false, false}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        place(c.stands_on, kStart, c.stands_on == Game::city_id ? "Stettin" : "");
        french({10, 2});
        place(Game::city_id, {10, 2}, "Lille");
        if (c.lille_held) enemy(Game::corps_id, {10, 2}, 12);
        enemy(Game::tank_group_id, {12, 5});
        const Ref<LandUnit> u = attacker();
        pass();
        EXPECT_EQ(game().unit_at({10, 2}) == u, c.takes_lille) << unit_map_text();
        EXPECT_EQ(game().unit_at(kStart) == u, !c.takes_lille) << unit_map_text();
        EXPECT_TRUE(headless.error_log_lines().empty());
    }
}

// The one enemy that could take the town falls to the unit's first attack; then the unit may
// advance out of a town, never out of a capital.
TEST_F(LandCombatPass, APinnedUnitNeverAdvancesOutOfItsCapital) {
    for (const bool capital : {true, false}) {
        SCOPED_TRACE(capital);
        TearDown();
        SetUp();
        const MapPosition home = capital ? MapPosition{2, 4} : kStart;
        if (!capital) place(Game::city_id, home, "Stettin");
        const MapPosition beside{home.x + 1, home.y};
        enemy(Game::corps_id, beside, 1);
        attacker(Game::corps_id, 2, home);
        pass();
        EXPECT_FALSE(game().has_unit(beside));
        EXPECT_EQ(game().has_unit(home), capital) << unit_map_text();
        EXPECT_TRUE(headless.error_log_lines().empty());
    }
}

// A dug-in corps on a garrison's cell beats the one enemy beside it, and an empty village lies in its
// reach: a garrison that stands fast keeps the corps on its goal; any other follows up its attack.
TEST_F(LandCombatPass, AGarrisonThatStandsFastKeepsItsUnitOnItsGoal) {
    struct Case {
        const char* name;
        bool hold;
        bool on_goal;
        bool stays;
    };
    for (const Case& c : {Case{"standing fast, on its goal", true, true, true},
                          Case{"not standing fast", false, true, false},
                          Case{"standing fast, on its way to its goal", true, false, false}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        enemy(Game::corps_id, kFront, 1);
        french({10, 6});
        place(Game::village_id, {10, 6});
        const Ref<LandUnit> u = attacker();
        u->entrenchment = 1;
        const Ref<PlanEvent> garrison = plan_at(Game::garrison_plan_id, kStart);
        garrison->hold = c.hold;
        if (c.on_goal) garrison->goal_position_list->put_i_th(kStart, 1);
        pass();
        EXPECT_FALSE(game().has_unit(kFront)) << unit_map_text();
        EXPECT_EQ(game().unit_at(kStart) == u, c.stays) << unit_map_text();
        EXPECT_EQ(campaign().plan_map->item(kStart) == garrison, c.stays);
        EXPECT_TRUE(headless.error_log_lines().empty());
    }
}

TEST_F(LandCombatPass, AUnitOfABuildUpThatIsNotPinnedDoesNothing) {
    army();
    plan_at(Game::build_up_amphibious_plan_id, kStart);
    const Ref<LandUnit> u = attacker();
    const int32_t action_points = u->action_points;
    pass();
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(u->strikes, 2);
    EXPECT_EQ(u->action_points, action_points);
}

// A unit that attacks from its tile, one that moves to attack and one that takes a town: the pass
// run again in the same stage acts on none of them.
TEST_F(LandCombatPass, ASecondRunLeavesTheUnitsTheFirstSpent) {
    army();
    attacker();
    army({12, 2});
    attacker(Game::corps_id, 2, {9, 2});
    french({10, 6});
    place(Game::village_id, {10, 6});
    attacker(Game::corps_id, 2, {7, 6});
    pass();
    const size_t first = replays.entries.size();
    EXPECT_GE(fights().size(), 3u);
    EXPECT_EQ(game().unit_at({10, 6})->country_id, kOpportunityGermany) << unit_map_text();
    const uint64_t after_first = headless.digest();
    pass();
    EXPECT_EQ(replays.entries.size(), first);
    EXPECT_EQ(headless.digest(), after_first);
    EXPECT_TRUE(headless.error_log_lines().empty());
}

}  // namespace
}  // namespace qz7::testing
