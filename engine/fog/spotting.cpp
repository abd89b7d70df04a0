// Spotting: the enemy units and resources in view of one unit or resource. Fortifications of the viewed
// side hide what lies behind them, and the view of a surface unit does not pass over water.
#include "engine/core/error_log.h"
#include "engine/core/query_counters.h"
#include "engine/fog/spotting_fill.h"
#include "engine/game.h"

namespace qz7 {

namespace {

// The computer plays the Axis when axis_ai is set and the Allies otherwise, so with the option off
// an Allied unit gets the bonus and an Axis one does not.
bool computer_side_unit(Game& game, const Ref<Unit>& u) {
    return game.options->axis_ai ? game.axis_unit(u) : game.allied_unit(u);
}

// A resource has its side judged by the tile it stands on, so its bonus follows whoever the tile
// belongs to.
bool computer_side_tile(Game& game, const Ref<Tile>& tile) {
    return game.options->axis_ai ? game.axis_tile(tile) : game.allied_tile(tile);
}

// Since difficulty must be above 0 here, the bonus can only widen a range.
bool difficulty_bonus_on(const Game& game) {
    return game.options->ai && game.options->difficulty > 0;
}

// Rain, snow and sandstorms ground aircraft; a storm at sea grounds a carrier's.
bool blinded_by_weather(Game& game, const Unit& u, const Ref<Tile>& tile, const MapPosition& p) {
    // The weather map is read only with the weather option on, and a cell marked 0 lies in no
    // zone, so it must leave before the number is used to look up the zone list.
    if (!game.options->weather) return false;
    const int32_t zone_number = game.campaign->weather_map->item(p);
    if (zone_number == 0) return false;
    const Weather& zone = *game.campaign->weather_zone_list->i_th(zone_number);
    // A carrier counts as an air kind, so weather that grounds aircraft blinds it anywhere; the
    // storm test below adds a second case, which holds only on a sea tile.
    if (air_kind(game, u.id) && zone.grounds_aircraft()) return true;
    return u.id == Game::carrier_id && tile->country_id == Game::sea_country_id &&
           zone.sea == Game::storm_sea;
}

// A fortification or fortress of the viewed side hides what lies beyond it unless the viewing side
// holds it with a unit.
bool fortification_hides(Game& game, const MapPosition& current, bool friendly_view) {
    // The cell asked about is the one the view leaves, not the one it enters: the fortification's
    // own tile is still reached, and only the steps beyond it are refused. The trench map is
    // looked at only when the resource there is no fortification or fortress.
    const Ref<Resource>& resource = game.campaign->resource_map->item(current);
    const Resource* structure = nullptr;
    if (resource && (resource->id == Game::fortification_id || resource->id == Game::fortress_id)) {
        structure = resource.get();
    } else {
        structure = dynamic_cast<const Resource*>(game.campaign->trench_map->item(current).get());
    }
    // The trench layer may hold nothing, or a structure of another kind, so the ids are tested
    // again for what came from there.
    if (structure == nullptr || (structure->id != Game::fortification_id && structure->id != Game::fortress_id))
        return false;
    const Ref<Tile>& tile = game.campaign->tile_map->item(current);
    const Ref<Unit>& holder = game.campaign->unit_map->item(current);
    // A friendly view meeting a fortification on an enemy tile stops if the tile is empty or held
    // by a unit that is not friendly. With a friendly unit on it the view goes on, which also lets
    // a spotter standing in a captured fortification look out of it.
    if (friendly_view && game.enemy_tile(tile)) return !holder || !game.friendly_unit(holder);
    if (!friendly_view && game.friendly_tile(tile)) return !holder || !game.enemy_unit(holder);
    return false;
}

// The rules are pure, so the cheap tests come first; next_visited is the fill's own mark of the
// neighbour.
bool spotting_step(Game& game, const Unit* spotter, bool land_step, int32_t range, float step_cost,
                   const MapPosition& current, float here, bool next_visited, bool friendly_view) {
    // The step must end within the range: with range 2 and a cost of 1, a tile at distance 1
    // passes (2 >= 2) and one at distance 2 does not (2 >= 3 fails).
    if (!(static_cast<float>(range) >= here + step_cost)) return false;
    if (next_visited) return false;
    // In a tuvo campaign neither water nor fortifications stop a view; range alone bounds it.
    if (game.campaign->tuvo) return true;
    // The tile being left is tested, so a surface unit sees the first water tile it meets but
    // nothing past it. Aircraft and resources, which pass no spotter, are exempt.
    if (land_step && spotter != nullptr && !air_kind(game, spotter->id) &&
        game.campaign->tile_map->item(current)->type_id == Game::water_tile_type_id)
        return false;
    return !fortification_hides(game, current, friendly_view);
}

bool viewed_unit(Game& game, const Ref<Unit>& u, bool friendly_view) {
    return friendly_view ? game.enemy_unit(u) : game.friendly_unit(u);
}

}  // namespace

namespace {

// Head of this thread's chain of open runs, returned by reference so that the constructor and
// destructor can replace it.
SpottingRun*& current_spotting_run() {
    thread_local SpottingRun* run = nullptr;
    return run;
}

}  // namespace

// The former head is saved in outer_ before this run takes its place, so runs must end in the
// reverse order of their making, on the same thread.
SpottingRun::SpottingRun(const Game& game) : game_(&game), outer_(current_spotting_run()) {
    current_spotting_run() = this;
}

SpottingRun::~SpottingRun() { current_spotting_run() = outer_; }

// Searches from the innermost run outwards, so a run nested for another game does not hide this
// game's own. With none found, views are filled afresh and not kept.
SpottingRun* SpottingRun::of(const Game& game) {
    for (SpottingRun* run = current_spotting_run(); run != nullptr; run = run->outer_) {
        if (run->game_ == &game) return run;
    }
    return nullptr;
}

// The order matters: the bonus is added first, blindness then overrides it, and the floor comes
// last. A land range of 3 at difficulty 2 becomes 5, but in blinding weather it drops to 0 and
// ends as 1. The cell must hold a unit or a resource, since without a unit the resource is read
// unchecked.
SpottingRanges spotting_ranges(Game& game, const MapPosition& seed, const SpottingRangeRules& rules) {
    SpottingRanges ranges;
    const Ref<Tile>& tile = game.campaign->tile_map->item(seed);
    const Ref<Unit>& u = game.campaign->unit_map->item(seed);
    const int32_t difficulty = game.options->difficulty;
    if (u) {
        ranges.land = u->combat_target_info->sl;
        ranges.naval = u->combat_target_info->sn;
        if ((rules.unit_bonus_land || rules.unit_bonus_naval) && difficulty_bonus_on(game) &&
            computer_side_unit(game, u)) {
            if (rules.unit_bonus_land) ranges.land += difficulty;
            if (rules.unit_bonus_naval) ranges.naval += difficulty;
        }
        if (blinded_by_weather(game, *u, tile, seed)) ranges = {0, 0};
        if (rules.empty_carrier_blind && dynamic_cast<const Carrier*>(u.get()) != nullptr && u->strength == 0)
            ranges = {0, 0};
    } else {
        const Ref<Resource>& resource = game.campaign->resource_map->item(seed);
        // The entry belongs to the tile's country and sits at 24 plus the resource id, so id 3
        // reads item 27.
        const Ref<CombatTargetStruct> entry =
            game.country(tile->country_id)->combat_target_info->item(24 + resource->id);
        ranges.land = entry->sl;
        ranges.naval = entry->sn;
        if (rules.resource_bonus && difficulty_bonus_on(game) && computer_side_tile(game, tile)) {
            ranges.land += difficulty;
            ranges.naval += difficulty;
        }
    }
    // Even a blinded unit keeps a range of 1, enough to reach the neighbouring tiles where the
    // step rules allow.
    if (ranges.land < 1) ranges.land = 1;
    if (ranges.naval < 1) ranges.naval = 1;
    return ranges;
}

bool Game::queueable_spotting_land_tile(const Ref<Unit>& spotter, int32_t range, float step_cost,
                                        const MapPosition& current, const MapPosition& next,
                                        const Ref<IntegerMap>& visited, const Ref<RealMap>& distances,
                                        bool friendly_view) try {
    // The neighbour's mark is read only when the range allows the step.
    const float here = distances->item(current);
    if (!(static_cast<float>(range) >= here + step_cost)) return false;
    return spotting_step(*this, spotter.get(), true, range, step_cost, current, here, visited->item(next) != 0,
                         friendly_view);
}
QZ7_ENGINE_GUARD("queueable_spotting_land_tile")

bool Game::queueable_spotting_tile(int32_t range, float step_cost, const MapPosition& current,
                                   const MapPosition& next, const Ref<IntegerMap>& visited,
                                   const Ref<RealMap>& distances, bool friendly_view) try {
    // The neighbour's mark is read only when the range allows the step.
    const float here = distances->item(current);
    if (!(static_cast<float>(range) >= here + step_cost)) return false;
    return spotting_step(*this, nullptr, false, range, step_cost, current, here, visited->item(next) != 0,
                         friendly_view);
}
QZ7_ENGINE_GUARD("queueable_spotting_tile")

bool spotting_land_step(Game& game, const Unit* spotter, int32_t range, const MapPosition& current, float here,
                        bool friendly_view) try {
    // The fill asks only about neighbours it has not reached, each one hex on, hence the fixed
    // cost of 1 and the unvisited mark.
    return spotting_step(game, spotter, true, range, 1.0f, current, here, false, friendly_view);
} catch (...) {
    engine_failure(game.execution_path, "queueable_spotting_land_tile");
}

// Passing no spotter and no land step leaves out the water test, so only range and, outside tuvo
// campaigns, fortifications stop this view.
bool spotting_open_step(Game& game, int32_t range, const MapPosition& current, float here, bool friendly_view) try {
    return spotting_step(game, nullptr, false, range, 1.0f, current, here, false, friendly_view);
} catch (...) {
    engine_failure(game.execution_path, "queueable_spotting_tile");
}

// Two passes append to out, land units first and then naval ones. A unit has one type, so it
// cannot be listed by both; units of other types are listed by neither.
void spotted_units(Game& game, const MapPosition& seed, bool friendly_view, std::vector<MapPosition>& out) {
    const SpottingRanges ranges = spotting_ranges(game, seed, {true, true, false, true});
    const Ref<Unit>& spotter = game.campaign->unit_map->item(seed);
    const Map<Ref<Unit>>& units = *game.campaign->unit_map;
    land_view(game, seed, spotter, ranges.land, friendly_view, [&](const MapPosition& p) {
        const Ref<Unit>& u = units.item(p);
        if (u && u->type_id == Game::land_type_id && viewed_unit(game, u, friendly_view)) out.push_back(p);
    });
    open_view(game, seed, ranges.naval, friendly_view, [&](const MapPosition& p) {
        const Ref<Unit>& u = units.item(p);
        if (!u || u->type_id != Game::naval_type_id) return;
        // A submerged submarine shows only next to the spotter, or to a destroyer's sonar.
        if (const auto* sub = dynamic_cast<const Sub*>(u.get())) {
            // A submarine whose mode is not 0, two hexes from a spotter that is no destroyer, is
            // left out; at one hex it is listed.
            const bool seen = game.calculate_distance_between_positions(seed, p) == 1.0f || sub->mode == 0 ||
                              (spotter && spotter->id == Game::destroyer_id);
            if (!seen) return;
        }
        if (viewed_unit(game, u, friendly_view)) out.push_back(p);
    });
}

// Unlike the unit list, this one gives a resource the difficulty bonus and does not blind a
// carrier of strength 0.
void spotted_resources(Game& game, const MapPosition& seed, bool friendly_view, std::vector<MapPosition>& out) {
    const SpottingRanges ranges = spotting_ranges(game, seed, {true, true, true, false});
    // One open view at the wider range serves both: land 2 and naval 4 look 4 hexes out. Within a
    // SpottingRun, an open view already made for the same seed and side at range 2 is extended to
    // 4 instead of being filled again.
    const int32_t range = ranges.land > ranges.naval ? ranges.land : ranges.naval;
    open_view(game, seed, range, friendly_view, [&](const MapPosition& p) {
        const Ref<Resource>& r = game.campaign->resource_map->item(p);
        if (r && (friendly_view ? game.enemy_resource(r, p) : game.friendly_resource(r, p))) out.push_back(p);
    });
}

Ref<PositionList> position_list(const std::vector<MapPosition>& positions) {
    auto list = make_ref<PositionList>();
    list->compare_objects();
    for (const MapPosition& p : positions) list->extend(p);
    return list;
}

Ref<PositionList> Game::calculate_spotted_unit_list(const MapPosition& seed, bool friendly_view) try {
    QZ7_COUNT_QUERY("calculate_spotted_unit_list");
    std::vector<MapPosition> found;
    // The positions are gathered in full before the list object is made, so a failure on the way
    // hands out no partial list.
    spotted_units(*this, seed, friendly_view, found);
    return position_list(found);
}
QZ7_ENGINE_GUARD("calculate_spotted_unit_list")

Ref<PositionList> Game::calculate_spotted_resource_list(const MapPosition& seed, bool friendly_view) try {
    std::vector<MapPosition> found;
    spotted_resources(*this, seed, friendly_view, found);
    return position_list(found);
}
QZ7_ENGINE_GUARD("calculate_spotted_resource_list")

}  // namespace qz7
