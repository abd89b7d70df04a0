// Research at the end of a turn: every major of the moving side tries once per category to reach its
// next level, with its chits, the campaign's progression, its intelligence and a catch-up bonus when an
// enemy major is ahead.
#include <cstdio>
#include <string>

#include "app/main_window.h"
#include "engine/core/numeric.h"
#include "engine/game.h"
#include "turn/log_text.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// The precision counts significant digits, not decimals: 1234.5678 with 6 digits becomes
// "1234.57", and 17 digits are enough to tell any two doubles apart.
std::string real_text(double x, int digits) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*g", digits, x);
    return text;
}

// The progression of a level; a level past the campaign's table reads as 0.
int32_t progression(const Research& r, int32_t level) {
    // The fallback matters to the caller, which asks for level + 1: at the end of the table the
    // chance then rests on the normalization alone.
    return r.progression_array->valid_index(level) ? r.progression_array->item(level) : 0;
}

}  // namespace

void MainWindow::handle_research_development_levels() try {
    turn_ui().handler_called("handle_research_development_levels", 0);
    Campaign& c = *game->campaign;
    const int32_t side = c.axis_turn ? Game::axis_alignment : Game::allied_alignment;
    const bool fog = game->options->fog_of_war;
    const bool logging = debug_logs_active();
    std::string log;
    // The callers build their text whether or not logs are on; only the appending is skipped.
    auto write = [&](const std::string& text) {
        if (debug_logs_active()) log += text;
    };
    if (logging) {
        set_research_log_header();
        write("\n" + log_date(c.date) + "\n");
    }
    // Only the log line reads these levels; the chance is worked out from the estimate fetched for
    // each category below.
    const Ref<Array<int32_t>> enemy_levels = game->calculate_highest_enemy_research_level_values();
    const Array<std::string> countries = country_names();
    const Array<std::string> categories = research_category_names();

    for (int32_t id = Game::first_major_country_id; id <= Game::last_major_country_id; ++id) {
        Country& country = *game->country(id);
        // Skipped countries make no roll and get no heading in the log.
        if (country.alignment != side || country.surrendered) continue;
        write(countries.item(id) + "\n");
        Research& research = *country.research;
        for (int32_t k = 0; k < Game::research_category_count; ++k) {
            const int32_t level = research.level_array->item(k);
            // Read again for each category, because a success below may raise this very level: the
            // categories after Game::intelligence then already count with the new one.
            const int32_t intelligence_level = research.level_array->item(Game::intelligence);
            const float increment = research.increment_array->item(Game::intelligence);
            // The increment is rounded before it is multiplied: level 3 with an increment of 2.4
            // gives 6 here, while friendly_intel below keeps 7.2.
            const int32_t intelligence = intelligence_level * round_half_away(increment);
            const Ref<NormalizationStruct> highest =
                game->calculate_highest_enemy_research_levels(NormalizationStruct::make(level, intelligence))->item(k);
            int32_t normalization = 0;
            // With no enemy ahead the catch-up part stays 0 and only the country's own
            // intelligence counts.
            if (highest->level > level) normalization = highest->level - highest->intelligence;
            normalization += intelligence;
            // Rolled even at the maximum level or without chits, so the number of draws does not
            // depend on either; moving it behind those tests would shift the later rolls.
            const double r = game->random_integer(0, 100);
            const bool below_max = level < research.max_level_array->item(k);
            const int32_t next = progression(research, level + 1);
            const int32_t chits = research.chit_array->item(k);
            // For example, 2 chits with a progression of 5 and a normalization of 3 give 16;
            // without chits the result is 0.
            const int32_t effective = chits * (next + normalization);
            const float friendly_intel = static_cast<float>(intelligence_level) * increment;
            write("Current Level(" + std::to_string(k) + "):\t" + std::to_string(level) +
                  "  Highest Enemy Level: " + std::to_string(enemy_levels->item(k)) +
                  "  Highest Enemy Level(App.): " + std::to_string(highest->level) +
                  "  Friendly Intel: " + real_text(friendly_intel, 6) +
                  "  Enemy Intel: " + std::to_string(highest->intelligence) + "  Progression(%): " +
                  std::to_string(next) + "  Normalization(%): " + std::to_string(normalization) +
                  "  Chits: " + std::to_string(chits) +
                  "  Effective(%): " + (below_max ? std::to_string(effective) : std::string("0")) +
                  "  Random(%): " + real_text(r, 17) + "\n");
            // A roll equal to the chance fails: against 16, a roll of 15 succeeds and 16 does not.
            if (!below_max || !(r < effective)) continue;

            // This block only reports. A computer success under fog skips it but still gains its
            // level below.
            if (!ai_turn || !fog) {
                // Without its own intelligence bonus the roll would have failed: a breakthrough.
                const float without_intel =
                    static_cast<float>(chits) * (static_cast<float>(next + normalization) - friendly_intel);
                const std::string develops = countries.item(id) + " " + localized_text("#DEVELOPS=") + " " +
                                             categories.item(k) + " " + localized_text("#LEVEL=") + "-" +
                                             std::to_string(level + 1);
                // With 2 chits, a progression of 5 and a normalization of 3 that is all own
                // intelligence, the chance is 16, and 10 without it: a roll of 12 is a
                // breakthrough, a roll of 7 is not.
                const std::string text = r > without_intel
                                             ? localized_text("#INTELLIGENCE_BREAKTHROUGH=") + " " + develops
                                             : develops;
                if ((!ai_turn && messages_popups) || (ai_turn && messages_ai_turn)) {
                    turn_ui().splash_message(5000, text, id, "", "");
                    turn_ui().draw_map_to_screen();
                    turn_ui().wait_milliseconds(250);
                }
                turn_ui().change_cursot_to_wait();
                // Under fog even the player's own success enters this list only with debug_ai; the
                // splash message above does not depend on that.
                if (!fog || debug_ai) {
                    research_summary_list.push_back(
                        {countries.item(id) + " " + localized_text("#DEVELOPED=") + " " + categories.item(k) + " " +
                             localized_text("#LEVEL=") + "-" + std::to_string(level + 1) + " ",
                         id});
                }
            }
            // Stays outside the reporting block so that every success counts, by one level per
            // category and call.
            research.level_array->item(k) = level + 1;
            // A success uses up one chit, and a failed roll costs none.
            if (c.consumable_research_chits) research.chit_array->item(k) = chits - 1;
        }
    }
    // Written in one piece at the end, so an exception thrown earlier loses the text gathered so
    // far.
    if (logging && !log.empty()) append_debug_log("research.log", log);
} QZ7_TURN_GUARD("handle_research_development_levels")

}  // namespace qz7
