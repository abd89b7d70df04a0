#pragma once
// The reinforce dialog in the real window: a unit of the player short of strength is right-clicked, its
// menu's Reinforce item clicked, and the dialog that opens must write its lines, the points line right
// of the max button among them, inside its frame (the picture is kept); Cancel closes it.
#include "tests/smoke/context_menu_steps.h"

namespace qz7::smoke {

class ReinforceSteps final : public UnitDialogSteps {
  public:
    static constexpr int kFirstStep = 270;
    static constexpr int kLastStep = 279;
    ReinforceSteps();

  private:
    std::optional<qz7::MapPosition> find_unit(qz7::MainWindow& w) override;
    qz7::GameDialog* dialog_of(plat::ui::Window* modal) const override;
    bool look(qz7::GameDialog& dialog, const Hooks& hooks) override;
    plat::gfx::Rect cancel_rect(qz7::GameDialog& dialog) const override;
};

}  // namespace qz7::smoke
