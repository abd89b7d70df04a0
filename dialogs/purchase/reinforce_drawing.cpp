// The reinforce dialog's layout and its drawing straight onto the screen: the unit in its map look
// with the strength it will have, and the lines of points, experience, cost and MPP.
#include <cmath>
#include <cstdio>

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/frame_copy.h"
#include "dialogs/kit/number_texts.h"
#include "dialogs/kit/unit_counter.h"
#include "dialogs/purchase/reinforce_unit_dialog.h"
#include "engine/core/numeric.h"
#include "engine/game.h"

namespace qz7 {

using plat::gfx::Rect;

using plat::gfx::height_of;
using plat::gfx::width_of;

namespace {

// The sheet holds its weather sets this many frames apart, so a set is reached by adding a
// multiple of it to the unit's index: index 12 in the second set after the base is 12 + 2 * 530 =
// 1072.
constexpr int32_t kFramesPerWeatherSet = 530;

}  // namespace

// ---- Layout

Rect ReinforceUnitDialog::arrows_rect() const {
    // The other rectangles of the dialog are derived from this one, directly or through each
    // other, so a change here moves the whole layout. Elite mode lifts only the top by 3 pixels;
    // the bottom stays, and with it the lines measured from a.bottom.
    const int32_t aw = width_of(arrows.small_arrows), ah = height_of(arrows.small_arrows);
    return {x0() + 29, y0() + (elite_reinforcements ? 136 : 139), x0() + 29 + aw, y0() + 139 + ah};
}
Rect ReinforceUnitDialog::up_arrow_rect() const {
    // The height of the pressed up arrow's picture splits the pair: the upper part is this
    // rectangle, and down_arrow_rect() takes what remains down to the bottom. The same rectangles
    // serve for hit tests and for drawing the pressed look.
    const Rect a = arrows_rect();
    return {a.left, a.top, a.right, a.top + height_of(arrows.small_down_arrowa)};
}
Rect ReinforceUnitDialog::down_arrow_rect() const {
    const Rect a = arrows_rect();
    return {a.left, a.top + height_of(arrows.small_down_arrowa), a.right, a.bottom};
}
Rect ReinforceUnitDialog::confirm_button_rect() const {
    const Rect a = arrows_rect();
    // This is the right edge of the skin when it is centred in the client area. With a client
    // width of 1024 and a skin of 400 it is 712, so the button spans 592 to 692, or 595 to 695 in
    // elite mode.
    const int32_t edge = client_width() / 2 + skin_width() / 2;
    const int32_t inset = elite_reinforcements ? 3 : 0;
    return {edge - 120 + inset, a.top - 71, edge - 20 + inset, a.top - 35};
}
Rect ReinforceUnitDialog::cancel_button_rect() const {
    // Cancel takes its sides from the confirm button, so the elite inset reaches it too. It starts
    // 66 pixels below the confirm button's top, which leaves a gap of 30 between two buttons of
    // height 36.
    const Rect a = arrows_rect(), b0 = confirm_button_rect();
    return {b0.left, a.top - 5, b0.right, a.top + 31};
}
Rect ReinforceUnitDialog::max_button_rect() const {
    const Rect a = arrows_rect();
    return {a.right + 4, a.top, a.right + 4 + width_of(max_button_down_bitmap),
            a.top + height_of(max_button_down_bitmap)};
}
int32_t ReinforceUnitDialog::anchor_x() const {
    // The middle of the arrow pair is the horizontal reference for the unit picture, its counter,
    // flags and strength, and for the left edge of the unit's text.
    return arrows_rect().left + width_of(arrows.small_arrows) / 2;
}
Rect ReinforceUnitDialog::unit_text_rect() const {
    // Measured from a.top through the confirm button, the line starts at a.top - 85, or at a.top -
    // 94 in elite mode. The experience line hangs directly from its bottom, so both move together.
    const Rect b0 = confirm_button_rect();
    const int32_t cx = anchor_x();
    return elite_reinforcements ? Rect{cx + 58, b0.top - 23, cx + 358, b0.top - 6}
                                : Rect{cx + 58, b0.top - 14, cx + 358, b0.top + 3};
}
Rect ReinforceUnitDialog::experience_rect() const {
    const Rect t = unit_text_rect();
    return {t.left, t.bottom, t.left + 300, t.bottom + 17};
}
Rect ReinforceUnitDialog::max_points_rect() const {
    const Rect a = arrows_rect();
    // The text starts 6 pixels to the right of the max button, whose own right edge is a.right + 4
    // + mw.
    const int32_t mw = width_of(max_button_down_bitmap);
    return {a.right + mw + 10, a.top + 7, a.right + mw + 160, a.top + 24};
}
Rect ReinforceUnitDialog::experience_loss_rect() const {
    const Rect a = arrows_rect();
    return {a.left, a.bottom + 21, a.left + 300, a.bottom + 38};
}
Rect ReinforceUnitDialog::cost_rect() const {
    const Rect a = arrows_rect(), e = experience_loss_rect();
    return {a.left, e.bottom, a.left + 300, e.bottom + 17};
}
Rect ReinforceUnitDialog::elite_cost_rect() const {
    // Elite mode draws no experience loss line, so its cost line stands here, between the places
    // of the two normal lines, instead of in cost_rect().
    const Rect a = arrows_rect();
    return {a.left, a.bottom + 28, a.left + 300, a.bottom + 45};
}
Rect ReinforceUnitDialog::available_mpp_rect() const {
    // Both modes measure from cost_rect(), even though elite mode draws its cost elsewhere. The
    // line starts at a.bottom + 69 in normal mode and at a.bottom + 65 in elite mode.
    const Rect a = arrows_rect(), c = cost_rect();
    return elite_reinforcements ? Rect{a.left, c.bottom + 10, a.left + 300, c.bottom + 27}
                                : Rect{a.left, c.bottom + 14, a.left + 300, c.bottom + 31};
}

// ---- Sprites

void ReinforceUnitDialog::draw_sheet(plat::ddraw::SurfaceRef sheet, const std::optional<SpriteArray>& sprites,
                                     int32_t frame, int32_t width, int32_t height, int32_t x, int32_t y,
                                     bool transparent) {
    // A sheet that is not loaded or a missing screen context means the sprite is left out without
    // an error, so callers need not test for either.
    if (!sheet || !sprites || !client_dc) return;
    if (transparent)
        copy_sheet_frame(guard_window(), *sheet, *sprites, frame, width, height, *client_dc, x, y);
    else
        copy_sheet_frame_opaque(guard_window(), *sheet, *sprites, frame, width, height, *client_dc, x, y);
}

void ReinforceUnitDialog::draw_counter_on_map_surface() try {
    // An empty result means there is no plate for this unit under the current counter styles, and
    // the unit is then drawn without one.
    const std::optional<int32_t> frame =
        counter_plate_frame(guard_window().land_counter_style, guard_window().naval_counter_style, *unit);
    if (!frame) return;
    const Rect a = arrows_rect();
    MainWindow& main = guard_window();
    draw_sheet(main.counter_zoomless_surface, main.counter_zoomless_sprite_array, *frame, 128, 64, anchor_x() - 43,
               elite_reinforcements ? a.top - 80 : a.top - 75, true);
}
QZ7_DIALOG_GUARD("draw_counter_on_map_surface")

void ReinforceUnitDialog::draw_unit_to_screen() try {
    // The order of the calls is the stacking order: counter plate, 3D flag, unit, flat flag, then
    // the strength. Each later sprite may cover the earlier ones.
    MainWindow& main = guard_window();
    Game& game = *main.game;
    const Rect a = arrows_rect();
    const int32_t cx = anchor_x();
    const int32_t b = elite_reinforcements ? a.top - 9 : a.top - 4;
    draw_counter_on_map_surface();
    // Only unit type 0 of a minor country gets a flag. In 3D mode it is drawn before the unit and
    // so lies behind it; in flat mode it comes after the unit and lies on top.
    const bool minor_hq = unit->id == 0 && Game::is_minor_country_id(unit->country_id);
    if (main.three_d_units && minor_hq)
        draw_sheet(main.three_d_flag_zoomless_surface, main.three_d_flag_zoomless_sprite_array, unit->country_id, 37,
                   36, cx - 13, b - 88, true);
    const int32_t i = unit->index;
    // The plain index stays in force unless one of the cases below replaces it, as for a major's
    // unit in flat mode or a 3D unit on a position without a weather zone.
    int32_t f = i;
    if (!main.three_d_units) {
        if (Game::is_minor_country_id(unit->country_id)) {
            const Country& minor = *game.country(unit->country_id);
            // A fully mobilized minor takes its frame from a block of 53 per parent country. With
            // index 5 and parent 3, alignment 2 gives 5 + 159 = 164 and alignment 1 gives one
            // block less, 111. With another alignment the frame is 0, whatever the index.
            if (minor.mobilization == 100)
                f = minor.alignment == 2   ? i + 53 * minor.parent_id
                    : minor.alignment == 1 ? i + 53 * minor.parent_id - 53
                                           : 0;
        }
    } else if (const int32_t z = game.campaign->weather_map->item(main.last_unit_position_selected); z != 0) {
        // The zone number comes from the weather map at the selected position, and 0, which means
        // no zone there, has already been ruled out. i_th() therefore gets a real number.
        const Weather& w = *game.campaign->weather_zone_list->i_th(z);
        // Zones 1 and 2 shift the frame whether or not the weather option is on. Elsewhere the
        // shift needs the option and a primary weather of 2: index 12 then becomes 542.
        if (w.zone == 1 || w.zone == 2)
            f = i + kFramesPerWeatherSet * w.zone;
        else if (game.options->weather && w.primary == 2)
            f = i + kFramesPerWeatherSet;
    }
    draw_sheet(main.unit_zoomless_surface, main.unit_zoomless_sprite_array, f, 77, 71, cx - 19, b - 87, true);
    if (!main.three_d_units && minor_hq)
        draw_sheet(main.military_flag_zoomless_surface, main.military_flag_zoomless_sprite_array, unit->country_id,
                   34, 22, cx + 4, b - 73, false);
    // The strength comes last so that neither the unit nor a flag can cover it.
    draw_unit_strength_to_screen();
}
QZ7_DIALOG_GUARD("draw_unit_to_screen")

void ReinforceUnitDialog::draw_unit_strength_to_screen() try {
    MainWindow& main = guard_window();
    const Rect a = arrows_rect();
    // The badge starts at a.top - 44 in 3D mode and 6 pixels higher, at a.top - 50, in flat mode;
    // elite mode takes off 5 more in both. draw_strength_value_to_screen() repeats this sum for y
    // and x, and the two must stay equal or the number slips off its badge.
    const int32_t y = main.three_d_units ? (elite_reinforcements ? a.top - 80 : a.top - 75) + 31
                                         : (elite_reinforcements ? a.top - 86 : a.top - 81) + 31;
    // A carrier's badge is 34 pixels wide instead of 18 because it holds two numbers, so it starts
    // 8 pixels farther left.
    const int32_t x = anchor_x() - 43 + (unit->id == Game::carrier_id ? 47 : 55);
    const int32_t k = marker_column(*main.game, unit->country_id, unit->control_id);
    if (unit->id == Game::carrier_id)
        draw_sheet(main.carrier_strength_surface, main.carrier_strength_sprite_array, k, 34, 19, x, y, true);
    else
        draw_sheet(main.strength_surface, main.strength_sprite_array, k, 18, 17, x, y, true);
    // The number goes onto the badge just drawn. Because the two are tied together, one call of
    // this method after a change of points refreshes the whole strength display.
    draw_strength_value_to_screen();
}
QZ7_DIALOG_GUARD("draw_unit_strength_to_screen")

void ReinforceUnitDialog::draw_strength_value_to_screen() try {
    MainWindow& main = guard_window();
    const Rect a = arrows_rect();
    const int32_t y = main.three_d_units ? (elite_reinforcements ? a.top - 80 : a.top - 75) + 31
                                         : (elite_reinforcements ? a.top - 86 : a.top - 81) + 31;
    int32_t x = anchor_x() - 43 + (unit->id == Game::carrier_id ? 47 : 55);
    // A carrier shows its carrier_strength first and its own strength 16 pixels to the right. The
    // chosen points are added to just one of them, picked by carrier_reinforcement.
    if (unit->id == Game::carrier_id && carrier_unit) {
        const int32_t shown = carrier_unit->carrier_strength + (carrier_reinforcement ? reinforce_value : 0);
        draw_sheet(main.strength_values_surface, main.strength_values_sprite_array, shown + 2, 18, 17, x, y, true);
        x += 16;
    }
    // With strength 6, carrier strength 4 and 3 points chosen in carrier mode, the numbers are 7
    // and 6. The values sheet is read at shown + 2, so they come from frames 9 and 8.
    const int32_t shown = unit->strength + (carrier_reinforcement ? 0 : reinforce_value);
    draw_sheet(main.strength_values_surface, main.strength_values_sprite_array, shown + 2, 18, 17, x, y, true);
}
QZ7_DIALOG_GUARD("draw_strength_value_to_screen")

// ---- Lines of text

void ReinforceUnitDialog::draw_line(const std::string& text, const Rect& r, plat::gfx::ColorRef color, bool restore) {
    if (!client_dc) return;
    // Lines that follow the chosen points (experience, experience loss, cost) pass true for
    // restore, because they are drawn again over their old text. Lines drawn just once per paint
    // pass false.
    DrawingRoutines::draw_outlined_text(*client_dc, client_buffer_dc.get(), text, r, TEXT_LEFT,
                                        Fonts::arial_14_semibold_font(), color, black, true, restore, false);
}

float ReinforceUnitDialog::experience_after() {
    // Elite reinforcement costs no experience. In normal mode this is the same subtraction that
    // confirm() makes, so the preview agrees with the value the unit is given.
    const float loss =
        elite_reinforcements ? 0.0f : guard_window().game->calculate_experience_point_loss(unit, reinforce_value);
    return unit->experience - loss;
}

std::string ReinforceUnitDialog::unit_text() {
    MainWindow& main = guard_window();
    const std::string type = main.unit_type_names().item(unit->id);
    const std::string country = main.country_names().item(unit->country_id);
    if (unit->name.empty()) return " " + type + " (" + country + ")";
    // A named unit of type 22 or 23 is shown without its type. Other named units show name and
    // type, and a unit without a name shows the type alone.
    if (unit->id == 22 || unit->id == 23) return " " + unit->name + " (" + country + ")";
    return " " + unit->name + " " + type + " (" + country + ")";
}

std::string ReinforceUnitDialog::experience_text() {
    const float v = experience_after();
    const std::string label = " " + guard_window().localized_text("#EXPERIENCE=") + "=";
    // An exact zero is written as a bare 0 rather than as 0.0.
    if (v == 0.0f) return label + "0";
    char text[32];
    // The length of the plain text decides the decimals: if real_text() gives 1.5, three
    // characters, one decimal is enough, while four characters such as 1.25 call for two.
    std::snprintf(text, sizeof text, real_text(v).size() < 4 ? "%.1f" : "%.2f", static_cast<double>(v));
    return label + text;
}

std::string ReinforceUnitDialog::max_points_text() {
    // The limit is asked of the game again here instead of being read from max_points, so the text
    // needs no earlier set-up of that field.
    return "( +" + std::to_string(query_max_points()) + " " +
           guard_window().localized_text("#REINFORCE_UNIT_DIALOG_TEXT_1=") + " )";
}

std::string ReinforceUnitDialog::experience_loss_text() {
    const float loss = guard_window().game->calculate_experience_point_loss(unit, reinforce_value);
    // The loss is in experience points and is shown as hundredths of one point: 0.125 becomes 12.5
    // and is rounded away from zero to 13 %.
    const int32_t r = round_half_away(100.0f * loss);
    return guard_window().localized_text("#REINFORCE_UNIT_DIALOG_TEXT_2=") + " = " + std::to_string(r) + " %";
}

std::string ReinforceUnitDialog::cost_line_text() {
    MainWindow& main = guard_window();
    return main.localized_text("#REINFORCE_UNIT_DIALOG_TEXT_3=") + " = " + std::to_string(points_cost(reinforce_value)) +
           " " + main.localized_text("#MPP=");
}

std::string ReinforceUnitDialog::available_mpp_text() {
    MainWindow& main = guard_window();
    // This is the controller's present stock, before the cost of the chosen points. It does not
    // change while the player picks points, so a release of the mouse leaves the line alone.
    return main.localized_text("#REINFORCE_UNIT_DIALOG_TEXT_4=") + " = " +
           std::to_string(main.game->country(unit->control_id)->mpp) + " " + main.localized_text("#MPP=");
}

int32_t ReinforceUnitDialog::medal_state(int32_t n, float v) {
    static constexpr float second[5] = {0.33f, 1.33f, 2.33f, 3.33f, 4.33f};
    static constexpr float third[5] = {0.66f, 1.66f, 2.66f, 3.66f, 4.66f};
    static constexpr float fourth[5] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
    // n must be 1 to 5, since it indexes the tables without a check; 0 would wrap round to a huge
    // index.
    const size_t m = static_cast<size_t>(n - 1);
    // Each medal stands for one point of experience and fills in thirds, from 1 (less than a
    // third) to 4 (full). With v = 2.5, medals 1 and 2 give 4, medal 3 gives 2 because 2.33 <= 2.5
    // < 2.66, and medals 4 and 5 give 1.
    if (v < second[m]) return 1;
    if (v < third[m]) return 2;
    if (v < fourth[m]) return 3;
    return 4;
}

void ReinforceUnitDialog::draw_unit_text_to_screen() try {
    draw_line(unit_text(), unit_text_rect(), white, false);
}
QZ7_DIALOG_GUARD("draw_unit_text_to_screen")

void ReinforceUnitDialog::draw_unit_experience_medals_to_screen() try {
    MainWindow& main = guard_window();
    // With the medals option off, the same place shows the experience as text.
    if (!main.unit_experience_medals) {
        draw_line(experience_text(), experience_rect(), white, true);
        return;
    }
    if (!main.medal_sprite_dc || !main.medal_sprite_array || !client_dc) return;
    const float v = experience_after();
    // Countries with an id below 10 use the medals of their controller; the others share group 9.
    const int32_t g = unit->country_id < 10 ? unit->control_id : 9;
    const Rect r = experience_rect();
    for (int32_t n = 1; n <= 5; ++n) {
        // Each group has four consecutive frames, one per state, and frames count from 1: group 3
        // in state 2 is 4 * 2 + 2 = 10.
        const int32_t frame = 4 * (g - 1) + medal_state(n, v);
        // A group the sheet does not cover, such as one from a controller id of 0, skips the medal
        // instead of reading outside the sheet.
        if (frame < 1 || frame > main.medal_sprite_array->count()) continue;
        DrawingRoutines::draw_sprite_to_dc(*client_dc, r.left + 2 + 17 * (n - 1), r.top, *main.medal_sprite_dc,
                                           main.medal_sprite_array->item(frame), true);
    }
}
QZ7_DIALOG_GUARD("draw_unit_experience_medals_to_screen")

void ReinforceUnitDialog::draw_max_points_to_screen() try {
    draw_line(max_points_text(), max_points_rect(), white, false);
}
QZ7_DIALOG_GUARD("draw_max_points_to_screen")

void ReinforceUnitDialog::draw_experience_loss_to_screen() try {
    if (elite_reinforcements) return;
    const float loss = guard_window().game->calculate_experience_point_loss(unit, reinforce_value);
    // The colour is decided on the same rounded figure that the text shows, so a line reading 0 %
    // is grey even when a tiny loss such as 0.004 remains.
    const bool none = round_half_away(100.0f * loss) == 0;
    draw_line(experience_loss_text(), experience_loss_rect(), none ? medium_grey_font_color : white, true);
}
QZ7_DIALOG_GUARD("draw_experience_loss_to_screen")

void ReinforceUnitDialog::draw_cost_to_screen() try {
    // Grey follows the cost itself, not the number of points.
    const bool free = points_cost(reinforce_value) == 0;
    draw_line(cost_line_text(), elite_reinforcements ? elite_cost_rect() : cost_rect(),
              free ? medium_grey_font_color : white, true);
}
QZ7_DIALOG_GUARD("draw_cost_to_screen")

void ReinforceUnitDialog::draw_available_mpp_to_screen() try {
    draw_line(available_mpp_text(), available_mpp_rect(), white, false);
}
QZ7_DIALOG_GUARD("draw_available_mpp_to_screen")

void ReinforceUnitDialog::draw_arrows_to_screen() try {
    if (!client_dc) return;
    const Rect a = arrows_rect();
    // The maximum is tested first. When no point can be given, both values are 0 and the
    // upper_idle look wins.
    const ArrowLook look = reinforce_value == max_points ? ArrowLook::upper_idle
                           : reinforce_value == 0        ? ArrowLook::lower_idle
                                                         : ArrowLook::both;
    arrows.draw(*client_dc, {a.left, a.top}, look);
}
QZ7_DIALOG_GUARD("draw_arrows_to_screen")

}  // namespace qz7
