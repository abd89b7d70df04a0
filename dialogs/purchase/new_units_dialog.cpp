// The new units dialog's lists, its selection and scrolling with the mouse, its commands and the
// removal of a placed unit's production record.
#include "dialogs/purchase/new_units_dialog.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/messages/message_boxes.h"
#include "engine/core/deep.h"
#include "engine/core/failure.h"
#include "engine/game.h"

namespace qz7 {

using plat::gfx::Rect;

NewUnitsDialog::NewUnitsDialog(MainWindow& main) : GameDialog(main) {}
NewUnitsDialog::~NewUnitsDialog() = default;

// parent_window is set by setup_dialog; before that, or when the owner is not a MainWindow, the
// window comes from make_parent, so the methods here need no null test.
MainWindow& NewUnitsDialog::guard_window() {
    if (parent_window) return *parent_window;
    return static_cast<MainWindow&>(make_parent());
}

InformationMessageDialog& NewUnitsDialog::information_message_dialog() {
    if (!information_message_dialog_) information_message_dialog_ = std::make_unique<InformationMessageDialog>(*this);
    return *information_message_dialog_;
}

int32_t NewUnitsDialog::return_button_menu_constant(int32_t button) try {
    return button == 0 || button == 1 ? kFirstButtonCommand + button : 0;
}
QZ7_DIALOG_GUARD("return_button_menu_constant")

bool NewUnitsDialog::new_units_available(int32_t major) try {
    Game& game = *guard_window().game;
    const Campaign& c = *game.campaign;
    // A record is due once its arrival date is today or earlier, so units left unplaced stay due
    // on later turns.
    auto due = [&](const Country& country) {
        for (const Ref<ProductionStruct>& record : *country.production_list)
            if (record->date <= c.date) return true;
        return false;
    };
    const Country& m = *game.country(major);
    bool found = false;
    // The major's own queue counts on its side's turn: alignment 1 when axis_turn is set,
    // alignment 2 when it is not. The minors' queues below are tested by parent and full
    // mobilization, not by alignment.
    if ((c.axis_turn && m.alignment == 1) || (!c.axis_turn && m.alignment == 2)) found = due(m);
    for (int32_t i = 10; i <= 65 && !found; ++i) {
        const Country& minor = *game.country(i);
        if (minor.parent_id == major && minor.mobilization == 100) found = due(minor);
    }
    return found;
}
QZ7_DIALOG_GUARD("new_units_available")

void NewUnitsDialog::initialize_major_country_list() try {
    major_country_list.wipe_out();
    Game& game = *guard_window().game;
    const bool axis = game.campaign->axis_turn;
    // Goes through the majors' ids 1 to 8. Those of the side on turn are kept if something is due,
    // and the order here is also the order of the flags that on_left_button_down matches by
    // position.
    for (int32_t i = 1; i <= 8; ++i) {
        const int32_t alignment = game.country(i)->alignment;
        if (((alignment == 1 && axis) || (alignment == 2 && !axis)) && new_units_available(i))
            major_country_list.extend(i);
    }
}
QZ7_DIALOG_GUARD("initialize_major_country_list")

void NewUnitsDialog::initialize_production_list() try {
    production_list.wipe_out();
    // 0 stands for no major, as setup_dialog sets when nothing is due; the list then stays empty
    // and the placing command finds nothing to place.
    if (last_major_selected == 0) return;
    Game& game = *guard_window().game;
    const Date& today = game.campaign->date;
    const Country& m = *game.country(last_major_selected);
    // The major's units come first, then those of its minors by country id. last_item_selected
    // counts from 1 in this order, so a change of order would change which unit a selection means.
    for (const Ref<ProductionStruct>& record : *m.production_list)
        if (m.alignment != 0 && record->date <= today) production_list.extend(record->unit);
    for (int32_t i = 10; i <= 65; ++i) {
        const Country& minor = *game.country(i);
        if (minor.parent_id != last_major_selected) continue;
        for (const Ref<ProductionStruct>& record : *minor.production_list)
            if (minor.mobilization == 100 && record->date <= today) production_list.extend(record->unit);
    }
}
QZ7_DIALOG_GUARD("initialize_production_list")

void NewUnitsDialog::setup_dialog() try {
    parent_window = dynamic_cast<MainWindow*>(owner());
    MainWindow& main = guard_window();
    execution_path = main.execution_path();
    if (!main.game) throw RuntimeFailure("The new units dialog opens over a running game only");
    Setup setup;
    setup.over_game = true;
    setup.sets_popped_up = true;
    setup.skin = "new_units_dialog.bmp";
    setup_frame(setup);
    arrows = ArrowPair::load(main, execution_path, *client_dc);
    down_arrowa_bitmap = load_skin(main, execution_path, *client_dc, "down_arrowa.bmp");
    down_arrowb_bitmap = load_skin(main, execution_path, *client_dc, "down_arrowb.bmp");
    flag_highlights = load_sheet(main, execution_path, *client_dc, "flag_highlight_sprites.bmp",
                                 FlagStrip::kHighlightWidth, FlagStrip::kHighlightHeight, SkinList::base);
    flag_strip.make_save_area(*client_dc);
    const Rect box = unit_box_rect();
    unit_box_buffer_dc = plat::gfx::create_compatible_dc(client_dc.get());
    unit_box_buffer_bitmap = plat::gfx::create_compatible_bitmap(*client_dc, box.width(), box.height());
    unit_box_buffer_dc->select(unit_box_buffer_bitmap);

    major_country_list.wipe_out();
    production_list.wipe_out();
    initialize_major_country_list();
    // The steps build on each other: the list of majors gives the selected one, and
    // initialize_production_list reads it to gather the units.
    last_major_selected = major_country_list.is_empty() ? 0 : major_country_list.first();
    last_item_selected = 1;
    list_offset = 0;
    initialize_production_list();
    set_timer(kLostSurfaceTimer, kLostSurfacePeriod);
}
QZ7_DIALOG_GUARD("setup_dialog")

void NewUnitsDialog::play_selection() {
    MainWindow& main = guard_window();
    if (main.sound_effects && main.sound) main.sound->play_menu_selection();
}

// Paints the pressed look straight to the screen and leaves client_buffer_dc alone, which is why
// show_unpressed can copy the normal look back from there.
void NewUnitsDialog::show_pressed(const Rect& r, const plat::gfx::BitmapRef& look) {
    if (!look || !client_dc) return;
    const plat::gfx::DcRef dc = plat::gfx::create_compatible_dc(client_dc.get());
    dc->select(look);
    plat::gfx::bit_blt(*client_dc, r.left, r.top, look->width(), look->height(), dc.get(), 0, 0, plat::gfx::SRCCOPY);
}

// look is read for its size alone, so it must be the bitmap that show_pressed painted, or part of
// that may stay on the screen.
void NewUnitsDialog::show_unpressed(const Rect& r, const plat::gfx::BitmapRef& look) {
    if (!look || !client_dc) return;
    plat::gfx::bit_blt(*client_dc, r.left, r.top, look->width(), look->height(), client_buffer_dc.get(), r.left, r.top,
                       plat::gfx::SRCCOPY);
}

void NewUnitsDialog::on_left_button_down(int keys, int x, int y) try {
    GameDialog::on_left_button_down(keys, x, y);
    const std::vector<Rect> flags = flag_rect_array();
    for (int32_t i = 1; i <= major_country_list.count() && i <= static_cast<int32_t>(flags.size()); ++i) {
        const int32_t major = major_country_list.i_th(i);
        if (!mouse_on_rect(flags[static_cast<size_t>(i - 1)], x, y) || major == last_major_selected) continue;
        // Must come before last_major_selected changes, since the old flag is found through it.
        // The unit list is then rebuilt and scrolled to its start before drawing, because the old
        // offset belonged to another list.
        draw_unhighlight_flag(major_country_list.index_of(last_major_selected));
        draw_highlight_flag(i);
        last_major_selected = major;
        initialize_production_list();
        list_offset = 0;
        last_item_selected = 1;
        draw_unit_to_screen();
        play_selection();
    }
    if (mouse_on_rect(unit_box_rect(), x, y)) {
        for (int32_t r = 1; r <= kRows && list_offset + r <= production_list.count(); ++r) {
            Rect row = unit_box_header_rect();
            row.top += kRowHeight * (r - 1);
            row.bottom += kRowHeight * (r - 1);
            if (mouse_on_rect(row, x, y) && list_offset + r != last_item_selected) {
                last_item_selected = list_offset + r;
                draw_unit_to_screen();
                play_selection();
            }
        }
    }
    // The large arrows just show as pressed here; the selection moves when the button is released
    // over them, in on_left_button_up. The small arrows further down turn a page at once.
    if (mouse_on_rect(up_arrow_rect(), x, y)) {
        show_pressed(up_arrow_rect(), down_arrowa_bitmap);
        up_arrow_down = true;
        play_selection();
    }
    if (mouse_on_rect(down_arrow_rect(), x, y)) {
        show_pressed(down_arrow_rect(), down_arrowb_bitmap);
        down_arrow_down = true;
        play_selection();
    }
    const int32_t n = production_list.count();
    if (mouse_on_rect(small_up_arrow_rect(), x, y)) {
        if (n > kRows && list_offset >= kRows) {
            list_offset -= kRows;
            show_pressed(small_up_arrow_rect(), arrows.small_down_arrowa);
            last_item_selected = list_offset + 1;
            draw_unit_to_screen();
            play_selection();
        }
    } else if (mouse_on_rect(small_down_arrow_rect(), x, y)) {
        // Pages are rounded up: if kRows were 6, 13 units would make 18 / 6 = 3 pages, and offset
        // 6 is page 2, so one more step is allowed. Offsets move by whole pages, which both small
        // arrow tests count on.
        const int32_t pages = (n + kRows - 1) / kRows;
        if (n > kRows && list_offset / kRows + 1 < pages) {
            list_offset += kRows;
            show_pressed(small_down_arrow_rect(), arrows.small_down_arrowb);
            last_item_selected = list_offset + 1;
            draw_unit_to_screen();
            play_selection();
        }
    }
}
QZ7_DIALOG_GUARD("on_left_button_down")

std::vector<GameDialog::WheelList> NewUnitsDialog::wheel_lists() {
    // A new offset from the wheel puts the selection on the first row shown, as the small arrows
    // do, so the selected unit stays on the visible page.
    return {{{}, PagedList{production_list.count(), kRows, list_offset}, [this](int32_t offset) {
                 list_offset = offset;
                 last_item_selected = list_offset + 1;
                 draw_unit_to_screen();
                 draw_arrows_to_screen();
                 play_selection();
             }}};
}

// The second press of a quick pair can arrive as a double click, so it is treated as a press and
// fast clicks on the arrows count.
void NewUnitsDialog::on_left_button_double_click(int keys, int x, int y) try {
    on_left_button_down(keys, x, y);
}
QZ7_DIALOG_GUARD("on_left_button_double_click")

void NewUnitsDialog::on_left_button_up(int keys, int x, int y) try {
    GameDialog::on_left_button_up(keys, x, y);
    // A button's command may have closed the dialog.
    if (!client_dc) return;
    if (up_arrow_down && mouse_on_rect(up_arrow_rect(), x, y)) {
        show_unpressed(up_arrow_rect(), down_arrowa_bitmap);
        up_arrow_down = false;
        if (last_item_selected - 1 >= 1) {
            // Leaving the first row of a page upwards turns the page. With 6 rows, selection 7 at
            // offset 6 gives 6 % 6 == 0, so the offset becomes 0 and the selection 6.
            if ((last_item_selected - 1) % kRows == 0) {
                list_offset -= kRows;
                draw_arrows_to_screen();
            }
            --last_item_selected;
            draw_unit_to_screen();
        }
    }
    if (down_arrow_down && mouse_on_rect(down_arrow_rect(), x, y)) {
        show_unpressed(down_arrow_rect(), down_arrowb_bitmap);
        down_arrow_down = false;
        if (last_item_selected + 1 <= production_list.count()) {
            if (last_item_selected % kRows == 0) {
                list_offset += kRows;
                draw_arrows_to_screen();
            }
            ++last_item_selected;
            draw_unit_to_screen();
        }
    }
    if (exists()) draw_arrows_to_screen();
}
QZ7_DIALOG_GUARD("on_left_button_up")

void NewUnitsDialog::on_mouse_move(int keys, int x, int y) try {
    GameDialog::on_mouse_move(keys, x, y);
    // Leaving the arrow with the button held cancels the press: the flag is cleared, so a later
    // release does not move the selection.
    if (up_arrow_down && !mouse_on_rect(up_arrow_rect(), x, y)) {
        show_unpressed(up_arrow_rect(), down_arrowa_bitmap);
        up_arrow_down = false;
    }
    if (down_arrow_down && !mouse_on_rect(down_arrow_rect(), x, y)) {
        show_unpressed(down_arrow_rect(), down_arrowb_bitmap);
        down_arrow_down = false;
    }
}
QZ7_DIALOG_GUARD("on_mouse_move")

void NewUnitsDialog::on_menu_command(int id) try {
    MainWindow& main = guard_window();
    if (id == plat::ui::IDOK) {
        on_menu_command(kFirstButtonCommand);
    } else if (id == kFirstButtonCommand) {
        // An empty list has nothing to place.
        if (last_item_selected < 1 || last_item_selected > production_list.count()) return;
        const Ref<Unit>& u = production_list.i_th(last_item_selected);
        // The parent may have changed since the unit was bought, so control is set anew before the
        // placement list is worked out.
        u->set_control_id(main.game->country(u->country_id)->parent_id);
        const Ref<PositionList> positions = main.game->calculate_unit_purchase_placement_list(u);
        if (!positions->is_empty()) {
            // The unit's production record is left in its queue here; remove_deployed_unit takes
            // it out once the unit is placed.
            main.placing_new_unit = true;
            main.new_units_dialog_popup = true;
            close_dialog(1);
            return;
        }
        plat::gfx::bit_blt(*client_dc, 0, 0, client_width(), client_height(), client_buffer_dc.get(), 0, 0,
                           plat::gfx::SRCCOPY);
        information_message_dialog().activate_dialog(main, white, main.localized_text("#WARNING="), "", "",
                                                      main.localized_text("#PURCHASE_UNIT_TEXT_1="));
    } else if (id == kFirstButtonCommand + 1) {
        main.new_units_dialog_popup = false;
        close_dialog(2);
    }
}
QZ7_DIALOG_GUARD("on_menu_command")

void NewUnitsDialog::remove_deployed_unit() {
    // Relies on the selection and the list as they stood when the unit was chosen; rebuilding them
    // in between could point to another unit.
    if (last_item_selected < 1 || last_item_selected > production_list.count()) return;
    const Ref<Unit> u = production_list.i_th(last_item_selected);
    Game& game = *guard_window().game;
    const Campaign& c = *game.campaign;
    const int32_t m = last_major_selected;
    auto remove_from = [&](Country& country) {
        List<Ref<ProductionStruct>>& list = *country.production_list;
        for (int32_t i = 1; i <= list.count(); ++i) {
            // The record may hold the very unit or an equal copy, so both are accepted. One record
            // goes and the search ends, which keeps equal twins in the queue and avoids stepping
            // on through a list just shortened.
            if (list.i_th(i)->unit == u || deep_equal(*list.i_th(i)->unit, *u)) {
                list.remove_i_th(i);
                return true;
            }
        }
        return false;
    };
    const Country& major = *game.country(m);
    bool removed = false;
    if ((c.axis_turn && major.alignment == 1) || (!c.axis_turn && major.alignment == 2))
        removed = remove_from(*game.country(m));
    for (int32_t i = 10; i <= 65 && !removed; ++i)
        if (game.country(i)->parent_id == m) removed = remove_from(*game.country(i));
}

// Device contexts go before the bitmaps selected into them, because GDI does not delete a bitmap
// while a context holds it.
void NewUnitsDialog::release_dialog_resources() {
    flag_highlights.dc.reset();
    flag_strip.highlight_buffer_dc.reset();
    unit_box_buffer_dc.reset();
    down_arrowa_bitmap.reset();
    down_arrowb_bitmap.reset();
    arrows.release();
    flag_highlights.bitmap.reset();
    flag_strip.highlight_buffer_bitmap.reset();
    unit_box_buffer_bitmap.reset();
}

void NewUnitsDialog::on_destroy() {
    release_dialog_resources();
    GameDialog::on_destroy();
}

}  // namespace qz7
