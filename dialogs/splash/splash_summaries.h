#pragma once
// The stacked summary panels: a top image, one middle strip per line, a bottom image, stacked to the
// height the lines need and centred over the main window's picture, with flags and shadowed texts on
// a grid of lines and a spacer between blocks. The MPP collection, the raider reports and the
// end-of-turn summaries are drawn on it.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/splash/splash_dialog.h"
#include "turn/turn_ui.h"

namespace qz7 {

class StackedSummaryDialog : public SplashDialog {
  public:
    using SplashDialog::SplashDialog;

    void setup_dialog() override;
    void on_paint() override;
    void on_destroy() override;
    virtual void set_dialog_height() = 0;
    virtual void draw_summary_text() = 0;

    plat::gfx::BitmapRef dialog_middle_bitmap;
    plat::gfx::BitmapRef dialog_bottom_bitmap;
    plat::gfx::BitmapRef dialog_spacer_bitmap;
    int32_t dialog_height = 0;
    int32_t line_count = 0;

    // The grid, from the current sizes: the top of line 0, the strip height, the flags' left edges.
    int32_t first_line_top() const;
    int32_t strip_height() const;
    int32_t flag_left() const;
    int32_t flag_right() const;
    int32_t top_height() const { return skin_height(); }
    int32_t bottom_height() const { return dialog_bottom_bitmap ? dialog_bottom_bitmap->height() : 0; }

  protected:
    // The top image of this summary.
    virtual std::string top_image() const { return "splash_summary_dialog_top.bmp"; }
    // Each heir resets its own line state before the height is worked out.
    virtual void reset_lines() { line_count = 0; }
    void set_height_from_lines() { dialog_height = line_count * strip_height() + bottom_height() + top_height(); }
    // The spacer centred on line `line` (the empty line after a block).
    void draw_spacer(int32_t line);
    // A shadowed text in the given style.
    void draw_text(const std::string& text, const plat::gfx::Rect& r, uint32_t format, bool italic,
                   plat::gfx::ColorRef color);
    // The lines a centred text of the raider and end-of-turn summaries takes between the flags: one
    // when it fits; a longer text goes on over the lines below, broken after its last sentence that
    // fits the line, else at its last blank that does.
    std::vector<std::string> flagged_lines(const std::string& text) const;
    // Writes the text centred from line `line`, on as many lines as flagged_lines gives, with the
    // flag pair beside its first line; returns the number of lines.
    int32_t draw_flagged_text(const std::string& text, int32_t line, int32_t country_id, bool with_flags);
};

// The MPP collection of the side to move: one block per shown major.
class SplashConvoyMppSummaryDialog : public StackedSummaryDialog {
  public:
    using StackedSummaryDialog::StackedSummaryDialog;
    std::string class_name() const override { return "splash_convoy_summary_dialog"; }

    int activate_dialog(int32_t a_delay, const ConvoyMppSummary& a_summary);
    void set_dialog_height() override;
    void draw_summary_text() override;

    ConvoyMppSummary summary;
    std::vector<int32_t> major_country_list;

  protected:
    void reset_lines() override {
        line_count = 0;
        major_country_list.clear();
    }

  private:
    bool is_shown(int32_t c);
    // Draws c's block from line `line`; returns the line after it.
    int32_t draw_block(int32_t c, int32_t line);
};

// The raiders' reports: one centred text per report between two flags of its country.
class SplashRaiderSummaryDialog : public StackedSummaryDialog {
  public:
    using StackedSummaryDialog::StackedSummaryDialog;
    std::string class_name() const override { return "splash_raider_summary_dialog"; }

    int activate_dialog(int32_t a_delay, const std::vector<std::string>& a_string_list,
                        const std::vector<int32_t>& a_country_id_list);
    void set_dialog_height() override;
    void draw_summary_text() override;

    std::vector<std::string> string_list;
    std::vector<int32_t> country_id_list;
};

// One of the end-of-turn summaries (losses, activity, research): at most 14 entries, each between
// two flags of its country, on no more lines than 14 one-line entries take; the header flag picks the
// top image.
class SplashSummaryDialog : public StackedSummaryDialog {
  public:
    static constexpr int32_t kMaxEntries = 14;
    static constexpr int32_t kMaxLines = 2 * kMaxEntries - 1;

    using StackedSummaryDialog::StackedSummaryDialog;
    std::string class_name() const override { return "splash_summary_dialog"; }

    int activate_dialog(int32_t a_delay, const SummaryList& a_string_list, int32_t a_header_flag);
    void set_dialog_height() override;
    void draw_summary_text() override;

    SummaryList string_list;
    int32_t header_flag = 0;
    // How many entries the panel shows: at most 14, and no more than its 27 lines hold.
    size_t shown_entries = 0;

  protected:
    std::string top_image() const override;
};

}  // namespace qz7
