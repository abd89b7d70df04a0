// Games saved by earlier versions of the program keep loading and go on as they went then. The saves
// in tests/fixtures/saved_games are Europe 1914 started from the campaigns folder, the Entente's
// player only ending his turns (and turning down every decision) against the computer's Central
// Powers (fog of war, weather, research and diplomacy on, started at 10:00:00), saved in his half:
//
// - after 20 ends, by the program of December 2026 (v1.00), whose kept state was a list by position
//   with no names (layout 0);
// - after 30 ends, by v1.01, whose kept state has its slots by name (layout 1): the first save loaded
//   and its next 10 ends played, then saved.
//
// Beside them are the campaign file the games were started from and, for each save, the digest of
// each of its next 10 ends and of the whole game after them, as the program plays them.
//
// The files must keep loading in every later version: a change that makes one unreadable fails here
// and is a fault of that change (docs/store-format.md says what a later version owes an older save).
// A change of data or of a rule that changes the games played from them takes the digests again: run
// this test with QZ7_PRINT_DIGESTS=1, which prints each save's digests in the form of its .digests
// file, and put them there, in a commit of its own. The saves themselves are never written again.
#include <fcntl.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/error_log.h"
#include "engine/records/kept_layouts.h"
#include "engine/store/network_autosave.h"
#include "engine/store/reader.h"
#include "engine/store/saved_game_head.h"
#include "engine/store/saved_games.h"
#include "engine/store/writer.h"
#include "tests/fixtures/gzip_file.h"
#include "tests/turn/turn_test_support.h"

namespace qz7::testing {
namespace {

namespace fs = std::filesystem;

const std::string kFolder = QZ7_FIXTURES "/saved_games/";
// The campaign file's modification time when the games were started from it, as an installation that
// copies its files with their times keeps it.
constexpr int64_t kCampaignTime = 1767225600;

struct OlderSave {
    const char* file;  // in kFolder, without ".sav.gz" or ".digests"
    const char* name;  // the save's name in the save folder
    const char* version;
    int32_t layout;
};

const OlderSave kOlderSaves[] = {
    {"europe1914_entente_20_ends", "Europe 1914 - Entente after 20 ends", "v1.00", 0},
    {"europe1914_entente_30_ends", "Europe 1914 - Entente after 30 ends", "v1.01", 1},
};

struct Recorded {
    std::vector<uint64_t> ends;
    uint64_t whole = 0;
};

Recorded recorded_digests(const OlderSave& save) {
    std::ifstream in(kFolder + save.file + ".digests");
    Recorded r;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("whole ", 0) == 0) r.whole = std::stoull(line.substr(6), nullptr, 16);
        else r.ends.push_back(std::stoull(line, nullptr, 16));
    }
    return r;
}

HeadlessStart entente_player() {
    HeadlessStart how;
    how.axis_ai = true;
    how.computer_plays = true;
    how.fake_clock = true;
    return how;
}

// The campaigns folder as the game was started from it: the campaign file, with its time.
std::string install_campaign(MainWindow& window) {
    const std::string campaigns = window.execution_path() + window.localized_text("#CAMPAIGNS=") + "\\";
    fs::create_directories(host_path(campaigns));
    const std::string cgn = host_path(campaigns + "Europe 1914.cgn");
    replace_file(cgn, gunzipped_file(kFolder + "europe1914.cgn.gz"));
    const struct timespec times[2] = {{kCampaignTime, 0}, {kCampaignTime, 0}};
    if (::utimensat(AT_FDCWD, cgn.c_str(), times, 0) != 0) throw std::runtime_error("Cannot date " + cgn);
    return cgn;
}

// The save put in the save folder and read through the load's checks.
SavedGameRead read_older_save(HeadlessGame& g, const OlderSave& save) {
    const std::string path = g.window.save_path(save.name);
    fs::create_directories(fs::path(host_path(path)).parent_path());
    replace_file(host_path(path), gunzipped_file(kFolder + save.file + ".sav.gz"));
    return g.window.read_saved_game_for_loading(path);
}

// Loads the save as its player took it up, through the load's checks.
void load_older_save(HeadlessGame& g, const OlderSave& save) {
    g.ui->keep_trace = false;
    // The player turns down every decision put to him, as he did.
    g.ui->decision_answers.assign(64, decision_no);
    install_campaign(g.window);
    const SavedGameRead read = read_older_save(g, save);
    ASSERT_TRUE(read) << read.message;
    // The campaign-file check ran: the record names the file and holds its size and time.
    ASSERT_TRUE(read.saved->verification);
    ASSERT_TRUE(read.saved->kept_state);
    EXPECT_EQ(read.saved->version, save.version);
    EXPECT_EQ(read.saved->kept_state->start_campaign_file, "Europe 1914");
    EXPECT_EQ(read.saved->verification->date_stamp, kCampaignTime);
    EXPECT_EQ(read.saved->kept_state->kept_layout, save.layout);
    g.load(read.saved, entente_player());
    ASSERT_FALSE(g.window.ai_turn) << "saved in the player's half";
}

class OlderSaveTest : public ::testing::TestWithParam<OlderSave> {};

TEST_P(OlderSaveTest, LoadsAndPlaysItsNextEndsToTheDigestsTakenForTheseRules) {
    const OlderSave& save = GetParam();
    HeadlessGame g;
    ASSERT_NO_FATAL_FAILURE(load_older_save(g, save));

    std::vector<uint64_t> ends;
    for (int32_t e = 0; e < 10; ++e) {
        ASSERT_EQ(g.run(1), 1) << "the game ended at end " << e + 1;
        ends.push_back(g.end_digest());
    }
    const uint64_t whole = g.digest();
    if (std::getenv("QZ7_PRINT_DIGESTS")) {
        std::printf("# %s.digests\n", save.file);
        for (const uint64_t d : ends) std::printf("%016" PRIx64 "\n", d);
        std::printf("whole %016" PRIx64 "\n", whole);
    }
    const Recorded recorded = recorded_digests(save);
    ASSERT_EQ(recorded.ends.size(), 10u);
    for (size_t i = 0; i < ends.size(); ++i)
        ASSERT_EQ(ends[i], recorded.ends[i])
            << "end " << i + 1 << " after the load parts from the digests taken for these rules";
    EXPECT_EQ(whole, recorded.whole);
    EXPECT_TRUE(g.error_log_lines().empty()) << g.error_log_lines().front();
}

// The check of the campaign file is the load's own: the same save is refused once the file is another.
TEST_P(OlderSaveTest, IsRefusedWhenItsCampaignFileChanged) {
    HeadlessGame g;
    const std::string cgn = install_campaign(g.window);
    const struct timespec later[2] = {{kCampaignTime + 60, 0}, {kCampaignTime + 60, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, cgn.c_str(), later, 0), 0);
    const SavedGameRead read = read_older_save(g, GetParam());
    EXPECT_EQ(read.refusal, SaveRefusal::campaign_changed) << read.message;
}

INSTANTIATE_TEST_SUITE_P(EachVersion, OlderSaveTest, ::testing::ValuesIn(kOlderSaves),
                         [](const ::testing::TestParamInfo<OlderSave>& info) {
                             return "layout_" + std::to_string(info.param.layout);
                         });

// The save of this version's layout, read through the load's checks, is written again to the very bytes
// of its file, by the save's own path (the checks, then the bytes) and by the bare writer: the writer
// changes no byte it writes.
TEST(OlderSaveLayouts, TheSaveOfThisLayoutIsWrittenAgainByteForByte) {
    const OlderSave& save = kOlderSaves[std::size(kOlderSaves) - 1];
    ASSERT_EQ(save.layout, kKeptStateLayout);
    HeadlessGame g;
    install_campaign(g.window);
    const SavedGameRead read = read_older_save(g, save);
    ASSERT_TRUE(read) << read.message;
    const std::vector<uint8_t> file = gunzipped_file(kFolder + save.file + ".sav.gz");
    EXPECT_TRUE(saved_game_bytes(*read.saved, g.window.save_path("again")) == file);
    EXPECT_TRUE(write_stored_graph(*read.saved) == file);
}

// The saves' kept state as a next version would read it, one whose layout 2 drops a slot, renames
// another and stores a third as another class. Both saves come to the slots of that layout.
bool integers_to_reals(Ref<Object>& object) {
    const Ref<List<int32_t>> integers = object.as<List<int32_t>>();
    if (!integers) return false;
    const Ref<List<float>> reals = make_ref<List<float>>();
    for (int32_t i = 1; i <= integers->count(); ++i) reals->extend(static_cast<float>(integers->i_th(i)));
    object = Ref<Object>(reals);
    return true;
}

constexpr std::string_view kDropped = "maxed_out_convoy_list";
constexpr std::string_view kRenamedFrom = "sorted_naval_fleet_list";
constexpr std::string_view kRenamedTo = "sorted_fleet_list";
constexpr std::string_view kReclassed = "end_of_turn_decision_events_run";

struct NextVersion {
    std::vector<KeptSlot> game, window;
    std::vector<std::string_view> retired_game{kDropped};
    std::vector<KeptSlotRename> renamed{{kRenamedFrom, kRenamedTo}};
    std::vector<KeptSlotUpgrade> upgraded{{kReclassed, integers_to_reals}};
    std::vector<KeptLayoutStep> steps;
    KeptLayouts layouts;

    NextVersion() {
        for (const KeptSlot& s : kept_game_slots()) {
            if (s.name == kDropped) continue;
            game.push_back(s);
            if (s.name == kRenamedFrom) game.back().name = kRenamedTo;
        }
        for (const KeptSlot& s : kept_window_slots()) {
            window.push_back(s);
            if (s.name == kReclassed) window.back().class_name = List<float>::static_class_name();
        }
        steps.push_back(KeptLayoutStep{2, {renamed, {}}, {{}, upgraded}});
        layouts = KeptLayouts{2, game, window, retired_game, {}, steps};
    }
};

TEST(OlderSaveLayouts, ANextLayoutDropsRenamesAndRetypesSlotsOfBothSaves) {
    const NextVersion next;
    for (const OlderSave& save : kOlderSaves) {
        SCOPED_TRACE(save.file);
        HeadlessGame g;
        install_campaign(g.window);
        const SavedGameRead read = read_older_save(g, save);
        ASSERT_TRUE(read) << read.message;
        const SavedGameState& k = *read.saved->kept_state;
        const NamedKeptSlots now = named_kept_slots(k);
        ASSERT_TRUE(now.problem.empty()) << now.problem;
        const NamedKeptSlots later = named_kept_slots(k, next.layouts);
        ASSERT_TRUE(later.problem.empty()) << later.problem;

        // Every slot of the next layout's table, and nothing else, each the very object of today.
        std::set<std::string> names;
        for (const auto& [name, object] : later.game) names.insert(name);
        std::set<std::string> table;
        for (const KeptSlot& s : next.game) table.emplace(s.name);
        EXPECT_EQ(names, table);
        EXPECT_FALSE(later.game.contains(kDropped));
        EXPECT_FALSE(later.game.contains(kRenamedFrom));
        ASSERT_TRUE(later.game.contains(kRenamedTo));
        EXPECT_EQ(later.game.find(kRenamedTo)->second.get(), now.game.find(kRenamedFrom)->second.get());
        EXPECT_EQ(later.game.find("supply_map")->second.get(), now.game.find("supply_map")->second.get());
        EXPECT_EQ(later.window.size(), now.window.size());

        // The retyped slot holds its values in the new class.
        const auto before = now.window.find(kReclassed)->second.as<List<int32_t>>();
        const auto after = later.window.find(kReclassed)->second.as<List<float>>();
        ASSERT_TRUE(before);
        ASSERT_TRUE(after);
        ASSERT_EQ(after->count(), before->count());
        for (int32_t i = 1; i <= before->count(); ++i)
            EXPECT_EQ(after->i_th(i), static_cast<float>(before->i_th(i)));
    }
}

// A file of the next layout is read by its own names: the new name is known, the old one is not, and a
// retired slot that a file still holds is read and left out.
TEST(OlderSaveLayouts, AFileOfTheNextLayoutIsReadByItsOwnNames) {
    const NextVersion next;
    HeadlessGame g;
    install_campaign(g.window);
    const SavedGameRead read = read_older_save(g, kOlderSaves[1]);
    ASSERT_TRUE(read) << read.message;
    SavedGameState& k = *read.saved->kept_state;
    const auto rename_in_file = [&](std::string_view from, std::string_view to) {
        for (int32_t i = 1; i <= k.game_reference_names->count(); ++i)
            if (k.game_reference_names->i_th(i) == from) k.game_reference_names->put_i_th(std::string(to), i);
    };
    k.kept_layout = 2;
    EXPECT_NE(named_kept_slots(k, next.layouts)
                  .problem.find("\"sorted_naval_fleet_list\" this version does not know"),
              std::string::npos);
    rename_in_file(kRenamedFrom, kRenamedTo);
    const NamedKeptSlots named = named_kept_slots(k, next.layouts);
    EXPECT_TRUE(named.problem.empty()) << named.problem;
    EXPECT_TRUE(named.game.contains(kRenamedTo));
    EXPECT_FALSE(named.game.contains(kDropped));
    // The next layout's file holds its objects as they are: nothing is retyped again.
    EXPECT_TRUE(named.window.find(kReclassed)->second.as<List<int32_t>>());
    // This version reads no layout after its own.
    EXPECT_EQ(saved_version_verdict(kProgramVersion, 2).refusal, SaveRefusal::newer_version);
}

// The fixture of this version's layout, made once (QZ7_WRITE_SAVE_FIXTURE=1): the save of layout 0
// loaded, its next 10 ends played, saved. Kept for the day the layout changes again: the save of the
// then-current layout is made the same way from the newest save before it.
TEST(OlderSaveLayouts, WriteTheFixtureOfThisLayout) {
    if (!std::getenv("QZ7_WRITE_SAVE_FIXTURE")) GTEST_SKIP() << "QZ7_WRITE_SAVE_FIXTURE=1 writes it";
    const OlderSave& from = kOlderSaves[std::size(kOlderSaves) - 2];
    const OlderSave& to = kOlderSaves[std::size(kOlderSaves) - 1];
    ASSERT_EQ(to.layout, kKeptStateLayout);
    ASSERT_STREQ(to.version, kProgramVersion);
    HeadlessGame g;
    ASSERT_NO_FATAL_FAILURE(load_older_save(g, from));
    ASSERT_EQ(g.run(10), 10);
    const std::vector<uint8_t> bytes = g.save_bytes(to.name);
    gzFile out = gzopen((kFolder + to.file + ".sav.gz").c_str(), "wb9");
    ASSERT_TRUE(out);
    ASSERT_EQ(gzwrite(out, bytes.data(), static_cast<unsigned>(bytes.size())),
              static_cast<int>(bytes.size()));
    ASSERT_EQ(gzclose(out), Z_OK);
}

}  // namespace
}  // namespace qz7::testing
