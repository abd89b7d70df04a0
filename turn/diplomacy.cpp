// Diplomacy at the end of a side's turn: the chits its majors placed roll, target by target, to move
// countries toward its side, and a country pushed to full mobilization joins it.
#include "app/main_window.h"
#include "engine/game.h"
#include "turn/log_text.h"
#include "turn/scripts/mobilization.h"
#include "turn/scripts/script_conditions.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// The caller passes the net chance as p instead of having it worked out here, so the chit table
// and the HITS lines show the same clamped figure that the roll is compared with.
std::string effective_text(const Array<int32_t>& friendly, const Array<int32_t>& enemy, int32_t t,
                           int32_t p) {
    return "  Friendly(%) (Total):  " + std::to_string(friendly.item(t)) +
           "  Enemy(%) (Total):  " + std::to_string(enemy.item(t)) + "  Effective(%):  " + std::to_string(p);
}

}  // namespace

// Each target gets one roll against the side's net influence. A hit is credited to a single lead
// investor, whose own diplomacy values set the size of the shift, and only a shift that
// shift_mobilization reports as complete goes on to handle_country_join.
void MainWindow::handle_diplomacy() try {
    turn_ui().handler_called("handle_diplomacy", 0);
    Game& g = *game;
    Campaign& c = *g.campaign;
    TurnUi& ui = turn_ui();
    const int32_t side = c.axis_turn ? Game::axis_alignment : Game::allied_alignment;
    const bool logging = debug_logs_active();
    std::string log;
    if (logging) {
        // The header has to come before the append at the end, because write_header adds nothing
        // once the log file exists.
        set_diplomacy_log_header();
        log += "\n" + log_date(c.date) + "\n";
    }
    const Ref<Array<int32_t>> enemy = g.calculate_enemy_diplomatic_activity();
    const Ref<Array<int32_t>> friendly = g.calculate_friendly_diplomatic_activity();
    const Ref<Array<int32_t>> leader = g.calculate_highest_friendly_diplomatic_activity();
    // Net chance in percent, floored at zero: 30 friendly against 12 enemy gives 18, while 10
    // against 25 gives 0 and not a negative number.
    auto chance = [&](int32_t t) { return std::max(0, friendly->item(t) - enemy->item(t)); };
    const Array<std::string> names = country_names();

    // The table is built before the rolls, so it shows the chits as they stood before any hit used
    // one up.
    if (logging) {
        for (int32_t m = Game::first_major_country_id; m <= Game::last_major_country_id; ++m) {
            const Country& investor = *g.country(m);
            if (investor.alignment != side || investor.surrendered) continue;
            log += names.item(m) + "\n";
            const Diplomacy& d = *investor.diplomacy;
            for (int32_t t = 1; t <= Game::last_minor_country_id; ++t) {
                const int32_t chits = d.chit_array->item(t);
                log += "Chits(" + std::to_string(t) + "):\t" + std::to_string(chits) +
                       "  Influence(%):  " + std::to_string(chits * d.influence) +
                       effective_text(*friendly, *enemy, t, chance(t)) + "\n";
            }
        }
        log += std::string(102, '=') + "\nHITS\n";
    }

    const std::string side_word = localized_text(c.axis_turn ? "#AXIS=" : "#ALLIES=");
    const bool report_successes = !ai_turn || !g.options->fog_of_war;
    for (int32_t t = 1; t <= Game::last_minor_country_id; ++t) {
        const int32_t r = g.random_integer(0, 100);
        // The neutral control id is no country to win over: a join would hand every neutral tile over.
        // Its roll is still drawn, so the stream is the same whatever is invested there.
        if (t == Game::neutral_country_id) continue;
        Country& target = *g.country(t);
        const int32_t lead = leader->item(t);
        // A chance of 18 succeeds on rolls 0 to 17, and a chance of 0 can never succeed. The test
        // for a zero lead must precede the investor lookup below.
        if (!(r < chance(t)) || target.mobilization == Game::full_mobilization || lead == 0) continue;
        Country& investor = *g.country(lead);
        if (investor.alignment != side || investor.surrendered) continue;
        if (logging)
            log += "(" + std::to_string(t) + "):\t\t\t" + effective_text(*friendly, *enemy, t, chance(t)) +
                   "  Random(%):  " + std::to_string(r) + "\n";  // an integral roll prints plain

        Diplomacy& d = *investor.diplomacy;
        // With consumable chits, a hit costs the lead investor one chit even if the target does
        // not join; a miss costs nothing.
        if (c.consumable_diplomacy_chits) d.chit_array->put(d.chit_array->item(t) - 1, t);
        // The bonus roll is drawn only for minors and the bonus amount only when that roll passes,
        // so the number of random draws varies with the results.
        int32_t e = g.random_integer(d.effect_min, d.effect_max);
        if (Game::is_minor_country_id(t) && g.random_integer(0, 100) < d.bonus)
            e += g.random_integer(d.bonus_min, d.bonus_max);

        if (report_successes) {
            const std::string success =
                localized_text("#DIPLOMACY_SUCCESS=") + ".  " + names.item(t) + " -> " + side_word;
            const std::string message = success + " " + std::to_string(e) + "%";
            if (messages_shown(*this)) {
                ui.splash_message(5000, message, lead, "", "");
                ui.draw_map_to_screen();
                ui.wait_milliseconds(250);
            }
            ui.change_cursot_to_wait();
            // Under fog of war the summary leaves out the percentage that the splash message
            // shows.
            activity_summary_list.push_back({g.options->fog_of_war ? success : message, lead});
        }

        if (!shift_mobilization(g, t, investor.alignment, e)) continue;

        // For a minor that already has a side, handle_country_join places starting units and hands
        // over tiles only if mobilization is not yet full. It sets full mobilization itself
        // afterwards.
        target.set_mobilization(99);
        handle_country_join(t, target.alignment);
        if (!(playing_replay && !ai_turn)) handle_unit_script_for_country_join(false);
        const std::string message = join_message(*this, t);
        // The join has already taken effect here; an empty message only skips its announcement.
        if (message.empty()) continue;
        if (messages_shown(*this)) {
            ui.splash_message(3000, message, t, "", "");
            ui.draw_map_to_screen();
            ui.wait_milliseconds(500);
        }
        ui.change_cursot_to_wait();
        activity_summary_list.push_back({message, t});
    }
    if (logging) append_debug_log("diplomacy.log", log);
    ui.set_flag_tool_tips();
}
QZ7_TURN_GUARD("handle_diplomacy")

}  // namespace qz7
