#pragma once
// Unload in the real window: a land unit of the player beside a friendly port goes aboard a transport
// from its menu (the price answered "yes"), the transport in the port is right-clicked and its menu's
// Unload clicked, and a lit tile of the coast clicked. Right after the landing, with nothing selected,
// the unit box and the MPP box must be drawn again (the logo and the MPP table), not left as the bare
// boxes of the unloading (the picture is kept).
#include "platform/gfx/bitmap.h"
#include "tests/smoke/context_menu_steps.h"

namespace qz7::smoke {

class UnloadSteps : public PictureSteps {
  public:
    static constexpr int kFirstStep = 320;
    static constexpr int kLastStep = 329;
    using Hooks = ContextMenuSteps::Hooks;

    // One step per tick from kFirstStep; returns the next step.
    int step(qz7::MainWindow& w, int current, const Hooks& hooks);

  private:
    UnitMenuCommand menu_;
    qz7::MapPosition port_, coast_;
    plat::gfx::Bitmap bare_;
};

}  // namespace qz7::smoke
