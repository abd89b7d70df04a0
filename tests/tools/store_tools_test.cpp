// The store tools as their users run them: qzstore's check vouches for a stored file exactly when the
// game would read it, and cgnc refuses a source whose campaign no stored file could hold, naming the
// place and the limit, without touching the file it was to write.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/records/saved_game.h"
#include "engine/store/game_files.h"
#include "engine/store/writer.h"
#include "tests/fixtures/campaign_builder.h"
#include "tests/fixtures/own_temporary_folder.h"

namespace qz7::testing {
namespace {

namespace fs = std::filesystem;

// Runs the two command-line tools through a shell and compares their exit status and printed text
// with what is expected. The first test writes campaign and saved-game bytes under several names,
// then asks both the in-process reader and the qzstore tool about the same path. The second
// compiles a good campaign to a target, then feeds cgnc oversized sources and compares the
// target's bytes with those first written. Both tests empty their own subfolder before use, so
// leftovers of an earlier run cannot decide a result.
std::vector<uint8_t> zlib_compressed(const std::vector<uint8_t>& bytes) {
    // size goes in as the buffer's capacity, the worst case for this input, and comes back as the
    // length written. The resize below cuts the unused tail, which would otherwise end up in the
    // file as extra zero bytes.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), 9) != Z_OK)
        throw std::runtime_error("compress2 failed");
    out.resize(size);
    return out;
}

// The exit status of the tool and what it printed.
int run_tool(const std::string& command, std::string* output) {
    // The pipe carries standard output only; a caller that wants error messages too puts 2>&1 in
    // the command. Text is appended to output, so a reused string must be cleared between runs.
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) *output += buffer;
    // pclose waits for the command and returns a wait status, which has to be unpacked. An end by
    // signal becomes -1, matching neither the 0 nor the 1 the tests expect.
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StoredFileCheck, TheToolAndTheGameAgreeOnEveryKindOfFile) {
    const fs::path folder = own_temporary_folder() / "qz7_stored_file_check";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::vector<uint8_t> campaign = write_stored_graph(*CampaignBuilder().build());
    auto saved = make_ref<SavedGame>();
    saved->campaign = CampaignBuilder().build();
    saved->options = make_ref<Options>();
    const std::vector<uint8_t> saved_game = write_stored_graph(*saved);
    struct Case {
        const char* file;
        std::vector<uint8_t> bytes;
        bool accepted;
    };
    // The extension decides as much as the bytes do: the same campaign passes as .cgn and is
    // refused as .snf. The cut file keeps the first half of a good campaign, so it begins
    // correctly and ends too soon.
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
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before either reader opens it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()),
                   static_cast<std::streamsize>(c.bytes.size()));
        // The kind is taken from the file name, and the dereference requires each name in the
        // table to have one.
        EXPECT_EQ(static_cast<bool>(retrieve_game_file(path.string(), *stored_file_kind(c.file))),
                  c.accepted);
        std::string output;
        // A refusal must be exactly 1: a shell that cannot find the tool returns 127, which fails
        // here instead of passing as a refusal.
        EXPECT_EQ(run_tool(std::string(QZ7_QZSTORE) + " check '" + path.string() + "'", &output),
                  c.accepted ? 0 : 1)
            << output;
        EXPECT_NE(output.find(c.accepted ? ": ok, " : ": refused: "), std::string::npos) << output;
    }
    fs::remove_all(folder);
}

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_text(const fs::path& path, const std::string& text) {
    // An ofstream does not create missing folders, and the "wide" folder exists only through this
    // call.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The two-major test campaign in a folder of its own, with one text of its main file replaced.
fs::path two_majors_copy(const fs::path& folder, const std::string& from, const std::string& to) {
    // Starting from a fresh copy keeps an earlier replacement from carrying over.
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy(QZ7_FIXTURES "/campaigns/two_majors", folder, fs::copy_options::recursive);
    std::string main = read_bytes(folder / "main.toml");
    const size_t at = main.find(from);
    // Without this stop, a reworded fixture would be compiled unedited and the test would no
    // longer exercise its limit.
    if (at == std::string::npos) throw std::runtime_error("no " + from + " in main.toml");
    write_text(folder / "main.toml", main.replace(at, from.size(), to));
    return folder / "main.toml";
}

TEST(Cgnc, ACampaignNoStoredFileCouldHoldIsRefusedAtItsPlaceAndLeavesTheTargetAsItWas) {
    const fs::path folder = own_temporary_folder() / "qz7_cgnc_limits";
    fs::remove_all(folder);
    const fs::path target = folder / "good.cgn";
    // Replacing the name with itself leaves the campaign valid, yet still proves that the text
    // replaced for the long name below is present.
    const fs::path good = two_majors_copy(folder / "good", "name = \"Two Majors\"", "name = \"Two Majors\"");
    std::string output;
    ASSERT_EQ(run_tool(std::string(QZ7_CGNC) + " '" + good.string() + "' -o '" + target.string() + "' 2>&1",
                       &output),
              0)
        << output;
    const std::string written = read_bytes(target);

    // Two rows of 10000 cells give the "10000 x 2" of the expected message, well over 4096 on one
    // side only.
    const std::string row(10000, '~');
    write_text(folder / "wide" / "main.toml",
               "[campaign]\nname = \"Wide\"\nstart_date = 1914-08-01\n"
               "end_date = 1915-08-01\n\n[map.surface]\n"
               "legend = { \"~\" = \"sea\" }\ngrid = '''\n" +
                   row + "\n" + row + "\n'''\n");
    struct Case {
        const char* name;
        fs::path source;
        std::string message;  // after "main.toml:line:column: "
    };
    const Case cases[] = {
        {"a map wider than a stored grid", folder / "wide" / "main.toml",
         "the map is 10000 x 2 cells; a stored map has at most 4096 cells a side"},
        {"a name longer than a stored text",
         two_majors_copy(folder / "long", "name = \"Two Majors\"",
                         "name = \"" + std::string(2u << 20, 'x') + "\""),
         "a text of 2097152 bytes; a stored campaign holds texts of at most 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each source is refused both when only checked and when a target is named; the second
        // command points at the good file already written.
        for (const std::string& command :
             {std::string(QZ7_CGNC) + " --check '" + c.source.string() + "'",
              std::string(QZ7_CGNC) + " '" + c.source.string() + "' -o '" + target.string() + "'"}) {
            output.clear();
            EXPECT_EQ(run_tool(command + " 2>&1", &output), 1) << output;
            // "…/main.toml:line:column: message"
            const size_t at = output.find("main.toml:");
            // Fatal, because the position found is used as an offset into the output just below.
            ASSERT_NE(at, std::string::npos) << output;
            int line = 0, column = 0;
            char rest[64] = {};
            // Three conversions mean line, column and some message text were all present. The
            // width 63 leaves room for the terminator in rest, so the full message is searched for
            // in output instead.
            EXPECT_EQ(std::sscanf(output.c_str() + at, "main.toml:%d:%d: %63[^\n]", &line, &column, rest), 3)
                << output;
            EXPECT_GT(line, 0);
            EXPECT_GT(column, 0);
            EXPECT_NE(output.find(c.message), std::string::npos) << output;
        }
        EXPECT_EQ(read_bytes(target), written);
        // Neither command may leave a good.cgn.new beside the target.
        EXPECT_FALSE(fs::exists(target.string() + ".new"));
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace qz7::testing
