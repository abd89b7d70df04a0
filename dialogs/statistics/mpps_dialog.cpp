// The production statistics dialog's frame: set-up over the losses dialog, the complete paint, the
// selection list, the flag bar, the mouse and the closing. The graphs are in mpps_graphs.cpp.
#include "dialogs/statistics/mpps_dialog.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/area_buffer.h"
#include "dialogs/statistics/losses_dialog.h"
#include "engine/core/failure.h"
#include "engine/game.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

// The labels of the seven graphs, in list order.
constexpr const char* kSelectionKeys[MppsDialog::kSelections] = {
    "#MPPS_TEXT_1=", "#MPPS_TEXT_2=", "#MPPS_TEXT_3=", "#MPPS_TEXT_15=", "#MPPS_TEXT_18=", "#MPPS_TEXT_4=",
    "#NATIONAL_MORALE="};

}  // namespace

// Like its owner, the dialog is empty until setup_dialog has run. From then on two choices steer
// it, the major held by flag_bar and the entry in last_selection_item_selected. A paint or a click
// draws the graph for the current pair into the back buffer, and the click then copies the changed
// area to the screen itself, without a full paint.
MppsDialog::MppsDialog(plat::ui::Window& owner) : GameDialog(owner) {}
MppsDialog::~MppsDialog() = default;

// Until a main window is stored, the parent is asked, which in turn may ask its own parent.
MainWindow& MppsDialog::guard_window() {
    if (main_window) return *main_window;
    return static_cast<GameDialog&>(make_parent()).guard_window();
}

// A window of another type leaves main_window null, and the path is then fetched through the
// parent.
void MppsDialog::activate_dialog(plat::ui::Window& a_main_window) try {
    main_window = dynamic_cast<MainWindow*>(&a_main_window);
    execution_path = guard_window().execution_path();
    run();
}
QZ7_DIALOG_GUARD("activate_dialog")

void MppsDialog::setup_dialog() try {
    parent_window = dynamic_cast<LossesDialog*>(owner());
    MainWindow& main = guard_window();
    if (!main.game) throw RuntimeFailure("The production statistics open over a running game only");
    Setup setup;
    setup.skin = "mpps_dialog.bmp";
    setup_frame(setup);
    // The flags and both area buffers need client_dc and the layout, so they come after
    // setup_frame.
    flag_bar.load(main, execution_path, *client_dc);
    make_area_buffer(*client_dc, graph_rect(), buffer_dc, buffer_bitmap);
    make_area_buffer(*client_dc, selection_list_rect(), selection_box_buffer_dc, selection_box_buffer_bitmap);
    initialize_major_country_list();
    // Choosing the first major needs the list filled on the line before.
    flag_bar.choose_first(*main.game);
    set_selection_list();
    // The losses dialog keeps this object between openings, so the choice and the offset are set
    // back here and not left to the member initialisers, which act once.
    last_selection_item_selected = 1;
    selection_list_offset = 0;
}
QZ7_DIALOG_GUARD("setup_dialog")

void MppsDialog::initialize_major_country_list() try {
    flag_bar.initialize_major_country_list(*guard_window().game);
}
QZ7_DIALOG_GUARD("initialize_major_country_list")

void MppsDialog::set_selection_list() try {
    MainWindow& main = guard_window();
    selection_list.wipe_out();
    for (const char* key : kSelectionKeys) selection_list.extend(main.localized_text(key));
}
QZ7_DIALOG_GUARD("set_selection_list")

Array<std::string> MppsDialog::short_month_names() {
    static constexpr const char* keys[12] = {"#JAN=", "#FEB=", "#MAR=", "#APR=", "#MAY=", "#JUN=",
                                             "#JUL=", "#AUG=", "#SEP=", "#OCT=", "#NOV=", "#DEC="};
    MainWindow& main = guard_window();
    // The array runs from 1 to 12, to be indexed by the month number, while the key table starts
    // at 0; hence m - 1.
    Array<std::string> names(1, 12);
    for (int32_t m = 1; m <= 12; ++m) names.item(m) = main.localized_text(keys[m - 1]);
    return names;
}

// Entry 0 falls on the campaign's start date. With shared turns, entries 4 and 5 both give two
// turns, as n / 2 drops the remainder, and so carry the same date; with alternating turns, entry 5
// is five turns on.
Date MppsDialog::history_entry_date(int32_t n) {
    const Campaign& campaign = *guard_window().game->campaign;
    const Economy& economy = *campaign.economy;
    Date d = campaign.start_date;
    // An alternating economy gives each side a turn of its own; otherwise both sides share one, and
    // the history steps twice a turn.
    const int32_t turns = economy.alternate ? n : n / 2;
    // The length of a turn depends on the date it starts from, so the date must be walked forward
    // turn by turn; one multiplication could give another day.
    for (int32_t c = 0; c < turns; ++c) d.add_days(economy.turn_length_on(d));
    return d;
}

// Composes over the losses dialog's back buffer, which that dialog filled with its screen picture
// just before it opened this one.
void MppsDialog::on_paint() try {
    if (!parent_window || !parent_window->client_buffer_dc)
        throw RuntimeFailure("The production statistics have no losses dialog beneath them");
    compose_and_show(*parent_window->client_buffer_dc);
    // The mark on the chosen flag goes straight to the screen, so it has to follow
    // compose_and_show, which would cover it. With no majors or no choice there is nothing to
    // mark.
    if (!major_country_list().is_empty() && flag_bar.chosen_position() != 0)
        flag_bar.show_choice(*client_dc, flag_rect_array());
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_paint")

void MppsDialog::draw_buffered_contents() {
    // Both areas are saved while they still show bare background. Saved any later, they would hold
    // text or lines, and restoring them would no longer erase anything.
    const Rect graph = graph_rect(), list = selection_list_rect();
    plat::gfx::bit_blt(*buffer_dc, 0, 0, graph.width(), graph.height(), client_buffer_dc.get(), graph.left, graph.top,
                       plat::gfx::SRCCOPY);
    plat::gfx::bit_blt(*selection_box_buffer_dc, 0, 0, list.width(), list.height(), client_buffer_dc.get(), list.left,
                       list.top, plat::gfx::SRCCOPY);
    draw_selection_list_to_buffer();
    draw_selection_highlight_box_to_buffer(last_selection_item_selected);
    // Without majors the selection list still appears, but flags and graph are left out; a last
    // major of -1 leaves out the graph alone.
    if (major_country_list().is_empty()) return;
    draw_flags_to_buffer();
    if (last_major_selected() != -1) draw_selected_graph_to_buffer();
}

void MppsDialog::draw_flags_to_buffer() try {
    flag_bar.draw_flags_to_buffer(guard_window(), *client_buffer_dc, flag_rect_array());
}
QZ7_DIALOG_GUARD("draw_flags_to_buffer")

void MppsDialog::draw_highlight_flag(int32_t k) try {
    flag_bar.draw_highlight_flag(*client_dc, flag_rect_array(), k);
}
QZ7_DIALOG_GUARD("draw_highlight_flag")

void MppsDialog::draw_unhighlight_flag(int32_t k) try {
    flag_bar.draw_unhighlight_flag(*client_dc, flag_rect_array(), k);
}
QZ7_DIALOG_GUARD("draw_unhighlight_flag")

void MppsDialog::draw_row_text(int32_t e) {
    const int32_t row = e - selection_list_offset;
    DrawingRoutines::draw_outlined_text(*client_buffer_dc, nullptr, " " + selection_list.i_th(e),
                                        selection_item_rect(row), TEXT_LEFT, Fonts::arial_14_semibold_font(),
                                        gold_font_color, black, true, false, false);
}

// The background is restored first, so repeated calls do not write text over text. This also
// removes the highlight box, which the caller has to draw again.
void MppsDialog::draw_selection_list_to_buffer() try {
    const Rect list = selection_list_rect();
    plat::gfx::bit_blt(*client_buffer_dc, list.left, list.top, list.width(), list.height(),
                       selection_box_buffer_dc.get(), 0, 0, plat::gfx::SRCCOPY);
    for (int32_t e = selection_list_offset + 1; e <= selection_list.count(); ++e) draw_row_text(e);
}
QZ7_DIALOG_GUARD("draw_selection_list_to_buffer")

void MppsDialog::draw_selection_highlight_box_to_buffer(int32_t n) try {
    const Rect b = selection_box_rect(n - selection_list_offset);
    plat::gfx::Dc& dc = *client_buffer_dc;
    const plat::gfx::PenRef old = dc.select(plat::gfx::create_pen(plat::gfx::PS_SOLID, 1, yellow_font_color));
    dc.move_to(b.left, b.top);
    dc.line_to(b.right, b.top);
    dc.move_to(b.left, b.bottom);
    dc.line_to(b.right, b.bottom);
    dc.move_to(b.left, b.top);
    dc.line_to(b.left, b.bottom);
    dc.move_to(b.right - 1, b.top);
    dc.line_to(b.right - 1, b.bottom);
    // The previous pen goes back, so later drawing on the shared back buffer does not inherit the
    // yellow one.
    dc.select(old);
}
QZ7_DIALOG_GUARD("draw_selection_highlight_box_to_buffer")

void MppsDialog::erase_selection_highlight_box_on_buffer(int32_t n) try {
    // The list's background under its first row stands for every row.
    const Rect b = selection_box_rect(n - selection_list_offset);
    // One extra row of pixels takes away the lower line on b.bottom. The entry's text was inside
    // the copied area, so it is written again afterwards.
    plat::gfx::bit_blt(*client_buffer_dc, b.left, b.top, b.width(), b.height() + 1, selection_box_buffer_dc.get(), 0,
                       0, plat::gfx::SRCCOPY);
    draw_row_text(n);
}
QZ7_DIALOG_GUARD("erase_selection_highlight_box_on_buffer")

void MppsDialog::draw_selection_list_to_screen() try {
    const Rect list = selection_list_rect();
    plat::gfx::bit_blt(*client_dc, list.left, list.top, list.width(), list.height(), client_buffer_dc.get(), list.left,
                       list.top, plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("draw_selection_list_to_screen")

void MppsDialog::draw_graph_to_screen() try {
    const Rect graph = graph_rect();
    plat::gfx::bit_blt(*client_dc, graph.left, graph.top, graph.width(), graph.height(), client_buffer_dc.get(),
                       graph.left, graph.top, plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("draw_graph_to_screen")

void MppsDialog::on_left_button_down(int keys, int x, int y) try {
    GameDialog::on_left_button_down(keys, x, y);
    MainWindow& main = guard_window();
    // A new major changes the graph but not the selection list, so the graph area alone is redrawn
    // and copied. The code then still goes on to the list test.
    if (flag_bar.choose_at(*client_dc, flag_rect_array(), x, y)) {
        draw_selected_graph_to_buffer();
        draw_graph_to_screen();
        FlagBar::play_choice_sound(main);
    }
    if (!mouse_on_rect(selection_list_rect(), x, y)) return;
    for (int32_t r = 1; r + selection_list_offset <= selection_list.count(); ++r) {
        const int32_t e = r + selection_list_offset;
        // A click on the entry already chosen does nothing: no redraw and no sound.
        if (!mouse_on_rect(selection_box_rect(r), x, y) || e == last_selection_item_selected) continue;
        // Erase before drawing: neighbouring boxes share a line. Box 1 ends at y0() + 159, where
        // box 2 begins, so erasing entry 1 after framing entry 2 would take away the new frame's
        // top line.
        erase_selection_highlight_box_on_buffer(last_selection_item_selected);
        draw_selection_highlight_box_to_buffer(e);
        draw_selection_list_to_screen();
        // Stored before the graph is drawn, because draw_selected_graph_to_buffer takes no
        // argument and has to find the choice in the members.
        last_selection_item_selected = e;
        if (last_major_selected() != -1) {
            draw_selected_graph_to_buffer();
            draw_graph_to_screen();
        }
        FlagBar::play_choice_sound(main);
    }
}
QZ7_DIALOG_GUARD("on_left_button_down")

void MppsDialog::on_left_button_double_click(int keys, int x, int y) try {
    on_left_button_down(keys, x, y);
}
QZ7_DIALOG_GUARD("on_left_button_double_click")

int32_t MppsDialog::return_button_menu_constant(int32_t button) try {
    return button == 0 ? kFirstButtonCommand : 0;
}
QZ7_DIALOG_GUARD("return_button_menu_constant")

void MppsDialog::on_menu_command(int id) try {
    if (id == plat::ui::IDOK || id == kFirstButtonCommand) close_dialog(1);
}
QZ7_DIALOG_GUARD("on_menu_command")

void MppsDialog::release_resources() {
    flag_bar.release();
    buffer_dc.reset();
    selection_box_buffer_dc.reset();
    buffer_bitmap.reset();
    selection_box_buffer_bitmap.reset();
}

// Releases this dialog's drawing objects before the base class does its part of the closing.
void MppsDialog::on_destroy() {
    release_resources();
    GameDialog::on_destroy();
}

// ---- Layout

Rect MppsDialog::flag_rect(int32_t k) const {
    const int32_t left = x0() + 31 + 54 * (k - 1);
    return {left, y0() + 66, left + 35, y0() + 88};
}

// The flag bar decides how many cells there are. Painting and clicking both use this array, so
// what is drawn and what can be hit agree.
std::vector<Rect> MppsDialog::flag_rect_array() const {
    std::vector<Rect> cells;
    for (int32_t k = 1; k <= flag_bar.rectangle_count(); ++k) cells.push_back(flag_rect(k));
    return cells;
}

// Reaches down to y0() + 660 and so takes in the three legend rows, the last of which ends at y0()
// + 655. Copying this area to the screen therefore brings the legend along.
Rect MppsDialog::graph_rect() const {
    return {x0() + 204, y0() + 130, x0() + 984, y0() + 660};
}

Rect MppsDialog::legend_rect(int32_t r) const {
    const int32_t top = y0() + 590 + 25 * (r - 1);
    return {x0() + 254, top, x0() + 274, top + 15};
}

std::vector<Rect> MppsDialog::legend_rect_array() const {
    return {legend_rect(1), legend_rect(2), legend_rect(3)};
}

// The text area of a row, from 1: row 7 starts at y0() + 142 + 20 * 6 = y0() + 262.
Rect MppsDialog::selection_item_rect(int32_t row) const {
    const int32_t top = y0() + 142 + kRowHeight * (row - 1);
    return {x0() + 29, top, x0() + 181, top + kRowHeight};
}

// The clickable and framed area is the text area moved up by 3. It keeps the height of 20, so the
// boxes follow one another without gaps.
Rect MppsDialog::selection_box_rect(int32_t row) const {
    const Rect t = selection_item_rect(row);
    return {t.left - 4, t.top - 3, t.right - 2, t.bottom - 3};
}

// Seven boxes of 20 and one more pixel make 141, the extra one being the lower line of the last
// box. Without it that line would be neither restored nor copied to the screen.
Rect MppsDialog::selection_list_rect() const {
    const Rect b = selection_box_rect(1);
    return {b.left, b.top, b.right + 2, b.top + kSelections * b.height() + 1};
}

// Placed from the middle of the client area and the skin's height, not from x0() and y0(). A
// client area of 1024 by 768 with a skin 700 high gives a bottom of 384 + 350 = 734 and a button
// from (522, 676) to (622, 712).
Rect MppsDialog::return_button_rect() const {
    const int32_t cx = client_width() / 2, bottom = client_height() / 2 + skin_height() / 2;
    return {cx + 10, bottom - 58, cx + 110, bottom - 22};
}

}  // namespace qz7
