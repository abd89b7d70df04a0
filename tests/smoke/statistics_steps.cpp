/*
 * Drives the statistics dialogs as a state machine spread over the driver's ticks, with the
 * position kept in the caller's step. Once start has taken over, each drive call first clears a
 * visible splash or a question box, then performs at most one step whose dialog or game screen has
 * arrived; otherwise it leaves step alone and the next tick tries again. The checks are made once,
 * on a single screenshot, and their result stays in ok.
 */
#include "tests/smoke/statistics_steps.h"

#include <cstdio>

#include "app/main_window.h"
#include "dialogs/messages/message_boxes.h"
#include "dialogs/reports/reports_dialog.h"
#include "dialogs/splash/splash_dialog.h"
#include "dialogs/statistics/losses_dialog.h"
#include "dialogs/statistics/mpps_dialog.h"
#include "engine/game.h"

namespace qz7::smoke {

namespace gfx = plat::gfx;

bool StatisticsSteps::start(int& step, qz7::MainWindow& w, const DriverHands& hands) {
    // An empty screenshot path turns the run off; started_ is never cleared, so the run cannot
    // begin twice on one object.
    if (screenshot_path.empty() || started_) return false;
    started_ = true;
    // Read before the button press, because the first step waits for the campaign's date to differ
    // from this one.
    first_date_ = w.game->campaign->date;
    hands.press_game_button(w, 1);
    step = kFirstStep;
    return true;
}

void StatisticsSteps::drive(qz7::MainWindow& w, plat::ui::Window* modal, int& step, const DriverHands& hands) {
    const bool players_screen = w.show_game && w.initialized && !modal && w.logo_drawn_once && !w.ai_turn &&
                                !w.run_end_turn;
    // The turn's summaries are clicked away, End turn is answered "yes".
    if (auto* splash = dynamic_cast<qz7::SplashDialog*>(modal); splash && splash->is_visible() && splash->client_dc) {
        // Returning here leaves step unchanged, so several summaries in a row take one tick each.
        const gfx::Rect r = splash->window_rect();
        hands.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        return;
    }
    if (auto* box = dynamic_cast<qz7::QuestionMessageMainDialog*>(modal); dialog_up(box)) {
        click_centre(hands, box->yes_button_rect());
        return;
    }
    auto* reports = dynamic_cast<qz7::ReportsDialog*>(modal);
    auto* losses = dynamic_cast<qz7::LossesDialog*>(modal);
    auto* mpps = dynamic_cast<qz7::MppsDialog*>(modal);
    if (step == kFirstStep && players_screen && w.game->campaign->date != first_date_) {
        // Both sides have ended a turn: the history has two steps more.
        hands.ctrl_key(SDLK_i, SDL_SCANCODE_I);
        step = kFirstStep + 1;
    } else if (step == kFirstStep + 1 && dialog_up(reports) && reports->painted) {
        click_centre(hands, reports->losses_button_rect());
        step = kFirstStep + 2;
    } else if (step == kFirstStep + 2 && dialog_up(losses)) {
        click_centre(hands, losses->mpps_button_rect());
        step = kFirstStep + 3;
    } else if (step == kFirstStep + 3 && dialog_up(mpps)) {
        // The production graph of the chosen major.
        click_centre(hands, mpps->selection_box_rect(6));
        step = kFirstStep + 4;
        // The count restarts after the click on the selection box: two ticks pass with no action,
        // and the third takes the picture.
        ticks_ = 0;
    } else if (step == kFirstStep + 4 && dialog_up(mpps)) {
        if (++ticks_ < 3) return;
        const gfx::Bitmap shot = hands.screenshot();
        const gfx::Bitmap skin = gfx::load_image_file(w.side_interface_file("mpps_dialog.bmp"));
        const bool skin_shown =
            (shot.pixel(mpps->x0() + 4, mpps->y0() + 4) & 0xFFFFFF) == (skin.pixel(4, 4) & 0xFFFFFF);
        if (!skin_shown) std::fprintf(stderr, "statistics: the dialog's skin is not on the screen\n");
        // The production line of the chosen major leaves the origin in dark green.
        const qz7::LossesStruct& history = *w.game->country(mpps->last_major_selected())->losses;
        // Two entries fail and three pass.
        const bool history_grew = history.mpp_collected_list->count() >= 3;
        if (!history_grew) std::fprintf(stderr, "statistics: the history did not grow with the turns\n");
        bool line_seen = false;
        const gfx::Rect g = mpps->graph_rect();
        // The search starts one column right of the origin, leaving that column out, and one
        // matching pixel ends both loops.
        for (int y = g.top; y < g.bottom && !line_seen; ++y)
            for (int x = mpps->graph_origin_x() + 1; x < g.right && !line_seen; ++x)
                line_seen = (shot.pixel(x, y) & 0xFFFFFF) == qz7::dark_green;
        if (!line_seen) std::fprintf(stderr, "statistics: no production line in the graph\n");
        // A failed check only leaves ok false; the picture is still saved and the dialogs are
        // still closed.
        ok = skin_shown && history_grew && line_seen && mpps->last_selection_item_selected == 6;
        hands.save_png(screenshot_path, shot);
        click_centre(hands, mpps->return_button_rect());
        step = kFirstStep + 5;
    } else if (step == kFirstStep + 5 && dialog_up(losses)) {
        click_centre(hands, losses->return_button_rect());
        step = kFirstStep + 6;
    } else if (step == kFirstStep + 6 && dialog_up(reports)) {
        click_centre(hands, reports->close_button_rect());
        step = kFirstStep + 7;
    } else if (step == kFirstStep + 7 && players_screen) {
        hands.press_game_button(w, 1);
        // Step 10 lies outside 140 to 149, so owns turns false.
        step = 10;
    }
}

}  // namespace qz7::smoke
