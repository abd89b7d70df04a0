#pragma once
// A campaign's victory conditions picture, full size over the dialog that opened it, with one button
// that closes it: from the campaign selection, and from the options during a game.
#include <string>
#include <vector>

#include "dialogs/frame/game_dialog.h"

namespace qz7 {

class VictoryConditionsDialog : public GameDialog {
  public:
    // `opener` is the dialog it covers.
    explicit VictoryConditionsDialog(GameDialog& opener);
    std::string class_name() const override { return "victory_conditions_dialog"; }
    MainWindow& guard_window() override;

    // Shows the picture at `picture_path` until it is closed.
    void activate_dialog(plat::ui::Window& main, const std::string& picture_path);

    void setup_dialog() override;
    void on_paint() override;
    void on_menu_command(int id) override;
    std::vector<plat::gfx::Rect> button_rect_array() override { return {close_button_rect()}; }
    const char* button_caption_key(int32_t n) const override { return nth_key({"#BUTTON_CLOSE="}, n); }
    plat::gfx::Rect close_button_rect() const;

    std::string path;
    MainWindow* main_window = nullptr;
    GameDialog* parent_window = nullptr;

  private:
    GameDialog& opener_;
};

class GameVictoryConditionsDialog final : public VictoryConditionsDialog {
  public:
    using VictoryConditionsDialog::VictoryConditionsDialog;
    std::string class_name() const override { return "game_victory_conditions_dialog"; }
};

}  // namespace qz7
