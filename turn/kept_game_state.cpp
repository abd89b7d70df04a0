#include "turn/kept_game_state.h"

#include "app/main_window.h"
#include "engine/game.h"

namespace qz7 {
namespace {

// Walks the slots in order: taking them into a list, or putting a list's objects back into them.
struct SlotWalk {
    List<Ref<Object>>* taken = nullptr;
    const List<Ref<Object>>* given = nullptr;
    int32_t next = 1;
    bool fits = true;
    // Putting back: a slot that holds an object takes only one of the same shape, never a void one.
    bool keep_filled = false;

    template <class... Slots>
    void operator()(Slots&... slots) {
        (walk(slots), ...);
    }
    template <class T>
    void walk(Ref<T>& slot) {
        if (taken) {
            taken->extend(Ref<Object>(slot));
            return;
        }
        if (!fits || next > given->count()) {
            fits = false;
            return;
        }
        const Ref<Object> object = given->i_th(next++);
        const Ref<T> typed = object.template as<T>();
        if ((object && !typed) || (keep_filled && slot && !typed) || (keep_filled && slot && !same_shape(*slot, *typed))) {
            fits = false;
            return;
        }
        slot = typed;
    }
    // A grid keeps its width and height, an array its bounds; a list may grow and shrink.
    template <class T>
    static bool same_shape(const T& now, const T& put) {
        if constexpr (requires { now.width(); now.height(); })
            return now.width() == put.width() && now.height() == put.height();
        else if constexpr (requires { now.lower(); now.upper(); })
            return now.lower() == put.lower() && now.upper() == put.upper();
        else
            return true;
    }
};

void walk_game(GameEngine& g, SlotWalk& f) {
    f(g.campaign, g.options, g.resource_sprite_data_list, g.resource_info_array, g.military_strength_info_array,
      g.active_convoy_event_list, g.active_convoy_event_path_list, g.inactive_convoy_event_list,
      g.inactive_special_convoy_event_list, g.inactive_convoy_event_path_list, g.land_connection_map,
      g.land_connection_map_without_enemy_tiles, g.land_connection_map_without_neutral_tiles,
      g.land_connection_map_with_neutral_tiles, g.land_connection_map_with_full_mobilization,
      g.naval_connection_map, g.naval_connection_map_without_blocking_tiles_and_ports,
      g.naval_connection_map_with_blocking_tiles, g.naval_connection_map_with_blocking_tiles_and_ports,
      g.combat_map, g.supply_map, g.resource_strength_map, g.naval_map_snapshot_old, g.naval_map_snapshot_new,
      g.transport_map_snapshot_old, g.transport_map_snapshot_new, g.offensive_power_map, g.defensive_power_map,
      g.tactical_land_threat_map, g.tactical_air_threat_map, g.tactical_naval_threat_map,
      g.tactical_land_defence_map, g.tactical_air_defence_map, g.tactical_naval_defence_map,
      g.sorted_offensive_land_unit_list, g.sorted_offensive_naval_unit_list, g.sorted_defensive_land_unit_list,
      g.sorted_defensive_naval_unit_list, g.sorted_amphibious_transport_list, g.sorted_naval_fleet_list,
      g.sorted_threatened_city_by_land_list, g.sorted_threatened_city_by_air_list,
      g.sorted_threatened_city_by_naval_list, g.sorted_threatened_port_by_land_list,
      g.sorted_threatened_port_by_air_list, g.sorted_threatened_port_by_naval_list,
      g.total_offensive_power_info_array, g.total_defensive_power_info_array, g.control_values_map,
      g.connected_resource_map, g.sub_to_be_moved_list, g.sub_to_be_moved_convoy_list, g.maxed_out_convoy_list);
}

void walk_window(MainWindow& w, SlotWalk& f) {
    f(w.unit_movement_list, w.unit_controlled_movement_list, w.unit_operate_list, w.unit_unload_list,
      w.unit_purchase_placement_list, w.replay_list, w.surrender_list, w.end_of_turn_decision_events_run,
      w.plan_list, w.plan_size_list);
}

template <class Owner>
Ref<List<Ref<Object>>> take(Owner& owner, void (*walker)(Owner&, SlotWalk&)) {
    auto list = make_ref<List<Ref<Object>>>();
    SlotWalk w;
    w.taken = list.get();
    walker(owner, w);
    return list;
}

template <class Owner>
bool give(Owner& owner, const List<Ref<Object>>& list, bool keep_filled, void (*walker)(Owner&, SlotWalk&)) {
    SlotWalk w;
    w.given = &list;
    w.keep_filled = keep_filled;
    walker(owner, w);
    return w.fits && w.next == list.count() + 1;
}

}  // namespace

Ref<List<Ref<Object>>> kept_game_references(GameEngine& g) { return take(g, walk_game); }
Ref<List<Ref<Object>>> kept_window_references(MainWindow& w) { return take(w, walk_window); }
bool put_back_kept_game_references(GameEngine& g, const List<Ref<Object>>& list, bool keep_filled) {
    return give(g, list, keep_filled, walk_game);
}
bool put_back_kept_window_references(MainWindow& w, const List<Ref<Object>>& list, bool keep_filled) {
    return give(w, list, keep_filled, walk_window);
}

}  // namespace qz7
