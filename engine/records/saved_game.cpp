/*
 * Builds the root record of a saved game and lists the fields of the three saved-game records for
 * a FieldVisitor. SavedGame::make gathers the running game's parts in one object; a SavedGameState
 * is attached separately through kept_state, which make does not touch. From there visit_fields
 * passes on each reference, so the campaign, options, replay, clocks and kept state are reached
 * from the one root. StoredTime wraps a Time so that a clock can be held by reference like the
 * other parts.
 */
#include "engine/records/saved_game.h"

namespace qz7 {

Ref<StoredTime> StoredTime::make(const Time& t) {
    auto r = make_ref<StoredTime>();
    r->value = t;
    return r;
}

// The record has no field called value: the Time is flattened into hour, minute and second, the
// names the TIME ranges use as well.
void StoredTime::visit_fields(FieldVisitor& v) {
    v.field("hour", value.hour);
    v.field("minute", value.minute);
    v.field("second", value.second);
}

// Several neighbours share a type: two campaigns, four summary lists, the image and sound names,
// two clocks. Arguments swapped within such a group still compile, so check a call against the
// order here.
Ref<SavedGame> SavedGame::make(const Ref<Campaign>& campaign, const Ref<Campaign>& last_campaign,
                               const Ref<Options>& options, const Date& date_stamp, const std::string& version,
                               const Ref<Verification>& verification, const Ref<SummaryList>& losses_summary_list,
                               const Ref<SummaryList>& activity_summary_list,
                               const Ref<SummaryList>& research_summary_list,
                               const Ref<SummaryList>& victory_summary_list, const std::string& victory_event_image,
                               const std::string& victory_event_sound, int32_t reloads_count,
                               bool reset_reloads_count, const Ref<ReplayList>& replay_list,
                               const Ref<StoredTime>& master_play_time, const Ref<StoredTime>& play_time) {
    auto s = make_ref<SavedGame>();
    s->campaign = campaign;
    s->last_campaign = last_campaign;
    s->options = options;
    s->date_stamp = date_stamp;
    s->version = version;
    s->verification = verification;
    s->losses_summary_list = losses_summary_list;
    s->activity_summary_list = activity_summary_list;
    s->research_summary_list = research_summary_list;
    s->victory_summary_list = victory_summary_list;
    s->victory_event_image = victory_event_image;
    s->victory_event_sound = victory_event_sound;
    s->set_reloads_count(reloads_count);
    s->set_reset_reloads_count(reset_reloads_count);
    s->replay_list = replay_list;
    s->master_play_time = master_play_time;
    s->play_time = play_time;
    return s;
}

void SavedGame::visit_fields(FieldVisitor& v) {
    visit_value(v, "campaign", campaign);
    visit_value(v, "last_campaign", last_campaign);
    visit_value(v, "options", options);
    v.field("date_stamp", date_stamp);
    v.field("version", version);
    visit_value(v, "verification", verification);
    visit_value(v, "losses_summary_list", losses_summary_list);
    visit_value(v, "activity_summary_list", activity_summary_list);
    visit_value(v, "research_summary_list", research_summary_list);
    visit_value(v, "victory_summary_list", victory_summary_list);
    v.field("victory_event_image", victory_event_image);
    v.field("victory_event_sound", victory_event_sound);
    visit_value(v, "replay_list", replay_list);
    visit_value(v, "master_play_time", master_play_time);
    visit_value(v, "play_time", play_time);
    // The last of the references, before the boolean and the integer; void when no kept state was
    // attached.
    visit_value(v, "kept_state", kept_state);
    v.field("reset_reloads_count", reset_reloads_count_);
    v.field("reloads_count", reloads_count_);
}

void SavedGameState::visit_fields(FieldVisitor& v) {
    // References and texts first, then the booleans, the integers and the reals, as every record keeps them.
    v.field("start_campaign_file", start_campaign_file);
    // A named slot is spread over two lists, its object here and its name below, so code that
    // fills one must fill the other in the same order.
    visit_value(v, "game_references", game_references);
    visit_value(v, "window_references", window_references);
    visit_value(v, "game_reference_names", game_reference_names);
    visit_value(v, "window_reference_names", window_reference_names);
    // Only the countries of the current summaries are here; their texts are SavedGame's losses,
    // activity and research lists. The missed and old summaries below have no place there, so they
    // bring texts and countries together.
    visit_value(v, "losses_summary_countries", losses_summary_countries);
    visit_value(v, "activity_summary_countries", activity_summary_countries);
    visit_value(v, "research_summary_countries", research_summary_countries);
    visit_value(v, "missed_splash_texts", missed_splash_texts);
    visit_value(v, "missed_splash_countries", missed_splash_countries);
    visit_value(v, "old_losses_summary_texts", old_losses_summary_texts);
    visit_value(v, "old_losses_summary_countries", old_losses_summary_countries);
    visit_value(v, "old_activity_summary_texts", old_activity_summary_texts);
    visit_value(v, "old_activity_summary_countries", old_activity_summary_countries);
    visit_value(v, "old_research_summary_texts", old_research_summary_texts);
    visit_value(v, "old_research_summary_countries", old_research_summary_countries);
    visit_value(v, "game_menu_button_states", game_menu_button_states);
    visit_value(v, "convoy_mpp_sent_array", convoy_mpp_sent_array);
    visit_value(v, "convoy_mpp_lost_array", convoy_mpp_lost_array);
    v.field("attacker_suppression", attacker_suppression);
    v.field("defender_suppression", defender_suppression);
    v.field("new_units_dialog_skipped", new_units_dialog_skipped);
    v.field("turn_start_pending", turn_start_pending);
    v.field("ai_turn", ai_turn);
    v.field("playing_replay", playing_replay);
    v.field("run_end_turn", run_end_turn);
    v.field("logo_drawn_once", logo_drawn_once);
    v.field("splash_summary_dialog_popup", splash_summary_dialog_popup);
    v.field("random_value", random_value);
    // The halves form a 64-bit count, and the low one uses all 32 bits, so it can be negative.
    // 5,000,000,000 draws are high 1 and low 705032704; 3,000,000,000 draws are high 0 and low
    // -1294967296.
    v.field("random_steps_low", random_steps_low);
    v.field("random_steps_high", random_steps_high);
    // Visited after the lists it describes, so a check of those lists that depends on the layout
    // has to wait until this field is through.
    v.field("kept_layout", kept_layout);
    v.field("combat_mode", combat_mode);
    v.field("map_offset_x", map_offset_x);
    v.field("map_offset_y", map_offset_y);
    v.field("game_menu_buttons_offset", game_menu_buttons_offset);
    v.field("last_game_menu_buttons_offset", last_game_menu_buttons_offset);
    v.field("unit_controlled_movement_weight", unit_controlled_movement_weight);
    // The two reals close the record, although the class declares them beside the suppression
    // flags.
    v.field("attacker_type_value", attacker_type_value);
    v.field("defender_type_value", defender_type_value);
}

}  // namespace qz7
