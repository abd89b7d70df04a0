/*
 * Shows the saved games in pages, lets the player choose one by mouse or keys, and hands the game
 * read from the chosen file back to the caller. Set-up gathers the listings once; from then on the
 * 1-based selected entry and the 0-based page offset decide what is drawn and what a click means.
 * Every change of the two goes through select_entry or turn_page_to, which repaint the whole
 * picture. load_selected reads the file in full and either fills loaded and loaded_path and closes
 * with 1, or explains the refusal and leaves the dialog open. Going back closes with 2.
 */
#include "dialogs/saved_games/load_game_dialog.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "app/failure_handling.h"
#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/switches.h"
#include "dialogs/messages/message_boxes.h"
#include "engine/core/failure.h"
#include "platform/ui/messages.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

constexpr plat::gfx::ColorRef kHighlight = plat::gfx::rgb(255, 255, 50);

// The left edges of the five columns and the right edge of the last, from the skin's corner.
// The day saved gets the room of the time of day beside it; the side needs little.
constexpr int32_t kColumnEdges[] = {24, 347, 534, 680, 752, 940};

}  // namespace

// The main window is kept by reference as well as passed to the base, so it has to outlive the
// dialog.
LoadGameDialog::LoadGameDialog(MainWindow& main) : GameDialog(main), main_(main) {}
// Defined here, where the message boxes' header is included: destroying the owned
// InformationMessageDialog needs its complete type.
LoadGameDialog::~LoadGameDialog() = default;

InformationMessageDialog& LoadGameDialog::information_message_dialog() {
    // The box is made at its first use and then kept for later refusals; this dialog owns it, and
    // callers get a reference only.
    if (!information_message_dialog_) information_message_dialog_ = std::make_unique<InformationMessageDialog>(*this);
    return *information_message_dialog_;
}

bool LoadGameDialog::child_visible() const {
    // The box outlives its window, so the pointer alone says nothing: the window must also exist
    // and be visible.
    return information_message_dialog_ && information_message_dialog_->exists() &&
           information_message_dialog_->is_visible();
}

// ---- Layout ----

Rect LoadGameDialog::column_rect(int32_t c) const {
    // Column i uses the edges i - 1 and i, so 1 to 5 are the only values that stay within the six
    // edges. Each column stops 7 pixels before the next one: column 1 covers x0() + 24 to x0() +
    // 340.
    const int32_t i = std::clamp(c, 1, 5);
    return {x0() + kColumnEdges[i - 1], y0() + 96, x0() + kColumnEdges[i] - 7, y0() + 96 + kRowHeight};
}
Rect LoadGameDialog::heading_rect(int32_t c) const {
    // A negative step moves up: the headings stand 26 pixels above the text of the first row, with
    // the columns' own left and right edges.
    return moved_down(column_rect(c), -26);
}
Rect LoadGameDialog::row_rect(int32_t row) const {
    // row is the place on the visible page, from 1, not the entry's index. The rectangle starts 3
    // pixels above the row's text and reaches a little past the outer columns, so that the
    // selection frame does not touch the letters.
    const Rect first{x0() + kColumnEdges[0] - 2, y0() + 93, x0() + kColumnEdges[5] + 3, y0() + 93 + kRowHeight};
    return moved_down(first, (row - 1) * kRowHeight);
}
Rect LoadGameDialog::list_box_rect() const {
    const Rect first = row_rect(1);
    // The one extra pixel holds the lower line of the selection frame on the last row, which is
    // drawn at r.bottom. Without it that line would lie outside the area restored from the
    // background and stay behind when the choice moves.
    return {first.left, first.top, first.right, first.top + kRows * kRowHeight + 1};
}
Rect LoadGameDialog::page_info_text_rect() const {
    return {x0() + 534, y0() + 44, x0() + 940, y0() + 62};
}
plat::gfx::Point LoadGameDialog::page_arrows_corner() const {
    // Without the small arrows' picture the width counts as 0; otherwise the pair ends at x0() +
    // 975. Drawing and hit-testing both take the corner from here.
    const int32_t w = arrows_.small_arrows ? arrows_.small_arrows->width() : 0;
    return {x0() + 975 - w, y0() + 96};
}
Rect LoadGameDialog::info_line_rect(int32_t line) const {
    const int32_t top = y0() + 392 + (line - 1) * 20;
    return {x0() + 27, top, x0() + 970, top + 17};
}
Rect LoadGameDialog::info_box_rect() const {
    const Rect first = info_line_rect(1), last = info_line_rect(4);
    return {first.left, first.top, first.right, last.bottom};
}
Rect LoadGameDialog::load_button_rect() const {
    // cx is the middle of the client area and yb lies half the skin's height below it, so both
    // buttons keep their place as the window grows. The Load and Back buttons mirror each other
    // about cx, 30 pixels apart.
    const int32_t cx = client_width() / 2, yb = client_height() / 2 + skin_height() / 2;
    return {cx - 234, yb - 88, cx - 15, yb - 48};
}
Rect LoadGameDialog::back_button_rect() const {
    const int32_t cx = client_width() / 2, yb = client_height() / 2 + skin_height() / 2;
    return {cx + 15, yb - 88, cx + 234, yb - 48};
}

// ---- What the rows show ----

const char* LoadGameDialog::refusal_sentence_key(SaveRefusal refusal) {
    switch (refusal) {
        // All faults in the file's content share one sentence. none is listed too, so that every
        // enumerator gets a usable key even if no refusal was recorded.
        case SaveRefusal::none:
        case SaveRefusal::empty:
        case SaveRefusal::damaged:
        case SaveRefusal::foreign:
        case SaveRefusal::out_of_range:
            return "#LOAD_GAME_DAMAGED=";
        case SaveRefusal::missing:
            return "#LOAD_GAME_MISSING=";
        case SaveRefusal::newer_version:
            return "#LOAD_GAME_NEWER=";
        case SaveRefusal::campaign_missing:
            return "#LOAD_GAME_CAMPAIGN_MISSING=";
        case SaveRefusal::campaign_changed:
            return "#LOAD_GAME_CAMPAIGN_CHANGED=";
        case SaveRefusal::not_against_computer:
            return "#LOAD_GAME_NOT_AGAINST_COMPUTER=";
    }
    // Reached only by a value outside the cases above; the function then still returns a key and
    // not an undefined result.
    return "#LOAD_GAME_DAMAGED=";
}

void LoadGameDialog::log_refusal(const std::string& message) {
    append_window_log_line(main_, "load_game_dialog: " + message);
}

bool LoadGameDialog::loadable(int32_t index) const {
    // Indexes count from 1 and the vector from 0. The range is tested before the element is
    // touched, so 0, an empty list or an index past the end gives false.
    return index >= 1 && index <= count() && listings[static_cast<size_t>(index - 1)].refusal == SaveRefusal::none;
}

std::string LoadGameDialog::date_text(const Date& d) const {
    const Array<std::string> months = main_.month_names();
    const std::string month = months[d.month()];
    // The setting 1 puts the day first, as in "5. June 1941"; any other value gives "June 5,
    // 1941".
    const bool international =
        static_cast<int32_t>(main_.real_setting_value("#INTERNATIONAL_DATE_FORMAT=")) == 1;
    return international ? std::to_string(d.day()) + ". " + month + " " + std::to_string(d.year())
                         : month + " " + std::to_string(d.day()) + ", " + std::to_string(d.year());
}

// The day the record gives, and the file's time of day on this machine, so that the saves of one day
// can be told apart.
std::string LoadGameDialog::saved_on_text(const SavedGameListing& l) const {
    std::string text = date_text(l.saved_on);
    // A listing without a usable file time shows the day alone, and so does one whose time cannot
    // be converted below.
    if (l.modified <= 0) return text;
    const std::time_t at = static_cast<std::time_t>(l.modified);
    std::tm local{};
    if (!localtime_r(&at, &local)) return text;
    // "09:05" takes five characters and the closing zero, so eight bytes are enough for hours and
    // minutes; snprintf would cut anything longer.
    char clock[8];
    std::snprintf(clock, sizeof clock, "%02d:%02d", local.tm_hour, local.tm_min);
    return text + ", " + clock;
}

std::string LoadGameDialog::side_text(bool axis) const {
    return main_.localized_text(axis ? "#AXIS=" : "#ALLIES=");
}

std::vector<std::string> LoadGameDialog::row_texts(int32_t index) const {
    // at() throws for an index outside the list: index 0 becomes a huge unsigned number and is
    // caught as well.
    const SavedGameListing& l = listings.at(static_cast<size_t>(index - 1));
    // A refused file yields two texts in place of five, because its campaign and dates may not
    // have been readable. draw_list_to_buffer relies on this: it draws as many columns as it gets
    // and widens the second.
    if (l.refusal != SaveRefusal::none) return {l.name, main_.localized_text("#LOAD_GAME_REFUSED=")};
    return {l.name, l.campaign_name, date_text(l.game_date), side_text(l.player_axis), saved_on_text(l)};
}

std::vector<std::string> LoadGameDialog::info_lines(int32_t index) const {
    // This has to come before the range test: with an empty list selected is still 1, and the test
    // below would return no lines, leaving the player without the hint on how to save.
    if (count() == 0)
        return {main_.localized_text("#LOAD_GAME_NONE="),
                main_.localized_text("#LOAD_GAME_NONE_2=") + " " + main_.localized_text("#SAVE=") + "/."};
    if (index < 1 || index > count()) return {};
    const SavedGameListing& l = listings[static_cast<size_t>(index - 1)];
    // The first line says that loading fails, the second why, in the same words load_selected puts
    // into the message box.
    if (l.refusal != SaveRefusal::none)
        return {main_.localized_text("#LOAD_GAME_FAILED="),
                main_.localized_text(refusal_sentence_key(l.refusal))};
    return {main_.localized_text("#LOAD_GAME_TEXT_1=") + " " + l.campaign_name + ", " + date_text(l.game_date),
            main_.localized_text("#LOAD_GAME_TEXT_2=") + " " + side_text(l.player_axis),
            main_.localized_text("#LOAD_GAME_TEXT_3=") + " " + saved_on_text(l)};
}

// ---- Frame and paint ----

void LoadGameDialog::setup_dialog() try {
    execution_path = main_.execution_path();
    Setup setup;
    setup.skin = "saved_game_dialog_2.bmp";
    setup.button_sheet = "menu_buttons.bmp";
    setup.cell_width = 219;
    setup.cell_height = 40;
    setup.list = SkinList::base;
    setup_frame(setup);
    arrows_ = ArrowPair::load(main_, execution_path, *client_dc, SkinList::base);
    // The background is sized by the list box, so a change to the rows or columns carries over
    // here by itself.
    const Rect box = list_box_rect();
    list_background_dc_ = plat::gfx::create_compatible_dc(client_dc.get());
    // The bitmap is made to match the window's DC. A fresh memory DC, as in GDI, holds a
    // monochrome bitmap, and one made to match it would lose the skin's colours.
    list_background_bitmap_ = plat::gfx::create_compatible_bitmap(*client_dc, box.width(), box.height());
    list_background_dc_->select(list_background_bitmap_);
    // The folder is read once for each opening. A file removed or changed afterwards is noticed
    // only when load_selected reads it.
    listings = main_.saved_game_listings();
    // The player reads one sentence for each kind of refusal; the log keeps what exactly is wrong.
    for (const SavedGameListing& l : listings)
        if (l.refusal != SaveRefusal::none) log_refusal(l.message);
    // count() follows listings, so the pages can be worked out only after the list has been
    // fetched.
    page = PagedList{count(), kRows, 0};
    // The first entry is chosen even if there is none; the methods that use selected therefore
    // test it against count().
    selected = 1;
    // The result of an earlier opening is dropped, so a player who goes back leaves loaded and
    // loaded_path empty.
    loaded = Ref<SavedGame>();
    loaded_path.clear();
    last_button_down = -1;
    last_button_highlighted = -1;
    // Makes the first paint take a new copy of the skin under the list, since the bitmap made
    // above is still blank.
    painted = false;
}
QZ7_DIALOG_GUARD("setup_dialog")

void LoadGameDialog::on_paint() try {
    if (!has_skin_resources()) return;
    // While the message box is up the dialog only keeps its place over the cover; composing the
    // picture now would paint beneath the box for nothing.
    if (child_visible()) {
        place_over_cover({cover_window().client_rect().width(), cover_window().client_rect().height()});
        return;
    }
    compose_and_show(*main_.client_buffer_dc);
    // Set only once the picture has been composed: draw_buffered_contents must still find false
    // the first time to take its copy of the skin.
    painted = true;
    draw_help_text(main_.localized_text("#LOAD_GAME_MENU="));
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_paint")

void LoadGameDialog::draw_buffered_contents() {
    // The skin under the list, kept once so that a page turned leaves nothing of the page before.
    const Rect box = list_box_rect();
    // The copy has to be taken before the rows are drawn. Taken later, it would hold the first
    // page's text, and every page after it would be drawn over that.
    if (!painted)
        plat::gfx::bit_blt(*list_background_dc_, 0, 0, box.width(), box.height(), client_buffer_dc.get(), box.left,
                           box.top, plat::gfx::SRCCOPY);
    static constexpr const char* headings[] = {"#LOAD_GAME_HEADING_1=", "#LOAD_GAME_HEADING_2=",
                                               "#LOAD_GAME_HEADING_3=", "#LOAD_GAME_HEADING_4=",
                                               "#LOAD_GAME_HEADING_5="};
    for (int32_t c = 1; c <= 5; ++c)
        DrawingRoutines::draw_outlined_text(*client_buffer_dc, nullptr, " " + main_.localized_text(headings[c - 1]),
                                            heading_rect(c), TEXT_LEFT, Fonts::arial_14_semibold_font(),
                                            medium_grey_font_color, black, true, false, false);
    // With nothing to load, the first button gets a different look; on_menu_command likewise
    // ignores it while the list is empty.
    if (count() == 0) draw_button_to_buffer(0, 4);
    draw_list_to_buffer();
    draw_info_to_buffer();
    draw_page_parts_to_buffer();
}

void LoadGameDialog::draw_list_to_buffer() {
    const Rect box = list_box_rect();
    // Restoring the bare skin first removes the earlier rows and the earlier selection frame in
    // one step.
    plat::gfx::bit_blt(*client_buffer_dc, box.left, box.top, box.width(), box.height(), list_background_dc_.get(), 0,
                       0, plat::gfx::SRCCOPY);
    // The loop ends at a full page or at the last entry, whichever comes first. offset counts the
    // entries before this page: with offset 0 row 1 shows entry 1, and one page on it shows entry
    // kRows + 1.
    for (int32_t row = 1; row <= kRows && page.offset + row <= count(); ++row) {
        const int32_t index = page.offset + row;
        const std::vector<std::string> texts = row_texts(index);
        const int32_t dy = (row - 1) * kRowHeight;
        const bool refused = !loadable(index);
        for (size_t c = 0; c < texts.size(); ++c) {
            // A refused file's reason runs over the four columns after its name.
            Rect r = moved_down(column_rect(static_cast<int32_t>(c) + 1), dy);
            // Only the right edge is stretched, to that of column 5; the reason still starts under
            // the second heading.
            if (refused && c == 1) r.right = moved_down(column_rect(5), dy).right;
            // The order of the tests matters: the name stays gold even on a refused row, and red
            // applies only to the text after it.
            const plat::gfx::ColorRef color = c == 0 ? light_gold_font_color
                                              : refused ? light_red_font_color
                                              : c == 1  ? white
                                                        : medium_grey_font_color;
            DrawingRoutines::draw_outlined_text(*client_buffer_dc, nullptr, " " + texts[c], r, TEXT_LEFT,
                                                Fonts::arial_14_semibold_font(), color, black, true, false, false);
        }
    }
    // No frame is drawn when the list is empty or the chosen entry lies on another page; otherwise
    // row_rect would be given a row outside the box.
    if (selected < 1 || selected > count() || selected <= page.offset || selected > page.offset + kRows) return;
    const Rect r = row_rect(selected - page.offset);
    plat::gfx::Dc& dc = *client_buffer_dc;
    // The previous pen is kept and selected again at the end, so later drawing into the buffer
    // does not go on in the highlight colour.
    const plat::gfx::PenRef old = dc.select(plat::gfx::create_pen(plat::gfx::PS_SOLID, 1, kHighlight));
    dc.move_to(r.left, r.top), dc.line_to(r.right, r.top);
    dc.move_to(r.left, r.bottom), dc.line_to(r.right, r.bottom);
    dc.move_to(r.left, r.top), dc.line_to(r.left, r.bottom);
    // A line, as in GDI, leaves out its end point, so the horizontal ones stop at r.right - 1. The
    // right side is drawn at that same column to close the corner.
    dc.move_to(r.right - 1, r.top), dc.line_to(r.right - 1, r.bottom);
    dc.select(old);
}

void LoadGameDialog::draw_info_to_buffer() {
    const std::vector<std::string> lines = info_lines(selected);
    // An empty list also makes loadable false. Testing count() keeps the friendly hint for that
    // case white and leaves red to real refusals.
    const bool refused = count() > 0 && !loadable(selected);
    for (size_t i = 0; i < lines.size() && i < 4; ++i)
        DrawingRoutines::draw_outlined_text(*client_buffer_dc, nullptr, lines[i],
                                            info_line_rect(static_cast<int32_t>(i) + 1), TEXT_LEFT,
                                            Fonts::arial_14_semibold_font(), refused ? light_red_font_color : white,
                                            black, true, false, false);
}

void LoadGameDialog::draw_page_parts_to_buffer() {
    // With a single page neither arrows nor page number appear, and on_left_button_down stops at
    // the same test, so no hidden arrow can be clicked.
    if (!page.several_pages()) return;
    arrows_.draw(*client_buffer_dc, page_arrows_corner(), page.arrow_look());
    DrawingRoutines::draw_outlined_text(
        *client_buffer_dc, nullptr,
        page.page_text(main_.localized_text("#SELECT_CAMPAIGN_TEXT_1="), main_.localized_text("#SELECT_CAMPAIGN_TEXT_2=")),
        page_info_text_rect(), TEXT_RIGHT, Fonts::arial_14_semibold_font(), white, black, true, false, false);
}

void LoadGameDialog::redraw_contents() {
    // The whole picture again: the list, the box under it and the Load button all follow the choice.
    compose_and_show(*main_.client_buffer_dc);
    draw_help_text(main_.localized_text("#LOAD_GAME_MENU="));
    change_cursor_to_default();
}

void LoadGameDialog::draw_help_text(const std::string& help) {
    DrawingRoutines::draw_outlined_text(*client_dc, client_buffer_dc.get(), help, main_.main_menu_help_text_rect(),
                                        TEXT_CENTRED, Fonts::courier_new_16_font(), white, black, true, true, false);
}

// ---- Choosing ----

void LoadGameDialog::select_entry(int32_t index) {
    // The arrow keys pass selected - 1 and selected + 1 unchecked; this line is what stops them at
    // both ends. Choosing the same entry again neither sounds nor repaints.
    if (index < 1 || index > count() || index == selected) return;
    selected = index;
    // Whole-number division finds the page that holds the entry. If a page had 10 rows, entry 23
    // would give 22 / 10 * 10 = 20, so it stands third on the page that starts after 20. The next
    // line does the same for an entry past the page's end.
    if (selected <= page.offset) page.offset = (selected - 1) / kRows * kRows;
    if (selected > page.offset + kRows) page.offset = (selected - 1) / kRows * kRows;
    if (main_.sound_effects && main_.sound) main_.sound->play_menu_selection();
    redraw_contents();
}

void LoadGameDialog::turn_page_to(int32_t offset) {
    // The offset is taken as it is, so callers first ask can_page_back or can_page_forward. The
    // selection moves to the top of the new page, which keeps it visible.
    page.offset = offset;
    selected = page.offset + 1;
    if (main_.sound_effects && main_.sound) main_.sound->play_menu_selection();
    redraw_contents();
}

void LoadGameDialog::load_selected() {
    if (selected < 1 || selected > count()) return;
    // A reference into listings, not a copy: it stays valid because nothing here adds or removes
    // entries, and the change made to the entry further down shows through it.
    const SavedGameListing& chosen = listings[static_cast<size_t>(selected - 1)];
    // Reading a whole file can take a moment. After a refusal redraw_contents brings the normal
    // cursor back.
    change_cursor_to_wait();
    // The list shows each file's summary: the file is read whole and checked now, once.
    SavedGameRead read = chosen.refusal == SaveRefusal::none ? main_.read_saved_game_for_loading(chosen.path)
                                                             : SavedGameRead{};
    // An entry already refused was not read at all; its empty SavedGameRead lands here too, so
    // both kinds of failure share one path.
    if (!read) {
        // The list's own refusal comes first, because in that case read holds no finding. The
        // value is copied before the listing is changed below.
        const SaveRefusal refusal = chosen.refusal != SaveRefusal::none ? chosen.refusal : read.refusal;
        // Refusals found when the list was made are already in the log from setup_dialog; only one
        // discovered by this full read is new.
        if (chosen.refusal == SaveRefusal::none) log_refusal(read.message);
        information_message_dialog().activate_dialog(main_, white, main_.localized_text("#LOAD_GAME_FAILED="),
                                                     chosen.name,
                                                     main_.localized_text(refusal_sentence_key(refusal)), "");
        // What the list shows of the file follows what it was found to be.
        if (chosen.refusal == SaveRefusal::none) {
            // From here on loadable gives false for the entry: its row turns red, and another
            // attempt is answered from the listing without reading the file again.
            listings[static_cast<size_t>(selected - 1)].refusal = read.refusal;
            listings[static_cast<size_t>(selected - 1)].message = read.message;
        }
        redraw_contents();
        return;
    }
    // The result is stored before the dialog closes, since the caller looks at it after the close.
    // On every other way out loaded stays empty.
    loaded = read.saved;
    loaded_path = chosen.path;
    close_dialog(1);
}

void LoadGameDialog::on_menu_command(int id) try {
    // Confirming by key is turned into the Load button's command, so both take the same path and
    // the same test for an empty list.
    const int command = id == plat::ui::IDOK ? kFirstButtonCommand : id;
    if (command == kFirstButtonCommand) {
        if (count() > 0) load_selected();
    } else if (command == kFirstButtonCommand + 1 || command == plat::ui::IDCANCEL) {
        close_dialog(2);
    }
}
QZ7_DIALOG_GUARD("on_menu_command")

// ---- Mouse and keys ----

void LoadGameDialog::on_mouse_move(int keys, int x, int y) try {
    // The base class updates last_button_highlighted. Comparing it before and after the call
    // redraws the help line only when the pointer enters or leaves a button, not at each movement.
    const int32_t before = last_button_highlighted;
    GameDialog::on_mouse_move(keys, x, y);
    if (last_button_highlighted == before || !painted) return;
    static constexpr const char* help[] = {"#LOAD_GAME_MENU_TEXT_1=", "#LOAD_GAME_MENU_TEXT_2="};
    // -1 means no button and brings back the general help; 0 is the Load button, any other number
    // the Back button.
    draw_help_text(main_.localized_text(last_button_highlighted == -1 ? "#LOAD_GAME_MENU="
                                                                      : help[last_button_highlighted == 0 ? 0 : 1]));
}
QZ7_DIALOG_GUARD("on_mouse_move")

void LoadGameDialog::on_left_button_down(int keys, int x, int y) try {
    GameDialog::on_left_button_down(keys, x, y);
    if (mouse_on_rect(list_box_rect(), x, y)) {
        for (int32_t row = 1; row <= kRows && page.offset + row <= count(); ++row)
            if (mouse_on_rect(row_rect(row), x, y)) {
                // The page offset turns the visible row into the entry's index. The method returns
                // here, so a click on a row is never tested against the page arrows as well.
                select_entry(page.offset + row);
                return;
            }
    }
    if (!page.several_pages()) return;
    const ArrowHalf half = arrows_.half_at(page_arrows_corner(), x, y);
    // half holds one value, so at most one of the two lines acts, even though the first changes
    // page.offset before the second is reached.
    if (half == ArrowHalf::up && page.can_page_back()) turn_page_to(page.offset - kRows);
    if (half == ArrowHalf::down && page.can_page_forward()) turn_page_to(page.offset + kRows);
}
QZ7_DIALOG_GUARD("on_left_button_down")

void LoadGameDialog::on_left_button_double_click(int keys, int x, int y) try {
    // A double click on a row loads it.
    on_left_button_down(keys, x, y);
    // The press handled just before has already chosen the row under the pointer, so the loop only
    // has to confirm it. A double click on a heading, a page arrow or an empty row must not load
    // whatever happens to be selected.
    if (!has_skin_resources() || !mouse_on_rect(list_box_rect(), x, y)) return;
    for (int32_t row = 1; row <= kRows && page.offset + row <= count(); ++row)
        if (mouse_on_rect(row_rect(row), x, y) && page.offset + row == selected) {
            load_selected();
            return;
        }
}
QZ7_DIALOG_GUARD("on_left_button_double_click")

void LoadGameDialog::on_key_down(int vk, int data) try {
    // Up and Down are used up here even at the ends of the list, where select_entry does nothing;
    // moving past a page's edge turns the page.
    if (vk == plat::ui::VK_UP) return select_entry(selected - 1);
    if (vk == plat::ui::VK_DOWN) return select_entry(selected + 1);
    // The page keys are taken only if there is a page to go to; otherwise they pass on to the base
    // class like any other key.
    if (vk == plat::ui::VK_PRIOR && page.can_page_back()) return turn_page_to(page.offset - kRows);
    if (vk == plat::ui::VK_NEXT && page.can_page_forward()) return turn_page_to(page.offset + kRows);
    GameDialog::on_key_down(vk, data);
}
QZ7_DIALOG_GUARD("on_key_down")

void LoadGameDialog::on_destroy() {
    // The dialog's own drawing objects go before the base class takes its window down. The DC is
    // dropped ahead of the bitmap because the bitmap is still selected into it.
    arrows_.release();
    list_background_dc_.reset();
    list_background_bitmap_.reset();
    GameDialog::on_destroy();
}

}  // namespace qz7
