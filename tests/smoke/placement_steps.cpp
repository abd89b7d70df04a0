#include "tests/smoke/placement_steps.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/main_window.h"
#include "dialogs/messages/message_boxes.h"
#include "dialogs/purchase/new_units_dialog.h"
#include "dialogs/purchase/purchase_unit_dialog.h"
#include "dialogs/splash/splash_dialog.h"
#include "engine/game.h"
#include "window/map_painting.h"

namespace qz7::smoke {

namespace gfx = plat::gfx;

namespace {

bool up(const qz7::GameDialog* d) { return d && d->is_visible() && d->client_dc && d->client_width() > 1; }

// The centre of a tile of the view at full size.
gfx::Point centre_of(const qz7::MainWindow& w, const qz7::MapPosition& p) {
    return {w.map_rect.left + 64 * (p.x - w.map_offset_x), w.map_rect.top + 64 * (p.y - w.map_offset_y) + (p.x % 2 ? 32 : 0)};
}

// The placement tiles on the view with nothing on them.
std::vector<qz7::MapPosition> free_placement_tiles(qz7::MainWindow& w) {
    std::vector<qz7::MapPosition> out;
    for (const qz7::MapPosition& p : *w.unit_purchase_placement_list)
        if (tile_on_inner_view(w, p) && !w.game->has_unit(p) && !w.game->has_resource(p)) out.push_back(p);
    return out;
}

}  // namespace

// Rain over the placement tiles of the view in the first placement, snow in the second: the weather
// zones that hold them take it, their weather before kept, and the map is composed again.
void PlacementSteps::set_weather(qz7::MainWindow& w) {
    qz7::Campaign& c = *w.game->campaign;
    const int32_t weather = round_ == 1 ? 1 : 2;
    for (const qz7::MapPosition& p : free_placement_tiles(w)) {
        const int32_t zone = c.weather_map->item(p.x, p.y);
        if (zone == 0 || std::any_of(weather_before_.begin(), weather_before_.end(),
                                     [&](const auto& z) { return z.first == zone; }))
            continue;
        qz7::Weather& zone_weather = *c.weather_zone_list->i_th(zone);
        weather_before_.emplace_back(zone, zone_weather.secondary);
        zone_weather.secondary = weather;
    }
    w.draw_map_layers_on_background();
    w.draw_map_to_screen();
}

void PlacementSteps::restore_weather(qz7::MainWindow& w) {
    for (const auto& [zone, secondary] : weather_before_) w.game->campaign->weather_zone_list->i_th(zone)->secondary = secondary;
    weather_before_.clear();
}

// Each free placement tile of the view must wear the gold outline over its rain or snow: of the
// outline frame's pixels, nine in ten seen on the screen (a town's name may cross one), on three
// tiles in four, and on two tiles at least.
bool PlacementSteps::outlined_in_weather(qz7::MainWindow& w, const gfx::Bitmap& shot) {
    const gfx::Bitmap sheet = gfx::load_image_file("Bitmaps\\selection_sprites.bmp");
    const qz7::SpriteFrame* f = qz7::sheet_frame(w.selection_sprite_array, 3);
    if (!f || sheet.width() == 0) return false;
    const gfx::ColorRef key = sheet.pixel(0, 0) & 0xFFFFFF;
    const qz7::Campaign& c = *w.game->campaign;
    int tiles = 0, outlined = 0, in_weather = 0;
    for (const qz7::MapPosition& p : tiles_) {
        const int32_t zone = c.weather_map->item(p.x, p.y);
        in_weather += zone != 0 && c.weather_zone_list->i_th(zone)->secondary == (round_ == 1 ? 1 : 2);
        const gfx::Point centre = centre_of(w, p);
        int samples = 0, matching = 0;
        for (int fy = 0; fy < f->height; ++fy)
            for (int fx = 0; fx < f->width; ++fx) {
                const gfx::ColorRef want = sheet.pixel(f->source_x + fx, f->source_y + fy) & 0xFFFFFF;
                if (want == key) continue;
                ++samples;
                matching += (shot.pixel(centre.x - 64 + fx, centre.y - 32 + fy) & 0xFFFFFF) == want;
            }
        ++tiles;
        if (samples > 0 && matching * 10 >= samples * 9) ++outlined;
    }
    std::fprintf(stderr, "placement, in %s: %d of %d free placement tiles (%d of them in it) show the gold outline\n",
                 round_ == 1 ? "rain" : "snow", outlined, tiles, in_weather);
    return outlined >= 2 && outlined * 4 >= tiles * 3 && in_weather == tiles;
}

bool PlacementSteps::start(int& step, qz7::MainWindow& w, SDL_Window* window) {
    if (!begin(step, kFirstStep, w, window)) return false;
    click_centre(w.game_menu_button_rect(2));
    return true;
}

void PlacementSteps::fail(int& step, const char* why) {
    std::fprintf(stderr, "placement: %s\n", why);
    step = kLastStep;
}

void PlacementSteps::drive(qz7::MainWindow& w, plat::ui::Window* modal, int& step, const DriverHands& hands) {
    auto* purchase = dynamic_cast<qz7::PurchaseUnitDialog*>(modal);
    auto* arrivals = dynamic_cast<qz7::NewUnitsDialog*>(modal);
    auto* question = dynamic_cast<qz7::QuestionMessageDialog*>(modal);
    auto* end_question = dynamic_cast<qz7::QuestionMessageMainDialog*>(modal);
    const bool players_screen =
        w.show_game && w.initialized && !modal && w.logo_drawn_once && !w.ai_turn && !w.run_end_turn;
    constexpr int32_t garrison = 1;
    const int phase = step - kFirstStep;
    // The ticks since this step began; none waits more than a minute and a half.
    if (step != step_) step_ = step, ticks_ = 0;
    if (++ticks_ > 900 && step != kLastStep) return fail(step, "a step did not come in a minute and a half");
    if (phase == 0) {
        // The purchase dialog: the garrison's row, Buy, "yes", and the dialog closed.
        if (!up(purchase) || !purchase->painted) return;
        if (purchase->last_unit_selected != garrison) {
            const gfx::Rect first = purchase->unit_row_rect();
            gfx::Rect row = first;
            row.top += (purchase->unit_list.index_of(garrison) - 1) * first.height();
            row.bottom = row.top + first.height();
            if (ticks_ % 5 == 1) click_centre(row);
            return;
        }
        click_centre(purchase->button_rect_array()[0]);
        ++step;
    } else if (phase == 1) {
        if (up(question)) return click_centre(question->yes_button_rect());
        if (!up(purchase) || !purchase->painted || w.game->new_units_available() == false) return;
        click_centre(purchase->button_rect_array()[2]);
        ++step;
    } else if (phase == 2) {
        // The garrison has come: the new units dialog follows the purchase, and Place is clicked.
        if (!up(arrivals)) return;
        click_centre(arrivals->place_button_rect());
        ++step;
    } else if (phase == 3) {
        if (modal || !w.placing_new_unit) return;
        if (ticks_ == 1 || (ticks_ < 3 && !in_view_ok_)) {
            // The placement moves the view onto the tiles it lights when none of them was in it.
            bool shown = false;
            for (const qz7::MapPosition& p : *w.unit_purchase_placement_list) shown = shown || tile_on_inner_view(w, p);
            in_view_ok_ = shown && (round_ == 1 || in_view_ok_);
            if (!shown)
                std::fprintf(stderr, "placement: none of the %d placement tiles is in the view\n",
                             w.unit_purchase_placement_list->count());
        }
        if (free_placement_tiles(w).empty() && !w.unit_purchase_placement_list->is_empty() && ticks_ < 5) {
            w.center_map_on_map_position(w.unit_purchase_placement_list->first(), true);
            return;
        }
        if (ticks_ == 2 && w.game->options->weather) return set_weather(w);
        if (ticks_ < 4) return;
        placing_ = hands.screenshot();
        // The placement ends with the next click, and its list with it.
        tiles_ = free_placement_tiles(w);
        if (round_ == 1) hands.save_png(screenshot_path, placing_);
        outline_ok_ = (round_ == 1 || outline_ok_) && w.game->options->weather && outlined_in_weather(w, placing_);
        // A tile it may not take: the first of the view's inner tiles outside the list.
        std::optional<qz7::MapPosition> refused;
        for (int32_t x = w.map_offset_x + 1; x < w.map_offset_x + w.max_visible_horizontal_tiles() - 1 && !refused; ++x)
            for (int32_t y = w.map_offset_y + 1; y < w.map_offset_y + w.max_visible_vertical_tiles() - 1 && !refused; ++y)
                if (!w.unit_purchase_placement_list->has({x, y}) && tile_on_inner_view(w, {x, y})) refused = qz7::MapPosition{x, y};
        if (!refused) return fail(step, "no tile of the view outside the placement tiles");
        const gfx::Point c = centre_of(w, *refused);
        pointer_->move(c.x, c.y, 4);
        pointer_->click();
        ++step;
    } else if (phase == 4) {
        // A box says why nothing was placed; then the placement is cancelled and the dialog offered
        // again, what the map lit gone.
        if (auto* box = dynamic_cast<qz7::InformationMessageMainDialog*>(modal); box && up(box)) {
            if (ticks_ < 3) return;
            const bool told = box->message_1 == w.localized_text("#PLACEMENT_TILE_UNLIT=");
            told_ok_ = told && (round_ == 1 || told_ok_);
            if (round_ == 1) {
                std::string path = screenshot_path;
                const size_t dot = path.rfind(".png");
                path = dot == std::string::npos ? path + "_refused" : path.insert(dot, "_refused");
                hands.save_png(path, hands.screenshot());
            }
            std::fprintf(stderr, "placement: the refused click was answered \"%s %s\"\n", box->message_1.c_str(),
                         box->message_2.c_str());
            return click_centre(box->okay_button_rect());
        }
        if (!up(arrivals) || ticks_ < 4) return;
        const gfx::Bitmap again = hands.screenshot();
        int lit = 0;
        // The dialog covers the window; its skin is what hides the map.
        const gfx::Rect box{arrivals->x0(), arrivals->y0(), arrivals->x0() + arrivals->skin_width(),
                            arrivals->y0() + arrivals->skin_height()};
        std::vector<qz7::MapPosition> tiles;
        for (const qz7::MapPosition& p : tiles_) {
            const gfx::Point c = centre_of(w, p);
            if (c.x + 20 > box.left && c.x - 20 < box.right && c.y + 10 > box.top && c.y - 10 < box.bottom) continue;
            tiles.push_back(p);
            int changed = 0;
            for (int y = c.y - 8; y < c.y + 8; ++y)
                for (int x = c.x - 20; x < c.x + 20; ++x)
                    changed += (placing_.pixel(x, y) & 0xFFFFFF) != (again.pixel(x, y) & 0xFFFFFF);
            if (changed > 100) ++lit;
        }
        const bool lit_now = !tiles.empty() && lit * 2 > static_cast<int>(tiles.size());
        lit_ok_ = (round_ == 1 || lit_ok_) && lit_now;
        refused_ok_ = (round_ == 1 || refused_ok_) && !w.placing_new_unit;
        std::fprintf(stderr,
                     "placement, %s: %d of %zu free placement tiles on the view were lit, the refused click %s\n",
                     round_ == 1 ? "after the purchase" : "as the next turn began", lit, tiles.size(),
                     w.placing_new_unit ? "left the placement on" : "cancelled the placement");
        restore_weather(w);
        click_centre(arrivals->close_button_rect());
        step = round_ == 1 ? kFirstStep + 5 : kFirstStep + 6;
    } else if (phase == 5) {
        // End turn and "yes"; the turn's summaries are clicked away.
        if (auto* splash = dynamic_cast<qz7::SplashDialog*>(modal); splash && splash->is_visible() && splash->client_dc)
            return click_centre(splash->window_rect());
        if (up(end_question)) return click_centre(end_question->yes_button_rect());
        if (w.game->campaign->date != first_date_) {
            // The garrison waits still: it is placed from the dialog again, as after the purchase.
            if (up(arrivals)) {
                turn_start_ok_ = true;
                std::fprintf(stderr, "placement: the new units dialog opened as the next turn began\n");
                click_centre(arrivals->place_button_rect());
                round_ = 2;
                step = kFirstStep + 3;
            } else if (players_screen && ++turn_ticks_ > 30) {
                std::fprintf(stderr, "placement: the next turn began without the new units dialog\n");
                ++step;
            }
            return;
        }
        if (players_screen && ticks_ % 20 == 1) click_centre(w.game_menu_button_rect(1));
    } else if (phase == 6) {
        if (!players_screen || ticks_ < 2) return;
        click_centre(w.game_menu_button_rect(1));
        ++step;
    } else if (phase == 7) {
        if (!up(end_question) && !up(arrivals) && ticks_ < 30) return;
        end_turn_ok_ = up(end_question);
        std::fprintf(stderr, "placement: the first click on End turn opened %s\n",
                     end_turn_ok_ ? "its question" : (arrivals ? "the new units dialog" : "nothing"));
        if (end_question) return click_centre(end_question->no_button_rect()), void(step = kLastStep);
        if (arrivals) return click_centre(arrivals->close_button_rect()), void(step = kLastStep);
        step = kLastStep;
    } else if (step == kLastStep) {
        if (modal) {
            if (up(arrivals)) click_centre(arrivals->close_button_rect());
            if (up(end_question)) click_centre(end_question->no_button_rect());
            return;
        }
        if (players_screen) step = kPlayersScreenStep;
    }
}

}  // namespace qz7::smoke
