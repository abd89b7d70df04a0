// The campaign's map texts on the map surface, each in its own font, colours and placement. A text
// that does not fit wholly inside the visible map is not written at all.
#include <map>
#include <tuple>

#include "app/failure_handling.h"
#include "platform/gfx/text.h"
#include "window/map_painting.h"

namespace qz7 {

namespace {
// The font of a map text, made once per face, size, weight and slant for the run.
const plat::gfx::FontRef& map_text_font(const Font& f) {
    // The look-up puts an empty entry in for a new key, and the block below fills it once. The map
    // never moves its entries, so the returned reference stays good while other fonts are added.
    static std::map<std::tuple<std::string, int32_t, int32_t, bool>, plat::gfx::FontRef> fonts;
    plat::gfx::FontRef& font = fonts[{f.face_name, f.size, f.weight, f.italic}];
    if (!font) {
        plat::gfx::LogFont lf;
        lf.height = f.size;
        lf.weight = f.weight;
        lf.italic = f.italic;
        lf.charset = plat::gfx::DEFAULT_CHARSET;
        // Quality depends on the slant alone, which is part of the key, so two texts sharing an
        // entry never need different qualities.
        lf.quality = f.italic ? plat::gfx::CLEARTYPE_QUALITY : plat::gfx::DEFAULT_QUALITY;
        lf.face = f.face_name;
        font = plat::gfx::create_font(lf);
    }
    return font;
}

// Measures without drawing, and puts the former font back so that the context leaves as it came.
plat::gfx::Rect text_extent(plat::gfx::Dc& dc, const std::string& text, const plat::gfx::FontRef& font) {
    const plat::gfx::FontRef previous = dc.select(font);
    plat::gfx::Rect r{0, 0, 32767, 32767};
    plat::gfx::draw_text(dc, text, r, plat::gfx::DT_CALCRECT | plat::gfx::DT_EXPANDTABS | plat::gfx::DT_NOPREFIX);
    dc.select(previous);
    // An empty text gets an empty box, whatever is left in r, which began 32767 wide and high.
    if (text.empty()) return {0, 0, 0, 0};
    return r;
}
}  // namespace

// A text must exist at (x, y), as it is read unchecked; the layer loop below tests for it first.
void MainWindow::draw_text_on_map_surface(int32_t x, int32_t y) try {
    if (lost_surfaces()) return;
    const MapText& t = *campaign_of(*this).text_map->item(x, y);
    const plat::gfx::FontRef& font = map_text_font(*t.font);
    const TileCorner corner = map_surface_corner(*this, x, y);
    // The stored offsets are centred on 128 and 64, which mean the tile corner itself: a corner at
    // 192 with horizontal 100 puts the left edge at 164.
    const int32_t left = corner.px + t.horizontal - 128;
    const int32_t top = corner.py + t.vertical - 64;
    // One context serves both the measuring and the writing, and its destructor gives it back on
    // the early return below as well.
    SurfaceDc surface(*map_surface);
    const plat::gfx::Rect extent = text_extent(surface.dc(), t.text, font);
    const plat::gfx::Rect box{left, top, left + extent.width(), top + extent.height()};
    if (box.left < 0 || box.right >= visible_map_pixel_width() || box.top < 0 || box.bottom >= visible_map_pixel_height())
        return;
    DrawingRoutines::draw_outlined_text(surface.dc(), &surface.dc(), t.text, box, TEXT_CENTRED, font,
                                        static_cast<plat::gfx::ColorRef>(t.color),
                                        static_cast<plat::gfx::ColorRef>(t.background), t.shade, false,
                                        t.heavy_shade);
}
QZ7_WINDOW_GUARD("draw_text_on_map_surface")

void MainWindow::draw_text_layer_on_map_surface() try {
    // A window with no tiles has its end before its start, so the loops do not run.
    const VisibleTiles v = visible_tiles(*this);
    const Map<Ref<MapText>>& texts = *campaign_of(*this).text_map;
    for (int32_t y = v.y0; y <= v.y1; ++y)
        for (int32_t x = v.x0; x <= v.x1; ++x)
            if (v.painted(x, y) && texts.item(x, y)) draw_text_on_map_surface(x, y);
}
QZ7_WINDOW_GUARD("draw_text_layer_on_map_surface")

}  // namespace qz7
