#pragma once
// Starting programs, opening documents and addresses, the OS version text and leaving the process.
// No command interpreter is ever involved: programs are started directly from their argument vector.
#include <signal.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Splits a Windows-style command line: the program name ends at the first blank (or closing quote
// when quoted); in the arguments, quotes group blanks, 2n backslashes before a quote give n and the
// quote acts, 2n+1 give n and a literal quote, and "" inside quotes is a literal quote.
std::vector<std::string> split_command_line(std::string_view command_line);

// Starts argv[0] (found on PATH) with exactly these arguments and waits for it. Returns its exit
// status, or -1 when it could not be started; absence of the program is not an error here.
int run_and_wait(const std::vector<std::string>& argv);

// Hands a game path or an address to the desktop's default handler without waiting for it.
void open_document(std::string_view game_path);
void open_url(std::string_view url);
// True once for every handler of an earlier opening that could not be started or gave up (a
// desktop with no program for the document); never waits. Ask it from time to time.
bool document_handler_failed();

// "major.minor.patch" of the running system.
std::string os_version_text();

// The working folder as a game path (8-bit text, "/" kept as the OS gives it).
std::string current_directory();

// Hands the heap's free pages back to the system, which the C library keeps otherwise, after work that
// held much memory for a while.
void return_free_memory();

// Ends the process at once with this status (the backend is shut down first).
[[noreturn]] void exit_process(int code);

// How a piece of work run in a copy of the process ended.
struct ForkedEnd {
    enum class Kind {
        none,       // nothing was running
        exited,     // it ended by itself; value is its exit status
        signalled,  // a signal ended it; value is the signal
        outlived,   // it ran past the wait's limit and was ended
    };
    Kind kind = Kind::none;
    int value = 0;
    bool succeeded() const { return kind == Kind::none || (kind == Kind::exited && value == 0); }
    // "exit status 3", "signal 9 (Killed)", ...: how it ended, for a log line.
    std::string text() const;
};

// Work of this program run in a forked copy of the process, so that the program goes on at once while
// the copy works on a snapshot of its memory. The copy is a copy of a process with other threads: work
// may do only what is safe after a fork (system calls, no lock, no allocation, nothing of the error log
// or the standard streams), since a lock another thread held at the fork stays held in the copy. Every
// signal is blocked across the fork; the copy starts with every signal the program catches back at its
// default (what the program ignores stays ignored), no signal blocked, and in a process group of its
// own (set on both sides of the fork), so the terminal's Ctrl+C asks the program to close and leaves the copy to finish;
// it ends with work's result as its exit status and runs nothing of the program's exit. A thread of
// this process reaps the copy the moment it ends, whatever the program is busy with. Every ForkedWork
// is started and finished on one thread (the program's main thread): the watchers never start or end
// while it forks. A program started ahead (start_program_ahead) is the one exception: the autosave's
// checker thread starts it, and the main thread forks only once that thread has ended.
class ForkedWork {
  public:
    ForkedWork() = default;
    ForkedWork(const ForkedWork&) = delete;
    ForkedWork& operator=(const ForkedWork&) = delete;
    // Ends a copy still running after the limit of finish.
    ~ForkedWork();

    // Runs work in a copy, after finishing an earlier one. False, with nothing started, when no copy can
    // be made (the backend's fork failed, or no thread to watch it).
    bool start(const std::function<int()>& work, std::chrono::milliseconds limit);
    // The same with the program's own executable started afresh instead of a copy of this process
    // (Backend::spawn_own_program: these arguments, the descriptors `kept` as 3, 4, ...), which makes
    // the program's memory no copy and costs it no fault on its pages afterwards. Watched, waited for
    // and ended as a copy is; false, with nothing started, when it cannot be started.
    bool start_program(const std::vector<std::string>& arguments, const std::vector<int>& kept,
                       std::chrono::milliseconds limit);
    // The program's own executable started afresh as start_program starts it, ahead of the work it is to
    // be given (through a descriptor of its own): watched and reaped as a started one is, but waited for
    // by no finish of all work until it is taken over.
    bool start_program_ahead(const std::vector<std::string>& arguments, const std::vector<int>& kept);
    // Takes over the process other started ahead (after finishing an earlier one of this), waited for
    // from now on as one started with this limit.
    void take_over(ForkedWork& other, std::chrono::milliseconds limit);
    // Ends the process at once (killed when it still runs) and reaps it.
    void end_now();
    // Waits for the copy to end, at most the limit given to start; past it the copy is killed. The end
    // is told once: after it, none. while_waiting, when given, runs again and again while the copy
    // works (at least every few tens of milliseconds), on this thread: the window answering its
    // messages during the wait.
    ForkedEnd finish(const std::function<void()>& while_waiting = {});
    // Started and not yet finished.
    bool running() const { return state_ != nullptr; }
    // The copy has ended (and been reaped); never waits.
    bool ended() const;
    // The copy's process id while running, else 0.
    int pid() const;

    struct State;

  private:
    // Watches the process just started (every signal blocked since before it started, put back to
    // `before` here); false, with the process killed and reaped, when no watcher can be had.
    bool watch_started(int pid, std::chrono::milliseconds limit, const sigset_t& before, bool listed = true);

    std::shared_ptr<State> state_;
};

// Waits for every copy of ForkedWork still running, each at most the limit it was started with.
void finish_all_forked_work();

namespace detail {
int spawn_and_wait(const std::vector<std::string>& argv);
// Starts a program detached with a watcher of its own, which writes one byte into the returned
// descriptor (non-blocking) when the program cannot be started or ends with a failure status, and
// closes it when the program has ended well. -1 when nothing could be started at all.
int spawn_watched(const std::vector<std::string>& argv);
// Whether a descriptor of spawn_watched has told a failure; closes it once it has told anything.
enum class WatchedState { running, ended, failed };
WatchedState read_watched(int fd);
std::string system_version_text();
}  // namespace detail

}  // namespace plat
