// The one supporting unit of a kind that would join the fight over a position: of all countries that
// take part, the readiest unit of that kind that reaches it.
#include "engine/core/error_log.h"
#include "engine/core/query_counters.h"
#include "engine/game.h"
#include "engine/ranges/belligerence.h"

namespace qz7 {

namespace {

// The two countries a position answers to: owner decides which minor joins, and controller is the
// first partner in the enemy air fleet query.
struct Defender {
    int32_t owner;
    int32_t controller;
};

// A unit on the position counts before the ground under it, so a unit standing on another
// country's tile answers with its own countries. Only an empty position falls back to the tile's.
Defender defender_at(Game& game, const MapPosition& p) {
    if (game.has_unit(p)) {
        const Ref<Unit> u = game.unit_at(p);
        return {u->country_id, u->control_id};
    }
    const Ref<Tile> t = game.tile_at(p);
    return {t->country_id, t->control_id};
}

// Walks the majors, then the minors. takes_part(i) tells whether country i joins, covering(owner,
// controller) answers the yes/no scan and listing(owner, controller) the positions of the covering units.
template <class TakesPart, class Covering, class Listing>
std::optional<MapPosition> readiest_cover(Game& game, TakesPart&& takes_part, Covering&& covering,
                                          Listing&& listing) {
    // The comparison below is strict and starts at zero, so a unit with readiness 0 is never
    // picked, and when the list holds nothing better the answer stays empty. Among equals the
    // first one found stays: readiness 40, 55, 55 gives the second unit. As the majors are walked
    // first, a major's unit also wins over an equally ready unit of a minor.
    float best = 0.0f;
    std::optional<MapPosition> result;
    const auto consider = [&](int32_t owner, int32_t controller) {
        // The scan comes first so that a list of positions is asked for only when the country has
        // something that covers the position.
        if (!covering(owner, controller)) return;
        const Ref<PositionList> found = listing(owner, controller);
        for (const MapPosition& q : *found) {
            const float r = game.calculate_unit_readiness(game.unit_at(q), q);
            if (r > best) {
                best = r;
                result = q;
            }
        }
    };
    // A major is passed as controller with owner 0, a minor below as owner with controller 0.
    // takes_part(i) runs right before consider() for the same country, and the enemy air fleet
    // query relies on that order, because its takes_part also sets the partner that the scan and
    // the list then read.
    for (int32_t i = Game::first_major_country_id; i <= Game::last_major_country_id; ++i) {
        if (takes_part(i)) consider(0, i);
    }
    for (int32_t i = Game::first_minor_country_id; i <= Game::last_minor_country_id; ++i) {
        if (takes_part(i)) consider(i, 0);
    }
    return result;
}

// The side comes from whose turn it is, not from the country_id given to a query: on an axis turn
// the allied countries are the enemy, on any other turn the axis ones.
int32_t enemy_alignment(const Game& game) {
    return game.campaign->axis_turn ? Game::allied_alignment : Game::axis_alignment;
}

int32_t own_alignment(const Game& game) {
    return game.campaign->axis_turn ? Game::axis_alignment : Game::allied_alignment;
}

// Artillery and anti-air: enemy majors at war with the country, and the enemy minor that owns the
// defender.
template <class Covering, class Listing>
std::optional<MapPosition> readiest_enemy_support(Game& game, const MapPosition& position, int32_t country_id,
                                                  Covering&& covering, Listing&& listing) {
    // Looked up once before the walk, so every country is tested against the same owner.
    const Defender d = defender_at(game, position);
    const int32_t enemy = enemy_alignment(game);
    return readiest_cover(
        game,
        [&](int32_t i) {
            // The side is tested before anything else. A major must then be at war with
            // country_id, in full or through a minor, while a minor is not asked about war at all:
            // it joins only when it owns the defender.
            if (game.alignment_of(i) != enemy) return false;
            return Game::is_major_country_id(i) ? at_war_with(game, country_id, i) : i == d.owner;
        },
        covering, listing);
}

}  // namespace

std::optional<MapPosition> Game::enemy_artillery_position_within_range_of_position(const MapPosition& position,
                                                                                   int32_t country_id,
                                                                                   int32_t partner_id,
                                                                                   bool ready) try {
    // Both callbacks pass on the same partner and ready flag, so the list is drawn up under the
    // same conditions as the yes/no scan before it.
    return readiest_enemy_support(
        *this, position, country_id,
        [&](int32_t o, int32_t c) { return artillery_within_range_of_position(position, o, c, partner_id, ready); },
        [&](int32_t o, int32_t c) {
            return artillery_position_within_range_of_position(position, o, c, partner_id, ready);
        });
} QZ7_ENGINE_GUARD("enemy_artillery_position_within_range_of_position")

std::optional<MapPosition> Game::enemy_anti_air_position_within_range_of_position(const MapPosition& position,
                                                                                  int32_t country_id,
                                                                                  int32_t partner_id,
                                                                                  bool ready) try {
    QZ7_COUNT_QUERY("enemy_anti_air_position_within_range_of_position");
    return readiest_enemy_support(
        *this, position, country_id,
        [&](int32_t o, int32_t c) { return anti_air_within_range_of_position(position, o, c, partner_id, ready); },
        [&](int32_t o, int32_t c) {
            return anti_air_position_within_range_of_position(position, o, c, partner_id, ready);
        });
} QZ7_ENGINE_GUARD("enemy_anti_air_position_within_range_of_position")

std::optional<MapPosition> Game::enemy_air_fleet_position_within_range_of_position(
    const MapPosition& position, int32_t country_id, bool by_kind, bool ready_only, bool intercepting,
    bool escorting, bool strike_range_only) try {
    QZ7_COUNT_QUERY("enemy_air_fleet_position_within_range_of_position");
    const Defender d = defender_at(*this, position);
    const int32_t enemy = enemy_alignment(*this);
    // Interceptors protect the defender's own units; otherwise a major's air units are asked for
    // that major, and the minors after them keep the last major so asked.
    int32_t partner = d.controller;
    // The callbacks capture partner by reference, so a value set while testing a major is seen by
    // the scan and the list for that same major. Captured by value, both would keep asking for the
    // defender's controller.
    return readiest_cover(
        *this,
        [&](int32_t i) {
            const Country& k = *country(i);
            if (k.alignment != enemy) return false;
            if (!is_major_country_id(i)) return i == d.owner;
            // Full mobilization is asked of majors only; a minor that owns the defender has
            // already been let in above, whatever its mobilization.
            if (k.mobilization != 100 || !at_war_with(*this, country_id, i)) return false;
            // Set only once the major has passed every test, so a rejected major leaves partner
            // alone. If majors 2 and 5 pass, 2 is asked with partner 2 and 5 with partner 5, and
            // the defender's minor afterwards with 5. If no major passes, that minor is asked with
            // the defender's controller.
            if (!intercepting) partner = i;
            return true;
        },
        [&](int32_t o, int32_t c) {
            return air_fleet_within_range_of_position(position, o, c, partner, by_kind, ready_only, intercepting,
                                                      escorting, strike_range_only);
        },
        [&](int32_t o, int32_t c) {
            return air_fleet_position_list_within_range_of_position(position, o, c, partner, by_kind, ready_only,
                                                                    intercepting, escorting, strike_range_only);
        });
} QZ7_ENGINE_GUARD("enemy_air_fleet_position_within_range_of_position")

std::optional<MapPosition> Game::friendly_air_fleet_position_within_range_of_position(
    const MapPosition& position, int32_t country_id, int32_t partner_id, bool by_kind, bool ready_only,
    bool intercepting, bool escorting, bool strike_range_only) try {
    QZ7_COUNT_QUERY("friendly_air_fleet_position_within_range_of_position");
    const Defender d = defender_at(*this, position);
    const int32_t own = own_alignment(*this);
    return readiest_cover(
        *this,
        [&](int32_t i) {
            const Country& k = *country(i);
            // Here mobilization is tested before majors and minors part ways, so a minor that owns
            // the defender also needs 100, unlike in the enemy query.
            if (k.alignment != own || k.mobilization != 100) return false;
            if (!is_major_country_id(i)) return i == d.owner;
            // With country_id 0 no war is asked about, and every fully mobilized major of the side
            // on turn takes part. Otherwise a major joins through full war with country_id or
            // through the minor test, which is made with the defender's owner and not with
            // country_id.
            return country_id == 0 || at_full_belligerence(country_id, i) || valid_minor_belligerence(d.owner, i);
        },
        [&](int32_t o, int32_t c) {
            return air_fleet_within_range_of_position(position, o, c, partner_id, by_kind, ready_only, intercepting,
                                                      escorting, strike_range_only);
        },
        [&](int32_t o, int32_t c) {
            return air_fleet_position_list_within_range_of_position(position, o, c, partner_id, by_kind,
                                                                    ready_only, intercepting, escorting,
                                                                    strike_range_only);
        });
} QZ7_ENGINE_GUARD("friendly_air_fleet_position_within_range_of_position")

}  // namespace qz7
