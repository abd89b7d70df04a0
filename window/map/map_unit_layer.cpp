// The steps of the map layer painter that belong to the unit layer: what lies on a tile under the
// units (resources with their marks, symbols), the units with their counters, highlights,
// flags and decorations, and the partisans shown on their tiles.
#include "engine/core/deep.h"
#include "window/map/map_layer_pass.h"

namespace qz7 {

using plat::ddraw::SurfaceRef;

// An air unit's reach over this tile: within its land or naval strike range, or its escort range.
bool LayerPass::range_weight_within(const Unit& air, bool escort) {
    // Membership is tested before the weight is read, so a tile missing from the range list counts
    // as out of reach, whatever the unit's ranges.
    if (!game_.edge_list_has_map_position(w_.air_fleet_range_list, position_)) return false;
    const float weight = game_.return_edge_list_weight(w_.air_fleet_range_list, position_);
    const CombatTargetStruct& reach = *air.combat_target_info;
    // An escort is measured against sr whatever the unit's type, while a strike uses sl for type 1
    // and sn for type 2; another type has no strike reach. The limit itself is included: with a
    // reach of 4, a weight of 4 passes and 4.5 fails.
    if (escort) return weight <= reach.sr;
    if (air.type_id == 1) return weight <= static_cast<float>(reach.sl);
    if (air.type_id == 2) return weight <= static_cast<float>(reach.sn);
    return false;
}

// The order of the calls is the order of layering: selection frames first, then the resource and
// fortification, the lit copies, the silhouette, the flag and the weather, with marks and symbols
// last.
void LayerPass::paint_resources_and_symbols() {
    // A tile with neither resource nor unit gets its weather here. A visible resource gets it
    // further down, after its pictures, so that the weather lies over them.
    if (!resource_ && !unit_) weather_overlay();
    if (resource_ && resource_visible()) {
        if (w_.resource_position_selected && position_ == w_.last_resource_position_selected)
            place(w_.selection_surface, w_.selection_sprite_array, 3);
        if (c_.objectives && tile_ && country_of(w_, tile_->country_id).capitals_list->has(position_))
            place(w_.selection_surface, w_.selection_sprite_array, 6);
        place(w_.resource_surface, w_.resource_sprite_array, resource_->index);
        const Ref<GameObject>& trench = c_.trench_map->item(x_, y_);
        // The cast gives null for an empty cell and for an object of another class, so both are
        // skipped here.
        if (const auto* f = dynamic_cast<const Fortification*>(trench.get()); f && fortification_visible(*f))
            place(w_.resource_surface, w_.resource_sprite_array, f->index);
        if (lit()) {
            place(w_.light_resource_surface, w_.resource_sprite_array, resource_->index);
            if (trench && resources_seen()) place(w_.light_resource_surface, w_.resource_sprite_array, trench->index);
        }
        const Ref<Unit>& air = selected_air_;
        const bool air_friendly = air && game_.friendly_unit(air);
        // This is false without a friendly air unit, and the range checks below dereference air
        // only after testing it. Keep it ahead of them in both conditions.
        const bool country_reached = air_friendly && tile_ &&
                                     (country_of(w_, tile_->country_id).mobilization == 100 ||
                                      air->country_id == tile_->country_id);
        const bool intercept = w_.intercept_range_highlights && game_.friendly_resource(resource_, position_) &&
                               country_reached && range_weight_within(*air, false) && clear_weather();
        // Intercept rules out escort, so a resource gets at most one silhouette.
        const bool escort = !intercept && w_.escort_range_highlights && game_.enemy_resource(resource_, position_) &&
                            country_reached && range_weight_within(*air, true) && clear_weather();
        if (intercept || escort)
            place(w_.resource_silhouettes_surface, w_.resource_silhouettes_sprite_array, resource_->index);
        w_.draw_resource_resource_flag_on_map_surface(x_, y_);
        weather_overlay();
        // Marks follow the weather so that it doesn't cover their values.
        if (zoom_0_ && resource_marks_shown()) paint_resource_marks();
    }
    // This stands outside the resource block, so a symbol also appears on a tile without a
    // resource.
    if (const Ref<GameObject>& symbol = c_.symbol_map->item(x_, y_); symbol && !w_.showing_supply)
        place(w_.symbol_surface, w_.symbol_sprite_array, symbol->index);
}

bool LayerPass::resource_marks_shown() const {
    // Marks give way to whatever else occupies the tile: a unit, unless units are temporarily
    // hidden, or a symbol. The supply view turns them off as well.
    return (!unit_ || w_.temporarily_hiding_units) && !w_.showing_supply && !c_.symbol_map->item(x_, y_) &&
           resources_seen();
}

void LayerPass::paint_resource_marks() {
    // A resource with id 6 shows no strength, but it still gets its level below.
    if (w_.resource_strength_values && resource_->id != 6) {
        if (to_buffer_)
            w_.draw_resource_strength_to_buffer(x_, y_);
        else
            w_.draw_resource_strength_on_map_surface(x_, y_);
    }
    if (w_.research_values) {
        if (to_buffer_)
            w_.draw_resource_level_to_buffer(x_, y_);
        else
            w_.draw_resource_level_on_map_surface(x_, y_);
    }
}

// In the buffer a resource adds only its weather and marks: its picture, symbols and texts came with
// the shrunk copy of the full-size layers.
void LayerPass::paint_buffer_resource() {
    if (!resource_ && !unit_) weather_overlay();
    if (!resource_ || !resource_visible()) return;
    weather_overlay();
    if (resource_marks_shown()) paint_resource_marks();
}

// The surface of the current pass decides what is drawn. On the unit surface the cell's own index
// is ignored and the picture comes from the unit map; on the light tile surface the index is used
// directly.
void LayerPass::paint_buffer_cell(const GameObject& cell) {
    if (surface_ == w_.unit_surface) {
        paint_unit_sprite();
        weather_overlay();
    } else if (surface_ == w_.light_tile_surface && !w_.playing_replay && lit()) {
        place(surface_, sprites_, cell.index);
    }
}

void LayerPass::paint_counter() {
    if (to_buffer_)
        w_.draw_counter_to_buffer(x_, y_, 0, 0, false);
    else
        w_.draw_counter_on_map_surface(x_, y_);
}

void LayerPass::paint_unit_flag() {
    if (to_buffer_)
        w_.draw_unit_flag_to_buffer(x_, y_, 0, 0, false);
    else
        w_.draw_unit_flag_on_map_surface(x_, y_);
}

void LayerPass::paint_unit_first_half() {
    const bool drawn = unit_ && (!w_.temporarily_hiding_units || w_.showing_supply) &&
                       (!options_.fog_of_war || fog_.item(x_, y_) != 1);
    if (!drawn) return;
    const Unit& u = *unit_;
    // The selection frame lies under the map's layers, so the zoomed map has it from the full-size copy.
    if (!to_buffer_ && !w_.target_cursor_set && w_.unit_position_selected &&
        (position_ == w_.last_unit_position_selected ||
         (!w_.unit_permanently_moved && w_.unit_moved && position_ == w_.unit_moved_to_position)))
        place(w_.selection_surface, w_.selection_sprite_array, 1);
    // On the map surface at other zooms, the selection frame is all that this step adds.
    if (!zoom_0_ && !to_buffer_) return;
    paint_counter();

    // Silhouettes are stored in groups, and k picks one within the unit's group: 1 for attachment,
    // 2 for strike reach, 3 for escort reach, 4 for a unit that can be attached. If the group
    // starts at 20, silhouette(4) places sprite 24.
    auto silhouette = [&](int32_t k) {
        place(w_.unit_silhouettes_surface, w_.unit_silhouettes_sprite_array, silhouette_group(w_, u) + k);
    };
    const bool hq_friendly = selected_hq_ && game_.friendly_unit(selected_hq_);
    if (w_.hq_attachment_highlights && hq_friendly && selected_hq_->attached_unit_list->has(position_)) silhouette(1);
    if (!w_.unit_moved && w_.hq_attachment_highlights) {
        const auto* para = dynamic_cast<const Paratroops*>(&u);
        const auto* engineers = dynamic_cast<const Engineers*>(&u);
        // Prepared paratroops and engineers with a fortification under way count as able to act
        // even with no action points left.
        const bool can_act = u.action_points > 0 || (para && para->prepared) ||
                             (engineers && engineers->fortification_start_date);
        if (can_act && hq_friendly && selected_hq_->mode != 0 && selected_hq_->attachment_range_list->has(position_))
            silhouette(4);
    }
    // This is the reverse of the first highlight: with a unit selected, the friendly headquarters
    // it is attached to lights up, also when the list holds the position it moved to.
    if (w_.hq_attachment_highlights && w_.unit_position_selected) {
        if (const Ref<Hq> hq = unit_.as<Hq>(); hq && game_.friendly_unit(unit_)) {
            const List<MapPosition>& attached = *hq->attached_unit_list;
            if (attached.has(w_.last_unit_position_selected) ||
                (w_.unit_moved && attached.has(w_.unit_moved_to_position)))
                silhouette(1);
        }
    }
    const Ref<Unit>& air = selected_air_;
    const bool air_friendly = air && game_.friendly_unit(air);
    const bool intercept = w_.intercept_range_highlights && game_.friendly_unit(unit_) && air_friendly &&
                           (country_of(w_, u.country_id).mobilization == 100 || air->country_id == u.country_id) &&
                           range_weight_within(*air, false) && clear_weather();
    if (intercept) silhouette(2);
    // On the map surface a unit shows one of the two reaches; in the buffer it may show both.
    if ((!intercept || to_buffer_) && w_.escort_range_highlights && air_friendly &&
        (game_.enemy_unit_of_country(unit_, air->country_id) || u.country_id == air->country_id) &&
        range_weight_within(*air, true) && (!options_.fog_of_war || fog_.item(x_, y_) != 1) && clear_weather())
        silhouette(3);
    // With three-dimensional units the flag is painted in this half; otherwise paint_unit_rest
    // paints it. The opposite tests on three_d_units keep it from being drawn in both.
    if (w_.three_d_units && u.id == 0 && CountryIdConstants::is_minor_country_id(u.country_id)) paint_unit_flag();
}

void LayerPass::paint_unit_sprite() {
    // The unit is read from the map cell, not from unit_, which lets paint_partisan show a lent
    // unit. The cell must hold a unit, since it is dereferenced unchecked; without a frame nothing
    // is placed.
    if (const auto f = unit_picture_frame(w_, *c_.unit_map->item(x_, y_))) place(w_.unit_surface, w_.unit_sprite_array, *f);
}

void LayerPass::paint_unit_rest() {
    if (!zoom_0_ && !to_buffer_) return;
    if (unit_) {
        const Unit& u = *unit_;
        const bool fog_hides = options_.fog_of_war && fog_.item(x_, y_) == 1;
        const bool shown = (!w_.temporarily_hiding_units || w_.showing_supply) && (!fog_hides || ai_debugging_);
        if (shown && !w_.three_d_units && u.id == 0 && CountryIdConstants::is_minor_country_id(u.country_id))
            paint_unit_flag();
        if (!w_.temporarily_hiding_units && (!fog_hides || ai_debugging_)) {
            // Under fog, a tile with value 2 still shows the unit's strength, but its level and
            // carrier mode need value 3.
            const bool fully_seen = !options_.fog_of_war || ai_debugging_ || fog_.item(x_, y_) == 3;
            const bool mode = game_.friendly_unit(unit_) && !w_.playing_replay;
            if (to_buffer_) {
                if (w_.unit_strength_values) w_.draw_unit_strength_to_buffer(x_, y_, 0, 0, false);
                if (w_.research_values && fully_seen) w_.draw_unit_level_to_buffer(x_, y_, 0, 0, false);
                if (mode) w_.draw_unit_mode_to_buffer(x_, y_, 0, 0, false);
                if (fully_seen) w_.draw_carrier_mode_to_buffer(x_, y_, 0, 0, false);
            } else {
                if (w_.unit_strength_values) w_.draw_unit_strength_on_map_surface(x_, y_);
                if (w_.research_values && fully_seen) w_.draw_unit_level_on_map_surface(x_, y_);
                if (mode) w_.draw_unit_mode_on_map_surface(x_, y_);
                if (fully_seen) w_.draw_carrier_mode_on_map_surface(x_, y_);
            }
        }
    }
    // Partisans are shown on the full-size map only.
    if (!to_buffer_ && w_.showing_partisans && on_list(w_.partisan_position_list)) paint_partisan();
}

void LayerPass::paint_partisan() {
    int32_t country = 0;
    if (tile_ && CountryIdConstants::is_major_country_id(tile_->country_id)) {
        country = tile_->country_id;
    } else if (tile_) {
        const int32_t alignment = country_of(w_, tile_->country_id).alignment;
        // A major country uses its own id; for others the alignment chooses 9 or 10, and any other
        // alignment leaves 0, which ends the call below.
        country = alignment == 2 ? 9 : alignment == 1 ? 10 : 0;
    }
    // A tile of no side has no partisans to show.
    if (country == 0) return;
    // The list is stepped through in blocks of 53 per country, so country 9 gives 472 and country
    // 10 gives 525. The deep copy keeps the edge change below out of the shared sprite data.
    const Ref<Unit> partisan = deep_copy(game_.unit_sprite_data_list.read()->i_th(53 * country - 5)).cast<Unit>();
    partisan->set_edge_id(partisan->edge_id | (country_of(w_, partisan->country_id).mirrored_units ? 32 : 8));
    {
        // The partisan is lent to the unit cell because paint_unit_sprite looks there. The inner
        // braces end the loan as soon as the counter and picture are drawn.
        const BorrowedUnitCell borrowed(game_, position_, partisan);
        w_.draw_counter_on_map_surface(x_, y_);
        paint_unit_sprite();
    }
    // The symbol list runs parallel to the position list, so both must keep the same order and
    // length. The caller has already checked that this position is listed.
    const int32_t symbol = w_.partisan_symbol_list->i_th(w_.partisan_position_list->index_of(position_));
    if (symbol == 0) place(w_.selection_surface, w_.selection_sprite_array, 7);
}

}  // namespace qz7
