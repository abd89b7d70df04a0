// What a country pays for a combat: the strength its units lost, valued in production points, goes
// into its loss statistics and comes off its national morale. A strategic raid also books the
// production the resource will not give; raids on one resource in one turn are booked as one, so
// the total does not depend on how many raids it took. Ships hit on or beside an enemy convoy's
// route count as raider losses.
#include <cmath>

#include "engine/core/error_log.h"
#include "engine/core/numeric.h"
#include "engine/game.h"
#include "engine/records/history_steps.h"

namespace qz7 {

namespace {

// Production points of n strength points of a unit whose full strength of 10 costs u.cost.
int32_t value_of(const Unit& u, int32_t n) {
    return round_half_away(static_cast<double>(u.cost) * static_cast<double>(n) / 10.0);
}

void charge(Country& k, int32_t c) { k.change_morale(-int64_t{c}); }

void record_morale_ratio(Country& k) {
    // A country without an initial morale has no ratio to show; its history keeps the last one.
    if (k.initial_morale == 0) return;
    const double ratio =
        static_cast<double>(k.morale) / static_cast<double>(k.initial_morale) * 100.0;
    history::set_last(*k.losses->national_morale_list, checked_to_int(std::floor(ratio)));
}

}  // namespace

void Game::charge_combat_losses_to_countries(const MapPosition& attacker_position,
                                             const MapPosition& defender_position, bool resource_attack,
                                             int32_t attacker_loss, int32_t defender_loss,
                                             int32_t carrier_ship_loss, int32_t resource_loss,
                                             int32_t resource_strength_before) {
    const Ref<Unit> attacker = unit_at(attacker_position);
    const Ref<Unit> target = resource_attack ? Ref<Unit>() : unit_at(defender_position);
    const Ref<Tile> tile = tile_at(defender_position);
    const Ref<Resource> resource = resource_at(defender_position);

    if (target) {
        Country& k = *country(target->control_id);
        const int32_t v = value_of(*target, defender_loss);
        history::add_to_last(*k.losses->mpp_units_lost_list, v);
        charge(k, v);
        record_morale_ratio(k);
    }
    {
        Country& k = *country(attacker->control_id);
        const int32_t v = value_of(*attacker, attacker_loss);
        history::add_to_last(*k.losses->mpp_units_lost_list, v);
        charge(k, v);
        record_morale_ratio(k);
    }

    if (attacker->id == strategic_bombers_id && resource && resource_attack) {
        Country& kt = *country(tile->control_id);
        Country& ka = *country(attacker->control_id);
        const int32_t w = campaign->resource_list->i_th(resource->id + 1)->value;
        const int32_t l = value_of(*attacker, attacker_loss);
        history::add_to_last(*kt.losses->mpp_bomber_losses_list, l);
        history::add_to_last(*kt.losses->mpp_resource_losses_list, w * resource_loss);
        charge(ka, l);
        charge(kt, w * resource_loss);
        record_morale_ratio(ka);
        record_morale_ratio(kt);

        // The production of the points lost since the turn began: a home resource of a major yields
        // by its country's industry and mobilization, any other its plain value.
        const bool home_industry =
            tile->country_id >= 1 && tile->country_id <= 8 && !occupied_tile(tile);
        auto production = [&](int32_t k) {
            float sum = 0.0f;
            for (int32_t n = k; n >= 1; --n) {
                if (home_industry) {
                    const Research& research = *kt.research;
                    const float technology = (research.increment_array->item(industrial_technology) / 100.0f) *
                                             static_cast<float>(research.level_array->item(industrial_technology));
                    const int32_t points = n * kt.mobilization * w;
                    sum += static_cast<float>((kt.industrial_modifier / 100.0 + technology) * (points / 100.0));
                } else {
                    sum += static_cast<float>(w * n);
                }
            }
            return sum;
        };
        auto book = [&](float t) {
            const int32_t x = round_half_away(t);
            history::add_to_last(*kt.losses->mpp_resource_losses_list, x);
            charge(kt, x);
            record_morale_ratio(kt);
        };
        const int32_t m = resource_strength_map->item(defender_position);
        if (resource_strength_before != m) book(-1.0f * production(m - resource_strength_before - 1));
        book(production(m - resource->strength - 1));
    }

    // Whether a unit standing at position is on or beside the route of a convoy it is at war with.
    auto on_enemy_convoy_route = [&](const Ref<Unit>& u, const MapPosition& position) {
        const List<Ref<ConvoyEvent>>& events = *active_convoy_event_list;
        for (int32_t i = 1; i <= events.count(); ++i) {
            const ConvoyEvent& e = *events.i_th(i);
            const Country& sender = *country(e.country_id);
            const PositionList& route = *active_convoy_event_path_list->i_th(i);
            const int32_t alignment = country(u->country_id)->alignment;
            const bool other_side = sender.surrendered ? alignment == sender.alignment : alignment != sender.alignment;
            if (!other_side || !enemy_unit_of_country(u, e.transfer_id)) continue;
            if (route.has(position)) return true;
            for (const MapPosition& q : route)
                if (position_within_range_of_other_position(position, q, 1, 2)) return true;
        }
        return false;
    };

    bool booked = false;
    if (target && target->id >= battleship_id && target->id <= sub_id &&
        on_enemy_convoy_route(target, defender_position)) {
        LossesStruct& losses = *country(target->control_id)->losses;
        if (target->id == carrier_id)
            history::add_to_last(*losses.mpp_naval_losses_list,
                                 round_half_away(static_cast<double>(target->cost) * carrier_ship_loss / 10.0 * 0.5));
        history::add_to_last(target->id == sub_id ? *losses.mpp_sub_losses_list : *losses.mpp_naval_losses_list,
                             value_of(*target, defender_loss));
        booked = true;
    }
    if (!booked && attacker->id >= battleship_id && attacker->id <= sub_id &&
        on_enemy_convoy_route(attacker, attacker_position)) {
        LossesStruct& losses = *country(attacker->control_id)->losses;
        history::add_to_last(attacker->id == sub_id ? *losses.mpp_sub_losses_list : *losses.mpp_naval_losses_list,
                             value_of(*attacker, attacker_loss));
    }
}

}  // namespace qz7
