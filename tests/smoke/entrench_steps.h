#pragma once
// The entrench dialog in the real window: a unit of the player that has not moved is right-clicked and
// its menu's Entrench clicked; the preview is looked at, the arrow that turns the front clicked, and the
// preview must change with the sides chosen (the picture is kept); Cancel closes the dialog.
#include "platform/gfx/bitmap.h"
#include "tests/smoke/context_menu_steps.h"

namespace qz7::smoke {

class EntrenchSteps final : public UnitDialogSteps {
  public:
    static constexpr int kFirstStep = 280;
    static constexpr int kLastStep = 289;
    EntrenchSteps();

  private:
    std::optional<qz7::MapPosition> find_unit(qz7::MainWindow& w) override;
    qz7::GameDialog* dialog_of(plat::ui::Window* modal) const override;
    bool look(qz7::GameDialog& dialog, const Hooks& hooks) override;
    plat::gfx::Rect cancel_rect(qz7::GameDialog& dialog) const override;

    // Ticks since the front was turned, or -1 before.
    int turned_ticks_ = -1;
    plat::gfx::Bitmap before_;
};

}  // namespace qz7::smoke
