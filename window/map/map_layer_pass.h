#pragma once
// One call of the map layer painter: what it looks up once per call and per tile, the tests its steps
// share, and the steps of the unit layer (window/map/map_unit_layer.cpp).
#include <optional>

#include "window/map/map_layer.h"
#include "window/map_painting.h"

namespace qz7 {

// Puts a copy into a cell of the game's unit map for the time of one tile; the cell gets back what it
// held however the drawing ends. Both swaps are reported, as every write to the unit map is.
class BorrowedUnitCell {
  public:
    BorrowedUnitCell(Game& game, const MapPosition& p, const Ref<Unit>& stand_in)
        : game_(game), grid_(*game.campaign->unit_map), position_(p), kept_(grid_.item(p)) {
        grid_.put(stand_in, position_);
        game_.movement_state_changed_at(position_);
    }
    ~BorrowedUnitCell() {
        grid_.put(kept_, position_);
        game_.movement_state_changed_at(position_);
    }
    BorrowedUnitCell(const BorrowedUnitCell&) = delete;
    BorrowedUnitCell& operator=(const BorrowedUnitCell&) = delete;

  private:
    Game& game_;
    Map<Ref<Unit>>& grid_;
    MapPosition position_;
    Ref<Unit> kept_;
};

// Where a pass draws: onto the full-size map surface, or into the map buffer at the tile size of the
// current zoom, where only the lit and national tiles and the units with their marks are drawn.
enum class LayerTarget { map_surface, map_buffer };

class LayerPass {
  public:
    LayerPass(MainWindow& w, const MainWindow::MapLayer& layer, const SpriteArray& sprites,
              const plat::ddraw::SurfaceRef& surface, LayerTarget target = LayerTarget::map_surface);

    void paint();

  private:
    friend class UnitLayerSteps;

    // Per tile.
    void look_up(int32_t x, int32_t y);
    void paint_tile();
    void paint_layer_cell();
    // The cell's own frame; true when the layer drew it.
    bool paint_national_tile();

    // Tests shared by the steps.
    bool lit();
    bool clear_weather() const;
    bool resources_seen() const;
    bool resource_visible() const;
    bool fortification_visible(const Fortification& f) const;
    void weather_overlay();
    void place(const plat::ddraw::SurfaceRef& surface, const std::optional<SpriteArray>& frames, int32_t k);
    void place(const plat::ddraw::SurfaceRef& surface, const SpriteArray& frames, int32_t k);
    bool on_list(const Ref<List<MapPosition>>& list) const { return list->has(position_); }

    // The steps of the unit layer.
    void paint_resources_and_symbols();
    // The resource's marks: on a free tile, with no symbol over it and nothing hiding it.
    bool resource_marks_shown() const;
    void paint_resource_marks();
    void paint_buffer_resource();
    void paint_buffer_cell(const GameObject& cell);
    // The decorations of the unit on this tile, onto the map surface or into the buffer.
    void paint_counter();
    void paint_unit_flag();
    void paint_unit_first_half();
    void paint_unit_sprite();
    void paint_unit_rest();
    void paint_partisan();
    bool range_weight_within(const Unit& air, bool escort);

    MainWindow& w_;
    Game& game_;
    Campaign& c_;
    const Options& options_;
    const MainWindow::MapLayer& layer_;
    const SpriteArray& sprites_;
    const plat::ddraw::SurfaceRef& surface_;
    const bool unit_layer_;
    const bool zoom_0_;
    const bool to_buffer_;
    const IntLayer& fog_;
    const bool ai_debugging_;
    Ref<Hq> selected_hq_;
    Ref<Unit> selected_air_;

    int32_t x_ = 0, y_ = 0;
    MapPosition position_;
    Tile* tile_ = nullptr;
    Ref<Resource> resource_;
    Ref<Unit> unit_;
    std::optional<bool> lit_;
};

}  // namespace qz7
