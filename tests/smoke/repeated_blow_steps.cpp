#include "tests/smoke/repeated_blow_steps.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/main_window.h"
#include "dialogs/front_end/options_dialog.h"
#include "dialogs/messages/message_boxes.h"
#include "dialogs/splash/splash_dialog.h"
#include "dialogs/splash/splash_message_dialog.h"
#include "dialogs/splash/splash_summaries.h"
#include "engine/game.h"
#include "turn/turn_ui.h"

namespace qz7::smoke {

namespace {

namespace gfx = plat::gfx;

constexpr const char* kBlow = "The Yser inundation";
// The options dialog's switch of the message pop-ups on a player's turn.
constexpr int32_t kMessagesSwitch = 4;
// Around the spot, no unit of the other side within this many cells: the computer's attacks must not
// reach the struck units in the three turns, or a unit it destroys takes the blow's condition away.
constexpr int32_t kQuietRange = 4;
// The spot is the one, of those the blow's condition holds at, farthest from the other side's units,
// measured up to this many cells.
constexpr int32_t kFarthestQuiet = 12;

// How many cells around the position hold no Allied unit, counted up to kFarthestQuiet.
int32_t quiet_range(Game& g, const MapPosition& p) {
    const int32_t mode = g.tile_at(p)->type_id;
    int32_t quiet = 0;
    while (quiet < kFarthestQuiet && !g.any_allied_units_within_range_of_position(1, p, mode, quiet + 1)) ++quiet;
    return quiet;
}

}  // namespace

// The blow's place moves from the Yser onto the tile of the opening position, of those where as many
// German units stand within its reach as its condition wants, that is farthest from any Allied unit (the
// first in map order of the farthest); its date becomes today and its chance certain. What it strikes,
// by how much, and its text stay the campaign's.
bool RepeatedBlowSteps::bring_forward(MainWindow& w) {
    Game& g = *w.game;
    Campaign& c = *g.campaign;
    for (const Ref<StrengthEvent>& e : *c.strength_event_list) {
        if (e->name != kBlow || e->condition_position_list->count() != 1) continue;
        auto& targets = *e->list.as<List<Ref<StrengthEventStruct>>>();
        if (targets.count() != 1) continue;
        const Ref<Mobilization2ConditionEventStruct> condition = e->condition_position_list->first();
        const Ref<StrengthEventStruct> target = targets.first();
        std::optional<MapPosition> best;
        int32_t best_quiet = kQuietRange - 1;
        for (int32_t y = 0; y < g.map_height; ++y)
            for (int32_t x = 0; x < g.map_width; ++x) {
                const MapPosition p{x, y};
                const Ref<Unit> u = g.unit_at(p);
                if (!u || u->country_id != target->country_id || !g.axis_unit(u)) continue;
                const int32_t mode = g.tile_at(p)->type_id;
                if (!g.any_country_units_within_range_of_position(condition->min_units, p, mode,
                                                                  condition->max_distance, condition->country_id))
                    continue;
                if (const int32_t quiet = quiet_range(g, p); quiet > best_quiet) best = p, best_quiet = quiet;
            }
        if (!best) break;
        spot_ = *best;
        reach_ = target->max_distance;
        country_ = target->country_id;
        condition->map_position = target->map_position = spot_;
        e->date = c.date;
        e->trigger = 100;
        text_ = e->popup;
        flag_ = e->flag_id;
        strength_before_ = struck_strength(w);
        std::fprintf(stderr, "repeated blow: \"%s\" moved to (%d, %d), %d strength there, no Allied unit within %d\n",
                     kBlow, spot_.x, spot_.y, strength_before_, best_quiet);
        return true;
    }
    std::fprintf(stderr, "repeated blow: no \"%s\" in the campaign, or no German units for it\n", kBlow);
    return false;
}

// The strength of the German units the blow may strike: those within its reach of the spot, the
// tiles taken as the strike takes them. With `shown`, each unit's strength is added to it.
int32_t RepeatedBlowSteps::struck_strength(MainWindow& w, std::string* shown) const {
    Game& g = *w.game;
    const Ref<PositionList> reach =
        g.calculate_range_list_from_position(spot_, reach_, g.tile_at(spot_)->type_id, true, false);
    reach->extend(spot_);
    int32_t sum = 0;
    for (const MapPosition& p : *reach)
        if (const Ref<Unit> u = g.unit_at(p); u && u->country_id == country_) {
            sum += u->strength;
            if (shown) *shown += " " + std::to_string(u->strength);
        }
    return sum;
}

bool RepeatedBlowSteps::start(int& step, MainWindow& w, const DriverHands& hands) {
    if (!wanted() || brought_forward_) return false;
    brought_forward_ = true;
    if (!bring_forward(w)) return false;
    end_turn(w, step, hands);
    return true;
}

void RepeatedBlowSteps::end_turn(MainWindow& w, int& step, const DriverHands& hands) {
    ++ends_;
    turn_date_ = w.game->campaign->date;
    std::string units;
    struck_strength(w, &units);
    std::fprintf(stderr, "repeated blow: end %d, pop-ups %s, the units there:%s, no Allied unit within %d\n", ends_,
                 w.messages_popups ? "on" : "off", units.c_str(), quiet_range(*w.game, spot_));
    hands.press_game_button(w, 1);
    step = kFirstStep;
}

bool RepeatedBlowSteps::watch_splashes(MainWindow& w, plat::ui::Window* modal, const DriverHands& hands) {
    auto* splash = dynamic_cast<SplashDialog*>(modal);
    if (!splash || !splash->is_visible() || !splash->client_dc) {
        popup_counted_ = false;
        ticks_ = 0;
        return false;
    }
    const gfx::Rect whole = splash->window_rect();
    if (auto* message = dynamic_cast<SplashMessageDialog*>(splash); message && message->message == text_) {
        if (!popup_counted_) {
            popup_counted_ = true;
            ++popups_[ends_];
            std::fprintf(stderr, "repeated blow: its pop-up at end %d, in the %s's end\n", ends_,
                         w.ai_turn ? "computer" : "player");
        }
        // The first one is kept once it has been up a few ticks.
        if (!popup_saved_) {
            if (++ticks_ < 3) return true;
            hands.save_png(popup_path, hands.screenshot());
            popup_saved_ = true;
        }
        click_centre(hands, whole);
        return true;
    }
    auto* summary = dynamic_cast<SplashSummaryDialog*>(splash);
    if (summary && reading_long_summary_) {
        // The last turn's summary of long entries: each panel's shown entries taken once.
        std::vector<std::string> texts;
        for (size_t k = 0; k < std::min(summary->string_list.size(), summary->shown_entries); ++k)
            texts.push_back(summary->string_list[k].text);
        if (texts != listed_panel_) {
            listed_panel_ = texts;
            ++long_summary_panels_;
            long_summary_seen_.insert(long_summary_seen_.end(), texts.begin(), texts.end());
        }
        // The second panel, with what the first left out, is kept once it has settled.
        if (long_summary_panels_ == 2 && !long_summary_saved_) {
            if (++ticks_ < 3) return true;
            hands.save_png(long_summary_path(), hands.screenshot());
            long_summary_saved_ = true;
        }
    } else if (summary && !w.ai_turn && summary->header_flag == static_cast<int32_t>(SummaryKind::activity)) {
        const size_t shown = std::min(summary->string_list.size(), summary->shown_entries);
        size_t at = 0;
        while (at < shown && summary->string_list[at].text != text_) ++at;
        if (at == shown) {
            // A panel without the blow: what it shows is listed once, for a run that misses it.
            std::vector<std::string> texts;
            for (size_t k = 0; k < shown; ++k) texts.push_back(summary->string_list[k].text);
            if (texts != listed_panel_) {
                listed_panel_ = texts;
                std::fprintf(stderr, "repeated blow: a summary panel after end %d without the blow, %zu of %zu entries shown:\n",
                             ends_, shown, summary->string_list.size());
                for (const std::string& t : texts) std::fprintf(stderr, "repeated blow:   %s\n", t.c_str());
            }
        } else {
            const SummaryEntry& e = summary->string_list[at];
            // The line is read once the panel has settled.
            if (++ticks_ < 3) return true;
            if (e.country_id != flag_)
                std::fprintf(stderr, "repeated blow: the summary shows it under country %d, not %d\n", e.country_id,
                             flag_);
            told_in_summary_[ends_] = told_in_summary_[ends_] || e.country_id == flag_;
            const Date& d = w.game->campaign->date;
            std::fprintf(stderr, "repeated blow: told in the summary of %d-%02d-%02d after end %d\n", d.year(),
                         d.month(), d.day(), ends_);
            if (!summary_saved_) {
                hands.save_png(summary_path, hands.screenshot());
                summary_saved_ = true;
            }
        }
    }
    click_centre(hands, whole);
    return true;
}

void RepeatedBlowSteps::drive(MainWindow& w, plat::ui::Window* modal, int& step, const DriverHands& hands) {
    if (watch_splashes(w, modal, hands)) return;
    if (auto* box = dynamic_cast<QuestionMessageMainDialog*>(modal); dialog_up(box)) {
        click_centre(hands, box->yes_button_rect());
        return;
    }
    const bool players_screen = w.show_game && w.initialized && !modal && w.logo_drawn_once && !w.ai_turn &&
                                !w.run_end_turn;
    auto* options = dynamic_cast<OptionsDialog*>(modal);
    if (step == kFirstStep && players_screen && w.game->campaign->date != turn_date_) {
        // The player's next turn, its summaries clicked away.
        if (ends_ == kEnds) {
            strength_after_ = struck_strength(w);
            std::fprintf(stderr, "repeated blow: %d strength left there\n", strength_after_);
            show_long_summary(w, hands);
            step = kFirstStep + 3;
        } else if (ends_ == kEndsWithPopups) {
            hands.ctrl_key(SDLK_o, SDL_SCANCODE_O);
            step = kFirstStep + 1;
        } else {
            end_turn(w, step, hands);
        }
    } else if (step == kFirstStep + 1 && dialog_up(options) && options->painted) {
        if (options->switch_on(kMessagesSwitch)) {
            click_centre(hands, options->switch_rect(kMessagesSwitch));
        } else {
            click_centre(hands, options->close_button_rect());
            step = kFirstStep + 2;
        }
    } else if (step == kFirstStep + 2 && players_screen) {
        popups_switched_off_ = !w.messages_popups;
        if (!popups_switched_off_) std::fprintf(stderr, "repeated blow: the options did not switch pop-ups off\n");
        end_turn(w, step, hands);
    } else if (step == kFirstStep + 3 && players_screen && long_summary_panels_ > 0) {
        reading_long_summary_ = false;
        long_summary_ok_ = long_summary_seen_ == long_summary_ && long_summary_saved_;
        std::fprintf(stderr, "repeated blow: the last turn's summary of %zu entries, %d of them long, on %d panels: %s\n",
                     long_summary_.size(), kLongEntries, long_summary_panels_,
                     long_summary_ok_ ? "every entry shown once" : "NOT every entry shown once");
        done_ = true;
        step = kQuitStep;
    }
}

// The second panel's picture, beside the first summary's.
std::string RepeatedBlowSteps::long_summary_path() const {
    return (std::filesystem::path(summary_path).parent_path() / "repeated_blow_long_summary_europe1914.png").string();
}

// Key L shows the last turn's summaries again: here an activity summary of fourteen entries, the first
// ones the blow's text three times over (more than a line each), each marked with its number. The
// panels must show every one of them, once, in order.
void RepeatedBlowSteps::show_long_summary(MainWindow& w, const DriverHands& hands) {
    long_summary_.clear();
    SummaryList list;
    for (int k = 0; k < kLongSummaryEntries; ++k) {
        const std::string text = k < kLongEntries ? text_ + " " + text_ + " " + text_ + " (" + std::to_string(k + 1) + ")"
                                                  : "Entry " + std::to_string(k + 1) + " of the summary.";
        long_summary_.push_back(text);
        list.push_back({text, flag_});
    }
    w.old_losses_summary_list.clear();
    w.old_research_summary_list.clear();
    w.old_activity_summary_list = list;
    listed_panel_.clear();
    reading_long_summary_ = true;
    hands.key(SDLK_l, SDL_SCANCODE_L, "l");
}

bool RepeatedBlowSteps::ok() const {
    if (!wanted()) return true;
    bool ok = done_ && popups_switched_off_ && popup_saved_ && summary_saved_ && strength_after_ < strength_before_ &&
              long_summary_ok_;
    for (int end = 1; end <= kEnds; ++end) {
        const int wanted_popups = end <= kEndsWithPopups ? 1 : 0;
        if (popups_[end] != wanted_popups || !told_in_summary_[end]) {
            std::fprintf(stderr, "repeated blow: end %d, %d pop-ups (%d wanted), %s in the next summary\n", end,
                         popups_[end], wanted_popups, told_in_summary_[end] ? "told" : "NOT told");
            ok = false;
        }
    }
    if (!ok)
        std::fprintf(stderr,
                     "repeated blow: done %d, pop-ups switched off %d, pictures %d %d, strength %d -> %d, long summary %d\n",
                     done_, popups_switched_off_, popup_saved_, summary_saved_, strength_before_, strength_after_,
                     long_summary_ok_);
    return ok;
}

}  // namespace qz7::smoke
