// The honours list: set-up over the properties sheet, its paint, the page arrows and the closing.
#include "dialogs/statistics/honours_dialog.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/area_buffer.h"
#include "dialogs/properties/properties_dialog.h"
#include "engine/core/failure.h"
#include "engine/game.h"

namespace qz7 {

using plat::gfx::Rect;

HonoursDialog::HonoursDialog(plat::ui::Window& owner) : GameDialog(owner) {}

// Falls back on the parent dialog while main_window is null, which is so before activate_dialog
// and also when its argument is not a MainWindow.
MainWindow& HonoursDialog::guard_window() {
    if (main_window) return *main_window;
    return static_cast<GameDialog&>(make_parent()).guard_window();
}

void HonoursDialog::activate_dialog(plat::ui::Window& a_main_window) try {
    main_window = dynamic_cast<MainWindow*>(&a_main_window);
    // The folder must be known before run(), as setup_dialog loads the skin and the arrows from
    // it.
    execution_path = guard_window().execution_path();
    run();
}
QZ7_DIALOG_GUARD("activate_dialog")

int32_t HonoursDialog::honour_count() const {
    // A missing unit and a unit without a list both count as 0, so callers need no null checks of
    // their own.
    return unit && unit->battle_honours ? unit->battle_honours->count() : 0;
}

// Builds a fresh value from list_offset. Paging the returned object leaves the dialog unchanged
// until its offset is copied back.
PagedList HonoursDialog::pages() const {
    return {honour_count(), kPageLines, list_offset};
}

void HonoursDialog::setup_dialog() try {
    parent_window = dynamic_cast<PropertiesDialog*>(owner());
    if (!parent_window) throw RuntimeFailure("The honours open over the properties sheet only");
    unit = parent_window->unit;
    // A transport carries the honours of the unit on board.
    if (unit && (unit->id == Game::transport_id || unit->id == Game::amphibious_transport_id)) {
        const Ref<Transport> transport = unit.cast<Transport>();
        // An empty transport leaves `unit` null, and the list is then drawn empty.
        unit = transport ? transport->unit : Ref<Unit>();
    }
    Setup setup;
    setup.skin = "honours_dialog.bmp";
    setup_frame(setup);
    arrows = ArrowPair::load(guard_window(), execution_path, *client_dc);
    // This buffer keeps the list's bare background, 341 by 281 pixels, so a page step can wipe the
    // old text without composing the whole dialog again.
    make_area_buffer(*client_dc, list_box_rect(), list_box_buffer_dc, list_box_buffer_bitmap);
    list_offset = 0;
}
QZ7_DIALOG_GUARD("setup_dialog")

void HonoursDialog::on_paint() try {
    // The sheet's buffer serves as the background of this dialog, so painting cannot go on without
    // it.
    if (!parent_window || !parent_window->client_buffer_dc)
        throw RuntimeFailure("The honours have no properties sheet beneath them");
    compose_and_show(*parent_window->client_buffer_dc);
    // The arrows are drawn straight on the screen, so they must follow the composed picture or it
    // would cover them.
    draw_page_arrows_to_screen();
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_paint")

void HonoursDialog::draw_buffered_contents() {
    // The clean background under the list, for the page steps.
    const Rect list = list_box_rect();
    // The background has to be saved before any honour is written into the buffer, or the old text
    // would come back with each page step.
    plat::gfx::bit_blt(*list_box_buffer_dc, 0, 0, list.width(), list.height(), client_buffer_dc.get(), list.left,
                       list.top, plat::gfx::SRCCOPY);
    draw_campaign_lists_to_buffer();
}

void HonoursDialog::draw_campaign_lists_to_buffer() try {
    const Rect list = list_box_rect();
    // Restoring the background first wipes the previous page; a shorter last page would otherwise
    // keep lines of the one before.
    plat::gfx::bit_blt(*client_buffer_dc, list.left, list.top, list.width(), list.height(), list_box_buffer_dc.get(), 0,
                       0, plat::gfx::SRCCOPY);
    // Comes after the wipe, so an empty list still shows a bare box, and before the dereference
    // below, which needs a unit with a list.
    if (honour_count() == 0) return;
    const List<std::string>& honours = *unit->battle_honours;
    // Entries count from 1. With 30 honours and an offset of 14 this draws 15 to 28; an offset of
    // 28 leaves just 29 and 30.
    for (int32_t i = list_offset + 1; i <= honours.count() && i <= list_offset + kPageLines; ++i) {
        const std::string& entry = honours.i_th(i);
        const size_t tab = entry.find('\t');
        // Without a tab the left field is empty and the whole entry goes to the right.
        const std::string left = tab == std::string::npos ? std::string() : entry.substr(0, tab);
        // Only the first tab separates the fields; a further one stays in the right-hand text.
        const std::string right = tab == std::string::npos ? entry : entry.substr(tab + 1);
        // Rows count from 0, so entry 15 at offset 14 falls on row 0.
        const Rect line = list_item_rect(i - list_offset - 1);
        DrawingRoutines::draw_outlined_text(*client_buffer_dc, nullptr, " " + left, line, TEXT_LEFT,
                                            Fonts::arial_14_semibold_font(), white, black, true, false, false);
        DrawingRoutines::draw_outlined_text(*client_buffer_dc, nullptr, right, line, TEXT_RIGHT,
                                            Fonts::arial_14_semibold_font(), white, black, true, false, false);
    }
}
QZ7_DIALOG_GUARD("draw_campaign_lists_to_buffer")

void HonoursDialog::draw_campaign_lists_to_screen() try {
    const Rect list = list_box_rect();
    // Copies the list's rectangle alone, which leaves the arrows on the screen untouched.
    plat::gfx::bit_blt(*client_dc, list.left, list.top, list.width(), list.height(), client_buffer_dc.get(), list.left,
                       list.top, plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("draw_campaign_lists_to_screen")

void HonoursDialog::draw_page_arrows_to_screen() try {
    arrows.draw(*client_dc, arrows_corner(), pages().arrow_look());
}
QZ7_DIALOG_GUARD("draw_page_arrows_to_screen")

void HonoursDialog::on_left_button_down(int keys, int x, int y) try {
    GameDialog::on_left_button_down(keys, x, y);
    // A working copy: page_back and page_forward change its offset, and list_offset takes it over
    // only after a real move.
    PagedList paged = pages();
    const ArrowHalf half = arrows.half_at(arrows_corner(), x, y);
    const bool moved = (half == ArrowHalf::up && paged.page_back()) || (half == ArrowHalf::down && paged.page_forward());
    // A click beside the arrows, or on one that cannot page further, ends here without redraw or
    // sound.
    if (!moved) return;
    list_offset = paged.offset;
    // press needs these two flags, but nothing here reads them afterwards; the release redraws the
    // arrows from pages().
    bool up_down = false, down_down = false;
    arrows.press(*client_dc, arrows_corner(), half, up_down, down_down);
    // The buffer must hold the new page before it is copied to the screen.
    draw_campaign_lists_to_buffer();
    draw_campaign_lists_to_screen();
    MainWindow& main = guard_window();
    if (main.sound_effects && main.sound) main.sound->play_menu_selection();
}
QZ7_DIALOG_GUARD("on_left_button_down")

std::vector<GameDialog::WheelList> HonoursDialog::wheel_lists() {
    // The callback receives the new offset and does the same redraw as a click. It also redraws
    // the arrows at once, since no button release follows a wheel step to do it.
    return {{{}, pages(), [this](int32_t offset) {
                 list_offset = offset;
                 draw_campaign_lists_to_buffer();
                 draw_campaign_lists_to_screen();
                 draw_page_arrows_to_screen();
                 MainWindow& main = guard_window();
                 if (main.sound_effects && main.sound) main.sound->play_menu_selection();
             }}};
}

void HonoursDialog::on_left_button_double_click(int keys, int x, int y) try {
    // Windows reports the second of two quick clicks as a double click, so without this, fast
    // clicking on an arrow would lose every other step.
    on_left_button_down(keys, x, y);
}
QZ7_DIALOG_GUARD("on_left_button_double_click")

void HonoursDialog::on_left_button_up(int keys, int x, int y) try {
    GameDialog::on_left_button_up(keys, x, y);
    // The pressed arrow stays until the button is released; the closing button leaves no window.
    if (exists() && client_dc) draw_page_arrows_to_screen();
}
QZ7_DIALOG_GUARD("on_left_button_up")

int32_t HonoursDialog::return_button_menu_constant(int32_t button) try {
    // Ties the one button to the command that on_menu_command closes on; other button numbers give
    // 0, which it ignores.
    return button == 0 ? kFirstButtonCommand : 0;
}
QZ7_DIALOG_GUARD("return_button_menu_constant")

void HonoursDialog::on_menu_command(int id) try {
    // IDOK is what the Enter key sends in a dialog, so it closes the list just as the button does.
    if (id == plat::ui::IDOK || id == kFirstButtonCommand) close_dialog(1);
}
QZ7_DIALOG_GUARD("on_menu_command")

void HonoursDialog::release_resources() {
    // The context goes before its bitmap, because GDI does not delete a bitmap that is still
    // selected into one.
    list_box_buffer_dc.reset();
    arrows.release();
    list_box_buffer_bitmap.reset();
}

void HonoursDialog::on_destroy() {
    release_resources();
    GameDialog::on_destroy();
}

// ---- Layout

Rect HonoursDialog::list_item_rect(int32_t k) const {
    // Row 0 starts at y0() + 76 and row 13 at y0() + 336, ending at 356.
    const int32_t top = y0() + 76 + kLineHeight * k;
    return {x0() + 27, top, x0() + 368, top + kLineHeight};
}

Rect HonoursDialog::list_box_rect() const {
    const int32_t top = y0() + 76;
    // The box is one pixel taller than its rows, 14 * 20 + 1 = 281, and starts at the same corner
    // as row 0. Its top and left must stay in step with list_item_rect, or text would fall outside
    // the area that page steps restore.
    return {x0() + 27, top, x0() + 368, top + kPageLines * kLineHeight + 1};
}

Rect HonoursDialog::page_arrows_rect() const {
    return arrows.pair_rect(arrows_corner());
}

Rect HonoursDialog::page_up_rect() const {
    return arrows.up_rect(arrows_corner());
}

Rect HonoursDialog::page_down_rect() const {
    return arrows.down_rect(arrows_corner());
}

Rect HonoursDialog::return_button_rect() const {
    // Placed from the centre of the window and the skin's lower edge. In a client area of 800 by
    // 600 with a skin 500 high, the button spans 350 to 450 across and 492 to 528 down.
    const int32_t cx = client_width() / 2, bottom = client_height() / 2 + skin_height() / 2;
    return {cx - 50, bottom - 58, cx + 50, bottom - 22};
}

}  // namespace qz7
