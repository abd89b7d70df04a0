// The research dialog's rectangles and its texts: the category names, the chits and levels figures
// and the three MPP lines.
#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/number_texts.h"
#include "dialogs/kit/switches.h"
#include "dialogs/research/research_dialog.h"
#include "engine/game.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

// Categories 1 to 10 stand in the left column, 11 to 20 in the right one, 32 pixels a row.
int32_t row_offset(int32_t k) {
    // Both columns share the same ten heights, so the row restarts after category 10: k = 10 gives
    // 32 * 9 = 288, k = 11 gives 0 again, and k = 12 gives 32.
    return 32 * ((k - 1) % 10);
}

// k counts from 1 here and in all the rectangles below, while the research arrays count from 0;
// hence the k - 1 wherever a figure is fetched.
bool right_column(int32_t k) {
    return k > 10;
}

}  // namespace

// Name, chits and levels of one category share the same top, so they stand on one line. For k = 12
// that is y0() + 146 + 32 = y0() + 178 in the right column; changing 146 or the row step in one of
// the three alone would tear the line apart.
Rect ResearchDialog::research_text_rect(int32_t k) const {
    const int32_t top = y0() + 146 + row_offset(k);
    return right_column(k) ? Rect{x0() + 418, top, x0() + 583, top + 17} : Rect{x0() + 45, top, x0() + 210, top + 17};
}

Rect ResearchDialog::chits_text_rect(int32_t k) const {
    const int32_t top = y0() + 146 + row_offset(k);
    // The chits are drawn flush right in these 48 pixels, so their right edge stays 4 pixels short
    // of the arrows, which start at 265 on the left and 655 on the right.
    return right_column(k) ? Rect{x0() + 603, top, x0() + 651, top + 17} : Rect{x0() + 213, top, x0() + 261, top + 17};
}

Rect ResearchDialog::levels_text_rect(int32_t k) const {
    const int32_t top = y0() + 146 + row_offset(k);
    return right_column(k) ? Rect{x0() + 693, top, x0() + 733, top + 17} : Rect{x0() + 303, top, x0() + 343, top + 17};
}

Rect ResearchDialog::arrows_rect(int32_t k) const {
    // Only the corner is fixed here, 8 pixels above the text line of the same row; the extent of
    // the pair comes from the arrows themselves. Drawing, pressing and releasing all start from
    // this rectangle, so moving it moves the picture and the places that react together.
    return arrows.pair_rect({x0() + (right_column(k) ? 655 : 265), y0() + 138 + row_offset(k)});
}

Rect ResearchDialog::up_arrow_rect(int32_t k) const {
    // invest tests the release against this rectangle, while the press is judged by half_at from
    // the same corner. Both must keep using arrows_rect, or a press could be marked and its
    // release then miss the arrow.
    const Rect pair = arrows_rect(k);
    return arrows.up_rect({pair.left, pair.top});
}

Rect ResearchDialog::down_arrow_rect(int32_t k) const {
    const Rect pair = arrows_rect(k);
    return arrows.down_rect({pair.left, pair.top});
}

// The MPP lines are placed from the client area's centre across and from the skin's top down.
Rect ResearchDialog::available_mpp_label_rect() const {
    // The label ends at +280 and is drawn flush right, the figure starts at +288 and is drawn
    // flush left, so the two meet at a fixed gap of 8 pixels whatever the length of the text or
    // number.
    return {client_width() / 2 + 95, y0() + 72, client_width() / 2 + 280, y0() + 89};
}
Rect ResearchDialog::available_mpp_text_rect() const {
    return {client_width() / 2 + 288, y0() + 72, client_width() / 2 + 358, y0() + 89};
}
Rect ResearchDialog::research_funding_mpp_label_rect() const {
    // The line is 17 pixels high, so a step of 18 leaves one pixel between the available MPP and
    // the funding below. Being derived, it follows when the first line is moved.
    return moved_down(available_mpp_label_rect(), 18);
}
Rect ResearchDialog::research_funding_mpp_text_rect() const {
    return moved_down(available_mpp_text_rect(), 18);
}
Rect ResearchDialog::maximum_funding_mpp_label_rect() const {
    // 417 down from the first line puts the ceiling at y0() + 489 to y0() + 506, below the last
    // row of categories, whose text ends at y0() + 146 + 288 + 17 = y0() + 451.
    return moved_down(available_mpp_label_rect(), 417);
}
Rect ResearchDialog::maximum_funding_mpp_text_rect() const {
    return moved_down(available_mpp_text_rect(), 417);
}

Rect ResearchDialog::research_box_rect() const {
    // The box runs from the names' left edge and the top of the first arrows to the lower right
    // corner of the ceiling's figure. Its left side is measured from the skin and its right side
    // from the client area's centre, so the two agree only while the skin is centred.
    const Rect corner = maximum_funding_mpp_text_rect();
    return {research_text_rect().left, arrows_rect(1).top, corner.right, corner.bottom};
}

Rect ResearchDialog::flag_rect(int32_t p) const {
    // p is a place in major_country_list, not a country id. Flags are 35 pixels wide and 54 apart:
    // p = 3 covers x0() + 134 to x0() + 169.
    return {x0() + 26 + 54 * (p - 1), y0() + 72, x0() + 61 + 54 * (p - 1), y0() + 94};
}

Rect ResearchDialog::close_button_rect() {
    // The two buttons mirror each other about the centre, each 219 by 40 pixels with 30 between
    // them, and are measured up from half the skin's height below the middle.
    const int32_t top = client_height() / 2 + skin_height() / 2 - 76;
    return {client_width() / 2 - 234, top, client_width() / 2 - 15, top + 40};
}

Rect ResearchDialog::research_table_button_rect() {
    const int32_t top = client_height() / 2 + skin_height() / 2 - 76;
    return {client_width() / 2 + 15, top, client_width() / 2 + 234, top + 40};
}

std::vector<Rect> ResearchDialog::button_rect_array() {
    return {close_button_rect(), research_table_button_rect()};
}

// ---- Texts

namespace {

void draw_text(plat::gfx::Dc& target, plat::gfx::Dc* erase_from, const std::string& text, const Rect& r,
               uint32_t format, plat::gfx::ColorRef color, bool outline = false) {
    // A target that is the screen brings the buffer as erase_from, and the same pointer switches
    // the erasing flag on; drawing into the buffer passes null and leaves it off. One argument
    // decides both, so they cannot disagree.
    DrawingRoutines::draw_outlined_text(target, erase_from, text, r, format, Fonts::arial_14_semibold_font(), color,
                                        black, true, erase_from != nullptr, outline);
}

}  // namespace

void ResearchDialog::draw_research_text_to_buffer() try {
    const std::vector<std::string> names = research_category_names();
    // The names are fetched once before the loop; the vector has to hold at least kCategories
    // entries, since it is indexed without a check.
    for (int32_t k = 1; k <= kCategories; ++k)
        draw_text(*client_buffer_dc, nullptr, " " + names[static_cast<size_t>(k - 1)], research_text_rect(k), TEXT_LEFT,
                  gold_font_color);
}
// The function's body is a function-try-block, and this macro supplies the handler it needs. It
// therefore has to stay directly behind the closing brace, and it also covers a failure while the
// names are fetched.
QZ7_DIALOG_GUARD("draw_research_text_to_buffer")

void ResearchDialog::draw_mpp_line(plat::gfx::Dc& target, const Rect& label_rect, const std::string& label,
                                   const Rect& text_rect, int32_t value, plat::gfx::ColorRef color, bool on_screen) {
    MainWindow& main = guard_window();
    // A figure redrawn on the screen replaces an older one of perhaps greater width, so the buffer
    // is handed on as the ground to restore. A line composed into the buffer has no such
    // predecessor.
    plat::gfx::Dc* erase_from = on_screen ? client_buffer_dc.get() : nullptr;
    draw_text(target, erase_from, main.localized_text(label) + " =", label_rect, TEXT_RIGHT, color);
    draw_text(target, erase_from, integer_text(value) + " " + main.localized_text("#MPP="), text_rect, TEXT_LEFT,
              color);
}

void ResearchDialog::draw_maximum_funding_mpp_text_to_buffer() try {
    // Buying and selling chits change the total and the MPP at hand but not max_mpp, so this line
    // belongs to the buffer with the fixed texts.
    draw_mpp_line(*client_buffer_dc, maximum_funding_mpp_label_rect(), "#GAME_RESEARCH_TEXT_7=",
                  maximum_funding_mpp_text_rect(), selected_research().max_mpp, gold_font_color, false);
}
QZ7_DIALOG_GUARD("draw_maximum_funding_mpp_text_to_buffer")

void ResearchDialog::draw_available_mpp_text_to_screen() try {
    // The label's text is shared with the key of another dialog, so rewording that entry changes
    // this line too.
    draw_mpp_line(*client_dc, available_mpp_label_rect(), "#REINFORCE_UNIT_DIALOG_TEXT_4=", available_mpp_text_rect(),
                  selected_country().mpp, gold_font_color, true);
}
QZ7_DIALOG_GUARD("draw_available_mpp_text_to_screen")

void ResearchDialog::draw_research_funding_mpp_text_to_screen() try {
    const Research& r = selected_research();
    // This is the same total that invest holds against max_mpp. A purchase may bring it exactly to
    // the ceiling but not past it, and at that point the line turns grey.
    const int32_t total = r.total_chit_cost();
    // Only funding exactly at its ceiling greys the line.
    const plat::gfx::ColorRef color = total == r.max_mpp ? medium_grey_font_color : gold_font_color;
    draw_mpp_line(*client_dc, research_funding_mpp_label_rect(), "#GAME_RESEARCH_TEXT_1=",
                  research_funding_mpp_text_rect(), total, color, true);
}
QZ7_DIALOG_GUARD("draw_research_funding_mpp_text_to_screen")

std::string ResearchDialog::chits_text(int32_t k) {
    const Research& r = selected_research();
    // A cost of 75 and two chits read "75 x 2"; the product is left to the player, the sum over
    // all categories stands in the funding line.
    return integer_text(r.cost_array->item(k - 1)) + " x " + integer_text(r.chit_array->item(k - 1));
}

std::string ResearchDialog::levels_text(int32_t k) {
    const Research& r = selected_research();
    // Level 2 of at most 5 reads "2 (5)".
    return integer_text(r.level_array->item(k - 1)) + " (" + integer_text(r.max_level_array->item(k - 1)) + ")";
}

void ResearchDialog::draw_research_chits_text_to_buffer() try {
    for (int32_t k = 1; k <= kCategories; ++k) {
        // Grey marks the same state in which draw_arrows_to_buffer shows the lower arrow idle and
        // on_left_button_down refuses it: there is no chit to sell.
        const bool none = selected_research().chit_array->item(k - 1) == 0;
        draw_text(*client_buffer_dc, nullptr, chits_text(k), chits_text_rect(k), TEXT_RIGHT,
                  none ? medium_grey_font_color : white);
    }
}
QZ7_DIALOG_GUARD("draw_research_chits_text_to_buffer")

void ResearchDialog::draw_research_levels_text_to_buffer() try {
    for (int32_t k = 1; k <= kCategories; ++k) {
        const Research& r = selected_research();
        // At the maximum the figure turns red and at_most is also passed as the outline argument.
        // The press on the up arrow is refused by the same equality.
        const bool at_most = r.level_array->item(k - 1) == r.max_level_array->item(k - 1);
        draw_text(*client_buffer_dc, nullptr, levels_text(k), levels_text_rect(k), TEXT_LEFT,
                  at_most ? light_red_font_color : white, at_most);
    }
}
QZ7_DIALOG_GUARD("draw_research_levels_text_to_buffer")

}  // namespace qz7
