// The flag and MPP box, which the resource box shows while nothing is selected: a column per listed
// major under its flag, with its MPP, mobilization, national morale and industrial rating. The side
// that views (the side to move, or the other one while its recorded turn plays back) reads its own
// columns in white and the others in gold; under fog of war the others' MPP and industry stay hidden.
#include "app/main_window.h"
#include "engine/core/numeric.h"
#include "engine/game.h"
#include "turn/turn_guard.h"
#include "window/hud/hud_numbers.h"
#include "window/map_painting.h"

namespace qz7 {
namespace {

using namespace plat::gfx;

}  // namespace

std::vector<int32_t> MainWindow::major_country_list() {
    Game& g = *game;
    std::vector<int32_t> listed;
    for (const int32_t alignment : {2, 1})
        for (int32_t id = 1; id <= 8; ++id) {
            const Country& c = *g.country(id);
            if (c.alignment == alignment && !(g.campaign->objectives && c.surrendered)) listed.push_back(id);
        }
    return listed;
}

void MainWindow::draw_mpp_flags_to_buffer_dc() try {
    Dc& buffer = existing_dc(client_buffer_dc, "client_buffer_dc");
    const std::vector<Rect> places = flag_rect_array();
    const std::vector<int32_t> listed = major_country_list();
    for (size_t k = 0; k < listed.size(); ++k) {
        // A campaign's own flag sheet may hold fewer flags than the game lists; a flag it lacks is
        // left out, as every other sheet's missing frame is.
        const SpriteFrame* flag = sheet_frame(flag_sprite_array, listed[k]);
        if (!flag) continue;
        DrawingRoutines::draw_sprite_to_dc(buffer, places[k + 1].left, places[k + 1].top,
                                           existing_dc(flag_sprite_dc, "flag_sprite_dc"), *flag, false);
    }
}
QZ7_TURN_GUARD("draw_mpp_flags_to_buffer_dc")

void MainWindow::draw_mpp_text_to_buffer_dc() try {
    draw_resource_box_to_buffer_dc();
    draw_mpp_flags_to_buffer_dc();
    Game& g = *game;
    Campaign& c = *g.campaign;
    const Options& o = *g.options;
    const std::vector<int32_t> listed = major_country_list();
    const int32_t n = static_cast<int32_t>(listed.size());
    const std::vector<Rect> columns = flag_rect_array();
    const int32_t top = columns[0].top, bottom = columns[0].bottom;
    const int32_t gap = round_half_away(static_cast<double>(312 - 35 * n) / static_cast<double>(n + 1));
    // A recorded turn is watched by the side that did not play it.
    const bool axis_views = c.axis_turn != playing_replay;
    const auto viewing = [&](const Country& country) { return country.alignment == (axis_views ? 1 : 2); };
    const auto hidden = [&](int32_t id) {
        const Country& country = *g.country(id);
        return (country.surrendered && !g.has_active_minor(id)) ||
               (o.fog_of_war && !(o.ai && debug_ai) && !viewing(country));
    };
    Dc& buffer = existing_dc(client_buffer_dc, "client_buffer_dc");
    const FontRef& font = Fonts::arial_14_semibold_font();
    const auto row_rect = [&](const Rect& column, int32_t row) {
        return Rect{column.left, top + 8 + 16 * row, column.right, bottom + 2 + 16 * row};
    };
    // A label is centred where it stands 10 pixels right of the label column's edge, with 2 pixels of
    // room on either side more, so that "MPP" fits in its font.
    const auto label_rect = [&](int32_t row) {
        Rect r = row_rect(columns[0], row);
        r.left += 8;
        r.right += 2;
        return r;
    };
    const auto cell = [&](const std::string& text, const Rect& r, ColorRef colour) {
        DrawingRoutines::draw_outlined_text(buffer, nullptr, text, r, TEXT_CENTRED, font, colour, black, true,
                                            false, false);
    };
    const auto values = [&](int32_t row, const auto& text_of, bool hideable) {
        for (int32_t k = 1; k <= n; ++k) {
            const int32_t id = listed[static_cast<size_t>(k - 1)];
            const Country& country = *g.country(id);
            cell(hideable && hidden(id) ? std::string("-") : text_of(country),
                 row_rect(columns[static_cast<size_t>(k)], row), viewing(country) ? white : gold_font_color);
        }
    };
    cell(localized_text("#MPP="), label_rect(1), white);
    values(
        1, [](const Country& country) { return std::to_string(country.mpp); }, true);
    cell("%", label_rect(2), white);
    values(
        2, [](const Country& country) { return std::to_string(country.mobilization); }, false);
    cell("NM", label_rect(3), white);
    values(
        3,
        [](const Country& country) {
            return std::to_string(
                country.morale == 0 ? 0 : morale_percentage(country.morale, country.initial_morale));
        },
        false);
    if (!industry_sprite || !industry_bitmap) throw RuntimeFailure("The industry icon is missing");
    const Rect icon = label_rect(4);
    DrawingRoutines::draw_sprite_to_dc(buffer, icon.left + (icon.width() / 2 - industry_bitmap->width() / 2),
                                       icon.top + (icon.height() / 2 - industry_bitmap->height() / 2) - 1,
                                       existing_dc(industry_dc, "industry_dc"), *industry_sprite, true);
    values(
        4, [](const Country& country) { return general_number_text(industrial_rating(country)); }, true);

    const PenRef pen = create_pen(PS_SOLID, 1, c.axis_turn ? rgb(94, 78, 51) : rgb(76, 57, 43));
    const PenRef old = buffer.select(pen);
    const Rect& last = columns[static_cast<size_t>(n)];
    for (int32_t i = 1; i <= 3; ++i) {
        const int32_t yy = bottom + 1 + 16 * i;
        buffer.move_to(n == 8 ? columns[0].left + 9 : columns[0].left + 2, yy);
        buffer.line_to(n == 8 ? last.right : last.right + gap / 2, yy);
    }
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t xx = columns[static_cast<size_t>(i - 1)].right + gap / 2;
        buffer.move_to(xx, bottom + 4);
        buffer.line_to(xx, bottom + 62);
    }
    buffer.select(old);
}
QZ7_TURN_GUARD("draw_mpp_text_to_buffer_dc")

}  // namespace qz7
