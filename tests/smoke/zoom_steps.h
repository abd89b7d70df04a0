#pragma once
// The wheel in a started game: out to zoom 2, out to the whole-map view and back in to full size, each
// view checked by its pixels and the zoomed ones saved.
#include <functional>
#include <set>
#include <string>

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
    plat::gfx::Bitmap full_size_, zoomed_;
    int ticks_ = 0;
};

}  // namespace smoke
