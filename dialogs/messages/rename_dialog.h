#pragma once
// Renaming the selected unit: the typed name goes into a hidden edit and is drawn on the skin with an
// underscore for the caret. OK checks the name against the other units of the country and type and
// against the country's build list; a refused name brings up the warning box and the current name
// back into the editor.
#include <memory>
#include <string>
#include <vector>

#include "dialogs/frame/game_dialog.h"
#include "engine/core/ref.h"
#include "platform/ui/controls.h"

namespace qz7 {

class InformationMessageDialog;
class Unit;

class RenameDialog final : public GameDialog {
  public:
    explicit RenameDialog(MainWindow& main);
    ~RenameDialog() override;

    std::string class_name() const override { return "rename_dialog"; }
    MainWindow& guard_window() override;

    // The box of the warning, made on first use with this dialog as its owner.
    InformationMessageDialog& information_message_dialog();
    // The unit whose name is shown and changed: the unit carried by a transport, else the unit.
    Ref<Unit> named_unit() const;

    plat::gfx::Rect name_rect() const;
    plat::gfx::Rect okay_button_rect() const;
    plat::gfx::Rect cancel_button_rect() const;
    std::vector<plat::gfx::Rect> button_rect_array() override { return {okay_button_rect(), cancel_button_rect()}; }
    const char* button_caption_key(int32_t n) const override {
        return nth_key({"#OK=", "#BUTTON_CANCEL="}, n);
    }
    std::vector<plat::gfx::Rect> buttons_rect_array() { return button_rect_array(); }

    void setup_dialog() override;
    void on_paint() override;
    void on_timer(int id) override;
    void notify(plat::ui::Control& control, int code) override;
    void on_menu_command(int id) override;
    void on_destroy() override;

    MainWindow* parent_window = nullptr;
    plat::ui::Edit* edit = nullptr;
    Ref<Unit> unit;
    std::string name;

  private:
    void draw_name();
    void accept_or_refuse();
    // The editor holds the named unit's current name again, caret at its end, focused.
    void restore_current_name();
    std::unique_ptr<InformationMessageDialog> information_message_dialog_;
};

}  // namespace qz7
