#pragma once
// The overlays of the composed map under test: the frames one sheet put onto a tile's own corner, the
// lines and polygons drawn into a surface, and the texts written into one.
#include <string>
#include <vector>

#include "tests/window/map_painting_fixture.h"
#include "tools/campaign/campaign_defaults.h"

namespace qz7::test {

class OverlayTest : public MapPaintingTest {
  protected:
    // The frames of the sheet file drawn with their corner on tile (x, y), in order.
    std::vector<int32_t> frames_on_tile(const BlitRecorder& r, const std::string& file, int32_t x, int32_t y) {
        const MainWindow& w = main();
        const int32_t left = 64 * (x - w.map_offset_x), top = 64 * (y - w.map_offset_y) + (x % 2 != 0 ? 32 : 0);
        std::vector<int32_t> out;
        for (const MapBlit& b : blits_of(r, file))
            if (b.dest.left == left && b.dest.top == top) out.push_back(b.frame);
        return out;
    }
    // The lines (not polygons) drawn so far into the surface's device contexts.
    std::vector<plat::gfx::ShapeDrawn> lines() const {
        std::vector<plat::gfx::ShapeDrawn> out;
        for (const auto& s : nb->shapes)
            if (!s.polygon) out.push_back(s);
        return out;
    }
    std::vector<plat::gfx::ShapeDrawn> polygons() const {
        std::vector<plat::gfx::ShapeDrawn> out;
        for (const auto& s : nb->shapes)
            if (s.polygon) out.push_back(s);
        return out;
    }
    std::vector<std::string> texts_written() const {
        std::vector<std::string> out;
        for (const auto& t : nb->texts) out.push_back(t.text);
        return out;
    }
};

}  // namespace qz7::test
