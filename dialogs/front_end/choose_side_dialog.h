#pragma once
// The side choice of a new game: the Axis or the Allied button, and the computer's level and
// experience bonus on two arrow pairs; in a network game the first pair sets the turn timer instead.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/frame/game_dialog.h"
#include "dialogs/kit/arrow_pair.h"
#include "engine/core/values.h"

namespace qz7 {

class Options;

class ChooseSideDialog : public GameDialog {
  public:
    explicit ChooseSideDialog(MainWindow& main);
    std::string class_name() const override { return "choose_side_dialog"; }
    MainWindow& guard_window() override { return main_; }

    // Runs the dialog over `parent` until a side is chosen.
    void activate_dialog(plat::ui::Window& parent, bool network);

    void setup_dialog() override;
    void on_paint() override;
    void on_menu_command(int id) override;
    void on_mouse_move(int keys, int x, int y) override;
    void on_left_button_down(int keys, int x, int y) override;
    void on_left_button_up(int keys, int x, int y) override;
    void on_left_button_double_click(int keys, int x, int y) override;
    void on_destroy() override;
    std::vector<plat::gfx::Rect> button_rect_array() override;
    const char* button_caption_key(int32_t n) const override {
        return nth_key({"#BUTTON_AXIS=", "#BUTTON_ALLIES="}, n);
    }

    void draw_text_to_screen();
    void draw_arrows_to_screen();

    plat::gfx::Rect axis_button_rect() const;
    plat::gfx::Rect allied_button_rect() const;
    plat::gfx::Point first_arrows_corner() const;
    plat::gfx::Point second_arrows_corner() const;
    plat::gfx::Rect first_arrows_rect() const { return arrows.pair_rect(first_arrows_corner()); }
    plat::gfx::Rect second_arrows_rect() const { return arrows.pair_rect(second_arrows_corner()); }
    plat::gfx::Rect first_value_text_rect() const;
    plat::gfx::Rect second_value_text_rect() const;

    // The timer's minutes; hours and seconds stay 0.
    Time master_play_time;
    ArrowPair arrows;
    MainWindow* parent_window = nullptr;
    bool network_game = false;
    bool up_arrow_down = false;
    bool down_arrow_down = false;

  private:
    Options& options() const;
    int32_t timer() const { return master_play_time.minute; }
    void draw_help_text(const std::string& key);
    MainWindow& main_;
};

}  // namespace qz7
