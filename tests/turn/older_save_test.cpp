// A game saved by an earlier version of the program keeps loading and goes on as it went then. The
// save in tests/fixtures/saved_games was written by the program of December 2026, whose kept state was
// a list by position with no names: Europe 1914 started from the campaigns folder, the Entente's
// player only ending his turns (and turning down every decision) against the computer's Central Powers (fog of war, weather, research
// and diplomacy on, started at 10:00:00), saved in his half after 20 ends of turn. Beside it are the
// campaign file the game was started from and the digest of each of the next 10 ends, and of the whole
// game after them, as this version's rules play them (taken again whenever a rule or the campaign's
// data changes the game, below): what the test holds is that the file loads and that its game goes on
// under today's rules exactly as the digests say, with nothing in the error log.
//
// The file must keep loading in every later version: a change that makes it unreadable fails here and
// is a fault of that change (docs/store-format.md says what a later version owes an older save). A
// change of data or of a rule that changes the game played from it takes the digests again, with
// QZ7_PRINT_DIGESTS=1 set to print them, in a commit of its own; the file itself is never written again.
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
#include "tests/turn/turn_test_support.h"

namespace qz7::testing {
namespace {

namespace fs = std::filesystem;

const std::string kFolder = QZ7_FIXTURES "/saved_games/";
constexpr const char* kSaveName = "Europe 1914 - Entente after 20 ends";
// The campaign file's modification time when the game was started from it, as an installation that
// copies its files with their times keeps it.
constexpr int64_t kCampaignTime = 1767225600;

std::vector<uint8_t> inflated(const std::string& path) {
    gzFile in = gzopen(path.c_str(), "rb");
    if (!in) throw std::runtime_error("Cannot open " + path);
    std::vector<uint8_t> bytes;
    uint8_t buffer[1 << 16];
    int n = 0;
    while ((n = gzread(in, buffer, sizeof buffer)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    const bool whole = n == 0;
    gzclose(in);
    if (!whole) throw std::runtime_error("Cannot inflate " + path);
    return bytes;
}

struct Recorded {
    std::vector<uint64_t> ends;
    uint64_t whole = 0;
};

Recorded recorded_digests() {
    std::ifstream in(kFolder + "europe1914_entente_20_ends.digests");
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
    replace_file(cgn, inflated(kFolder + "europe1914.cgn.gz"));
    const struct timespec times[2] = {{kCampaignTime, 0}, {kCampaignTime, 0}};
    if (::utimensat(AT_FDCWD, cgn.c_str(), times, 0) != 0) throw std::runtime_error("Cannot date " + cgn);
    return cgn;
}

TEST(OlderSave, LoadsAndPlaysItsNextEndsToTheDigestsTakenForTheseRules) {
    const Recorded recorded = recorded_digests();
    ASSERT_EQ(recorded.ends.size(), 10u);
    HeadlessGame g;
    g.ui->keep_trace = false;
    // The player turns down every decision put to him, as he did.
    g.ui->decision_answers.assign(64, decision_no);
    install_campaign(g.window);
    const std::vector<uint8_t> bytes = inflated(kFolder + "europe1914_entente_20_ends.sav.gz");
    const std::string path = g.window.save_path(kSaveName);
    fs::create_directories(fs::path(host_path(path)).parent_path());
    replace_file(host_path(path), bytes);
    const SavedGameRead read = g.window.read_saved_game_for_loading(path);
    ASSERT_TRUE(read) << read.message;
    // The campaign-file check ran: the record names the file and holds its size and time.
    ASSERT_TRUE(read.saved->verification);
    ASSERT_TRUE(read.saved->kept_state);
    EXPECT_EQ(read.saved->kept_state->start_campaign_file, "Europe 1914");
    EXPECT_EQ(read.saved->verification->date_stamp, kCampaignTime);
    EXPECT_EQ(read.saved->kept_state->kept_layout, 0) << "a file of the first layout, by position";
    g.load(read.saved, entente_player());
    ASSERT_FALSE(g.window.ai_turn) << "saved in the player's half";

    std::vector<uint64_t> ends;
    for (int32_t e = 0; e < 10; ++e) {
        ASSERT_EQ(g.run(1), 1) << "the game ended at end " << e + 1;
        ends.push_back(g.end_digest());
    }
    const uint64_t whole = g.digest();
    if (std::getenv("QZ7_PRINT_DIGESTS")) {
        for (const uint64_t d : ends) std::printf("%016" PRIx64 "\n", d);
        std::printf("whole %016" PRIx64 "\n", whole);
    }
    for (size_t i = 0; i < ends.size(); ++i)
        ASSERT_EQ(ends[i], recorded.ends[i]) << "end " << i + 1 << " after the load parts from the digests taken for these rules";
    EXPECT_EQ(whole, recorded.whole);
    EXPECT_TRUE(g.error_log_lines().empty()) << g.error_log_lines().front();
}

// The check of the campaign file is the load's own: the same save is refused once the file is another.
TEST(OlderSave, IsRefusedWhenItsCampaignFileChanged) {
    HeadlessGame g;
    const std::string cgn = install_campaign(g.window);
    const struct timespec later[2] = {{kCampaignTime + 60, 0}, {kCampaignTime + 60, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, cgn.c_str(), later, 0), 0);
    const std::string path = g.window.save_path(kSaveName);
    fs::create_directories(fs::path(host_path(path)).parent_path());
    replace_file(host_path(path), inflated(kFolder + "europe1914_entente_20_ends.sav.gz"));
    const SavedGameRead read = g.window.read_saved_game_for_loading(path);
    EXPECT_EQ(read.refusal, SaveRefusal::campaign_changed) << read.message;
}

}  // namespace
}  // namespace qz7::testing
