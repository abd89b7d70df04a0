// The event script dialog: opening, pictures, layout, painting, the close button and the dispatch
// of the mouse to the two lists.
#include "dialogs/front_end/script_dialog.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/front_end/advanced_dialog.h"
#include "engine/core/failure.h"
#include "engine/game.h"
#include "platform/ui/messages.h"

namespace qz7 {

using plat::gfx::Rect;

using plat::gfx::height_of;
using plat::gfx::width_of;

// Opens the event script dialog on the current game's campaign, lays it out, paints it and takes
// it down. The campaign is stored before run because setup_dialog reads the first event list from
// it. The rows, highlights and boxes of both lists derive from script_item_rect, so they move
// together, while the arrows beside them have offsets of their own. Lists are composed in
// client_buffer_dc and then copied out; pressed arrows, page arrows and page text go straight to
// client_dc. Rows are erased with background copies that draw_buffered_contents takes before the
// first row is drawn.
void ScriptDialog::activate_dialog(plat::ui::Window& window) try {
    keep_opener(window);
    if (!main_.game || !main_.game->campaign) throw RuntimeFailure("The event scripts need a campaign");
    campaign = main_.game->campaign;
    run();
}
// The macro follows a function whose body starts with try, so it has to supply the catch clauses.
// Removing it from such a function leaves code that does not compile.
QZ7_DIALOG_GUARD("activate_dialog")

bool ScriptDialog::changes_allowed() const {
    if (main_.show_main_screen) return true;
    // A missing game or missing options count as not allowed. The tests run left to right, so
    // neither pointer is followed while null.
    return main_.game && main_.game->options && main_.game->options->allow_changes;
}

// ---- Layout ----

Rect ScriptDialog::script_item_rect() const {
    return {x0() + 29, y0() + 76, x0() + 181, y0() + 96};
}
Rect ScriptDialog::script_highlight_rect() const {
    const Rect i = script_item_rect();
    // Top and bottom both move up 3, so the highlight keeps the item's height of 20, which has to
    // equal kRowHeight for the rows to join without gaps.
    return {i.left - 4, i.top - 3, i.right + 2, i.bottom - 3};
}
Rect ScriptDialog::script_box_rect() const {
    const Rect h = script_highlight_rect();
    // The extra pixel leaves room for the line under the last row: 21 rows of 20 give 421 lines,
    // from y0 + 73 to y0 + 494. The erase functions copy one extra line for the same reason.
    return {h.left, h.top, h.right, h.top + kRows * h.height() + 1};
}
Rect ScriptDialog::event_item_rect() const {
    const Rect s = script_item_rect();
    // Measured from the right edge of the script column: 181 + 49 puts the left edge at x0 + 230,
    // and 181 + 613 puts the right edge at x0 + 794.
    return {s.right + 49, s.top, s.right + 613, s.bottom};
}
Rect ScriptDialog::event_highlight_rect() const {
    const Rect i = event_item_rect();
    return {i.left + 1, i.top - 3, i.right + 2, i.bottom - 3};
}
Rect ScriptDialog::event_box_rect() const {
    const Rect h = event_highlight_rect();
    return {h.left, h.top, h.right, h.top + kRows * h.height() + 1};
}
Rect ScriptDialog::page_info_text_rect() const {
    const Rect i = event_item_rect();
    return {i.left, i.top - 48, i.right, i.top - 28};
}
Rect ScriptDialog::script_up_arrow_rect() const {
    return {x0() + 188, y0() + 69, x0() + 219, y0() + 89};
}
Rect ScriptDialog::script_down_arrow_rect() const {
    return {x0() + 188, y0() + 479, x0() + 219, y0() + 499};
}
Rect ScriptDialog::event_up_arrow_rect() const {
    return {x0() + 797, y0() + 69, x0() + 828, y0() + 89};
}
Rect ScriptDialog::event_down_arrow_rect() const {
    return {x0() + 797, y0() + 479, x0() + 828, y0() + 499};
}
Rect ScriptDialog::page_arrows_rect() const {
    const Rect up = event_up_arrow_rect();
    const int32_t bottom = up.top - 20;
    // The size comes from the bitmap, so the result is meaningful only after setup_dialog has
    // loaded small_arrows_bitmap. The block hangs from its lower right corner, 20 above the event
    // list's upper arrow.
    return {up.right - width_of(small_arrows_bitmap), bottom - height_of(small_arrows_bitmap), up.right, bottom};
}
Rect ScriptDialog::page_up_arrow_rect() const {
    Rect r = page_arrows_rect();
    // The upper and lower arrows split the block at the height of small_down_arrowa_bitmap, so the
    // two areas meet without overlapping.
    r.bottom = r.top + height_of(small_down_arrowa_bitmap);
    return r;
}
Rect ScriptDialog::page_down_arrow_rect() const {
    Rect r = page_arrows_rect();
    r.top += height_of(small_down_arrowa_bitmap);
    return r;
}
Rect ScriptDialog::close_button_rect() const {
    const int32_t cx = client_width() / 2, yb = client_height() / 2 + skin_height() / 2;
    return {cx - 109, yb - 80, cx + 109, yb - 40};
}
Rect ScriptDialog::check_box_rect(int32_t row) const {
    // The row is counted from the top of the visible page, not from the start of the list. Row 3
    // lies 2 * 20 = 40 below row 1.
    const Rect r = moved_down(event_highlight_rect(), (row - 1) * kRowHeight);
    const int32_t w = width_of(check_on_bitmap), h = height_of(check_on_bitmap);
    return {r.right - 1 - w, r.top - 1, r.right - 1, r.top - 1 + h};
}

// ---- Set-up and painting ----

void ScriptDialog::setup_dialog() try {
    // The cast gives null when the parent is another kind of window, and on_paint then takes its
    // background from the main window instead.
    parent_window = dynamic_cast<AdvancedDialog*>(&make_parent());
    const SkinList list = main_.show_main_screen ? SkinList::base : SkinList::by_side;
    Setup frame;
    frame.skin = "script_dialog.bmp";
    frame.button_sheet = "menu_buttons.bmp";
    frame.cell_width = 219;
    frame.cell_height = 40;
    frame.list = list;
    setup_frame(frame);
    // Each buffer is exactly as large as its box, so a point in it is the client point less the
    // box's corner.
    auto box_buffer = [&](const Rect& box, plat::gfx::DcRef& dc, plat::gfx::BitmapRef& bitmap) {
        dc = plat::gfx::create_compatible_dc(client_dc.get());
        bitmap = plat::gfx::create_compatible_bitmap(*client_dc, box.width(), box.height());
        dc->select(bitmap);
    };
    box_buffer(script_box_rect(), script_box_buffer_dc, script_box_buffer_bitmap);
    box_buffer(event_box_rect(), event_box_buffer_dc, event_box_buffer_bitmap);
    auto load = [&](const char* name) { return load_skin(main_, execution_path, *client_dc, name, list); };
    down_arrowa_bitmap = load("down_arrowa.bmp");
    down_arrowb_bitmap = load("down_arrowb.bmp");
    small_arrows_bitmap = load("small_arrows.bmp");
    small_arrowsa_bitmap = load("small_arrowsa.bmp");
    small_arrowsb_bitmap = load("small_arrowsb.bmp");
    small_down_arrowa_bitmap = load("small_down_arrowa.bmp");
    small_down_arrowb_bitmap = load("small_down_arrowb.bmp");
    check_off_bitmap = load("check_off.bmp");
    check_on_bitmap = load("check_on.bmp");
    check_disabled_bitmap = load("check_disabled.bmp");
    // The labels come first, then kind 1 with both selections on row 1 and both offsets at 0, so
    // the first paint finds lists and selections that agree.
    set_script_list();
    last_script_item_selected = 1;
    script_list_offset = 0;
    set_event_list(1);
    last_event_item_selected = 1;
    event_list_offset = 0;
    last_button_down = -1;
    last_button_highlighted = -1;
}
QZ7_DIALOG_GUARD("setup_dialog")

void ScriptDialog::draw_buffered_contents() {
    const Rect s = script_box_rect(), e = event_box_rect();
    // Both copies are taken while the buffer still holds bare skin. Taken after the rows were
    // drawn, they would bring old text back at each later erase.
    plat::gfx::bit_blt(*script_box_buffer_dc, 0, 0, s.width(), s.height(), client_buffer_dc.get(), s.left, s.top,
                       plat::gfx::SRCCOPY);
    plat::gfx::bit_blt(*event_box_buffer_dc, 0, 0, e.width(), e.height(), client_buffer_dc.get(), e.left, e.top,
                       plat::gfx::SRCCOPY);
    draw_script_list_to_buffer();
    draw_script_highlight_box_to_buffer(last_script_item_selected);
    draw_event_list_to_buffer();
    draw_event_highlight_box_to_buffer(last_event_item_selected);
}

void ScriptDialog::on_paint() try {
    if (!has_skin_resources()) return;
    const plat::gfx::DcRef& background = parent_window ? parent_window->client_buffer_dc : main_.client_buffer_dc;
    compose_and_show(*background);
    // These two draw on the screen and not in the buffer, so they have to follow the composition,
    // which would otherwise cover them.
    draw_page_arrows_to_screen();
    draw_page_info_text_to_screen();
    if (main_.show_main_screen) draw_help_text("#SCRIPT_MENU=");
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_paint")

// ---- Mouse and commands ----

void ScriptDialog::rest_arrow(const Rect& r, const plat::gfx::BitmapRef& pressed, bool& flag) {
    // The pressed image is drawn only on client_dc, so the buffer still holds the arrow at rest.
    // The pressed bitmap serves here only for its size.
    plat::gfx::bit_blt(*client_dc, r.left, r.top, width_of(pressed), height_of(pressed), client_buffer_dc.get(), r.left,
                       r.top, plat::gfx::SRCCOPY);
    flag = false;
}

void ScriptDialog::on_mouse_move(int, int x, int y) try {
    if (!has_skin_resources()) return;
    hover_close_button(x, y, "#SCRIPT_MENU_TEXT_1=", "#SCRIPT_MENU=");
    // An arrow the mouse left goes back to rest without moving the selection.
    struct Held {
        Rect rect;
        const plat::gfx::BitmapRef& pressed;
        bool& flag;
    };
    // Each entry refers to the dialog's own flag, so clearing it through the table changes the
    // member. A later release then finds the flag down and does not step.
    const Held held[4] = {{script_up_arrow_rect(), down_arrowa_bitmap, script_up_arrow_down},
                          {script_down_arrow_rect(), down_arrowb_bitmap, script_down_arrow_down},
                          {event_up_arrow_rect(), down_arrowa_bitmap, event_up_arrow_down},
                          {event_down_arrow_rect(), down_arrowb_bitmap, event_down_arrow_down}};
    for (const Held& h : held)
        if (h.flag && !mouse_on_rect(h.rect, x, y)) rest_arrow(h.rect, h.pressed, h.flag);
}
QZ7_DIALOG_GUARD("on_mouse_move")

void ScriptDialog::on_menu_command(int id) try {
    // IDOK is treated as the first button's command, so confirming the dialog takes the same path
    // as that button.
    const int command = id == plat::ui::IDOK ? kFirstButtonCommand : id;
    if (command == 40001 || command == 40002) close_dialog(command == 40001 ? 1 : 2);
}
QZ7_DIALOG_GUARD("on_menu_command")

void ScriptDialog::on_destroy() {
    // The contexts go before the bitmaps because setup_dialog selected the two box bitmaps into
    // them.
    script_box_buffer_dc.reset();
    event_box_buffer_dc.reset();
    for (plat::gfx::BitmapRef* b :
         {&down_arrowa_bitmap, &down_arrowb_bitmap, &small_arrows_bitmap, &small_arrowsa_bitmap, &small_arrowsb_bitmap,
          &small_down_arrowa_bitmap, &small_down_arrowb_bitmap, &script_box_buffer_bitmap, &event_box_buffer_bitmap,
          &check_off_bitmap, &check_on_bitmap, &check_disabled_bitmap})
        b->reset();
    GameDialog::on_destroy();
}

}  // namespace qz7
