/*
 * Checks the first game screen in steps 70 to 76, judging each stage by pixels counted in
 * screenshots or, for the fallen town, by the texts drawn. Each call of run does one tick's work
 * and returns the step to go on with; getting the same number back means waiting another tick. The
 * tiles chosen in step 70 and the last picture in before_ carry over to later steps, so the steps
 * must run in order. A check that does not hold is printed and the run goes on, except that step
 * 70 ends it when it finds no town or no unit.
 */
#include "tests/smoke/hud_steps.h"

#include <cstdio>
#include <optional>

#include "app/main_window.h"
#include "engine/game.h"
#include "platform/ui/window_system.h"
#include "tests/smoke/reports_steps.h"
#include "tests/smoke/text_fit.h"

namespace qz7::smoke {
namespace {

using plat::gfx::Bitmap;
using plat::gfx::Rect;

// Only pure white counts: the mask drops the top byte and leaves the 24 colour bits. The right and
// bottom edges are exclusive.
int white_pixels(const Bitmap& shot, const Rect& r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if ((shot.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) ++n;
    return n;
}

// The first position of the view, away from its edges, that `wanted` accepts.
std::optional<MapPosition> find_on_view(MainWindow& w,
                                        const std::function<bool(const MapPosition&)>& wanted) {
    // Goes down each column before moving right, so the first match is the topmost one in the
    // leftmost column that has any.
    for (int32_t x = w.map_offset_x + 1; x < w.map_offset_x + w.max_visible_horizontal_tiles() - 1; ++x)
        for (int32_t y = w.map_offset_y + 1; y < w.map_offset_y + w.max_visible_vertical_tiles() - 1; ++y) {
            const MapPosition p{x, y};
            // The order matters: `wanted` is asked only about positions inside the map's width and
            // height that have a point on the screen. That is why its lambdas look up tiles
            // without checks, and why callers may dereference mouse_map_position for the result.
            if (x < w.map_width && y < w.map_height && w.mouse_map_position(p) && wanted(p)) return p;
        }
    return std::nullopt;
}

// The suffix goes before the last dot: "hud.png" with "_mpp" gives "hud_mpp.png", while a path
// without a dot gets it at the end.
std::string suffixed_path(const std::string& path, const std::string& suffix) {
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? path + suffix : path.substr(0, dot) + suffix + path.substr(dot);
}
std::string mpp_picture_path(const std::string& path) { return suffixed_path(path, "_mpp"); }
std::string fallen_picture_path(const std::string& path) { return suffixed_path(path, "_fallen"); }

}  // namespace

int HudSteps::run(MainWindow& w, int step, const SmokeHands& hands) {
    // While a dialog is open or the AI plays, the step stays as it is and waited_ does not count,
    // so such pauses use up no patience.
    if (plat::ui::windows().modal() || !w.show_game || w.ai_turn) return step;
    Game& g = *w.game;
    const auto centre_of = [&](const MapPosition& p) { return *w.mouse_map_position(p); };
    if (step == 70) {
        const Bitmap shot = hands.screenshot();
        // The Axis player reads its own MPP and mobilization in white under the flags.
        const std::vector<Rect> flags = w.flag_rect_array();
        // The band runs from the first flag to the ninth and 66 pixels down from their lower edge,
        // so the array must hold at least nine rectangles.
        const Rect values{flags[0].left, flags[0].bottom, flags[8].right, flags[0].bottom + 66};
        const int white = white_pixels(shot, values);
        mpp_table_seen = white >= 30;
        if (!mpp_table_seen) std::fprintf(stderr, "hud: the MPP table shows %d white pixels\n", white);
        hands.save_png(mpp_picture_path(picture_path), shot);
        const auto town = find_on_view(w, [&](const MapPosition& p) {
            const Ref<Resource> r = g.resource_at(p);
            // No unit may stand on the town, so that the hover of step 71 meets the resource
            // alone.
            return r && r->id >= 3 && r->id <= 5 && !g.has_unit(p);
        });
        const auto unit = find_on_view(w, [&](const MapPosition& p) {
            const Ref<Unit> u = g.unit_at(p);
            return u && g.friendly_unit(u) && u->action_points > 0;
        });
        // Leaving here keeps the described and unit box flags false, so ok() is false as well.
        if (!town || !unit) {
            std::fprintf(stderr, "hud: no town (%d) or unit of the player (%d) on the view\n",
                         town.has_value(), unit.has_value());
            return kPlayersScreenStep;
        }
        town_ = *town;
        unit_ = *unit;
        // Kept from before the mouse moves, as the picture that step 71 measures the info bar's
        // change against.
        before_ = shot;
        hands.move(centre_of(town_).x, centre_of(town_).y);
        return 71;
    }
    const Rect bar = w.info_bar_middle_text_rect();
    if (step == 71 || step == 72) {
        const Bitmap shot = hands.screenshot();
        // Both signs are needed: white alone could be text that was there before, and a change
        // alone could be text wiped away.
        const bool described = changed_pixels(before_, shot, bar) >= 30 && white_pixels(shot, bar) >= 20;
        // Nine ticks may pass without a description; the tenth is judged as it stands.
        if (!described && ++waited_ < 10) return step;
        waited_ = 0;
        (step == 71 ? town_described : unit_described) = described;
        if (!described)
            std::fprintf(stderr, "hud: the info bar did not describe the %s\n", step == 71 ? "town" : "unit");
        // The bar describing the town becomes the baseline for the unit, so step 72 passes only if
        // the text changes again.
        before_ = shot;
        if (step == 71) {
            hands.move(centre_of(unit_).x, centre_of(unit_).y);
            return 72;
        }
        hands.click(centre_of(unit_).x, centre_of(unit_).y);
        return 73;
    }
    if (step == 73) {
        // After 20 ticks the run goes on even without a selection; step 74 then records it as a
        // failed unit box.
        if (!w.unit_position_selected && ++waited_ < 20) return step;
        waited_ = 0;
        // The click's own hover reads the pointer of the X server, which the driver's events do not
        // move: the mouse comes back onto the unit, so the info bar describes its tile again.
        hands.move(centre_of(unit_).x + 3, centre_of(unit_).y);
        return 74;
    }
    if (step == 74) {
        const Bitmap shot = hands.screenshot();
        const int title = white_pixels(shot, w.unit_text_rect(1)),
                  values = white_pixels(shot, w.unit_text_rect(2));
        unit_box_written = w.unit_position_selected && title >= 20 && values >= 10;
        if (!unit_box_written)
            std::fprintf(stderr, "hud: unit box after the click: selected %d, %d and %d white pixels\n",
                         w.unit_position_selected, title, values);
        hands.save_png(picture_path, shot);
        // A town of a country that has fallen, with the holder's unit on it: clicked, its box tells
        // whose side holds it.
        const auto fallen = find_on_view(w, [&](const MapPosition& p) {
            const Ref<Resource> r = g.resource_at(p);
            return r && r->id >= 3 && r->id <= 5 && g.country(g.tile_at(p)->country_id)->surrendered &&
                   g.has_unit(p) && g.friendly_unit(g.unit_at(p));
        });
        // Without texts, or with no such town on the view, fallen_town_read keeps its initial true
        // and does not hold back ok().
        if (texts && fallen) {
            fallen_ = *fallen;
            hands.click(centre_of(fallen_).x, centre_of(fallen_).y);
            return 75;
        }
        return let_go(w, hands);
    }
    if (step == 75) {
        // country_id gives the country the land belongs to, control_id the one that holds it now;
        // the box must name the side of the second.
        const Country& owner = *g.country(g.tile_at(fallen_)->country_id);
        const Country& holder = *g.country(g.tile_at(fallen_)->control_id);
        const std::string side = holder.alignment == Game::axis_alignment ? "#PA_AXIS=" : "#PA_ALLIED=";
        // With an Allied owner and an Axis holder the line is the status label, the Axis name and
        // the occupied word in brackets; when both have the same alignment the brackets are left
        // out.
        const std::string line = " " + w.localized_text("#STATUS=") + " " + w.localized_text(side.c_str()) +
                                 (owner.alignment == holder.alignment ? "" : " (" + w.localized_text("#OCCUPIED=") + ")");
        fallen_town_read = w.resource_position_selected && w.last_resource_position_selected == fallen_ &&
                           texts->standing(line);
        if (!fallen_town_read && ++waited_ < 20) return step;
        waited_ = 0;
        if (!fallen_town_read)
            std::fprintf(stderr, "hud: the box of the fallen country's town at (%d, %d) does not read \"%s\"\n",
                         fallen_.x, fallen_.y, line.c_str());
        hands.save_png(fallen_picture_path(picture_path), hands.screenshot());
        return let_go(w, hands);
    }
    // Reached in step 76: waits for the selection to go, but hands the screen back after 20 ticks
    // in either case.
    if (w.unit_position_selected && ++waited_ < 20) return step;
    return kPlayersScreenStep;
}

// Lets go of the unit with a click on an empty tile out of its reach.
int HudSteps::let_go(MainWindow& w, const SmokeHands& hands) {
    Game& g = *w.game;
    const auto away = find_on_view(w, [&](const MapPosition& p) {
        return !g.has_unit(p) && !g.has_resource(p) && !g.edge_list_has_map_position(w.unit_movement_list, p);
    });
    // When no tile fits, nothing is clicked, and step 76 simply waits out its ticks.
    if (away) hands.click(w.mouse_map_position(*away)->x, w.mouse_map_position(*away)->y);
    return 76;
}

}  // namespace qz7::smoke
