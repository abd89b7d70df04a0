#pragma once
// The reinforce dialog in the real window: a unit of the player short of strength is right-clicked, its
// menu's Reinforce item clicked, and the dialog that opens must write its lines, the points line right
// of the max button among them, inside its frame (the picture is kept); Cancel closes it.
#include <SDL.h>

#include <functional>
#include <string>

#include "engine/core/values.h"
#include "tests/smoke/context_menu_steps.h"

namespace plat::ui {
class PopupMenuWindow;
}

namespace qz7::smoke {

// A right click, as push_button gives it.
void push_right_click(SDL_Window* window, int x, int y);
// Clicks the item of a unit's open menu that gives command id, unless it is greyed or missing.
enum class MenuClick { clicked, grayed, missing };
MenuClick click_menu_item(plat::ui::PopupMenuWindow& menu, int32_t id, const std::function<void(int, int)>& click);

class ReinforceSteps {
  public:
    static constexpr int kFirstStep = 270;
    static constexpr int kLastStep = 279;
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
};

}  // namespace qz7::smoke
