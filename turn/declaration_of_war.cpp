// A declaration of war during play: the target joins the side not moving, the two countries (and the
// parent of a minor target at war already) go to war with each other, third countries react, and the
// fog, the convoys and the flags follow.
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/movement/movement_grids.h"
#include "turn/scripts/mobilization.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// Raises every entry of a for b to full belligerence; a country that held no entry of its own for the
// other (the war ran only through a parent) gets one, or the two would never be at war.
void declare_full_belligerence(Country& a, int32_t b_id) {
    bool found = false;
    for (const Ref<BelligerenceStruct>& entry : *a.belligerence_list) {
        if (entry->id != b_id) continue;
        entry->belligerence = Game::full_belligerence;
        found = true;
    }
    if (!found) a.belligerence_list->extend(BelligerenceStruct::make(b_id, Game::full_belligerence));
}

void go_to_war(Game& g, int32_t a, int32_t b) {
    declare_full_belligerence(*g.country(a), b);
    declare_full_belligerence(*g.country(b), a);
}

}  // namespace

void MainWindow::handle_declaration_of_war(int32_t target_id, int32_t declarer_id, bool skip_join,
                                           bool skip_summary, bool skip_belligerence_scripts,
                                           bool skip_mobilization_events) try {
    const FreshMovementAnswers fresh(*game);
    turn_ui().handler_called("handle_declaration_of_war", target_id);
    Game& g = *game;
    TurnUi& ui = turn_ui();
    const bool axis_turn = g.campaign->axis_turn;
    if (!skip_join) handle_country_join(target_id, axis_turn ? Game::allied_alignment : Game::axis_alignment);
    go_to_war(g, target_id, declarer_id);
    if (Game::is_minor_country_id(target_id)) {
        const int32_t parent = g.country(target_id)->parent_id;
        if (g.country(parent)->mobilization == Game::full_mobilization) go_to_war(g, parent, declarer_id);
    }
    const bool replayed_for_player = playing_replay && !ai_turn;
    if (!skip_summary && !replayed_for_player) {
        const Array<std::string> names = country_names();
        activity_summary_list.push_back({names.item(declarer_id) + " " + localized_text("#DECLARED_WAR_ON=") +
                                             " " + names.item(target_id),
                                         target_id});
    }
    if (!replayed_for_player) {
        if (!skip_mobilization_events) run_political_mobilization_events(*this, 1, target_id);
        if (!skip_belligerence_scripts) handle_belligerence_scripts(0);
        handle_unit_script_for_country_join(true);
    }
    g.calculate_fog_of_war(false);
    if (playing_replay) g.calculate_ai_fog_of_war(false);
    ui.verify_mirror_status_of_unit_map();
    handle_active_convoy_event_list(false);
    handle_inactive_convoy_event_list(false);
    ui.set_flag_tool_tips();
}
QZ7_TURN_GUARD("handle_declaration_of_war")

}  // namespace qz7
