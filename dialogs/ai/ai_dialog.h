#pragma once
// The computer opponent's planning information as plain text, one line per entry of a list box.
// Choosing an entry that names a map position "(x,y)" closes the box with that position, on which
// the opener centres the map.
#include <optional>
#include <string>

#include "dialogs/frame/modal_dialog.h"
#include "engine/core/values.h"

namespace qz7 {

class MainWindow;

class AiDialog : public ModalDialog {
  public:
    static constexpr int kTemplate = 106;
    static constexpr int kList = 1009;

    // make: the box over the main window.
    explicit AiDialog(MainWindow& main) : main_(main), parent_window(&main) {}
    std::string class_name() const override { return "ai_dialog"; }
    MainWindow& guard_window() { return main_; }

    // Shows the text; returns the result (1 by OK, Enter or a chosen position, 2 by Esc or the close
    // box). map_position holds the chosen position, none otherwise.
    int activate_dialog(const std::string& text);

    void setup_dialog() override;
    void notify(plat::ui::Control& control, int code) override;

    std::string message;
    std::optional<MapPosition> map_position;

  private:
    MainWindow& main_;

  public:
    MainWindow* parent_window;
};

}  // namespace qz7
