#pragma once
// The list of the saved games of the save folder, over the main screen: the autosave first, then the
// newest first, a page of rows at a time, each with the save's name, its campaign, the game's date, the
// side the player leads and the day it was saved, from each file's summary (its head alone). A file
// whose summary shows that it cannot be loaded is listed in red, with one plain sentence for its kind
// of refusal under the list; what exactly is wrong goes to the error log. Load reads the chosen file
// whole and checks it (a listed refusal is shown as it stands) and ends the dialog with 1 and the read
// game; a file refused then shows its sentence in a box, is listed in red from then on, and the dialog
// stays. Back ends it with 2.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/frame/game_dialog.h"
#include "dialogs/kit/arrow_pair.h"
#include "dialogs/kit/paged_list.h"
#include "engine/records/saved_game.h"
#include "engine/store/saved_games.h"

namespace qz7 {

class InformationMessageDialog;

class LoadGameDialog final : public GameDialog {
  public:
    static constexpr int32_t kRows = 14;
    static constexpr int32_t kRowHeight = 20;

    explicit LoadGameDialog(MainWindow& main);
    ~LoadGameDialog() override;
    std::string class_name() const override { return "load_game_dialog"; }
    MainWindow& guard_window() override { return main_; }
    KeyCommands key_commands() const override { return KeyCommands::enter_and_escape; }

    void setup_dialog() override;
    void on_paint() override;
    void on_menu_command(int id) override;
    void on_mouse_move(int keys, int x, int y) override;
    void on_left_button_down(int keys, int x, int y) override;
    void on_left_button_double_click(int keys, int x, int y) override;
    void on_key_down(int vk, int data) override;
    void on_destroy() override;

    std::vector<plat::gfx::Rect> button_rect_array() override { return {load_button_rect(), back_button_rect()}; }
    const char* button_caption_key(int32_t n) const override {
        return nth_key({"#BUTTON_LOAD=", "#BUTTON_BACK="}, n);
    }
    bool button_disabled(int32_t n) const override { return n == 0 && count() == 0; }
    std::vector<WheelList> wheel_lists() override {
        return {{{}, page, [this](int32_t offset) { turn_page_to(offset); }}};
    }

    InformationMessageDialog& information_message_dialog();

    // ---- Layout ----
    // Column c (1 to 5: name, campaign, date, side, saved on) of the first row.
    plat::gfx::Rect column_rect(int32_t c) const;
    plat::gfx::Rect row_rect(int32_t row) const;  // rows 1 to kRows of the page
    plat::gfx::Rect list_box_rect() const;
    plat::gfx::Rect heading_rect(int32_t c) const;
    plat::gfx::Rect page_info_text_rect() const;
    plat::gfx::Point page_arrows_corner() const;
    plat::gfx::Rect info_line_rect(int32_t line) const;  // lines 1 to 4 under the list
    plat::gfx::Rect info_box_rect() const;
    plat::gfx::Rect load_button_rect() const;
    plat::gfx::Rect back_button_rect() const;

    // ---- What the rows show ----
    int32_t count() const { return static_cast<int32_t>(listings.size()); }
    bool loadable(int32_t index) const;
    std::string date_text(const Date& d) const;
    std::string saved_on_text(const SavedGameListing& l) const;
    std::string side_text(bool axis) const;
    // The texts of the row of entry `index` (from 1), by column.
    std::vector<std::string> row_texts(int32_t index) const;
    // The lines of the box under the list for entry `index`.
    std::vector<std::string> info_lines(int32_t index) const;
    // The localization key of the sentence the player reads for a kind of refusal.
    static const char* refusal_sentence_key(SaveRefusal refusal);

    std::vector<SavedGameListing> listings;
    PagedList page{0, kRows, 0};
    int32_t selected = 1;
    bool painted = false;
    // The game read by Load, for the command that starts it.
    Ref<SavedGame> loaded;
    std::string loaded_path;

  protected:
    void draw_buffered_contents() override;

  private:
    void select_entry(int32_t index);
    void turn_page_to(int32_t offset);
    void redraw_contents();
    void draw_list_to_buffer();
    void draw_info_to_buffer();
    void draw_page_parts_to_buffer();
    void draw_help_text(const std::string& text);
    void load_selected();
    bool child_visible() const;
    void log_refusal(const std::string& message);

    MainWindow& main_;
    ArrowPair arrows_;
    plat::gfx::DcRef list_background_dc_;
    plat::gfx::BitmapRef list_background_bitmap_;
    std::unique_ptr<InformationMessageDialog> information_message_dialog_;
};

}  // namespace qz7
