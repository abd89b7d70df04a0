// Previews of a move drawn over a clean copy of the map in the buffer of the current zoom: the way the
// selected unit would take to the tile under the mouse (red), the route the player laid out step by
// step (black) and the step of unloading units (red). The callers copy the map into the buffer before
// and show the buffer after.
#include <string>

#include "app/failure_handling.h"
#include "app/vorn_timer.h"
#include "engine/core/numeric.h"
#include "window/map_painting.h"

namespace qz7 {

using namespace plat::gfx;
using plat::ddraw::SurfaceRef;

namespace {

// One preview in the buffer: the pen on the buffer's device context while the lines and the label
// are drawn, then the end marker blitted from the selection sheet of the current zoom.
class Preview {
  public:
    Preview(MainWindow& w, ColorRef colour)
        : w_(w), buffer_(w.zoom == 0 ? w.map_buffer_surface : w.zoom_buffer_surface) {
        if (!buffer_) raise_void_call();
        dc_.emplace(*buffer_);
        old_pen_ = dc_->dc().select(create_pen(PS_SOLID, 1, colour));
    }
    ~Preview() { close(); }
    Preview(const Preview&) = delete;
    Preview& operator=(const Preview&) = delete;

    // Whether nothing may be drawn: a surface of the view is lost.
    static bool lost(MainWindow& w) {
        if (w.lost_surfaces()) return true;
        const SurfaceRef& buffer = w.zoom == 0 ? w.map_buffer_surface : w.zoom_buffer_surface;
        return buffer && buffer->is_lost() == plat::ddraw::DDERR_SURFACELOST;
    }

    // A line between the centres of two tiles; consecutive positions of a path are neighbours, so the
    // line from one centre to the next is its step.
    void line(const MapPosition& from, const MapPosition& to) {
        const TileCorner a = buffer_tile_centre(w_, from.x, from.y), b = buffer_tile_centre(w_, to.x, to.y);
        dc_->dc().move_to(a.px, a.py);
        dc_->dc().line_to(b.px, b.py);
        end_ = b;
    }
    void path(const List<MapPosition>& positions) {
        for (int32_t i = 1; i < positions.count(); ++i) line(positions.i_th(i), positions.i_th(i + 1));
    }
    void end_at(const MapPosition& p) { end_ = buffer_tile_centre(w_, p.x, p.y); }

    // The label over the end point, then the pen and the device context given back.
    void label(const std::string& text) {
        DrawingRoutines::draw_outlined_text(dc_->dc(), nullptr, text,
                                            {end_.px - 10, end_.py - 10, end_.px + 10, end_.py + 10}, TEXT_CENTRED,
                                            Fonts::arial_14_semibold_font(), white, black, false, false, true);
        close();
    }

    // Frame k of the selection sheet of the current zoom, centred on the end point.
    void marker(int32_t k, const char* routine) {
        const bool zoomed = w_.zoom != 0;
        const SurfaceRef& sheet = zoomed ? w_.zoom_selection_surface : w_.selection_surface;
        const SpriteFrame* f = sheet_frame(zoomed ? w_.zoom_selection_sprite_array : w_.selection_sprite_array, k);
        if (!f) return;
        if (!sheet) raise_void_call();
        log_directx_failure(w_, routine,
                            DrawingRoutines::draw_sprite_to_surface(*buffer_, end_.px - w_.half_tile_width(),
                                                                    end_.py - w_.half_tile_height(), *sheet, *f, true,
                                                                    true));
    }
    TileCorner end() const { return end_; }

  private:
    void close() {
        if (!dc_) return;
        dc_->dc().select(old_pen_);
        dc_.reset();
    }
    MainWindow& w_;
    SurfaceRef buffer_;
    std::optional<SurfaceDc> dc_;
    PenRef old_pen_;
    TileCorner end_{0, 0};
};

// Units that fly straight to the tile: air units, prepared paratroops, and airships outside the
// later era's campaigns.
bool flies_straight(const Unit& u, bool tuvo) {
    if (u.id == 11) return !tuvo;
    if (u.id == 13 || u.id == 14 || u.id == 15) return true;
    const auto* para = dynamic_cast<const Paratroops*>(&u);
    return u.id == 6 && para && para->prepared;
}

}  // namespace

void MainWindow::draw_weighted_unit_movement_path_to_buffer(const MapPosition& position) try {
    const bool controlled = !unit_controlled_movement_list->is_empty();
    if (controlled) draw_unit_controlled_movement_path_to_buffer();
    List<Ref<MapEdge>>& range = *unit_movement_list;
    const int32_t i = game->return_edge_list_index(unit_movement_list, position);
    range.go_i_th(i);
    int32_t cost = round_half_away(range.item()->weight);
    if (controlled) cost += unit_controlled_movement_weight;
    const Ref<Unit>& unit = campaign_of(*this).unit_map->item(last_unit_position_selected);
    if (!unit) raise_void_call();
    if (Preview::lost(*this)) return;
    Preview preview(*this, red);
    const MapPosition start = range.first()->node1;
    if (flies_straight(*unit, campaign_of(*this).tuvo)) {
        preview.line(start, position);
    } else {
        VornDelay::wait_milliseconds(10);
        preview.path(*game->calculate_shortest_unit_movement_path(unit, start, position, unit_movement_list, false,
                                                                   false));
        preview.end_at(position);
    }
    preview.label(std::to_string(cost));
    preview.marker(2, "draw_weighted_unit_movement_path_to_buffer*");
}
QZ7_WINDOW_GUARD("draw_weighted_unit_movement_path_to_buffer")

void MainWindow::draw_unit_controlled_movement_path_to_buffer() try {
    if (Preview::lost(*this)) return;
    const List<MapPosition>& route = *unit_controlled_movement_list;
    // A route of one position has no line; its label and mark stand on that position.
    if (route.is_empty()) return;
    Preview preview(*this, black);
    preview.path(route);
    preview.end_at(route.last());
    preview.label(std::to_string(unit_controlled_movement_weight));
    const TileCorner e = preview.end();
    const Rect& g = game_rect;
    if (g.left <= e.px - 64 && e.px - 64 <= g.right && g.top <= e.py - 32 && e.py - 32 <= g.bottom)
        preview.marker(1, "draw_unit_controlled_path_to_buffer");
}
QZ7_WINDOW_GUARD("draw_unit_controlled_movement_path_to_buffer")

void MainWindow::draw_weighted_unit_unload_path_to_buffer(const MapPosition& position) try {
    if (Preview::lost(*this)) return;
    Preview preview(*this, red);
    preview.line(last_unit_position_selected, position);
    preview.label("1");
    preview.marker(2, "draw_weighted_unit_unload_path_to_buffer*");
}
QZ7_WINDOW_GUARD("draw_weighted_unit_unload_path_to_buffer")

}  // namespace qz7
