#pragma once
// The unit context menu in the real window: a right click on a unit of the player opens the menu (its
// picture is kept), Esc leaves it, and a left click on another unit of the player must select that
// unit: the closed menu leaves nothing behind that swallows the click.
#include <SDL.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/values.h"
#include "platform/gfx/bitmap.h"
#include "tests/smoke/picture_steps.h"
#include "tests/smoke/players_screen_step.h"

namespace qz7 {
class GameDialog;
class MainWindow;
}

namespace plat::ui {
class PopupMenuWindow;
class Window;
}

namespace qz7::smoke {

// A click of the mouse button as SDL delivers it, at a point of the game's logical screen.
void push_button(SDL_Window* window, int x, int y, Uint8 button);
// A right click, as push_button gives it.
void push_right_click(SDL_Window* window, int x, int y);
// Clicks the item of a unit's open menu that gives command id, unless it is greyed or missing.
enum class MenuClick { clicked, grayed, missing };
MenuClick click_menu_item(plat::ui::PopupMenuWindow& menu, int32_t id, const std::function<void(int, int)>& click);

class ContextMenuSteps : public PictureSteps {
  public:
    static constexpr int kFirstStep = 150;
    static constexpr int kLastStep = 159;

    struct Hooks {
        std::function<void(int, int)> click;
        std::function<SDL_Window*()> window;
        std::function<plat::gfx::Bitmap()> screenshot;
        std::function<void(const std::string&, const plat::gfx::Bitmap&)> save_png;
        std::function<void(qz7::MainWindow&, int)> press_game_button;
    };

    // One step per tick from kFirstStep; returns the next step.
    int step(qz7::MainWindow& w, int current, const Hooks& hooks);

  private:
    // Two units of the player on the view: the one right-clicked and the one clicked afterwards.
    bool find_units(qz7::MainWindow& w);
    qz7::MapPosition first_, second_;
};

// A command given from a unit's menu as the player gives it: the unit right-clicked, its menu awaited
// and let paint, and the command's item clicked. `what` names the run on stderr.
class UnitMenuCommand {
  public:
    enum class Progress { waiting, clicked, failed };
    // Right-clicks the unit at p, which must be on the view.
    void right_click(qz7::MainWindow& w, const qz7::MapPosition& p, SDL_Window* window);
    // One tick after the right click: clicked once the command's item is clicked; failed (said on
    // stderr) when no menu opens, or it offers the command greyed or not at all.
    Progress click_item(int32_t command, const char* what, const char* item,
                        const std::function<void(int, int)>& click);
    // click_item as a driver's step: `current` while waiting, `failed` when it failed, the step after
    // `current` once clicked.
    int click_item_step(int current, int failed, int32_t command, const char* what, const char* item,
                        const std::function<void(int, int)>& click);

  private:
    int ticks_ = 0;
    qz7::MapPosition unit_;
};

// A dialog that a command of a unit's menu opens: a unit found and the command given from its menu,
// the dialog awaited and let paint; then the run's own look at it, and Cancel, which must close it.
class UnitDialogSteps : public PictureSteps {
  public:
    using Hooks = ContextMenuSteps::Hooks;
    virtual ~UnitDialogSteps() = default;

    // One step per tick from the run's first step; returns the next step.
    int step(qz7::MainWindow& w, int current, const Hooks& hooks);

  protected:
    UnitDialogSteps(int first_step, const char* what, int32_t command, const char* item)
        : first_step_(first_step), what_(what), command_(command), item_(item) {}
    // The unit whose menu is opened; none when there is no such unit on the view.
    virtual std::optional<qz7::MapPosition> find_unit(qz7::MainWindow& w) = 0;
    // The command's dialog if it is the modal window.
    virtual qz7::GameDialog* dialog_of(plat::ui::Window* modal) const = 0;
    // One tick of the look at the painted dialog; true once it is over (ok set, the picture kept).
    virtual bool look(qz7::GameDialog& dialog, const Hooks& hooks) = 0;
    virtual plat::gfx::Rect cancel_rect(qz7::GameDialog& dialog) const = 0;

  private:
    const int first_step_;
    const char* const what_;
    const int32_t command_;
    const char* const item_;
    UnitMenuCommand menu_;
};

}  // namespace qz7::smoke
