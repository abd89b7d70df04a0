// The production queue dialogs' frame: opening from either caller, set-up, the complete paint, the
// flag, arrow and button clicks, and closing.
#include "dialogs/production/production_dialog.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/switches.h"
#include "dialogs/purchase/purchase_unit_dialog.h"
#include "engine/core/failure.h"
#include "engine/game.h"
#include "platform/ui/messages.h"

namespace qz7 {

using plat::gfx::Rect;

// ---- The two callers

ProductionDialog::ProductionDialog(PurchaseUnitDialog& owner) : ProductionQueueDialog(owner), owner_(owner) {}

// main_window is set by activate_dialog; until then the purchase dialog supplies the window, so
// failures can be reported at any stage.
MainWindow& ProductionDialog::guard_window() {
    if (main_window) return *main_window;
    return owner_.guard_window();
}

int ProductionDialog::activate_dialog(MainWindow& main) try {
    // Stored before run(), because the set-up reads the game through guard_window().
    main_window = &main;
    execution_path = main.execution_path();
    return run();
} catch (...) {
    handle_routine_failure(guard_window(), class_name() + ": activate_dialog", std::current_exception());
    // A failure has been reported by now and gives 0, which differs from the 1 and 2 passed to
    // close_dialog.
    return 0;
}

void ProductionDialog::begin_setup() {
    // The cast is checked, since first_major() and background() read members that only the
    // purchase dialog has. The throw ends the set-up before either is used.
    parent_window = dynamic_cast<PurchaseUnitDialog*>(&make_parent());
    if (!parent_window) throw RuntimeFailure("The production queue opens over the purchase dialog only");
}

// Needs begin_setup() to have run, as parent_window is null before it.
int32_t ProductionDialog::first_major() {
    return parent_window->last_major_selected;
}

// Null until the set-up has found the purchase dialog; on_paint treats a null picture as a
// failure.
plat::gfx::Dc* ProductionDialog::background() {
    return parent_window ? parent_window->client_buffer_dc.get() : nullptr;
}

GameProductionDialog::GameProductionDialog(MainWindow& main) : ProductionQueueDialog(main) {}

MainWindow& GameProductionDialog::guard_window() {
    if (parent_window) return *parent_window;
    return static_cast<MainWindow&>(make_parent());
}

int GameProductionDialog::activate_dialog(MainWindow& main, int32_t country_id) try {
    parent_window = &main;
    execution_path = main.execution_path();
    // The country waits in last_major_selected, which first_major() hands back during the set-up.
    last_major_selected = country_id;
    return run();
} catch (...) {
    handle_routine_failure(guard_window(), class_name() + ": activate_dialog", std::current_exception());
    return 0;
}

void GameProductionDialog::begin_setup() {
    MainWindow& main = guard_window();
    // The map is drawn before the client area goes to the buffer, because background() gives out
    // that buffer as the picture behind the dialog.
    main.draw_map_to_screen();
    main.draw_client_to_buffer_dc();
    main.dialog_popped_up = true;
}

plat::gfx::Dc* GameProductionDialog::background() {
    return guard_window().client_buffer_dc.get();
}

// ---- One design

void ProductionQueueDialog::setup_dialog() try {
    // The order matters: begin_setup() comes before first_major(), which may read the parent it
    // finds, and last_major_selected is set before the production lists, which are filled for that
    // country.
    MainWindow& main = guard_window();
    if (!main.game) throw RuntimeFailure("The production queue opens over a running game only");
    begin_setup();
    Setup setup;
    setup.skin = "production_dialog.bmp";
    setup_frame(setup);
    arrows = ArrowPair::load(main, execution_path, *client_dc);
    flag_highlights = load_sheet(main, execution_path, *client_dc, "flag_highlight_sprites.bmp",
                                 FlagStrip::kHighlightWidth, FlagStrip::kHighlightHeight, SkinList::base);
    flag_strip.make_save_area(*client_dc);
    // The panel's size follows the skin, centred in a window not yet at its size: only its size counts here.
    const Rect panel = production_lists_rect();
    unit_box_buffer_dc = plat::gfx::create_compatible_dc(client_dc.get());
    // Made from client_dc and not from the new memory context, which in GDI starts with a
    // monochrome bitmap and would give a monochrome copy.
    unit_box_buffer_bitmap = plat::gfx::create_compatible_bitmap(*client_dc, panel.width(), panel.height());
    unit_box_buffer_dc->select(unit_box_buffer_bitmap);
    initialize_major_country_list();
    last_major_selected = first_major();
    initialize_production_lists();
    for (int32_t& offset : list_offset) offset = 0;
    last_button_down = -1;
    last_button_highlighted = -1;
    set_timer(kLostSurfaceTimer, kLostSurfacePeriod);
}
QZ7_DIALOG_GUARD("setup_dialog")

void ProductionQueueDialog::on_paint() try {
    MainWindow& main = guard_window();
    const Rect cover = cover_window().client_rect();
    place_over_cover({cover.width(), cover.height()});
    // Checked after the dialog has been placed, so a hidden window or lost surfaces skip the
    // drawing but not the positioning.
    if (!is_visible() || main.die_error_raised || main.lost_surfaces()) return;
    plat::gfx::Dc* behind = background();
    if (!behind) throw RuntimeFailure("The covered window has no back buffer");
    change_cursor_to_wait();
    const int32_t w = client_width(), h = client_height();
    // The picture is built from back to front: the covered window, the skin over it, then the
    // button and flags.
    plat::gfx::bit_blt(*client_buffer_dc, 0, 0, w, h, behind, 0, 0, plat::gfx::SRCCOPY);
    if (dialog_bitmap) {
        const plat::gfx::DcRef skin = plat::gfx::create_compatible_dc(client_dc.get());
        skin->select(dialog_bitmap);
        plat::gfx::bit_blt(*client_buffer_dc, x0(), y0(), skin_width(), skin_height(), skin.get(), 0, 0,
                           plat::gfx::SRCCOPY);
    }
    // Keeps the panel as it looks without units. draw_unit_to_screen starts from this copy to wipe
    // the previous page, so it has to be taken before any unit is drawn into the buffer.
    const Rect panel = production_lists_rect();
    plat::gfx::bit_blt(*unit_box_buffer_dc, 0, 0, panel.width(), panel.height(), client_buffer_dc.get(), panel.left,
                       panel.top, plat::gfx::SRCCOPY);
    draw_button_to_buffer(0, 1);
    draw_flags_to_buffer();
    // The whole window is copied first; the flag frame, units and arrows then go onto client_dc
    // and would be lost under a later copy. The arrows come last because they lie inside the panel
    // that the units' copy covers.
    plat::gfx::bit_blt(*client_dc, 0, 0, w, h, client_buffer_dc.get(), 0, 0, plat::gfx::SRCCOPY);
    draw_highlight_flag(major_country_list.index_of(last_major_selected));
    draw_unit_to_screen();
    draw_arrows_to_screen();
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_paint")

void ProductionQueueDialog::on_left_button_down(int keys, int x, int y) try {
    GameDialog::on_left_button_down(keys, x, y);
    MainWindow& main = guard_window();
    const std::vector<Rect> flags = major_flag_rect_array();
    // k is a place in the selector, not a country number. There are eight cells, but the list may
    // be shorter, and the cells beyond it do not react.
    for (int32_t k = 1; k <= major_country_list.count() && k <= static_cast<int32_t>(flags.size()); ++k) {
        if (!mouse_on_rect(flags[static_cast<size_t>(k - 1)], x, y)) continue;
        if (major_country_list.i_th(k) == last_major_selected) continue;
        // The old frame comes off while last_major_selected still names its flag; the new country
        // is stored after that.
        draw_unhighlight_flag(major_country_list.index_of(last_major_selected));
        draw_highlight_flag(k);
        last_major_selected = major_country_list.i_th(k);
        initialize_production_lists();
        // The new country's lists may be shorter, so an old offset could point past their end.
        for (int32_t& offset : list_offset) offset = 0;
        draw_unit_to_screen();
        if (main.sound_effects && main.sound) main.sound->play_menu_selection();
    }
    for (int32_t k = 1; k <= kLists; ++k) {
        Rect r;
        bool paged = false;
        if (mouse_on_rect(list_up_arrow_rect(k), x, y)) {
            r = list_up_arrow_rect(k);
            // A list that cannot turn leaves paged false, and the click then draws nothing and
            // makes no sound.
            paged = page_list(k, -1);
            if (paged) draw_bitmap_at(*client_dc, {r.left, r.top}, arrows.small_down_arrowa);
        } else if (mouse_on_rect(list_down_arrow_rect(k), x, y)) {
            r = list_down_arrow_rect(k);
            paged = page_list(k, 1);
            if (paged) draw_bitmap_at(*client_dc, {r.left, r.top}, arrows.small_down_arrowb);
        }
        if (!paged) continue;
        draw_unit_to_screen();
        if (main.sound_effects && main.sound) main.sound->play_menu_selection();
    }
}
QZ7_DIALOG_GUARD("on_left_button_down")

void ProductionQueueDialog::on_left_button_double_click(int keys, int x, int y) try {
    // Windows reports the second of two quick presses as a double click. Passing it on lets rapid
    // clicks on an arrow count one by one.
    on_left_button_down(keys, x, y);
}
QZ7_DIALOG_GUARD("on_left_button_double_click")

void ProductionQueueDialog::on_left_button_up(int keys, int x, int y) try {
    GameDialog::on_left_button_up(keys, x, y);
    // Shows the arrows again for the offsets reached, since drawing the units copies the panel
    // over them.
    if (client_dc) draw_arrows_to_screen();
}
QZ7_DIALOG_GUARD("on_left_button_up")

int32_t ProductionQueueDialog::return_button_menu_constant(int32_t button) try {
    // Close is button 0 and the only one with a command; other numbers give 0.
    return button == 0 ? kFirstButtonCommand : 0;
}
QZ7_DIALOG_GUARD("return_button_menu_constant")

void ProductionQueueDialog::on_menu_command(int id) try {
    if (id == plat::ui::IDOK || id == kFirstButtonCommand)
        close_dialog(1);
    else if (id == kFirstButtonCommand + 1)
        close_dialog(2);
}
QZ7_DIALOG_GUARD("on_menu_command")

void ProductionQueueDialog::release_resources() {
    // The contexts go before the bitmaps, because GDI does not delete a bitmap that is still
    // selected into a context.
    flag_highlights.dc.reset();
    flag_strip.highlight_buffer_dc.reset();
    unit_box_buffer_dc.reset();
    arrows.release();
    flag_highlights.bitmap.reset();
    flag_strip.highlight_buffer_bitmap.reset();
    unit_box_buffer_bitmap.reset();
}

void ProductionQueueDialog::on_destroy() {
    release_resources();
    GameDialog::on_destroy();
}

}  // namespace qz7
