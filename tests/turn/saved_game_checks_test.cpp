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

void every_cell_one_tile(SavedGame& s) {
    Map<Ref<Tile>>& tiles = *s.campaign->tile_map;
    const Ref<Tile> first = tiles.item(0, 0);
    for (int32_t y = 0; y < tiles.height(); ++y)
        for (int32_t x = 0; x < tiles.width(); ++x) tiles.put(first, x, y);
}

const RecordCase kRecordCases[] = {
    {"difficulty at the top of 32 bits", SaveRefusal::out_of_range,
     "options difficulty 2147483647 is outside 0..99",
     [](SavedGame& s) { s.options->difficulty = std::numeric_limits<int32_t>::max(); }},
    {"difficulty far below nothing", SaveRefusal::out_of_range, "options difficulty -1000 is outside 0..99",
     [](SavedGame& s) { s.options->difficulty = -1000; }},
    {"experience bonus 1e30", SaveRefusal::out_of_range,
     "options computer_experience_bonus 1e+30 is outside 0..89",
     [](SavedGame& s) { s.options->computer_experience_bonus = 1e30f; }},
    {"experience bonus NaN", SaveRefusal::out_of_range,
     "options computer_experience_bonus nan is outside 0..89",
     [](SavedGame& s) { s.options->computer_experience_bonus = std::numeric_limits<float>::quiet_NaN(); }},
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
        EXPECT_NE(why.find("options difficulty -1000 is outside 0..99"), std::string::npos) << why;
    }
    EXPECT_EQ(read_whole_file(host_path(g.window.save_path("kept")), 64u << 20), older);
    EXPECT_THROW(g.window.save_game_as("fresh"), RuntimeFailure);
    EXPECT_FALSE(fs::exists(host_path(g.window.save_path("fresh"))));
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
