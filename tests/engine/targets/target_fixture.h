#pragma once
// Target choice on the combat map at war: an Axis corps on kAttacker (strength 10, attack 10 against
// soft targets, readiness 10) and Allied armies around it whose numbers a test picks outright. An
// army made by enemy() loses `loss` strength points to the corps and costs it `cost`, so for it
//   v = loss - cost, L = cost, margin = 10 - cost, r = strength - loss,
// and f = v while the cost is at most 2 (a dearer first exchange weakens the corps' own blow: by 1
// point for a cost of 3 to 6). It fires nothing back; counter_fire() gives it a counter-attack. The
// random stream's draws are traced from SetUp on.
#include <string>
#include <vector>

#include "engine/records/events.h"
#include "tests/engine/combat/combat_fixture.h"

namespace qz7::testing {

class TargetGame : public CombatGame {
  public:
    static constexpr P kNorth{4, 3};
    static constexpr P kNorthEast{5, 3};
    static constexpr P kNorthWest{3, 3};
    static constexpr P kSouthEast{5, 4};
    static constexpr P kFar{12, 10};

    void SetUp() override {
        CombatGame::SetUp();
        entry(19, 100.0f);  // a river bank leaves the losses as they are
        // Towns, ports and fortresses lend their defenders nothing, so a test's numbers stay its own.
        for (const Ref<TerrainStruct>& t : *game->campaign->terrain_defence_list)
            t->tdb = t->sdb = t->adb = t->bdb = t->ndb = t->cdb = t->udb = 0;
        a = attacker(2);
        own(a).sa = base(a).sa = 10.0f;
        draws.clear();
        game->rnd.set_trace(&draws);
    }
    void TearDown() override { game->rnd.set_trace(nullptr); }

    Ref<LandUnit> enemy(P at, int32_t loss, int32_t cost, int32_t strength = 10) {
        enemy_tile(at);
        auto u = place<LandUnit>(3, 2, at);
        u->strength = strength;
        u->morale = 20.0f - static_cast<float>(strength) / 2.0f;  // readiness 10
        u->entrenchment = 10 - loss;
        own(u).sd = static_cast<float>(cost);
        return u;
    }
    // A ship of the Allied major with the same numbers (it has no entrenchment: it always loses
    // 10, and stays afloat with 5).
    Ref<Unit> enemy_ship(P at, int32_t cost, int32_t tile_type) {
        enemy_tile(at);
        tile(at).type_id = tile_type;
        auto u = place<Unit>(18, 2, at);
        u->strength = 15;  // it loses 10 and stays afloat
        u->morale = 5.0f;  // readiness 10
        own(u).sd = static_cast<float>(cost);
        return u;
    }
    void enemy_tile(P at) {
        held_by(at, 2);
        tile(at).country_id = 2;
    }
    // The army strikes back at the corps with this attack; the corps' defence against it is `defence`.
    void counter_fire(const Ref<Unit>& u, float attack, float defence) {
        own(u).sa = attack;
        own(a).sd = base(a).sd = defence;
    }

    Ref<PlanEvent> plan(int32_t kind, std::initializer_list<P> goals, int32_t country_id = 1) {
        auto p = make_ref<PlanEvent>();
        p->id = kind;
        p->country_id = country_id;
        p->goal_position_list = make_ref<List<MapPosition>>();
        for (const P& g : goals) p->goal_position_list->extend(g);
        game->campaign->plan_event_list->extend(p);
        return p;
    }

    std::optional<MapPosition> choose(std::initializer_list<P> candidates, bool moved = true) {
        return game->calculate_weakest_attackable_enemy_position(kAttacker, positions(candidates), moved);
    }
    // One row of a rule table: the choice among the candidates, the rule that made it and the draws.
    void expect_choice(const std::vector<P>& candidates, const std::optional<P>& chosen, int32_t combat_mode,
                       const char* draws_made) {
        auto list = make_ref<PositionList>();
        for (const P& p : candidates) list->extend(p);
        EXPECT_EQ(text(game->calculate_weakest_attackable_enemy_position(kAttacker, list, true)),
                  text(chosen));
        EXPECT_EQ(game->combat_mode, combat_mode);
        EXPECT_EQ(drawn(), draws_made);
        EXPECT_TRUE(log().empty());
    }
    // "i2,3 b50" in draw order.
    std::string drawn() const {
        std::string s;
        for (const RandomDraw& d : draws) {
            if (!s.empty()) s += ' ';
            s += d.kind == 'i' ? "i" + std::to_string(d.a) + "," + std::to_string(d.b)
                               : "b" + std::to_string(d.a);
        }
        return s;
    }

    std::vector<RandomDraw> draws;
};

}  // namespace qz7::testing
