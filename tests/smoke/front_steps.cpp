#include "tests/smoke/front_steps.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/main_window.h"
#include "dialogs/messages/message_boxes.h"
#include "dialogs/purchase/new_units_dialog.h"
#include "dialogs/splash/splash_dialog.h"
#include "engine/game.h"
#include "tests/smoke/town_names_steps.h"

namespace qz7::smoke {

bool FrontSteps::start(int& step, qz7::MainWindow& w, const DriverHands& hands) {
    if (!wanted() || started_) return false;
    started_ = true;
    // Two years of the computer's war are played with the quick animation: at a quarter of a second a
    // step, its moves alone would take hours.
    if (until.year() > 1915) w.quick_animation = true;
    hands.key(SDLK_F3, SDL_SCANCODE_F3, nullptr);
    std::fprintf(stderr, "front: the computer on both sides from %d-%02d-%02d\n", w.game->campaign->date.year(),
                 w.game->campaign->date.month(), w.game->campaign->date.day());
    hands.press_game_button(w, 1);
    step = kFirstStep;
    return true;
}

void FrontSteps::drive(qz7::MainWindow& w, plat::ui::Window* modal, int& step, const DriverHands& hands) {
    if (auto* splash = dynamic_cast<qz7::SplashDialog*>(modal);
        splash && splash->is_visible() && splash->client_dc) {
        const plat::gfx::Rect r = splash->window_rect();
        hands.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        return;
    }
    if (auto* box = dynamic_cast<qz7::QuestionMessageMainDialog*>(modal);
        box && box->is_visible() && box->client_dc && box->client_width() > 1) {
        const plat::gfx::Rect r = box->yes_button_rect();
        hands.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        return;
    }
    // New units waiting as the player's turn begins: he places them later and closes the dialog.
    if (auto* arrivals = dynamic_cast<qz7::NewUnitsDialog*>(modal);
        arrivals && arrivals->is_visible() && arrivals->client_dc && arrivals->client_width() > 1) {
        const plat::gfx::Rect r = arrivals->close_button_rect();
        hands.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        return;
    }
    if (w.game->campaign->date < until) return;
    if (!handed_back_) {
        // The picture's day has come: the Axis is the player's again from its next turn.
        hands.key(SDLK_F3, SDL_SCANCODE_F3, nullptr);
        handed_back_ = true;
        return;
    }
    const bool players_screen =
        w.show_game && w.initialized && !modal && w.logo_drawn_once && !w.ai_turn && !w.run_end_turn;
    if (!players_screen) return;
    if (!centred_) {
        if (texts) texts->forget_map_names();
        w.center_map_on_map_position(centre, true);
        centred_ = true;
        return;
    }
    if (saved_) {
        // Half a second and more: the units that can still act have blinked.
        if (++after_save_ < 8) return;
        names_ok_ = names_shown(w, hands.screenshot(), "after the blink") && names_ok_;
        step = 11;
        return;
    }
    const plat::gfx::Bitmap shot = hands.screenshot();
    hands.save_png(screenshot_path, shot);
    names_ok_ = names_shown(w, shot, "in the picture");
    saved_ = true;
    const qz7::Date& d = w.game->campaign->date;
    std::fprintf(stderr, "front: the front saved on %d-%02d-%02d\n", d.year(), d.month(), d.day());
    std::ifstream in("ERROR/errorlog.txt", std::ios::binary);
    std::ostringstream log;
    log << in.rdbuf();
    error_log_empty_ = log.str().empty();
    if (!error_log_empty_) std::fprintf(stderr, "front: the error log holds\n%s", log.str().c_str());
}

bool FrontSteps::names_shown(qz7::MainWindow& w, const plat::gfx::Bitmap& shot, const char* when) {
    if (!texts) return true;
    const auto hidden = texts->hidden_on_screen(w, shot);
    for (const auto& [name, share] : hidden)
        std::fprintf(stderr, "front: the name %s shows %d %% of its letters %s\n", name.c_str(), share, when);
    // Nor is a capital's or a victory condition's town left without its name among the armies.
    return town_names_shown(w, *texts, shot, "front", when) && hidden.empty();
}

}  // namespace qz7::smoke
