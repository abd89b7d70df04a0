#pragma once
// The war map: the political picture of the whole campaign map with a flag on every capital, shown
// whole or enlarged twice around a clicked tile; the row of the moving side's majors, one of which
// is the declaring country; the selected country's box; tool tips over both kinds of flag. Button 0
// declares war on the selected country, button 1 shows the mobilization figures in place of the
// flags, button 2 closes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/frame/noprefix_tooltip.h"
#include "dialogs/kit/flag_strip.h"
#include "dialogs/kit/overview_map_dialog.h"
#include "dialogs/kit/owned_boxes.h"
#include "dialogs/statistics/flag_bar.h"
#include "engine/core/array.h"
#include "engine/core/list.h"
#include "engine/core/values.h"

namespace qz7 {

class Country;

class WarMapDialog final : public OverviewMapDialog {
  public:
    static constexpr int32_t kDisabled = 4;
    static constexpr int32_t kChosenMajorFrame = 8;
    static constexpr int32_t kNeutralFlag = 9;
    static constexpr int32_t kMajorSlots = 7;

    explicit WarMapDialog(GameDialog& parent);
    ~WarMapDialog() override;

    std::string class_name() const override { return "war_map_dialog"; }

    // ---- Frame and input
    void setup_dialog() override;
    void on_paint() override;
    void on_menu_command(int id) override;
    bool button_disabled(int32_t button) const override;
    void on_mouse_move(int keys, int x, int y) override;
    void on_left_button_down(int keys, int x, int y) override;
    void on_left_button_up(int keys, int x, int y) override;
    void on_right_button_down(int keys, int x, int y) override;
    void on_right_button_up(int keys, int x, int y) override;
    void on_destroy() override;
    void release_resources();
    void declare_war();

    // Entry 0 (declare war) is disabled once the game is over; kept for the run.
    static Array<int32_t>& button_states();

    // ---- The row of majors
    void initialize_major_country_list();
    void draw_flags_to_buffer();
    void draw_highlight_major_flag(int32_t position);
    void draw_unhighlight_major_flag(int32_t position);

    // ---- The map, its zoom and its flags
    void draw_map_to_buffer();
    void draw_map_flags_to_buffer();
    void draw_highlight_flag(int32_t n);
    void draw_unhighlight_flag(int32_t n);
    void adjust_offset_and_position();
    void switch_zoom(int x, int y);
    void change_cursor_to_zoom();
    void change_cursor_to_zoom_out();
    // The cursor of the point: the zoom cursor of the scale over the map, the arrow over a flag and
    // outside the map.
    void set_cursor_for(int x, int y);

    // ---- The box and the tool tips
    void draw_text_to_buffer();
    void draw_text_to_screen();
    void set_flag_tips();
    // The text of the tip over the major at list position `position`.
    std::string major_tip_text(int32_t id);

    Array<std::string> political_alignment_names();

    // ---- Layout, made anew from the current sizes at every call.
    int32_t center_x() const { return client_width() / 2; }
    int32_t bottom() const { return client_height() / 2 + skin_height() / 2; }
    plat::gfx::Rect hint_text_rect() const;
    plat::gfx::Rect country_text_rect() const;
    plat::gfx::Rect resource_icon_rect(int32_t k) const;
    plat::gfx::Rect text_box_rect() const override;
    plat::gfx::Rect major_flag_rect(int32_t k) const;
    std::vector<plat::gfx::Rect> major_flag_rect_array() const;
    plat::gfx::Rect declare_war_button_rect() const;
    plat::gfx::Rect activations_button_rect() const;
    plat::gfx::Rect close_button_rect() const;
    std::vector<plat::gfx::Rect> button_rect_array() override {
        return {declare_war_button_rect(), activations_button_rect(), close_button_rect()};
    }
    std::vector<plat::gfx::Rect> button_rects() { return button_rect_array(); }
    const char* button_caption_key(int32_t n) const override {
        return nth_key({"#BUTTON_DECLARE_WAR=", "#BUTTON_MOBILIZATION=", "#BUTTON_CLOSE="}, n);
    }

    InformationMessageDialog& information_message_dialog() { return boxes_.information(*this); }
    QuestionMessageDialog& question_message_dialog() { return boxes_.question(*this); }

    // ---- State
    // The row of the moving side's majors: its list, the chosen (declaring) major, its frame.
    FlagBar major_bar{FlagBar::Use::war_map};
    SkinSheet resource_sprites;
    plat::gfx::DcRef highlight_buffer_dc;
    plat::gfx::BitmapRef highlight_buffer_bitmap;
    std::unique_ptr<NoprefixTooltip> flag_tip;
    MapPosition zoom_offset;
    MapPosition map_position;
    bool show_activations = false;
    int32_t zoom_scale = 1;

  protected:
    void draw_buffered_contents() override;

  private:
    int32_t moving_alignment();
    bool on_a_flag(int x, int y) const;
    // The flag of country `id` at (x, y) of `target`: its own, or the neutral flag with its
    // mobilization.
    void draw_map_flag(plat::gfx::Dc& target, int32_t id, int32_t x, int32_t y);
    // The map area of the buffer drawn again and shown, with the selected flag's frame.
    void redraw_map_area();
    // The box's clean background into the buffer, and the buffer shown from the box's corner on.
    void clear_text_box();
    void draw_hint_text();

    OwnedBoxes boxes_;
};

}  // namespace qz7
