// Retrieval and storing of stored object files on disk, with the compressed fallback.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/deep.h"
#include "engine/core/failure.h"
#include "engine/records/game_list.h"
#include "engine/records/small_records.h"
#include "engine/store/network_autosave.h"
#include "engine/store/stored_files.h"
#include "engine/store/writer.h"
#include "engine/store/zlib_inflate.h"
#include "store_support.h"

namespace qz7 {
namespace {

// The views are copied into strings, since the text they point to need not outlive the call.
struct RecordingLog final : FailureLog {
    std::vector<std::pair<std::string, std::string>> lines;
    void log_failure(std::string_view routine, std::string_view message) override {
        lines.emplace_back(routine, message);
    }
};

// Both entries are given the same unit, so the graph has a target with two holders. The second
// entry also leaves its first position unset and turns both flags on, which covers the other form
// of these fields.
Ref<GameList<Ref<ReplayStruct>>> replays() {
    auto list = make_ref<GameList<Ref<ReplayStruct>>>();
    auto unit = make_ref<Unit>();
    list->extend(ReplayStruct::make(MapPosition{1, 2}, MapPosition{2, 2}, 5, 0, 0, 0, 3, 1, nullptr, unit, false, false));
    list->extend(ReplayStruct::make(std::nullopt, MapPosition{4, 4}, 0, 0, 0, 0, 13, 2, nullptr, unit, true, true));
    return list;
}

// Produces a complete zlib stream in one call. With a dictionary the stream's header says that the
// reader must supply the same one, which makes it unreadable to a reader that has none.
std::vector<uint8_t> zlib_compress(const std::vector<uint8_t>& bytes, const std::string& dictionary = "") {
    z_stream s{};
    EXPECT_EQ(deflateInit(&s, 9), Z_OK);
    if (!dictionary.empty()) {
        deflateSetDictionary(&s, reinterpret_cast<const Bytef*>(dictionary.data()), static_cast<uInt>(dictionary.size()));
    }
    // deflateBound must be asked after deflateInit. It gives room for the worst case, so a single
    // deflate with Z_FINISH reaches Z_STREAM_END, and the buffer is then cut to the bytes really
    // written.
    std::vector<uint8_t> out(deflateBound(&s, bytes.size()));
    s.next_in = const_cast<Bytef*>(bytes.data());
    s.avail_in = static_cast<uInt>(bytes.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

struct Inflated {
    int32_t status;
    std::vector<uint8_t> output;
};

// Runs the inflater from one anonymous temporary file to another and returns its status with
// whatever was written, which may be partial output when the status is not zero.
Inflated inflate_bytes(const std::vector<uint8_t>& input, size_t limit = 1 << 20) {
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    if (!input.empty()) std::fwrite(input.data(), 1, input.size(), in);
    // Writing leaves the position at the end, so without the rewind the inflater would see an
    // empty input. The output is rewound for the same reason before it is read.
    std::rewind(in);
    Zlib zlib(1024, limit);
    zlib.inflate_file(in, out);
    Inflated result{zlib.status, {}};
    std::rewind(out);
    // The character is held in an int so that a byte of 255 is not taken for EOF.
    for (int c; (c = std::fgetc(out)) != EOF;) result.output.push_back(static_cast<uint8_t>(c));
    std::fclose(in);
    std::fclose(out);
    return result;
}

TEST(Zlib, OnlyAStreamThatReachesItsEndSucceeds) {
    std::vector<uint8_t> data(5000);
    // A repeating but uneven pattern: i = 15 gives 225, while i = 16 gives 256 % 251 = 5.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>((i * i) % 251);
    const auto whole = zlib_compress(data);
    const auto done = inflate_bytes(whole);
    EXPECT_EQ(done.status, 0);
    EXPECT_EQ(done.output, data);

    // The last four bytes of a zlib stream are its Adler-32 checksum. All the data is present
    // here, but it cannot be verified, and that must count as failure.
    EXPECT_NE(inflate_bytes(std::vector<uint8_t>(whole.begin(), whole.end() - 4)).status, 0) << "cut short";
    EXPECT_NE(inflate_bytes({}).status, 0) << "empty";
    // zlib itself answers such a stream with Z_NEED_DICT, a positive code that is not an error;
    // the inflater has to turn it into a data error.
    EXPECT_EQ(inflate_bytes(zlib_compress(data, "dictionary")).status, Z_DATA_ERROR) << "preset dictionary";
    // The first two bytes of a zlib stream, read as one big-endian number, must be a multiple of
    // 31. The letters n and o give 0x6E6F = 28271, which leaves 30.
    EXPECT_EQ(inflate_bytes({'n', 'o', 'i', 's', 'e', '!'}).status, Z_DATA_ERROR) << "not zlib";
    // The limit is inclusive: 5000 bytes of output fail with a limit of 4999 and succeed with
    // 5000.
    EXPECT_NE(inflate_bytes(whole, data.size() - 1).status, 0) << "over the output limit";
    EXPECT_EQ(inflate_bytes(whole, data.size()).status, 0) << "exactly the output limit";
}

// Googletest makes a new fixture for each test, so every test starts with an empty folder and an
// empty log. The path in sav is built from folder, which must therefore be declared before it.
class StoredFiles : public ::testing::Test {
protected:
    test::ScratchFolder folder;
    RecordingLog log;
    std::string sav = folder.file("autosave.sav");
};

TEST_F(StoredFiles, StoredFileIsReadBackByThePlainAttemptWithoutTemporaryFile) {
    auto original = replays();
    compressed_store(*original, sav, log);
    EXPECT_TRUE(log.lines.empty());
    auto read = retrieve_possibly_compressed_object(sav);
    ASSERT_TRUE(read);
    EXPECT_TRUE(deep_equal(*read, *original));
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"autosave.sav"});
}

TEST_F(StoredFiles, CompressedFormIsReadThroughTheTemporaryFileWhichIsGoneAfterwards) {
    auto original = replays();
    test::put_file(sav, zlib_compress(write_stored_graph(*original)));
    // The plain read has to fail on this file. That shows the success below comes from the
    // compressed fallback.
    EXPECT_FALSE(retrieve_stored_object(sav));
    auto read = retrieve_possibly_compressed_object(sav);
    ASSERT_TRUE(read);
    EXPECT_TRUE(deep_equal(*read, *original));
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"autosave.sav"});
}

TEST_F(StoredFiles, BadCompressedFilesGiveNothingAndLeaveNoTemporaryFile) {
    const auto stored = write_stored_graph(*replays());
    const auto compressed = zlib_compress(stored);
    std::vector<uint8_t> noise(3000);
    // The cast wraps modulo 256: the bytes start 3, 10, 17, and i = 37 gives 262, stored as 6.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 7 + 3);
    // The cases fail at different stages. Cutting six bytes removes the four-byte checksum and the
    // end of the compressed data, while the last case inflates without error and is refused
    // because the result is no stored graph.
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"neither stored nor compressed", noise},
        {"empty", {}},
        {"stream cut short", std::vector<uint8_t>(compressed.begin(), compressed.end() - 6)},
        {"stream cut in half", std::vector<uint8_t>(compressed.begin(), compressed.begin() + compressed.size() / 2)},
        {"stream needing a preset dictionary", zlib_compress(stored, "QZOBJ REPLAY_STRUCT")},
        {"stream of something else", zlib_compress(noise)},
    };
    for (const auto& [what, bytes] : cases) {
        test::put_file(sav, bytes);
        EXPECT_FALSE(retrieve_possibly_compressed_object(sav)) << what;
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"autosave.sav"}) << what;
    }
}

TEST_F(StoredFiles, InflationIsCapped) {
    // A small stream that would inflate far past the limit.
    const auto bomb = zlib_compress(std::vector<uint8_t>(1 << 20, 0));
    test::put_file(sav, bomb);
    ReadOptions options;
    // The limit is 65,536 bytes and the stream holds 1,048,576 zeros, sixteen times as many.
    // Compressed they take only about a thousandth of that, so the file itself is well under the
    // limit.
    options.limits.max_file_bytes = 64 * 1024;
    EXPECT_FALSE(retrieve_possibly_compressed_object(sav, options));
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"autosave.sav"});
}

TEST_F(StoredFiles, TheCompressedFormTouchesNoFileBesideIt) {
    // What sits where an inflated copy could go: a user's file and a link to another that must stay.
    const std::string victim = folder.file("victim.txt");
    test::put_file(victim, {'k', 'e', 'e', 'p'});
    // Writing to autosave.tmp would go through the link and change victim.txt, and deleting it
    // would remove the link. The byte comparison catches the first, the list of entries the
    // second.
    std::filesystem::create_symlink(victim, folder.file("autosave.tmp"));
    test::put_file(folder.file("damaged.tmp"), {'m', 'i', 'n', 'e'});
    // This file inflates correctly but holds no stored graph, so the neighbours are also checked
    // on the path where retrieval fails.
    test::put_file(folder.file("damaged.sav"), zlib_compress({'n', 'o', 'i', 's', 'e'}));
    test::put_file(sav, zlib_compress(write_stored_graph(*replays())));
    EXPECT_TRUE(retrieve_possibly_compressed_object(sav));
    EXPECT_FALSE(retrieve_possibly_compressed_object(folder.file("damaged.sav")));
    EXPECT_EQ(test::file_bytes(victim), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
    EXPECT_EQ(test::file_bytes(folder.file("damaged.tmp")), (std::vector<uint8_t>{'m', 'i', 'n', 'e'}));
    EXPECT_EQ(folder.entries(),
              (std::vector<std::string>{"autosave.sav", "autosave.tmp", "damaged.sav", "damaged.tmp", "victim.txt"}));
}

TEST_F(StoredFiles, OnlyTheUnfinishedFilesOfInterruptedWritesAreRemoved) {
    const std::string unfinished = "autosave.sav.unfinished-Ab3dE9";
    // Left by a writer that was killed: the name of ours, no lock held.
    test::put_file(folder.file(unfinished), {'Q', 'Z'});
    // Still being written: its writer holds the lock.
    const std::string busy = folder.file("kept.sav.unfinished-Zz0000");
    test::put_file(busy, {'Q'});
    // A flock belongs to the open file description, so the lock also holds against another open of
    // the same file within this process. A read-only descriptor is enough to take it.
    const int held = ::open(busy.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // Files of the user's, and what is not a plain file of that name.
    const std::vector<std::string> kept_names = {"damaged.tmp", "kept.sav.backup", "kept.sav.Ab3dE9",
                                                 "kept.sav.unfinished-Ab3", "kept.sav.unfinished-Ab3dE9.txt"};
    // The names miss the pattern in different ways: no marker at all, a suffix of three characters
    // instead of six, or something after the suffix.
    for (const std::string& name : kept_names) test::put_file(folder.file(name), {'u'});
    // The directory and the link do have a matching name, so they must be spared because of their
    // type.
    std::filesystem::create_directory(folder.file("folder.unfinished-Ab3dE9"));
    std::filesystem::create_symlink(folder.file("damaged.tmp"), folder.file("link.sav.unfinished-Ab3dE9"));

    EXPECT_EQ(remove_unfinished_files(folder.path().string()), 1);
    const std::vector<std::string> left = folder.entries();
    EXPECT_EQ(std::count(left.begin(), left.end(), unfinished), 0);
    for (const std::string& name : kept_names) EXPECT_EQ(std::count(left.begin(), left.end(), name), 1) << name;
    // The five kept names plus three: the locked file, the directory and the link.
    EXPECT_EQ(left.size(), kept_names.size() + 3);
    ::close(held);
    // Closing the descriptor released the lock, so the file now counts as abandoned.
    EXPECT_EQ(remove_unfinished_files(folder.path().string()), 1) << "its writer gone, the busy one goes too";
    // A folder that does not exist is no error and gives a count of zero.
    EXPECT_EQ(remove_unfinished_files(folder.file("missing")), 0);
}

TEST_F(StoredFiles, AReplacedFileLeavesNoTemporaryFileAndKeepsItsPermissions) {
    test::put_file(sav, {'o', 'l', 'd'});
    ::chmod(sav.c_str(), 0640);
    replace_file(sav, std::vector<uint8_t>{'n', 'e', 'w'});
    EXPECT_EQ(test::file_bytes(sav), (std::vector<uint8_t>{'n', 'e', 'w'}));
    struct stat st {};
    ASSERT_EQ(::stat(sav.c_str(), &st), 0);
    // The mode has to be carried over to the new contents on purpose, since a newly made file gets
    // a mode of its own. The mask includes the set-id and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"autosave.sav"});
    // A folder that cannot be written: nothing is made, the old file stays.
    ::chmod(folder.path().c_str(), 0500);
    // Permission bits do not stop the superuser, so under such an account the folder stays
    // writable and this part is skipped.
    if (::access(folder.path().c_str(), W_OK) != 0) {
        EXPECT_THROW(replace_file(sav, std::vector<uint8_t>{'x'}), RuntimeFailure);
        EXPECT_EQ(test::file_bytes(sav), (std::vector<uint8_t>{'n', 'e', 'w'}));
    }
    ::chmod(folder.path().c_str(), 0700);
}

TEST_F(StoredFiles, WhatIsNotARegularStoredFileGivesNothing) {
    std::filesystem::create_directory(folder.file("folder.cgn"));
    // Opening a pipe for reading normally waits until a writer opens it. None does here, so a
    // retrieval that opened it that way would hang instead of returning nothing.
    ASSERT_EQ(::mkfifo(folder.file("pipe.cgn").c_str(), 0600), 0);
    for (const char* name : {"missing.cgn", "folder.cgn", "pipe.cgn"}) {
        EXPECT_FALSE(retrieve_stored_object(folder.file(name))) << name;
        EXPECT_FALSE(retrieve_possibly_compressed_object(folder.file(name))) << name;
    }
}

TEST_F(StoredFiles, ProgramPathsWithBackslashesAreFound) {
    std::filesystem::create_directory(folder.file("Snf"));
    auto list = make_ref<GameList<Ref<GameObject>>>();
    // On a POSIX system a backslash is an ordinary character in a file name. Unless the path is
    // translated, the store would aim at one oddly named file instead of unit.snf inside Snf.
    general_store(*list, folder.path().string() + "\\Snf\\unit.snf", log);
    EXPECT_TRUE(std::filesystem::exists(folder.file("Snf/unit.snf")));
    // The stored list is empty, yet the result is an object: an empty container differs from a
    // failed retrieval, which gives void.
    EXPECT_TRUE(retrieve_stored_object(folder.path().string() + "\\Snf\\unit.snf"));
}

TEST_F(StoredFiles, ReadOnlyTargetIsLeftAsItWasAndLogged) {
    test::put_file(sav, {'o', 'l', 'd'});
    ASSERT_EQ(::chmod(sav.c_str(), 0444), 0);
    // Replacing a file by rename needs write permission on the folder, not on the file, so a
    // read-only target is protected only by a check before the write. This case is logged and does
    // not throw.
    EXPECT_NO_THROW(general_store(*replays(), sav, log));
    EXPECT_EQ(test::file_bytes(sav), (std::vector<uint8_t>{'o', 'l', 'd'}));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, "general_store");
    EXPECT_EQ(log.lines[0].second, "File was not writable");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"autosave.sav"});
}

TEST_F(StoredFiles, StoringReplacesTheFileAndKeepsItsPermissions) {
    test::put_file(sav, {'o', 'l', 'd'});
    ASSERT_EQ(::chmod(sav.c_str(), 0640), 0);
    auto original = replays();
    general_store(*original, sav, log);
    // The file holds exactly the bytes of the written graph, so general_store adds no compression
    // or wrapping of its own.
    EXPECT_EQ(test::file_bytes(sav), write_stored_graph(*original));
    struct stat st {};
    ASSERT_EQ(::stat(sav.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"autosave.sav"});
}

TEST_F(StoredFiles, AFailedStoreThrowsAndLeavesNothingBehind) {
    EXPECT_THROW(general_store(*replays(), folder.file("no-such-folder/autosave.sav"), log), RuntimeFailure);
    // A folder in the way of the file: the write fails at the rename, after the temporary file is made.
    std::filesystem::create_directory(folder.file("taken.sav"));
    test::put_file(folder.file("taken.sav/inside"), {'x'});
    // A file cannot be renamed over a directory. The entries checked next show that the temporary
    // file was removed on this path too.
    EXPECT_THROW(general_store(*replays(), folder.file("taken.sav"), log), RuntimeFailure);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"taken.sav"});
    // These failures reach the caller as exceptions and are not logged as well, unlike the
    // read-only target.
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace qz7

namespace qz7 {
namespace {

TEST_F(StoredFiles, NetworkAutosaveMakesItsFoldersAndReadsBack) {
    const std::string program = folder.path().string() + "/";
    const AutosaveNames names{"Multiplayer", "Network", "Autosave"};
    // The program folder is used as given, with its trailing slash, and the names are joined with
    // backslashes. The path thus mixes both separators and still has to work for storing and
    // reading.
    EXPECT_EQ(network_autosave_path(program, names), program + "Multiplayer\\Network\\Autosave.sav");
    auto original = replays();
    // The scratch folder is empty at this point, so both folder levels have to be created by the
    // call.
    store_network_autosave(*original, program, names, log);
    auto read = retrieve_possibly_compressed_object(network_autosave_path(program, names));
    ASSERT_TRUE(read);
    EXPECT_TRUE(deep_equal(*read, *original));
    // Storing again over the existing folders and file works the same.
    EXPECT_NO_THROW(store_network_autosave(*original, program, names, log));
}

TEST_F(StoredFiles, NetworkAutosaveNamesMustBePlainNames) {
    const std::string program = folder.path().string() + "/";
    // The cases cover each position: a parent reference, separators inside a name, a relative path
    // as the file name, and an empty name.
    for (const AutosaveNames& names : {AutosaveNames{"..", "Network", "Autosave"},
                                       AutosaveNames{"Multiplayer", "a\\..\\..", "Autosave"},
                                       AutosaveNames{"Multiplayer", "Network", "../../x"},
                                       AutosaveNames{"", "Network", "Autosave"}}) {
        EXPECT_THROW(store_network_autosave(*replays(), program, names, log), RuntimeFailure);
    }
    // In the third case the two folder names are fine and only the file name is bad. Nothing may
    // exist even then, so all names must be checked before the first folder is made.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{});
}

}  // namespace
}  // namespace qz7
