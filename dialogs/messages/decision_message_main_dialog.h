#pragma once
// The yes-or-no box of a campaign decision: the skin and buttons of the event country's major, the
// event's picture from the campaign media folder, or else its text; button 0 (or Enter) answers yes
// (6), button 1 no (7), Esc and command 40003 end with 2.
#include <cstdint>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "dialogs/frame/game_dialog.h"
#include "platform/gfx/color.h"

namespace qz7 {

class DecisionMessageMainDialog : public GameDialog {
  public:
    explicit DecisionMessageMainDialog(MainWindow& main) : GameDialog(main), main_(main) {}
    std::string class_name() const override { return "decision_message_dialog"; }
    MainWindow& guard_window() override { return main_; }
    KeyCommands key_commands() const override { return KeyCommands::enter_and_escape; }

    // Asks the question and returns the answer (result_id). The picture and sound names are trimmed
    // in place, so the event keeps its trimmed texts.
    int activate_dialog(plat::ui::Window& parent, const std::string& a_message, std::string& image_names,
                        std::string& sound_names, int32_t a_country_id, plat::gfx::ColorRef a_text_rgb,
                        plat::gfx::ColorRef a_shadow_rgb);

    void setup_dialog() override;
    void on_paint() override;
    void on_menu_command(int id) override;
    void on_destroy() override;
    void on_left_button_down(int keys, int x, int y) override;
    void on_left_button_up(int keys, int x, int y) override;
    void on_left_button_double_click(int keys, int x, int y) override;
    void on_mouse_move(int keys, int x, int y) override;
    std::vector<plat::gfx::Rect> button_rect_array() override;
    const char* button_caption_key(int32_t n) const override {
        return nth_key({"#BUTTON_YES=", "#BUTTON_NO="}, n);
    }
    int32_t return_button_menu_constant(int32_t button) override;
    void draw_message_to_screen();
    bool has_image_in_media_folder();
    bool has_sound_in_media_folder();
    plat::gfx::Rect message_text_rect() const;
    plat::gfx::Rect yes_button_rect() const;
    plat::gfx::Rect no_button_rect() const;

    plat::gfx::BitmapRef image_bitmap;
    std::string message;
    MainWindow* parent_window = nullptr;
    std::vector<std::string> image_list;
    std::vector<std::string> sound_list;
    plat::gfx::ColorRef text_rgb = 0;
    plat::gfx::ColorRef shadow_rgb = 0;
    int32_t country_id = 0;

  private:
    // The major whose skin the box wears: the country's parent, or, when the interface has no skin
    // for it, the first major of the country's side.
    int32_t skin_major();
    MainWindow& main_;
};

}  // namespace qz7
