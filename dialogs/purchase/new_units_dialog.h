#pragma once
// The new units dialog: the bought units of the side to move whose arrival date has come, by major
// (one flag each) and four rows to a page. Button 0 hands the selected unit to the main window for
// placement on the map, button 1 closes the dialog; after a placement the main window calls back to
// remove the unit's production record.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/frame/game_dialog.h"
#include "dialogs/kit/arrow_pair.h"
#include "dialogs/kit/flag_strip.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

namespace qz7 {

class InformationMessageDialog;
class Unit;

class NewUnitsDialog final : public GameDialog {
  public:
    static constexpr int32_t kRows = 4;
    static constexpr int32_t kRowHeight = 76;

    explicit NewUnitsDialog(MainWindow& main);
    ~NewUnitsDialog() override;

    std::string class_name() const override { return "new_units_dialog"; }
    MainWindow& guard_window() override;
    bool watches_lost_surfaces() const override { return true; }

    void setup_dialog() override;
    void on_paint() override;
    void on_mouse_move(int keys, int x, int y) override;
    void on_left_button_down(int keys, int x, int y) override;
    void on_left_button_double_click(int keys, int x, int y) override;
    void on_left_button_up(int keys, int x, int y) override;
    void on_menu_command(int id) override;
    int32_t return_button_menu_constant(int32_t button) override;
    void on_destroy() override;
    void release_dialog_resources();

    bool new_units_available(int32_t major);
    void initialize_major_country_list();
    void initialize_production_list();
    // Takes the production record of the placed unit out of its country's list: the first record
    // whose unit equals it, the major's list first, then its minors' by id.
    void remove_deployed_unit();
    InformationMessageDialog& information_message_dialog();

    // ---- Drawing
    void draw_unit_to_screen();
    std::vector<WheelList> wheel_lists() override;
    void draw_unit_text_to_screen(const Unit& u, int32_t x, int32_t y);
    void draw_highlight_box_to_buffer(int32_t s);
    void draw_arrows_to_screen();
    void draw_flags_to_buffer();
    void draw_highlight_flag(int32_t i);
    void draw_unhighlight_flag(int32_t i);
    void draw_unit_counter_to_buffer(const Unit& u, int32_t x, int32_t y);
    void draw_unit_level_to_buffer(const Unit& u, int32_t x, int32_t y);
    void draw_unit_secondary_level_to_buffer(const Unit& u, int32_t x, int32_t y);
    void draw_unit_tertiary_level_to_buffer(const Unit& u, int32_t x, int32_t y);
    void draw_unit_activation_to_buffer(const Unit& u, int32_t x, int32_t y);

    // ---- Layout
    std::vector<plat::gfx::Rect> button_rect_array() override { return {place_button_rect(), close_button_rect()}; }
    const char* button_caption_key(int32_t n) const override {
        return nth_key({"#BUTTON_PLACE=", "#BUTTON_CLOSE="}, n);
    }
    plat::gfx::Rect unit_box_rect() const;
    plat::gfx::Rect unit_box_header_rect() const;
    plat::gfx::Rect up_arrow_rect() const;
    plat::gfx::Rect down_arrow_rect() const;
    plat::gfx::Rect small_arrows_rect() const;
    plat::gfx::Rect small_up_arrow_rect() const;
    plat::gfx::Rect small_down_arrow_rect() const;
    plat::gfx::Rect flag_rect(int32_t k) const;
    std::vector<plat::gfx::Rect> flag_rect_array() const;
    plat::gfx::Rect place_button_rect() const;
    plat::gfx::Rect close_button_rect() const;

    MainWindow* parent_window = nullptr;
    List<int32_t> major_country_list;
    List<Ref<Unit>> production_list;
    bool up_arrow_down = false;
    bool down_arrow_down = false;
    int32_t last_major_selected = 0;
    int32_t last_item_selected = 1;
    int32_t list_offset = 0;

    ArrowPair arrows;
    plat::gfx::BitmapRef down_arrowa_bitmap, down_arrowb_bitmap;
    SkinSheet flag_highlights;
    FlagStrip flag_strip;
    plat::gfx::DcRef unit_box_buffer_dc;
    plat::gfx::BitmapRef unit_box_buffer_bitmap;

  private:
    // The paint's buffer steps: the clean list box saved, then the flags.
    void draw_buffered_contents() override;
    void play_selection();
    void show_pressed(const plat::gfx::Rect& r, const plat::gfx::BitmapRef& look);
    void show_unpressed(const plat::gfx::Rect& r, const plat::gfx::BitmapRef& look);
    std::unique_ptr<InformationMessageDialog> information_message_dialog_;
};

}  // namespace qz7
