/*
 * Ends the player's turn and watches the computer play through two hooks on the main window. One
 * keeps the name of the routine now running; the other sorts each record by its type and that name
 * into flags. drive() answers the boxes in the way, plays further turns while something is unseen,
 * then removes the hooks, looks for a new trench and reads the error log. The seen flags are never
 * cleared, so the turns add up. The hooks point to this object and the window, and both must live
 * until drive() removes them.
 */
#include "tests/smoke/computer_turn_steps.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/main_window.h"
#include "dialogs/messages/message_boxes.h"
#include "dialogs/splash/splash_dialog.h"
#include "engine/game.h"
#include "engine/records/replay_types.h"

namespace qz7::smoke {

namespace {

void press_centre_of(const DriverHands& hands, const plat::gfx::Rect& r) {
    hands.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Also false for null, so the result of a failed cast can be passed in directly. The device
// context and a width above 1 show that the box has been laid out and can take a click.
bool box_up(const qz7::GameDialog* d) {
    return d && d->is_visible() && d->client_dc && d->client_width() > 1;
}

// The error log of the running program folder (the current folder), empty when there is none.
std::string error_log_text() {
    std::ifstream in("ERROR/errorlog.txt", std::ios::binary);
    std::ostringstream text;
    // With no file open there is nothing to insert; the stream is marked failed, but str() still
    // gives the empty text.
    text << in.rdbuf();
    return text.str();
}

// The tiles with a trench on them.
std::vector<qz7::MapPosition> trenches(const qz7::MainWindow& w) {
    std::vector<qz7::MapPosition> out;
    for (int32_t x = 0; x < w.map_width; ++x)
        for (int32_t y = 0; y < w.map_height; ++y)
            if (w.game->campaign->trench_map->item(x, y)) out.push_back({x, y});
    return out;
}

}  // namespace

bool ComputerTurnSteps::start(int& step, qz7::MainWindow& w, const DriverHands& hands) {
    if (!wanted() || started_) return false;
    started_ = true;
    // Only the computer's records: each action is handed over alone, before it is played.
    // The Axis player would not see the Allies' new units behind their lines.
    if (!purchase_path.empty()) w.game->options->fog_of_war = false;
    // The routine the computer's turn runs, to tell the regrouping's moves from the others.
    w.ai_step_override = [this](std::string_view routine) {
        // Copied into a string of its own, because the tap reads it later, when the view may no
        // longer be valid.
        routine_ = routine;
        return false;
    };
    // The hands are captured by value: the tap is called long after start() has returned and the
    // reference may have ended.
    w.replay_tap = [this, &w, hands](const Ref<ReplayStruct>& r) {
        // Records of the player's own turn would otherwise set the flags.
        if (!w.ai_turn) return;
        // A move counts as regrouping only by the routine that makes it; the record itself looks
        // like any other move. The flag keeps the message to the first one, as in the checks that
        // follow.
        if (r->type == qz7::replay_type::move && routine_ == "handle_land_unit_reorganization" &&
            !regrouping_seen_) {
            regrouping_seen_ = true;
            std::fprintf(stderr, "computer turn: a regrouping move from (%d, %d)\n", r->start_position->x,
                         r->start_position->y);
        }
        if (r->type == qz7::replay_type::move && routine_ == "handle_naval_unit_reorganization" &&
            !naval_regrouping_seen_ && r->start_position) {
            // The record comes before it is played, so the ship still stands on its start tile.
            // Submarines are asked for separately, beside the warship test.
            const Ref<qz7::Unit> ship = w.game->unit_at(*r->start_position);
            if (ship && (qz7::Game::is_warship_id(ship->id) || ship->id == qz7::Game::sub_id)) {
                naval_regrouping_seen_ = true;
                std::fprintf(stderr, "computer turn: a naval regrouping move from (%d, %d)\n",
                             r->start_position->x, r->start_position->y);
            }
        }
        if ((r->type == qz7::replay_type::move || r->type == qz7::replay_type::relocation) &&
            routine_ == "animate_replacement_of_garrisoned_positions" && !replacement_seen_) {
            replacement_seen_ = true;
            std::fprintf(stderr, "computer turn: a garrison replacement move from (%d, %d)\n",
                         r->start_position->x, r->start_position->y);
        }
        // A defensive move: its phase's working line was put up when the phase began.
        if ((r->type == qz7::replay_type::move || r->type == qz7::replay_type::relocation) &&
            !defence_seen_ &&
            (routine_ == "animate_protective_movement_of_special_units" ||
             routine_ == "animate_protection_of_capitals" ||
             routine_ == "animate_protective_movement_of_land_units" || routine_ == "animate_fortification" ||
             routine_ == "animate_protection_of_weak_fronts")) {
            defence_seen_ = true;
            std::fprintf(stderr, "computer turn: a defensive move (%.*s) from (%d, %d)\n",
                         static_cast<int>(routine_.size()), routine_.data(), r->start_position->x,
                         r->start_position->y);
        }
        if ((r->type == qz7::replay_type::move || r->type == qz7::replay_type::relocation) &&
            routine_ == "animate_protection_of_cities" && !town_cover_seen_) {
            town_cover_seen_ = true;
            std::fprintf(stderr, "computer turn: a town's cover from (%d, %d)\n", r->start_position->x,
                         r->start_position->y);
        }
        // Troops boarding a transport or landing craft, or put ashore.
        if ((r->type == qz7::replay_type::boarding || r->type == qz7::replay_type::amphibious_boarding ||
             r->type == qz7::replay_type::unloading) &&
            !sea_lift_seen_ && r->start_position) {
            sea_lift_seen_ = true;
            std::fprintf(stderr, "computer turn: troops at sea (record %d) from (%d, %d)\n", r->type,
                         r->start_position->x, r->start_position->y);
        }
        if (r->type == qz7::replay_type::arrival && !arrival_ && r->start_position) {
            // Only the first arrival is kept, with its turn: drive() centres the map on it and
            // accepts it only from turn 1 or 2.
            arrival_ = r->start_position;
            arrival_turn_ = turns_;
            std::fprintf(stderr, "computer turn %d: an arrival at (%d, %d)\n", turns_, arrival_->x,
                         arrival_->y);
        }
        if (r->type == qz7::replay_type::combat && r->start_position && !attack_seen_) {
            const int32_t computer =
                w.game->options->axis_ai ? qz7::Game::axis_alignment : qz7::Game::allied_alignment;
            // The side is read from who controls the start tile. The naval check below asks for
            // the attacker's own country instead, and one combat record can satisfy both.
            if (w.game->alignment_of(w.game->tile_at(*r->start_position)->control_id) == computer) {
                attack_seen_ = true;
                std::fprintf(stderr, "computer turn: an attack from (%d, %d)\n", r->start_position->x,
                             r->start_position->y);
            }
        }
        if (r->type == qz7::replay_type::combat && r->start_position && !naval_attack_seen_) {
            const Ref<qz7::Unit> attacker = w.game->unit_at(*r->start_position);
            const int32_t computer =
                w.game->options->axis_ai ? qz7::Game::axis_alignment : qz7::Game::allied_alignment;
            if (attacker && qz7::Game::is_warship_id(attacker->id) &&
                w.game->alignment_of(attacker->country_id) == computer) {
                naval_attack_seen_ = true;
                std::fprintf(stderr, "computer turn: a naval attack from (%d, %d)\n", r->start_position->x,
                             r->start_position->y);
            }
        }
        // This part has to stay last, since its returns would skip any check placed below it.
        // Counting ends with the saved picture, so records_ goes no higher than 2.
        if (saved_) return;
        if (++records_ < 2) return;
        hands.save_png(screenshot_path, hands.screenshot());
        saved_ = true;
        std::fprintf(stderr, "computer turn: the screen saved at its second record\n");
    };
    // The date, the trenches and the turn count are taken before the button is pressed, so that
    // they describe the state before the computer moves.
    turn_date_ = w.game->campaign->date;
    trenches_before_ = trenches(w);
    turns_ = 1;
    hands.press_game_button(w, 1);
    step = kFirstStep;
    return true;
}

void ComputerTurnSteps::drive(qz7::MainWindow& w, plat::ui::Window* modal, int& step,
                              const DriverHands& hands) {
    // Splash screens and questions are cleared first: the player's screen below requires that no
    // modal window is up, so an unanswered one would hold the run for good.
    if (auto* splash = dynamic_cast<qz7::SplashDialog*>(modal);
        splash && splash->is_visible() && splash->client_dc) {
        press_centre_of(hands, splash->window_rect());
        return;
    }
    if (auto* box = dynamic_cast<qz7::QuestionMessageMainDialog*>(modal); box_up(box)) {
        press_centre_of(hands, box->yes_button_rect());
        return;
    }
    const bool players_screen =
        w.show_game && w.initialized && !modal && w.logo_drawn_once && !w.ai_turn && !w.run_end_turn;
    // Right after the button is pressed the screen can still look like the player's. Only a
    // changed date proves that the turn has gone by.
    if (step != kFirstStep || !players_screen || w.game->campaign->date == turn_date_) return;
    // Both sides have ended a turn. The campaign's purchase scripts place their first units within the
    // computer's first two turns.
    const bool awaiting_purchase = !purchase_path.empty() && !arrival_ && turns_ < 2;
    // Any missing event asks for another turn while turns_ is below 3, so at most three are
    // played. A missing arrival alone asks only for the second: if all else was seen in turn 1,
    // the run stops after turn 2 with or without it.
    if (((!saved_ || !attack_seen_ || !naval_attack_seen_ || !regrouping_seen_ || !naval_regrouping_seen_ ||
          !replacement_seen_ || !defence_seen_ || !town_cover_seen_ || !sea_lift_seen_) &&
         turns_ < 3) ||
        awaiting_purchase) {
        std::fprintf(stderr, "computer turn %d: %d records, another turn\n", turns_, records_);
        ++turns_;
        // Renewed for each turn, or the old date would already differ and the next tick would take
        // the new turn as finished.
        turn_date_ = w.game->campaign->date;
        hands.press_game_button(w, 1);
        return;
    }
    if (!purchase_path.empty() && !purchase_saved_) {
        // An arrival first seen in turn 3 is too late: it is reported, purchase_saved_ stays false
        // and ok() fails.
        if (!arrival_ || arrival_turn_ > 2) {
            std::fprintf(stderr,
                         "computer turn: no arrival of a bought unit in the first two computer turns\n");
        } else if (!purchase_centred_) {
            // Centring and saving take two ticks, which leaves time for the map to be drawn at its
            // new place before the picture.
            w.center_map_on_map_position(*arrival_, true);
            purchase_centred_ = true;
            return;
        } else {
            hands.save_png(purchase_path, hands.screenshot());
            purchase_saved_ = true;
        }
    }
    // Taken off before the game goes back to the driver, so later turns no longer call into this
    // object.
    w.replay_tap = nullptr;
    w.ai_step_override = nullptr;
    // A trench the computer dug under one of its own units: one the map did not have before its turn.
    for (const qz7::MapPosition& p : trenches(w)) {
        // Trenches are compared by position, so one that stood there before the first turn is
        // passed over, whoever is on it now.
        if (std::find(trenches_before_.begin(), trenches_before_.end(), p) != trenches_before_.end())
            continue;
        // The tile must hold a unit of the Allies; an empty one or one with an enemy on it does
        // not count. The first match is enough.
        const Ref<qz7::Unit> u = w.game->campaign->unit_map->item(p);
        if (!u || w.game->country(u->country_id)->alignment != qz7::Game::allied_alignment) continue;
        trench_dug_ = true;
        std::fprintf(stderr, "computer turn: a trench dug at (%d, %d)\n", p.x, p.y);
        break;
    }
    if (!trench_dug_) std::fprintf(stderr, "computer turn: no trench dug\n");
    if (!naval_attack_seen_) std::fprintf(stderr, "computer turn: no attack of the computer's warships\n");
    if (!naval_regrouping_seen_)
        std::fprintf(stderr, "computer turn: no naval move of the computer's regrouping\n");
    if (!sea_lift_seen_) std::fprintf(stderr, "computer turn: no troops boarding or landing\n");
    // Read after the last turn, so it covers all the turns played. A missing file and an empty one
    // give the same result.
    const std::string log = error_log_text();
    error_log_empty_ = log.empty();
    // The naval events and the sea lift are left out of this summary because each has its own
    // message above.
    if (!saved_ || !attack_seen_ || !regrouping_seen_ || !replacement_seen_ || !defence_seen_ ||
        !town_cover_seen_)
        std::fprintf(stderr, "computer turn: %d records in %d turns, %s, %s, %s, %s, %s\n", records_, turns_,
                     attack_seen_ ? "an attack" : "no attack",
                     regrouping_seen_ ? "a regrouping move" : "no regrouping move",
                     replacement_seen_ ? "a garrison replacement" : "no garrison replacement",
                     defence_seen_ ? "a defensive move" : "no defensive move",
                     town_cover_seen_ ? "a town's cover" : "no town's cover");
    if (!error_log_empty_) std::fprintf(stderr, "computer turn: the error log holds\n%s", log.c_str());
    // The driver's own step: the next turn's date, then the quit.
    step = 11;
}

}  // namespace qz7::smoke
