// The units losses table: set-up over the losses dialog, its paint and its closing.
#include "dialogs/statistics/units_dialog.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/number_texts.h"
#include "dialogs/statistics/losses_dialog.h"
#include "engine/core/failure.h"
#include "engine/game.h"
#include "platform/gfx/text.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

// The position in this table is the unit type, the same number that indexes unit_losses_array.
// Reordering it would put names beside the wrong figures: type 2, for example, is the row of
// "#CORPS=". The last two entries are named but get no row.
constexpr const char* kUnitTypeKeys[24] = {
    "#HQ=",          "#GARRISON=",  "#CORPS=",    "#ARMY=",       "#COMMANDO=",          "#ENGINEERS=",
    "#PARATROOPS=",  "#CAVALRY=",   "#ANTI_AIR=", "#ARTILLERY=",  "#RAIL_GUN=",          "#AIRSHIPS=",
    "#TANK_GROUP=",  "#AIR_FLEET=", "#TACTICAL_BOMBERS=", "#STRATEGIC_BOMBERS=", "#BATTLESHIP=", "#CRUISER=",
    "#DESTROYER=",   "#CARRIER=",   "#SUB=",      "#PARTISANS=",  "#TRANSPORT=",         "#AMPHIBIOUS_TRANSPORT="};

// Both sizes are used by the grid lines and by the cells, so they move together. Eight columns of
// 72 pixels make 576, which from 231 reaches 807, where the row lines end.
constexpr int32_t kRowHeight = 20;
constexpr int32_t kColumnWidth = 72;

}  // namespace

UnitsDialog::UnitsDialog(plat::ui::Window& owner) : GameDialog(owner) {}

// The owner of this dialog is another dialog, so until main_window is set the question is passed
// on to that dialog. The cast is not checked: the parent must be a GameDialog.
MainWindow& UnitsDialog::guard_window() {
    if (main_window) return *main_window;
    return static_cast<GameDialog&>(make_parent()).guard_window();
}

void UnitsDialog::activate_dialog(plat::ui::Window& a_main_window) try {
    // A window of another kind gives null here, and guard_window then falls back on the parent.
    // The execution path has to be set before run starts the dialog.
    main_window = dynamic_cast<MainWindow*>(&a_main_window);
    execution_path = guard_window().execution_path();
    run();
}
QZ7_DIALOG_GUARD("activate_dialog")

Array<std::string> UnitsDialog::unit_type_names() {
    MainWindow& main = guard_window();
    // The bounds are inclusive, so 0 to 23 holds 24 names, one for every key. The texts are looked
    // up again at each call.
    Array<std::string> names(0, 23);
    for (int32_t t = 0; t <= 23; ++t) names.item(t) = main.localized_text(kUnitTypeKeys[t]);
    return names;
}

void UnitsDialog::setup_dialog() try {
    // An owner of another kind leaves parent_window null; set-up goes on, and on_paint refuses
    // with an exception.
    parent_window = dynamic_cast<LossesDialog*>(owner());
    if (!guard_window().game) throw RuntimeFailure("The units losses open over a running game only");
    Setup setup;
    setup.skin = "units_dialog.bmp";
    setup_frame(setup);
    // The flag bar's list gives the table its columns, so it must be filled before the contents
    // are drawn.
    initialize_major_country_list();
}
QZ7_DIALOG_GUARD("setup_dialog")

void UnitsDialog::initialize_major_country_list() try {
    flag_bar.initialize_major_country_list(*guard_window().game);
}
QZ7_DIALOG_GUARD("initialize_major_country_list")

void UnitsDialog::on_paint() try {
    // The losses dialog's back buffer is the backdrop here, so that dialog must still exist and
    // hold its buffer while this one paints.
    if (!parent_window || !parent_window->client_buffer_dc)
        throw RuntimeFailure("The units losses have no losses dialog beneath them");
    compose_and_show(*parent_window->client_buffer_dc);
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_paint")

void UnitsDialog::draw_buffered_contents() {
    draw_flags_to_buffer();
    draw_losses_to_buffer();
}

void UnitsDialog::draw_flags_to_buffer() try {
    flag_bar.draw_flags_to_buffer(guard_window(), *client_buffer_dc, flag_rect_array());
}
QZ7_DIALOG_GUARD("draw_flags_to_buffer")

void UnitsDialog::draw_losses_to_buffer() try {
    plat::gfx::Dc& b = *client_buffer_dc;
    const auto line = [&b](int x1, int y1, int x2, int y2) {
        b.move_to(x1, y1);
        b.line_to(x2, y2);
    };
    const auto text = [&b](const std::string& s, const Rect& r, uint32_t format) {
        DrawingRoutines::draw_outlined_text(b, nullptr, s, r, format, Fonts::arial_14_semibold_font(), black,
                                            light_grey_font_color, true, false, false);
    };
    // Twenty-three lines enclose 22 rows, from 115 down to 555; the totals row follows below the
    // last.
    for (int32_t i = 0; i <= kShownTypes; ++i)
        line(table_left(), rows_top() + kRowHeight * i, table_left() + 758, rows_top() + kRowHeight * i);
    // The totals row sits under a double line.
    line(table_left(), rows_top() + kRowHeight * kShownTypes + 1, table_left() + 758,
         rows_top() + kRowHeight * kShownTypes + 1);
    // Nine lines enclose eight columns, drawn even when fewer majors are listed.
    for (int32_t j = 0; j <= kColumns; ++j)
        line(columns_left() + kColumnWidth * j, table_top(), columns_left() + kColumnWidth * j, table_top() + 473);

    MainWindow& main = guard_window();
    const Array<std::string> names = unit_type_names();
    for (int32_t i = 0; i < kShownTypes; ++i) text(names.item(i), label_rect(i), TEXT_LEFT);
    text(main.localized_text("#REPORTS_TEXT_2="), label_rect(kShownTypes), TEXT_LEFT);

    Game& game = *main.game;
    constexpr uint32_t centred = plat::gfx::DT_CENTER | plat::gfx::DT_VCENTER;
    // Majors beyond the eighth get no column; an empty list leaves just the grid and the row
    // names.
    const int32_t columns = std::min(major_country_list().count(), kColumns);
    for (int32_t j = 1; j <= columns; ++j) {
        // The list counts from 1 and holds country ids, not positions, which is why its entry goes
        // to country().
        const Array<int32_t>& lost = *game.country(major_country_list().i_th(j))->losses->unit_losses_array;
        // The sum covers the rows shown, so losses of types 22 and 23 are not in it. Losses of 3,
        // 0 and 2 show as 3, an empty cell and 2, with 5 as the total. Adding in 64 bits keeps the
        // sum from overflowing on the way.
        int64_t sum = 0;
        for (int32_t i = 0; i < kShownTypes; ++i) {
            sum += lost.item(i);
            // A type without losses leaves its cell empty; only the totals show a 0.
            if (lost.item(i) != 0) text(integer_text(lost.item(i)), cell_rect(i, j), centred);
        }
        text(integer_text(static_cast<int32_t>(sum)), cell_rect(kShownTypes, j), centred);
    }
}
QZ7_DIALOG_GUARD("draw_losses_to_buffer")

int32_t UnitsDialog::return_button_menu_constant(int32_t button) try {
    // Button 0 is the only one; for another number 0 stands for no command.
    return button == 0 ? kFirstButtonCommand : 0;
}
QZ7_DIALOG_GUARD("return_button_menu_constant")

void UnitsDialog::on_menu_command(int id) try {
    if (id == plat::ui::IDOK || id == kFirstButtonCommand) close_dialog(1);
}
QZ7_DIALOG_GUARD("on_menu_command")

// ---- Layout

Rect UnitsDialog::flag_rect(int32_t k) const {
    // A flag is centred in its column: column 2 runs from 303 to 375, and its flag from 322 to
    // 357, with about 18 pixels free on either side.
    const int32_t left = x0() + 250 + kColumnWidth * (k - 1);
    return {left, y0() + 85, left + 35, y0() + 107};
}

std::vector<Rect> UnitsDialog::flag_rect_array() const {
    std::vector<Rect> cells;
    for (int32_t k = 1; k <= flag_bar.rectangle_count(); ++k) cells.push_back(flag_rect(k));
    return cells;
}

Rect UnitsDialog::label_rect(int32_t i) const {
    // Labels and cells start 3 pixels below the row's line and must use the same top to stay
    // level. Row 22, the totals, gives 118 + 440 = 558.
    const int32_t top = y0() + 118 + kRowHeight * i;
    return {x0() + 55, top, x0() + 200, top + kRowHeight};
}

Rect UnitsDialog::cell_rect(int32_t i, int32_t j) const {
    // Rows count from 0 but columns from 1: row 2, column 3 gives a top of 158 and a span from 375
    // to 447.
    const int32_t top = y0() + 118 + kRowHeight * i;
    return {columns_left() + kColumnWidth * (j - 1), top, columns_left() + kColumnWidth * j, top + kRowHeight};
}

Rect UnitsDialog::return_button_rect() const {
    // The bottom edge is that of the skin centred in the client area, so the button keeps its
    // distance from it when the skin's height changes.
    const int32_t cx = client_width() / 2, bottom = client_height() / 2 + skin_height() / 2;
    return {cx - 50, bottom - 58, cx + 50, bottom - 22};
}

}  // namespace qz7
