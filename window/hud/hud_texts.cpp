// The texts of the game screen: the date in the date box, the turn timer of a network game, the
// progress text in the unit box, the messages and the map position in the info bar, and the copies of
// the boxes that their own painters compose.
#include "app/main_window.h"
#include "engine/game.h"
#include "platform/clock.h"
#include "turn/turn_guard.h"

namespace qz7 {
namespace {

using namespace plat::gfx;

// Only the time of day is kept, without a date, so a span between two such times has to allow for
// midnight.
Time time_of_day_now() {
    const plat::LocalTime t = plat::local_time();
    return Time{t.hour, t.minute, t.second};
}

int32_t seconds_of(const Time& t) { return t.hour * 3600 + t.minute * 60 + t.second; }

}  // namespace

std::string MainWindow::date_text() {
    const Date& date = game->campaign->date;
    const std::string month = month_names()[date.month()];
    // The setting is read at each call and cut to a whole number. A value of 1 gives "6. June
    // 1940", any other "June 6, 1940".
    if (static_cast<int32_t>(real_setting_value("#INTERNATIONAL_DATE_FORMAT=")) == 1)
        return std::to_string(date.day()) + ". " + month + " " + std::to_string(date.year());
    return month + " " + std::to_string(date.day()) + ", " + std::to_string(date.year());
}

void MainWindow::draw_date_text_to_buffer_dc() try {
    // The order matters: the box bitmap covers the whole area, then the mini map and the date go
    // on top of it.
    draw_date_mini_map_box_to_buffer_dc();
    draw_mini_map_to_buffer_dc();
    Dc& buffer = existing_dc(client_buffer_dc, "client_buffer_dc");
    DrawingRoutines::draw_outlined_text(buffer, &buffer, date_text(), date_text_rect(), TEXT_CENTRED,
                                        Fonts::arial_14_semibold_font(), white, black, true, true, false);
} QZ7_TURN_GUARD("draw_date_text_to_buffer_dc")

void MainWindow::draw_date_text_to_screen() try {
    // This puts a bare box into the buffer, without the mini map, until
    // draw_date_text_to_buffer_dc or draw_date_area_to_buffer_dc composes the area again.
    draw_date_mini_map_box_to_buffer_dc();
    DrawingRoutines::draw_outlined_text(existing_dc(client_dc, "client_dc"), client_buffer_dc.get(), date_text(),
                                        date_text_rect(), TEXT_CENTRED, Fonts::arial_14_semibold_font(), white, black,
                                        true, true, false);
    backing_changed();
} QZ7_TURN_GUARD("draw_date_text_to_screen")

Time MainWindow::network_time_remaining() try {
    // Without both clocks nothing has been counted yet, and the full allowance is returned.
    if (!master_clock || !play_clock) return play_time;
    const auto elapsed = [&] {
        int32_t s = seconds_of(*play_clock) - seconds_of(*master_clock);
        // A negative span means midnight lies between the clocks: from 23:59:50 to 00:00:10 is
        // -86380 seconds, and a day added makes it 20.
        if (s < 0) s += 24 * 3600;
        return Time{s / 3600, (s / 60) % 60, s % 60};
    };
    // Setting both clocks to the same moment brings elapsed() to zero, so play_time must already
    // hold what is left when this is called.
    const auto restart = [&] {
        master_clock = time_of_day_now();
        play_clock = master_clock;
    };
    const Time& m = *master_clock;
    // At exactly midnight the time used, as recorded by the previous call, is taken off play_time
    // and the count starts afresh: 5:00 with 2:10 used becomes 2:50. If the restart falls in that
    // same second, master_clock is 00:00:00 too, and the non-zero tests keep the next call from
    // deducting again.
    if (m.hour != 0 && m.minute != 0 && m.second != 0 && *play_clock == Time{0, 0, 0}) {
        if (play_time.minute != 0) play_time.minute = play_time.minute - 1 - relative_minute;
        play_time.second = 60 - relative_second;
        restart();
    } else {
        relative_minute = elapsed().minute;
        relative_second = elapsed().second;
    }
    // Minutes and seconds are subtracted apart, and the seconds are wrapped into 0 to 59 without
    // borrowing. For 5:00 with 1:20 used this gives 4 and 40; the borrow near the end of the
    // method makes it 3:40.
    const auto left = [&](int32_t& minutes, int32_t& seconds) {
        const Time e = elapsed();
        minutes = play_time.minute - e.minute;
        seconds = ((play_time.second - e.second) % 60 + 60) % 60;
    };
    int32_t minutes = 0, seconds = 0;
    left(minutes, seconds);
    // Once the odd seconds are used up, play_time drops to whole minutes and the clocks restart.
    // From 2:50, after 50 seconds, it becomes 2:00 with nothing elapsed.
    if (seconds == 0 && play_time.second != 0) {
        play_time.second = 0;
        restart();
        left(minutes, seconds);
    }
    // Only a play_time of whole minutes needs this borrow.
    if (seconds != 0 && play_time.minute != 0 && play_time.second == 0) --minutes;
    return Time{0, minutes, seconds};
} QZ7_TURN_GUARD("network_time_remaining")

void MainWindow::draw_timer_text_to_buffer_dc() try {
    if (!master_clock || !play_clock) return;
    // Each call may rewrite play_time and restart the clocks, so the second one works from the
    // state the first has left.
    const int32_t m = network_time_remaining().minute;
    const int32_t s = network_time_remaining().second;
    // Negative minutes mean the allowance is overrun, and no figures are drawn.
    if (m < 0) return;
    const std::string figures = std::to_string(m) + (s < 10 ? ":0" : ":") + std::to_string(s);
    const Rect left = info_bar_left_text_rect();
    const Rect r{left.left, left.top, left.left + 46, left.bottom};
    // From 60 minutes up only blanks are drawn in place of the figures. The colour below turns red
    // in the last minute, when m is 0.
    const std::string text = m < 60 ? figures + "  " : "  ";
    DrawingRoutines::draw_outlined_text(existing_dc(client_buffer_dc, "client_buffer_dc"), client_buffer_dc.get(), text, r,
                                        TEXT_RIGHT, Fonts::arial_14_semibold_font(),
                                        m == 0 ? light_red_font_color : silver_font_color, black, false, false, true);
} QZ7_TURN_GUARD("draw_timer_text_to_buffer_dc")

void MainWindow::draw_working_text_to_screen(const std::string& text) try {
    // The bare box replaces any unit text in the buffer before the progress text is drawn.
    draw_unit_box_to_buffer_dc();
    DrawingRoutines::draw_outlined_text(existing_dc(client_dc, "client_dc"), client_buffer_dc.get(), text,
                                        working_text_rect(), TEXT_LEFT, Fonts::arial_14_semibold_font(),
                                        medium_grey_font_color, black, true, true, false);
    backing_changed();
} QZ7_TURN_GUARD("draw_working_text_to_screen")

void MainWindow::draw_info_bar_message(const std::string& text, ColorRef colour) {
    // The fresh bar wipes the old message and the timer along with it, which is why the timer is
    // drawn again at the end. An empty text therefore clears the message.
    draw_info_bar_to_buffer_dc();
    Dc& buffer = existing_dc(client_buffer_dc, "client_buffer_dc");
    DrawingRoutines::draw_outlined_text(buffer, &buffer, text, info_bar_middle_text_rect(), TEXT_CENTRED,
                                        Fonts::arial_14_semibold_font(), colour, black, false, false, true);
    draw_timer_text_to_buffer_dc();
}

void MainWindow::draw_message_text_to_buffer_dc(const std::string& text) try {
    draw_info_bar_message(text, gold_font_color);
} QZ7_TURN_GUARD("draw_message_text_to_buffer_dc")

void MainWindow::draw_message_text_to_screen(const std::string& text) try {
    draw_info_bar_message(text, gold_font_color);
    const Rect r = info_bar_left_text_rect();
    // The area has to match the place where draw_info_bar_to_buffer_dc puts the bitmap, 2 pixels
    // above the text rectangle's top; copying from r.top would miss the upper rows.
    copy_buffer_area_to_screen(r.left, frame_rect.top - info_bar_bitmap->height() - 2, info_bar_bitmap->width(),
                               info_bar_bitmap->height());
} QZ7_TURN_GUARD("draw_message_text_to_screen")

void MainWindow::draw_disabled_message_text_to_screen(const std::string& text) try {
    draw_info_bar_message(text, medium_grey_font_color);
    const Rect r = info_bar_left_text_rect();
    copy_buffer_area_to_screen(r.left, frame_rect.top - info_bar_bitmap->height() - 2, info_bar_bitmap->width(),
                               info_bar_bitmap->height());
} QZ7_TURN_GUARD("draw_disabled_message_text_to_screen")

void MainWindow::draw_map_position_text_to_screen(int32_t x, int32_t y) try {
    draw_info_bar_to_buffer_dc();
    Dc& buffer = existing_dc(client_buffer_dc, "client_buffer_dc");
    DrawingRoutines::draw_outlined_text(buffer, &buffer, "(" + std::to_string(x) + ", " + std::to_string(y) + ")",
                                        info_bar_middle_text_rect(), TEXT_CENTRED, Fonts::arial_14_semibold_font(),
                                        white, black, false, false, true);
    // The info bar bitmap has just covered the timer, so it is put back before the bar is copied.
    draw_timer_text_to_buffer_dc();
    const Rect r = info_bar_left_text_rect();
    copy_buffer_area_to_screen(r.left, frame_rect.top - info_bar_bitmap->height() - 2, info_bar_bitmap->width(),
                               info_bar_bitmap->height());
} QZ7_TURN_GUARD("draw_map_position_text_to_screen")

// The boxes below the map: each is composed in the buffer by its own painter (window/hud/unit_box.cpp,
// window/hud/resource_box.cpp, window/hud/mpp_box.cpp) and copied to the screen whole.
void MainWindow::draw_unit_text_to_screen(int32_t x, int32_t y) try {
    draw_unit_text_to_buffer_dc(x, y);
    copy_buffer_area_to_screen(date_box_left() - unit_box_bitmap->width(), box_row_top(), unit_box_bitmap->width(),
                               unit_box_bitmap->height());
} QZ7_TURN_GUARD("draw_unit_text_to_screen")

void MainWindow::draw_resource_text_to_screen(int32_t x, int32_t y) try {
    draw_resource_text_to_buffer_dc(x, y);
    copy_buffer_area_to_screen(resource_box_left(), box_row_top(),
                               resource_box_bitmap->width(), resource_box_bitmap->height());
} QZ7_TURN_GUARD("draw_resource_text_to_screen")

void MainWindow::draw_mpp_text_to_screen() try {
    // The MPP text shares the resource box, so the bare box goes in first to remove whatever text
    // it held.
    draw_resource_box_to_buffer_dc();
    draw_mpp_text_to_buffer_dc();
    copy_buffer_area_to_screen(resource_box_left(), box_row_top(),
                               resource_box_bitmap->width(), resource_box_bitmap->height());
} QZ7_TURN_GUARD("draw_mpp_text_to_screen")

void MainWindow::draw_date_area_to_buffer_dc() try {
    draw_date_mini_map_box_to_buffer_dc();
    draw_date_text_to_buffer_dc();
    draw_mini_map_to_buffer_dc();
    // The scroll box comes last because the mini map, drawn again, would cover it. Nothing reaches
    // the screen here; draw_buffered_date_area_to_screen copies this area.
    draw_scroll_box_to_buffer_dc(map_offset_x, map_offset_y);
} QZ7_TURN_GUARD("draw_date_area_to_buffer_dc")

}  // namespace qz7
