// The layout and the painters of the main screen, the debug list, the credits and the message pop-up.
#include "app/failure_handling.h"
#include "app/main_window.h"
#include "app/vorn_timer.h"
#include "engine/core/failure.h"

namespace qz7 {
namespace {

using namespace plat::gfx;

// Works out where things lie on the main screen and paints them. The layout is measured from a
// picture centred in the client area, with 1024 by 768 assumed while none is loaded, so buttons
// and texts keep their place on it when the window changes size. Painters draw either into the
// client buffer, which reaches the window only when copied, or straight to the window, and then
// report it with backing_changed. The credits take two steps: the page is drawn once into its own
// buffer, which must be done first, and is then scrolled over the picture.
constexpr int kDefaultImageWidth = 1024;
constexpr int kDefaultImageHeight = 768;
// The page size is repeated as half widths in credits_rect, 360 and 310 each way from the centre,
// so the two must change together.
constexpr int kCreditsWidth = 720;
constexpr int kCreditsHeight = 620;
constexpr int kDebugLineHeight = 17;

// The credits' name lines and the address: the people of this game.
struct CreditsRow {
    // Pixels from the top of the credits page, not of the window. Each row spans the full page
    // width.
    int top, bottom;
    const char* key;   // localized text, or null for a literal line
    const char* line;  // the literal line
    // Chooses the source of the text as well as its colour: a heading reads key and any other row
    // reads line, so the pointer that is read must not be null.
    bool heading;
};

// Built on the first call and kept, so the returned reference stays valid. The last row ends at
// 522, the height from which the logo below is placed.
const std::vector<CreditsRow>& credits_rows() {
    static const std::vector<CreditsRow> rows = {
        {0, 15, "#CREDITS_TEXT_1=", nullptr, true},
        {17, 32, nullptr, "Marta Kowalczyk", false},
        {48, 63, "#CREDITS_TEXT_2=", nullptr, true},
        {65, 80, nullptr, "Jonas Lindqvist", false},
        {80, 95, nullptr, "Priya Raman", false},
        {111, 126, "#CREDITS_TEXT_3=", nullptr, true},
        {128, 143, nullptr, "Tomas Hruby", false},
        {143, 158, nullptr, "Elena Marchetti", false},
        {158, 173, nullptr, "Samuel Okafor", false},
        {189, 204, "#CREDITS_TEXT_4=", nullptr, true},
        {206, 221, nullptr, "Ines Duarte", false},
        {237, 252, "#CREDITS_TEXT_5=", nullptr, true},
        {254, 269, nullptr, "Henrik Aas", false},
        {285, 300, "#CREDITS_TEXT_6=", nullptr, true},
        {302, 317, nullptr, "Claire Beaumont", false},
        {333, 348, "#CREDITS_TEXT_7=", nullptr, true},
        {350, 365, nullptr, "The qz7 workshop", false},
        {367, 382, nullptr, "Postbox 1914, Harbour Street 18", false},
        {396, 411, "#CREDITS_TEXT_8=", nullptr, true},
        {413, 428, nullptr, "Every player who sent a report", false},
        {430, 445, nullptr, "", false},
        {459, 474, "#CREDITS_TEXT_9=", nullptr, true},
        {476, 491, nullptr, "Our families", false},
        {507, 522, "#CREDITS_TEXT_10=", nullptr, true},
    };
    return rows;
}

}  // namespace

// In a client area of 1280 by 1024 with a picture of 1024 by 768, cx and cy are both 128, and
// button 1 runs from 533, 418 to 752, 458. A client area smaller than the picture gives negative
// offsets, which keep the buttons on their places in the picture.
RectArray MainWindow::main_screen_button_rects() const {
    const Rect c = client_rect();
    const int iw = main_screen_image ? main_screen_image->width() : kDefaultImageWidth;
    const int ih = main_screen_image ? main_screen_image->height() : kDefaultImageHeight;
    const int cx = c.width() / 2 - iw / 2;
    const int cy = c.height() / 2 - ih / 2;
    RectArray rects(7);
    // Distances from the top of the picture. The buttons are 40 high and stand 48 apart, except
    // the last, which stands 49 below the fifth.
    static constexpr int tops[6] = {290, 338, 386, 434, 482, 531};
    // Stored from index 1, so that the index is the button number used by the painters and the
    // command ids.
    for (int i = 0; i < 6; ++i) rects.put({cx + 405, cy + tops[i], cx + 624, cy + tops[i] + 40}, i + 1);
    // Button 7 stands apart from the column, a square of 41 pixels near the lower right corner of
    // the picture.
    rects.put({cx + 943, cy + 654, cx + 984, cy + 695}, 7);
    return rects;
}

Rect MainWindow::main_screen_button_7_rect() const {
    return main_screen_button_rects()[7];
}

// Spans the column from the top left of button 1 to the bottom right of button 6, which is enough
// because those six share their left and right edges. Button 7 lies outside it.
Rect MainWindow::main_screen_buttons_area_rect() const {
    const RectArray r = main_screen_button_rects();
    return {r[1].left, r[1].top, r[6].right, r[6].bottom};
}

namespace {
// Takes edges in picture coordinates and moves them to the client area, with the same centring and
// the same default size as the buttons.
Rect centred_offset(const Rect& client, const std::shared_ptr<plat::gdip::Image>& image, int l, int t, int r, int b) {
    const int iw = image ? image->width() : kDefaultImageWidth;
    const int ih = image ? image->height() : kDefaultImageHeight;
    const int cx = client.width() / 2 - iw / 2;
    const int cy = client.height() / 2 - ih / 2;
    return {cx + l, cy + t, cx + r, cy + b};
}
}  // namespace

Rect MainWindow::main_menu_help_text_rect() const {
    return centred_offset(client_rect(), main_screen_image, 1, 745, 1021, 763);
}

// Lies wholly inside the strip of the help text, so the two texts share the same place at the foot
// of the picture.
Rect MainWindow::version_text_rect() const {
    return centred_offset(client_rect(), main_screen_image, 1, 747, 1010, 761);
}

// Measured from the left and bottom edges of the centred demo bitmap, not from the main screen
// picture. With a bitmap of 800 by 600 in a client area of 1280 by 1024, dx is 240 and by is 812,
// giving 588, 781 to 920, 817. Without a bitmap both fall on the client area's centre.
Rect MainWindow::website_link_rect() const {
    const Rect c = client_rect();
    const int bw = demo_splash_bitmap ? demo_splash_bitmap->width() : 0;
    const int bh = demo_splash_bitmap ? demo_splash_bitmap->height() : 0;
    const int dx = c.width() / 2 - bw / 2;
    const int by = c.height() / 2 + bh / 2;
    return {dx + 348, by - 31, dx + 680, by + 5};
}

// Tied to the centre of the client area and to no picture. At 1024 by 768 its top left corner is
// at 10, 10.
Rect MainWindow::debug_list_rect() const {
    const Rect c = client_rect();
    const int w = c.width(), h = c.height();
    return {w / 2 - 502, h / 2 - 374, w / 2 - 302, h / 2 - 323};
}

Rect MainWindow::credits_rect() const {
    const Rect c = client_rect();
    const int w = c.width(), h = c.height();
    return {w / 2 - 360, h / 2 - 310, w / 2 + 360, h / 2 + 310};
}

// Buttons 1 to 7 give the ids 8 to 14; any other number gives 0.
int32_t MainWindow::main_menu_command_id(int32_t button) {
    return button >= 1 && button <= 7 ? 7 + button : 0;
}

// Indexed by button number from 1 to 6; button 7 has no entry and must not be looked up here.
// Buttons 3 and 4 carry mode 4.
const Array<int32_t>& MainWindow::main_screen_button_modes() {
    static const Array<int32_t> modes = [] {
        Array<int32_t> a(1, 6);
        const int32_t values[6] = {0, 0, 4, 4, 0, 0};
        for (int i = 0; i < 6; ++i) a.put(values[i], i + 1);
        return a;
    }();
    return modes;
}

void MainWindow::draw_main_screen_button_to_screen(int32_t button, int32_t state) try {
    // The rectangles are worked out anew on each call, so a button follows the picture after the
    // window is resized.
    DrawingRoutines::draw_button_sprite_to_dc(existing_dc(client_dc, "client_dc"), main_screen_button_rects(),
                                              existing_dc(main_screen_buttons_dc, "main_screen_buttons_dc"),
                                              main_screen_buttons_sprite_array.value(), button, state, false);
    backing_changed();
}
QZ7_WINDOW_GUARD("draw_main_screen_button_to_screen")

void MainWindow::draw_main_screen_button_to_buffer(int32_t button, int32_t state) try {
    DrawingRoutines::draw_button_sprite_to_dc(existing_dc(client_buffer_dc, "client_buffer_dc"), main_screen_button_rects(),
                                              existing_dc(main_screen_buttons_dc, "main_screen_buttons_dc"),
                                              main_screen_buttons_sprite_array.value(), button, state, false);
}
QZ7_WINDOW_GUARD("draw_main_screen_button_to_buffer")

void MainWindow::draw_all_main_screen_buttons_to_buffer() try {
    const Array<int32_t>& modes = main_screen_button_modes();
    // Mode 4 buttons are drawn in state 4 and the others in state 1, so 3 and 4 differ from the
    // rest. Button 7 is not drawn by this loop.
    for (int32_t b = 1; b <= 6; ++b) draw_main_screen_button_to_buffer(b, modes[b] == 4 ? 4 : 1);
}
QZ7_WINDOW_GUARD("draw_all_main_screen_buttons_to_buffer")

void MainWindow::draw_debug_list_to_buffer() try {
    const Rect r = debug_list_rect();
    Dc& buffer = existing_dc(client_buffer_dc, "client_buffer_dc");
    // The list's background goes down first and wipes the text of the previous drawing.
    bit_blt(buffer, r.left, r.top, r.width(), r.height(), debug_list_buffer_dc.get(), 0, 0, SRCCOPY);
    if (!chat_list) return;
    Rect line{r.left, r.top, r.right, r.top + kDebugLineHeight};
    for (int32_t i = 1; i <= 4; ++i) {
        std::string text;
        ColorRef color = white;
        // The list counts from 0 and the lines from 1. A line beyond the end of the list is drawn
        // with empty text.
        if (static_cast<int32_t>(chat_list->size()) >= i) {
            const ChatStruct& chat = (*chat_list)[static_cast<size_t>(i - 1)];
            text = " " + chat.string;
            color = chat.color;
        }
        DrawingRoutines::draw_outlined_text(buffer, nullptr, text, line, TEXT_LEFT, Fonts::arial_15_bold_font(), color,
                                            black, true, false, false);
        line = line.offset(0, kDebugLineHeight);
    }
}
QZ7_WINDOW_GUARD("draw_debug_list_to_buffer")

void MainWindow::draw_credits_to_buffer() try {
    Dc& buffer = existing_dc(credits_buffer_dc, "credits_buffer_dc");
    // Black is also the colour treated as transparent when the page is scrolled, so this fill is
    // what lets the picture show through between the letters.
    fill_rect(buffer, {0, 0, kCreditsWidth, kCreditsHeight}, Brush{BS_SOLID, black});
    auto row = [&](int top, int bottom, const std::string& text, ColorRef color, ColorRef outline) {
        DrawingRoutines::draw_outlined_text(buffer, nullptr, text, {0, top, kCreditsWidth, bottom}, TEXT_CENTRED,
                                            Fonts::arial_15_semibold_font(), color, outline, false, false, true);
    };
    // The first row alone gets a black outline, which disappears with the background when the page
    // is scrolled over the picture.
    bool first = true;
    for (const CreditsRow& r : credits_rows()) {
        if (r.heading)
            row(r.top, r.bottom, localized_text(r.key), white, first ? black : dark_grey_font_color);
        else
            row(r.top, r.bottom, r.line, grey, dark_grey_font_color);
        first = false;
    }
    if (tool_logo_bitmap) {
        DcRef logo = create_compatible_dc(client_dc.get());
        logo->select(tool_logo_bitmap);
        const int left = kCreditsWidth / 2 - tool_logo_bitmap->width() / 2;
        bit_blt(buffer, left, 522 + 7, tool_logo_bitmap->width(), tool_logo_bitmap->height(), logo.get(), 0, 0,
                SRCCOPY);
    }
    row(585, 600, localized_text("#COPYRIGHT="), white, dark_grey_font_color);
    row(600, 620, localized_text("#PUBLISHER=") + ".  " + localized_text("#RIGHTS="), white, dark_grey_font_color);
}
QZ7_WINDOW_GUARD("draw_credits_to_buffer")

void MainWindow::draw_credits_to_screen(int32_t from_y, int32_t to_y) try {
    const Rect credits = credits_rect();
    const Rect c = client_rect();
    Dc& buffer = existing_dc(client_buffer_dc, "client_buffer_dc");
    Dc& text = existing_dc(credits_buffer_dc, "credits_buffer_dc");
    // Counting down only: a call with the ends the other way round draws nothing.
    for (int32_t y = from_y; y > to_y;) {
        --y;
        VornDelay::wait_milliseconds(30);
        // The picture is laid over the buffer again at each step, or the text of the step before
        // would remain and smear.
        if (credits_image && client_buffer_gdip)
            client_buffer_gdip->draw_image(*credits_image, c.width() / 2 - credits_image->width() / 2,
                                           c.height() / 2 - credits_image->height() / 2);
        // While y is 620 or more the page is still wholly below its area, and the height to draw
        // would be zero or negative.
        if (kCreditsHeight - y > 0)
            DrawingRoutines::draw_transparent_bitmap(buffer, credits.left, credits.top + y, kCreditsWidth,
                                                     kCreditsHeight - y, text, 0, 0, black);
        // Only the credits area is copied, so the rest of the window is left as it is.
        bit_blt(existing_dc(client_dc, "client_dc"), credits.left, credits.top, credits.width(), credits.height(), &buffer,
                credits.left, credits.top, SRCCOPY);
        backing_changed();
    }
}
QZ7_WINDOW_GUARD("draw_credits_to_screen")

void MainWindow::draw_small_message_popup_to_screen(const std::string& text, bool skip) try {
    // The caller decides: the game start passes true while a splash image is shown, which keeps
    // the message off it.
    if (skip) return;
    const Rect c = client_rect();
    Dc& screen = existing_dc(client_dc, "client_dc");
    // The frame is optional; without its bitmap the text is still drawn.
    if (small_popup_message_bitmap) {
        DcRef popup = create_compatible_dc(client_dc.get());
        popup->select(small_popup_message_bitmap);
        const int bw = small_popup_message_bitmap->width(), bh = small_popup_message_bitmap->height();
        bit_blt(screen, c.width() / 2 - bw / 2 - 2, c.height() / 2 - bh / 2 - 2, bw, bh, popup.get(), 0, 0, SRCCOPY);
    }
    // Centred in the whole client area and not in the frame, which sits 2 pixels up and left of
    // the centre.
    DrawingRoutines::draw_outlined_text(screen, nullptr, text, c, TEXT_CENTRED_ONE_LINE, Fonts::arial_14_semibold_font(),
                                        white, black, false, false, true);
    backing_changed();
}
QZ7_WINDOW_GUARD("draw_small_message_popup_to_screen")

void MainWindow::draw_client_buffer_to_screen() try {
    const Rect c = client_rect();
    // Replaces the whole client area, so whatever was drawn only to the window since the last
    // copy, such as a message pop-up, is gone afterwards.
    bit_blt(existing_dc(client_dc, "client_dc"), 0, 0, c.width(), c.height(), client_buffer_dc.get(), 0, 0, SRCCOPY);
    backing_changed();
}
QZ7_WINDOW_GUARD("draw_client_buffer_to_screen")

void MainWindow::draw_main_menu_help_text(const std::string& text) try {
    DrawingRoutines::draw_outlined_text(existing_dc(client_dc, "client_dc"), client_buffer_dc.get(), text,
                                        main_menu_help_text_rect(), TEXT_CENTRED, Fonts::courier_new_16_font(), white,
                                        black, false, true, true);
    backing_changed();
}
QZ7_WINDOW_GUARD("draw_main_menu_help_text")

}  // namespace qz7
