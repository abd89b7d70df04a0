// The computer's survey of its submarine war: how much of each enemy convoy the submarines already on
// or beside its route would sink this turn, which submarines lie idle beside a convoy that is already
// fully covered, and which convoys are.
#include <optional>
#include <vector>

#include "engine/core/error_log.h"
#include "engine/core/numeric.h"
#include "engine/core/query_counters.h"
#include "engine/game.h"
#include "engine/game/unit_index.h"
#include "engine/paths/connection_windows.h"
#include "engine/positions/convoy_value.h"

namespace qz7 {

namespace {

// The first part of a submarine's raid: its roll against the convoy's defence, before the economy's
// scaling.
float raw_raid_loss(Game& game, const Unit& submarine, const ConvoyEvent& convoy) {
    const Country& receiver = *game.country(convoy.transfer_id);
    const Country& sender = *game.country(convoy.country_id);
    // The receiver's anti-submarine level defends the convoy; a fully mobilized sender's level
    // replaces it when higher. The two are never added.
    int32_t defence = receiver.research->level_array->item(Game::anti_submarine_warfare);
    const int32_t sender_defence = sender.research->level_array->item(Game::anti_submarine_warfare);
    if (sender.mobilization == Game::full_mobilization && sender_defence > defence) defence = sender_defence;
    // The submarine's lead in level plus one, and never below 1: level 5 against defence 3 gives
    // 3, while level 3 against 3 or more gives 1.
    const int32_t k = submarine.level_1 - defence > 0 ? submarine.level_1 - defence + 1 : 1;
    const int32_t s = submarine.strength;
    // Integer halves bound the roll: strength 10 rolls between 10 and 15 with k at 1, and between
    // 20 and 25 with k at 3. Each call draws anew, so repeated estimates for the same submarine
    // may differ.
    const int32_t roll = game.random_integer(s + (s * (k - 1)) / 2, s + (s * k) / 2);
    const int32_t factor = convoy.season_decrease_array->item(game.campaign->season);
    // The season factor works as a percentage: a roll of 20 with rm 4 and factor 50 gives 2 * 4 *
    // 50 / 100 = 4. The division by 10.0 keeps the fraction that integer division would lose.
    return static_cast<float>(((roll / 10.0) * submarine.combat_target_info->rm * factor) / 100.0);
}

// The convoys of the side that waits whose goods a raider of the unit's side may sink: bound for that
// side, and sent by it or by a country that has surrendered.
bool raid_target(Game& game, const ConvoyEvent& convoy, const Unit& raider) {
    const int32_t receiver_side = game.alignment_of(convoy.transfer_id);
    if (game.alignment_of(raider.country_id) == receiver_side) return false;
    // The side that waits is the one whose turn it is not.
    const int32_t waiting = game.campaign->axis_turn ? Game::allied_alignment : Game::axis_alignment;
    const Country& sender = *game.country(convoy.country_id);
    return receiver_side == waiting && (sender.alignment == waiting || sender.surrendered);
}

// Route tiles on the frame of the map, where a raider never takes station.
bool on_raiding_frame(const Game& game, const MapPosition& q) {
    // In the top row only the even columns belong to the frame: (4, 0) is refused while (3, 0) is
    // not.
    return q.x == 0 || q.x == game.map_width - 1 || q.y == game.map_height - 1 || (q.x % 2 == 0 && q.y == 0);
}

// Whether no enemy capital ship, air fleet or bomber can get at q this turn. A tile between the
// submarine's own reach and one and a half times it is tested against half the enemy ships' reach.
bool safe_raiding_station(Game& game, const Unit& raider, const MapPosition& q, float distance) {
    const float points = static_cast<float>(raider.action_points);
    // With 8 action points, a tile at distance 8 or at 12 and beyond gets the full factor, and one
    // at distance 10 gets 0.5.
    const float factor = distance <= points || distance >= 1.5f * points ? 1.0f : 0.5f;
    for (const int32_t kind : {Game::battleship_id, Game::cruiser_id, Game::destroyer_id, Game::carrier_id}) {
        if (game.enemy_units_within_range_of_position(1, q, raider.country_id, kind, factor, false, true))
            return false;
    }
    if (game.enemy_air_fleet_within_range_of_position(q, raider.country_id, true, false, false, false, false))
        return false;
    return !game.enemy_bomber_within_range_of_position(q, raider.country_id, true, false, false);
}

}  // namespace

int32_t Game::estimate_raid_loss(const Ref<Unit>& submarine, const ConvoyEvent& convoy, int32_t value,
                                 int32_t running) try {
    // The return value is the new running total, not this submarine's share, so a caller assigns
    // it and does not add it.
    float loss = raw_raid_loss(*this, *submarine, convoy);
    const Economy& economy = *campaign->economy;
    // A turn length of 10 against a period of 20 turns a loss of 6 into 3.
    if (economy.normalized)
        loss = static_cast<float>(economy.turn_length_on(campaign->date)) * loss /
               static_cast<float>(economy.normalization_period);
    // Caps the total at the convoy's value: with 18 already sunk out of 20, a loss of 5 becomes 2.
    // Callers rely on this when they compare the total with the value.
    if (static_cast<float>(running) + loss > static_cast<float>(value))
        loss = static_cast<float>(value - running);
    // A loss under one half rounds to nothing, yet the survey still uses the submarine up for this
    // convoy.
    return running + round_half_away(loss);
}
QZ7_ENGINE_GUARD("estimate_raid_loss")

bool Game::submarine_can_raid_convoy(const MapPosition& position, const ConvoyEvent& convoy,
                                     const MapPosition& route_position) try {
    // The position must hold a unit, since it is dereferenced without a test.
    const Ref<Unit> submarine = unit_at(position);
    const Country& sender = *country(convoy.country_id);
    const bool same_side = alignment_of(submarine->country_id) == sender.alignment;
    // Surrender turns the test round: an ordinary sender must be on the other side from the
    // submarine, a surrendered one on the same side.
    if (sender.surrendered ? !same_side : same_side) return false;
    if (!position_within_range_of_other_position(position, route_position, 1, naval_type_id)) return false;
    if (adjacent_units(1, position, naval_type_id, naval_type_id, submarine->country_id, true, true, true))
        return false;
    // A season factor of zero would make the loss zero, so such a convoy is not raided and ties up
    // no submarine.
    return convoy.season_decrease_array->item(campaign->season) != 0;
}
QZ7_ENGINE_GUARD("submarine_can_raid_convoy")

void Game::calculate_raider_helper_data(bool reset) try {
    QZ7_COUNT_QUERY("calculate_raider_helper_data");
    // Without a reset the three lists must already exist, and their entries still count: a convoy
    // already listed as maxed out takes no submarine from the pool.
    if (reset) {
        sub_to_be_moved_list = make_ref<PositionList>();
        sub_to_be_moved_list->compare_objects();
        maxed_out_convoy_list = make_ref<List<int32_t>>();
        maxed_out_convoy_list->compare_objects();
        // Runs parallel to sub_to_be_moved_list: entry n names the convoy beside which submarine n
        // lies idle. The two may only grow together.
        sub_to_be_moved_convoy_list = make_ref<List<int32_t>>();
    }
    // Every way out, a failure too, leaves the variant with blocking tiles and ports installed.
    const NavalConnectionWindow window(*this, naval_connection_map_without_blocking_tiles_and_ports,
                                       naval_connection_map_with_blocking_tiles_and_ports);

    std::vector<MapPosition> pool;
    // The tiles that hold a unit, in the column order of a walk over the map.
    for (const MapPosition& p : prepared_unit_index().units(*this)) {
        // The cast gives null for any other kind of unit, which drops it from the pool.
        const Ref<Sub> submarine = unit_at(p).as<Sub>();
        if (!submarine || submarine->mode != 0) continue;
        if (country(submarine->country_id)->mobilization != full_mobilization) continue;
        if (!(campaign->axis_turn ? axis_unit(submarine) : allied_unit(submarine))) continue;
        pool.push_back(p);
    }

    // Production per receiving country so far. It is handed to convoy_value and updated after each
    // convoy, so the order of the convoy list matters.
    ReceivedProduction received{};
    const List<Ref<ConvoyEvent>>& convoys = *active_convoy_event_list;
    for (int32_t i = 1; i <= convoys.count(); ++i) {
        const ConvoyEvent& convoy = *convoys.i_th(i);
        const int32_t value = convoy_value(*this, convoy, received);
        // Credited in full first; the estimated loss is taken off after the route is walked. A
        // convoy worth 20 with 12 sunk leaves the receiver 8 for the valuation of later convoys.
        received.at(size_t(convoy.transfer_id)) += value;
        int32_t running = 0;
        for (const MapPosition& q : *active_convoy_event_path_list->i_th(i)) {
            // No increment in the header: erasing yields the next iterator, and the other branches
            // advance at the end of the body.
            for (auto p = pool.begin(); p != pool.end();) {
                const Ref<Unit> submarine = unit_at(*p);
                const bool raids = submarine_can_raid_convoy(*p, convoy, q) &&
                                   enemy_unit_of_country(submarine, convoy.transfer_id);
                if (raids && running < value && !maxed_out_convoy_list->has(i)) {
                    running = estimate_raid_loss(submarine, convoy, value, running);
                    // Leaving the pool keeps one submarine from being counted against two convoys,
                    // or again at the next tile of this route.
                    p = pool.erase(p);
                    continue;
                }
                // Covered means that nothing is left to sink, which holds at once for a convoy
                // worth 0. The spare submarine stays in the pool for later convoys.
                if (raids && running >= value) {
                    if (!sub_to_be_moved_list->has(*p)) {
                        sub_to_be_moved_list->extend(*p);
                        sub_to_be_moved_convoy_list->extend(i);
                    }
                    // Recorded only when a spare submarine turns up, so a convoy that is exactly
                    // covered with none left over does not enter the list.
                    if (!maxed_out_convoy_list->has(i)) maxed_out_convoy_list->extend(i);
                }
                ++p;
            }
        }
        received.at(size_t(convoy.transfer_id)) -= running;
    }
}
QZ7_ENGINE_GUARD("calculate_raider_helper_data")

std::optional<MapPosition> Game::calculate_nearest_convoy_path_position(const MapPosition& position,
                                                                        const Ref<Unit>& a_unit) try {
    QZ7_COUNT_QUERY("calculate_nearest_convoy_path_position");
    const NavalConnectionWindow window(*this, naval_connection_map_without_blocking_tiles_and_ports,
                                       naval_connection_map_with_blocking_tiles_and_ports);
    const List<Ref<ConvoyEvent>>& convoys = *active_convoy_event_list;
    ReceivedProduction received{};
    // Unlike the survey, this totals every convoy at full value before any is ranked, with no
    // losses taken off.
    for (const Ref<ConvoyEvent>& convoy : convoys)
        received.at(size_t(convoy->transfer_id)) += convoy_value(*this, *convoy, received);

    // Zero means not listed, as positions in these lists count from 1.
    const int32_t listed_at = sub_to_be_moved_list->index_of(position);
    auto skipped = [&](int32_t i) {
        if (!raid_target(*this, *convoys.i_th(i), *a_unit)) return true;
        // A submarine listed as idle is kept from its own convoy and from all covered ones, or it
        // would be sent back to where it is not needed. For an unlisted unit, covered convoys are
        // turned away further down.
        return listed_at != 0 &&
               (sub_to_be_moved_convoy_list->i_th(listed_at) == i || maxed_out_convoy_list->has(i));
    };
    const IntegerMap& seas = *naval_connection_map;
    const int32_t sea = seas.item(position);
    const float reach = 2.0f * static_cast<float>(a_unit->combat_target_info->ap);

    int32_t best_value = 0;
    float best_distance = 1000.0f;
    std::optional<MapPosition> result;
    for (int32_t i = 1; i <= convoys.count(); ++i) {
        if (skipped(i)) continue;
        const int32_t value = convoy_value(*this, *convoys.i_th(i), received);
        const bool covered = maxed_out_convoy_list->has(i);
        // Value outranks distance: a convoy worth 30 at distance 6 beats one worth 20 at distance
        // 2, so the distance contest starts afresh for a richer convoy.
        if (!covered && value > best_value) best_distance = 1000.0f;
        for (const MapPosition& q : *active_convoy_event_path_list->i_th(i)) {
            // Poorer convoys are left at their first tile; those of equal value compete on
            // distance.
            if (value < best_value) break;
            if (on_raiding_frame(*this, q) || adjacent_resource_type(q, naval_type_id, port_id, 0, true))
                continue;
            if (seas.item(q) != sea) continue;
            const float distance = calculate_distance_between_positions(position, q);
            if (covered || distance >= best_distance || distance > reach) continue;
            // The unit's own tile is allowed although occupied, so a submarine already well placed
            // can stay.
            if (has_unit(q) && q != position) continue;
            // Comes last because it runs several range queries, and so only for a tile that would
            // otherwise win.
            if (!safe_raiding_station(*this, *a_unit, q, distance)) continue;
            best_distance = distance;
            best_value = value;
            result = q;
        }
    }
    if (result) return result;

    // No station was found, so the unit heads for the nearest route end in its own sea. Value,
    // reach, occupancy and enemy threat play no part here.
    best_distance = 1000.0f;
    for (int32_t i = 1; i <= convoys.count(); ++i) {
        if (skipped(i) || maxed_out_convoy_list->has(i)) continue;
        const ConvoyEvent& convoy = *convoys.i_th(i);
        for (const MapPosition& end : {convoy.source_position, convoy.destination_position}) {
            if (seas.item(end) != sea) continue;
            const float distance = calculate_distance_between_positions(position, end);
            if (distance < best_distance) {
                best_distance = distance;
                result = end;
            }
        }
    }
    return result;
}
QZ7_ENGINE_GUARD("calculate_nearest_convoy_path_position")

}  // namespace qz7
