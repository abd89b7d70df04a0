#pragma once
// What the stages of the computer's own plans share: which units take part and in which role, which
// plan kinds they join, and the land connection map a plan's goal is judged on.
#include <optional>

#include "engine/game.h"
#include "engine/paths/connection_windows.h"

namespace qz7::own_plans {

// The land or air unit on the tile; ships and transports play no part here.
inline Ref<LandUnit> land_unit_at(Game& g, const MapPosition& p) {
    return g.unit_at(p).as<LandUnit>();
}

inline bool free_tile(Game& g, const MapPosition& p) {
    return !g.campaign->plan_map->item(p);
}

inline bool air_kind(int32_t id) {
    return id == Game::air_fleet_id || id == Game::tactical_bombers_id || id == Game::strategic_bombers_id;
}

// HQs, anti-air, artillery, rail guns and airships; cavalry too in the era that fights it from behind.
inline bool special_kind(const Game& g, int32_t id) {
    return id == Game::hq_id || id == Game::anti_air_id || id == Game::artillery_id ||
           id == Game::rail_gun_id || id == Game::airships_id || (id == Game::cavalry_id && g.campaign->tuvo);
}

// Every land unit that is neither special, nor flies, nor garrisons.
inline bool front_line_kind(const Game& g, int32_t id) {
    return id != Game::garrison_id && !special_kind(g, id) && !air_kind(id);
}

inline bool offensive_defensive_or_build_up(int32_t kind) {
    return kind == Game::offensive_plan_id || kind == Game::defensive_plan_id ||
           kind == Game::build_up_offensive_plan_id;
}

// A build-up offensive against a goal the neutral country holds is judged on the map with neutral
// tiles, for the window the caller keeps; any other plan on the map the turn stands on.
inline void open_goal_window(Game& g, const PlanEvent& plan, std::optional<LandConnectionWindow>& window) {
    if (plan.id == Game::build_up_offensive_plan_id &&
        g.tile_at(plan.goal())->control_id == Game::neutral_country_id)
        window.emplace(g);
}

// The stages after the front line's (ai/planning/plan_attachments.cpp), each over the unit tiles the
// assignment listed at its start.
// Special land units (air units) to the nearest plan of their country that holds units of the line and
// none of their kind yet.
void attach_special_units_to_the_line(Game& g, const PositionList& units);
void attach_air_units_to_the_line(Game& g, const PositionList& units);
// The nearest free HQ of its country in its goal's region that comes to it over its side's ground, to
// each Offensive, Defensive and build-up offensive of the side to move, the largest first.
void give_headquarters(Game& g);
// Those still free to the nearest Offensive, Defensive or build-up offensive of their country.
void attach_remaining_special_units(Game& g, const PositionList& units);
void attach_remaining_air_units(Game& g, const PositionList& units);

}  // namespace qz7::own_plans
