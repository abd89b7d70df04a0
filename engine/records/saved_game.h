#pragma once
// SavedGame: the root of a saved game file, the running game's campaign and options with the main
// window's summaries, replay and clocks as they stood when it was saved.
#include <string>

#include "engine/core/list.h"
#include "engine/records/campaign.h"
#include "engine/records/game_list.h"
#include "engine/records/options.h"
#include "engine/records/small_records.h"

namespace qz7 {

// A time of day (or a span of play shorter than a day) as a stored record, for the clocks of a saved
// game.
class StoredTime : public Object {
    QZ7_OBJECT(StoredTime, "TIME")
public:
    Time value;

    static Ref<StoredTime> make(const Time& t);
    void visit_fields(FieldVisitor& v) override;
};

// What a game against the computer keeps outside its campaign and options, stored beside them in a
// saved game so that the game goes on draw for draw as if it had never stopped. A saved game without it
// (the network autosave, an older file) loads with this record's defaults: a fresh random stream and
// the kept state rebuilt as at a game's start.
class SavedGameState : public Object {
    QZ7_OBJECT(SavedGameState, "SAVED_GAME_STATE")
public:
    using Texts = List<std::string>;
    using Integers = List<int32_t>;

    // The campaign file (its name without ".cgn") in the campaigns folder the game was started from;
    // its customisation folder is the one of that name with "_" before it.
    std::string start_campaign_file;
    // The random stream: its value and the number of draws taken, in two halves.
    int32_t random_value = 0;
    int32_t random_steps_low = 0;
    int32_t random_steps_high = 0;
    // The game's state that outlives a step of a turn, slot by slot as engine/records/kept_slots.h
    // lists the slots; shared objects stay shared with the campaign of the saved game, which is stored
    // in the same graph. Each list has the names of its slots beside it, one for each object; a file of
    // layout 0 (written before the slots had names) has none and holds them in a fixed order.
    Ref<List<Ref<Object>>> game_references;
    Ref<List<Ref<Object>>> window_references;
    Ref<Texts> game_reference_names;
    Ref<Texts> window_reference_names;
    int32_t kept_layout = 0;
    int32_t combat_mode = 0;
    bool attacker_suppression = false;
    bool defender_suppression = false;
    float attacker_type_value = 0.0f;
    float defender_type_value = 0.0f;
    // The main window's turn state: the view, the game menu, the summaries with their countries.
    int32_t map_offset_x = 0;
    int32_t map_offset_y = 0;
    int32_t game_menu_buttons_offset = 0;
    int32_t last_game_menu_buttons_offset = 0;
    int32_t unit_controlled_movement_weight = 0;
    bool new_units_dialog_skipped = false;
    // Taken before the scripts of the turn's start had run (the autosave): the load runs them.
    bool turn_start_pending = false;
    // Whose half it is and whether its end is asked for: a game of the player's is saved in his half,
    // with the three False; a game of the computer on both sides may be saved between its ends.
    bool ai_turn = false;
    bool playing_replay = false;
    bool run_end_turn = false;
    bool logo_drawn_once = false;
    bool splash_summary_dialog_popup = false;
    Ref<Integers> losses_summary_countries;
    Ref<Integers> activity_summary_countries;
    Ref<Integers> research_summary_countries;
    Ref<Texts> missed_splash_texts;
    Ref<Integers> missed_splash_countries;
    Ref<Texts> old_losses_summary_texts;
    Ref<Integers> old_losses_summary_countries;
    Ref<Texts> old_activity_summary_texts;
    Ref<Integers> old_activity_summary_countries;
    Ref<Texts> old_research_summary_texts;
    Ref<Integers> old_research_summary_countries;
    Ref<Array<int32_t>> game_menu_button_states;
    Ref<Array<int32_t>> convoy_mpp_sent_array;
    Ref<Array<int32_t>> convoy_mpp_lost_array;

    void visit_fields(FieldVisitor& v) override;
};

class SavedGame : public Object {
    QZ7_OBJECT(SavedGame, "SAVED_GAME")
public:
    using SummaryList = List<std::string>;
    using ReplayList = GameList<Ref<ReplayStruct>>;

    Ref<Campaign> campaign;
    Ref<Campaign> last_campaign;
    Ref<Options> options;
    Date date_stamp;
    std::string version;
    Ref<Verification> verification;
    Ref<SummaryList> losses_summary_list;
    Ref<SummaryList> activity_summary_list;
    Ref<SummaryList> research_summary_list;
    Ref<SummaryList> victory_summary_list;
    std::string victory_event_image;
    std::string victory_event_sound;
    Ref<ReplayList> replay_list;
    Ref<StoredTime> master_play_time;
    Ref<StoredTime> play_time;
    // Ours, after the fields above: void in the network autosave and in files without it.
    Ref<SavedGameState> kept_state;

    // The arguments are in this order, which is not the order of the fields.
    static Ref<SavedGame> make(const Ref<Campaign>& campaign, const Ref<Campaign>& last_campaign,
                               const Ref<Options>& options, const Date& date_stamp, const std::string& version,
                               const Ref<Verification>& verification, const Ref<SummaryList>& losses_summary_list,
                               const Ref<SummaryList>& activity_summary_list,
                               const Ref<SummaryList>& research_summary_list,
                               const Ref<SummaryList>& victory_summary_list, const std::string& victory_event_image,
                               const std::string& victory_event_sound, int32_t reloads_count,
                               bool reset_reloads_count, const Ref<ReplayList>& replay_list,
                               const Ref<StoredTime>& master_play_time, const Ref<StoredTime>& play_time);

    // Stored as given, with no clamp; nothing reads the two values back, so they have no getters.
    void set_reloads_count(int32_t i) { reloads_count_ = i; }
    void set_reset_reloads_count(bool b) { reset_reloads_count_ = b; }

    void visit_fields(FieldVisitor& v) override;

private:
    bool reset_reloads_count_ = false;
    int32_t reloads_count_ = 0;
};

}  // namespace qz7
