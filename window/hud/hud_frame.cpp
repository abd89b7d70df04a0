// The frame of the game screen: the background, the box bitmaps around the map view, the black
// outlines and the logo, drawn into the client buffer and, for the boxes a routine repaints at once,
// straight onto the screen; and the copies of the buffer or a part of it to the screen.
#include "app/main_window.h"
#include "turn/turn_guard.h"

namespace qz7 {
namespace {

using namespace plat::gfx;

// A line from the first point to the second, the end point itself left undrawn.
void line(Dc& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    dc.move_to(x1, y1);
    dc.line_to(x2, y2);
}

}  // namespace

// Source and destination use the same x and y, so a point has the same coordinates in the buffer
// as in the client area. Writes to client_dc in these painters are followed by backing_changed(),
// and a new one has to keep to that.
void MainWindow::copy_buffer_area_to_screen(int32_t x, int32_t y, int32_t width, int32_t height) {
    bit_blt(existing_dc(client_dc, "client_dc"), x, y, width, height, client_buffer_dc.get(), x, y, SRCCOPY);
    backing_changed();
}

// The bitmap is selected into a temporary memory DC made to match the target and copied from there
// at its own size, unscaled and opaque, so whatever stood under it in the target is gone.
void MainWindow::draw_box_bitmap(Dc& target, const BitmapRef& bitmap, int32_t x, int32_t y) {
    if (!bitmap) throw RuntimeFailure("A box bitmap of the game screen is missing");
    const DcRef memory = create_compatible_dc(&target);
    memory->select(bitmap);
    bit_blt(target, x, y, bitmap->width(), bitmap->height(), memory.get(), 0, 0, SRCCOPY);
    // The target is compared by address: only drawing on the screen itself is reported, while
    // drawing into the buffer stays silent until a copy brings it to the screen.
    if (&target == client_dc.get()) backing_changed();
}

void MainWindow::draw_client_buffer_game_rect_to_screen() try {
    copy_buffer_area_to_screen(game_rect.left, game_rect.top, game_rect.width(), game_rect.height());
} QZ7_TURN_GUARD("draw_client_buffer_game_rect_to_screen")

void MainWindow::draw_buffered_date_area_to_screen() try {
    copy_buffer_area_to_screen(date_box_left(), box_row_top(), width_of(date_mini_map_box_bitmap),
                               date_mini_map_box_bitmap ? date_mini_map_box_bitmap->height() : 0);
} QZ7_TURN_GUARD("draw_buffered_date_area_to_screen")

void MainWindow::draw_background_to_buffer_dc() try {
    Dc& buffer = existing_dc(client_buffer_dc, "client_buffer_dc");
    // The size test guards the loops below as well: they step by the bitmap's width and height,
    // and a step of zero would never reach the far edge.
    if (!background_bitmap || background_bitmap->width() <= 0 || background_bitmap->height() <= 0)
        throw RuntimeFailure("The background bitmap is missing");
    const Rect c = client_rect();
    // Tiles start at the client corner and the last ones may run past the edge. With a width of
    // 1024 and a bitmap 400 wide they start at 0, 400 and 800, the last reaching 1200.
    for (int32_t x = c.left; x < c.left + main_window_width; x += background_bitmap->width())
        for (int32_t y = c.top; y < c.top + main_window_height; y += background_bitmap->height())
            draw_box_bitmap(buffer, background_bitmap, x, y);
} QZ7_TURN_GUARD("draw_background_to_buffer_dc")

void MainWindow::draw_info_bar_to_buffer_dc() try {
    const int32_t x = info_bar_left_text_rect().left;
    // The bar ends 2 pixels above the frame, so its top lies 2 pixels higher than that of the
    // info-bar text rectangles. The height is tested here because the argument is worked out
    // before draw_box_bitmap can reject a missing bitmap.
    draw_box_bitmap(existing_dc(client_buffer_dc, "client_buffer_dc"), info_bar_bitmap, x,
                    frame_rect.top - 2 - (info_bar_bitmap ? info_bar_bitmap->height() : 0));
    // The outlines come after the bitmap so that they stay on top where the two meet.
    draw_black_box_to_buffer_dc();
} QZ7_TURN_GUARD("draw_info_bar_to_buffer_dc")

void MainWindow::draw_unit_box_to_buffer_dc() try {
    // The right edge of the unit box falls on the left edge of the date box, so a wider bitmap
    // grows to the left.
    draw_box_bitmap(existing_dc(client_buffer_dc, "client_buffer_dc"), unit_box_bitmap,
                    date_box_left() - width_of(unit_box_bitmap), box_row_top());
    draw_black_box_to_buffer_dc();
} QZ7_TURN_GUARD("draw_unit_box_to_buffer_dc")

void MainWindow::draw_resource_box_to_buffer_dc() try {
    // Half the date box's width, rounded down, sets this edge. A date box 300 wide ends exactly
    // here; one 301 wide reaches one pixel under the resource box.
    const int32_t x = resource_box_left();
    draw_box_bitmap(existing_dc(client_buffer_dc, "client_buffer_dc"), resource_box_bitmap, x, box_row_top());
    draw_black_box_to_buffer_dc();
} QZ7_TURN_GUARD("draw_resource_box_to_buffer_dc")

void MainWindow::draw_flag_mpp_box_to_buffer_dc() try {
    // The box hangs from the eighth menu button, whose bottom is frame_rect.top - 2 + 46 * 7 + 42,
    // or 362 pixels below the top of the frame.
    draw_box_bitmap(existing_dc(client_buffer_dc, "client_buffer_dc"), flag_mpp_box_bitmap, frame_rect.right + 2,
                    game_menu_button_rect(8).bottom);
    draw_black_box_to_buffer_dc();
} QZ7_TURN_GUARD("draw_flag_mpp_box_to_buffer_dc")

void MainWindow::draw_date_mini_map_box_to_buffer_dc() try {
    // This wipes the date, the mini map and the scroll box from the buffer, so a caller that wants
    // them has to draw them again afterwards.
    draw_box_bitmap(existing_dc(client_buffer_dc, "client_buffer_dc"), date_mini_map_box_bitmap, date_box_left(),
                    box_row_top());
} QZ7_TURN_GUARD("draw_date_mini_map_box_to_buffer_dc")

void MainWindow::draw_date_mini_map_box_to_screen() try {
    draw_box_bitmap(existing_dc(client_dc, "client_dc"), date_mini_map_box_bitmap, date_box_left(), box_row_top());
} QZ7_TURN_GUARD("draw_date_mini_map_box_to_screen")

void MainWindow::draw_black_box(Dc& target) {
    const PenRef pen = create_pen(PS_SOLID, 2, black);
    const PenRef old = target.select(pen);
    // The inner outline takes its corner from the paddings and only its size from frame_rect. With
    // paddings 10 and 20 and a frame of 800 by 600 it runs from (8, 18) to (876, 750), taking in
    // the menu column on the right and the box row below.
    const int32_t l = frame_width_padding - 2, t = frame_height_padding - 2;
    const int32_t r = frame_width_padding + frame_rect.width() + 66, b = frame_height_padding + frame_rect.height() + 130;
    line(target, l, t, r, t);
    // Starting one pixel above the top line makes the two overlap at their shared corner.
    line(target, l, t - 1, l, b);
    line(target, r, t, r, b);
    line(target, l, b, r, b);
    // The second outline follows the edges of the window size. The pen is two pixels wide and
    // centred on the edge, so part of its width falls outside.
    line(target, 0, 0, main_window_width, 0);
    line(target, 0, 0, 0, main_window_height);
    line(target, main_window_width, 0, main_window_width, main_window_height);
    line(target, 0, main_window_height, main_window_width, main_window_height);
    // The former pen goes back in before this routine lets go of its own, so the DC is not left
    // drawing with it.
    target.select(old);
}

void MainWindow::draw_black_box_to_buffer_dc() try {
    draw_black_box(existing_dc(client_buffer_dc, "client_buffer_dc"));
} QZ7_TURN_GUARD("draw_black_box_to_buffer_dc")

void MainWindow::draw_black_box_to_screen() try {
    draw_black_box(existing_dc(client_dc, "client_dc"));
    // The lines go straight to the DC and not through draw_box_bitmap, so the change has to be
    // reported here.
    backing_changed();
} QZ7_TURN_GUARD("draw_black_box_to_screen")

void MainWindow::draw_black_map_box_to_buffer_dc() try {
    Dc& target = existing_dc(client_buffer_dc, "client_buffer_dc");
    const PenRef old = target.select(create_pen(PS_SOLID, 2, black));
    // Measured from game_rect and not from frame_rect, so this outline closes around the view
    // itself when zooming out makes it smaller than the frame.
    const int32_t l = game_rect.left, t = game_rect.top, r = game_rect.right, b = game_rect.bottom;
    line(target, l - 1, t - 1, r + 1, t - 1);
    line(target, l - 1, t - 2, l - 1, b + 1);
    line(target, r + 1, t - 1, r + 1, b + 1);
    line(target, l - 1, b + 1, r + 1, b + 1);
    target.select(old);
} QZ7_TURN_GUARD("draw_black_map_box_to_buffer_dc")

void MainWindow::draw_industry_to_buffer_dc() try {
    if (!industry_sprite || !industry_bitmap) throw RuntimeFailure("The industry icon is missing");
    // The icon ends 2 pixels left of the industry figure's rectangle, which is the last 52 pixels
    // of the right third. If that third ends at 900, the rectangle starts at 848 and an icon 20
    // wide at 826.
    DrawingRoutines::draw_sprite_to_dc(existing_dc(client_buffer_dc, "client_buffer_dc"),
                                       info_bar_industry_rect().left - 2 - industry_bitmap->width(),
                                       info_bar_right_text_rect().top + 3, existing_dc(industry_dc, "industry_dc"),
                                       *industry_sprite, true);
} QZ7_TURN_GUARD("draw_industry_to_buffer_dc")

void MainWindow::draw_info_bar_to_screen() try {
    // The screen painters repeat the positions of their buffer counterparts. Change both together,
    // or the box will jump at the next copy of the buffer.
    draw_box_bitmap(existing_dc(client_dc, "client_dc"), info_bar_bitmap, info_bar_left_text_rect().left,
                    frame_rect.top - 2 - (info_bar_bitmap ? info_bar_bitmap->height() : 0));
    draw_black_box_to_screen();
} QZ7_TURN_GUARD("draw_info_bar_to_screen")

void MainWindow::draw_unit_box_to_screen() try {
    draw_box_bitmap(existing_dc(client_dc, "client_dc"), unit_box_bitmap, date_box_left() - width_of(unit_box_bitmap),
                    box_row_top());
    draw_black_box_to_screen();
} QZ7_TURN_GUARD("draw_unit_box_to_screen")

void MainWindow::draw_resource_box_to_screen() try {
    const int32_t x = resource_box_left();
    draw_box_bitmap(existing_dc(client_dc, "client_dc"), resource_box_bitmap, x, box_row_top());
    draw_black_box_to_screen();
} QZ7_TURN_GUARD("draw_resource_box_to_screen")

void MainWindow::draw_flag_mpp_box_to_screen() try {
    draw_box_bitmap(existing_dc(client_dc, "client_dc"), flag_mpp_box_bitmap, frame_rect.right + 2,
                    game_menu_button_rect(8).bottom);
    draw_black_box_to_screen();
} QZ7_TURN_GUARD("draw_flag_mpp_box_to_screen")

// The logo stands 372 pixels left of the date box on the screen and in the buffer alike, so that it
// stays put when the buffer is next copied over the screen.
void MainWindow::draw_logo_to_screen() try {
    if (ai_turn || processing_events) return;
    if (!logo_image) throw RuntimeFailure("The logo image is missing");
    const int32_t x = date_box_left() - 372, y = box_row_top();
    // The first drawing goes over what the screen shows, with its own settings; later ones repaint
    // the unit box first and use the defaults.
    if (!logo_drawn_once) {
        DrawingRoutines::draw_image_fading_in(*logo_image, existing_dc(client_dc, "client_dc"), x, y,
                                              {false, true, false, 10, 0, 0, 0, 5, 0});
        // Set only after the drawing, so a failure in it leaves the first-time branch in force for
        // the next call.
        logo_drawn_once = true;
    } else {
        draw_unit_box_to_screen();
        DrawingRoutines::draw_image_fading_in(*logo_image, existing_dc(client_dc, "client_dc"), x, y, {});
    }
    backing_changed();
} QZ7_TURN_GUARD("draw_logo_to_screen")

void MainWindow::draw_logo_to_buffer_dc() try {
    // Outside a game there is no logo to draw.
    if (!initialized || ai_turn || processing_events) return;
    if (!logo_image) throw RuntimeFailure("The logo image is missing");
    // Repainting the box removes any unit text, which the logo would otherwise share the space
    // with.
    draw_unit_box_to_buffer_dc();
    DrawingRoutines::draw_image_fading_in(*logo_image, existing_dc(client_buffer_dc, "client_buffer_dc"),
                                          date_box_left() - 372, box_row_top(), {});
} QZ7_TURN_GUARD("draw_logo_to_buffer_dc")

}  // namespace qz7
