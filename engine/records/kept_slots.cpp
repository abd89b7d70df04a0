/*
 * Supplies the two tables of kept slots, one for the game and one for the window, and the two
 * fixed name lists for files that stored their slots by position. The tables are expanded from the
 * QZ7_KEPT_GAME_SLOTS and QZ7_KEPT_WINDOW_SLOTS lists through one row macro, so a slot is
 * described in a single place. The accessors at the end return spans over static storage, which
 * callers may hold for the whole run.
 */
#include "engine/records/kept_slots.h"

#include <set>

#include "engine/records/saved_game.h"

namespace qz7 {
namespace {

// The slot's name is the spelling of the macro argument, so respelling it in the list renames the
// slot and files holding the old name need a layout step.
#define QZ7_KEPT_SLOT_ROW(name, Type, shape, contents, filled) \
    KeptSlot{#name, Type::static_class_name(), KeptShape::shape, KeptContents::contents, filled},

const std::vector<KeptSlot>& game_slot_table() {
    // Filled on the first call, because static_class_name() may build its text at run time, as
    // GameList does.
    static const std::vector<KeptSlot> t{QZ7_KEPT_GAME_SLOTS(QZ7_KEPT_SLOT_ROW)};
    return t;
}

const std::vector<KeptSlot>& window_slot_table() {
    static const std::vector<KeptSlot> t{QZ7_KEPT_WINDOW_SLOTS(QZ7_KEPT_SLOT_ROW)};
    return t;
}

#undef QZ7_KEPT_SLOT_ROW

// The order of the files written before the slots had names. Never change these two lists: they are
// how such a file is read.
constexpr std::string_view kPositionalGameSlots[] = {
    "campaign", "options", "resource_sprite_data_list", "resource_info_array", "military_strength_info_array",
    "active_convoy_event_list", "active_convoy_event_path_list", "inactive_convoy_event_list",
    "inactive_special_convoy_event_list", "inactive_convoy_event_path_list", "land_connection_map",
    "land_connection_map_without_enemy_tiles", "land_connection_map_without_neutral_tiles",
    "land_connection_map_with_neutral_tiles", "land_connection_map_with_full_mobilization",
    "naval_connection_map", "naval_connection_map_without_blocking_tiles_and_ports",
    "naval_connection_map_with_blocking_tiles", "naval_connection_map_with_blocking_tiles_and_ports",
    "combat_map", "supply_map", "resource_strength_map", "naval_map_snapshot_old", "naval_map_snapshot_new",
    "transport_map_snapshot_old", "transport_map_snapshot_new", "offensive_power_map", "defensive_power_map",
    "tactical_land_threat_map", "tactical_air_threat_map", "tactical_naval_threat_map",
    "tactical_land_defence_map", "tactical_air_defence_map", "tactical_naval_defence_map",
    "sorted_offensive_land_unit_list", "sorted_offensive_naval_unit_list", "sorted_defensive_land_unit_list",
    "sorted_defensive_naval_unit_list", "sorted_amphibious_transport_list", "sorted_naval_fleet_list",
    "sorted_threatened_city_by_land_list", "sorted_threatened_city_by_air_list",
    "sorted_threatened_city_by_naval_list", "sorted_threatened_port_by_land_list",
    "sorted_threatened_port_by_air_list", "sorted_threatened_port_by_naval_list",
    "total_offensive_power_info_array", "total_defensive_power_info_array", "control_values_map",
    "connected_resource_map", "sub_to_be_moved_list", "sub_to_be_moved_convoy_list", "maxed_out_convoy_list"};
// Position counts from the front: the sixth object of such a file is replay_list. The length
// counts too, since read_list accepts a window list of layout 0 only with exactly these ten slots.
constexpr std::string_view kPositionalWindowSlots[] = {
    "unit_movement_list", "unit_controlled_movement_list", "unit_operate_list", "unit_unload_list",
    "unit_purchase_placement_list", "replay_list", "surrender_list", "end_of_turn_decision_events_run",
    "plan_list", "plan_size_list"};

}  // namespace

std::span<const KeptSlot> kept_game_slots() { return game_slot_table(); }
std::span<const KeptSlot> kept_window_slots() { return window_slot_table(); }
std::span<const std::string_view> positional_game_slots() { return kPositionalGameSlots; }
std::span<const std::string_view> positional_window_slots() { return kPositionalWindowSlots; }

}  // namespace qz7
