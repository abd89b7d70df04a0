// Saving and loading Europe 1914 against the computer, at its start and in 1917 (a game of the computer
// on both sides played to the first end in 1917): the save (the record made and written, flushed and
// renamed), the load (the file read and checked, the game's state put in place, the turn's start) and
// the file's size; and the autosave against the end of turn it comes with, in a game where the player
// leads the Entente and only ends his turns (the game walks its objects into the autosave's values and
// hands them to a thread of the game, which makes the folder and the temporary file, puts the file
// together, hands it to the writer started ahead of it and gives the load's verdict on it, so the game
// waits for the walk alone); and the load list over a folder of 100 and of 1,000 saves, warm and from a
// cold disk. The goals: a save under 25 ms, a load under 1 s, the autosave under 2 % of an end of turn,
// the list of 100 saves under 100 ms and of 1,000 under 1 s, cold too. The walk the autosave waits for is
// also timed alone. A run that only shows the bench plays to 1914's second end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "bench/once.h"
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/records/field_ranges.h"
#include "engine/store/saved_game_checks.h"
#include "engine/store/saved_games.h"
#include "engine/store/stored_files.h"
#include "engine/store/stored_head.h"
#include "engine/store/writer.h"
#include "tests/fixtures/turn/headless_game.h"

namespace qz7 {
namespace {

using namespace qz7::testing;
using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The game to save: at its start, or played by the computer on both sides into 1917.
std::unique_ptr<HeadlessGame> game_at(bool in_1917) {
    auto g = std::make_unique<HeadlessGame>();
    g->ui->keep_trace = false;
    g->start(europe_1914_campaign(), computer_against_computer());
    if (in_1917) {
        const int32_t year = bench::once() ? 1914 : 1917;
        for (int32_t e = 0; e < 1000 && g->campaign().date.year() < year && !g->campaign().game_over; ++e) g->tick();
        if (bench::once()) g->tick();
    }
    return g;
}

void SaveAndLoad(benchmark::State& state) {
    const bool in_1917 = state.range(0) != 0;
    const std::unique_ptr<HeadlessGame> g = game_at(in_1917);
    const HeadlessStart how = computer_against_computer();
    double save_ms = 0, load_ms = 0;
    size_t bytes = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        const std::vector<uint8_t> saved = g->save_bytes();
        save_ms += ms_since(t);
        bytes = saved.size();
        state.PauseTiming();
        {
            HeadlessGame fresh;
            fresh.ui->keep_trace = false;
            state.ResumeTiming();
            t = Clock::now();
            fresh.load_bytes(saved, how);
            load_ms += ms_since(t);
            state.PauseTiming();
        }
        state.ResumeTiming();
        ++rounds;
    }
    state.counters["save_ms"] = save_ms / double(rounds);
    state.counters["load_ms"] = load_ms / double(rounds);
    state.counters["file_MB"] = double(bytes) / 1e6;
}
BENCHMARK(SaveAndLoad)->ArgName("in_1917")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

// The autosave's share of an end of turn: the two ends of a turn of the player who only ends his
// turns (the computer's turn played in full), which make one autosave, and what that autosave held the
// game up for (the walk over its objects, the hand-off to the save's thread), as the player meets it;
// then an autosave made again at once, timed alone, with the time of the writing process and of the
// save's thread, and their steps taken apart (the record, the checks of the record in memory as a save
// by the player runs them, its bytes, the load's verdict on the bytes, the file). The game's first
// autosaves take the memory of their walk from the system afresh (a few hundred page faults each), which
// the player meets once: the one after the first turn is timed apart (first_autosave_ms), and the share
// is that of the turns after the second.
void AutosaveShare(benchmark::State& state) {
    HeadlessGame g;
    g.ui->keep_trace = false;
    const HeadlessStart how = computer_against_player();
    g.start(europe_1914_campaign(), how);
    const auto ms_of = [](std::chrono::nanoseconds d) { return std::chrono::duration<double, std::milli>(d).count(); };
    double first_autosave_ms = 0;
    for (int32_t turn = 0; turn < 2; ++turn) {
        g.window.autosave_wait = {};
        g.run(2);
        if (turn == 0) first_autosave_ms = ms_of(g.window.autosave_wait);
        g.window.finish_autosave();
    }
    double turn_ms = 0, autosave_ms = 0, alone_ms = 0, background_ms = 0, record_ms = 0, check_ms = 0, encode_ms = 0,
           verdict_ms = 0, file_ms = 0;
    int64_t turns = 0;
    for (auto _ : state) {
        g.window.autosave_wait = {};
        auto t = Clock::now();
        g.run(2);
        turn_ms += ms_since(t);
        if (g.window.autosave_wait == std::chrono::nanoseconds{}) {
            state.SkipWithError("two ends made no autosave");
            return;
        }
        autosave_ms += ms_of(g.window.autosave_wait);
        g.window.finish_autosave();
        // Made again at once: what it waits for, then the time of the writing process and of the
        // save's thread.
        t = Clock::now();
        g.window.autosave_game();
        alone_ms += ms_since(t);
        t = Clock::now();
        g.window.finish_autosave();
        background_ms += ms_since(t);
        // Its steps apart: the record (over the game's own objects), the check before writing, its bytes,
        // the file written and flushed.
        t = Clock::now();
        const Ref<SavedGame> saved = g.window.saved_game_of_own_state();
        record_ms += ms_since(t);
        t = Clock::now();
        benchmark::DoNotOptimize(check_saved_game_graph(*saved));
        check_ms += ms_since(t);
        t = Clock::now();
        const std::vector<uint8_t> bytes = write_stored_graph(*saved, expected_objects(*saved->campaign));
        encode_ms += ms_since(t);
        t = Clock::now();
        benchmark::DoNotOptimize(written_save_refusal(bytes, g.window.autosave_path()));
        verdict_ms += ms_since(t);
        t = Clock::now();
        replace_file(host_path(g.window.save_path("timed")), bytes);
        file_ms += ms_since(t);
        ++turns;
    }
    state.counters["background_ms"] = background_ms / double(turns);
    state.counters["record_ms"] = record_ms / double(turns);
    state.counters["check_ms"] = check_ms / double(turns);
    state.counters["encode_ms"] = encode_ms / double(turns);
    state.counters["verdict_ms"] = verdict_ms / double(turns);
    state.counters["file_ms"] = file_ms / double(turns);
    state.counters["turn_ms"] = turn_ms / double(turns);
    state.counters["autosave_ms"] = autosave_ms / double(turns);
    state.counters["alone_autosave_ms"] = alone_ms / double(turns);
    state.counters["first_autosave_ms"] = first_autosave_ms;
    // The ends of turn include their own autosave: the share is of the turn without it.
    state.counters["autosave_percent"] = turn_ms > autosave_ms ? 100.0 * autosave_ms / (turn_ms - autosave_ms) : 0.0;
}
BENCHMARK(AutosaveShare)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(6));

// The walk the autosave waits for, alone, over the record of the game at 1914's second end: with the
// caches as the last walk left them, and emptied first (64 MiB written between walks, uncounted), as
// the autosave finds them after the computer's turn; with the objects and the values it walks.
void AutosaveWalk(benchmark::State& state) {
    HeadlessGame g;
    g.ui->keep_trace = false;
    g.start(europe_1914_campaign(), computer_against_player());
    g.run(2);
    g.window.finish_autosave();
    const Ref<SavedGame> saved = g.window.saved_game_of_own_state();
    const bool emptied = state.range(0) != 0;
    std::vector<uint8_t> elsewhere(emptied ? size_t{64} << 20 : 0);
    size_t objects = 0, bytes = 0;
    for (auto _ : state) {
        if (emptied) {
            state.PauseTiming();
            for (size_t i = 0; i < elsewhere.size(); i += 64) ++elsewhere[i];
            benchmark::DoNotOptimize(elsewhere.data());
            state.ResumeTiming();
        }
        const StoredGraphPieces pieces = walk_stored_graph(*saved, expected_objects(*saved->campaign));
        objects = pieces.object_classes.size();
        bytes = pieces.values.size();
        benchmark::DoNotOptimize(pieces.values.data());
    }
    state.counters["objects"] = double(objects);
    state.counters["values_MB"] = double(bytes) / 1e6;
}
BENCHMARK(AutosaveWalk)->ArgName("caches_emptied")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(bench::iterations(200));

// The load list over a save folder of n saves of the game in 1917 (some 2 MB each): the list made
// from each file's summary, as the dialog makes it, and the one load that then reads the chosen file
// whole. Ten files are copies of their own, the others hard links to them (so that the bench does not
// fill a shared disk with 2 GB), which the list reads as so many files. For the hundred, the list as
// it was made before, each file read whole and checked, for comparison. The goals: 100 saves under
// 100 ms, 1,000 under 1 s.
void LoadList(benchmark::State& state) {
    namespace fs = std::filesystem;
    const int32_t n = static_cast<int32_t>(state.range(0));
    const std::unique_ptr<HeadlessGame> g = game_at(true);
    g->window.finish_autosave();
    const fs::path folder = host_path(g->window.save_folder());
    fs::remove(host_path(g->window.autosave_path()));
    const fs::path first = host_path(g->window.save_game_as("save 0000"));
    const auto file_name = [](int32_t i) {
        char name[32];
        std::snprintf(name, sizeof name, "save %04d.sav", static_cast<int>(i));
        return std::string(name);
    };
    for (int32_t i = 1; i < n; ++i) {
        if (i < 10) fs::copy_file(first, folder / file_name(i));
        else fs::create_hard_link(folder / file_name(i % 10), folder / file_name(i));
    }
    double list_ms = 0, load_ms = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        const std::vector<SavedGameListing> listed = g->window.saved_game_listings();
        list_ms += ms_since(t);
        if (static_cast<int32_t>(listed.size()) != n || listed.front().refusal != SaveRefusal::none ||
            listed.back().refusal != SaveRefusal::none) {
            state.SkipWithError("the list does not show every save as one to load");
            return;
        }
        t = Clock::now();
        const SavedGameRead read = g->window.read_saved_game_for_loading(listed.front().path);
        load_ms += ms_since(t);
        if (!read) {
            state.SkipWithError(read.message.c_str());
            return;
        }
        ++rounds;
    }
    state.counters["list_ms"] = list_ms / double(rounds);
    state.counters["list_ms_per_save"] = list_ms / double(rounds) / n;
    state.counters["load_ms"] = load_ms / double(rounds);
    state.counters["file_MB"] = double(fs::file_size(first)) / 1e6;
    if (n <= 100) {
        const auto t = Clock::now();
        for (const auto& e : fs::directory_iterator(folder))
            benchmark::DoNotOptimize(read_saved_game(g->window.save_folder() + e.path().filename().string(),
                                                     g->window.saved_game_check_place()));
        state.counters["whole_reads_ms"] = ms_since(t);
    }
}
BENCHMARK(LoadList)->ArgName("saves")->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

// The same list from a cold disk: n distinct files (copies, not links), each written to the disk and
// then dropped from the page cache before every round (POSIX_FADV_DONTNEED, which needs no rights
// beyond the file's), so that every head is read from the disk. Reports what the heads took of the
// files. The goals: 100 saves under 100 ms, 1,000 under 1 s.
void ColdLoadList(benchmark::State& state) {
    namespace fs = std::filesystem;
    const int32_t n = static_cast<int32_t>(state.range(0));
    const std::unique_ptr<HeadlessGame> g = game_at(true);
    g->window.finish_autosave();
    const fs::path folder = host_path(g->window.save_folder());
    fs::remove(host_path(g->window.autosave_path()));
    const fs::path first = host_path(g->window.save_game_as("save 0000"));
    std::vector<fs::path> files{first};
    for (int32_t i = 1; i < n; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "save %04d.sav", static_cast<int>(i));
        files.push_back(folder / name);
        // A run that only shows the bench links them, as the warm list does: 1,000 copies are a
        // gigabyte written.
        if (bench::once())
            fs::create_hard_link(first, files.back());
        else
            fs::copy_file(first, files.back());
    }
    const auto drop_from_cache = [&](bool sync) {
        for (const fs::path& f : files) {
            const int fd = ::open(f.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;
            if (sync) (void)::fsync(fd);
            (void)::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
            ::close(fd);
        }
    };
    drop_from_cache(true);
    double list_ms = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        drop_from_cache(false);
        state.ResumeTiming();
        const auto t = Clock::now();
        const std::vector<SavedGameListing> listed = g->window.saved_game_listings();
        list_ms += ms_since(t);
        if (static_cast<int32_t>(listed.size()) != n || listed.front().refusal != SaveRefusal::none ||
            listed.back().refusal != SaveRefusal::none) {
            state.SkipWithError("the list does not show every save as one to load");
            return;
        }
        ++rounds;
    }
    const uint64_t size = fs::file_size(first);
    const StoredHeadRead head = read_stored_head(first.string(), size, 64);
    state.counters["list_ms"] = list_ms / double(rounds);
    state.counters["list_ms_per_save"] = list_ms / double(rounds) / n;
    state.counters["head_KiB"] = double(head.bytes_read) / 1024.0;
    state.counters["file_MB"] = double(size) / 1e6;
    for (const fs::path& f : files) fs::remove(f);
}
BENCHMARK(ColdLoadList)
    ->ArgName("saves")
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(3));

}  // namespace
}  // namespace qz7
