#pragma once
// The slots of a running game's state that a saved game keeps beside its campaign (SavedGameState):
// each with its name, the class it holds, the shape the rules index it by and what its elements must
// point at. The game's slots are members of GameEngine, the window's members of the main window, each
// of the name given here; turn/kept_game_state.cpp walks them by this table.
//
// A slot is stored under its name, so a later version may add, move or drop slots: a file without a
// slot gets it as a new game's start makes it, a dropped slot's name stays readable, and a slot
// renamed or of another class makes a new layout (engine/records/kept_layouts.h); a file with a slot
// its layout does not know is refused with its name. Files written before the slots had names hold
// them by position in the order of kPositionalGameSlots and kPositionalWindowSlots, which therefore
// never change.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/grid.h"
#include "engine/core/list.h"
#include "engine/core/paged_grid.h"
#include "engine/core/array.h"
#include "engine/records/campaign.h"
#include "engine/records/events.h"
#include "engine/records/game_list.h"
#include "engine/records/game_object.h"
#include "engine/records/options.h"
#include "engine/records/power_struct.h"
#include "engine/records/small_records.h"

namespace qz7 {

class SavedGame;
class SavedGameState;

// The layout the program writes: 1, each slot with its name. 0 is the layout of files written before,
// a list by position with no names. Raised with a step of engine/records/kept_layouts.cpp, and
// kProgramVersion with it.
inline constexpr int32_t kKeptStateLayout = 1;

// How a slot's object is sized: free (a list), a grid of the campaign's map, an array over the
// countries 1 .. 65 or over the majors 1 .. 8.
enum class KeptShape { free, map, countries, majors };
// What the rules index with the slot's elements, held on load to the campaign it goes with.
enum class KeptContents {
    none,
    positions,       // map positions
    position_lists,  // lists of map positions, none void
    edges,           // map edges between positions
    replays,         // the steps of a replay: positions, their lists and a country
    countries,       // country ids
};

// Columns: the member's name, its class, its shape, its contents, and whether a new game's start
// fills it (such a slot never takes a void object).
#define QZ7_KEPT_GAME_SLOTS(X)                                                                              \
    X(campaign, Campaign, free, none, true)                                                                \
    X(options, Options, free, none, true)                                                                  \
    X(resource_sprite_data_list, GameList<Ref<GameObject>>, free, none, true)                              \
    X(resource_info_array, Array<Ref<ResourceData>>, countries, none, true)                                \
    X(military_strength_info_array, Array<Ref<MilitaryStrengthStruct>>, countries, none, true)             \
    X(active_convoy_event_list, List<Ref<ConvoyEvent>>, free, none, true)                                  \
    X(active_convoy_event_path_list, List<Ref<List<MapPosition>>>, free, position_lists, true)             \
    X(inactive_convoy_event_list, List<Ref<ConvoyEvent>>, free, none, true)                                \
    X(inactive_special_convoy_event_list, List<Ref<ConvoyEvent>>, free, none, true)                        \
    X(inactive_convoy_event_path_list, List<Ref<List<MapPosition>>>, free, position_lists, true)           \
    X(land_connection_map, Map<int32_t>, map, none, true)                                                  \
    X(land_connection_map_without_enemy_tiles, Map<int32_t>, map, none, true)                              \
    X(land_connection_map_without_neutral_tiles, Map<int32_t>, map, none, true)                            \
    X(land_connection_map_with_neutral_tiles, Map<int32_t>, map, none, true)                               \
    X(land_connection_map_with_full_mobilization, Map<int32_t>, map, none, true)                           \
    X(naval_connection_map, Map<int32_t>, map, none, true)                                                 \
    X(naval_connection_map_without_blocking_tiles_and_ports, Map<int32_t>, map, none, true)                \
    X(naval_connection_map_with_blocking_tiles, Map<int32_t>, map, none, true)                             \
    X(naval_connection_map_with_blocking_tiles_and_ports, Map<int32_t>, map, none, true)                   \
    X(combat_map, PagedMap<int32_t>, map, none, true)                                                      \
    X(supply_map, PagedMap<int32_t>, map, none, true)                                                      \
    X(resource_strength_map, PagedMap<int32_t>, map, none, true)                                           \
    X(naval_map_snapshot_old, PagedMap<int32_t>, map, none, true)                                          \
    X(naval_map_snapshot_new, PagedMap<int32_t>, map, none, true)                                          \
    X(transport_map_snapshot_old, PagedMap<int32_t>, map, none, true)                                      \
    X(transport_map_snapshot_new, PagedMap<int32_t>, map, none, true)                                      \
    X(offensive_power_map, PagedMap<float>, map, none, true)                                               \
    X(defensive_power_map, PagedMap<float>, map, none, true)                                               \
    X(tactical_land_threat_map, PagedMap<float>, map, none, true)                                          \
    X(tactical_air_threat_map, PagedMap<float>, map, none, true)                                           \
    X(tactical_naval_threat_map, PagedMap<float>, map, none, true)                                         \
    X(tactical_land_defence_map, PagedMap<float>, map, none, true)                                         \
    X(tactical_air_defence_map, PagedMap<float>, map, none, true)                                          \
    X(tactical_naval_defence_map, PagedMap<float>, map, none, true)                                        \
    X(sorted_offensive_land_unit_list, List<MapPosition>, free, positions, true)                           \
    X(sorted_offensive_naval_unit_list, List<MapPosition>, free, positions, true)                          \
    X(sorted_defensive_land_unit_list, List<MapPosition>, free, positions, true)                           \
    X(sorted_defensive_naval_unit_list, List<MapPosition>, free, positions, true)                          \
    X(sorted_amphibious_transport_list, List<MapPosition>, free, positions, true)                          \
    X(sorted_naval_fleet_list, List<MapPosition>, free, positions, true)                                   \
    X(sorted_threatened_city_by_land_list, List<MapPosition>, free, positions, true)                       \
    X(sorted_threatened_city_by_air_list, List<MapPosition>, free, positions, true)                        \
    X(sorted_threatened_city_by_naval_list, List<MapPosition>, free, positions, true)                      \
    X(sorted_threatened_port_by_land_list, List<MapPosition>, free, positions, true)                       \
    X(sorted_threatened_port_by_air_list, List<MapPosition>, free, positions, true)                        \
    X(sorted_threatened_port_by_naval_list, List<MapPosition>, free, positions, true)                      \
    X(total_offensive_power_info_array, Array<Ref<OffensiveDefensivePowerStruct>>, majors, none, true)     \
    X(total_defensive_power_info_array, Array<Ref<OffensiveDefensivePowerStruct>>, majors, none, true)     \
    X(control_values_map, Map<int32_t>, map, none, false)                                                  \
    X(connected_resource_map, Map<int32_t>, map, none, false)                                              \
    X(sub_to_be_moved_list, List<MapPosition>, free, positions, false)                                     \
    X(sub_to_be_moved_convoy_list, List<int32_t>, free, none, false)                                       \
    X(maxed_out_convoy_list, List<int32_t>, free, none, false)

// The main window's turn lists, and the plans the computer's last amphibious landings met.
#define QZ7_KEPT_WINDOW_SLOTS(X)                                                                            \
    X(unit_movement_list, List<Ref<MapEdge>>, free, edges, true)                                           \
    X(unit_controlled_movement_list, List<MapPosition>, free, positions, true)                             \
    X(unit_operate_list, List<MapPosition>, free, positions, true)                                         \
    X(unit_unload_list, List<MapPosition>, free, positions, true)                                          \
    X(unit_purchase_placement_list, List<MapPosition>, free, positions, true)                              \
    X(replay_list, List<Ref<ReplayStruct>>, free, replays, true)                                           \
    X(surrender_list, List<int32_t>, free, countries, false)                                               \
    X(end_of_turn_decision_events_run, List<int32_t>, free, none, true)                                    \
    X(plan_list, List<Ref<PlanEvent>>, free, none, false)                                                  \
    X(plan_size_list, List<int32_t>, free, none, false)

struct KeptSlot {
    std::string_view name;
    std::string_view class_name;
    KeptShape shape;
    KeptContents contents;
    bool filled;
};

std::span<const KeptSlot> kept_game_slots();
std::span<const KeptSlot> kept_window_slots();

// The slot names of a file of layout 0, by position.
std::span<const std::string_view> positional_game_slots();
std::span<const std::string_view> positional_window_slots();

// A saved state's kept objects by slot name, whatever layout it was written in; a slot the file does
// not hold is absent. problem says why the state cannot be read (an unknown slot, a list of names
// that does not match its objects, a layout newer than this program's); empty when it can.
struct NamedKeptSlots {
    std::map<std::string, Ref<Object>, std::less<>> game;
    std::map<std::string, Ref<Object>, std::less<>> window;
    // False in a state without the game's working state (the record's defaults rebuild it).
    bool has_game = false;
    bool has_window = false;
    std::string problem;
};
NamedKeptSlots named_kept_slots(const SavedGameState& state);

// What is wrong with a saved game's kept state, each as a sentence for the load's refusal: a slot of
// another class or shape than the campaign's map and the rules need, an element the rules would
// index outside the map or the countries, two slots holding one object, lists that go in pairs with
// different counts, a view off the map. Empty when the record has no kept state or it fits.
std::vector<std::string> kept_state_problems(const SavedGame& saved);

// Whether a game keeps replay steps from one half to the next: only one whose player's steps are
// recorded for an opponent at another machine. The computer's own steps are played and cleared
// within its half, so any other game is saved with none; a step kept would be played again on a map
// it was not recorded on. The sentence that refuses `count` steps kept in `where`.
bool keeps_replay_steps(const Options& options);
std::string replay_steps_kept_sentence(std::string_view where, int32_t count);

}  // namespace qz7
