#pragma once
// A land map at war: the Axis major (1) attacks from kAttacker, the Allied major (2) holds the tile
// kDefender just north of it. Every entry of the combat table is 0 but the experience ceiling, so a
// test sets only the entries it is about; spreads of 0 make a resolution draw nothing but its rolls.
// Every combat value is 0 until a test sets it.
#include <cstdint>

#include "tests/engine/ranges/range_fixture.h"

namespace qz7::testing {

class CombatGame : public RangeGame {
  public:
    static constexpr P kAttacker{4, 4};
    static constexpr P kDefender{4, 3};

    void SetUp() override { reset(); }

    void reset() {
        RangeGame::SetUp();
        cooperative(1);
        cooperative(2);
        at_war(1, 2);
        held_by(kDefender, 2);
        tile(kDefender).country_id = 2;
        for (int32_t i = 1; i <= game->campaign->combat_list->count(); ++i) entry(i, 0.0f);
        entry(12, 10.0f);
        // Units start at their country's base values, all 0, so no upgrade bonus cancels unasked.
        for (const Ref<Country>& c : *game->campaign->country_array) {
            for (const Ref<CombatTargetStruct>& t : *c->combat_target_info) t->sa = t->sd = 0.0f;
        }
    }

    void entry(int32_t i, float value) { game->campaign->combat_list->put_i_th(value, i); }

    // A unit of the kind for the country, at the position, with morale chosen for the readiness
    // asked: a land unit or transport of strength 10 without headquarters has (5 + morale) / 2, any other unit
    // (10 + morale) / 2.
    template <class T = LandUnit>
    Ref<T> unit_at(int32_t kind, int32_t country_id, P at, float readiness) {
        auto u = place<T>(kind, country_id, at);
        const bool half_strength = dynamic_cast<LandUnit*>(u.get()) != nullptr || kind == 22 || kind == 23;
        u->morale = readiness * 2.0f - (half_strength ? 5.0f : 10.0f);
        u->combat_target_info->srk = 1;
        u->combat_target_info->sr = 1.0f;
        return u;
    }
    template <class T = LandUnit>
    Ref<T> attacker(int32_t kind, float readiness = 10.0f) {
        return unit_at<T>(kind, 1, kAttacker, readiness);
    }
    template <class T = LandUnit>
    Ref<T> defender(int32_t kind, float readiness = 10.0f) {
        return unit_at<T>(kind, 2, kDefender, readiness);
    }

    // The unit's own combat values and its country's base values of its kind.
    static CombatTargetStruct& own(const Ref<Unit>& u) { return *u->combat_target_info; }
    CombatTargetStruct& base(const Ref<Unit>& u) {
        return *country(u->country_id).combat_target_info->item(u->id);
    }
    // The resource entry of the country holding the defender's tile.
    CombatTargetStruct& resource_entry(int32_t resource_kind) {
        return *country(tile(kDefender).control_id).combat_target_info->item(24 + resource_kind);
    }
    TerrainStruct& defence_entry(int32_t position) {
        return *game->campaign->terrain_defence_list->i_th(position);
    }
    // A terrain piece of the type at the position; its bonuses are entry type + 2.
    TerrainStruct& terrain_of_type(P at, int32_t type) {
        auto t = overlay(1);
        t->id = type;
        game->campaign->terrain_map->put(t, at);
        return defence_entry(type + 2);
    }
    Ref<Fortification> fortification(P at, int32_t edge_id, int32_t kind = 6) {
        auto f = make_ref<Fortification>();
        f->id = kind;
        f->strength = 10;
        f->edge_id = edge_id;
        game->campaign->resource_map->put(f, at);
        return f;
    }

    int32_t defender_losses(bool resource_attack = false, bool moved = false, bool exposed = false) {
        return game->calculate_estimated_defender_losses(kAttacker, kDefender, false, moved, exposed,
                                                         resource_attack);
    }
    int32_t attacker_losses(bool resource_attack = false, bool moved = false, bool ai_estimate = false) {
        return game->calculate_estimated_attacker_losses(kAttacker, kDefender, ai_estimate, moved, resource_attack);
    }
    // A corps that has not moved (readiness 8, experience 1, attack 5) attacks an army (readiness 6,
    // experience 2, entrenchment 1, defence 3) on ground worth 1 against soft targets: it loses 2
    // and the army 4.
    void worked_pair() {
        entry(18, 20.0f);
        a = attacker(2, 8.0f);
        a->experience = 1.0f;
        own(a).sa = base(a).sa = 5.0f;
        d = defender(3, 6.0f);
        d->experience = 2.0f;
        d->entrenchment = 1;
        own(d).sd = base(d).sd = 3.0f;
        terrain_of_type(kDefender, 0).sdb = 1;
    }
    void climate(int32_t climate_zone, int32_t secondary) {
        game->options->weather = true;
        zone().zone = climate_zone;
        zone().secondary = secondary;
    }

    void resolve(bool resource_attack = false, bool defender_evades = false, bool defender_retreats = false) {
        game->calculate_and_update_actual_combat_losses_and_values(kAttacker, kDefender, false, false, false,
                                                                   resource_attack, defender_evades,
                                                                   defender_retreats);
    }

    Ref<LandUnit> a;
    Ref<LandUnit> d;
};

}  // namespace qz7::testing
