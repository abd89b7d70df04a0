#pragma once
// The entrench dialog in the real window: a unit of the player that has not moved is right-clicked and
// its menu's Entrench clicked; the preview is looked at, the arrow that turns the front clicked, and the
// preview must change with the sides chosen (the picture is kept); Cancel closes the dialog.
#include <string>

#include "engine/core/values.h"
#include "platform/gfx/bitmap.h"
#include "tests/smoke/reinforce_steps.h"

namespace qz7::smoke {

class EntrenchSteps {
  public:
    static constexpr int kFirstStep = 280;
    static constexpr int kLastStep = 289;
    static constexpr int kDone = kPlayersScreenStep;
    using Hooks = ContextMenuSteps::Hooks;

    bool wanted() const { return !screenshot_path.empty() && !started; }
    // One step per tick from kFirstStep; returns the next step.
    int step(qz7::MainWindow& w, int current, const Hooks& hooks);

    std::string screenshot_path;
    bool started = false;
    bool ok = false;

  private:
    int ticks_ = 0;
    qz7::MapPosition unit_;
    plat::gfx::Bitmap before_;
};

}  // namespace qz7::smoke
