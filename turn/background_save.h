#pragma once
// The autosave's writer. The game makes the save's bytes itself (the record written into memory); the
// file is then written by the program's own executable started afresh as a writer (plat::ForkedWork),
// which takes the bytes through a socket, only writes them, flushes them and renames the file into
// place, so that the game goes on at once. (A writer started so shares no memory with the game: a
// forked copy would cost the game a fault on each page it then writes.) Everything but the bytes is done
// on a thread of the save's own, so that the game waits for no file system: the file's folder made, the
// temporary file begun, the writer handed it. The writer of the next save is started once the last
// save's verdict is given, and handed the save's file when it comes, so the save does not wait for its
// start; one that cannot be handed the save (gone, or started under other limits than the game's now) is
// ended and one is started then. When none can be started, a copy of the program forked at that moment
// writes them, or failing that the thread itself.
// The load's verdict on the bytes runs on that thread too, and the copy gives the file its name only
// once they pass. The game waits for the verdict and the copy only when it
// needs the file or their word, answering the window's messages meanwhile, and never longer than
// wait_limit: past it the copy is ended and the older file stands.
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/stored_files.h"
#include "platform/process.h"
#include "turn/kept_thread.h"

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
    // save, whose failure is then kept for the next finish). The file's replacement is begun on a
    // thread of the save's own, after `prepare` (which makes the file's folder, say), so that the game
    // waits for neither: a replacement that cannot be begun (the folder missing or not writable, or
    // prepare failing) writes nothing, and its reason is kept for take_refusal. When no copy can be made,
    // the file is written on that thread. Throws only when asked for from within a finish's wait:
    // nothing is then started.
    //
    // With a verdict (the load's on the bytes: a refusal, one line for the error log, or nothing), the
    // verdict runs on that thread over the bytes while the copy writes and flushes them, and the file
    // takes its name only when they pass: a refusal leaves the older file, and is kept for
    // take_refusal. The verdict must read nothing the game changes meanwhile.
    //
    // With a seal, the bytes are not the file's yet: seal makes them so (puts the file together from
    // them) on that thread before the verdict reads them or anything is written. It may read nothing
    // the game changes meanwhile, and neither may prepare.
    using Verdict = std::function<std::optional<std::string>(std::span<const uint8_t>)>;
    using Seal = std::function<void(std::vector<uint8_t>&)>;
    using Prepare = std::function<void()>;
    void start(const std::string& host_path, std::vector<uint8_t> bytes, Verdict verdict = {}, Seal seal = {},
               Prepare prepare = {});
    // The saves refused by their verdicts, or never begun, since the last take, one line each (joined by
    // "; then: "), or nothing. Read after a finish.
    std::optional<std::string> take_refusal() { return std::exchange(refusal_, std::nullopt); }
    // Runs work in a copy of the program as start runs the writing: work must do only what is safe
    // after a fork (see plat::ForkedWork), and its result is the copy's exit status.
    void start_in_copy(const std::function<int()>& work);
    // Waits for the last save, at most wait_limit, running while_waiting between short slices of the
    // wait. Empty when it was written (or none was made); else how it failed, one line for the error log.
    // Asked for again from while_waiting, it gives nothing at once (the end is the first finish's).
    std::optional<std::string> finish(const std::function<void()>& while_waiting = {});
    // The buffer the last save's bytes were in, emptied, once that save is finished (else an empty one):
    // room for the next save's bytes, so that making them takes no fresh pages from the system.
    std::vector<uint8_t> take_spare_bytes() { return std::exchange(spare_, {}); }
    // True when finish would not wait.
    bool done() const {
        {
            std::lock_guard lock(checked_mutex_);
            if (checker_.joinable() && !checked_) return false;
        }
        return !process_.running() || process_.ended();
    }
    // Whether a copy writes the last save (once its start has been tried), and its process id while it
    // runs, else 0.
    bool running() const {
        await_begun();
        return process_.running();
    }
    int pid() const {
        await_begun();
        return process_.pid();
    }
    // Waits for every save of this process still being written (before the folder they write in is
    // emptied, say): those still being begun on their threads (the folder made, the temporary file
    // opened, the verdict given), then the copies that write them. Asked for on the thread that uses the
    // saves.
    static void finish_all();

    std::chrono::milliseconds wait_limit = kWaitLimit;

private:
    // On the save's thread (here, when no thread can be made): makes the file's replacement and hands it
    // with the bytes to a writer (the one started ahead, one started now, or a forked copy; else writes
    // it there), then gives them as give does. The game reads what the thread holds only once it has
    // told the save begun (the copy), and the rest once it has ended.
    void begin_writing(const std::string& host_path, mode_t mode, Verdict verdict, Seal seal, const Prepare& prepare);
    // Seals bytes_ (when asked to), gives them to the writer through `feed` (when there is one), then
    // runs the verdict over them (when there is one) and tells the writer through `told`, each
    // descriptor closed once done with.
    void give(const Verdict& verdict, const Seal& seal, int told, int feed);
    // Seals bytes_ (when there is a seal): the failure's line, or nothing.
    std::optional<std::string> sealed(const Seal& seal);
    // Bounds how long a send to the writer through feed may wait: the save's own wait limit.
    void limit_feed(int feed) const;
    void tell_begun();
    void tell_checked(std::optional<std::string> refusal);
    // Waits until the last save's copy has been started, or its start given up.
    void await_begun() const;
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
    std::optional<std::string> failure_;  // of one finished by start
    std::optional<std::string> written_here_failure_;  // of a save written on its thread, no copy to be had
    std::chrono::milliseconds started_limit_ = kWaitLimit;  // the last save's
    // The file the copy is writing, and the bytes it writes (the copy sees them as they were at the
    // fork); both kept until its end.
    std::unique_ptr<FileReplacement> file_;
    std::vector<uint8_t> bytes_;
    std::vector<uint8_t> spare_;  // the bytes of a save finished, emptied
    // The writer's word on its write, in memory shared with it (a file in memory, which a writer
    // started afresh is given as a descriptor).
    FileReplacement::Outcome* outcome_ = nullptr;
    int outcome_fd_ = -1;
    bool waiting_ = false;  // in finish, which runs the window's messages meanwhile
    // The verdict's thread, which reads bytes_ alone; its refusal is read only once it has ended.
    KeptThread checker_;
    mutable std::mutex checked_mutex_;
    mutable std::condition_variable checked_cv_;
    bool begun_ = false;  // the copy started (or given up): process_ is the game's to read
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
