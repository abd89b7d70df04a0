#pragma once
// The research dialog: the majors it offers as flags, the available and funding MPP of the selected
// one, and its 20 research categories in two columns of ten, each with its name, chits, levels and a
// pair of arrows that buy or sell one chit after the player confirms. Button 0 closes the dialog,
// button 1 opens the research table over it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/kit/arrow_pair.h"
#include "dialogs/kit/major_flags_dialog.h"
#include "dialogs/kit/owned_boxes.h"
#include "engine/core/list.h"

namespace qz7 {

class Country;
class Research;
class ResearchTableDialog;

class ResearchDialog final : public MajorFlagsDialog {
  public:
    static constexpr int32_t kCategories = 20;

    explicit ResearchDialog(MainWindow& main);
    ~ResearchDialog() override;

    std::string class_name() const override { return "research_dialog"; }

    // The text keys of the categories, category k at index k - 1; the table shares them.
    static const std::array<const char*, kCategories>& research_category_keys();
    std::vector<std::string> research_category_names();

    void setup_dialog() override;
    void on_paint() override;
    void on_menu_command(int id) override;
    void on_mouse_move(int keys, int x, int y) override;
    void on_left_button_down(int keys, int x, int y) override;
    void on_left_button_up(int keys, int x, int y) override;
    void on_destroy() override;

    void initialize_major_country_list();
    void draw_research_to_screen();
    void draw_arrows_to_buffer();
    void draw_research_text_to_buffer();
    void draw_maximum_funding_mpp_text_to_buffer();
    void draw_available_mpp_text_to_screen();
    void draw_research_funding_mpp_text_to_screen();
    void draw_research_chits_text_to_buffer();
    void draw_research_levels_text_to_buffer();

    // The figures as they are drawn, for category k (1 to 20) of the selected major.
    std::string chits_text(int32_t k);
    std::string levels_text(int32_t k);

    // ---- Layout, made anew from the current sizes at every call; k is the category (1 to 20),
    // p the flag position (1 to 8).
    plat::gfx::Rect research_text_rect(int32_t k = 1) const;
    plat::gfx::Rect chits_text_rect(int32_t k) const;
    plat::gfx::Rect levels_text_rect(int32_t k) const;
    plat::gfx::Rect arrows_rect(int32_t k) const;
    plat::gfx::Rect up_arrow_rect(int32_t k) const;
    plat::gfx::Rect down_arrow_rect(int32_t k) const;
    plat::gfx::Rect available_mpp_label_rect() const;
    plat::gfx::Rect available_mpp_text_rect() const;
    plat::gfx::Rect research_funding_mpp_label_rect() const;
    plat::gfx::Rect research_funding_mpp_text_rect() const;
    plat::gfx::Rect maximum_funding_mpp_label_rect() const;
    plat::gfx::Rect maximum_funding_mpp_text_rect() const;
    plat::gfx::Rect research_box_rect() const;
    plat::gfx::Rect flag_rect(int32_t p) const override;
    plat::gfx::Rect close_button_rect();
    plat::gfx::Rect research_table_button_rect();
    std::vector<plat::gfx::Rect> button_rects() { return button_rect_array(); }
    std::vector<plat::gfx::Rect> button_rect_array() override;
    const char* button_caption_key(int32_t n) const override {
        return nth_key({"#BUTTON_CLOSE=", "#BUTTON_RESEARCH_TABLE="}, n);
    }

    // The dialogs opened over this one, each made at its first use and kept.
    ResearchTableDialog& research_table_dialog();
    InformationMessageDialog& information_message_dialog() { return boxes.information(*this); }
    QuestionMessageDialog& question_message_dialog() { return boxes.question(*this); }

    plat::gfx::DcRef research_box_buffer_dc;
    plat::gfx::BitmapRef research_box_buffer_bitmap;
    ArrowPair arrows;
    // Category k's up and down arrow held pressed, at index k - 1.
    std::array<bool, kCategories> up_arrow_down{};
    std::array<bool, kCategories> down_arrow_down{};

  protected:
    void draw_buffered_contents() override;

  private:
    Country& selected_country();
    Research& selected_research();
    bool child_dialog_shown() const;
    void clear_arrow_marks();
    // The funding steps of one release on category k; true when the arrow was pressed and released on.
    bool invest(int32_t k, int x, int y);
    bool withdraw(int32_t k, int x, int y);
    // Shows the box over this dialog's screen picture: `question` for the yes/no box. True for yes.
    bool open_box(bool question, const std::string& title, const std::string& message);
    void draw_mpp_line(plat::gfx::Dc& target, const plat::gfx::Rect& label_rect, const std::string& label,
                       const plat::gfx::Rect& text_rect, int32_t value, plat::gfx::ColorRef color, bool on_screen);
    void release_research_resources();

    std::unique_ptr<ResearchTableDialog> research_table_dialog_;
    OwnedBoxes boxes;
};

}  // namespace qz7
