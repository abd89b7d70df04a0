#pragma once
// The HUD of a game on a 20 x 14 map of the builder (the Axis west of column 10, the Allies east of it,
// the sea around), with the texts that the boxes wrote read back from the DrawText recorder: the face
// of each line, without its shadow or outline.
#include <string>
#include <vector>

#include "engine/game.h"
#include "tests/window/map_painting_fixture.h"

namespace qz7::test {

struct HudLine {
    std::string text;
    plat::gfx::Rect rect;
    plat::gfx::ColorRef colour = 0;
};

class HudTest : public MapPaintingTest {
  protected:
    void start_hud(const qz7::testing::CampaignBuilder& b,
                   const std::function<void(Campaign&)>& adjust = {}) {
        start_painting(b, adjust);
        make_hud();
    }
    void start_hud(const std::function<void(Campaign&)>& adjust = {}) {
        start_hud(qz7::testing::CampaignBuilder(20, 14), adjust);
    }
    Game& game() { return *main().game; }
    Country& country(int32_t id) { return *game().country(id); }
    // The faces written into the client buffer since the recorder was last cleared.
    std::vector<HudLine> faces() {
        std::vector<HudLine> out;
        for (const plat::gfx::TextDrawn& t : nb->texts)
            if (t.dc == main().client_buffer_dc.get() && t.color != black)
                out.push_back({t.text, t.rect, t.color});
        return out;
    }
    // The face written into a rectangle, "" when none was.
    HudLine face_in(const plat::gfx::Rect& r) {
        HudLine found;
        for (const HudLine& l : faces())
            if (l.rect == r) found = l;
        return found;
    }
    std::string text_in(const plat::gfx::Rect& r) { return face_in(r).text; }
    plat::gfx::ColorRef buffer_pixel(int32_t x, int32_t y) {
        return main().client_buffer_dc->get_pixel(x, y) & 0xFFFFFF;
    }
};

}  // namespace qz7::test
