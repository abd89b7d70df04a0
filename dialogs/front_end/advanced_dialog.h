#pragma once
// The second page of the game options: ten display switches and four rule switches, each one line of
// "qz7.ini" rewritten at the click, and a button to the campaign's event scripts. The file is the only
// store: every paint and every press reads it again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/frame/game_dialog.h"
#include "dialogs/kit/switches.h"

namespace qz7 {

class OptionsDialog;
class ScriptDialog;

class AdvancedDialog : public GameDialog {
  public:
    static constexpr int32_t kSwitches = 14;

    AdvancedDialog(MainWindow& main, plat::ui::Window& parent);
    ~AdvancedDialog() override;
    std::string class_name() const override { return "advanced_dialog"; }
    MainWindow& guard_window() override { return main_; }

    void activate_dialog(plat::ui::Window& window);
    void setup_dialog() override;
    void on_paint() override;
    void on_mouse_move(int keys, int x, int y) override;
    void on_left_button_down(int keys, int x, int y) override;
    void on_left_button_up(int keys, int x, int y) override;
    void on_left_button_double_click(int keys, int x, int y) override;
    void on_menu_command(int id) override;
    void on_destroy() override;
    std::vector<plat::gfx::Rect> button_rect_array() override;
    const char* button_caption_key(int32_t n) const override {
        return nth_key({"#BUTTON_CLOSE=", "#BUTTON_EVENT_SCRIPTS="}, n);
    }
    int32_t return_button_menu_constant(int32_t button) override;

    void draw_switches_to_buffer();
    void draw_text_to_screen();
    void release_dialog_resources();
    ScriptDialog& script_dialog();

    plat::gfx::Rect close_button_rect() const;
    plat::gfx::Rect event_scripts_button_rect() const;
    // Switch n and its label, n from 1 to 14.
    plat::gfx::Rect switch_rect(int32_t n) const;
    plat::gfx::Rect advanced_text_rect(int32_t n) const;

    static const char* switch_key(int32_t n);
    // May switch n be clicked now (its label is then gold).
    bool switch_enabled(int32_t n) const;
    // What switch n shows from the loaded settings.
    SwitchLook switch_look(int32_t n) const;

    SwitchPictures switches;
    OptionsDialog* parent_window = nullptr;
    MainWindow* main_window = nullptr;

  protected:
    void draw_buffered_contents() override { draw_switches_to_buffer(); }

  private:
    std::string settings_path() const { return execution_path + "qz7.ini"; }
    bool switch_on(int32_t n) const;
    // The campaign feature a rule switch stands for; true for the display switches but borders.
    bool campaign_has(int32_t n) const;
    void draw_help_text(const std::string& key);
    void flip_switch(int32_t n);
    MainWindow& main_;
    std::unique_ptr<ScriptDialog> script_dialog_;
};

}  // namespace qz7
