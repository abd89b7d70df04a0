#pragma once
// The HUD of the first game screen of "Europe 1914" as a player meets it: the MPP table under the
// flags, the info bar describing a town and then a unit under the mouse, and the unit box written
// once the unit is clicked; a fallen country's town clicked, whose box must name the side holding it;
// then the selection is let go and the player's screen handed back.
#include <functional>
#include <string>

#include "engine/core/values.h"
#include "platform/gfx/bitmap.h"

namespace qz7 {
class MainWindow;
}

namespace qz7::smoke {

class TextFit;

// What the smoke driver lends a scenario: the player's hand and eyes on the real window.
struct SmokeHands {
    std::function<void(int, int)> click, move;
    std::function<plat::gfx::Bitmap()> screenshot;
    std::function<void(const std::string&, const plat::gfx::Bitmap&)> save_png;
};

class HudSteps {
  public:
    static constexpr int first_step = 70;
    static constexpr int last_step = 79;
    // The picture with the unit selected; the MPP table's goes beside it, its name ending "_mpp".
    std::string picture_path;
    bool started = false;
    bool mpp_table_seen = false, town_described = false, unit_described = false, unit_box_written = false;
    // The texts drawn, to read the resource box's lines by; with none the fallen town is not looked at.
    const TextFit* texts = nullptr;
    // A town of a fallen country on the view (occupied Luxembourg), and whether its box read right.
    bool fallen_town_read = true;

    // One tick at `step`; the step to go on with: the player's screen once it is over.
    int run(MainWindow& w, int step, const SmokeHands& hands);
    bool ok() const {
        return mpp_table_seen && town_described && unit_described && unit_box_written && fallen_town_read;
    }

  private:
    int let_go(MainWindow& w, const SmokeHands& hands);
    MapPosition town_, unit_, fallen_;
    plat::gfx::Bitmap before_;
    int waited_ = 0;
};

}  // namespace qz7::smoke
