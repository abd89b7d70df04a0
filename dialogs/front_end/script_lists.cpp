// The two lists of the event script dialog: the script kinds, the events of the chosen kind a page
// at a time with their check boxes, the arrows that step either selection and the page arrows.
#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/front_end/script_dialog.h"
#include "engine/records/campaign.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

// Fills the two lists, draws them and turns clicks, arrows and the wheel into a new selection or
// page. A constant table ties each script kind to its label and to the campaign list it shows, and
// the kind's number is also its row on the left. Selections are item numbers from 1 in the whole
// list, and subtracting the offset gives the visible row. Each change is drawn in client_buffer_dc
// first and copied to the screen afterwards. An outline has to be erased while the selection and
// offset still describe where it was drawn.
struct Kind {
    const char* key;
    EventListView (*list)(Campaign&);
};
// The second argument is pasted in as a member name of Campaign. The lambda captures nothing, so
// it converts to a plain function pointer and the table can be constexpr.
#define QZ7_KIND(key, list) {key, [](Campaign& c) { return EventListView::of(c.list); }}
// The order is the numbering: entry 0 is kind 1 and entry 16, the loop events, is kind 17. An
// entry too many does not compile, but one too few would leave a null key and a null function at
// the end, so kKinds has to change with the table.
constexpr Kind kScriptKinds[ScriptDialog::kKinds] = {
    QZ7_KIND("#SCRIPT_CONVOY=", convoy_event_list),
    QZ7_KIND("#SCRIPT_RESOURCE=", resource_event_list),
    QZ7_KIND("#SCRIPT_SUPPLY=", supply_event_list),
    QZ7_KIND("#SCRIPT_STRENGTH=", strength_event_list),
    QZ7_KIND("#SCRIPT_UNIT=", unit_event_list),
    QZ7_KIND("#SCRIPT_FREE_UNIT=", free_unit_event_list),
    QZ7_KIND("#SCRIPT_PARTISAN=", partisan_event_list),
    QZ7_KIND("#SCRIPT_TERRITORY=", territory_event_list),
    QZ7_KIND("#SCRIPT_ANNEXATION=", annexation_event_list),
    QZ7_KIND("#SCRIPT_SURRENDER_#1=", surrender_1_event_list),
    QZ7_KIND("#SCRIPT_SURRENDER_#2=", surrender_2_event_list),
    QZ7_KIND("#SCRIPT_WAR_ENTRY=", war_entry_event_list),
    QZ7_KIND("#SCRIPT_MOBILIZATION_#1=", mobilization_1_event_list),
    QZ7_KIND("#SCRIPT_MOBILIZATION_#2=", mobilization_2_event_list),
    QZ7_KIND("#SCRIPT_MOBILIZATION_#3=", mobilization_3_event_list),
    QZ7_KIND("#SCRIPT_BELLIGERENCE=", belligerence_event_list),
    QZ7_KIND("#SCRIPT_LOOP=", loop_event_list),
    QZ7_KIND("#SCRIPT_VICTORY=", victory_event_list),
    QZ7_KIND("#SCRIPT_POPUP=", popup_event_list),
    QZ7_KIND("#SCRIPT_MORALE=", morale_event_list),
    QZ7_KIND("#SCRIPT_DECISION=", decision_event_list),
};
#undef QZ7_KIND

}  // namespace

int32_t ScriptDialog::pages() const {
    return paging().pages();
}

void ScriptDialog::set_script_list() try {
    // Starting from an empty list keeps a second call from adding the labels twice.
    script_list = List<std::string>();
    for (const Kind& k : kScriptKinds) script_list.extend(main_.localized_text(k.key));
}
QZ7_DIALOG_GUARD("set_script_list")

void ScriptDialog::set_event_list(int32_t kind) {
    if (kind < 1 || kind > kKinds) return;
    // Kinds count from 1 and the table from 0. The campaign has to be set by now, as it is
    // dereferenced here; the view shares the campaign's list, so no events are copied.
    event_list = kScriptKinds[kind - 1].list(*campaign);
}

void ScriptDialog::play_selection() {
    if (main_.sound_effects && main_.sound) main_.sound->play_menu_selection();
}

// ---- Drawing ----

void ScriptDialog::draw_script_row(int32_t item) {
    // Items outside the list are skipped, so callers may pass a selection without checking it
    // first.
    if (item < 1 || item > script_list.count()) return;
    DrawingRoutines::draw_outlined_text(*client_buffer_dc, nullptr, " " + script_list.i_th(item),
                                        moved_down(script_item_rect(), (item - script_list_offset - 1) * kRowHeight),
                                        TEXT_LEFT, Fonts::arial_14_semibold_font(), gold_font_color, black, true, false,
                                        false);
}

void ScriptDialog::draw_event_row(int32_t item) {
    // An empty list still has selection 1, so erasing or drawing that row ends here instead of
    // asking for an item that does not exist.
    if (item < 1 || item > event_count()) return;
    const GameEvent& event = event_list.item(item);
    const bool changes = changes_allowed();
    // Turns the item number into a place on the page. With an offset of 21, item 25 lies 25 - 21 -
    // 1 = 3 rows, or 60 pixels, below the first.
    const Rect row = moved_down(event_item_rect(), (item - event_list_offset - 1) * kRowHeight);
    DrawingRoutines::draw_outlined_text(*client_buffer_dc, nullptr, " " + event.name, row, TEXT_LEFT,
                                        Fonts::arial_14_semibold_font(),
                                        event.flag && changes ? white : medium_grey_font_color, black, true, false,
                                        false);
    // An event that is off shows the empty box whether or not it may be changed. One that is on
    // shows the normal check when changes are allowed and the disabled check otherwise. The text
    // is white only in the normal check case.
    const plat::gfx::BitmapRef& box = !event.flag ? check_off_bitmap : changes ? check_on_bitmap : check_disabled_bitmap;
    // The width of the checked image places all three images, so their left edges line up.
    const int32_t w = check_on_bitmap ? check_on_bitmap->width() : 0;
    draw_bitmap_at(*client_buffer_dc, {row.right - 1 - w, row.top - 1}, box);
}

void ScriptDialog::draw_script_list_to_buffer() try {
    const Rect box = script_box_rect();
    // Restoring the bare background removes the old text and also the outline, so the caller has
    // to draw the highlight again afterwards.
    plat::gfx::bit_blt(*client_buffer_dc, box.left, box.top, box.width(), box.height(), script_box_buffer_dc.get(), 0,
                       0, plat::gfx::SRCCOPY);
    // No page limit is needed, because the 21 kinds fill the 21 rows and setup_dialog leaves this
    // offset at 0.
    for (int32_t n = script_list_offset + 1; n <= script_list.count(); ++n) draw_script_row(n);
}
QZ7_DIALOG_GUARD("draw_script_list_to_buffer")

void ScriptDialog::draw_script_list_to_screen() try {
    const Rect box = script_box_rect();
    plat::gfx::bit_blt(*client_dc, box.left, box.top, box.width(), box.height(), client_buffer_dc.get(), box.left,
                       box.top, plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("draw_script_list_to_screen")

void ScriptDialog::draw_script_highlight_box_to_buffer(int32_t item) try {
    // Nothing is erased here, so the previous outline stays in the buffer unless the caller has
    // removed it or redrawn the list.
    draw_highlight_outline(*client_buffer_dc,
                           moved_down(script_highlight_rect(), (item - script_list_offset - 1) * kRowHeight));
}
QZ7_DIALOG_GUARD("draw_script_highlight_box_to_buffer")

void ScriptDialog::erase_script_highlight_box_on_buffer(int32_t item) try {
    const Rect box = script_box_rect();
    const Rect r = moved_down(script_highlight_rect(), (item - script_list_offset - 1) * kRowHeight);
    // One line more than the row's height is copied, to take in the lower edge of the outline. The
    // source is shifted by the box's corner because the saved background starts at 0, 0.
    plat::gfx::bit_blt(*client_buffer_dc, r.left, r.top, r.width(), r.height() + 1, script_box_buffer_dc.get(),
                       r.left - box.left, r.top - box.top, plat::gfx::SRCCOPY);
    // The copy wiped the row's text along with the outline, so the text is drawn again.
    draw_script_row(item);
}
QZ7_DIALOG_GUARD("erase_script_highlight_box_on_buffer")

void ScriptDialog::draw_event_list_to_buffer() try {
    const Rect box = event_box_rect();
    plat::gfx::bit_blt(*client_buffer_dc, box.left, box.top, box.width(), box.height(), event_box_buffer_dc.get(), 0, 0,
                       plat::gfx::SRCCOPY);
    // Stops at the end of the list or of the page, whichever comes first. With 50 events and an
    // offset of 42, items 43 to 50 are drawn and the other 13 rows stay bare.
    for (int32_t n = event_list_offset + 1; n <= event_count() && n <= event_list_offset + kRows; ++n)
        draw_event_row(n);
}
QZ7_DIALOG_GUARD("draw_event_list_to_buffer")

void ScriptDialog::draw_event_list_to_screen() try {
    const Rect box = event_box_rect();
    plat::gfx::bit_blt(*client_dc, box.left, box.top, box.width(), box.height(), client_buffer_dc.get(), box.left,
                       box.top, plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("draw_event_list_to_screen")

void ScriptDialog::draw_event_highlight_box_to_buffer(int32_t item) try {
    draw_highlight_outline(*client_buffer_dc,
                           moved_down(event_highlight_rect(), (item - event_list_offset - 1) * kRowHeight));
}
QZ7_DIALOG_GUARD("draw_event_highlight_box_to_buffer")

void ScriptDialog::erase_event_highlight_box_on_buffer(int32_t item) try {
    const Rect box = event_box_rect();
    const Rect r = moved_down(event_highlight_rect(), (item - event_list_offset - 1) * kRowHeight);
    plat::gfx::bit_blt(*client_buffer_dc, r.left, r.top, r.width(), r.height() + 1, event_box_buffer_dc.get(),
                       r.left - box.left, r.top - box.top, plat::gfx::SRCCOPY);
    draw_event_row(item);
}
QZ7_DIALOG_GUARD("erase_event_highlight_box_on_buffer")

void ScriptDialog::draw_page_arrows_to_screen() try {
    // The arrows show which directions remain. Drawing the whole block also covers a pressed page
    // arrow, which is how on_left_button_up returns it to rest.
    const ArrowLook look = paging().arrow_look();
    draw_bitmap_at(*client_dc, corner(page_arrows_rect()),
                   look == ArrowLook::upper_idle   ? small_arrowsa_bitmap
                   : look == ArrowLook::lower_idle ? small_arrowsb_bitmap
                                                   : small_arrows_bitmap);
}
QZ7_DIALOG_GUARD("draw_page_arrows_to_screen")

void ScriptDialog::draw_page_info_text_to_screen() try {
    const std::string text =
        paging().page_text(main_.localized_text("#SELECT_CAMPAIGN_TEXT_1="), main_.localized_text("#SELECT_CAMPAIGN_TEXT_2="));
    DrawingRoutines::draw_outlined_text(*client_dc, client_buffer_dc.get(), text, page_info_text_rect(), TEXT_RIGHT,
                                        Fonts::arial_14_semibold_font(), white, black, true, true, false);
}
QZ7_DIALOG_GUARD("draw_page_info_text_to_screen")

// ---- Mouse ----

void ScriptDialog::change_kind(int32_t kind) {
    // The list is replaced before anything is drawn, and the offset goes back to 0 because the old
    // one could lie beyond the end of a shorter list. The page arrows and page text are not
    // redrawn here; on_left_button_up does that at its end. A kind without events still gets an
    // outline on the first row.
    set_event_list(kind);
    event_list_offset = 0;
    last_event_item_selected = 1;
    draw_event_list_to_buffer();
    draw_event_highlight_box_to_buffer(1);
    draw_event_list_to_screen();
}

// A press only shows and marks the arrow. The step follows in on_left_button_up if the mouse is
// still on it, and on_mouse_move cancels the press if it leaves.
void ScriptDialog::press_arrow(const Rect& r, const plat::gfx::BitmapRef& pressed, bool& flag, int x, int y) {
    if (!mouse_on_rect(r, x, y)) return;
    draw_bitmap_at(*client_dc, corner(r), pressed);
    flag = true;
    play_selection();
}

std::vector<GameDialog::WheelList> ScriptDialog::wheel_lists() {
    // The callback receives the new offset and selects the first row of that page, so offset 21
    // selects item 22. Unlike a click on a page arrow, the wheel has no button release after it,
    // so the arrows and the page text are redrawn here. The callback holds this dialog's pointer
    // and must not outlive it.
    return {{plat::gfx::unite(event_box_rect(), page_arrows_rect()), paging(), [this](int32_t offset) {
                 event_list_offset = offset;
                 last_event_item_selected = event_list_offset + 1;
                 draw_event_list_to_buffer();
                 draw_event_highlight_box_to_buffer(last_event_item_selected);
                 draw_event_list_to_screen();
                 draw_page_arrows_to_screen();
                 draw_page_info_text_to_screen();
                 play_selection();
             }}};
}

void ScriptDialog::on_left_button_down(int keys, int x, int y) try {
    if (!has_skin_resources()) return;
    GameDialog::on_left_button_down(keys, x, y);
    if (mouse_on_rect(script_box_rect(), x, y)) {
        for (int32_t p = 1; p + script_list_offset <= script_list.count(); ++p) {
            const int32_t n = p + script_list_offset;
            // A click on the kind already selected does nothing, so the event list keeps its page
            // and selection.
            if (!mouse_on_rect(moved_down(script_highlight_rect(), (p - 1) * kRowHeight), x, y) ||
                n == last_script_item_selected)
                continue;
            // The old outline goes before the new one is drawn. The erase covers 21 lines and so
            // reaches the first line of the row below; in the other order it could cut into a new
            // outline there.
            erase_script_highlight_box_on_buffer(last_script_item_selected);
            draw_script_highlight_box_to_buffer(n);
            draw_script_list_to_screen();
            last_script_item_selected = n;
            change_kind(n);
            play_selection();
            break;
        }
    }
    press_arrow(script_up_arrow_rect(), down_arrowa_bitmap, script_up_arrow_down, x, y);
    press_arrow(script_down_arrow_rect(), down_arrowb_bitmap, script_down_arrow_down, x, y);
    if (mouse_on_rect(event_box_rect(), x, y)) {
        for (int32_t p = 1; p + event_list_offset <= event_count(); ++p) {
            const int32_t n = p + event_list_offset;
            if (!mouse_on_rect(moved_down(event_highlight_rect(), (p - 1) * kRowHeight), x, y)) continue;
            // The check box is found by the visible row p, the event by its number n in the whole
            // list. On the second page, row 2 is event 23.
            if (mouse_on_rect(check_box_rect(p), x, y)) {
                // The campaign's own event: the game played with it no longer (or again) runs it.
                GameEvent& event = event_list.item(n);
                // Where changes are not allowed the flag stays as it is, but the click still
                // selects the row.
                if (changes_allowed()) event.set_flag(!event.flag);
                // Redrawing the list shows the new check state and wipes the outline, which the
                // steps below put back.
                draw_event_list_to_buffer();
            }
            erase_event_highlight_box_on_buffer(last_event_item_selected);
            draw_event_highlight_box_to_buffer(n);
            draw_event_list_to_screen();
            last_event_item_selected = n;
            play_selection();
            break;
        }
    }
    press_arrow(event_up_arrow_rect(), down_arrowa_bitmap, event_up_arrow_down, x, y);
    press_arrow(event_down_arrow_rect(), down_arrowb_bitmap, event_down_arrow_down, x, y);
    // Works on a copy, so the dialog's own offset changes only after a turn has succeeded.
    PagedList page = paging();
    bool turned = false;
    if (mouse_on_rect(page_up_arrow_rect(), x, y)) {
        if (page.page_back()) {
            // Drawn on the screen only, so the arrow looks pressed until the release redraws the
            // whole block.
            draw_bitmap_at(*client_dc, corner(page_up_arrow_rect()), small_down_arrowa_bitmap);
            turned = true;
        }
    } else if (mouse_on_rect(page_down_arrow_rect(), x, y)) {
        if (page.page_forward()) {
            draw_bitmap_at(*client_dc, corner(page_down_arrow_rect()), small_down_arrowb_bitmap);
            turned = true;
        }
    }
    if (turned) {
        event_list_offset = page.offset;
        // The old selection is no longer on the page, so the top row is selected: an offset of 42
        // gives item 43. The list redraw has already removed the old outline.
        last_event_item_selected = event_list_offset + 1;
        draw_event_list_to_buffer();
        draw_event_highlight_box_to_buffer(last_event_item_selected);
        draw_event_list_to_screen();
        play_selection();
    }
}
QZ7_DIALOG_GUARD("on_left_button_down")

void ScriptDialog::on_left_button_up(int keys, int x, int y) try {
    GameDialog::on_left_button_up(keys, x, y);
    if (!has_skin_resources()) return;  // the close button ended the dialog
    auto released = [&](const Rect& r, const plat::gfx::BitmapRef& pressed, bool& flag) {
        // Both conditions are needed: the press began on this arrow and the mouse is still on it
        // when the button comes up.
        if (!flag || !mouse_on_rect(r, x, y)) return false;
        rest_arrow(r, pressed, flag);
        return true;
    };
    auto step_script = [&](int32_t by) {
        // The erase uses the old selection and so comes before the change. The new kind then
        // brings its own events from the first page.
        erase_script_highlight_box_on_buffer(last_script_item_selected);
        last_script_item_selected += by;
        draw_script_highlight_box_to_buffer(last_script_item_selected);
        draw_script_list_to_screen();
        change_kind(last_script_item_selected);
    };
    // The release test stands first so that the arrow returns to rest even when the selection is
    // already at the end and no step follows.
    if (released(script_up_arrow_rect(), down_arrowa_bitmap, script_up_arrow_down) && last_script_item_selected - 1 > 0)
        step_script(-1);
    if (released(script_down_arrow_rect(), down_arrowb_bitmap, script_down_arrow_down) &&
        last_script_item_selected + 1 <= script_list.count())
        step_script(1);
    if (released(event_up_arrow_rect(), down_arrowa_bitmap, event_up_arrow_down) && last_event_item_selected - 1 > 0) {
        // Item 22 is the top row of page two, as (22 - 1) % 21 is 0. The offset drops from 21 to 0
        // and the selection becomes 21, the bottom row of page one. The test holds only while the
        // offset is a multiple of kRows.
        if ((last_event_item_selected - 1) % kRows == 0) {
            // The selection leaves the page's top row: the page before.
            event_list_offset -= kRows;
            draw_event_list_to_buffer();
            draw_page_arrows_to_screen();
            draw_page_info_text_to_screen();
        } else {
            // On the same page the list is not redrawn, so the old outline has to be erased before
            // the selection moves.
            erase_event_highlight_box_on_buffer(last_event_item_selected);
        }
        --last_event_item_selected;
        draw_event_highlight_box_to_buffer(last_event_item_selected);
        draw_event_list_to_screen();
    }
    if (released(event_down_arrow_rect(), down_arrowb_bitmap, event_down_arrow_down) &&
        last_event_item_selected + 1 <= event_count()) {
        // Item 21 ends the first page, so the step raises the offset to 21 and selects item 22 in
        // the top row. The count was checked above, so the new page has at least one event.
        if (last_event_item_selected % kRows == 0) {
            event_list_offset += kRows;
            draw_event_list_to_buffer();
            draw_page_arrows_to_screen();
            draw_page_info_text_to_screen();
        } else {
            erase_event_highlight_box_on_buffer(last_event_item_selected);
        }
        ++last_event_item_selected;
        draw_event_highlight_box_to_buffer(last_event_item_selected);
        draw_event_list_to_screen();
    }
    // Runs on every release that leaves the dialog open. It brings the page arrows and page text
    // up to date after a page turn or a change of kind, which redraw only the list.
    draw_page_arrows_to_screen();
    draw_page_info_text_to_screen();
}
QZ7_DIALOG_GUARD("on_left_button_up")

}  // namespace qz7
