#pragma once
// The autosave's writer. The game makes the save's bytes itself (the record written into memory); the
// file is then written by the program's own executable started afresh as a writer (plat::ForkedWork),
// which takes the bytes through a socket, only writes them, flushes them and renames the file into
// place, so that the game goes on at once. (A writer started so shares no memory with the game: a
// forked copy would cost the game a fault on each page it then writes.) The writer of the next save is
// started once the last save's verdict is given, off the game's thread, and handed the save's file when
// it comes, so the game does not wait for its start; one that cannot be handed the save (gone, or
// started under other limits than the game's now) is ended and one is started then. When none can be
// started, a copy of the program forked at that moment writes them.
// The load's verdict on the bytes runs meanwhile on a thread of the game's process, and the copy gives
// the file its name only once they pass. The game waits for the verdict and the copy only when it
// needs the file or their word, answering the window's messages meanwhile, and never longer than
// wait_limit: past it the copy is ended and the older file stands.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/store/stored_files.h"
#include "platform/process.h"

namespace qz7 {

class BackgroundSave {
public:
    // Far beyond the writing of any save: a copy still busy after it is stuck.
    static constexpr std::chrono::milliseconds kWaitLimit{30000};

    BackgroundSave();
    ~BackgroundSave();
    BackgroundSave(const BackgroundSave&) = delete;
    BackgroundSave& operator=(const BackgroundSave&) = delete;

    // Writes bytes over the file at host_path in a copy of the program (after finishing an earlier
    // save, whose failure is then kept for the next finish). When no copy can be made, the file is
    // written here, at once. Throws when the file's replacement cannot even be begun (its folder
    // missing or not writable), or when asked for from within a finish's wait: nothing is then started.
    //
    // With a verdict (the load's on the bytes: a refusal, one line for the error log, or nothing), the
    // verdict runs on a thread of its own over the bytes while the copy writes and flushes them, and the
    // file takes its name only when they pass: a refusal leaves the older file, and is kept for
    // take_refusal. The verdict must read nothing the game changes meanwhile.
    //
    // With a seal, the bytes are not the file's yet: seal makes them so (puts the file together from
    // them) before the verdict reads them or anything is written, on the verdict's thread where the
    // writer is started afresh, here otherwise. It may read nothing the game changes meanwhile.
    using Verdict = std::function<std::optional<std::string>(std::span<const uint8_t>)>;
    using Seal = std::function<void(std::vector<uint8_t>&)>;
    void start(const std::string& host_path, std::vector<uint8_t> bytes, Verdict verdict = {}, Seal seal = {});
    // The refusals of the verdicts finished since the last take, one line each (joined by "; then: "),
    // or nothing.
    std::optional<std::string> take_refusal() { return std::exchange(refusal_, std::nullopt); }
    // Runs work in a copy of the program as start runs the writing: work must do only what is safe
    // after a fork (see plat::ForkedWork), and its result is the copy's exit status.
    void start_in_copy(const std::function<int()>& work);
    // Waits for the last save, at most wait_limit, running while_waiting between short slices of the
    // wait. Empty when it was written (or none was made); else how it failed, one line for the error log.
    // Asked for again from while_waiting, it gives nothing at once (the end is the first finish's).
    std::optional<std::string> finish(const std::function<void()>& while_waiting = {});
    // True when finish would not wait.
    bool done() const { return !process_.running() || process_.ended(); }
    bool running() const { return process_.running(); }
    // The copy's process id while it runs, else 0.
    int pid() const { return process_.pid(); }
    // Waits for every save of this process still being written (before the folder they write in is
    // emptied, say).
    static void finish_all() { plat::finish_all_forked_work(); }

    std::chrono::milliseconds wait_limit = kWaitLimit;

private:
    // Seals bytes_ (when asked to), gives them to the writer through `feed` (when there is one), then
    // runs the verdict over them (when there is one) and tells the writer through `told`; all on the
    // checker thread (here, when no thread can be made), each descriptor closed once done with.
    void start_verdict(Verdict verdict, int told, int feed, Seal seal);
    // Waits for the verdict started last, running while_waiting between short slices of the wait, and
    // keeps its refusal.
    void await_verdict(const std::function<void()>& while_waiting);
    void keep_refusal(std::string line);

    // What a writer started afresh takes from the game and writes under: the file-size limit, the
    // signals the game ignores (which stay ignored in it), the working folder.
    struct Inherited {
        uint64_t size_limit = 0, size_limit_max = 0;
        uint64_t ignored = 0;  // signal n as bit n - 1
        std::string folder;
        friend bool operator==(const Inherited&, const Inherited&) = default;
    };
    static Inherited inherited_now();
    // Hands the save begun to the writer started ahead, when there is one that writes as one started now
    // would (else it is ended); false when none took it.
    bool hand_to_ahead(int go_ahead);
    // Starts the writer of the next save ahead of it (on the checker thread, after the verdict).
    void start_ahead();
    void drop_ahead();

    plat::ForkedWork process_;
    std::optional<std::string> failure_;  // of a save written here, or of one finished by start
    std::chrono::milliseconds started_limit_ = kWaitLimit;  // the last save's
    // The file the copy is writing, and the bytes it writes (the copy sees them as they were at the
    // fork); both kept until its end.
    std::unique_ptr<FileReplacement> file_;
    std::vector<uint8_t> bytes_;
    // The writer's word on its write, in memory shared with it (a file in memory, which a writer
    // started afresh is given as a descriptor).
    FileReplacement::Outcome* outcome_ = nullptr;
    int outcome_fd_ = -1;
    bool waiting_ = false;  // in finish, which runs the window's messages meanwhile
    // The verdict's thread, which reads bytes_ alone; its refusal is read only once it has ended.
    std::thread checker_;
    std::mutex checked_mutex_;
    std::condition_variable checked_cv_;
    bool checked_ = false;
    std::optional<std::string> verdict_refusal_;
    bool withheld_ = false;  // the last verdict refused the bytes
    std::optional<std::string> refusal_;
    // The writer started ahead of the next save, the game's end of the socket its work goes through,
    // and what it inherited; written on the checker thread, read here once that has ended.
    plat::ForkedWork ahead_;
    int ahead_socket_ = -1;
    Inherited ahead_inherits_;
};

}  // namespace qz7
