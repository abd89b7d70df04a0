#pragma once
// The research table: the research levels of the listed majors side by side, a flag heading each
// column and the 20 research categories as rows, over the research dialog that opened it. It only
// shows; its one button closes it.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/frame/game_dialog.h"
#include "engine/core/list.h"

namespace qz7 {

class ResearchDialog;

class ResearchTableDialog final : public GameDialog {
  public:
    explicit ResearchTableDialog(ResearchDialog& owner);

    std::string class_name() const override { return "research_table_dialog"; }
    MainWindow& guard_window() override;
    KeyCommands key_commands() const override { return KeyCommands::enter; }

    // Keeps the main window and the program folder, then runs the table; returns when it has closed.
    void activate_dialog(plat::ui::Window& main);

    void setup_dialog() override;
    void on_paint() override;
    void on_menu_command(int id) override;
    int32_t return_button_menu_constant(int32_t button) override;

    void initialize_major_country_list();
    void draw_flags_to_buffer();
    void draw_research_text_to_screen();
    void draw_research_level_text_to_buffer();

    // Row r (1 to 20) of the category names, column p (1 to 8) of the flags.
    plat::gfx::Rect research_text_rect(int32_t r) const;
    plat::gfx::Rect flag_rect(int32_t p) const;
    std::vector<plat::gfx::Rect> flag_rects() const;
    plat::gfx::Rect close_button_rect();
    std::vector<plat::gfx::Rect> button_rects() { return button_rect_array(); }
    std::vector<plat::gfx::Rect> button_rect_array() override { return {close_button_rect()}; }
    const char* button_caption_key(int32_t n) const override { return nth_key({"#BUTTON_CLOSE="}, n); }

    List<int32_t> major_country_list;
    MainWindow* main_window = nullptr;
    ResearchDialog* parent_window = nullptr;

  protected:
    void draw_buffered_contents() override;
};

}  // namespace qz7
