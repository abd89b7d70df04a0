// Saving a game against the computer and taking it up again: the record's round trip, the same game
// after a load in either side's half, the autosave and the error copy made from it, and the saves the
// load refuses.
#include <fcntl.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "app/failure_handling.h"
#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "engine/core/paged_grid.h"
#include "engine/records/field_ranges.h"
#include "engine/store/reader.h"
#include "engine/store/writer.h"
#include "platform/null/null_backend.h"
#include "tests/fixtures/gzip_file.h"
#include "tests/turn/turn_test_support.h"

namespace qz7::testing {
namespace {

namespace fs = std::filesystem;

// The record's bytes with the day of saving fixed, so that two saves of one state compare.
std::vector<uint8_t> record_bytes(MainWindow& window) {
    const Ref<SavedGame> saved = window.make_saved_game();
    saved->date_stamp = Date::make(2000, 1, 1);
    return write_stored_graph(*saved);
}

// The player's game of Europe 1914 with the computer playing its side, weather on: the Allies' player
// by default.
HeadlessStart player_game(bool player_axis, bool fog) {
    HeadlessStart how;
    how.axis_ai = !player_axis;
    how.computer_plays = true;
    how.fake_clock = true;
    how.settings.weather = true;
    how.settings.research = true;
    how.settings.diplomacy = true;
    how.settings.fog_of_war = fog;
    return how;
}

TEST_F(TurnTest, SaveLoadAndSaveAgainGivesTheSameBytes) {
    start();
    headless.run(2);
    ASSERT_FALSE(window().ai_turn);
    const std::vector<uint8_t> first = record_bytes(window());
    const std::vector<uint8_t> file = headless.save_bytes();

    HeadlessGame fresh;
    fresh.load_bytes(file);
    EXPECT_EQ(turn_digest(fresh.window), turn_digest(window()));
    EXPECT_EQ(record_bytes(fresh.window), first);
}

// The autosave's file, its walk made by the game and its head and checksum put to it on the verdict's
// thread, holds the bytes the walk that visits every value as one field gives for its record; so do
// the quick walk's files of the older saves and of the campaign they were played from.
TEST_F(TurnTest, TheAutosaveAndTheFixtureFilesHoldTheBytesOfTheWalkFieldByField) {
    start(player_game(false, true));
    ASSERT_EQ(headless.run(12), 12);
    // The Entente's player's half, after the computer's.
    if (window().ai_turn) headless.run(1);
    ASSERT_FALSE(window().ai_turn);
    window().finish_autosave();
    window().autosave_game();
    window().finish_autosave();
    ASSERT_FALSE(window().autosave_failed);
    window().autosaving_turn_start = true;
    const Ref<SavedGame> record = window().saved_game_of_own_state();
    window().autosaving_turn_start = false;
    const std::vector<uint8_t> walked = write_stored_graph(*record, 0, StoreWalk::every_field_visited);
    const std::string file = read_program_file("save\\autosave.sav");
    EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.end()), walked);

    const std::string folder = QZ7_FIXTURES "/saved_games/";
    for (const char* fixture :
         {"europe1914.cgn.gz", "europe1914_entente_20_ends.sav.gz", "europe1914_entente_30_ends.sav.gz"}) {
        SCOPED_TRACE(fixture);
        const std::shared_ptr<Object> root = read_stored_graph(gunzipped_file(folder + fixture));
        ASSERT_TRUE(root);
        EXPECT_EQ(write_stored_graph(*root), write_stored_graph(*root, 0, StoreWalk::every_field_visited));
    }
}

// A save and the autosave write the game's own objects, the record that a copy of them gives, and
// leave the game as it was.
TEST_F(TurnTest, TheRecordOfTheGamesOwnObjectsIsTheCopiedOne) {
    start();
    headless.run(2);
    const uint64_t before = turn_digest(window());
    const std::vector<uint8_t> copied = record_bytes(window());
    const Ref<SavedGame> own = window().saved_game_of_own_state();
    own->date_stamp = Date::make(2000, 1, 1);
    EXPECT_EQ(write_stored_graph(*own), copied);
    EXPECT_EQ(own->campaign.get(), window().game->campaign.get()) << "the record holds a copy";
    EXPECT_EQ(turn_digest(window()), before);
}

struct SameGameCase {
    bool player_axis;
    bool fog;
    const char* what;
};

class SavedPlayerGameTest : public ::testing::TestWithParam<SameGameCase> {};

// Ends before the save and after it: the computer plays its side in full each time.
constexpr int32_t kEndsBefore = 2;
constexpr int32_t kEndsAfter = 3;

TEST_P(SavedPlayerGameTest, TheLoadedGameGoesOnAsTheUnbrokenOne) {
    const SameGameCase& c = GetParam();
    const HeadlessStart how = player_game(c.player_axis, c.fog);
    std::vector<uint8_t> saved;
    std::vector<uint64_t> unbroken;
    {
        HeadlessGame g;
        g.ui->keep_trace = false;
        g.start(europe_1914_campaign(), how);
        ASSERT_EQ(g.run(kEndsBefore), kEndsBefore);
        // The Entente's player saves in his half, after the computer's.
        if (g.window.ai_turn) g.run(1);
        ASSERT_FALSE(g.window.ai_turn) << "the save is taken in the player's half";
        saved = g.save_bytes();
        for (int32_t e = 0; e < kEndsAfter; ++e) {
            g.run(1);
            unbroken.push_back(g.end_digest());
        }
        unbroken.push_back(g.digest());
        EXPECT_TRUE(g.error_log_lines().empty()) << g.error_log_lines().front();
    }
    HeadlessGame g;
    g.ui->keep_trace = false;
    g.load_bytes(saved, how);
    EXPECT_EQ(g.game().options->fog_of_war, c.fog);
    EXPECT_EQ(g.game().options->axis_ai, !c.player_axis);
    std::vector<uint64_t> loaded;
    for (int32_t e = 0; e < kEndsAfter; ++e) {
        g.run(1);
        loaded.push_back(g.end_digest());
    }
    loaded.push_back(g.digest());
    for (size_t i = 0; i < unbroken.size(); ++i) ASSERT_EQ(loaded[i], unbroken[i]) << "end " << i + 1 << " after the load";
    EXPECT_TRUE(g.error_log_lines().empty()) << g.error_log_lines().front();
}

INSTANTIATE_TEST_SUITE_P(BothSides, SavedPlayerGameTest,
                         ::testing::Values(SameGameCase{false, true, "the Allies' player, fog of war"},
                                           SameGameCase{true, false, "the Axis' player, no fog"}));

TEST_F(TurnTest, TheAutosaveOfEachPlayerHalfLoadsIntoTheTurnsStart) {
    start();
    const std::string autosave = window().autosave_path();
    window().finish_autosave();
    EXPECT_TRUE(fs::exists(host_path(autosave))) << "the first half of the player is saved too";
    headless.run(2);
    ASSERT_FALSE(window().ai_turn);
    window().finish_autosave();
    const std::vector<uint8_t> bytes = read_whole_file(host_path(autosave), 64u << 20);
    const uint64_t now = turn_digest(window());
    // The autosave comes before the turn start's scripts, which the load runs.
    HeadlessGame fresh;
    fresh.load_bytes(bytes, {}, "autosave");
    EXPECT_EQ(fresh.ui->count("on_menu_command_18"), 1) << "the new units command of the turn's start";
    EXPECT_EQ(turn_digest(fresh.window), now);
}

TEST_F(TurnTest, AFatalFailureLeavesTheAutosaveAsTheErrorCopyAndItLoads) {
    start();
    headless.run(2);
    const uint64_t at_autosave = turn_digest(window());
    window().finish_autosave();
    // The error box is the null backend's, closed as soon as it shows.
    EXPECT_EXIT(
        {
            plat::test::use_null_backend().script.expect_message_box("Void reference").press_ok();
            handle_routine_failure(window(), "on_paint", std::make_exception_ptr(RuntimeFailure("Void reference")));
        },
        ::testing::ExitedWithCode(1), "Void reference");
    const std::string copy = window().execution_path() + "ERROR\\ERROR.sav";
    ASSERT_TRUE(fs::exists(host_path(copy)));
    const SavedGameRead read = read_saved_game(copy, {window().execution_path() + "campaigns\\"});
    ASSERT_TRUE(read) << read.message;
    HeadlessGame fresh;
    fresh.load(read.saved);
    EXPECT_EQ(turn_digest(fresh.window), at_autosave);
}

TEST_F(TurnTest, ASaveThatCannotBeWrittenLeavesTheOlderOneAndSaysWhy) {
    start();
    const std::string path = window().save_game_as("kept");
    const std::string older = read_program_file("save\\kept.sav");
    ASSERT_FALSE(older.empty());
    headless.run(2);
    ::chmod(host_path(path).c_str(), 0444);
    try {
        window().save_game_as("kept");
        ADD_FAILURE() << "a read-only save was replaced";
    } catch (const RuntimeFailure& e) {
        EXPECT_NE(std::string(e.what()).find("\"kept.sav\""), std::string::npos) << e.what();
    }
    ::chmod(host_path(path).c_str(), 0644);
    EXPECT_EQ(read_program_file("save\\kept.sav"), older);
    // A folder where the save folder should be: nothing is written, the game goes on.
    fs::rename(host_path(window().save_folder()), host_path(window().execution_path() + "moved"));
    std::ofstream(host_path(window().execution_path() + "save")) << "a file";
    EXPECT_THROW(window().save_game_as("kept"), RuntimeFailure);
    EXPECT_FALSE(window().ai_turn);
}

TEST(SaveNames, PlainNamesOnly) {
    for (const char* name : {"Europe 1914 - 22 May 1915 - Allies", "a", "Über alles", "Europe 1914: Alt"})
        EXPECT_TRUE(is_plain_file_name(name)) << name;
    for (const char* name : {"", ".", "..", "..\\up", "a/b", " lead", "trail ", "dot.", ".hidden", "tab\there"})
        EXPECT_FALSE(is_plain_file_name(name)) << name;
    EXPECT_TRUE(is_plain_file_name(std::string(120, 'x')));
    EXPECT_FALSE(is_plain_file_name(std::string(121, 'x')));
    EXPECT_EQ(default_save_name("Europe 1914", Date::make(1915, 5, 22), "May", "Entente"),
              "Europe 1914 - 22 May 1915 - Entente");
    // A campaign's name may hold what a file name cannot.
    const std::string odd = default_save_name("..\\Up/There: ", Date::make(1915, 5, 22), "May", "Axis");
    EXPECT_TRUE(is_plain_file_name(odd)) << odd;
}

// A save that the load must refuse, made from a good one.
struct BadSave {
    const char* what;
    SaveRefusal refusal;
    std::function<std::vector<uint8_t>(MainWindow&, const std::vector<uint8_t>& good)> make;
};

class BadSaveTest : public TurnTest, public ::testing::WithParamInterface<BadSave> {};

std::vector<uint8_t> record_with(MainWindow& window, const std::function<void(SavedGame&)>& edit) {
    const Ref<SavedGame> saved = window.make_saved_game();
    edit(*saved);
    return write_stored_graph(*saved);
}

TEST_P(BadSaveTest, IsRefusedWithItsReasonAndKept) {
    start();
    // The game as if started from the campaigns folder's "Turn Test.cgn".
    const std::string campaigns = window().execution_path() + "campaigns\\";
    fs::create_directories(host_path(campaigns));
    const std::string cgn = campaigns + "Turn Test.cgn";
    const auto campaign_bytes = write_stored_graph(campaign());
    replace_file(host_path(cgn), campaign_bytes);
    struct stat st {};
    ASSERT_EQ(::stat(host_path(cgn).c_str(), &st), 0);
    window().verification = Verification::make(campaign().name, static_cast<int32_t>(st.st_size),
                                               static_cast<int32_t>(st.st_mtime));
    window().start_campaign_file = "Turn Test";
    const std::vector<uint8_t> good = headless.save_bytes("good");
    ASSERT_TRUE(window().read_saved_game_for_loading(window().save_path("good")));

    const std::vector<uint8_t> bad = GetParam().make(window(), good);
    const std::string path = window().save_path("bad");
    replace_file(host_path(path), bad);
    const SavedGameRead read = window().read_saved_game_for_loading(path);
    EXPECT_FALSE(read);
    EXPECT_EQ(read.refusal, GetParam().refusal) << read.message;
    EXPECT_NE(read.message.find("\"bad.sav\""), std::string::npos) << read.message;
    EXPECT_EQ(read_whole_file(host_path(path), 64u << 20), bad) << "the file is kept as it was";
    EXPECT_FALSE(fs::exists(host_path(window().save_folder() + "bad.tmp")));
    // The listing shows it from its summary: with the same reason wherever the head of the file (the
    // record's, the options', the verification's and the kept state's own values) shows it already,
    // otherwise as a save to load, refused when chosen.
    static const std::set<std::string> shown_at_once = {
        "empty",          "truncated",     "a campaign file renamed",       "newer version",
        "no version",     "a garbled version", "a kept layout of a later version", "a network game",
        "an e-mail game", "no record of its campaign file", "campaign gone", "campaign changed"};
    const auto listed = window().saved_game_listings();
    const auto it = std::find_if(listed.begin(), listed.end(), [](const SavedGameListing& l) { return l.name == "bad"; });
    ASSERT_NE(it, listed.end());
    if (shown_at_once.count(GetParam().what) > 0) EXPECT_NE(it->refusal, SaveRefusal::none) << "listed at once";
    if (it->refusal != SaveRefusal::none) {
        EXPECT_EQ(it->refusal, read.refusal) << it->message;
        EXPECT_EQ(it->message.rfind("\"bad.sav\": ", 0), 0u) << it->message;
    }
    EXPECT_EQ(read_whole_file(host_path(path), 64u << 20), bad) << "the listing keeps the file as it was";
}

// A saved game of the record's own fields alone (the network autosave's, or one written before the kept
// state was stored) loads, with that state rebuilt as at a game's start.
TEST_F(TurnTest, ASaveWithoutItsKeptStateLoadsWithItRebuilt) {
    start();
    headless.run(2);
    const std::vector<uint8_t> bytes = record_with(window(), [](SavedGame& s) { s.kept_state = Ref<SavedGameState>(); });
    HeadlessGame fresh;
    fresh.load_bytes(bytes);
    EXPECT_EQ(fresh.campaign().date, campaign().date);
    EXPECT_EQ(fresh.campaign().axis_turn, campaign().axis_turn);
}

const BadSave kBadSaves[] = {
    {"empty", SaveRefusal::empty, [](MainWindow&, const std::vector<uint8_t>&) { return std::vector<uint8_t>{}; }},
    {"truncated", SaveRefusal::damaged,
     [](MainWindow&, const std::vector<uint8_t>& good) {
         return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
     }},
    {"damaged", SaveRefusal::damaged,
     [](MainWindow&, const std::vector<uint8_t>& good) {
         std::vector<uint8_t> b = good;
         for (size_t i = b.size() / 3; i < b.size() / 3 + 16; ++i) b[i] ^= 0x5a;
         return b;
     }},
    {"a campaign file renamed", SaveRefusal::foreign,
     [](MainWindow& w, const std::vector<uint8_t>&) { return write_stored_graph(*w.game->campaign); }},
    {"newer version", SaveRefusal::newer_version,
     [](MainWindow& w, const std::vector<uint8_t>&) { return record_with(w, [](SavedGame& s) { s.version = "v2.00"; }); }},
    // A version no program writes is no newer version.
    {"no version", SaveRefusal::damaged,
     [](MainWindow& w, const std::vector<uint8_t>&) { return record_with(w, [](SavedGame& s) { s.version = "beta"; }); }},
    {"a garbled version", SaveRefusal::damaged,
     [](MainWindow& w, const std::vector<uint8_t>&) { return record_with(w, [](SavedGame& s) { s.version = "v1.0x"; }); }},
    {"a kept layout of a later version", SaveRefusal::newer_version,
     [](MainWindow& w, const std::vector<uint8_t>&) {
         return record_with(w, [](SavedGame& s) { s.kept_state->kept_layout = kKeptStateLayout + 1; });
     }},
    {"a network game", SaveRefusal::not_against_computer,
     [](MainWindow& w, const std::vector<uint8_t>&) { return record_with(w, [](SavedGame& s) { s.options->network = true; }); }},
    {"an e-mail game", SaveRefusal::not_against_computer,
     [](MainWindow& w, const std::vector<uint8_t>&) { return record_with(w, [](SavedGame& s) { s.options->email = true; }); }},
    {"no record of its campaign file", SaveRefusal::damaged,
     [](MainWindow& w, const std::vector<uint8_t>&) {
         return record_with(w, [](SavedGame& s) { s.verification = Ref<Verification>(); });
     }},
    {"campaign gone", SaveRefusal::campaign_missing,
     [](MainWindow& w, const std::vector<uint8_t>&) {
         return record_with(w, [](SavedGame& s) { s.kept_state->start_campaign_file = "Gone"; });
     }},
    {"campaign changed", SaveRefusal::campaign_changed,
     [](MainWindow& w, const std::vector<uint8_t>&) {
         return record_with(w, [](SavedGame& s) { s.verification->size += 1; });
     }},
    // The combat marks (the twentieth kept reference) as a grid smaller than the map, then as nothing.
    {"a kept grid of another size", SaveRefusal::damaged,
     [](MainWindow& w, const std::vector<uint8_t>&) {
         return record_with(w, [](SavedGame& s) {
             s.kept_state->game_references->put_i_th(Ref<Object>(PagedMap<int32_t>::make(3, 3)), 20);
         });
     }},
    {"a kept grid missing", SaveRefusal::damaged,
     [](MainWindow& w, const std::vector<uint8_t>&) {
         return record_with(w, [](SavedGame& s) { s.kept_state->game_references->put_i_th(Ref<Object>(), 20); });
     }},
    {"a kept list of another class", SaveRefusal::damaged,
     [](MainWindow& w, const std::vector<uint8_t>&) {
         return record_with(w, [](SavedGame& s) {
             s.kept_state->window_references->put_i_th(Ref<Object>(make_ref<List<int32_t>>()), 1);
         });
     }},
    {"a view off the map", SaveRefusal::out_of_range,
     [](MainWindow& w, const std::vector<uint8_t>&) {
         return record_with(w, [](SavedGame& s) { s.kept_state->map_offset_x = 1 << 20; });
     }},
    {"a random stream it never takes", SaveRefusal::out_of_range,
     [](MainWindow& w, const std::vector<uint8_t>&) {
         return record_with(w, [](SavedGame& s) { s.kept_state->random_value = 0; });
     }},
    {"MPP below the floor", SaveRefusal::out_of_range,
     [](MainWindow& w, const std::vector<uint8_t>&) {
         return record_with(w, [](SavedGame& s) { s.campaign->country_array->item(kFrance)->mpp = -limits::kMostDebt - 1; });
     }},
};

INSTANTIATE_TEST_SUITE_P(EachFault, BadSaveTest, ::testing::ValuesIn(kBadSaves),
                         [](const ::testing::TestParamInfo<BadSave>& info) {
                             std::string name;
                             for (const char ch : std::string(info.param.what))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

TEST_F(TurnTest, TheListingPutsTheAutosaveFirstThenTheNewest) {
    start();
    window().save_game_as("older");
    window().save_game_as("newer");
    const std::string folder = host_path(window().save_folder());
    struct timespec times[2] = {{1000, 0}, {1000, 0}};
    ::utimensat(AT_FDCWD, (folder + "/older.sav").c_str(), times, 0);
    const auto listed = window().saved_game_listings();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_TRUE(listed[0].autosave);
    EXPECT_EQ(listed[1].name, "newer");
    EXPECT_EQ(listed[2].name, "older");
    EXPECT_EQ(listed[1].campaign_name, campaign().name);
    EXPECT_EQ(listed[1].game_date, campaign().date);
    EXPECT_EQ(listed[1].player_axis, !game().options->axis_ai);
    EXPECT_EQ(listed[1].refusal, SaveRefusal::none) << listed[1].message;
}

// The listing's summary of a save, read from the head of its file, is what the whole file holds.
TEST_F(TurnTest, TheSummaryOfASaveIsWhatTheWholeFileHolds) {
    start();
    headless.run(3);
    const std::string path = window().save_game_as("summed up");
    const SavedGameListing summary = saved_game_summary(path, window().saved_game_check_place());
    ASSERT_EQ(summary.refusal, SaveRefusal::none) << summary.message;
    const SavedGameRead read = read_saved_game(path, window().saved_game_check_place());
    ASSERT_TRUE(read) << read.message;
    EXPECT_EQ(summary.campaign_name, read.saved->campaign->name);
    EXPECT_EQ(summary.game_date, read.saved->campaign->date);
    EXPECT_NE(summary.game_date, Date::make(1914, 8, 1)) << "the game's own date, three ends on";
    EXPECT_EQ(summary.player_axis, !read.saved->options->axis_ai);
    EXPECT_EQ(summary.saved_on, read.saved->date_stamp);
    EXPECT_GT(summary.modified, 0);
}

// A campaign file whose name holds a colon lists, plays, and its saves (the autosave too) load.
TEST_F(TurnTest, TheSavesOfACampaignFileNamedWithAColonLoad) {
    start();
    const std::string file = "Europe 1914: Alt";
    const std::string campaigns = window().execution_path() + "campaigns\\";
    fs::create_directories(host_path(campaigns));
    const std::string cgn = campaigns + file + ".cgn";
    replace_file(host_path(cgn), write_stored_graph(campaign()));
    struct stat st {};
    ASSERT_EQ(::stat(host_path(cgn).c_str(), &st), 0);
    window().verification =
        Verification::make(file, static_cast<int32_t>(st.st_size), static_cast<int32_t>(st.st_mtime));
    window().start_campaign_file = file;
    headless.run(2);
    ASSERT_FALSE(window().ai_turn);
    window().finish_autosave();
    const std::string saved = window().save_game_as(file + " - a save");
    for (const std::string& path : {saved, window().autosave_path()}) {
        const SavedGameRead read = window().read_saved_game_for_loading(path);
        EXPECT_TRUE(read) << read.message;
    }
    for (const SavedGameListing& l : window().saved_game_listings())
        EXPECT_EQ(l.refusal, SaveRefusal::none) << l.name << ": " << l.message;
}

TEST_F(TurnTest, NoSaveOfThePlayersTakesTheAutosavesName) {
    start();
    window().finish_autosave();
    const std::string autosave = read_program_file("save\\" + window().localized_text("#AUTOSAVE=") + ".sav");
    EXPECT_THROW(window().save_game_as(window().localized_text("#AUTOSAVE=")), RuntimeFailure);
    EXPECT_EQ(read_program_file("save\\" + window().localized_text("#AUTOSAVE=") + ".sav"), autosave);
}

// What interrupted saves left is removed by the next save; the listing and the load remove nothing.
TEST_F(TurnTest, TheNextSaveRemovesWhatInterruptedOnesLeftAndNothingElse) {
    start();
    // The turn's autosave is written beside the game: its file is not what this test counts.
    window().finish_autosave();
    window().save_game_as("damaged");
    const std::string folder = host_path(window().save_folder());
    std::ofstream(folder + "/damaged.sav", std::ios::trunc) << "QZOBJ damaged";
    std::ofstream(folder + "/damaged.tmp") << "the player's own";
    std::ofstream(folder + "/kept.sav.unfinished-a1B2c3") << "QZOBJ";
    std::ofstream(folder + "/kept.sav.a1B2c3") << "the player's own";
    const auto names = [&] {
        std::set<std::string> v;
        for (const auto& e : fs::directory_iterator(folder)) v.insert(e.path().filename().string());
        return v;
    };
    const std::set<std::string> before = names();
    window().saved_game_listings();
    EXPECT_FALSE(window().read_saved_game_for_loading(window().save_path("damaged")));
    EXPECT_EQ(names(), before) << "listing and loading remove nothing";
    window().save_game_as("kept");
    std::set<std::string> after = before;
    after.erase("kept.sav.unfinished-a1B2c3");
    after.insert("kept.sav");
    EXPECT_EQ(names(), after);
}


// Every choice the program offers at a game's start, each in a game of Europe 1914 against the computer:
// the opponent's levels and experience bonuses of the side dialog, and each option of the settings
// turned the other way. Each game plays two ends, its autosave is written and loads, and its save loads
// and plays on.
struct StartChoice {
    std::string what;
    int32_t difficulty = 0;
    float bonus = 0.0f;
    bool GameStartSettings::*option = nullptr;
};

std::string bonus_text(float v) {
    char text[16];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

std::vector<StartChoice> every_start_choice() {
    std::vector<StartChoice> out;
    // Each level with one bonus, every bonus once, and the two far pairings.
    float bonus = 0.0f;
    for (int32_t level = Options::kLowestDifficulty; level <= Options::kHighestDifficulty; ++level) {
        out.push_back({"level " + std::to_string(level) + " bonus " + bonus_text(bonus), level, bonus});
        bonus = std::min(bonus + Options::kComputerExperienceBonusStep, Options::kMostComputerExperienceBonus);
    }
    for (float b = 0.0f; b <= Options::kMostComputerExperienceBonus; b += Options::kComputerExperienceBonusStep)
        if (std::none_of(out.begin(), out.end(), [&](const StartChoice& c) { return c.bonus == b; }))
            out.push_back({"bonus " + bonus_text(b), 0, b});
    out.push_back({"lowest level highest bonus", Options::kLowestDifficulty, Options::kMostComputerExperienceBonus});
    out.push_back({"highest level no bonus", Options::kHighestDifficulty, 0.0f});
    const std::pair<const char*, bool GameStartSettings::*> options[] = {
        {"fog_of_war", &GameStartSettings::fog_of_war},
        {"weather", &GameStartSettings::weather},
        {"undo_moves", &GameStartSettings::undo_moves},
        {"retreats", &GameStartSettings::retreats},
        {"allow_changes", &GameStartSettings::allow_changes},
        {"production_delay", &GameStartSettings::production_delay},
        {"soft_build_limits", &GameStartSettings::soft_build_limits},
        {"research", &GameStartSettings::research},
        {"diplomacy", &GameStartSettings::diplomacy},
    };
    for (const auto& [name, option] : options) out.push_back({std::string("option ") + name, 0, 0.0f, option});
    return out;
}

class StartChoiceTest : public ::testing::TestWithParam<StartChoice> {};

TEST_P(StartChoiceTest, TheGameAutosavesSavesAndLoads) {
    const StartChoice& c = GetParam();
    HeadlessStart how = player_game(false, true);
    how.difficulty = c.difficulty;
    how.computer_experience_bonus = c.bonus;
    if (c.option) how.settings.*c.option = !(how.settings.*c.option);
    std::vector<uint8_t> saved;
    {
        HeadlessGame g;
        g.ui->keep_trace = false;
        g.start(europe_1914_campaign(), how);
        EXPECT_EQ(g.game().options->difficulty, c.difficulty);
        EXPECT_EQ(g.game().options->computer_experience_bonus, c.bonus);
        ASSERT_EQ(g.run(2), 2);
        if (g.window.ai_turn) g.run(1);
        ASSERT_FALSE(g.window.ai_turn);
        g.window.finish_autosave();
        EXPECT_FALSE(g.window.autosave_failed) << g.error_log_lines().front();
        const SavedGameRead autosave = g.window.read_saved_game_for_loading(g.window.autosave_path());
        EXPECT_TRUE(autosave) << autosave.message;
        saved = g.save_bytes("choice");
        EXPECT_TRUE(g.error_log_lines().empty()) << g.error_log_lines().front();
    }
    HeadlessGame g;
    g.ui->keep_trace = false;
    g.load_bytes(saved, how);
    EXPECT_EQ(g.game().options->difficulty, c.difficulty);
    EXPECT_EQ(g.game().options->computer_experience_bonus, c.bonus);
    EXPECT_EQ(g.run(1), 1);
    EXPECT_NO_THROW(g.window.save_game_as("again"));
    EXPECT_TRUE(g.error_log_lines().empty()) << g.error_log_lines().front();
}

INSTANTIATE_TEST_SUITE_P(EveryChoice, StartChoiceTest, ::testing::ValuesIn(every_start_choice()),
                         [](const ::testing::TestParamInfo<StartChoice>& info) {
                             std::string name;
                             for (const char ch : info.param.what)
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : ch == '-' ? 'm' : '_';
                             return name;
                         });

// The previous version's save of Europe 1914 with its opponent's level lowered, as that version's side
// dialog let the player lower it: the load takes it and the game plays on.
class OlderSaveAtLevel : public ::testing::TestWithParam<int32_t> {};

TEST_P(OlderSaveAtLevel, Loads) {
    const std::string folder = QZ7_FIXTURES "/saved_games/";
    // The campaign file as the game was started from it, with its time.
    constexpr int64_t kCampaignTime = 1767225600;
    HeadlessGame g;
    g.ui->keep_trace = false;
    g.ui->decision_answers.assign(64, decision_no);
    const std::string campaigns = g.window.execution_path() + g.window.localized_text("#CAMPAIGNS=") + "\\";
    fs::create_directories(host_path(campaigns));
    const std::string cgn = host_path(campaigns + "Europe 1914.cgn");
    replace_file(cgn, gunzipped_file(folder + "europe1914.cgn.gz"));
    const struct timespec times[2] = {{kCampaignTime, 0}, {kCampaignTime, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, cgn.c_str(), times, 0), 0);

    const std::shared_ptr<Object> root = read_stored_graph(gunzipped_file(folder + "europe1914_entente_20_ends.sav.gz"));
    const auto saved = std::dynamic_pointer_cast<SavedGame>(root);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->options->difficulty, 0);
    saved->options->difficulty = GetParam();
    const std::string path = g.window.save_path("lowered");
    fs::create_directories(fs::path(host_path(path)).parent_path());
    replace_file(host_path(path), write_stored_graph(*saved));
    const SavedGameRead read = g.window.read_saved_game_for_loading(path);
    ASSERT_TRUE(read) << read.message;
    HeadlessStart how;
    how.axis_ai = true;
    how.computer_plays = true;
    how.fake_clock = true;
    g.load(read.saved, how);
    EXPECT_EQ(g.game().options->difficulty, GetParam());
    EXPECT_EQ(g.run(1), 1);
    EXPECT_NO_THROW(g.window.save_game_as("lowered again"));
}

INSTANTIATE_TEST_SUITE_P(Lowered, OlderSaveAtLevel, ::testing::Values(-1, -2));

}  // namespace
}  // namespace qz7::testing
