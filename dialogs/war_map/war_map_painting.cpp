// The war map's picture: the map at its zoom, a flag on every capital in view framed by its relation
// to the chosen major, the selected country's frame on the screen only, the row of majors, the zoom
// switch and its cursors.
#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/number_texts.h"
#include "dialogs/kit/war_map_picture.h"
#include "dialogs/war_map/war_map_dialog.h"
#include "engine/game.h"
#include "platform/ui/cursor.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

constexpr int32_t kMargin = FlagStrip::kMargin;
constexpr int32_t kAlliedMinorAtWarFrame = 15;
constexpr int32_t kOtherMinorAtWarFrame = 16;

}  // namespace

// Uses the rectangles of the last draw_map_flags_to_buffer, so the answer follows the zoom now
// shown.
bool WarMapDialog::on_a_flag(int x, int y) const {
    for (int32_t id = 1; id <= 65; ++id)
        if (mouse_on_rect(flag_rect(id), x, y)) return true;
    return false;
}

// ---- The row of majors

void WarMapDialog::initialize_major_country_list() try {
    major_bar.initialize_major_country_list(*guard_window().game);
}
QZ7_DIALOG_GUARD("initialize_major_country_list")

void WarMapDialog::draw_flags_to_buffer() try {
    major_bar.draw_flags_to_buffer(guard_window(), *client_buffer_dc, major_flag_rect_array());
}
QZ7_DIALOG_GUARD("draw_flags_to_buffer")

void WarMapDialog::draw_highlight_major_flag(int32_t position) try {
    // Draws straight to the screen. A later copy of the buffer over the row removes this frame,
    // and it must then be drawn again.
    major_bar.draw_highlight_flag(*client_dc, major_flag_rect_array(), position);
}
QZ7_DIALOG_GUARD("draw_highlight_major_flag")

void WarMapDialog::draw_unhighlight_major_flag(int32_t position) try {
    major_bar.draw_unhighlight_flag(*client_dc, major_flag_rect_array(), position);
}
QZ7_DIALOG_GUARD("draw_unhighlight_major_flag")

// ---- The map

void WarMapDialog::draw_map_to_buffer() try {
    draw_war_map_picture(guard_window(), *client_buffer_dc, map_rect(), WarMapView{zoom_scale, zoom_offset});
}
QZ7_DIALOG_GUARD("draw_map_to_buffer")

void WarMapDialog::draw_map_flag(plat::gfx::Dc& target, int32_t id, int32_t x, int32_t y) {
    // With the figures switched on, each country gets the neutral flag and its mobilization on
    // top, blue for alignment 1, red for 2 and black for the rest. Without loaded flag sprites
    // only the figure appears.
    MainWindow& main = guard_window();
    if (main.flag_sprite_dc && main.flag_sprite_array)
        draw_sheet_frame(target, x, y, *main.flag_sprite_dc, *main.flag_sprite_array,
                         show_activations ? kNeutralFlag : id, false);
    if (!show_activations) return;
    const Country& c = country(id);
    const plat::gfx::ColorRef color = c.alignment == 1 ? blue : c.alignment == 2 ? red_font_color : black;
    DrawingRoutines::draw_outlined_text(target, nullptr, integer_text(c.mobilization),
                                        {x, y + 4, x + kFlagWidth, y + kFlagHeight + 4}, TEXT_CENTRED,
                                        Fonts::arial_14_semibold_font(), color, grey, true, false, false);
}

void WarMapDialog::draw_map_flags_to_buffer() try {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    // Emptying the rectangles first matters: countries skipped below keep an empty one, which is
    // how draw_highlight_flag knows that a flag is out of view.
    flag_rect_array.assign(66, Rect{});
    const Rect area = map_rect();
    const int32_t z = zoom_scale;
    // The undrawable part of the map rectangle is taken off, so that tiles are scaled to the
    // picture alone.
    const int32_t pw = area.width() - main.war_map_undrawable_width;
    const int32_t ph = area.height() - main.war_map_undrawable_height;
    // A map narrower than the zoom would divide by nothing: such a map shows its one column.
    const int32_t gw = std::max(1, game.map_width / z), gh = std::max(1, game.map_height / z);
    // How far the highlight frame reaches beyond the flag on each side, used below to keep the
    // whole frame inside the map.
    const int32_t hw = (FlagStrip::kHighlightWidth - kFlagWidth) / 2;
    const int32_t hh = (FlagStrip::kHighlightHeight - kFlagHeight) / 2;
    for (int32_t i = 1; i <= 65; ++i) {
        const Country& c = country(i);
        // Surrendered and annexed countries, and those without a capital, get no flag and so
        // cannot be selected on the map.
        if (c.surrendered || c.annexed || c.capitals_list->is_empty()) continue;
        const MapPosition p = c.capitals_list->first();
        const int32_t mx = map_position.x, my = map_position.y;
        if (p.x < mx || p.x > mx + main.map_width / z || p.y < my || p.y > my + main.map_height / z) continue;
        // Scales the capital's distance from the first visible tile to pixels. With z = 2, pw =
        // 1000, gw = 50 and a capital 10 tiles in, 500 * 10 / 50 = 100, doubled to 200, less 11
        // gives area.left + 189. Multiplying before dividing by gw keeps integer rounding small.
        int32_t x = area.left - 11 + z * ((pw / z) * (p.x - mx) / gw);
        int32_t y = area.top + z * ((ph / z) * (p.y - my) / gh);
        // Near an edge the flag is pushed inwards until its frame fits. With hw = 4, an x of
        // area.left + 3 becomes area.left + 6. The rectangle is stored after this, so clicks match
        // the flag as drawn.
        if (x - 2 - hw <= area.left) x = area.left + hw + 2;
        if (x + hw + 37 >= area.right) x = area.right - 37 - hw;
        if (y - 2 - hh <= area.top) y = area.top + hh + 2;
        if (y + hh + 24 >= area.bottom) y = area.bottom - 24 - hh;
        flag_rect_array[static_cast<size_t>(i)] = {x, y, x + kFlagWidth, y + kFlagHeight};
        draw_map_flag(*client_buffer_dc, i, x, y);
        if (major_bar.last_major_selected == 0) continue;
        auto frame = [&](int32_t f) { draw_sheet_frame(*client_buffer_dc, x - kMargin, y - kMargin, flag_highlights, f, true); };
        // A country at war with the chosen major gets two frames, one over the other: first its
        // side's, then one for a major (id + 8, so id 2 takes frame 10) or for a minor. Otherwise
        // the single frame tells side and full mobilization, and other alignments get none.
        if (game.at_full_belligerence(major_bar.last_major_selected, i)) {
            frame(c.alignment == 2 ? 1 : 2);
            if (Game::is_major_country_id(i))
                frame(i + 8);
            else
                frame(c.alignment == 2 ? kAlliedMinorAtWarFrame : kOtherMinorAtWarFrame);
        } else if (c.alignment == 2) {
            frame(c.mobilization == Game::full_mobilization ? 1 : 3);
        } else if (c.alignment == 1) {
            frame(c.mobilization == Game::full_mobilization ? 2 : 4);
        }
    }
}
QZ7_DIALOG_GUARD("draw_map_flags_to_buffer")

void WarMapDialog::draw_highlight_flag(int32_t n) try {
    const Rect r = flag_rect(n);
    // A selected country whose capital the zoom has taken out of view keeps its selection unframed.
    if (r.width() == 0 || r.height() == 0) return;
    draw_map_flag(*client_dc, n, r.left, r.top);
    // The pixels are saved from the client buffer, not from the screen, because the buffer never
    // holds the selection frame. draw_unhighlight_flag can then put back the flag with its
    // relation frame.
    plat::gfx::bit_blt(*highlight_buffer_dc, 0, 0, FlagStrip::kHighlightWidth, FlagStrip::kHighlightHeight,
                       client_buffer_dc.get(), r.left - kMargin, r.top - kMargin, plat::gfx::SRCCOPY);
    draw_sheet_frame(*client_dc, r.left - kMargin, r.top - kMargin, flag_highlights, kSelectedFrame, true);
}
QZ7_DIALOG_GUARD("draw_highlight_flag")

void WarMapDialog::draw_unhighlight_flag(int32_t n) try {
    const Rect r = flag_rect(n);
    if (r.width() == 0 || r.height() == 0) return;
    plat::gfx::bit_blt(*client_dc, r.left - kMargin, r.top - kMargin, FlagStrip::kHighlightWidth,
                       FlagStrip::kHighlightHeight, highlight_buffer_dc.get(), 0, 0, plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("draw_unhighlight_flag")

// ---- Zoom

void WarMapDialog::adjust_offset_and_position() try {
    MainWindow& main = guard_window();
    const Rect area = map_rect();
    // Centres a half-size view on the clicked tile and holds it inside the map. With 100 tiles
    // over 800 pixels, a click on tile 40 gives position 40 - 25 = 15 and offset 320 - 200 = 120;
    // tile 90 gives 50 and 400, tile 10 gives 0 and 0. clicked is a copy, as position refers to
    // the same variable in both calls.
    auto axis = [](int32_t tiles, int32_t picture, int32_t clicked, int32_t& offset, int32_t& position) {
        if (clicked + tiles / 4 > tiles) {
            offset = picture / 2;
            position = tiles / 2;
        } else if (clicked - tiles / 4 < 0) {
            offset = 0;
            position = 0;
        } else {
            offset = (picture * clicked) / tiles - picture / 4;
            position = clicked - tiles / 4;
        }
    };
    // An empty map would mean dividing by zero, so offset and position stay as they are.
    if (main.map_width <= 0 || main.map_height <= 0) return;
    axis(main.map_width, area.width() - main.war_map_undrawable_width, map_position.x, zoom_offset.x, map_position.x);
    axis(main.map_height, area.height() - main.war_map_undrawable_height, map_position.y, zoom_offset.y,
         map_position.y);
}
QZ7_DIALOG_GUARD("adjust_offset_and_position")

void WarMapDialog::switch_zoom(int x, int y) {
    if (zoom_scale == 1) {
        // map_position briefly holds the clicked tile; adjust_offset_and_position turns it into
        // the first visible tile. The tile is looked up while the scale is still 1, matching the
        // picture that was clicked.
        map_position = guard_window().scaled_map_mouse_position(map_rect(), x, y);
        adjust_offset_and_position();
        zoom_scale = 2;
    } else {
        zoom_offset = {0, 0};
        map_position = {0, 0};
        zoom_scale = 1;
    }
    redraw_map_area();
    if (zoom_scale == 2)
        change_cursor_to_zoom_out();
    else
        change_cursor_to_zoom();
    // The flags have moved with the zoom, so the country tips are set again after the redraw.
    set_country_tips();
}

void WarMapDialog::change_cursor_to_zoom() try {
    cursor = plat::ui::ZOOM_IN_CURSOR;
    plat::ui::set_cursor(*cursor);
}
QZ7_DIALOG_GUARD("change_cursor_to_zoom")

void WarMapDialog::change_cursor_to_zoom_out() try {
    cursor = plat::ui::ZOOM_OUT_CURSOR;
    plat::ui::set_cursor(*cursor);
}
QZ7_DIALOG_GUARD("change_cursor_to_zoom_out")

void WarMapDialog::set_cursor_for(int x, int y) {
    // The arrow over a flag matches on_left_button_down, where a press on a flag selects instead
    // of zooming.
    if (!mouse_on_rect(map_rect(), x, y) || on_a_flag(x, y))
        change_cursor_to_default();
    else if (zoom_scale == 1)
        change_cursor_to_zoom();
    else
        change_cursor_to_zoom_out();
}

}  // namespace qz7
