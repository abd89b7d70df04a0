#pragma once
// The unit purchase dialog: the majors of the side to move as flags, the countries of the selected
// major, the unit types the country can build, and the names free for the type. The unit of that
// choice is shown with its counter, research levels (raised and lowered between bounds), properties,
// cost and the MPP of its paying major; button 0 buys it, button 1 shows the production queue and
// button 2 closes the dialog.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/frame/game_dialog.h"
#include "dialogs/frame/noprefix_tooltip.h"
#include "dialogs/kit/arrow_pair.h"
#include "dialogs/kit/flag_strip.h"
#include "engine/core/array.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"
#include "platform/ui/controls.h"

namespace qz7 {

class InformationMessageDialog;
class QuestionMessageDialog;
class ProductionDialog;
class Unit;

class PurchaseUnitDialog final : public GameDialog {
  public:
    static constexpr int32_t kRowHeight = 17;
    // The state of a button that takes no clicks.
    static constexpr int32_t kDisabled = 4;

    explicit PurchaseUnitDialog(MainWindow& main);
    ~PurchaseUnitDialog() override;

    std::string class_name() const override { return "purchase_unit_dialog"; }
    MainWindow& guard_window() override;
    bool watches_lost_surfaces() const override { return true; }

    // ---- Frame and commands
    void setup_dialog() override;
    void on_paint() override;
    void on_menu_command(int id) override;
    int32_t return_button_menu_constant(int32_t button) override;
    void on_mouse_move(int keys, int x, int y) override;
    void on_left_button_down(int keys, int x, int y) override;
    void on_left_button_double_click(int keys, int x, int y) override;
    void on_left_button_up(int keys, int x, int y) override;
    void notify(plat::ui::Control& control, int code) override;
    void on_set_focus() override;
    void on_timer(int id) override;
    void on_destroy() override;
    void release_dialog_resources();

    // ---- Selection lists
    void initialize_major_country_list();
    void initialize_country_list();
    void initialize_unit_list();
    // Whether the offered name at position i of name_data_list is a destroyed unit's.
    bool purchasing_destroyed_unit(int32_t i);

    // ---- The buying step of button 0 (and Enter while it is enabled)
    void buy_unit();

    // ---- Drawing
    void draw_country_list_text_to_buffer();
    void draw_country_highlight_box_to_buffer(int32_t n);
    void erase_country_highlight_box_on_buffer(int32_t n);
    void draw_country_list_to_screen();
    void draw_unit_list_text_to_buffer();
    void draw_unit_highlight_box_to_buffer(int32_t p);
    void erase_unit_highlight_box_on_buffer(int32_t p);
    void draw_unit_list_to_screen();
    void draw_name_list_text_to_buffer();
    void draw_name_highlight_box_to_buffer(int32_t i);
    void draw_name_list_to_screen();
    void draw_name_to_screen(int32_t i);
    void draw_cost_text_to_buffer();
    void draw_available_mpp_text_to_screen();
    void draw_arrows_to_screen();
    void draw_flags_to_buffer();
    void draw_highlight_flag(int32_t i);
    void draw_unhighlight_flag(int32_t i);
    void draw_unit_to_screen();
    // The names offered turn under the pointer, over the names and their arrows.
    std::vector<WheelList> wheel_lists() override;
    void draw_unit_counter_to_buffer();
    void draw_unit_level_to_buffer();
    void draw_unit_secondary_level_to_buffer();
    void draw_unit_tertiary_level_to_buffer();
    void draw_unit_level_text_to_buffer();
    void draw_unit_level_text_to_screen();
    void draw_unit_properties_text_to_buffer();
    void draw_unit_properties_to_screen();

    // The cost line's text and colour for the current unit.
    std::string cost_text();
    plat::gfx::ColorRef cost_color();

    // ---- Layout
    std::vector<plat::gfx::Rect> button_rect_array() override;
    const char* button_caption_key(int32_t n) const override {
        return nth_key({"#BUTTON_BUY=", "#BUTTON_PRODUCTION=", "#BUTTON_CLOSE="}, n);
    }
    plat::gfx::Rect button_0_rect() const;
    plat::gfx::Rect button_1_rect() const;
    plat::gfx::Rect button_2_rect() const;
    plat::gfx::Rect cost_text_rect() const;
    plat::gfx::Rect available_mpp_label_rect() const;
    plat::gfx::Rect available_mpp_value_rect() const;
    plat::gfx::Rect properties_box_rect() const;
    plat::gfx::Rect unit_box_rect() const;
    plat::gfx::Rect country_list_rect() const;
    plat::gfx::Rect country_row_rect() const;
    plat::gfx::Rect unit_list_rect() const;
    plat::gfx::Rect unit_row_rect() const;
    plat::gfx::Rect name_list_rect() const;
    plat::gfx::Rect name_row_rect() const;
    plat::gfx::Rect name_entry_rect() const;
    plat::gfx::Rect level_1_arrows_rect() const;
    plat::gfx::Rect level_2_arrows_rect() const;
    plat::gfx::Rect level_3_arrows_rect() const;
    plat::gfx::Rect name_page_arrows_rect() const;
    plat::gfx::Rect level_1_up_arrow_rect() const;
    plat::gfx::Rect level_2_up_arrow_rect() const;
    plat::gfx::Rect level_3_up_arrow_rect() const;
    plat::gfx::Rect name_page_up_arrow_rect() const;
    plat::gfx::Rect level_1_down_arrow_rect() const;
    plat::gfx::Rect level_2_down_arrow_rect() const;
    plat::gfx::Rect level_3_down_arrow_rect() const;
    plat::gfx::Rect name_page_down_arrow_rect() const;
    plat::gfx::Rect level_text_1_rect() const;
    plat::gfx::Rect level_text_2_rect() const;
    plat::gfx::Rect level_text_3_rect() const;
    plat::gfx::Rect level_text_box_rect() const;
    // Group g (1 to 4), row r (from 1) of the properties grid.
    plat::gfx::Rect properties_label_rect(int32_t group, int32_t row) const;
    plat::gfx::Rect properties_value_rect(int32_t group, int32_t row) const;
    plat::gfx::Rect flag_rect(int32_t k) const;
    // Cells 1 to 8, item i at index i - 1.
    std::vector<plat::gfx::Rect> flag_rect_array() const;

    // ---- Once objects of the class
    static Array<int32_t>& button_states();
    InformationMessageDialog& information_message_dialog();
    QuestionMessageDialog& question_message_dialog();
    // The production queue shown over this dialog by button 1, made at its first showing; null before.
    ProductionDialog* production_dialog() const { return production_dialog_.get(); }

    // ---- State
    MainWindow* parent_window = nullptr;
    List<int32_t> major_country_list;
    List<int32_t> country_list;
    List<int32_t> unit_list;
    int32_t last_major_selected = 0;
    int32_t last_country_selected = 0;
    int32_t last_unit_selected = 0;
    Ref<Unit> unit;
    int32_t initial_level_1 = 0, initial_level_2 = 0, initial_level_3 = 0;
    int32_t max_level_1 = 0, max_level_2 = 0, max_level_3 = 0;
    int32_t original_cost = 0;
    List<int32_t> name_data_list;
    int32_t name_list_offset = 0;
    int32_t last_name_selected = 1;
    int32_t max_names_listable = 12;
    std::string name = "_";
    std::string list_name;
    plat::ui::Edit* edit = nullptr;
    bool up_arrow1_down = false, down_arrow1_down = false;
    bool up_arrow2_down = false, down_arrow2_down = false;
    bool up_arrow3_down = false, down_arrow3_down = false;
    bool up_arrow4_down = false, down_arrow4_down = false;
    bool painted = false;

    SkinSheet flag_highlights;
    FlagStrip flag_strip;
    ArrowPair arrows;
    plat::gfx::DcRef level_box_buffer_dc, properties_box_buffer_dc, country_list_box_buffer_dc,
        unit_list_box_buffer_dc, name_list_box_buffer_dc, unit_box_buffer_dc;
    plat::gfx::BitmapRef level_box_buffer_bitmap, properties_box_buffer_bitmap, country_list_box_buffer_bitmap,
        unit_list_box_buffer_bitmap, name_list_box_buffer_bitmap, unit_box_buffer_bitmap;

    // The tip over the unit list that says what the number in parentheses counts.
    std::unique_ptr<NoprefixTooltip> limit_tip;

  private:
    // Shared steps of the selection clicks.
    void reset_unit_types();
    bool press_arrows(int x, int y);
    void release_arrows(int x, int y);
    void step_level(int32_t line, int32_t step);
    // The row of a list pane under (x, y): 1 .. rows, 0 for none.
    int32_t row_at(const plat::gfx::Rect& first_row, int32_t rows, int x, int y) const;
    void write_country_row(int32_t n);
    void write_unit_row(int32_t n);
    void draw_highlight_box(const plat::gfx::Rect& box);
    void erase_highlight_box(plat::gfx::Dc& clean_pane, const plat::gfx::Rect& box, int32_t rows_above);
    void play_selection();
    int32_t position_of(const List<int32_t>& list, int32_t value) const;
    plat::gfx::Point centre() const { return {client_width() / 2, client_height() / 2}; }
    void draw_name_entry(const std::string& text, bool italic);
    // The names the name list offers come from: the HQ list or the names of the unit's type.
    std::string offered_name(int32_t k);
    int32_t offered_name_count();

    std::unique_ptr<InformationMessageDialog> information_message_dialog_;
    std::unique_ptr<QuestionMessageDialog> question_message_dialog_;
    std::unique_ptr<ProductionDialog> production_dialog_;
};

}  // namespace qz7
