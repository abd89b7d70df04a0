// What one attack costs each side in strength points, before chance takes a hand. Everything that
// values or resolves an attack starts here, so both routines only read the game; the numbers are
// the same for the same state.
#include "engine/combat/combat_values.h"
#include "engine/core/error_log.h"
#include "engine/core/numeric.h"
#include "engine/core/query_counters.h"
#include "engine/game.h"
#include "engine/hex/hex_grid.h"
#include "engine/ranges/range_walk.h"

namespace qz7 {

namespace {

using combat::is_one_of;
using combat::is_ranged_or_air_kind;

// Positions in the campaign's combat list, counted from 1 and read as percentages. Entries 17 and
// 18 are added to a readiness, 17 is also taken off a loss, and 19 is the share of a loss that
// remains.
constexpr int32_t computer_loss_entry = 17;
constexpr int32_t stationary_attack_entry = 18;
constexpr int32_t river_loss_entry = 19;

float entry(const Game& game, int32_t i) { return game.campaign->combat_list->i_th(i); }

// The terrain defence bonus of class t (0 when t is the strategic class).
float bonus_of(const TerrainStruct& s, int32_t t) {
    switch (t) {
        case Game::soft_target: return static_cast<float>(s.sdb);
        case Game::tank_target: return static_cast<float>(s.tdb);
        case Game::air_target: return static_cast<float>(s.adb);
        case Game::bomber_target: return static_cast<float>(s.bdb);
        case Game::naval_target: return static_cast<float>(s.ndb);
        case Game::carrier_target: return static_cast<float>(s.cdb);
        case Game::submarine_target: return static_cast<float>(s.udb);
        default: return 0.0f;
    }
}

// The ground of a position against the class of the reference unit: its terrain (entry id + 2) and
// its resource (entry id + 16) of the terrain defence list.
struct Ground {
    // Zero stands for no bonus. The two parts stay apart because a fortification can lose its
    // resource bonus while the terrain bonus remains.
    float terrain = 0.0f;
    float resource = 0.0f;
};

// The reference unit is the opponent of whoever stands on the position: its target class picks the
// column. A position without terrain or resource keeps zero for that part.
Ground ground_bonus(Game& game, const MapPosition& position, const Unit& reference) {
    Ground g;
    const int32_t t = reference.combat_target_info->tt;
    const auto& list = *game.campaign->terrain_defence_list;
    if (const Ref<Terrain> terrain = game.campaign->terrain_map->item(position))
        g.terrain = bonus_of(*list.i_th(terrain->id + 2), t);
    if (const Ref<Resource> resource = game.resource_at(position))
        g.resource = bonus_of(*list.i_th(resource->id + 16), t);
    return g;
}

// With the ai option off neither side is the computer's; with it on, axis_ai decides which side
// is.
bool computer_side(Game& game, const Ref<Unit>& u) {
    return game.options->ai && (game.options->axis_ai ? game.axis_unit(u) : game.allied_unit(u));
}

float experience_of(Game& game, const Ref<Unit>& u) {
    return computer_side(game, u) ? u->experience + game.options->computer_experience_bonus : u->experience;
}

// Readiness of the attacker, with the bonus of an attack made from where it stood at the turn's start.
float attacker_readiness(Game& game, const Ref<Unit>& attacker, const MapPosition& attacker_position,
                         bool attacker_moved) {
    // Readiness is brought to tenths here and in target_readiness, so that both sides of the loss
    // formula are on the same scale.
    float ra = game.calculate_unit_readiness(attacker, attacker_position) / 10.0f;
    // An entry of 10 turns a readiness of 0.8 into 0.88. The kinds that strike from afar get
    // nothing for having stayed put.
    if (!attacker_moved && attacker->type_id == Game::land_type_id && !is_ranged_or_air_kind(attacker->id))
        ra = (entry(game, stationary_attack_entry) / 100.0f + 1.0f) * ra;
    return ra;
}

// Readiness of the target; a resource defends with its strength alone.
float target_readiness(Game& game, const Ref<Unit>& target, const Ref<Resource>& resource,
                       const MapPosition& defender_position) {
    // Without a target the resource is read directly, so there must be one on the tile. Strength 8
    // gives 24 / 30 = 0.8.
    if (!target) return static_cast<float>(resource->strength * 3) / 30.0f;
    return game.calculate_unit_readiness(target, defender_position) / 10.0f;
}

// Bad weather over the target halves the loss once, whatever number of causes there are.
int32_t weather_halved(Game& game, int32_t loss, const Unit& attacker, const MapPosition& defender_position,
                       const Tile& target_tile) {
    if (!game.options->weather) return loss;
    // Zone number 0 means the tile belongs to no weather zone, so it must be ruled out before the
    // list, which counts from 1, is read.
    const int32_t zone_number = game.campaign->weather_map->item(defender_position);
    if (zone_number == 0) return loss;
    const Weather& zone = *game.campaign->weather_zone_list->i_th(zone_number);
    const bool flying = is_one_of(attacker.id, {Game::air_fleet_id, Game::tactical_bombers_id,
                                                Game::strategic_bombers_id, Game::carrier_id}) ||
                        (attacker.id == Game::airships_id && !game.campaign->tuvo);
    // Grounding weather touches flying attackers only, the frozen conditions touch every attacker,
    // and a storm counts only when the target's tile belongs to the sea. One condition joins them,
    // so two causes still halve once; the division drops the fraction, and 5 becomes 2.
    if ((flying && zone.grounds_aircraft()) || zone.zone == Game::frozen_zone || zone.primary == Game::frozen_ground ||
        (zone.sea == Game::storm_sea && target_tile.country_id == Game::sea_country_id))
        return loss / 2;
    return loss;
}

bool is_transport_kind(int32_t id) { return Game::is_transport_id(id); }

}  // namespace

// The attacker's hit, less what the target holds out with, is rounded to whole points and then
// corrected step by step. Several steps round again, so changing their order can change the
// result. The result is not capped at the target's strength; BestAttack counts a remainder below 1
// as nothing left.
int32_t Game::calculate_estimated_defender_losses(const MapPosition& attacker_position,
                                                  const MapPosition& defender_position, bool ai_estimate,
                                                  bool attacker_moved, bool exposed_target,
                                                  bool resource_attack) try {
    QZ7_COUNT_QUERY("calculate_estimated_defender_losses");
    (void)ai_estimate;
    // The attacker is looked up on the map, so it must really stand on attacker_position; that is
    // why BestAttack places the unit on a tile before asking about it.
    const Ref<Unit> attacker = unit_at(attacker_position);
    // With resource_attack set, a unit on the tile is ignored and the resource is the one that
    // defends.
    const Ref<Unit> target = resource_attack ? Ref<Unit>() : unit_at(defender_position);
    const Ref<Tile> tile = tile_at(defender_position);
    const Ref<Resource> resource = resource_at(defender_position);

    float ra = attacker_readiness(*this, attacker, attacker_position, attacker_moved);
    if (target && is_transport_kind(target->id)) ra = ra * 1.5f;

    // This call leaves its results in members of the game, so it has to come before
    // attacker_type_value is read.
    calculate_attacker_and_defender_type_values(attacker_position, defender_position, resource_attack);
    const float a = attacker_type_value;

    const float rd = target_readiness(*this, target, resource, defender_position);
    Ground g;
    if (target) g = ground_bonus(*this, defender_position, *attacker);

    // A land unit cut off from supply, or shut in a town with nowhere to go and nobody beside it,
    // gets no help from the ground.
    if (const auto* land = dynamic_cast<const LandUnit*>(target.get())) {
        // The neighbours looked for belong to the side that is not to move: allied ones on the
        // axis turn, axis ones otherwise. A single one beside the town is enough to keep the
        // ground bonus.
        const bool surrounded_in_town =
            resource && is_one_of(resource->id, {village_id, city_id, capital_id}) &&
            !adjacent_empty_tile(defender_position, 1, 1, false) &&
            !(campaign->axis_turn ? adjacent_allied_units(1, defender_position, 1, land_type_id)
                                  : adjacent_axis_units(1, defender_position, 1, land_type_id));
        if (land->supply == 0 || surrounded_in_town) g = Ground{};
    }

    if (const auto* fortification = dynamic_cast<const Fortification*>(resource.get())) {
        if (!is_ranged_or_air_kind(attacker->id) && attacker->id != carrier_id) {
            // The direction runs from the defender towards the attacker, and there is none when
            // the two are not neighbours; the bonus then stays. With edge_id 5, bits 0 and 2 are
            // set, so an attack from the side numbered 1 meets no resource bonus.
            const std::optional<Direction> d = neighbour_direction(defender_position, attacker_position);
            if (d && ((fortification->edge_id >> compass_of(*d)) & 1) == 0) g.resource = 0.0f;
        }
    }

    const float b = g.terrain + g.resource;
    // Cleared on each call, so that an attack without a bonus does not show the text of the one
    // before.
    defender_bonus_value_string.clear();
    if (target && b != 0.0f) defender_bonus_value_string = " (+" + combat::number_text(b) + "DB)";

    const float ea = experience_of(*this, attacker);
    const float ed = target ? experience_of(*this, target) : 0.0f;
    // With experience 3, attack value 4 and readiness 0.8, the hit is (1 + 4) * 0.8 = 4.
    const float hit = (ea / 3.0f + a) * ra;
    float r = 0.0f;
    int32_t loss = 0;
    const auto* land_target = dynamic_cast<const LandUnit*>(target.get());
    if (!target) {
        r = hit - rd;
    } else if (land_target != nullptr) {
        // An exposed target loses both entrenchment and ground and keeps only its experience; this
        // is tested first, so it also holds for the kinds listed below. Those kinds, and any land
        // unit attacked by a naval one, defend without experience. For the rest everything counts:
        // experience 3, entrenchment 2, bonus 1 and readiness 0.5 take (1 + 2 + 1) * 0.5 = 2 off
        // the hit.
        const float e = static_cast<float>(land_target->entrenchment);
        if (exposed_target)
            r = hit - ed * rd / 3.0f;
        else if (is_one_of(target->id, {hq_id, artillery_id, rail_gun_id, airships_id}) ||
                 attacker->type_id == naval_type_id)
            r = hit - (e + b) * rd;
        else
            r = hit - (ed / 3.0f + e + b) * rd;
    } else if (is_transport_kind(target->id)) {
        // A transport has only its readiness to set against the hit; neither experience nor ground
        // helps it.
        r = hit - rd;
    } else if (exposed_target) {
        r = hit - ed * rd / 3.0f;
    } else {
        r = hit - (ed / 3.0f + b) * rd;
    }
    loss = round_half_away(r);
    // Added after rounding, so a transport that would have come out at 0 loses 1 before the later
    // corrections.
    if (target && land_target == nullptr && is_transport_kind(target->id)) loss = loss + 1;

    if (const Ref<Terrain> ground = campaign->terrain_map->item(attacker_position)) {
        const TerrainStruct& s = *campaign->terrain_defence_list->i_th(ground->id + 2);
        // A -1 in any class column marks the attacker's whole terrain as bad ground, whatever
        // class the target has.
        const bool bad_ground = s.sdb == -1 || s.tdb == -1 || s.adb == -1 || s.bdb == -1 || s.ndb == -1 ||
                                s.cdb == -1 || s.udb == -1;
        if (bad_ground && !is_ranged_or_air_kind(attacker->id)) loss = loss / 2;
    }

    // The two river tests are independent and can both apply, each rounding in turn: with an entry
    // of 50, a loss of 5 becomes 3 and then 2.
    if (is_river_tile_on_defender_position(attacker_position, defender_position, attacker))
        loss = round_half_away(entry(*this, river_loss_entry) * static_cast<float>(loss) / 100.0f);
    if (is_river_tile_on_attacker_position(attacker_position, defender_position, attacker))
        loss = round_half_away(entry(*this, river_loss_entry) * static_cast<float>(loss) / 100.0f);

    if (is_one_of(attacker->id, {artillery_id, rail_gun_id, airships_id})) {
        const Ref<Country> owner = country(attacker->country_id);
        // The base reach comes from the owner country's table for this kind, not from the unit's
        // own table. Each unit of distance beyond it costs p percent: base 2, distance 4 and p 10
        // turn a loss of 5 into 5 - 0.2 * 5 = 4.
        const float base = owner->combat_target_info->item(attacker->id)->sr;
        const float dist = calculate_distance_between_positions(attacker_position, defender_position);
        if (base < dist) {
            const int32_t p = attacker->id == airships_id ? owner->research->airship_accuracy_loss
                                                          : owner->research->artillery_accuracy_loss;
            const float l = static_cast<float>(loss);
            loss = round_half_away(l - ((dist - base) * static_cast<float>(p) / 100.0f) * l);
        }
    }

    if (resource_attack || (target && !is_transport_kind(target->id)))
        loss = weather_halved(*this, loss, *attacker, defender_position, *tile);

    if (loss < 0) loss = 0;
    // Full protection comes last so that no earlier step, such as the extra point for transports,
    // can leave a loss.
    if (target && ((attacker->type_id == land_type_id && target->combat_target_info->spld == 100) ||
                   (attacker->type_id == naval_type_id && target->combat_target_info->spnd == 100)))
        loss = 0;
    return loss;
} QZ7_ENGINE_GUARD("calculate_estimated_defender_losses")

int32_t Game::calculate_estimated_attacker_losses(const MapPosition& attacker_position,
                                                  const MapPosition& defender_position, bool ai_estimate,
                                                  bool attacker_moved, bool resource_attack) try {
    // The mirror of the defender's estimate: the target's value and readiness, less the attacker's
    // experience and ground, give the loss. The cases in which the attacker pays nothing are
    // settled at the end.
    QZ7_COUNT_QUERY("calculate_estimated_attacker_losses");
    const Ref<Unit> attacker = unit_at(attacker_position);
    const Ref<Unit> target = resource_attack ? Ref<Unit>() : unit_at(defender_position);
    const Ref<Tile> tile = tile_at(defender_position);
    const Ref<Resource> resource = resource_at(defender_position);

    float ra = attacker_readiness(*this, attacker, attacker_position, attacker_moved);
    // In an AI estimate entry 17 works twice: it raises the readiness here and lowers the rounded
    // loss further down.
    if (ai_estimate) ra = (entry(*this, computer_loss_entry) / 100.0f + 1.0f) * ra;
    const float rd = target_readiness(*this, target, resource, defender_position);

    calculate_attacker_and_defender_type_values(attacker_position, defender_position, resource_attack);
    const float v = defender_type_value;

    Ground g;
    // The attacker's own ground counts only in an AI estimate against a unit, and the target's
    // class picks the column.
    if (ai_estimate && target) g = ground_bonus(*this, attacker_position, *target);
    const float own_ground = g.terrain + g.resource;

    const float ea = experience_of(*this, attacker);
    const float ed = target ? experience_of(*this, target) : 0.0f;
    float r = 0.0f;
    if (target) {
        const float w = is_one_of(target->id, {hq_id, transport_id, amphibious_transport_id}) ? v : v + ed / 3.0f;
        // With v 3, experience 3 on both sides, target readiness 1, own ground 1 and attacker
        // readiness 0.5, this is 4 * 1 - (1 + 1) * 0.5 = 3.
        r = w * rd - (ea / 3.0f + own_ground) * ra;
    } else {
        r = v * rd - ea * ra / 3.0f;
    }
    int32_t loss = round_half_away(r);

    loss = weather_halved(*this, loss, *attacker, defender_position, *tile);

    // With the ai option on, only the computer's own units get this cut; with it off, both sides
    // do. An entry of 10 turns a loss of 10 into 9.
    if (ai_estimate && !debug_ai && (!options->ai || computer_side(*this, attacker))) {
        const float l = static_cast<float>(loss);
        loss = round_half_away(l - entry(*this, computer_loss_entry) * l / 100.0f);
    }

    // The test for v is needed because the target's experience alone could still give a loss: v 0
    // with experience 3 makes w equal to 1.
    if (loss < 0 || v == 0.0f || combat::attacker_always_evades(*attacker, target.get(), bool(resource), *tile))
        return 0;
    // Distance spares the attacker only against a unit; the loss from attacking a bare resource
    // stands at any range.
    if (target && combat::beyond_return_fire(*attacker, *target, *tile,
                                             calculate_distance_between_positions(attacker_position,
                                                                                  defender_position),
                                             campaign->tuvo))
        return 0;
    return loss;
} QZ7_ENGINE_GUARD("calculate_estimated_attacker_losses")

}  // namespace qz7
