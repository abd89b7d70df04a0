// The whole saved record held to the load's checks: each edit of a real save of a game against the
// computer is refused with its reason, or shown harmless by the ends played after its load; a save of
// a state the load would refuse is never written.
#include "engine/store/saved_game_checks.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/deep.h"
#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "engine/records/field_ranges.h"
#include "engine/records/replay_types.h"
#include "engine/store/stored_files.h"
#include "engine/store/writer.h"
#include "tests/fixtures/turn/unit_ledger.h"
#include "tests/turn/turn_test_support.h"

namespace qz7::testing {
namespace {

namespace fs = std::filesystem;

// The small campaign with the computer playing the Axis in full, the player the Allies.
HeadlessStart against_the_computer() {
    HeadlessStart how = computer_against_computer();
    how.debug_ai = false;
    how.axis_ai = true;
    return how;
}

constexpr int32_t kEndsBeforeTheSave = 4;
constexpr int32_t kEndsAfterTheLoad = 10;

// A game a few ends on, in the player's half.
void play_to_a_save(HeadlessGame& g) {
    g.ui->keep_trace = false;
    g.start(campaign_from_toml(kTurnCampaign), against_the_computer());
    ASSERT_EQ(g.run(kEndsBeforeTheSave), kEndsBeforeTheSave);
    if (g.window.ai_turn) g.run(1);
    ASSERT_FALSE(g.window.ai_turn);
}

std::string refusal_words(SaveRefusal r) {
    switch (r) {
        case SaveRefusal::damaged:
            return "the file is damaged or incomplete";
        case SaveRefusal::out_of_range:
            return "the file holds values the game does not allow";
        case SaveRefusal::newer_version:
            return "the game was saved by a newer version of the program";
        case SaveRefusal::not_against_computer:
            return "the game is not one against the computer";
        default:
            return "";
    }
}

struct RecordCase {
    const char* what;
    // none: the load takes it and the game plays on cleanly.
    SaveRefusal refusal;
    // What the brackets after the refusal hold, in part.
    const char* reason;
    std::function<void(SavedGame&)> edit;
};

class SavedRecordTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(SavedRecordTest, IsRefusedWithItsReasonOrPlaysOn) {
    const RecordCase& c = GetParam();
    HeadlessGame g;
    play_to_a_save(g);
    if (HasFatalFailure()) return;
    (void)g.save_bytes("good");
    ASSERT_TRUE(g.window.read_saved_game_for_loading(g.window.save_path("good")));

    const Ref<SavedGame> saved = g.window.make_saved_game();
    c.edit(*saved);
    const std::vector<uint8_t> bad = write_stored_graph(*saved);
    const std::string path = g.window.save_path("bad");
    replace_file(host_path(path), bad);
    const SavedGameRead read = g.window.read_saved_game_for_loading(path);
    if (c.refusal == SaveRefusal::none) {
        ASSERT_TRUE(read) << read.message;
        HeadlessGame loaded;
        loaded.ui->keep_trace = false;
        loaded.load(read.saved, against_the_computer());
        EXPECT_EQ(loaded.run(kEndsAfterTheLoad), kEndsAfterTheLoad);
        EXPECT_EQ(loaded.error_log_lines(), std::vector<std::string>{});
        // And the game's own save of it reads back.
        (void)loaded.save_bytes("after");
        const SavedGameRead again =
            loaded.window.read_saved_game_for_loading(loaded.window.save_path("after"));
        EXPECT_TRUE(again) << again.message;
        return;
    }
    EXPECT_FALSE(read);
    EXPECT_EQ(read.refusal, c.refusal) << read.message;
    const std::string lead = "\"bad.sav\": " + refusal_words(c.refusal) + " (";
    EXPECT_EQ(read.message.substr(0, lead.size()), lead) << read.message;
    EXPECT_NE(read.message.find(c.reason, lead.size()), std::string::npos) << read.message;
    EXPECT_EQ(read.message.back(), ')') << read.message;
    EXPECT_EQ(read_whole_file(host_path(path), 64u << 20), bad) << "the file is kept as it was";
}

// The kept slot of that name in a record of this program's layout.
Ref<Object>& kept(SavedGame& s, std::string_view name) {
    SavedGameState& k = *s.kept_state;
    for (auto [names, objects] : {std::pair{k.game_reference_names, k.game_references},
                                  std::pair{k.window_reference_names, k.window_references}})
        for (int32_t i = 1; i <= names->count(); ++i)
            if (names->i_th(i) == name) return objects->i_th(i);
    throw std::runtime_error("no kept slot " + std::string(name));
}
template <class L>
L& kept_list(SavedGame& s, std::string_view name) {
    const Ref<L> list = kept(s, name).as<L>();
    if (!list) throw std::runtime_error("the kept slot " + std::string(name) + " is empty");
    return *list;
}
void set_kept(SavedGame& s, std::string_view name, const Ref<Object>& object) { kept(s, name) = object; }
List<Ref<ReplayStruct>>& kept_replays(SavedGame& s) { return kept_list<List<Ref<ReplayStruct>>>(s, "replay_list"); }

constexpr const char* kReplayStepKept =
    "the kept slot \"replay_list\" holds 1 replay step, which a game with no opponent at another machine never keeps";

Ref<ReplayStruct> replay_step(int32_t type, std::optional<MapPosition> from, std::optional<MapPosition> to,
                              const Ref<Unit>& unit) {
    const int32_t country = unit ? unit->country_id : 0;
    return ReplayStruct::make(from, to, 0, 0, 0, 0, type, country, Ref<List<MapPosition>>(), unit, false, false);
}

// The first unit on the saved map and its cell.
std::pair<MapPosition, Ref<Unit>> first_unit(SavedGame& s) {
    const auto& units = *s.campaign->unit_map;
    for (int32_t y = 0; y < units.height(); ++y)
        for (int32_t x = 0; x < units.width(); ++x)
            if (const Ref<Unit> u = units.item(x, y)) return {MapPosition{x, y}, u};
    throw std::runtime_error("no unit on the map");
}

void every_cell_one_tile(SavedGame& s) {
    Map<Ref<Tile>>& tiles = *s.campaign->tile_map;
    const Ref<Tile> first = tiles.item(0, 0);
    for (int32_t y = 0; y < tiles.height(); ++y)
        for (int32_t x = 0; x < tiles.width(); ++x) tiles.put(first, x, y);
}

const RecordCase kRecordCases[] = {
    {"difficulty at the top of 32 bits", SaveRefusal::out_of_range,
     "options difficulty 2147483647 is outside -2..2",
     [](SavedGame& s) { s.options->difficulty = std::numeric_limits<int32_t>::max(); }},
    {"difficulty far below nothing", SaveRefusal::out_of_range, "options difficulty -1000 is outside -2..2",
     [](SavedGame& s) { s.options->difficulty = -1000; }},
    {"experience bonus 1e30", SaveRefusal::out_of_range,
     "options computer_experience_bonus 1e+30 is outside 0..2",
     [](SavedGame& s) { s.options->computer_experience_bonus = 1e30f; }},
    {"experience bonus NaN", SaveRefusal::out_of_range,
     "options computer_experience_bonus nan is outside 0..2",
     [](SavedGame& s) { s.options->computer_experience_bonus = std::numeric_limits<float>::quiet_NaN(); }},
    // The side dialog offers the levels -2 .. 2 and the bonus 0 .. 2: nothing in the program sets more.
    {"difficulty one above the dialog's", SaveRefusal::out_of_range, "options difficulty 3 is outside -2..2",
     [](SavedGame& s) { s.options->difficulty = 3; }},
    {"difficulty one below the dialog's", SaveRefusal::out_of_range, "options difficulty -3 is outside -2..2",
     [](SavedGame& s) { s.options->difficulty = -3; }},
    {"experience bonus a step above the dialog's", SaveRefusal::out_of_range,
     "options computer_experience_bonus 2.5 is outside 0..2",
     [](SavedGame& s) { s.options->computer_experience_bonus = 2.5f; }},
    {"the lowest level", SaveRefusal::none, "", [](SavedGame& s) { s.options->difficulty = -2; }},
    {"experience bonus below nothing", SaveRefusal::out_of_range,
     "options computer_experience_bonus -50 is outside",
     [](SavedGame& s) { s.options->computer_experience_bonus = -50.0f; }},
    {"a network game", SaveRefusal::not_against_computer, "a network or e-mail game",
     [](SavedGame& s) { s.options->network = true; }},
    {"an e-mail game", SaveRefusal::not_against_computer, "a network or e-mail game",
     [](SavedGame& s) { s.options->email = true; }},
    {"a version with a sign", SaveRefusal::damaged, "v-1.00",
     [](SavedGame& s) { s.version = "v-1.00"; }},
    {"a minor version with a sign", SaveRefusal::damaged, "v1.-5",
     [](SavedGame& s) { s.version = "v1.-5"; }},
    {"no verification", SaveRefusal::damaged, "no record of the campaign file",
     [](SavedGame& s) { s.verification = Ref<Verification>(); }},
    {"a date of year 0", SaveRefusal::damaged, "the campaign's date 0000-08-01 is outside its start and end",
     [](SavedGame& s) { s.campaign->date = Date::make(0, 8, 1); }},
    {"a date before the start", SaveRefusal::damaged,
     "the campaign's date 1900-08-01 is outside its start and end",
     [](SavedGame& s) { s.campaign->date = Date::make(1900, 8, 1); }},
    {"a date long after the end", SaveRefusal::damaged,
     "the campaign's date 1930-08-01 is outside its start and end",
     [](SavedGame& s) { s.campaign->date = Date::make(1930, 8, 1); }},
    // The end of turn that passes the end date ends the game: one still in play stands at it at the latest.
    {"a date a year past the end in a game in play", SaveRefusal::damaged,
     "is outside its start and end",
     [](SavedGame& s) { s.campaign->date = s.campaign->end_date.plus_days(limits::kLongestTurn); }},
    {"a date a day past the end in a game in play", SaveRefusal::damaged, "of a game in play",
     [](SavedGame& s) { s.campaign->date = s.campaign->end_date.plus_days(1); }},
    {"an end before the start", SaveRefusal::damaged, "does not come after its start_date",
     [](SavedGame& s) { s.campaign->end_date = s.campaign->start_date; }},
    {"one tile in every cell", SaveRefusal::damaged, "cell (1, 0) holds the tile of cell (0, 0)",
     every_cell_one_tile},
    {"a random stream count below nothing", SaveRefusal::out_of_range,
     "kept_state random_steps_high -1 is outside 0..2147483647",
     [](SavedGame& s) { s.kept_state->random_steps_high = -1; }},
    {"a combat mode below nothing", SaveRefusal::out_of_range, "kept_state combat_mode -1 is outside",
     [](SavedGame& s) { s.kept_state->combat_mode = -1; }},
    {"a summary line of country 999", SaveRefusal::out_of_range, "999 is outside 0..65",
     [](SavedGame& s) { s.kept_state->losses_summary_countries->extend(999); }},
    {"a clock at hour 25", SaveRefusal::out_of_range, "play_time hour 25 is outside 0..23",
     [](SavedGame& s) { s.play_time->value.hour = 25; }},
    {"a reload count below nothing", SaveRefusal::out_of_range, "reloads_count -1 is outside",
     [](SavedGame& s) { s.set_reloads_count(-1); }},
    {"a treasury below the floor of debt", SaveRefusal::out_of_range, "country 2 mpp -999800011 is outside",
     [](SavedGame& s) { s.campaign->country_array->item(kFrance)->mpp = -limits::kMostDebt - 1; }},
    // The rules charge a treasury without asking (restrengthening, a convoy's sender): a debt past what a
    // purchase may leave is a state of play, saved and taken up like any other.
    {"a treasury deep in debt", SaveRefusal::none, "",
     [](SavedGame& s) { s.campaign->country_array->item(kFrance)->mpp = -3 * limits::kMostMpp; }},
    {"a treasury at the floor of debt", SaveRefusal::none, "",
     [](SavedGame& s) { s.campaign->country_array->item(kFrance)->mpp = -limits::kMostDebt; }},
    // The computer's replay steps are played and cleared in its half, and the player's are recorded only
    // for an opponent at another machine: a step kept in a game against the computer would be played
    // again, at the next end, on a map it was not recorded on.
    {"a kept replay step with no unit", SaveRefusal::damaged, kReplayStepKept,
     [](SavedGame& s) { kept_replays(s).extend(replay_step(replay_type::placement, MapPosition{2, 2}, MapPosition{2, 2}, Ref<Unit>())); }},
    {"a kept replay step of country 0", SaveRefusal::damaged, kReplayStepKept,
     [](SavedGame& s) {
         const Ref<ReplayStruct> r = replay_step(replay_type::declaration_of_war, std::nullopt, std::nullopt, Ref<Unit>());
         r->value_1 = kFrance;
         kept_replays(s).extend(r);
     }},
    {"a kept replay step of a real unit to the map's far corner", SaveRefusal::damaged, kReplayStepKept,
     [](SavedGame& s) {
         const auto [at, unit] = first_unit(s);
         const MapPosition corner{s.campaign->tile_map->width() - 1, s.campaign->tile_map->height() - 1};
         kept_replays(s).extend(replay_step(replay_type::move, at, corner, unit));
     }},
    {"a kept replay step of a real unit with no positions", SaveRefusal::damaged, kReplayStepKept,
     [](SavedGame& s) {
         const auto [at, unit] = first_unit(s);
         kept_replays(s).extend(replay_step(replay_type::move, std::nullopt, std::nullopt, unit));
     }},
    {"a step in the record's own replay list", SaveRefusal::damaged,
     "the saved game's replay_list holds 1 replay step, which a game with no opponent",
     [](SavedGame& s) { s.replay_list->extend(replay_step(replay_type::move, MapPosition{2, 2}, MapPosition{3, 2}, Ref<Unit>())); }},
    // What a kept step holds is held to the table as the record's own numbers are, in any game.
    {"a kept replay step of type 100", SaveRefusal::out_of_range,
     "the kept slot \"replay_list\" 1 type 100 is outside 0..99",
     [](SavedGame& s) { kept_replays(s).extend(replay_step(100, MapPosition{2, 2}, MapPosition{3, 2}, Ref<Unit>())); }},
    {"a kept replay step at the top of 32 bits", SaveRefusal::out_of_range,
     "the kept slot \"replay_list\" 1 value_1 2147483647 is outside",
     [](SavedGame& s) {
         const Ref<ReplayStruct> r = replay_step(replay_type::move, MapPosition{2, 2}, MapPosition{3, 2}, Ref<Unit>());
         r->value_1 = std::numeric_limits<int32_t>::max();
         kept_replays(s).extend(r);
     }},
    {"a move shown with a NaN weight", SaveRefusal::out_of_range,
     "the kept slot \"unit_movement_list\" 1 weight nan is outside 0..",
     [](SavedGame& s) {
         kept_list<List<Ref<MapEdge>>>(s, "unit_movement_list")
             .extend(MapEdge::make({1, 1}, {2, 1}, std::numeric_limits<float>::quiet_NaN()));
     }},
    {"a convoy under way of country 99", SaveRefusal::out_of_range, "country_id 99 is outside 0..65",
     [](SavedGame& s) {
         const Ref<ConvoyEvent> e = make_ref<ConvoyEvent>();
         e->country_id = 99;
         e->transfer_id = kFrance;
         auto path = make_ref<List<MapPosition>>();
         path->extend(MapPosition{0, 0});
         kept_list<List<Ref<ConvoyEvent>>>(s, "active_convoy_event_list").extend(e);
         kept_list<List<Ref<List<MapPosition>>>>(s, "active_convoy_event_path_list").extend(path);
     }},
    {"a landing plan's goal off the map", SaveRefusal::damaged, "goal_position_list 2 (12, -1) is off the map",
     [](SavedGame& s) {
         const Ref<PlanEvent> plan = make_ref<PlanEvent>();
         plan->goal_position_list = make_ref<List<MapPosition>>();
         plan->goal_position_list->extend(MapPosition{2, 2});
         plan->goal_position_list->extend(MapPosition{12, -1});
         auto plans = make_ref<List<Ref<PlanEvent>>>();
         plans->extend(plan);
         auto sizes = make_ref<List<int32_t>>();
         sizes->extend(1);
         set_kept(s, "plan_list", plans);
         set_kept(s, "plan_size_list", sizes);
     }},
    // The plain values the window and the random stream take, the same on a load and a save.
    {"a random stream at its modulus", SaveRefusal::out_of_range, "kept_state random_value 2147483647 is outside 1..2147483646",
     [](SavedGame& s) { s.kept_state->random_value = 2147483647; }},
    {"a game menu page past the last", SaveRefusal::out_of_range, "kept_state game_menu_buttons_offset 6 is outside 0..5",
     [](SavedGame& s) { s.kept_state->game_menu_buttons_offset = 6; }},
    // Nothing of a game against the computer reads the campaign before the last one: the load leaves it.
    {"a last campaign", SaveRefusal::none, "", [](SavedGame& s) { s.last_campaign = deep_copy(s.campaign); }},
};

INSTANTIATE_TEST_SUITE_P(EachEdit, SavedRecordTest, ::testing::ValuesIn(kRecordCases),
                         [](const ::testing::TestParamInfo<RecordCase>& info) {
                             std::string name;
                             for (const char ch : std::string(info.param.what))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// A state the load would refuse, reached in play, is saved nowhere: the player is told why, the error
// log has its line and the older save of that name stays whole.
TEST(SaveBeforeWriting, AStateTheLoadWouldRefuseIsNotWritten) {
    HeadlessGame g;
    play_to_a_save(g);
    if (::testing::Test::HasFatalFailure()) return;
    const std::vector<uint8_t> older = g.save_bytes("kept");
    g.game().options->set_difficulty(-1000);
    EXPECT_FALSE(unreadable_state(g.window).empty()) << "the soaks' check after each end sees it too";
    try {
        g.window.save_game_as("kept");
        ADD_FAILURE() << "the save was written";
    } catch (const RuntimeFailure& e) {
        const std::string why = e.what();
        EXPECT_NE(why.find("\"kept.sav\""), std::string::npos) << why;
        EXPECT_NE(why.find("options difficulty -1000 is outside -2..2"), std::string::npos) << why;
    }
    EXPECT_EQ(read_whole_file(host_path(g.window.save_path("kept")), 64u << 20), older);
    EXPECT_THROW(g.window.save_game_as("fresh"), RuntimeFailure);
    EXPECT_FALSE(fs::exists(host_path(g.window.save_path("fresh"))));
    // The autosave of this half is written meanwhile, its temporary file its writer's own until it ends.
    g.window.finish_autosave();
    for (const auto& entry : fs::directory_iterator(host_path(g.window.save_folder())))
        EXPECT_EQ(entry.path().extension(), ".sav") << "left behind: " << entry.path();
    const std::vector<std::string> log = g.error_log_lines();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("FAILED(save_game_as):  "), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("difficulty -1000"), std::string::npos) << log[0];
    // Back within the table, the game saves again.
    g.game().options->set_difficulty(0);
    EXPECT_NO_THROW(g.window.save_game_as("kept"));
}

TEST(SavedGameVersions, OnlyDigitsRead) {
    EXPECT_EQ(saved_game_version("v1.00"), 10000);
    EXPECT_EQ(saved_game_version("v2.15"), 20015);
    for (const char* text :
         {"v-1.00", "v1.-5", "v+1.00", "v1.+0", "v 1.00", "v1.", "v.1", "1.00", "v1.00 ", "v1.10000"})
        EXPECT_EQ(saved_game_version(text), std::nullopt) << text;
}

}  // namespace
}  // namespace qz7::testing
