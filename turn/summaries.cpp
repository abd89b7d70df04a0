// What happened since the player's last turn: the losses, activity and research summaries, a pending
// victory message and the turns that remain; and the summary log.
#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "app/main_window.h"
#include "turn/log_text.h"
#include "engine/game.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

struct SummaryTable {
    SummaryList MainWindow::*list;
    SummaryList MainWindow::*old_copy;
    SummaryKind kind;
    const char* log_title;
};

constexpr SummaryTable summaries[] = {
    {&MainWindow::losses_summary_list, &MainWindow::old_losses_summary_list, SummaryKind::losses, " (LOSSES)\n"},
    {&MainWindow::activity_summary_list, &MainWindow::old_activity_summary_list, SummaryKind::activity,
     " (ACTIVITY)\n"},
    {&MainWindow::research_summary_list, &MainWindow::old_research_summary_list, SummaryKind::research,
     " (RESEARCH)\n"},
};

// A summary panel holds 14 entries, fewer when some take more than a line: a longer list is shown on
// as many panels, one after the other, each going on from the first entry the last one left out.
constexpr size_t kEntriesOnAPanel = 14;

void show_summary(TurnUi& ui, const SummaryList& list, SummaryKind kind) {
    for (size_t first = 0; first < list.size();) {
        const size_t last = std::min(list.size(), first + kEntriesOnAPanel);
        const size_t shown = ui.splash_summary(15000, SummaryList(list.begin() + static_cast<std::ptrdiff_t>(first),
                                                                  list.begin() + static_cast<std::ptrdiff_t>(last)),
                                               kind);
        ui.draw_client_buffer_to_screen();
        // A panel shows its first entry at the least.
        first += std::clamp<size_t>(shown, 1, last - first);
    }
}

}  // namespace

void MainWindow::handle_splash_summaries() try {
    TurnUi& ui = turn_ui();
    splash_summary_dialog_popup = true;
    ui.wait_milliseconds(100);
    ui.draw_client_to_buffer_dc();
    for (const SummaryTable& s : summaries) {
        SummaryList& list = this->*s.list;
        if (!ai_turn && !list.empty() && last_turn_summary) show_summary(ui, list, s.kind);
        if (debug_logs_active()) {
            const Array<std::string> names = country_names();
            std::string text = "\n" + log_date(game->campaign->date) + s.log_title;
            for (const SummaryEntry& e : list) {
                // The summary log has no country 0: lines of no country go under the neutral id.
                const int32_t k = e.country_id == 0 ? 9 : e.country_id;
                text += names.item(k) + ": " + e.text + "\n";
            }
            append_debug_log("summaries.log", text);
        }
        this->*s.old_copy = list;
        list.clear();
    }
    if (!ai_turn && !victory_summary_list.empty()) {
        ui.wait_milliseconds(500);
        redraw_head_up_display();
        ui.splash_victory_summary(5000, victory_summary_list.front(), victory_event_image, victory_event_sound);
        victory_summary_list.clear();
        victory_event_image.clear();
        victory_event_sound.clear();
        ui.draw_client_buffer_to_screen();
        ui.draw_reset_buffer_dc();
        ui.draw_client_buffer_to_screen();
        ui.draw_all_game_menu_buttons_to_screen();
        ui.draw_logo_to_screen();
    }
    splash_summary_dialog_popup = false;
} QZ7_TURN_GUARD("handle_splash_summaries")

void MainWindow::handle_last_turn_splash_summaries() try {
    TurnUi& ui = turn_ui();
    splash_summary_dialog_popup = true;
    ui.wait_milliseconds(100);
    ui.draw_client_to_buffer_dc();
    for (const SummaryTable& s : summaries) {
        const SummaryList& list = this->*s.old_copy;
        if (list.empty()) continue;
        show_summary(ui, list, s.kind);
    }
    splash_summary_dialog_popup = false;
} QZ7_TURN_GUARD("handle_last_turn_splash_summaries")

void MainWindow::handle_turns_remaining() try {
    Game& g = *game;
    const Campaign& c = *g.campaign;
    if (!c.show_countdown) return;
    const int32_t remaining = g.turns_remaining();
    if (remaining > c.countdown_start) return;
    TurnUi& ui = turn_ui();
    splash_summary_dialog_popup = true;
    ui.fill_client_area_black();
    ui.draw_background_to_buffer_dc();
    ui.draw_info_bar_to_buffer_dc();
    ui.draw_unit_box_to_buffer_dc();
    ui.draw_resource_box_to_buffer_dc();
    ui.draw_date_mini_map_box_to_buffer_dc();
    ui.draw_flag_mpp_box_to_buffer_dc();
    ui.draw_black_box_to_buffer_dc();
    ui.fill_game_rect_black_in_buffer();
    ui.draw_client_buffer_to_screen();
    const std::string first = localized_text(c.axis_turn ? "#SAVED_GAME_TEXT_7=" : "#SAVED_GAME_TEXT_8=");
    const std::string second = std::to_string(remaining) + " " + localized_text("#ADVANCED_TEXT_10=");
    ui.splash_turn_summary(5000, first, second);
    splash_summary_dialog_popup = false;
    dialog_popped_up = false;
} QZ7_TURN_GUARD("handle_turns_remaining")

}  // namespace qz7
