#pragma once
// The diplomacy dialog: the majors of the side to move as flags (the investor), a paged list of the
// countries not yet fully mobilized (the target), and the target's status with the price of a chit,
// the investor's chits in it and a pair of arrows that place one chit after the player confirms or
// take one back at once. Button 0 closes the dialog.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/kit/arrow_pair.h"
#include "dialogs/kit/major_flags_dialog.h"
#include "dialogs/kit/owned_boxes.h"
#include "dialogs/kit/paged_list.h"
#include "engine/core/array.h"
#include "engine/core/list.h"

namespace qz7 {

class Country;
class Diplomacy;

class DiplomacyDialog final : public MajorFlagsDialog {
  public:
    static constexpr int32_t kRowsPerPage = 29;
    static constexpr int32_t kRowHeight = 17;

    explicit DiplomacyDialog(MainWindow& main);
    ~DiplomacyDialog() override;

    std::string class_name() const override { return "diplomacy_dialog"; }
    bool watches_lost_surfaces() const override { return true; }

    void setup_dialog() override;
    void on_paint() override;
    void on_menu_command(int id) override;
    void on_mouse_move(int keys, int x, int y) override;
    void on_left_button_down(int keys, int x, int y) override;
    void on_left_button_up(int keys, int x, int y) override;
    void on_destroy() override;

    // The two lists and their drawing.
    void initialize_major_country_list();
    void initialize_country_list();
    void draw_country_list_to_buffer();
    void draw_country_highlight_box_to_buffer(int32_t p);
    void erase_country_highlight_box_on_buffer(int32_t p);
    void draw_country_list_to_screen();
    void draw_page_arrows_to_screen();
    std::vector<WheelList> wheel_lists() override;

    // The boxes that follow every action, the texts, the flags and the arrows.
    void draw_diplomacy_to_screen();
    void draw_available_mpp_text_to_buffer();
    void draw_status_text_to_buffer();
    void draw_chit_to_buffer();
    void draw_arrows_to_buffer();

    // The MPP one chit in `target_id` costs the investor, by the two alignments.
    int32_t chit_cost(int32_t target_id);
    // The paging of country_list as it stands.
    PagedList pages() const { return {country_list.count(), kRowsPerPage, list_offset}; }

    Array<std::string> country_names();
    Array<std::string> political_alignment_names();

    // ---- Layout, made anew from the current sizes at every call.
    int32_t x1() const { return client_width() / 2 + skin_width() / 2; }
    int32_t y1() const { return client_height() / 2 + skin_height() / 2; }
    plat::gfx::Rect available_mpp_label_rect() const;
    plat::gfx::Rect available_mpp_text_rect() const;
    plat::gfx::Rect total_chits_label_rect() const;
    plat::gfx::Rect total_chits_text_rect() const;
    plat::gfx::Rect available_box_rect() const;
    plat::gfx::Rect status_text_rect() const;
    plat::gfx::Rect cost_text_rect() const;
    plat::gfx::Rect chit_rect() const;
    plat::gfx::Rect arrows_rect() const;
    plat::gfx::Rect up_arrow_rect() const;
    plat::gfx::Rect down_arrow_rect() const;
    plat::gfx::Rect arrows_value_text_rect() const;
    plat::gfx::Rect investment_text_rect() const;
    plat::gfx::Rect diplomacy_box_rect() const;
    plat::gfx::Rect country_list_box_rect() const;
    plat::gfx::Rect country_list_row_rect() const;
    // The text rectangle of row n (1 to 29) of the page.
    plat::gfx::Rect row_text_rect(int32_t n) const;
    // The yellow box of list position p.
    plat::gfx::Rect highlight_box_rect(int32_t p) const;
    plat::gfx::Rect page_arrows_rect() const;
    plat::gfx::Rect page_up_arrow_rect() const;
    plat::gfx::Rect page_down_arrow_rect() const;
    plat::gfx::Rect flag_rect(int32_t n) const override;
    plat::gfx::Rect close_button_rect() const;
    std::vector<plat::gfx::Rect> button_rects() { return button_rect_array(); }
    std::vector<plat::gfx::Rect> button_rect_array() override { return {close_button_rect()}; }
    const char* button_caption_key(int32_t n) const override { return nth_key({"#BUTTON_CLOSE="}, n); }

    InformationMessageDialog& information_message_dialog() { return boxes.information(*this); }
    QuestionMessageDialog& question_message_dialog() { return boxes.question(*this); }

    List<int32_t> country_list;
    plat::gfx::DcRef country_list_box_buffer_dc;
    plat::gfx::DcRef diplomacy_box_buffer_dc;
    plat::gfx::DcRef available_box_buffer_dc;
    ArrowPair arrows;
    plat::gfx::BitmapRef country_list_box_buffer_bitmap;
    plat::gfx::BitmapRef diplomacy_box_buffer_bitmap;
    plat::gfx::BitmapRef available_box_buffer_bitmap;
    bool up_arrow_down = false;
    bool down_arrow_down = false;
    int32_t last_country_selected = 0;
    int32_t list_offset = 0;
    int32_t cost = 0;

  protected:
    void draw_buffered_contents() override;

  private:
    Country& investor();
    Diplomacy& investor_diplomacy();
    int32_t target_id() const { return country_list.i_th(last_country_selected); }
    bool has_selection() const { return !major_country_list.is_empty() && !country_list.is_empty(); }
    void draw_row(int32_t p);
    // After a change of page or investor: the list from its buffer, the box on the selection.
    void show_selection_in_new_list();
    void invest();
    void withdraw();
    void release_resources();

    OwnedBoxes boxes;
};

}  // namespace qz7
