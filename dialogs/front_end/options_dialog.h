#pragma once
// The game options: twelve switches of "qz7.ini", the border, land counter and naval counter style
// pickers with their previews, and the buttons (close and advanced while a new game is set up; also
// victory conditions and settings during a game).
#include <array>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/frame/game_dialog.h"
#include "dialogs/kit/skins.h"

namespace qz7 {

class Options;
class Campaign;
class GameVictoryConditionsDialog;
class AdvancedDialog;
class SettingsDialog;

class OptionsDialog : public GameDialog {
  public:
    static constexpr int32_t kSwitches = 12;

    explicit OptionsDialog(MainWindow& main);
    ~OptionsDialog() override;
    std::string class_name() const override { return "options_dialog"; }
    MainWindow& guard_window() override { return main_; }

    void setup_dialog() override;
    void on_paint() override;
    void on_mouse_move(int keys, int x, int y) override;
    void on_left_button_down(int keys, int x, int y) override;
    void on_left_button_up(int keys, int x, int y) override;
    void on_left_button_double_click(int keys, int x, int y) override;
    void on_menu_command(int id) override;
    void on_destroy() override;
    std::vector<plat::gfx::Rect> button_rect_array() override;
    const char* button_caption_key(int32_t n) const override;
    int32_t return_button_menu_constant(int32_t button) override;

    bool has_victory_conditions();
    GameVictoryConditionsDialog& game_victory_conditions_dialog();
    AdvancedDialog& advanced_dialog();
    SettingsDialog& settings_dialog();
    void draw_text_to_buffer();
    void draw_switches_to_buffer();
    void draw_border_sprite_to_screen();
    void draw_land_counter_sprites_to_screen();
    void draw_naval_counter_sprites_to_screen();
    void release_dialog_resources();

    // The set-up variant while a new game is set up over the main screen.
    bool setup_variant() const;
    // Switch n (1 to 12), then the border style switches as 13 and 14.
    plat::gfx::Rect switch_rect(int32_t n) const;
    plat::gfx::Rect option_text_rect(int32_t n) const;  // labels 1 to 16
    // The pickers: 0 border, 1 land counter, 2 naval counter.
    plat::gfx::Rect style_arrows_rect(int32_t picker) const;
    plat::gfx::Rect style_upper_arrow_rect(int32_t picker) const;
    plat::gfx::Rect style_lower_arrow_rect(int32_t picker) const;
    plat::gfx::Rect close_button_rect() const;
    plat::gfx::Rect advanced_button_rect() const;
    plat::gfx::Rect victory_conditions_button_rect() const;
    plat::gfx::Rect settings_button_rect() const;

    // May switch n be clicked now, and is it on in the settings.
    bool switch_clickable(int32_t n) const;
    bool switch_on(int32_t n) const;
    static const char* switch_key(int32_t n);

    plat::gfx::DcRef switch_on_dc, switch_disabled_dc;
    plat::gfx::BitmapRef switch_on_bitmap, switch_off_bitmap, switch_disabled_bitmap;
    plat::gfx::BitmapRef small_arrows_bitmap, small_arrowsa_bitmap, small_arrowsb_bitmap, small_down_arrowa_bitmap,
        small_down_arrowb_bitmap;
    SkinSheet border_sprites, unit_sprites, counter_sprites;
    MainWindow* parent_window = nullptr;
    bool run_once = false;
    bool painted = false;
    std::array<int32_t, 4> button_states{0, 0, 0, 0};

  private:
    enum class SwitchImage { on, off, disabled };
    const Options& options() const;
    const Campaign& campaign() const;
    bool borders() const;
    int32_t setting(const char* key) const;
    std::string settings_path() const { return execution_path + "qz7.ini"; }
    void draw_switch(plat::gfx::Dc& target, int32_t n, SwitchImage image) const;
    void draw_bitmap(plat::gfx::Dc& target, const plat::gfx::BitmapRef& bitmap, const plat::gfx::Rect& at) const;
    void draw_help_text(const std::string& key);
    void draw_label_to_screen(int32_t n, bool usable);
    void draw_rest_arrows(plat::gfx::Dc& target, int32_t picker, bool only_ends);
    void flip_switch(int32_t n);
    // The press on a picker's control; true when it acted.
    bool press_style_control(int x, int y);
    void draw_counter_preview(int32_t picker);
    int32_t last_button() const { return setup_variant() ? 1 : 3; }
    // The running campaign's customisation folder, with its final "\\"; empty when it has none.
    std::string campaign_folder() const;
    MainWindow& main_;
    // The settings, then this dialog closed with 2 when they changed the display.
    void settings_sequence();
    std::unique_ptr<GameVictoryConditionsDialog> game_victory_conditions_dialog_;
    std::unique_ptr<AdvancedDialog> advanced_dialog_;
    std::unique_ptr<SettingsDialog> settings_dialog_;
};

}  // namespace qz7
