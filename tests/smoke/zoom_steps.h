#pragma once
// The wheel in a started game: out to zoom 2, out to the whole-map view and back in to full size, each
// view checked by its pixels and the zoomed ones saved; the game menu and the MPP box must keep the
// place and the look they have at full size at every zoom.
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "tests/smoke/players_screen_step.h"

namespace qz7 {
class MainWindow;
}

namespace smoke {

// What the zoom run asks of the driver.
struct ZoomHooks {
    // One notch of the wheel: -1 towards the player (out), 1 away (in).
    std::function<void(int notches)> wheel;
    std::function<plat::gfx::Bitmap()> screenshot;
    std::function<void(const std::string& path, const plat::gfx::Bitmap& shot)> save_png;
    // The campaign's map texts written at zoom 2 since the last call.
    std::function<std::set<std::string>()> written_zoomed;
    // The map's names forgotten before the view is composed again, and those of the composition since
    // that the screen does not show whole (with the share of their letters seen).
    std::function<void()> forget_names;
    std::function<std::vector<std::pair<std::string, int>>(const plat::gfx::Bitmap&)> hidden_names;
};

class ZoomSteps {
  public:
    static constexpr int first_step = 80;
    static constexpr int last_step = 89;

    std::string zoom2_path, war_map_path;
    bool ok = false, done = false;

    bool wanted() const { return !zoom2_path.empty() && !done; }
    // One tick of the run from `step`, on the player's screen or not; answers the step to go on with:
    // one of this run's while it lasts, the player's screen once it is over.
    int step(qz7::MainWindow& w, int step, bool players_screen, const ZoomHooks& hooks);

  private:
    bool frame_kept(qz7::MainWindow& w, const plat::gfx::Bitmap& shot);
    bool names_shown(qz7::MainWindow& w, const plat::gfx::Bitmap& shot, const ZoomHooks& hooks);
    int blink_ticks_ = 0;
    plat::gfx::Bitmap full_size_, zoomed_;
    std::vector<std::pair<const char*, plat::gfx::Rect>> places_;
    int ticks_ = 0;
};

}  // namespace smoke
