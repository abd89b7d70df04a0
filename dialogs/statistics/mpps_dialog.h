#pragma once
// The production statistics: for one major at a time, a month-by-month graph of one of seven
// histories (convoys, raiders, bombing, research and diplomacy, plunder, production, national
// morale). The list on the left chooses the graph, the flag bar above it the major. Opened from the
// losses dialog, over which it lies; its one button goes back.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/frame/game_dialog.h"
#include "dialogs/statistics/flag_bar.h"
#include "dialogs/statistics/history_graph.h"
#include "engine/core/array.h"
#include "engine/core/list.h"
#include "engine/core/values.h"

namespace qz7 {

class LossesDialog;
class LossesStruct;

class MppsDialog final : public GameDialog {
  public:
    static constexpr int32_t kSelections = 7;
    static constexpr int32_t kRowHeight = 20;

    explicit MppsDialog(plat::ui::Window& owner);
    ~MppsDialog() override;

    std::string class_name() const override { return "mpps_dialog"; }
    MainWindow& guard_window() override;

    // Keeps the main window and the program folder, then runs the dialog; returns when it has closed.
    void activate_dialog(plat::ui::Window& a_main_window);

    void setup_dialog() override;
    void on_paint() override;
    void on_menu_command(int id) override;
    void on_left_button_down(int keys, int x, int y) override;
    void on_left_button_double_click(int keys, int x, int y) override;
    void on_destroy() override;
    int32_t return_button_menu_constant(int32_t button) override;

    // The flag bar.
    void initialize_major_country_list();
    void draw_flags_to_buffer();
    void draw_highlight_flag(int32_t k);
    void draw_unhighlight_flag(int32_t k);

    // The selection list.
    void set_selection_list();
    void draw_selection_list_to_buffer();
    void draw_selection_highlight_box_to_buffer(int32_t n);
    void erase_selection_highlight_box_on_buffer(int32_t n);
    void draw_selection_list_to_screen();
    void draw_graph_to_screen();

    // The graphs, one per entry of the list, into the back buffer.
    void draw_selected_graph_to_buffer();
    void draw_convoy_graph_to_buffer();
    void draw_raider_graph_to_buffer();
    void draw_bomber_graph_to_buffer();
    void draw_research_diplomacy_graph_to_buffer();
    void draw_plunder_graph_to_buffer();
    void draw_mpp_graph_to_buffer();
    void draw_national_morale_graph_to_buffer();

    // The calendar date of entry n (from 0) of the history lists.
    Date history_entry_date(int32_t n);
    Array<std::string> short_month_names();

    // ---- Layout, made anew from the current sizes at every call.
    plat::gfx::Rect flag_rect(int32_t k) const;
    std::vector<plat::gfx::Rect> flag_rect_array() const;
    plat::gfx::Rect graph_rect() const;
    int32_t graph_origin_x() const { return x0() + 254; }
    int32_t graph_origin_y() const { return y0() + 540; }
    plat::gfx::Rect legend_rect(int32_t r) const;
    std::vector<plat::gfx::Rect> legend_rect_array() const;
    plat::gfx::Rect selection_item_rect(int32_t row = 1) const;
    plat::gfx::Rect selection_box_rect(int32_t row = 1) const;
    plat::gfx::Rect selection_list_rect() const;
    plat::gfx::Rect return_button_rect() const;
    std::vector<plat::gfx::Rect> button_rect_array() override { return {return_button_rect()}; }
    const char* button_caption_key(int32_t n) const override { return nth_key({"#BUTTON_BACK="}, n); }

    List<std::string> selection_list;
    plat::gfx::DcRef buffer_dc;
    plat::gfx::DcRef selection_box_buffer_dc;
    plat::gfx::BitmapRef buffer_bitmap;
    plat::gfx::BitmapRef selection_box_buffer_bitmap;
    MainWindow* main_window = nullptr;
    LossesDialog* parent_window = nullptr;
    FlagBar flag_bar{FlagBar::Use::production_statistics};
    int32_t last_selection_item_selected = 1;
    int32_t selection_list_offset = 0;

    List<int32_t>& major_country_list() { return flag_bar.major_country_list; }
    int32_t last_major_selected() const { return flag_bar.last_major_selected; }

  protected:
    void draw_buffered_contents() override;

  private:
    // What a two-list or three-list graph draws: its axis list, the lists of its scale, its legend
    // rows and its lines.
    struct Series {
        int32_t legend_row;
        const char* title_key;
        const List<int32_t>* list;
        plat::gfx::ColorRef colour;
    };
    struct Line {
        const List<int32_t>* list;
        plat::gfx::ColorRef colour;
        int32_t offset;
        int32_t steps;
        history_graph::LineRule rule;
    };
    LossesStruct& selected_losses();
    void erase_graph();
    // The axes, the grid with its value labels, the ticks and their dates, for n positions on a scale
    // of m; the convoy graph dates position i by entry 2i - 1.
    void draw_graph_frame(int32_t n, int32_t m, bool convoy_dates);
    void draw_legend_row(const Series& row, const std::string& value, bool first);
    void draw_lines(const std::vector<Line>& lines, int32_t width, int32_t m);
    void draw_money_graph(const List<int32_t>& axis, const std::vector<const List<int32_t>*>& scale,
                          const std::vector<Series>& rows, const std::vector<Line>& lines);
    void draw_row_text(int32_t e);
    void release_resources();
};

}  // namespace qz7
