// The action points units start a turn with: their type's base points cut by poor supply, with the
// exceptions of paratroops readied for a drop, engineers at work, amphibious transports (whose
// research adds to them), silent submarines and units caught in sea ice.
#include <vector>

#include "engine/core/error_log.h"
#include "engine/core/numeric.h"
#include "engine/game.h"
#include "engine/game/unit_index.h"

namespace qz7 {

namespace {

enum class Refresh { research_values, as_they_are };

int32_t by_supply(int32_t base, int32_t supply, int32_t halved) {
    if (supply >= 6 || base == 1) return base;
    if (supply >= 1) return base - 1;
    return halved;
}

// Steps 1 to 4 of the rule: the new value before the common corrections.
int32_t supplied_action_points(Game& game, const Ref<Unit>& a_unit, Refresh refresh) {
    Unit& u = *a_unit;
    if (u.id == Game::paratroops_id) {
        const auto* p = dynamic_cast<const Paratroops*>(&u);
        if (p != nullptr && p->prepared) return u.combat_target_info->opr;
    }
    if (u.id == Game::engineers_id) {
        const auto* e = dynamic_cast<const Engineers*>(&u);
        if (e != nullptr && e->fortification_start_date) return 1;
    }
    if (u.id != Game::amphibious_transport_id) {
        const int32_t base = u.combat_target_info->ap;
        const bool halves = u.type_id == Game::naval_type_id || (u.id == Game::partisans_id && !game.campaign->tuvo);
        return by_supply(base, u.supply, halves ? base / 2 : 1);
    }
    const Ref<Country> research_country = game.country(game.research_country_id(a_unit));
    if (refresh == Refresh::research_values) game.set_updated_unit_research_values(a_unit, false, false, 0);
    const Research& research = *research_country->research;
    const int32_t bonus = research.level_array->item(Game::amphibious_warfare) *
                          round_half_away(research.increment_array->item(Game::amphibious_warfare));
    const int32_t base = u.combat_target_info->ap;
    if (u.supply >= 6 || base == 1) return base + bonus;
    if (u.supply >= 1) return base + bonus - 1;
    return (base + bonus) / 2;
}

// Steps 5 to 7: silent submarines creep, and a unit of a type that moves at all keeps one point.
void correct_action_points(Unit& u) {
    const auto* sub = dynamic_cast<const Sub*>(&u);
    if (sub != nullptr && sub->mode == Game::silent_sub_mode) u.set_action_points(2 * u.action_points / 3 + 1);
    const int32_t base = u.combat_target_info->ap;
    if (u.action_points <= 0 && base != 0) u.set_action_points(1);
    if (u.action_points < 0 && base == 0) u.set_action_points(0);
}

bool on_sea_ice(Game& game, const MapPosition& p) {
    const int32_t zone = game.campaign->weather_map->item(p);
    return zone != 0 && game.campaign->weather_zone_list->i_th(zone)->sea == Game::ice_sea;
}

template <class PerCountry>
void for_side(Game& game, int32_t alignment, PerCountry&& per_country) {
    for (int32_t id = Game::first_major_country_id; id <= Game::last_major_country_id; ++id) {
        if (game.country(id)->alignment == alignment) per_country(id);
    }
}

}  // namespace

// The tiles holding a unit, in the column order of a walk over the map; no unit comes or goes while the
// walks below run, so the list is taken once.
void Game::calculate_unit_action_points(int32_t a_country_id) try {
    const std::vector<MapPosition> held = prepared_unit_index().units(*this);
    for (const MapPosition& p : held) {
        const Ref<Unit> u = unit_at(p);
        if (u.is_void()) continue;
        if (u->control_id == a_country_id) {
            u->set_action_points(supplied_action_points(*this, u, Refresh::research_values));
            correct_action_points(*u);
            // Ice holds ships and whatever stands on it alike, whether or not the weather is played.
            if (on_sea_ice(*this, p)) u->set_action_points(1);
        }
        if (auto t = u.as<Transport>()) t->set_moved(false);
        if (auto l = u.as<LandUnit>()) l->set_unloaded(false);
        if (campaign->game_over) u->set_action_points(0);
    }
}
QZ7_ENGINE_GUARD("calculate_unit_action_points")

void Game::calculate_axis_action_points() try {
    for_side(*this, axis_alignment, [this](int32_t id) { calculate_unit_action_points(id); });
}
QZ7_ENGINE_GUARD("calculate_axis_action_points")

void Game::calculate_allied_action_points() try {
    for_side(*this, allied_alignment, [this](int32_t id) { calculate_unit_action_points(id); });
}
QZ7_ENGINE_GUARD("calculate_allied_action_points")

void Game::calculate_unit_action_points_after_weather_flag_change(int32_t a_country_id) try {
    const std::vector<MapPosition> held = prepared_unit_index().units(*this);
    for (const MapPosition& p : held) {
        const Ref<Unit> u = unit_at(p);
        if (u.is_void() || u->control_id != a_country_id || u->action_points == 0) continue;
        const Ref<LandUnit> land = u.as<LandUnit>();
        if (land && land->unloaded) {
            // A unit put ashore this turn has spent its move; only the fixed values come back.
            if (u->id == paratroops_id) u->set_action_points(u->combat_target_info->opr);
            if (u->id == engineers_id) u->set_action_points(1);
        } else {
            u->set_action_points(supplied_action_points(*this, u, Refresh::as_they_are));
        }
        correct_action_points(*u);
    }
}
QZ7_ENGINE_GUARD("calculate_unit_action_points_after_weather_flag_change")

void Game::calculate_axis_action_points_after_weather_flag_change() try {
    for_side(*this, axis_alignment,
             [this](int32_t id) { calculate_unit_action_points_after_weather_flag_change(id); });
}
QZ7_ENGINE_GUARD("calculate_axis_action_points_after_weather_flag_change")

void Game::calculate_allied_action_points_after_weather_flag_change() try {
    for_side(*this, allied_alignment,
             [this](int32_t id) { calculate_unit_action_points_after_weather_flag_change(id); });
}
QZ7_ENGINE_GUARD("calculate_allied_action_points_after_weather_flag_change")

}  // namespace qz7
