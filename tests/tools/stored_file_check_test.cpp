// qzstore's check vouches for a stored file exactly when the game would read it, since both go through
// the game's one reading of each kind of file.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/records/saved_game.h"
#include "engine/store/game_files.h"
#include "engine/store/writer.h"
#include "tests/fixtures/campaign_builder.h"

namespace qz7::testing {
namespace {

namespace fs = std::filesystem;

// Builds one campaign and one saved game in memory, writes them whole, compressed, misnamed or cut
// short, and puts each file to two judges: retrieve_game_file called directly and the qzstore
// program run through a pipe. Both must give the verdict in the table, so a difference between
// them fails the test even if one of them is right.
std::vector<uint8_t> zlib_compressed(const std::vector<uint8_t>& bytes) {
    // compressBound gives the largest size the result can need; compress2 then overwrites size
    // with the real length, to which the buffer is cut.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), 9) != Z_OK)
        throw std::runtime_error("compress2 failed");
    out.resize(size);
    return out;
}

// The exit status of the tool and what it printed.
int run_tool(const std::string& command, std::string* output) {
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) *output += buffer;
    // The wait status is unpacked only if the command exited normally; otherwise the result is -1,
    // which no case expects.
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StoredFileCheck, TheToolAndTheGameAgreeOnEveryKindOfFile) {
    const fs::path folder = fs::path(::testing::TempDir()) / "qz7_stored_file_check";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::vector<uint8_t> campaign = write_stored_graph(*CampaignBuilder().build());
    auto saved = make_ref<SavedGame>();
    saved->campaign = CampaignBuilder().build();
    const std::vector<uint8_t> saved_game = write_stored_graph(*saved);
    struct Case {
        const char* file;
        std::vector<uint8_t> bytes;
        bool accepted;
    };
    // Compression is accepted for .sav and refused for .cgn, while a saved game named .cgn is
    // refused although its bytes pass as .sav.
    const Case cases[] = {
        {"plain.cgn", campaign, true},
        // The campaign selection reads campaigns uncompressed only.
        {"compressed.cgn", zlib_compressed(campaign), false},
        {"compressed.sav", zlib_compressed(saved_game), true},
        {"plain.sav", saved_game, true},
        {"campaign.snf", campaign, false},
        {"saved_game.cgn", saved_game, false},
        {"cut.cgn", std::vector<uint8_t>(campaign.begin(), campaign.begin() + campaign.size() / 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path path = folder / c.file;
        // The unnamed stream closes at the end of the statement, so the whole file is on disk
        // before it is read back.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()),
                   static_cast<std::streamsize>(c.bytes.size()));
        EXPECT_EQ(static_cast<bool>(retrieve_game_file(path.string(), *stored_file_kind(c.file))),
                  c.accepted);
        std::string output;
        EXPECT_EQ(run_tool(std::string(QZ7_QZSTORE) + " check '" + path.string() + "'", &output),
                  c.accepted ? 0 : 1)
            << output;
        // The printed verdict is checked beside the exit status, so the two cannot contradict each
        // other.
        EXPECT_NE(output.find(c.accepted ? ": ok, " : ": refused: "), std::string::npos) << output;
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace qz7::testing
