// One layer of the map painted over the visible tiles onto the map surface, or into the map buffer at
// the zoomed-out sizes: the frame of the painter (the layer told apart by identity, the order of the
// tiles, the look-ups), the tests its steps share, and the ground layers. The unit layer's own steps
// are in map_unit_layer.cpp.
#include "app/failure_handling.h"
#include "window/map/map_layer_pass.h"
#include "window/map/tile_light_rule.h"

namespace qz7 {

using plat::ddraw::SurfaceRef;

LayerPass::LayerPass(MainWindow& w, const MainWindow::MapLayer& layer, const SpriteArray& sprites,
                     const SurfaceRef& surface, LayerTarget target)
    : w_(w), game_(*w.game), c_(*game_.campaign), options_(*game_.options), layer_(layer), sprites_(sprites),
      surface_(surface), unit_layer_(layer.is(c_.unit_map)), zoom_0_(w.zoom == 0),
      to_buffer_(target == LayerTarget::map_buffer), fog_(fog_view_map(w)), ai_debugging_(options_.ai && w.debug_ai) {
    if (!w.playing_replay && unit_layer_ && w.unit_position_selected) {
        const MapPosition selected = w.unit_moved ? w.unit_moved_to_position : w.last_unit_position_selected;
        const Ref<Unit>& u = c_.unit_map->item(selected);
        selected_hq_ = u.as<Hq>();
        if (u && (u->id == 13 || u->id == 19)) selected_air_ = u;
    }
}

void LayerPass::paint() {
    const VisibleTiles v = visible_tiles(w_);
    if (v.empty()) return;
    for (int32_t y = v.y0; y <= v.y1; ++y) {
        // The upper (even) tiles of a row first, then its lower (odd) ones, which the view cuts off in
        // the last row.
        for (int32_t parity = 0; parity <= 1; ++parity) {
            if (parity == 1 && y == v.y1) break;
            for (int32_t x = v.x0 + ((v.x0 % 2) != parity ? 1 : 0); x <= v.x1; x += 2) {
                look_up(x, y);
                paint_tile();
            }
        }
    }
}

void LayerPass::look_up(int32_t x, int32_t y) {
    x_ = x, y_ = y;
    position_ = MapPosition{x, y};
    tile_ = c_.tile_map->item(x, y).get();
    resource_ = c_.resource_map->item(x, y);
    unit_ = c_.unit_map->item(x, y);
    lit_.reset();
}

void LayerPass::paint_tile() {
    if (unit_layer_) {
        if (to_buffer_)
            paint_buffer_resource();
        else
            paint_resources_and_symbols();
    }
    if (!to_buffer_ && layer_.is(c_.terrain_map) && w_.terrain_position_selected &&
        position_ == w_.last_terrain_position_selected)
        place(w_.selection_surface, w_.selection_sprite_array, 3);
    if (paint_national_tile()) return;
    if (unit_layer_) paint_unit_first_half();
    paint_layer_cell();
    if (unit_layer_) paint_unit_rest();
}

bool LayerPass::paint_national_tile() {
    if (!w_.national_colors || surface_ != w_.national_tile_surface) return false;
    // Each controlling country has its own run of 72 tile frames.
    if (tile_ && tile_->country_id != 0) place(surface_, sprites_, tile_->index + 72 * (tile_->control_id - 1));
    return true;
}

void LayerPass::paint_layer_cell() {
    const GameObject* cell = layer_.cell(x_, y_);
    if (!cell) return;
    const bool shown = !unit_layer_ || ((!w_.temporarily_hiding_units || w_.showing_supply) &&
                                        (!options_.fog_of_war || ai_debugging_ || fog_.item(x_, y_) != 1));
    if (!shown) {
        weather_overlay();
        return;
    }
    if (to_buffer_) {
        paint_buffer_cell(*cell);
        return;
    }
    if (surface_ != w_.unit_surface) {
        const bool resource_layer = layer_.is(c_.resource_map);
        if (!resource_layer || resource_visible()) {
            place(surface_, sprites_, cell->index);
            if (resource_layer) {
                if (const Ref<Fortification> trench = c_.trench_map->item(x_, y_).as<Fortification>();
                    trench && fortification_visible(*trench))
                    place(w_.resource_surface, w_.resource_sprite_array, trench->index);
            }
        }
    } else if (zoom_0_) {
        paint_unit_sprite();
        weather_overlay();
    }
    if (w_.playing_replay) return;
    const SurfaceRef* light = nullptr;
    if (surface_ == w_.tile_surface && zoom_0_)
        light = &w_.light_tile_surface;
    else if (surface_ == w_.river_surface)
        light = &w_.light_river_surface;
    else if (surface_ == w_.terrain_surface)
        light = &w_.light_terrain_surface;
    if (light && lit()) place(*light, sprites_, cell->index);
}

bool LayerPass::lit() {
    if (!lit_) lit_ = lit_by_unit_action(w_, position_, fog_, LightRule::full);
    return *lit_;
}

bool LayerPass::clear_weather() const { return weather_shown_at(w_, x_, y_) == 0; }

void LayerPass::weather_overlay() {
    // The zoomed map gets its weather in the buffer.
    if (!zoom_0_ && !to_buffer_) return;
    if (const int32_t secondary = weather_shown_at(w_, x_, y_))
        place(lit() ? w_.light_weather_surface : w_.weather_surface, w_.weather_sprite_array, secondary);
}

// Whose resource it is follows from the tile's controller, so a fortification of the trench map
// shares the test.
bool LayerPass::resources_seen() const {
    if (!options_.fog_of_war || ai_debugging_) return true;
    if (!w_.playing_replay)
        return c_.fog_of_war_map->item(x_, y_) == 3 || c_.resource_fog_of_war_map->item(x_, y_) == 3 ||
               game_.friendly_resource(resource_, position_);
    return c_.ai_fog_of_war_map->item(x_, y_) == 3 || game_.enemy_resource(resource_, position_);
}

bool LayerPass::resource_visible() const {
    if (c_.tuvo) return true;
    const auto* fortification = dynamic_cast<const Fortification*>(resource_.get());
    // Only fortifications that an overrun destroys hide under the fog.
    if (!fortification || fortification->id != 6 || !fortification->destroy_on_overrun) return true;
    return resources_seen();
}

bool LayerPass::fortification_visible(const Fortification& f) const {
    return !f.destroy_on_overrun || resources_seen();
}

void LayerPass::place(const SurfaceRef& surface, const std::optional<SpriteArray>& frames, int32_t k) {
    if (frames) place(surface, *frames, k);
}

void LayerPass::place(const SurfaceRef& surface, const SpriteArray& frames, int32_t k) {
    if (k < 1 || k > frames.count()) return;
    if (to_buffer_)
        w_.draw_sprite_to_buffer(surface, frames.item(k), x_, y_, 0, 0, false);
    else
        w_.draw_sprite_on_map_surface(surface, frames.item(k), x_, y_);
}

void MainWindow::draw_map_layer_on_map_surface(const MapLayer& layer, const SpriteArray& sprites,
                                               const plat::ddraw::SurfaceRef& surface) try {
    LayerPass(*this, layer, sprites, surface).paint();
}
QZ7_WINDOW_GUARD("draw_map_layer_on_map_surface")

void MainWindow::draw_map_layer_to_buffer(const MapLayer& layer, const SpriteArray& sprites,
                                          const plat::ddraw::SurfaceRef& surface) try {
    LayerPass(*this, layer, sprites, surface, LayerTarget::map_buffer).paint();
}
QZ7_WINDOW_GUARD("draw_map_layer_to_buffer")

}  // namespace qz7
