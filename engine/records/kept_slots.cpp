#include "engine/records/kept_slots.h"

#include <set>

#include "engine/records/saved_game.h"

namespace qz7 {
namespace {

#define QZ7_KEPT_SLOT_ROW(name, Type, shape, contents, filled) \
    KeptSlot{#name, Type::static_class_name(), KeptShape::shape, KeptContents::contents, filled},

const std::vector<KeptSlot>& game_slot_table() {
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
constexpr std::string_view kPositionalWindowSlots[] = {
    "unit_movement_list", "unit_controlled_movement_list", "unit_operate_list", "unit_unload_list",
    "unit_purchase_placement_list", "replay_list", "surrender_list", "end_of_turn_decision_events_run",
    "plan_list", "plan_size_list"};

const KeptSlot* find_slot(std::span<const KeptSlot> table, std::string_view name) {
    for (const KeptSlot& s : table)
        if (s.name == name) return &s;
    return nullptr;
}

// One of the two lists of a state into its slots by name; false with the problem said when it
// cannot be.
bool take_named(const Ref<List<Ref<Object>>>& objects, const Ref<List<std::string>>& names, int32_t layout,
                std::span<const std::string_view> positional, std::span<const KeptSlot> table, const char* what,
                std::map<std::string, Ref<Object>, std::less<>>& into, std::string& problem) {
    if (layout == 0) {
        if (objects->count() != static_cast<int32_t>(positional.size())) {
            problem = std::string("the kept ") + what + " state holds " + std::to_string(objects->count()) +
                      " slots, not " + std::to_string(positional.size());
            return false;
        }
        for (int32_t i = 1; i <= objects->count(); ++i)
            into.emplace(std::string(positional[static_cast<size_t>(i - 1)]), objects->i_th(i));
        return true;
    }
    if (!names || names->count() != objects->count()) {
        problem = std::string("the names of the kept ") + what + " state do not match its slots";
        return false;
    }
    for (int32_t i = 1; i <= objects->count(); ++i) {
        const std::string& name = names->i_th(i);
        if (!find_slot(table, name)) {
            problem = std::string("a kept ") + what + " slot \"" + name + "\" this version does not know";
            return false;
        }
        if (!into.emplace(name, objects->i_th(i)).second) {
            problem = std::string("the kept ") + what + " slot \"" + name + "\" twice";
            return false;
        }
    }
    return true;
}

}  // namespace

std::span<const KeptSlot> kept_game_slots() { return game_slot_table(); }
std::span<const KeptSlot> kept_window_slots() { return window_slot_table(); }
std::span<const std::string_view> positional_game_slots() { return kPositionalGameSlots; }
std::span<const std::string_view> positional_window_slots() { return kPositionalWindowSlots; }

NamedKeptSlots named_kept_slots(const SavedGameState& k) {
    NamedKeptSlots named;
    if (k.kept_layout < 0 || k.kept_layout > kKeptStateLayout) {
        named.problem = "a kept state of layout " + std::to_string(k.kept_layout) + ", newer than this program's " +
                        std::to_string(kKeptStateLayout);
        return named;
    }
    if (k.game_references) {
        named.has_game = true;
        if (!take_named(k.game_references, k.game_reference_names, k.kept_layout, kPositionalGameSlots,
                        kept_game_slots(), "game", named.game, named.problem))
            return named;
    }
    if (k.window_references) {
        named.has_window = true;
        take_named(k.window_references, k.window_reference_names, k.kept_layout, kPositionalWindowSlots,
                   kept_window_slots(), "window", named.window, named.problem);
    }
    return named;
}

}  // namespace qz7
