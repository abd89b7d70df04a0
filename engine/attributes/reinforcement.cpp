// How far a unit may be brought back to strength on its tile, and what that costs. Supply (for naval
// units the port they lie in) sets the ceiling; a town cut off from every free neighbour holds only half
// strength; foreign ground needs the consent of its owner and holder.
#include <algorithm>
#include <cmath>

#include "engine/core/error_log.h"
#include "engine/core/numeric.h"
#include "engine/game.h"

namespace qz7 {

namespace {

// Below 1 nothing, 1 to 5 three more than the value, above 5 the full strength of 10.
int32_t ceiling_by_supply(int32_t value, int32_t full) {
    // Only the middle band is graded: 1 gives 4 and 5 gives 8, then 6 jumps straight to `full`.
    // Zero and negative values both end at 0.
    if (value > 5) return full;
    if (value >= 1) return value + 3;
    return 0;
}

// Sea tiles pass at once. On land a unit passes if its controller holds the tile; otherwise both
// the tile's country and the unit's country must be fully mobilized and consent must come from the
// cooperative flags tested at the end.
bool may_reinforce_on_tile(Game& g, const Unit& u, const MapPosition& p) {
    const Ref<Tile> t = g.tile_at(p);
    if (t->country_id == Game::sea_country_id) return true;
    const Ref<Country> tile_owner = g.country(t->country_id);
    const Ref<Country> unit_owner = g.country(u.country_id);
    const bool own_holder = t->control_id == u.control_id;
    const bool mobilized = tile_owner->mobilization == Game::full_mobilization &&
                           unit_owner->mobilization == Game::full_mobilization;
    if (!mobilized && !own_holder) return false;
    // The unit's own country must be cooperative in both consent cases. The partner is either the
    // tile's country or, on an occupied tile, the country now holding it. `own_holder` stands last
    // so that holding the tile is enough without any consent.
    return (tile_owner->cooperative && unit_owner->cooperative) ||
           (g.occupied_tile(t) && g.country(t->control_id)->cooperative && unit_owner->cooperative) || own_holder;
}

// A town with a coastline whose land neighbours are all taken and none by a unit of the side to move.
bool surrounded_resource(Game& g, const Unit& u, const MapPosition& p) {
    // Ids below village and fortifications are left out, so neither is ever limited by its
    // neighbours.
    const Ref<Resource> r = g.resource_at(p);
    if (!r || r->id < Game::village_id || r->id == Game::fortification_id) return false;
    if (g.tile_at(p)->edge_id == 0) return false;
    constexpr int32_t land = Game::land_tile_type_id;
    // A town without a land neighbour has nothing that could be taken, so it must leave here
    // before the search for an empty neighbour.
    if (!g.adjacent_tile_type(p, land, land, false)) return false;
    if (g.adjacent_empty_tile(p, land, land, false)) return false;
    return !g.adjacent_units(1, p, land, Game::land_type_id, u.country_id, false, false, true);
}

// Shared by the normal and the elite price; they differ only in the rate column read. The unit is
// not merely read: its research values are updated on the way, so asking for a price touches the
// unit.
int32_t cost_for(Game& g, int32_t a_points, const Ref<Unit>& a_unit, float a_factor, bool elite) {
    Unit& u = *a_unit;
    const int32_t base = g.country(u.country_id)->unit_build_info->cost_array->item(u.id);
    // This must run before `u.cost` is read below, so that the price rests on the updated unit and
    // not on values left from earlier.
    g.set_updated_unit_research_values(a_unit, true, true, base);
    const ReinforceReformationStruct& rates = *g.campaign->reinforce_reformation_list->i_th(u.id + 1);
    const float rc = static_cast<float>(elite ? rates.elite_reinforce_cost : rates.reinforce_cost);
    // The rate is a percentage of the unit cost per point, and the result is rounded down. With a
    // cost of 125, one point, a factor of 0.5 and a rate of 10 this is 6.25, so 6 MPP.
    const float cost = static_cast<float>(u.cost * a_points) * a_factor * rc / 100.0f;
    return checked_to_int(std::floor(cost));
}

// What the controller's MPP still buy; none, rather than a negative count or a failure, for a country
// in debt.
int32_t affordable_points(double points) {
    // The negated comparison also catches NaN, which 0 MPP divided by a cost of 0 would give; a
    // plain `points <= 0.0` would let it through.
    if (!(points > 0.0)) return 0;
    return checked_to_int(std::floor(points));
}

}  // namespace

// The same for every unit. It also serves as divisor in calculate_experience_point_loss, so it
// must never become 0.
int32_t Game::calculate_max_reinforcement_value(const Ref<Unit>& a_unit) try {
    (void)a_unit;
    return 10;
} QZ7_ENGINE_GUARD("calculate_max_reinforcement_value")

int32_t Game::calculate_max_elite_reinforcement_value(const Ref<Unit>& a_unit) try {
    // The result is the strength to be reached, or 0 when no elite point is allowed; it is not a
    // number of points.
    const int32_t s = a_unit->strength;
    const float x = a_unit->experience;
    if (a_unit->id == hq_id) return 0;
    // Every point above full strength needs one whole point of experience.
    const int32_t full = a_unit->id == garrison_id ? 5 : 10;
    // At strength 12 with 3.0 experience, 3.0 - 2 leaves 1.0 and the answer is 13; with 2.9
    // experience it is 0. A unit below full strength gets 0 as well.
    return s >= full && x - static_cast<float>(s - full) >= 1.0f ? s + 1 : 0;
} QZ7_ENGINE_GUARD("calculate_max_elite_reinforcement_value")

int32_t Game::calculate_max_carrier_elite_reinforcement_value(const Ref<Carrier>& a_carrier) try {
    // The same rule applied to `carrier_strength`, which is counted apart from the unit's own
    // `strength`.
    const int32_t c = a_carrier->carrier_strength;
    return c >= 10 && a_carrier->experience - static_cast<float>(c - 10) >= 1.0f ? c + 1 : 0;
} QZ7_ENGINE_GUARD("calculate_max_carrier_elite_reinforcement_value")

int32_t Game::calculate_reinforcement_cost(int32_t a_points, const Ref<Unit>& a_unit, float a_factor) try {
    return cost_for(*this, a_points, a_unit, a_factor, false);
} QZ7_ENGINE_GUARD("calculate_reinforcement_cost")

int32_t Game::calculate_elite_reinforcement_cost(int32_t a_points, const Ref<Unit>& a_unit, float a_factor) try {
    return cost_for(*this, a_points, a_unit, a_factor, true);
} QZ7_ENGINE_GUARD("calculate_elite_reinforcement_cost")

float Game::calculate_experience_point_loss(const Ref<Unit>& a_unit, int32_t a_points) try {
    // The loss is proportional to the points added: 3.0 experience and 2 points give 0.6. The unit
    // is left unchanged; the caller has to apply the loss.
    return a_unit->experience * static_cast<float>(a_points) /
           static_cast<float>(calculate_max_reinforcement_value(a_unit));
} QZ7_ENGINE_GUARD("calculate_experience_point_loss")

int32_t Game::calculate_max_reinforcement_points(const MapPosition& a_position) try {
    // The tile must hold a unit. The limits are applied in turn: supply or port, encirclement,
    // garrison size, consent for the ground, and last the money.
    const Ref<Unit> u = unit_at(a_position);
    const Ref<Resource> r = resource_at(a_position);
    int32_t m = 0;
    if (u->type_id == land_type_id) {
        m = ceiling_by_supply(u->supply, calculate_max_reinforcement_value(u));
    } else if (r) {
        // Without a resource on the tile `m` stays 0, so a unit of another type gets nothing
        // there.
        m = ceiling_by_supply(r->strength, calculate_max_reinforcement_value(u));
    }
    // `m > 5` is tested before the neighbours are searched, as the cap could change nothing below
    // that.
    if (country(u->country_id)->mobilization == full_mobilization && m > 5 &&
        surrounded_resource(*this, *u, a_position))
        m = 5;
    if (u->id == garrison_id && m > 5) m = 5;
    // Supply 4 gives a ceiling of 7, so a unit at strength 5 may take 2 points. A unit already
    // above its ceiling gets 0, not a negative count.
    int32_t points = std::max(m - u->strength, 0);
    if (!may_reinforce_on_tile(*this, *u, a_position)) points = 0;
    // A carrier's own strength is priced at half rate here;
    // calculate_max_carrier_reinforcement_points uses the full rate for `carrier_strength`.
    const float f = u->id == carrier_id ? 0.5f : 1.0f;
    const int32_t mpp = country(u->control_id)->mpp;
    if (points != 0 && calculate_reinforcement_cost(points, u, f) > mpp) {
        const float rc = static_cast<float>(campaign->reinforce_reformation_list->i_th(u->id + 1)->reinforce_cost);
        // The price formula solved for points. With 70 MPP, a cost of 200, a factor of 1 and a
        // rate of 10, 70 / 200 / 0.1 is 3.5, so 3 points. `u->cost` is the one the price call
        // above has just used.
        points = affordable_points(static_cast<float>(mpp) / (static_cast<float>(u->cost) * f) / (rc / 100.0f));
    }
    return points;
} QZ7_ENGINE_GUARD("calculate_max_reinforcement_points")

int32_t Game::calculate_max_elite_reinforcement_points(const MapPosition& a_position) try {
    const Ref<Unit> u = unit_at(a_position);
    const Ref<Resource> r = resource_at(a_position);
    int32_t m = 0;
    if (u->type_id == land_type_id) {
        if (u->supply >= 6) m = calculate_max_elite_reinforcement_value(u);
    } else if (r && r->strength >= 6) {
        m = calculate_max_elite_reinforcement_value(u);
    }
    // For elite points encirclement rules out everything, whether or not the unit's country is
    // fully mobilized; normal reinforcement is only capped at 5.
    if (surrounded_resource(*this, *u, a_position)) m = 0;
    if (country(u->country_id)->mobilization == full_mobilization) {
        const bool land_enemy =
            adjacent_unit_count(a_position, land_type_id, land_type_id, u->country_id, true, true, true) > 0;
        const bool sea_enemy =
            tile_at(a_position)->edge_id == 0 &&
            adjacent_unit_count(a_position, naval_type_id, naval_type_id, u->country_id, true, true, true) > 0;
        if (land_enemy || sea_enemy) m = 0;
    }
    // From here `m` counts only as yes or no: elite strength is added one point at a time.
    int32_t points = m != 0 ? 1 : 0;
    const float f = u->id == carrier_id ? 0.5f : 1.0f;
    if (points == 1 && calculate_elite_reinforcement_cost(1, u, f) > country(u->control_id)->mpp) points = 0;
    if (!may_reinforce_on_tile(*this, *u, a_position)) points = 0;
    return points;
} QZ7_ENGINE_GUARD("calculate_max_elite_reinforcement_points")

int32_t Game::calculate_max_carrier_reinforcement_points(const MapPosition& a_position) try {
    const Ref<Unit> u = unit_at(a_position);
    if (u->id != carrier_id) return 0;
    const Ref<Carrier> carrier = u.cast<Carrier>();
    const Ref<Resource> r = resource_at(a_position);
    // A port of strength 3 gives a ceiling of 6, so a `carrier_strength` of 4 leaves 2 points.
    // Supply plays no part.
    const int32_t m = r ? ceiling_by_supply(r->strength, 10) : 0;
    int32_t points = std::max(m - carrier->carrier_strength, 0);
    if (!may_reinforce_on_tile(*this, *u, a_position)) points = 0;
    const int32_t mpp = country(u->control_id)->mpp;
    if (points != 0 && calculate_reinforcement_cost(points, u, 1.0f) > mpp) {
        const double rc = campaign->reinforce_reformation_list->i_th(u->id + 1)->reinforce_cost;
        // This division runs in double, while calculate_max_reinforcement_points works in float.
        // Changing the type can shift a quotient close to a whole number by one point.
        points = affordable_points(static_cast<double>(mpp) / static_cast<double>(u->cost) / (rc / 100.0));
    }
    return points;
} QZ7_ENGINE_GUARD("calculate_max_carrier_reinforcement_points")

int32_t Game::calculate_max_carrier_elite_reinforcement_points(const MapPosition& a_position) try {
    const Ref<Unit> u = unit_at(a_position);
    if (u->id != carrier_id) return 0;
    const Ref<Carrier> carrier = u.cast<Carrier>();
    const Ref<Resource> r = resource_at(a_position);
    const int32_t m = r && r->strength >= 6 ? calculate_max_carrier_elite_reinforcement_value(carrier) : 0;
    int32_t points = m != 0 ? 1 : 0;
    // The price is asked even when `points` is already 0, so the update of the unit's research
    // values happens on each call that gets this far.
    if (calculate_elite_reinforcement_cost(1, u, 1.0f) > country(u->control_id)->mpp) points = 0;
    if (!may_reinforce_on_tile(*this, *u, a_position)) points = 0;
    return points;
} QZ7_ENGINE_GUARD("calculate_max_carrier_elite_reinforcement_points")

}  // namespace qz7
