// The list box of the selection dialog: its layout, the paged rows, the highlight, the scroll and
// page arrows, and the mouse over the rows and the three buttons.
#include <cmath>

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/front_end/select_campaign_dialog.h"
#include "dialogs/kit/switches.h"
#include "window/graphics_services.h"

namespace qz7 {

using plat::gfx::Rect;

using plat::gfx::height_of;
using plat::gfx::width_of;

namespace {

constexpr plat::gfx::ColorRef kYellow = plat::gfx::rgb(255, 255, 50);
constexpr plat::gfx::ColorRef kLightGold = plat::gfx::rgb(255, 221, 53);
constexpr plat::gfx::ColorRef kLightRed = plat::gfx::rgb(245, 113, 113);

}  // namespace

// ---- Layout ----

Rect SelectCampaignDialog::campaign_name_rect() const {
    // The base of the whole layout: the other columns, the highlight, the list box and the page
    // text are measured from this rectangle of the first row, so moving it moves them too. The
    // arrows and the info lines have their own offsets from x0() and y0() and stay where they are.
    return {x0() + 24, y0() + 76, x0() + 217, y0() + 96};
}
Rect SelectCampaignDialog::campaign_date_rect() const {
    const Rect n = campaign_name_rect();
    return {n.right + 7, n.top, n.right + 150, n.bottom};
}
Rect SelectCampaignDialog::campaign_description_rect() const {
    const Rect n = campaign_name_rect(), d = campaign_date_rect();
    return {d.right + 7, n.top, d.right + 570, n.bottom};
}
// The frame of the first row, 20 pixels high and 3 pixels above the text cells. Its left and top
// are also those of list_box_rect(), which the erasing relies on when it copies the background
// back.
Rect SelectCampaignDialog::highlight_box_rect() const {
    const Rect n = campaign_name_rect();
    return {n.left - 2, n.top - 3, campaign_description_rect().right + 5, n.bottom - 3};
}
Rect SelectCampaignDialog::list_box_rect() const {
    const Rect h = highlight_box_rect();
    return {h.left, h.top, h.right, h.top + kRows * h.height() + 1};
}
Rect SelectCampaignDialog::page_info_text_rect() const {
    const Rect n = campaign_name_rect(), d = campaign_description_rect();
    return {d.left, n.top - 48, d.right, n.top - 28};
}
Rect SelectCampaignDialog::up_arrow_rect() const {
    return {x0() + 944, y0() + 69, x0() + 975, y0() + 89};
}
Rect SelectCampaignDialog::down_arrow_rect() const {
    return {x0() + 944, y0() + 335, x0() + 975, y0() + 355};
}
// Hangs 20 pixels above the up arrow, flush with its right edge, and takes its size from
// small_arrows_bitmap, so that picture must be loaded before anything asks for this rectangle or
// for those built on it.
Rect SelectCampaignDialog::page_arrows_rect() const {
    const Rect up = up_arrow_rect();
    const int32_t w = width_of(small_arrows_bitmap), h = height_of(small_arrows_bitmap);
    return {up.right - w, up.top - h - 20, up.right, up.top - 20};
}
// The pair of page arrows is one picture. The height of small_down_arrowa_bitmap, the pressed
// upper half, marks where it splits: page up ends there and page down begins there.
Rect SelectCampaignDialog::page_up_arrow_rect() const {
    Rect r = page_arrows_rect();
    r.bottom = r.top + height_of(small_down_arrowa_bitmap);
    return r;
}
Rect SelectCampaignDialog::page_down_arrow_rect() const {
    Rect r = page_arrows_rect();
    r.top += height_of(small_down_arrowa_bitmap);
    return r;
}
Rect SelectCampaignDialog::campaign_info_text_rect(int32_t line) const {
    const Rect l1{x0() + 27, y0() + 374, x0() + 330, y0() + 389};
    const int32_t h = l1.height();
    switch (line) {
        case 1: return l1;
        case 2: return {l1.left, l1.bottom, l1.right, l1.bottom + h};
        case 3: return {l1.left, l1.bottom + h, l1.right, l1.bottom + 2 * h};
        case 4: return {l1.left, l1.bottom + 3 * h + 1, l1.right, l1.bottom + 3 * h + 18};
        default: {
            const Rect l4 = campaign_info_text_rect(4);
            return {l1.left, l4.bottom + h + 1, l1.right, l4.bottom + h + 18};
        }
    }
}
Rect SelectCampaignDialog::campaign_info_value_rect() const {
    const Rect p = page_arrows_rect(), l1 = campaign_info_text_rect(1);
    return {p.right - 150, l1.top, p.right, l1.bottom};
}
Rect SelectCampaignDialog::campaign_info_box_rect() const {
    const Rect l1 = campaign_info_text_rect(1);
    return {l1.left, l1.top, campaign_info_value_rect().right, campaign_info_text_rect(5).bottom};
}
// The three buttons are placed from the middle of the client area and the bottom edge of a skin
// centred in it, not from x0() and y0(). Their neighbouring edges lie 15 pixels apart.
Rect SelectCampaignDialog::left_button_rect() const {
    const int32_t cx = client_width() / 2, yb = client_height() / 2 + skin_height() / 2;
    return {cx - 343, yb - 88, cx - 124, yb - 48};
}
Rect SelectCampaignDialog::middle_button_rect() const {
    const int32_t cx = client_width() / 2, yb = client_height() / 2 + skin_height() / 2;
    return {cx - 109, yb - 88, cx + 109, yb - 48};
}
Rect SelectCampaignDialog::right_button_rect() const {
    const int32_t cx = client_width() / 2, yb = client_height() / 2 + skin_height() / 2;
    return {cx + 124, yb - 88, cx + 343, yb - 48};
}
// The order is the button number used everywhere else: button_states, the help texts and the menu
// commands are indexed by it, and 1 is the victory conditions button.
std::vector<Rect> SelectCampaignDialog::button_rect_array() {
    return {left_button_rect(), middle_button_rect(), right_button_rect()};
}

// The cast to double comes before the division, as whole numbers would drop a last page that is
// only partly filled. An empty list has 0 pages, and kRows + 1 entries make 2.
int32_t SelectCampaignDialog::pages() const {
    return static_cast<int32_t>(std::ceil(static_cast<double>(count()) / kRows));
}

// ---- Drawing ----

void SelectCampaignDialog::draw_row(int32_t item) {
    // Items count from 1 over the whole list, the vectors from 0. What kind of row it is gets read
    // back from the description text, so the bracketed mark and the read error text must stay
    // worded as set_campaign_lists writes them.
    const size_t i = static_cast<size_t>(item - 1);
    const std::string& description = campaign_description_list[i];
    const bool marked = description.find("[" + text("#SELECT_CAMPAIGN_TEXT_3=") + "]") != std::string::npos;
    const bool failed = description.find(text("#FILE_READ_ERROR=")) != std::string::npos;
    const plat::gfx::FontRef& plain = Fonts::arial_14_semibold_font();
    const plat::gfx::FontRef& slanted = marked ? Fonts::arial_14_semibold_italic_font() : plain;
    // The place on the page, not in the list: with list_offset equal to kRows, item kRows + 3 is
    // moved down by two rows. The item must lie on the current page, or it is drawn outside the
    // box.
    const int32_t dy = (item - list_offset - 1) * kRowHeight;
    auto cell = [&](const std::string& value, const Rect& r, const plat::gfx::FontRef& font,
                    plat::gfx::ColorRef color) {
        DrawingRoutines::draw_outlined_text(*client_buffer_dc, nullptr, " " + value, moved_down(r, dy), TEXT_LEFT, font,
                                            color, black, true, false, false);
    };
    cell(campaign_name_list[i], campaign_name_rect(), slanted,
         campaign_scenario_list[i] ? gold_font_color : kLightGold);
    cell(campaign_date_list[i], campaign_date_rect(), slanted, medium_grey_font_color);
    cell(description, campaign_description_rect(), failed ? plain : slanted, failed ? kLightRed : white);
}

void SelectCampaignDialog::draw_campaign_lists_to_buffer() try {
    // The empty background is copied over the old rows first, since the new text would otherwise
    // be drawn on top of the old. That takes the highlight away as well, so callers draw it again
    // afterwards.
    const Rect box = list_box_rect();
    plat::gfx::bit_blt(*client_buffer_dc, box.left, box.top, box.width(), box.height(), list_box_buffer_dc.get(), 0, 0,
                       plat::gfx::SRCCOPY);
    for (int32_t i = list_offset + 1; i <= count() && i <= list_offset + kRows; ++i) draw_row(i);
}
QZ7_DIALOG_GUARD("draw_campaign_lists_to_buffer")

void SelectCampaignDialog::draw_campaign_lists_to_screen() try {
    // The buffer uses the same coordinates as the window. Rows and highlight are changed in the
    // buffer first and copied in one go, so the steps between never show.
    const Rect box = list_box_rect();
    plat::gfx::bit_blt(*client_dc, box.left, box.top, box.width(), box.height(), client_buffer_dc.get(), box.left,
                       box.top, plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("draw_campaign_lists_to_screen")

void SelectCampaignDialog::draw_highlight_box_to_buffer(int32_t item) try {
    const Rect r = moved_down(highlight_box_rect(), (item - list_offset - 1) * kRowHeight);
    plat::gfx::Dc& dc = *client_buffer_dc;
    // The previous pen is kept and selected again at the end, so that later lines in the shared
    // buffer do not come out yellow.
    const plat::gfx::PenRef old = dc.select(plat::gfx::create_pen(plat::gfx::PS_SOLID, 1, kYellow));
    dc.move_to(r.left, r.top), dc.line_to(r.right, r.top);
    dc.move_to(r.left, r.bottom), dc.line_to(r.right, r.bottom);
    dc.move_to(r.left, r.top), dc.line_to(r.left, r.bottom);
    // One pixel in from r.right, because the highlight ends where the list box ends and a copy of
    // the box stops just before that column. A line at r.right would neither reach the screen nor
    // be erased.
    dc.move_to(r.right - 1, r.top), dc.line_to(r.right - 1, r.bottom);
    dc.select(old);
}
QZ7_DIALOG_GUARD("draw_highlight_box_to_buffer")

void SelectCampaignDialog::erase_highlight_box_on_buffer(int32_t item) try {
    // The background picture starts at the box's own corner, so the source is 0 across and dy
    // down. The height is one more than the row's to take the bottom line of the highlight too.
    const int32_t dy = (item - list_offset - 1) * kRowHeight;
    const Rect r = moved_down(highlight_box_rect(), dy);
    plat::gfx::bit_blt(*client_buffer_dc, r.left, r.top, r.width(), r.height() + 1, list_box_buffer_dc.get(), 0, dy,
                       plat::gfx::SRCCOPY);
    // The copied background wiped the row's text, so it is drawn again, but only for an item that
    // exists: a number outside the list has no strings to read.
    if (item >= 1 && item <= count()) draw_row(item);
}
QZ7_DIALOG_GUARD("erase_highlight_box_on_buffer")

void SelectCampaignDialog::draw_page_arrows_to_screen() try {
    const bool several = count() > kRows;
    // On the first page the "a" pair shows, on the last page the "b" pair. A list that fits one
    // page shows the same pair as a page in the middle.
    const plat::gfx::BitmapRef& pair = several && list_offset < kRows          ? small_arrowsa_bitmap
                                       : several && pages() == current_page() ? small_arrowsb_bitmap
                                                                               : small_arrows_bitmap;
    const Rect r = page_arrows_rect();
    blit_bitmap(*client_dc, pair, r.left, r.top);
}
QZ7_DIALOG_GUARD("draw_page_arrows_to_screen")

void SelectCampaignDialog::draw_page_info_text_to_screen() try {
    if (!painted) return;
    // The page text stays empty up to and including exactly kRows entries, where there is only one
    // page to be on.
    const std::string page = count() < kRows + 1 ? std::string()
                                                 : text("#SELECT_CAMPAIGN_TEXT_1=") + " " +
                                                       std::to_string(current_page()) + " " +
                                                       text("#SELECT_CAMPAIGN_TEXT_2=") + " " + std::to_string(pages());
    DrawingRoutines::draw_outlined_text(*client_dc, client_buffer_dc.get(), page, page_info_text_rect(), TEXT_RIGHT,
                                        Fonts::arial_14_semibold_font(), white, black, true, true, false);
}
QZ7_DIALOG_GUARD("draw_page_info_text_to_screen")

void SelectCampaignDialog::restore_from_buffer(const Rect& at, const plat::gfx::BitmapRef& size_of) {
    plat::gfx::bit_blt(*client_dc, at.left, at.top, width_of(size_of), height_of(size_of), client_buffer_dc.get(),
                       at.left, at.top, plat::gfx::SRCCOPY);
}

// ---- Selection ----

void SelectCampaignDialog::update_victory_conditions_button() {
    // The check reads last_item_selected, so that must be set before this is called. State 4 is
    // the disabled one: the mouse handlers neither light nor press such a button, though its help
    // text still shows.
    const bool has = has_victory_conditions();
    button_states[1] = has ? 0 : 4;
    draw_button_to_screen(1, has ? 1 : 4);
}

// Moves the selection within the current page. The old highlight is erased while
// last_item_selected still names it, and the button is updated last because it depends on the new
// value. A change of page needs turn_page instead.
void SelectCampaignDialog::select_entry(int32_t n) {
    erase_highlight_box_on_buffer(last_item_selected);
    draw_highlight_box_to_buffer(n);
    draw_campaign_info_text_to_screen(n);
    draw_campaign_lists_to_screen();
    last_item_selected = n;
    if (main_.sound_effects && main_.sound) main_.sound->play_menu_selection();
    update_victory_conditions_button();
}

// Expects list_offset to be set already and selects the first entry of that page. The page arrows
// and the page text are left to the caller: the wheel draws them itself, and after a click the
// release of the mouse button does.
void SelectCampaignDialog::turn_page() {
    last_item_selected = list_offset + 1;
    draw_campaign_lists_to_buffer();
    draw_highlight_box_to_buffer(last_item_selected);
    draw_campaign_info_text_to_screen(last_item_selected);
    draw_campaign_lists_to_screen();
    if (main_.sound_effects && main_.sound) main_.sound->play_menu_selection();
    update_victory_conditions_button();
}

// ---- Mouse ----

std::vector<GameDialog::WheelList> SelectCampaignDialog::wheel_lists() {
    return {{{}, PagedList{count(), kRows, list_offset}, [this](int32_t offset) {
                 list_offset = offset;
                 turn_page();
                 draw_page_arrows_to_screen();
                 draw_page_info_text_to_screen();
             }}};
}

void SelectCampaignDialog::on_mouse_move(int, int x, int y) try {
    static constexpr const char* help[] = {"#SELECT_CAMPAIGN_MENU_TEXT_1=", "#SELECT_CAMPAIGN_MENU_TEXT_2=",
                                           "#SELECT_CAMPAIGN_MENU_TEXT_3="};
    const std::vector<Rect> rects = button_rect_array();
    // The search runs only while no button is lit. When the mouse jumps straight from one button
    // to another, this move only puts the old one out and the next move lights the new one.
    for (int32_t i = 0; i < 3 && last_button_highlighted == -1; ++i) {
        if (!mouse_on_rect(rects[static_cast<size_t>(i)], x, y)) continue;
        if (button_states[static_cast<size_t>(i)] != 4) draw_button_to_screen(i, 2);
        last_button_highlighted = i;
        draw_help_text(text(help[i]));
    }
    if (last_button_highlighted != -1 &&
        !mouse_on_rect(rects[static_cast<size_t>(last_button_highlighted)], x, y)) {
        if (button_states[static_cast<size_t>(last_button_highlighted)] != 4)
            draw_button_to_screen(last_button_highlighted, 1);
        // Leaving a button also drops its press, so letting go elsewhere, or after coming back,
        // gives no command. The two arrows below follow the same rule.
        last_button_down = -1;
        last_button_highlighted = -1;
        draw_help_text(text("#SELECT_CAMPAIGN_MENU="));
    }
    if (up_arrow_down && !mouse_on_rect(up_arrow_rect(), x, y)) {
        restore_from_buffer(up_arrow_rect(), down_arrowa_bitmap);
        up_arrow_down = false;
    }
    if (down_arrow_down && !mouse_on_rect(down_arrow_rect(), x, y)) {
        restore_from_buffer(down_arrow_rect(), down_arrowb_bitmap);
        down_arrow_down = false;
    }
}
QZ7_DIALOG_GUARD("on_mouse_move")

void SelectCampaignDialog::on_left_button_down(int, int x, int y) try {
    const std::vector<Rect> rects = button_rect_array();
    for (int32_t i = 0; i < 3; ++i) {
        if (!mouse_on_rect(rects[static_cast<size_t>(i)], x, y) || button_states[static_cast<size_t>(i)] == 4) continue;
        draw_button_to_screen(i, 3);
        last_button_down = i;
        if (main_.sound_effects && main_.sound) main_.sound->play_button_click();
    }
    if (mouse_on_rect(list_box_rect(), x, y)) {
        const Rect row1 = highlight_box_rect();
        // The loop ends at the last entry, so the empty rows of a partly filled page cannot be
        // selected. A click on the selected row does nothing, not even a sound.
        for (int32_t k = 1; k <= kRows && list_offset + k <= count(); ++k)
            if (mouse_on_rect(moved_down(row1, (k - 1) * kRowHeight), x, y) && list_offset + k != last_item_selected) {
                select_entry(list_offset + k);
                break;
            }
    }
    // A press only shows the pressed picture, sets the flag and plays the sound. The step itself
    // is made on release, which also checks whether there is an entry to go to.
    auto press_arrow = [&](const Rect& r, const plat::gfx::BitmapRef& pressed, bool& flag) {
        if (!mouse_on_rect(r, x, y)) return;
        blit_bitmap(*client_dc, pressed, r.left, r.top);
        flag = true;
        if (main_.sound_effects && main_.sound) main_.sound->play_menu_selection();
    };
    press_arrow(up_arrow_rect(), down_arrowa_bitmap, up_arrow_down);
    press_arrow(down_arrow_rect(), down_arrowb_bitmap, down_arrow_down);
    // Page arrows, unlike the two scroll arrows, act on the press. list_offset moves by whole
    // pages and should stay a multiple of kRows, because the scroll arrows find the page edge from
    // the item number alone.
    if (mouse_on_rect(page_up_arrow_rect(), x, y)) {
        if (count() > kRows && list_offset >= kRows) {
            list_offset -= kRows;
            const Rect r = page_up_arrow_rect();
            blit_bitmap(*client_dc, small_down_arrowa_bitmap, r.left, r.top);
            turn_page();
        }
    } else if (mouse_on_rect(page_down_arrow_rect(), x, y)) {
        if (count() > kRows && current_page() < pages()) {
            list_offset += kRows;
            const Rect r = page_down_arrow_rect();
            blit_bitmap(*client_dc, small_down_arrowb_bitmap, r.left, r.top);
            turn_page();
        }
    }
}
QZ7_DIALOG_GUARD("on_left_button_down")

void SelectCampaignDialog::on_left_button_double_click(int keys, int x, int y) try {
    // Windows sends the second press of a quick pair as a double click, so it is handled as a
    // plain press and fast clicking on the arrows loses no steps.
    on_left_button_down(keys, x, y);
}
QZ7_DIALOG_GUARD("on_left_button_double_click")

void SelectCampaignDialog::on_left_button_up(int, int x, int y) try {
    if (last_button_down != -1) {
        // The number is copied and the state cleared before the command runs, because the command
        // may close the dialog. After that its drawing resources are gone, which is why
        // has_skin_resources() is asked before going on.
        const int32_t pressed = last_button_down;
        draw_button_to_screen(pressed, 1);
        last_button_down = -1;
        last_button_highlighted = -1;
        if (mouse_on_rect(button_rect_array()[static_cast<size_t>(pressed)], x, y))
            on_menu_command(return_button_menu_constant(pressed));
        if (!has_skin_resources()) return;  // the command closed the dialog
    }
    // Within a page only the old and the new row are touched. Over a page edge the old highlight
    // belongs to a page no longer shown, so the offset moves and the whole box is drawn anew. The
    // value of to is passed by copy, as last_item_selected is overwritten here.
    auto step = [&](int32_t to, bool page_edge, int32_t offset_change) {
        if (!page_edge) {
            erase_highlight_box_on_buffer(last_item_selected);
        } else {
            list_offset += offset_change;
            draw_campaign_lists_to_buffer();
            draw_page_arrows_to_screen();
            draw_page_info_text_to_screen();
        }
        last_item_selected = to;
        draw_highlight_box_to_buffer(last_item_selected);
        draw_campaign_info_text_to_screen(last_item_selected);
        draw_campaign_lists_to_screen();
        update_victory_conditions_button();
    };
    if (up_arrow_down && mouse_on_rect(up_arrow_rect(), x, y)) {
        restore_from_buffer(up_arrow_rect(), down_arrowa_bitmap);
        up_arrow_down = false;
        // Going up from item kRows + 1 leads to kRows, which divides evenly, so the page before is
        // shown. Going down, the edge is met when the item being left divides evenly: from kRows
        // to kRows + 1.
        if (last_item_selected > 1)
            step(last_item_selected - 1, (last_item_selected - 1) % kRows == 0, -kRows);
    }
    if (down_arrow_down && mouse_on_rect(down_arrow_rect(), x, y)) {
        restore_from_buffer(down_arrow_rect(), down_arrowb_bitmap);
        down_arrow_down = false;
        if (count() >= last_item_selected + 1) step(last_item_selected + 1, last_item_selected % kRows == 0, kRows);
    }
    // Runs on every release that leaves the dialog open. It takes away the pressed look of a page
    // arrow and completes what turn_page left out.
    draw_page_arrows_to_screen();
    draw_page_info_text_to_screen();
}
QZ7_DIALOG_GUARD("on_left_button_up")

}  // namespace qz7
