// The units that scripted events bring: each made afresh from the unit templates and its country's
// tables, then put on the event's tile or, when that is taken, on the nearest suitable one.
#include "turn/scripts/event_units.h"

#include "app/main_window.h"
#include "engine/core/deep.h"
#include "engine/core/numeric.h"
#include "engine/game.h"
#include "engine/purchasing/purchased_units.h"
#include "engine/purchasing/unit_templates.h"
#include "engine/records/events.h"
#include "engine/records/replay_types.h"
#include "engine/records/unit_kinds.h"
#include "turn/arrival_readiness.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// Builds the units an event lists and finds each of them a tile. make_event_unit copies the
// country's template, then fills in name, strength, values and cost; place_event_unit asks
// event_unit_position for a tile and puts the unit there. That search returns the event's own tile
// when it is empty. Otherwise it lays a land-type unit over the occupant for a moment to learn
// where it could go, and looks for open sea for the other types. event_unit_room runs the same
// search with a template copy, so that room can be tested before a unit is made.
constexpr int32_t kNavalSearchRange = 5;

// The unit on the map while the operate list around its tile is worked out; whatever stood there is
// back when this goes out of scope, also when the search fails.
class StandIn {
  public:
    // The initialiser reads the occupant before the body puts the new unit over it; the other way
    // round, the new unit itself would be kept and put back.
    StandIn(Game& g, const MapPosition& p, const Ref<Unit>& a_unit) : g_(g), p_(p), standing_(g.unit_at(p)) {
        g_.add_unit(a_unit, p_);
    }
    ~StandIn() {
        g_.campaign->unit_map->put(standing_, p_);
        g_.movement_state_changed_at(p_);
    }
    // A copy would put the occupant back a second time when it went out of scope, so copying is
    // ruled out.
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

  private:
    Game& g_;
    MapPosition p_;
    Ref<Unit> standing_;
};

// The listed name wins if no unit of this kind in the country bears it; otherwise the first
// unborne name of the build list is taken. A headquarters gets the rating that belongs to its
// name. With no name left, the unit stays nameless.
void name_event_unit(Game& g, const UnitEvent& e, const Unit& listed, Unit& u) {
    const int32_t k = listed.id;
    const int32_t owner = e.country_id;
    // Null for every other kind, which is how the rating steps below are skipped for them.
    LandUnit* hq = k == Game::hq_id ? dynamic_cast<LandUnit*>(&u) : nullptr;
    if (k == Game::hq_id && !hq) throw std::runtime_error("the headquarters template is no land unit");
    if (!listed.name.empty() && !g.has_unit_name(owner, k, listed.name)) {
        u.set_name(listed.name);
        if (hq && g.build_list_has_unit_name(owner, k, u.name))
            hq->set_hq_rating(g.build_list_hq_rating(owner, k, u.name));
    } else {
        // The template's own name is what a purchase shows; an event unit takes one of its country's.
        u.set_name("");
        if (const std::optional<BuildListName> free = first_unborne_build_list_name(g, owner, k)) {
            u.set_name(free->name);
            if (hq) hq->set_hq_rating(free->hq_rating);
        }
    }
    // Only the last character is dropped, so the star is expected at the end: "Name*" becomes
    // "Name".
    if (u.name.find('*') != std::string::npos) u.name.pop_back();
    // Tested again because the name without its star may already be borne, though the starred one
    // was not.
    if (g.has_unit_name(owner, k, u.name)) u.set_name("");
}

}  // namespace

// Needs combat_target_info to be set and to belong to this unit alone, since the results are
// written into it. Both callers deep-copy the country's entry first.
void set_offence_and_defence_summary(const Game& g, Unit& u) {
    const int32_t k = u.id;
    const bool air = k == Game::anti_air_id || k == Game::air_fleet_id || k == Game::tactical_bombers_id ||
                     k == Game::strategic_bombers_id || (k == Game::airships_id && !g.campaign->tuvo);
    CombatTargetStruct& cti = *u.combat_target_info;
    if (u.type_id == Game::land_type_id && air) {
        // Dividing by 2.0 keeps the half: values of 3 and 2 give 2.5, not 2.
        cti.set_o(static_cast<float>((cti.aa + cti.ba) / 2.0));
        cti.set_d(static_cast<float>((cti.ad + cti.bd) / 2.0));
    } else if (u.type_id == Game::land_type_id) {
        cti.set_o(static_cast<float>((cti.sa + cti.ta) / 2.0));
        cti.set_d(static_cast<float>((cti.sd + cti.td) / 2.0));
    } else {
        cti.set_o(static_cast<float>((cti.na + cti.ca + cti.ua) / 3.0));
        cti.set_d(static_cast<float>((cti.nd + cti.cd + cti.ud) / 3.0));
    }
}

// The position of the candidates nearest to from, strictly under the limit; the first of equal ones.
std::optional<MapPosition> nearest_position_of(Game& g, const MapPosition& from, const List<MapPosition>& candidates,
                                               float limit, const List<MapPosition>* excluded) {
    std::optional<MapPosition> best;
    for (const MapPosition& q : candidates) {
        if (excluded && excluded->has(q)) continue;
        const float d = g.calculate_distance_between_positions(from, q);
        if (d < limit) {
            // The limit doubles as the best distance so far. With a limit of 5 and distances 4, 2
            // and 2, it drops to 4, then to 2, and the third candidate no longer passes.
            limit = d;
            best = q;
        }
    }
    return best;
}

std::optional<MapPosition> free_sea_position_near(Game& g, const MapPosition& at) {
    const Ref<PositionList> sea =
        g.calculate_range_list_from_position(at, kNavalSearchRange, Game::water_tile_type_id, true, false);
    for (const MapPosition& p : *sea) {
        if (g.has_unit(p)) continue;
        const Ref<Resource> r = g.resource_at(p);
        // A tile without a resource will do; one with a resource must be friendly.
        if (!r || g.friendly_resource(r, p)) return p;
    }
    return std::nullopt;
}

Ref<Unit> MainWindow::make_event_unit(const UnitEvent& e, const Unit& listed) try {
    Game& g = *game;
    const int32_t k = listed.id;
    const Country& country = *g.country(e.country_id);
    const Ref<Unit> made = unit_template_copy(g, e.country_id, k);
    Unit& u = *made;
    name_event_unit(g, e, listed, u);

    // A garrison is capped at 5: a listed 8 comes in as 5, a listed 3 stays 3.
    u.set_strength(k == Game::garrison_id && listed.strength > 5 ? 5 : listed.strength);
    u.set_experience(listed.experience);
    u.set_morale(static_cast<float>(g.campaign->morale->initial_morale / 10.0));
    // A copy of its own, because the summary below is written into it and would otherwise change
    // the country's table for later units.
    u.combat_target_info = deep_copy(country.combat_target_info->item(k));
    ready_arriving_unit(g, made);

    set_offence_and_defence_summary(g, u);

    // Kept apart from u.cost because the research update takes the unraised base cost as an
    // argument.
    const int32_t base_cost = country.unit_build_info->cost_array->item(k);
    u.cost = base_cost;
    if (k == Game::carrier_id) {
        const Ref<Carrier> carrier = made.as<Carrier>();
        if (!carrier) throw std::runtime_error("the carrier template is no carrier");
        carrier->set_carrier_strength(listed.strength);
    }
    if (e.full_research) {
        set_unit_levels(made);
        g.set_updated_unit_research_values(made, false, false, base_cost);
    }
    if (k == Game::hq_id) {
        LandUnit& hq = dynamic_cast<LandUnit&>(u);
        // A rating of 0 means that naming found none, so 5 stands in. It must be set before the
        // surcharge, which would otherwise be nothing.
        if (hq.hq_rating == 0) hq.set_hq_rating(5);
        // Each rating point adds 5 percent of the cost reached so far: a cost of 200 with rating 5
        // gains 50 and becomes 250.
        u.cost += round_half_away(hq.hq_rating * 0.05 * u.cost);
    }
    // The sprite of the unit's first technology level: three pictures for foot and horse, six for
    // tanks and aircraft.
    if (k == Game::corps_id || k == Game::army_id || k == Game::cavalry_id)
        u.set_index(u.index + std::min(u.level_1, 2));
    else if (k >= Game::tank_group_id && k <= Game::strategic_bombers_id)
        u.set_index(u.index + u.level_1);

    if (g.options->soft_build_limits) {
        const int32_t present = g.number_of_unit_type(e.country_id, k);
        const int32_t limit = country.unit_build_info->limit_array->item(k);
        // The new unit counts towards the excess. With a limit of 3, three present give 1 and four
        // present give 2; below the limit the field is left alone.
        if (limit - present <= 0) u.exceeded_builds = present - limit + 1;
    }
    return made;
}
QZ7_TURN_GUARD("make_event_unit")

std::optional<MapPosition> MainWindow::event_unit_position(const UnitEvent& e, const Ref<Unit>& a_unit) try {
    Game& g = *game;
    const MapPosition at = e.map_position;
    if (!g.has_unit(at)) return at;
    if (a_unit->type_id == Game::land_type_id) {
        {
            // The operate list is asked for by position only, so the new unit has to stand on the
            // tile meanwhile. The inner block ends the exchange before the distances are compared.
            const StandIn stand_in(g, at, a_unit);
            unit_operate_list = g.calculate_unit_event_operate_list(at);
        }
        std::optional<MapPosition> nearest;
        float best = 1000.0f;
        for (const MapPosition& p : *unit_operate_list) {
            const float distance = g.calculate_distance_between_positions(at, p);
            if (distance < best) {
                best = distance;
                nearest = p;
            }
        }
        return nearest;
    }
    return free_sea_position_near(g, at);
}
QZ7_TURN_GUARD("event_unit_position")

std::optional<MapPosition> MainWindow::place_event_unit(const UnitEvent& e, const Ref<Unit>& a_unit) try {
    const std::optional<MapPosition> p = event_unit_position(e, a_unit);
    // Without a tile nothing is added or recorded, and the caller learns it from the empty result.
    if (!p) return p;
    add_unit_and_update_fog_of_war_map(a_unit, *p);
    if (game->options->email || game->options->network) {
        // The record holds a deep copy, so what later happens to the unit on the map does not
        // alter the arrival that is replayed.
        replay_list->extend(ReplayStruct::make(*p, std::nullopt, 0, 0, 0, 0, replay_type::arrival, 0,
                                               Ref<List<MapPosition>>(), deep_copy(a_unit), false, false));
    }
    return p;
}
QZ7_TURN_GUARD("place_event_unit")

bool MainWindow::event_unit_room(const UnitEvent& e) try {
    if (!game->has_unit(e.map_position)) return true;
    // Nothing listed needs a tile.
    if (e.unit_list->is_empty()) return true;
    // Only the first listed unit is tried, as a bare template copy that is dropped afterwards; its
    // type decides between the land and the sea search.
    return event_unit_position(e, unit_template_copy(*game, e.country_id, e.unit_list->first()->id)).has_value();
}
QZ7_TURN_GUARD("event_unit_room")

}  // namespace qz7
