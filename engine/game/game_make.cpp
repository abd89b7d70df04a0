/*
 * Builds a new game from a campaign and its options, then serves the game's random draws and file
 * reads. The outer factory takes the local time and hands over to the inner one, which loads the
 * sprite lists, allocates grids and lists to the size of the campaign's tile map and seeds the
 * random generator. A sprite file that can't be read doesn't stop this: its list stays void, and
 * the caller can ask afterwards which files are missing.
 */
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/store/game_files.h"
#include "engine/store/stored_files.h"

namespace qz7 {

namespace {

Ref<GameList<Ref<GameObject>>> sprite_data_list(Game& game, const char* file) {
    // The path is joined without a separator, so execution_path has to end with one already.
    return game.retrieve_stored_object(game.execution_path + file).as<GameList<Ref<GameObject>>>();
}

// Any failure of the reader means "nothing", as for the resource list.
StoredSpriteList shared_sprite_data_list(Game& game, const char* file) {
    try {
        return StoredSpriteList::shared(retrieve_shared_sprite_list(game.execution_path + file));
    } catch (...) {
        return {};
    }
}

template <class T>
Ref<List<T>> new_list(bool by_value) {
    // The flag decides how the finished list compares its entries; it is set here, before anything
    // is added.
    auto list = make_ref<List<T>>();
    if (by_value) list->compare_objects();
    return list;
}

}  // namespace

Ref<Game> Game::make(const Ref<Campaign>& a_campaign, const Ref<Options>& a_options,
                     const std::string& a_execution_path) {
    return make_at(a_campaign, a_options, a_execution_path, local_now().time);
}

// No guard of its own: a campaign that cannot carry a game fails the start command, which reports it.
Ref<Game> Game::make_at(const Ref<Campaign>& a_campaign, const Ref<Options>& a_options,
                        const std::string& a_execution_path, const Time& time_of_day) {
    auto game = make_ref<Game>();
    Game& g = *game;
    g.campaign = a_campaign;
    g.options = a_options;
    // This must come before the sprite lists, because both loading helpers build their paths from
    // g.execution_path.
    g.execution_path = a_execution_path;

    g.road_sprite_data_list = shared_sprite_data_list(g, "Snf\\road.snf");
    g.rail_sprite_data_list = shared_sprite_data_list(g, "Snf\\rail.snf");
    // Unlike its three neighbours this list is not a shared one: it is read as game objects, which
    // fortification_template later walks to find its templates.
    g.resource_sprite_data_list = sprite_data_list(g, "Snf\\resource.snf");
    g.unit_sprite_data_list = shared_sprite_data_list(g, "Snf\\unit.snf");

    g.map_width = a_campaign->tile_map->width();
    g.map_height = a_campaign->tile_map->height();
    const int32_t w = g.map_width;
    const int32_t h = g.map_height;

    // The loop runs over the addresses of the members, so each one receives a grid of its own and
    // no two share storage.
    for (Ref<PagedIntegerMap>* grid : {&g.combat_map, &g.supply_map, &g.resource_strength_map,
                                       &g.naval_map_snapshot_old, &g.naval_map_snapshot_new,
                                       &g.transport_map_snapshot_old, &g.transport_map_snapshot_new}) {
        *grid = PagedIntegerMap::make(w, h);
    }
    g.resource_info_array = Array<Ref<ResourceData>>::make(1, 65);
    g.military_strength_info_array = Array<Ref<MilitaryStrengthStruct>>::make(1, 65);
    for (Ref<PagedRealMap>* grid :
         {&g.offensive_power_map, &g.defensive_power_map, &g.tactical_land_threat_map,
          &g.tactical_air_threat_map, &g.tactical_naval_threat_map, &g.tactical_land_defence_map,
          &g.tactical_air_defence_map, &g.tactical_naval_defence_map}) {
        *grid = PagedRealMap::make(w, h);
    }
    // Positions are compared by value, so a search finds a cell by its coordinates and not by the
    // identity of an entry.
    for (Ref<PositionList>* list :
         {&g.sorted_offensive_land_unit_list, &g.sorted_offensive_naval_unit_list,
          &g.sorted_defensive_land_unit_list, &g.sorted_defensive_naval_unit_list,
          &g.sorted_amphibious_transport_list, &g.sorted_naval_fleet_list,
          &g.sorted_threatened_city_by_land_list, &g.sorted_threatened_city_by_air_list,
          &g.sorted_threatened_city_by_naval_list, &g.sorted_threatened_port_by_land_list,
          &g.sorted_threatened_port_by_air_list, &g.sorted_threatened_port_by_naval_list}) {
        *list = new_list<MapPosition>(true);
    }
    g.total_offensive_power_info_array = Array<Ref<OffensiveDefensivePowerStruct>>::make(1, 8);
    g.total_defensive_power_info_array = Array<Ref<OffensiveDefensivePowerStruct>>::make(1, 8);
    g.active_convoy_event_list = new_list<Ref<ConvoyEvent>>(false);
    g.active_convoy_event_path_list = new_list<Ref<PositionList>>(true);
    g.inactive_convoy_event_list = new_list<Ref<ConvoyEvent>>(false);
    g.inactive_special_convoy_event_list = new_list<Ref<ConvoyEvent>>(false);
    g.inactive_convoy_event_path_list = new_list<Ref<PositionList>>(true);

    // Only hour, minute and second enter the seed: two games made at 14:05:09 on different days
    // start from the same one. Passing a fixed time to make_at therefore repeats the random
    // stream.
    g.rnd = RandomGenerator(
        RandomGenerator::seed_from_time_of_day(time_of_day.hour, time_of_day.minute, time_of_day.second));
    // The generator moves on once before the first draw; leaving this out would shift the numbers
    // of the whole game.
    g.rnd.forth();
    return game;
}

// Goes by the void lists, so it is meaningful only after make_at. A damaged file is named like an
// absent one, since the readers turn both into nothing. The names here must stay equal to those
// loaded there.
std::vector<std::string> Game::missing_sprite_data_files() const {
    std::vector<std::string> missing;
    if (road_sprite_data_list.is_void()) missing.emplace_back("Snf\\road.snf");
    if (rail_sprite_data_list.is_void()) missing.emplace_back("Snf\\rail.snf");
    if (resource_sprite_data_list.is_void()) missing.emplace_back("Snf\\resource.snf");
    if (unit_sprite_data_list.is_void()) missing.emplace_back("Snf\\unit.snf");
    return missing;
}

int32_t Game::random_integer(int32_t low, int32_t high) try {
    // Each draw moves the game's single generator on, so an added or dropped call changes the
    // results of later draws elsewhere.
    return rnd.random_integer(low, high);
} QZ7_ENGINE_GUARD("random_integer")

bool Game::random_boolean(int32_t percent) try {
    return rnd.random_boolean(percent);
} QZ7_ENGINE_GUARD("random_boolean")

void Game::set_land_connection_map(const Ref<IntegerMap>& a_map) try {
    land_connection_map = a_map;
} QZ7_ENGINE_GUARD("set_land_connection_map")

void Game::set_naval_connection_map(const Ref<IntegerMap>& a_map) try {
    naval_connection_map = a_map;
} QZ7_ENGINE_GUARD("set_naval_connection_map")

void Game::set_debug_ai(bool b) try {
    debug_ai = b;
} QZ7_ENGINE_GUARD("set_debug_ai")

void Game::set_quick_logic(bool b) try {
    quick_logic = b;
} QZ7_ENGINE_GUARD("set_quick_logic")

// Any failure of the reader means "nothing", as the callers expect of a damaged file; no log line.
Ref<Object> Game::retrieve_stored_object(const std::string& path) {
    try {
        if (const std::optional<StoredFileKind> kind = stored_file_kind(path))
            return retrieve_game_file(path, *kind);
        // The leading :: is needed: without it the name would resolve to this member function,
        // which would call itself without end.
        return ::qz7::retrieve_stored_object(path);
    } catch (...) {
        return Ref<Object>();
    }
}

}  // namespace qz7
