// The purchase dialog's layout and its text panes: the country, unit type and name lists with their
// highlight boxes, the name entry, the cost and MPP lines, the arrow pairs and the flag strip.
#include <cmath>

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/paged_list.h"
#include "dialogs/kit/switches.h"
#include "dialogs/purchase/purchase_unit_dialog.h"
#include "engine/core/deep.h"
#include "engine/core/numeric.h"
#include "engine/game.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

// Places the panes relative to the middle of the dialog and fills them from the selected country,
// unit and name. Each list pane has a saved clean copy: writing a list restores that copy in the
// buffer and puts the text on it, a highlight box is framed on top, and a separate call copies the
// pane to the screen. The name list also fills name_data_list, on which the name highlight, the
// name entry and the page arrows depend. Choosing a name sets original_cost, which the cost line
// then reads, so names come before costs.
constexpr uint32_t kTop = 4;         // left-aligned at the top
constexpr uint32_t kTopRight = 6;    // right-aligned at the top

void draw_bitmap(plat::gfx::Dc& target, const Rect& at, const plat::gfx::BitmapRef& bitmap, int32_t width,
                 int32_t height) {
    // A bitmap that was not loaded draws nothing. Otherwise it is selected into a temporary memory
    // device context, because a blit copies between device contexts and not from a bitmap.
    if (!bitmap) return;
    const plat::gfx::DcRef dc = plat::gfx::create_compatible_dc(&target);
    dc->select(bitmap);
    plat::gfx::bit_blt(target, at.left, at.top, width, height, dc.get(), 0, 0, plat::gfx::SRCCOPY);
}

}  // namespace

// ---- Layout

Rect PurchaseUnitDialog::button_0_rect() const {
    // b lies half the skin's height below the middle of the client area. The three buttons are 40
    // pixels high, with gaps of 15 pixels between them, and the row is symmetrical about the
    // middle line.
    const int32_t w = client_width() / 2, b = client_height() / 2 + skin_height() / 2;
    return {w - 343, b - 68, w - 124, b - 28};
}
Rect PurchaseUnitDialog::button_1_rect() const {
    const int32_t w = client_width() / 2, b = client_height() / 2 + skin_height() / 2;
    return {w - 109, b - 68, w + 109, b - 28};
}
Rect PurchaseUnitDialog::button_2_rect() const {
    const int32_t w = client_width() / 2, b = client_height() / 2 + skin_height() / 2;
    return {w + 124, b - 68, w + 343, b - 28};
}
std::vector<Rect> PurchaseUnitDialog::button_rect_array() {
    return {button_0_rect(), button_1_rect(), button_2_rect()};
}
Rect PurchaseUnitDialog::cost_text_rect() const {
    const plat::gfx::Point c = centre();
    return {c.x + 1, c.y - 198, c.x + 201, c.y - 181};
}
Rect PurchaseUnitDialog::available_mpp_label_rect() const {
    const plat::gfx::Point c = centre();
    return {c.x + 210, c.y - 319, c.x + 367, c.y - 302};
}
Rect PurchaseUnitDialog::available_mpp_value_rect() const {
    const plat::gfx::Point c = centre();
    return {c.x + 375, c.y - 319, c.x + 445, c.y - 302};
}
Rect PurchaseUnitDialog::properties_box_rect() const {
    const plat::gfx::Point c = centre();
    return {c.x + 210, c.y - 290, c.x + 440, c.y + 154};
}
Rect PurchaseUnitDialog::unit_box_rect() const {
    const plat::gfx::Point c = centre();
    return {c.x - 6, c.y - 272, c.x + 204, c.y - 166};
}
Rect PurchaseUnitDialog::country_list_rect() const {
    const plat::gfx::Point c = centre();
    return {c.x - 420, c.y - 243, c.x - 245, c.y + 132};
}
Rect PurchaseUnitDialog::country_row_rect() const {
    const plat::gfx::Point c = centre();
    // The first row shares its left, top and right with the pane. That is what lets
    // erase_highlight_box find a row in the saved pane from the number of rows above it.
    return {c.x - 420, c.y - 243, c.x - 245, c.y - 226};
}
Rect PurchaseUnitDialog::unit_list_rect() const {
    const plat::gfx::Point c = centre();
    return {c.x - 223, c.y - 243, c.x - 48, c.y + 115};
}
Rect PurchaseUnitDialog::unit_row_rect() const {
    const plat::gfx::Point c = centre();
    return {c.x - 223, c.y - 243, c.x - 48, c.y - 226};
}
Rect PurchaseUnitDialog::name_list_rect() const {
    const plat::gfx::Point c = centre();
    // The height follows max_names_listable, so the saved clean pane has to be large enough for
    // the same number of rows.
    return {c.x - 26, c.y - 90, c.x + 149, c.y - 72 + kRowHeight * max_names_listable};
}
Rect PurchaseUnitDialog::name_row_rect() const {
    const plat::gfx::Point c = centre();
    return {c.x - 26, c.y - 90, c.x + 149, c.y - 73};
}
Rect PurchaseUnitDialog::name_entry_rect() const {
    const plat::gfx::Point c = centre();
    return {c.x - 22, c.y - 114, c.x + 145, c.y - 97};
}
Rect PurchaseUnitDialog::level_1_arrows_rect() const {
    // The three level pairs share a left edge and stand 37 pixels apart, at 182, 219 and 256 below
    // the middle.
    return arrows.pair_rect({centre().x - 421, centre().y + 182});
}
Rect PurchaseUnitDialog::level_2_arrows_rect() const {
    return arrows.pair_rect({centre().x - 421, centre().y + 219});
}
Rect PurchaseUnitDialog::level_3_arrows_rect() const {
    return arrows.pair_rect({centre().x - 421, centre().y + 256});
}
Rect PurchaseUnitDialog::name_page_arrows_rect() const {
    return arrows.pair_rect({centre().x + 168, centre().y - 122});
}
Rect PurchaseUnitDialog::level_1_up_arrow_rect() const {
    // The halves are worked out from the pair's own rectangle, so moving a pair takes its
    // clickable halves along.
    const Rect r = level_1_arrows_rect();
    return arrows.up_rect({r.left, r.top});
}
Rect PurchaseUnitDialog::level_2_up_arrow_rect() const {
    const Rect r = level_2_arrows_rect();
    return arrows.up_rect({r.left, r.top});
}
Rect PurchaseUnitDialog::level_3_up_arrow_rect() const {
    const Rect r = level_3_arrows_rect();
    return arrows.up_rect({r.left, r.top});
}
Rect PurchaseUnitDialog::name_page_up_arrow_rect() const {
    const Rect r = name_page_arrows_rect();
    return arrows.up_rect({r.left, r.top});
}
Rect PurchaseUnitDialog::level_1_down_arrow_rect() const {
    const Rect r = level_1_arrows_rect();
    return arrows.down_rect({r.left, r.top});
}
Rect PurchaseUnitDialog::level_2_down_arrow_rect() const {
    const Rect r = level_2_arrows_rect();
    return arrows.down_rect({r.left, r.top});
}
Rect PurchaseUnitDialog::level_3_down_arrow_rect() const {
    const Rect r = level_3_arrows_rect();
    return arrows.down_rect({r.left, r.top});
}
Rect PurchaseUnitDialog::name_page_down_arrow_rect() const {
    const Rect r = name_page_arrows_rect();
    return arrows.down_rect({r.left, r.top});
}
Rect PurchaseUnitDialog::level_text_1_rect() const {
    const Rect a = level_1_arrows_rect();
    // The text line hangs on its arrow pair: 15 pixels to the right, 7 down, 300 wide and 17 high.
    return {a.right + 15, a.top + 7, a.right + 315, a.top + 24};
}
Rect PurchaseUnitDialog::level_text_2_rect() const {
    const Rect a = level_2_arrows_rect();
    return {a.right + 15, a.top + 7, a.right + 315, a.top + 24};
}
Rect PurchaseUnitDialog::level_text_3_rect() const {
    const Rect a = level_3_arrows_rect();
    return {a.right + 15, a.top + 7, a.right + 315, a.top + 24};
}
Rect PurchaseUnitDialog::level_text_box_rect() const {
    const Rect a = level_1_arrows_rect();
    // Spans the three level lines together, from the top of the first pair to the bottom of the
    // third.
    return {a.right + 15, a.top, a.right + 315, level_3_arrows_rect().bottom};
}
Rect PurchaseUnitDialog::properties_label_rect(int32_t group, int32_t row) const {
    // Groups run from 1 to 4 and entry 0 is a filler, so group can be used as the index unchanged.
    // Rows count from 1 too: group 3, row 1 starts 4 pixels below the middle, and row 2 one
    // kRowHeight further down.
    static constexpr int32_t tops[5] = {0, -290, -142, 4, 137};
    const int32_t top = centre().y + tops[group] + kRowHeight * (row - 1);
    return {centre().x + 210, top, centre().x + 367, top + kRowHeight};
}
Rect PurchaseUnitDialog::properties_value_rect(int32_t group, int32_t row) const {
    // Taken from the label's rectangle so that label and value stay on one line; just the left and
    // right edges are replaced.
    Rect r = properties_label_rect(group, row);
    r.left = centre().x + 375;
    r.right = centre().x + 440;
    return r;
}
Rect PurchaseUnitDialog::flag_rect(int32_t k) const {
    // k counts from 1 in steps of 54 pixels: k = 1 spans 26 to 61 across, k = 8 spans 404 to 439.
    return {x0() + 26 + 54 * (k - 1), y0() + 72, x0() + 61 + 54 * (k - 1), y0() + 94};
}
std::vector<Rect> PurchaseUnitDialog::flag_rect_array() const {
    std::vector<Rect> cells;
    for (int32_t k = 1; k <= 8; ++k) cells.push_back(flag_rect(k));
    return cells;
}

// ---- Highlight boxes

void PurchaseUnitDialog::draw_highlight_box(const Rect& b) {
    plat::gfx::Dc& dc = *client_buffer_dc;
    const plat::gfx::PenRef pen = plat::gfx::create_pen(plat::gfx::PS_SOLID, 1, yellow_font_color);
    const plat::gfx::PenRef old = dc.select(pen);
    dc.move_to(b.left, b.top), dc.line_to(b.right, b.top);
    // The bottom line lies on b.bottom, one pixel below the row itself, which is why
    // erase_highlight_box copies one line more than the row's height.
    dc.move_to(b.left, b.bottom), dc.line_to(b.right, b.bottom);
    dc.move_to(b.left, b.top), dc.line_to(b.left, b.bottom);
    dc.move_to(b.right - 1, b.top), dc.line_to(b.right - 1, b.bottom);
    // The former pen goes back in, so later drawing on the buffer does not inherit the yellow one.
    dc.select(old);
}

void PurchaseUnitDialog::erase_highlight_box(plat::gfx::Dc& clean_pane, const Rect& b, int32_t rows_above) {
    // The source starts at x = 0 and kRowHeight * rows_above in the clean pane, so two rows above
    // means 2 * kRowHeight down. The row's text is wiped along with the frame, and the caller has
    // to write it again.
    plat::gfx::bit_blt(*client_buffer_dc, b.left, b.top, b.width(), b.height() + 1, &clean_pane, 0,
                       kRowHeight * rows_above, plat::gfx::SRCCOPY);
}

// ---- Country list

void PurchaseUnitDialog::write_country_row(int32_t n) {
    MainWindow& main = guard_window();
    const int32_t c = country_list.i_th(n);
    const plat::gfx::Point o = centre();
    // n counts from 1, so the offset of 259 already allows for one row: the first row starts at
    // kRowHeight - 259 from the middle.
    const Rect row{o.x - 416, o.y - 259 + kRowHeight * n, o.x - 249, o.y - 242 + kRowHeight * n};
    const plat::gfx::ColorRef color = n == 1 ? gold_font_color : white;
    const auto& font = Fonts::arial_14_semibold_font();
    DrawingRoutines::draw_outlined_text(*client_buffer_dc, client_buffer_dc.get(), " " + main.country_names().item(c),
                                        row, kTop, font, color, black, true, false, false);
    // The first country alone is gold and carries its mobilization, set against the right end of
    // the same rectangle as its name.
    if (n == 1) {
        const std::string percent = std::to_string(main.game->country(c)->mobilization) + "%";
        DrawingRoutines::draw_outlined_text(*client_buffer_dc, client_buffer_dc.get(), percent, row, kTopRight, font,
                                            color, black, true, false, false);
    }
}

void PurchaseUnitDialog::draw_country_list_text_to_buffer() try {
    const Rect pane = country_list_rect();
    // Restoring the clean pane removes the old text and any frame in it, so the highlight box has
    // to be drawn after this method, not before.
    plat::gfx::bit_blt(*client_buffer_dc, pane.left, pane.top, pane.width(), pane.height(),
                       country_list_box_buffer_dc.get(), 0, 0, plat::gfx::SRCCOPY);
    for (int32_t n = 1; n <= country_list.count(); ++n) write_country_row(n);
}
QZ7_DIALOG_GUARD("draw_country_list_text_to_buffer")

void PurchaseUnitDialog::draw_country_highlight_box_to_buffer(int32_t n) try {
    // Country rows count from 1 here, while the unit highlight methods count from 0. A number
    // below 1 means there is no row to frame.
    if (n < 1) return;
    draw_highlight_box(moved_down(country_row_rect(), (n - 1) * kRowHeight));
}
QZ7_DIALOG_GUARD("draw_country_highlight_box_to_buffer")

void PurchaseUnitDialog::erase_country_highlight_box_on_buffer(int32_t n) try {
    if (n < 1) return;
    erase_highlight_box(*country_list_box_buffer_dc, moved_down(country_row_rect(), (n - 1) * kRowHeight), n - 1);
    // The erased strip has lost its text as well as its frame, so the row is written anew.
    write_country_row(n);
}
QZ7_DIALOG_GUARD("erase_country_highlight_box_on_buffer")

void PurchaseUnitDialog::draw_country_list_to_screen() try {
    const Rect r = country_list_rect();
    plat::gfx::bit_blt(*client_dc, r.left, r.top, r.width(), r.height(), client_buffer_dc.get(), r.left, r.top,
                       plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("draw_country_list_to_screen")

// ---- Unit type list

void PurchaseUnitDialog::write_unit_row(int32_t n) {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    const int32_t t = unit_list.i_th(n);
    const UnitBuildStruct& build = *game.country(last_country_selected)->unit_build_info;
    const int32_t limit = build.limit_array->item(t);
    const int32_t count = game.number_of_unit_type(last_country_selected, t);
    // Grey marks a type with nothing left to buy under fixed limits: limit 5 with 5 units shows
    // (0) in grey, with 3 units (2) in white. Under soft limits the row stays white and the number
    // may fall below zero, as with 6 units and (-1).
    const plat::gfx::ColorRef color = !game.options->soft_build_limits && limit - count < 1 ? grey : white;
    const plat::gfx::Point o = centre();
    Rect row{o.x - 217, o.y - 259 + kRowHeight * n, o.x - 52, o.y - 242 + kRowHeight * n};
    const auto& font = Fonts::arial_14_semibold_font();
    // The lambda holds row by reference, so narrowing row further down moves the text written
    // after it.
    auto write = [&](const std::string& text, uint32_t format) {
        DrawingRoutines::draw_outlined_text(*client_buffer_dc, client_buffer_dc.get(), text, row, format, font, color,
                                            black, true, false, false);
    };
    write(" " + main.unit_type_names().item(t), kTop);
    // With production delay on, the delay takes the right end of the row and the remaining number
    // moves 20 pixels left to make room. With it off, the remaining number stands at the right end
    // itself.
    if (game.options->production_delay) {
        write(std::to_string(build.delay_array->item(t)), kTopRight);
        row.right -= 20;
    }
    write("(" + std::to_string(limit - count) + ")", kTopRight);
}

void PurchaseUnitDialog::draw_unit_list_text_to_buffer() try {
    const Rect pane = unit_list_rect();
    plat::gfx::bit_blt(*client_buffer_dc, pane.left, pane.top, pane.width(), pane.height(),
                       unit_list_box_buffer_dc.get(), 0, 0, plat::gfx::SRCCOPY);
    for (int32_t n = 1; n <= unit_list.count(); ++n) write_unit_row(n);
}
QZ7_DIALOG_GUARD("draw_unit_list_text_to_buffer")

void PurchaseUnitDialog::draw_unit_highlight_box_to_buffer(int32_t p) try {
    // An empty list has no row to frame.
    if (p < 0 || p >= unit_list.count()) return;
    draw_highlight_box(moved_down(unit_row_rect(), p * kRowHeight));
}
QZ7_DIALOG_GUARD("draw_unit_highlight_box_to_buffer")

void PurchaseUnitDialog::erase_unit_highlight_box_on_buffer(int32_t p) try {
    if (p < 0 || p >= unit_list.count()) return;
    erase_highlight_box(*unit_list_box_buffer_dc, moved_down(unit_row_rect(), p * kRowHeight), p);
    // p counts from 0 but write_unit_row from 1, hence the step up by one.
    write_unit_row(p + 1);
}
QZ7_DIALOG_GUARD("erase_unit_highlight_box_on_buffer")

void PurchaseUnitDialog::draw_unit_list_to_screen() try {
    const Rect r = unit_list_rect();
    plat::gfx::bit_blt(*client_dc, r.left, r.top, r.width(), r.height(), client_buffer_dc.get(), r.left, r.top,
                       plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("draw_unit_list_to_screen")

// ---- Names

int32_t PurchaseUnitDialog::offered_name_count() {
    const UnitBuildStruct& build = *guard_window().game->country(last_country_selected)->unit_build_info;
    // Type 0 takes its names from the headquarters list, the other types from their own entry in
    // name_array. unit has to be set before this or offered_name is called.
    return unit->id == 0 ? build.hq_list->count() : build.name_array->item(unit->id)->count();
}

std::string PurchaseUnitDialog::offered_name(int32_t k) {
    const UnitBuildStruct& build = *guard_window().game->country(last_country_selected)->unit_build_info;
    // k is a place in the list as it is sorted at the moment, counted from 1. Sorting the list
    // again can put another name at the same k.
    return unit->id == 0 ? build.hq_list->i_th(k)->name : build.name_array->item(unit->id)->i_th(k);
}

namespace {

// The list in ascending order as the game's comb sort leaves it, written back in place.
template <class T>
void sort_in_place(SortedList<T>& list) {
    GameList<T> sorted;
    for (const T& v : list) sorted.extend(v);
    sorted.sort();
    // The list may be emptied now because sorted already holds its elements.
    list.wipe_out();
    // Each element goes in front of the ones after it, which are not less: the sorted order stays.
    for (int32_t i = sorted.count(); i >= 1; --i) list.extend(sorted.i_th(i));
}

}  // namespace

void PurchaseUnitDialog::draw_name_list_text_to_buffer() try {
    const Rect pane = name_list_rect();
    plat::gfx::bit_blt(*client_buffer_dc, pane.left, pane.top, pane.width(), pane.height(),
                       name_list_box_buffer_dc.get(), 0, 0, plat::gfx::SRCCOPY);
    // Holds places in the name list rather than the names themselves, so it is rebuilt on each
    // call and filled after the sorting below, which may move the names.
    name_data_list.wipe_out();
    Game& game = *guard_window().game;
    const UnitBuildStruct& build = *game.country(last_country_selected)->unit_build_info;
    const int32_t t = unit->id;
    // This sorts the country's own list, not a copy, so the new order stays in the build data
    // after the drawing.
    if (t == 0)
        sort_in_place(*build.hq_list);
    else
        sort_in_place(*build.name_array->item(t));
    const int32_t names = offered_name_count();
    // Names already in use by the country for this type are left out. With names A, B and C and B
    // taken, name_data_list becomes 1, 3, and its second entry leads to C.
    for (int32_t k = 1; k <= names; ++k)
        if (!game.has_unit_name(last_country_selected, t, offered_name(k))) name_data_list.extend(k);
    const plat::gfx::Point o = centre();
    // Shows one page. If max_names_listable were 5 and name_list_offset 5, i would run from 6 to
    // 10, or to the last free name if that came sooner.
    for (int32_t i = name_list_offset + 1;
         i <= name_data_list.count() && i - name_list_offset <= max_names_listable; ++i) {
        const int32_t k = name_data_list.i_th(i);
        std::string text = " " + offered_name(k);
        if (t == 0) text += " (" + std::to_string(build.hq_list->i_th(k)->rating) + ")";
        // The row on the page, from 1: entry 7 with an offset of 5 is written in row 2.
        const int32_t p = i - name_list_offset;
        const Rect row{o.x - 22, o.y - 106 + kRowHeight * p, o.x + 145, o.y - 89 + kRowHeight * p};
        DrawingRoutines::draw_outlined_text(*client_buffer_dc, client_buffer_dc.get(), text, row, kTop,
                                            Fonts::arial_14_semibold_font(), white, black, true, false, false);
    }
}
QZ7_DIALOG_GUARD("draw_name_list_text_to_buffer")

void PurchaseUnitDialog::draw_name_highlight_box_to_buffer(int32_t i) try {
    Game& game = *guard_window().game;
    // i is a place in name_data_list. Outside that range no frame is drawn, but the cost below is
    // still worked out, as for a unit without a listed name.
    const bool offered = i >= 1 && i <= name_data_list.count();
    if (offered) draw_highlight_box(moved_down(name_row_rect(), (i - name_list_offset - 1) * kRowHeight));
    const int32_t t = unit->id;
    // Starts from the base cost on each call, so the percentages below never pile up when the
    // player goes through several names.
    original_cost = game.country(unit->country_id)->unit_build_info->cost_array->item(t);
    if (offered && purchasing_destroyed_unit(i)) {
        // Re-forming a destroyed unit costs a percentage of the base, with halves rounded away
        // from zero: 50 percent of 125 is 62.5 and becomes 63. The list counts from 1 and types
        // from 0, hence t + 1.
        const int32_t reformation = game.campaign->reinforce_reformation_list->i_th(t + 1)->reformation_cost;
        original_cost = round_half_away(static_cast<double>(reformation * original_cost) / 100.0);
    }
    if (t == 0) {
        // A headquarters without an offered name is priced with a rating of 6.
        const int32_t rating = offered ? game.country(last_country_selected)->unit_build_info->hq_list
                                             ->i_th(name_data_list.i_th(i))->rating
                                       : 6;
        if (const Ref<LandUnit> hq = unit.as<LandUnit>()) hq->set_hq_rating(rating);
        const int32_t c = original_cost;
        // Each rating point adds 5 percent to the cost, which may already be the reduced one:
        // rating 7 on a cost of 200 adds 70 and gives 270. Both the unit and original_cost receive
        // the sum.
        const int32_t s = round_half_away(static_cast<double>(rating) * 0.05 * static_cast<double>(c));
        unit->set_cost(c + s);
        original_cost = c + s;
    }
}
QZ7_DIALOG_GUARD("draw_name_highlight_box_to_buffer")

void PurchaseUnitDialog::draw_name_list_to_screen() try {
    const Rect r = name_list_rect();
    plat::gfx::bit_blt(*client_dc, r.left, r.top, r.width(), r.height(), client_buffer_dc.get(), r.left, r.top,
                       plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("draw_name_list_to_screen")

void PurchaseUnitDialog::draw_name_entry(const std::string& text, bool italic) {
    if (!client_dc) return;
    DrawingRoutines::draw_outlined_text(*client_dc, client_buffer_dc.get(), text, name_entry_rect(), 0,
                                        italic ? Fonts::arial_14_semibold_italic_font() : Fonts::arial_14_semibold_font(),
                                        grey, black, true, true, false);
}

void PurchaseUnitDialog::draw_name_to_screen(int32_t i) try {
    // Before the first paint nothing happens at all: the name, the edit control and list_name keep
    // their values too.
    if (!painted) return;
    const bool offered = i >= 1 && i <= name_data_list.count();
    if (!offered) {
        name = "_";
        edit->set_text("");
        edit->set_sel(0, 0);
        // Read back from the control, so list_name holds the text exactly as the control returns
        // it.
        list_name = edit->get_text();
    } else {
        const std::string nm = offered_name(name_data_list.i_th(i));
        // A name with an asterisk is kept whole, without the trailing underscore, and leaves the
        // edit control and list_name as they were.
        if (nm.find('*') == std::string::npos) {
            name = nm + "_";
            edit->set_text(nm);
            const int end = static_cast<int>(edit->get_text().size());
            edit->set_sel(end, end);
            list_name = edit->get_text();
        } else {
            name = nm;
        }
    }
    if (name.find('*') != std::string::npos) {
        std::string shown = name;
        // The asterisk stays in name and is dropped from the display alone: "Alpha*" appears as
        // "Alpha" in italics, while a plain "Alpha" appears as "Alpha_" upright.
        shown.erase(shown.find('*'), 1);
        draw_name_entry(" " + shown, true);
    } else {
        draw_name_entry(" " + name, false);
    }
}
QZ7_DIALOG_GUARD("draw_name_to_screen")

// ---- Cost and MPP

std::string PurchaseUnitDialog::cost_text() {
    MainWindow& main = guard_window();
    std::string text = main.localized_text("#REINFORCE_UNIT_DIALOG_TEXT_3=") + " = ";
    // The research values are applied to a deep copy, so showing a price does not change the unit
    // to be bought.
    const Ref<Unit> copy = deep_copy(unit);
    main.game->set_updated_unit_research_values(copy, false, false, original_cost);
    // One number is shown while the unit still has its original cost. Otherwise the copy's cost
    // comes first and the unit's own cost in brackets: 100 for the copy and 120 for the unit read
    // "100[120]".
    if (unit->cost == original_cost)
        text += std::to_string(unit->cost);
    else
        text += std::to_string(copy->cost) + "[" + std::to_string(unit->cost) + "]";
    return text + " " + main.localized_text("#MPP=");
}

plat::gfx::ColorRef PurchaseUnitDialog::cost_color() {
    Game& game = *guard_window().game;
    // The order decides which colour wins: the end of the game comes first, then a build limit
    // that has been reached, then a lack of MPP.
    if (game.campaign->game_over) return light_red_font_color;
    const int32_t t = unit->id;
    if (!game.options->soft_build_limits &&
        game.country(last_country_selected)->unit_build_info->limit_array->item(t) ==
            game.number_of_unit_type(last_country_selected, t))
        return medium_grey_font_color;
    // Having exactly the price is enough: a cost of 100 with 100 MPP is white, with 99 light red.
    // The MPP are those of the country in control_id, not of the selected country.
    if (unit->cost > game.country(unit->control_id)->mpp) return light_red_font_color;
    return white;
}

void PurchaseUnitDialog::draw_cost_text_to_buffer() try {
    const std::string text = cost_text();
    const plat::gfx::ColorRef color = cost_color();
    // The first button's look follows its state: it is shown disabled only while it is.
    draw_button_to_screen(0, button_states().item(0) == kDisabled ? 4 : 1);
    // Light red stands for two cases in cost_color, the end of the game and too few MPP, and both
    // get the same style of text.
    const bool red = color == light_red_font_color;
    DrawingRoutines::draw_outlined_text(*client_buffer_dc, client_buffer_dc.get(), text, cost_text_rect(), kTop,
                                        Fonts::arial_14_semibold_font(), color, black, !red, false, red);
}
QZ7_DIALOG_GUARD("draw_cost_text_to_buffer")

void PurchaseUnitDialog::draw_available_mpp_text_to_screen() try {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    // The payer is the controller of the unit shown, or the parent of the selected country while
    // there is no unit. With neither, payer is 0 and the label appears without an amount.
    const int32_t payer = unit ? unit->control_id
                               : (last_country_selected != 0 ? game.country(last_country_selected)->parent_id : 0);
    const auto& font = Fonts::arial_14_semibold_font();
    DrawingRoutines::draw_outlined_text(*client_dc, client_buffer_dc.get(),
                                        main.localized_text("#REINFORCE_UNIT_DIALOG_TEXT_4=") + " =",
                                        available_mpp_label_rect(), TEXT_RIGHT, font, black, grey_font_color, true,
                                        true, false);
    if (payer == 0) return;
    DrawingRoutines::draw_outlined_text(*client_dc, client_buffer_dc.get(),
                                        std::to_string(game.country(payer)->mpp) + " " + main.localized_text("#MPP="),
                                        available_mpp_value_rect(), TEXT_LEFT, font, black, grey_font_color, true,
                                        true, false);
}
QZ7_DIALOG_GUARD("draw_available_mpp_text_to_screen")

void PurchaseUnitDialog::draw_arrows_to_screen() try {
    // The size of small_arrows is used for the level pairs whichever of the three pictures is
    // chosen, so the pictures have to be equally large.
    const int32_t aw = plat::gfx::width_of(arrows.small_arrows),
                  ah = plat::gfx::height_of(arrows.small_arrows);
    if (unit) {
        const int32_t levels[3] = {unit->level_1, unit->level_2, unit->level_3};
        const int32_t maxima[3] = {max_level_1, max_level_2, max_level_3};
        const int32_t initials[3] = {initial_level_1, initial_level_2, initial_level_3};
        const Rect pairs[3] = {level_1_arrows_rect(), level_2_arrows_rect(), level_3_arrows_rect()};
        for (int k = 0; k < 3; ++k) {
            const int32_t l = levels[k], m = maxima[k], i = initials[k];
            const plat::gfx::BitmapRef* look = nullptr;
            // With an initial level of 1 and a maximum of 3, level 1 gets small_arrowsb, level 2
            // small_arrows and level 3 small_arrowsa. If all three values are equal, small_arrows
            // is drawn; a level outside the range draws nothing.
            if ((l == m && m == i) || (i < l && l < m))
                look = &arrows.small_arrows;
            else if (l == m)
                look = &arrows.small_arrowsa;
            else if (l == i)
                look = &arrows.small_arrowsb;
            if (look) draw_bitmap(*client_dc, pairs[k], *look, aw, ah);
        }
    }
    // Counts the free names, so it is right once draw_name_list_text_to_buffer has refilled
    // name_data_list. This pair is drawn even when there is no unit.
    PagedList pages{name_data_list.count(), max_names_listable, name_list_offset};
    const ArrowLook look = pages.arrow_look();
    const plat::gfx::BitmapRef& page = look == ArrowLook::upper_idle   ? arrows.small_arrowsa
                                       : look == ArrowLook::lower_idle ? arrows.small_arrowsb
                                                                       : arrows.small_arrows;
    draw_bitmap(*client_dc, name_page_arrows_rect(), page, plat::gfx::width_of(page),
                plat::gfx::height_of(page));
}
QZ7_DIALOG_GUARD("draw_arrows_to_screen")

// ---- Flags

void PurchaseUnitDialog::draw_flags_to_buffer() try {
    MainWindow& main = guard_window();
    // Without the flag sheet the strip stays empty and the rest of the drawing goes on.
    if (!main.flag_sprite_dc || !main.flag_sprite_array) return;
    FlagStrip::draw_flags(*client_buffer_dc, flag_rect_array(), major_country_list.items(), *main.flag_sprite_dc,
                          *main.flag_sprite_array);
}
QZ7_DIALOG_GUARD("draw_flags_to_buffer")

void PurchaseUnitDialog::draw_highlight_flag(int32_t i) try {
    // Drawn on the client area and not in the buffer, so copying the buffer over the strip removes
    // the highlight and it has to be drawn again.
    flag_strip.draw_highlight(*client_dc, flag_rect_array(), i, flag_highlights, 7);
}
QZ7_DIALOG_GUARD("draw_highlight_flag")

void PurchaseUnitDialog::draw_unhighlight_flag(int32_t i) try {
    flag_strip.draw_unhighlight(*client_dc, flag_rect_array(), i);
}
QZ7_DIALOG_GUARD("draw_unhighlight_flag")

}  // namespace qz7
