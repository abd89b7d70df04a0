// Saving and loading a game against the computer: the record of the running game, the save folder and
// its files, the autosave at the start of the player's halves, and the start of a game from a save.
#include <algorithm>
#include <filesystem>

#include "app/main_window.h"
#include "app/failure_handling.h"
#include "engine/core/deep.h"
#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "engine/core/paged_grid.h"
#include "engine/game.h"
#include "engine/records/kept_slots.h"
#include "engine/store/network_autosave.h"
#include "engine/store/saved_game_checks.h"
#include "engine/store/stored_files.h"
#include "turn/kept_game_state.h"
#include "turn/turn_guard.h"

namespace qz7 {
namespace {

Ref<List<std::string>> summary_texts(const SummaryList& list) {
    auto texts = make_ref<List<std::string>>();
    for (const SummaryEntry& e : list) texts->extend(e.text);
    return texts;
}

Ref<List<int32_t>> summary_countries(const SummaryList& list) {
    auto ids = make_ref<List<int32_t>>();
    for (const SummaryEntry& e : list) ids->extend(e.country_id);
    return ids;
}

// A summary list back from its texts and their countries; a list of countries that does not match the
// texts (a file without them) gives each line no country.
SummaryList summary_list(const Ref<List<std::string>>& texts, const Ref<List<int32_t>>& countries) {
    SummaryList list;
    if (!texts) return list;
    const bool with_ids = countries && countries->count() == texts->count();
    for (int32_t i = 1; i <= texts->count(); ++i)
        list.push_back({texts->i_th(i), with_ids ? countries->i_th(i) : 0});
    return list;
}


// Slots the rules walk together, index for index or entry for entry: a file without one of them has
// the others made fresh with it, or they would stand beside a partner that does not match them.
constexpr std::string_view kGameSlotGroups[][3] = {
    {"active_convoy_event_list", "active_convoy_event_path_list", ""},
    {"inactive_convoy_event_list", "inactive_convoy_event_path_list", "inactive_special_convoy_event_list"},
    {"sub_to_be_moved_list", "sub_to_be_moved_convoy_list", ""},
};
constexpr std::string_view kWindowSlotGroups[][3] = {{"plan_list", "plan_size_list", ""}};

// The slots of a saved state to put back: those the file holds, less the partners of the ones it
// does not.
template <size_t N>
NamedSlots slots_to_put_back(const NamedSlots& held, const std::string_view (&groups)[N][3]) {
    NamedSlots out = held;
    for (const auto& group : groups) {
        bool whole = true;
        for (std::string_view name : group)
            if (!name.empty() && !held.contains(name)) whole = false;
        if (whole) continue;
        for (std::string_view name : group)
            if (!name.empty()) out.erase(std::string(name));
    }
    return out;
}

// Puts the saved game's working state into a game made fresh on its campaign, slot by slot: a slot the
// file holds takes its object, one it does not hold is made as a new game's start makes it (with its
// partners): the connection maps and the supply map the start calculates are calculated from the
// saved map; the rest start as a new game has them before its first turn, which the turn's own steps
// fill before they read them. The slots were checked on reading.
bool put_kept_state_into(Game& g, const NamedKeptSlots& named) {
    const NamedSlots slots = slots_to_put_back(named.game, kGameSlotGroups);
    if (!put_back_named_game_slots(g, slots)) return false;
    // The connection maps in the order the start calculates them, then the two in use as the start
    // sets them; the ones the file holds stay as they were saved.
    using Calculation = void (Game::*)();
    constexpr std::pair<std::string_view, Calculation> kConnectionMaps[] = {
        {"land_connection_map_without_neutral_tiles", &Game::calculate_land_connection_map_without_neutral_tiles},
        {"land_connection_map_with_neutral_tiles", &Game::calculate_land_connection_map_with_neutral_tiles},
        {"land_connection_map_with_full_mobilization", &Game::calculate_land_connection_map_with_full_mobilization},
        {"land_connection_map_without_enemy_tiles", &Game::calculate_land_connection_map_without_enemy_tiles},
        {"naval_connection_map_with_blocking_tiles_and_ports",
         &Game::calculate_naval_connection_map_with_blocking_tiles_and_ports},
        {"naval_connection_map_without_blocking_tiles_and_ports",
         &Game::calculate_naval_connection_map_without_blocking_tiles_and_ports},
        {"naval_connection_map_with_blocking_tiles", &Game::calculate_naval_connection_map_with_blocking_tiles},
    };
    for (const auto& [name, calculate] : kConnectionMaps)
        if (!slots.contains(name)) (g.*calculate)();
    if (!slots.contains("land_connection_map")) g.set_land_connection_map(g.land_connection_map_without_neutral_tiles);
    if (!slots.contains("naval_connection_map"))
        g.set_naval_connection_map(g.naval_connection_map_with_blocking_tiles_and_ports);
    // The supply map of the side to move, which the start calculates for the player to see.
    if (!slots.contains("supply_map")) g.calculate_map_supply(g.campaign->axis_turn);
    return true;
}

// The position of a slot in the table's order, counted from 1.
int32_t slot_index(std::span<const KeptSlot> table, std::string_view name) {
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].name == name) return static_cast<int32_t>(i) + 1;
    throw RuntimeFailure("No kept slot \"" + std::string(name) + "\"");
}

}  // namespace

std::string MainWindow::save_folder() {
    const std::string name = localized_text("#SAVE=");
    if (!is_plain_file_name(name)) throw RuntimeFailure("Not a plain folder name for the saved games: \"" + name + "\"");
    return execution_path() + name + "\\";
}

std::string MainWindow::autosave_path() {
    const std::string name = localized_text("#AUTOSAVE=");
    if (!is_plain_file_name(name)) throw RuntimeFailure("Not a plain file name for the autosave: \"" + name + "\"");
    return save_folder() + name + kSavedGameExtension;
}

void MainWindow::remove_unfinished_saves() {
    remove_unfinished_files(host_path(save_folder()));
}

bool MainWindow::is_autosave_name(const std::string& name) { return name == localized_text("#AUTOSAVE="); }

std::string MainWindow::save_path(const std::string& name) {
    if (!is_plain_file_name(name)) throw RuntimeFailure("Not a name a saved game can have: \"" + name + "\"");
    return save_folder() + name + kSavedGameExtension;
}

std::string MainWindow::default_save_name() {
    if (!game) throw RuntimeFailure("No game is running");
    const Campaign& c = *game->campaign;
    const bool player_axis = !game->options->axis_ai;
    return qz7::default_save_name(c.name, c.date, month_names().item(c.date.month()),
                                  localized_text(player_axis ? "#AXIS=" : "#ALLIES="));
}

bool MainWindow::save_exists(const std::string& name) {
    std::error_code ec;
    return std::filesystem::exists(host_path(save_path(name)), ec);
}

Ref<SavedGame> MainWindow::make_saved_game() { return saved_game_record(true); }

Ref<SavedGame> MainWindow::saved_game_of_own_state() { return saved_game_record(false); }

Ref<SavedGame> MainWindow::saved_game_record(bool copied_state) {
    if (!game) throw RuntimeFailure("No game is running");
    Game& g = *game;
    // One copy of everything, so that what the campaign and the kept state share stays shared (or the
    // objects themselves, which share it already).
    auto roots = make_ref<List<Ref<Object>>>();
    roots->extend(Ref<Object>(kept_game_references(g)));
    roots->extend(Ref<Object>(kept_window_references(*this)));
    roots->extend(Ref<Object>(verification));
    const auto copied = copied_state ? deep_copy(roots) : roots;
    const auto game_references = copied->i_th(1).as<List<Ref<Object>>>();
    const auto window_references = copied->i_th(2).as<List<Ref<Object>>>();

    auto victory = make_ref<List<std::string>>();
    for (const std::string& s : victory_summary_list) victory->extend(s);
    auto replays = make_ref<SavedGame::ReplayList>();
    if (const auto kept =
            window_references->i_th(slot_index(kept_window_slots(), "replay_list")).as<List<Ref<ReplayStruct>>>())
        for (const Ref<ReplayStruct>& r : *kept) replays->extend(r);

    auto saved = SavedGame::make(
        game_references->i_th(1).as<Campaign>(), Ref<Campaign>(), game_references->i_th(2).as<Options>(),
        local_now().date, kProgramVersion, copied->i_th(3).as<Verification>(), summary_texts(losses_summary_list),
        summary_texts(activity_summary_list), summary_texts(research_summary_list), victory, victory_event_image,
        victory_event_sound, reloads_count, reset_reloads_count, replays, StoredTime::make(master_play_time),
        StoredTime::make(play_time));

    auto k = make_ref<SavedGameState>();
    k->start_campaign_file = start_campaign_file;
    k->random_value = g.rnd.item();
    k->random_steps_low = static_cast<int32_t>(static_cast<uint32_t>(g.rnd.steps() & 0xffffffffu));
    k->random_steps_high = static_cast<int32_t>(g.rnd.steps() >> 32);
    k->kept_layout = kKeptStateLayout;
    k->game_references = game_references;
    k->window_references = window_references;
    k->game_reference_names = kept_game_slot_names();
    k->window_reference_names = kept_window_slot_names();
    k->combat_mode = g.combat_mode;
    k->attacker_suppression = g.attacker_suppression;
    k->defender_suppression = g.defender_suppression;
    k->attacker_type_value = g.attacker_type_value;
    k->defender_type_value = g.defender_type_value;
    k->map_offset_x = map_offset_x;
    k->map_offset_y = map_offset_y;
    k->game_menu_buttons_offset = game_menu_buttons_offset;
    k->last_game_menu_buttons_offset = last_game_menu_buttons_offset;
    k->unit_controlled_movement_weight = unit_controlled_movement_weight;
    k->new_units_dialog_skipped = new_units_dialog_skipped;
    k->turn_start_pending = autosaving_turn_start;
    k->ai_turn = ai_turn;
    k->playing_replay = playing_replay;
    k->run_end_turn = run_end_turn;
    k->logo_drawn_once = logo_drawn_once;
    k->splash_summary_dialog_popup = splash_summary_dialog_popup;
    k->losses_summary_countries = summary_countries(losses_summary_list);
    k->activity_summary_countries = summary_countries(activity_summary_list);
    k->research_summary_countries = summary_countries(research_summary_list);
    k->missed_splash_texts = summary_texts(missed_splash_list);
    k->missed_splash_countries = summary_countries(missed_splash_list);
    k->old_losses_summary_texts = summary_texts(old_losses_summary_list);
    k->old_losses_summary_countries = summary_countries(old_losses_summary_list);
    k->old_activity_summary_texts = summary_texts(old_activity_summary_list);
    k->old_activity_summary_countries = summary_countries(old_activity_summary_list);
    k->old_research_summary_texts = summary_texts(old_research_summary_list);
    k->old_research_summary_countries = summary_countries(old_research_summary_list);
    k->game_menu_button_states = make_ref<Array<int32_t>>(game_menu_button_states);
    k->convoy_mpp_sent_array = make_ref<Array<int32_t>>(convoy_mpp_sent_array);
    k->convoy_mpp_lost_array = make_ref<Array<int32_t>>(convoy_mpp_lost_array);
    saved->kept_state = k;
    return saved;
}

std::string MainWindow::save_game_as(const std::string& name) {
    // The autosave's file is the game's own, overwritten at the next half without a question.
    if (is_autosave_name(name)) throw RuntimeFailure("\"" + name + "\" is the autosave's name");
    const std::string path = save_path(name);
    try {
        make_folder(save_folder());
        remove_unfinished_saves();
        // Written at once, while the game waits: the game's own objects, not a copy. A record the load
        // would refuse is not written, and the player is told why.
        const Ref<SavedGame> saved = saved_game_of_own_state();
        write_saved_game(*saved, path);
    } catch (const RuntimeFailure& e) {
        append_window_log_line(*this, std::string("FAILED(save_game_as):  ") + e.what());
        throw;
    }
    return path;
}

void MainWindow::autosave_game() {
    if (!game || !game->options->ai || game->campaign->game_over) return;
    struct Waited {
        MainWindow& window;
        std::chrono::steady_clock::time_point since = std::chrono::steady_clock::now();
        ~Waited() { window.autosave_wait = std::chrono::steady_clock::now() - since; }
    } waited{*this};
    finish_autosave();
    if (const std::string notice = take_autosave_failure_notice(); !notice.empty())
        turn_ui().splash_message(5000, notice, 0, "", "");
    // The player's half starts now. Its save is made here, checked and put into memory; a copy of the
    // program writes the bytes into the file, so that the turn does not wait for the disk (the copy's
    // failure goes to the error log, and the game goes on: the player hears of it at the next half).
    try {
        const std::string path = autosave_path();
        const std::string folder = save_folder();
        autosaving_turn_start = true;
        const Ref<SavedGame> saved = saved_game_of_own_state();
        autosaving_turn_start = false;
        // The record's checks are the load's verdict on the bytes, given on the save's own thread while
        // the copy writes them: the file takes its name only once they pass. Only the walk over the
        // game's objects is made here, into the last autosave's buffer (pages the game already has): the
        // file is put together from its pieces (the head, the checksum) on that thread too, before the
        // copy or the verdict reads it, and the folder made and cleared of unfinished saves there before
        // the file is begun.
        StoredGraphPieces pieces = saved_game_pieces(*saved, path, false, autosave_writer.take_spare_bytes());
        std::vector<uint8_t> values = std::move(pieces.values);
        autosave_writer.start(
            host_path(path), std::move(values),
            [path](std::span<const uint8_t> b) { return written_save_refusal(b, path); },
            [head = std::move(pieces)](std::vector<uint8_t>& b) mutable {
                head.values = std::move(b);
                b = join_stored_graph(std::move(head));
            },
            [folder, host_folder = host_path(folder)] {
                make_folder(folder);
                remove_unfinished_files(host_folder);
            });
    } catch (const std::exception& e) {
        autosaving_turn_start = false;
        append_window_log_line(*this, std::string("FAILED(autosave_game):  ") + e.what());
        autosave_failed = true;
    }
}

void MainWindow::finish_autosave() {
    // The window answers its messages while the writer finishes (a load or the list waits for it).
    if (const std::optional<std::string> failure =
            autosave_writer.finish([this] { turn_ui().process_pending_message(); })) {
        append_window_log_line(*this, "FAILED(finish_autosave):  " + *failure);
        autosave_failed = true;
    }
    // A save the load would refuse was never named: the autosave's own failure, as when it is made.
    if (const std::optional<std::string> refused = autosave_writer.take_refusal()) {
        append_window_log_line(*this, "FAILED(autosave_game):  " + *refused);
        autosave_failed = true;
    }
}

std::string MainWindow::take_autosave_failure_notice() {
    if (!autosave_failed) return "";
    autosave_failed = false;
    bool older = false;
    try {
        std::error_code ec;
        older = std::filesystem::is_regular_file(host_path(autosave_path()), ec);
    } catch (const RuntimeFailure&) {
        // No autosave can have a name that is not one plain file name.
    }
    return localized_text(older ? "#AUTOSAVE_FAILED=" : "#AUTOSAVE_FAILED_NONE=");
}

SaveCheckPlace MainWindow::saved_game_check_place() {
    return {execution_path() + localized_text("#CAMPAIGNS=") + "\\"};
}

std::vector<SavedGameListing> MainWindow::saved_game_listings() {
    finish_autosave();
    // Each file by its summary: the whole file is read and checked once, when it is loaded.
    return list_saved_games(save_folder(), localized_text("#AUTOSAVE="), saved_game_check_place());
}

SavedGameRead MainWindow::read_saved_game_for_loading(const std::string& path) {
    finish_autosave();
    // The reading gives the one verdict of the saved-game checks, which the save is held to as well.
    return read_saved_game(path, saved_game_check_place());
}

void MainWindow::start_game_from_saved_state(const Ref<SavedGame>& saved, const GameStartSettings& s) try {
    if (!saved || !saved->campaign || !saved->options) throw RuntimeFailure("The saved game holds no campaign");
    const SavedGame& sv = *saved;
    const Ref<Game> loaded = Game::make(sv.campaign, sv.options, execution_path());
    Game& g = *loaded;
    if (!g.missing_sprite_data_files().empty())
        throw RuntimeFailure("The stored sprite lists of the program are missing");
    const SavedGameState* k = sv.kept_state.get();
    NamedKeptSlots named;
    if (k) {
        // A record that did not come through the reading's checks meets the record's own here (its
        // campaign is the game's, and the game's start fails on one that cannot carry it).
        std::vector<std::string> problems = saved_game_problems(*saved);
        if (problems.empty()) problems = kept_state_problems(sv);
        if (!problems.empty())
            throw RuntimeFailure("The saved game's working state does not fit its campaign: " + problems.front());
        named = named_kept_slots(*k);
    }
    if (k && named.has_game) {
        if (!put_kept_state_into(g, named)) throw RuntimeFailure("The saved game's working state does not fit its campaign");
        const int64_t steps = (static_cast<int64_t>(k->random_steps_high) << 32) |
                              static_cast<int64_t>(static_cast<uint32_t>(k->random_steps_low));
        g.rnd.set_state(k->random_value, steps);
        g.combat_mode = k->combat_mode;
        g.attacker_suppression = k->attacker_suppression;
        g.defender_suppression = k->defender_suppression;
        g.attacker_type_value = k->attacker_type_value;
        g.defender_type_value = k->defender_type_value;
    } else {
        // A record without the working state: the connection maps and supply as a game's start makes them.
        g.calculate_every_connection_map();
        g.calculate_axis_resource_strength();
        g.calculate_allied_resource_strength();
        g.calculate_map_supply(g.campaign->axis_turn);
        g.calculate_axis_supply();
        g.calculate_allied_supply();
    }
    // The window's lists and summaries of a fresh game first: a save without them keeps these.
    fresh_window_lists(*this);
    if (k && named.has_window && !put_back_named_window_slots(*this, slots_to_put_back(named.window, kWindowSlotGroups)))
        throw RuntimeFailure("The saved game's turn lists do not fit the game");

    game = loaded;
    last_turn_summary = s.last_turn_summary;
    messages_popups = s.messages_popups;
    quick_animation = s.quick_animation;
    quick_logic = s.quick_logic;
    messages_ai_turn = s.messages_ai_turn;
    g.set_debug_ai(debug_ai);
    g.set_quick_logic(quick_logic);
    start_campaign_file = k ? k->start_campaign_file : std::string();
    last_campaign = Ref<Campaign>();
    verification = sv.verification;

    losses_summary_list = summary_list(sv.losses_summary_list, k ? k->losses_summary_countries : nullptr);
    activity_summary_list = summary_list(sv.activity_summary_list, k ? k->activity_summary_countries : nullptr);
    research_summary_list = summary_list(sv.research_summary_list, k ? k->research_summary_countries : nullptr);
    if (sv.victory_summary_list)
        for (const std::string& t : *sv.victory_summary_list) victory_summary_list.push_back(t);
    victory_event_image = sv.victory_event_image;
    victory_event_sound = sv.victory_event_sound;
    game_menu_button_states.fill(0);
    convoy_mpp_sent_array.fill(0);
    convoy_mpp_lost_array.fill(0);
    new_units_dialog_skipped = false;
    bool turn_start_pending = !k;
    if (k) {
        missed_splash_list = summary_list(k->missed_splash_texts, k->missed_splash_countries);
        old_losses_summary_list = summary_list(k->old_losses_summary_texts, k->old_losses_summary_countries);
        old_activity_summary_list = summary_list(k->old_activity_summary_texts, k->old_activity_summary_countries);
        old_research_summary_list = summary_list(k->old_research_summary_texts, k->old_research_summary_countries);
        const auto put = [](Array<int32_t>& to, const Ref<Array<int32_t>>& from) {
            if (from && from->lower() == to.lower() && from->upper() == to.upper()) to = *from;
        };
        put(game_menu_button_states, k->game_menu_button_states);
        put(convoy_mpp_sent_array, k->convoy_mpp_sent_array);
        put(convoy_mpp_lost_array, k->convoy_mpp_lost_array);
        map_offset_x = k->map_offset_x;
        map_offset_y = k->map_offset_y;
        game_menu_buttons_offset = k->game_menu_buttons_offset;
        last_game_menu_buttons_offset = k->last_game_menu_buttons_offset;
        unit_controlled_movement_weight = k->unit_controlled_movement_weight;
        new_units_dialog_skipped = k->new_units_dialog_skipped;
        logo_drawn_once = k->logo_drawn_once;
        splash_summary_dialog_popup = k->splash_summary_dialog_popup;
        turn_start_pending = k->turn_start_pending;
    }
    reloads_count = 0;
    reset_reloads_count = false;
    master_play_time = sv.master_play_time ? sv.master_play_time->value : Time{};
    play_time = sv.play_time ? sv.play_time->value : Time{};

    // The half of the turn it was saved in.
    run_end_turn = k && k->run_end_turn;
    ai_turn = k && k->ai_turn;
    playing_replay = k && k->playing_replay;
    processing_events = false;
    // Nothing is selected, moving or placed in a loaded game, whatever the window's last game left.
    terrain_position_selected = false;
    selected_unit_is_moveable = false;
    unit_position_selected = false;
    resource_position_selected = false;
    unit_moved = false;
    unit_permanently_moved = false;
    placing_new_unit = false;
    operating_unit = false;
    unloading_unit = false;
    temporarily_hiding_units = false;
    ai_quit_requested = false;
    unit_flash_timer = VornTimer::make(500);
    g.movement_state_changed();
    loaded_turn_start_pending = turn_start_pending;
} QZ7_TURN_GUARD("start_game_from_saved_state")

void MainWindow::start_loaded_turn() try {
    TurnUi& ui = turn_ui();
    ui.draw_map_on_mini_map_dc();
    ui.verify_mirror_status_of_unit_map();
    if (loaded_turn_start_pending) {
        loaded_turn_start_pending = false;
        if (ui.window_visible_and_focused()) run_turn_start_scripts();
        else new_units_dialog_skipped = true;
    }
    ui.change_cursor_to_default();
} QZ7_TURN_GUARD("start_loaded_turn")

}  // namespace qz7
