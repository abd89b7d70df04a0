#include "tests/smoke/scripted_event_steps.h"

#include <cstdio>

#include "app/main_window.h"
#include "dialogs/messages/decision_message_main_dialog.h"
#include "dialogs/splash/splash_message_dialog.h"
#include "dialogs/splash/splash_summaries.h"
#include "engine/game.h"
#include "platform/ui/window_system.h"

namespace qz7::smoke {

namespace {

namespace gfx = plat::gfx;

// Dobruja reaches well beyond the summary panel that covers the middle of the map.
constexpr const char* kTerritoryEvent = "The Treaty of Bucharest";
constexpr const char* kTerritoryText = "The Treaty of Bucharest:";
constexpr const char* kDecisionEvent = "Unrestricted submarine warfare (1915)";
constexpr int32_t kBulgaria = 17;
constexpr int32_t kYes = 2;

bool painted(const GameDialog& d) {
    return d.is_visible() && d.client_dc && d.dialog_bitmap && d.client_width() > 1;
}

gfx::Point middle_of(const gfx::Rect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace

bool ScriptedEventSteps::drive(MainWindow& w, int& new_game_step) {
    if (new_game_step >= kFirstStep && new_game_step <= kLastStep) {
        bring_forward(w);
        hooks_.press_game_button(w, 1);
        new_game_step = kEndTurnStep;
        return true;
    }
    if (!decision_path.empty() && answer_decision(w)) return true;
    if (!territory_path.empty() && keep_territory_summary(w)) return true;
    return false;
}

// The treaty comes due on the next step of the calendar, which the Allied end of this turn
// takes; the decision is asked when the player's next turn begins.
void ScriptedEventSteps::bring_forward(MainWindow& w) {
    Campaign& c = *w.game->campaign;
    bool territory_found = false, decision_found = false;
    for (const Ref<TerritoryEvent>& e : *c.territory_event_list) {
        if (e->name != kTerritoryEvent) continue;
        e->date = c.date.plus_days(c.economy->turn_length_on(c.date));
        e->trigger = 100;
        // The peace no longer waits on Russia's armistice nor on a Bulgaria at war.
        e->link = make_ref<LinkStruct>();
        e->variable_condition_list->wipe_out();
        ceded_.clear();
        for (const MapPosition& p : *e->list.as<List<MapPosition>>()) ceded_.push_back(p);
        territory_found = true;
    }
    for (const Ref<DecisionEvent>& e : *c.decision_event_list) {
        if (e->name != kDecisionEvent) continue;
        e->date = c.date;
        e->trigger = 100;
        decision_number_ = e->decision;
        decision_found = true;
    }
    if (!territory_found || !decision_found)
        std::fprintf(stderr, "scripted events: the campaign has no \"%s\" or no \"%s\"\n", kTerritoryEvent,
                     kDecisionEvent);
    brought_forward_ = true;
}

// The announcement of the treaty: its message during the computer's turn is left to the driver's
// clicks; the activity summary that opens the player's turn is kept once it has been up a few ticks,
// with the Dobruja already Bulgarian, part of it in view beside the panel.
bool ScriptedEventSteps::keep_territory_summary(MainWindow& w) {
    plat::ui::Window* modal = plat::ui::windows().modal();
    if (auto* message = dynamic_cast<SplashMessageDialog*>(modal); message && !territory_message_seen_) {
        territory_message_seen_ = message->message.rfind(kTerritoryText, 0) == 0;
        return false;
    }
    auto* summary = dynamic_cast<SplashSummaryDialog*>(modal);
    if (territory_saved_ || !summary || !painted(*summary)) return false;
    bool announced = false;
    for (const SummaryEntry& e : summary->string_list) announced = announced || e.text.rfind(kTerritoryText, 0) == 0;
    if (!announced) return false;
    const int32_t panel_top = summary->first_line_top() - summary->top_height();
    const gfx::Rect panel{summary->flag_left() - 25, panel_top, summary->flag_left() - 25 + summary->skin_width(),
                          panel_top + summary->dialog_height};
    const auto ceded_beside_panel = [&] {
        int beside = 0;
        for (const MapPosition& p : ceded_) {
            const std::optional<gfx::Point> at = w.mouse_map_position(p);
            beside += at && !GameDialog::mouse_on_rect(panel, at->x, at->y) ? 1 : 0;
        }
        return beside;
    };
    // The view stands where the turn's last announcement put it (a landing in France after the treaty);
    // the player scrolls back to the ceded land, beside the summary that stands over the middle of the
    // view (the longer the turn's news, the more of it the panel covers), and the screen settles before
    // it is kept.
    if (!territory_centred_ && !ceded_.empty()) {
        const MapPosition first = ceded_.front();
        MapPosition centre = first;
        for (int32_t east = 0; east <= 12 && first.x + east < w.game->map_width; ++east) {
            centre = {first.x + east, first.y};
            w.center_map_on_map_position(centre, false);
            if (ceded_beside_panel() > 0) break;
        }
        w.center_map_on_map_position(centre, true);
        w.invalidate();
        w.update();
        summary->invalidate();
        territory_centred_ = true;
        ticks_seen_ = 0;
    }
    if (++ticks_seen_ < 3) return true;
    const gfx::Bitmap shot = hooks_.screenshot();
    hooks_.save_png(territory_path, shot);
    territory_saved_ = true;
    const Campaign& c = *w.game->campaign;
    int bulgarian = 0;
    for (const MapPosition& p : ceded_) bulgarian += c.tile_map->item(p)->country_id == kBulgaria ? 1 : 0;
    const int beside_panel = ceded_beside_panel();
    const int ceded = static_cast<int>(ceded_.size());
    territory_ok_ = ceded > 0 && bulgarian == ceded && beside_panel > 0;
    if (!territory_ok_)
        std::fprintf(stderr, "territory: %d of %d ceded tiles Bulgarian, %d in view beside the summary\n", bulgarian,
                     ceded, beside_panel);
    const gfx::Point at = middle_of(summary->window_rect());
    hooks_.click(at.x, at.y);
    return true;
}

// The decision box over the player's turn: its skin and question on the screen, saved, then "yes".
bool ScriptedEventSteps::answer_decision(MainWindow& w) {
    auto* box = dynamic_cast<DecisionMessageMainDialog*>(plat::ui::windows().modal());
    if (!box) {
        if (decision_clicked_ && !decision_answered_) {
            decision_answered_ = w.game->campaign->decision_variables_array->item(decision_number_) == kYes;
            if (!decision_answered_) std::fprintf(stderr, "decision: the answer \"yes\" was not kept\n");
            decision_clicked_ = false;
        }
        return false;
    }
    if (decision_clicked_ || !painted(*box)) return true;
    if (++ticks_seen_ < 3) return true;
    const gfx::Bitmap shot = hooks_.screenshot();
    hooks_.save_png(decision_path, shot);
    const std::optional<std::string> skin_file = w.interface_path("decision_6_dialog.bmp");
    const gfx::Bitmap skin = skin_file ? gfx::load_image_file(*skin_file) : gfx::Bitmap();
    const bool skin_shown = skin_file && (shot.pixel(box->x0() + 4, box->y0() + 4) & 0xFFFFFF) ==
                                             (skin.pixel(4, 4) & 0xFFFFFF);
    const gfx::Rect text = box->message_text_rect();
    int text_pixels = 0;
    for (int y = text.top; y < text.bottom; ++y)
        for (int x = text.left; x < text.right; ++x) text_pixels += (shot.pixel(x, y) & 0xFFFFFF) == (box->text_rgb & 0xFFFFFF);
    decision_ok_ = skin_shown && text_pixels >= 20;
    if (!decision_ok_)
        std::fprintf(stderr, "decision: skin shown %d, %d pixels of the question's colour\n", skin_shown, text_pixels);
    const gfx::Point yes = middle_of(box->yes_button_rect());
    hooks_.click(yes.x, yes.y);
    decision_clicked_ = true;
    ticks_seen_ = 0;
    return true;
}

bool ScriptedEventSteps::ok() const {
    const bool territory = territory_path.empty() || (territory_saved_ && territory_ok_ && territory_message_seen_);
    const bool decision = decision_path.empty() || (decision_ok_ && decision_answered_);
    if (!territory)
        std::fprintf(stderr, "territory: message %d, summary kept %d, borders changed in view %d\n",
                     territory_message_seen_, territory_saved_, territory_ok_);
    if (!decision) std::fprintf(stderr, "decision: box as expected %d, answered %d\n", decision_ok_, decision_answered_);
    return brought_forward_ && territory && decision;
}

}  // namespace qz7::smoke
