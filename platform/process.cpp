#include "platform/process.h"

#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include "platform/backend.h"
#include "platform/fs.h"
#include "platform/text_encoding.h"

extern char** environ;

namespace plat {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

std::vector<char*> c_argv(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    for (const auto& a : argv) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

}  // namespace

std::vector<std::string> split_command_line(std::string_view line) {
    std::vector<std::string> args;
    size_t i = 0;
    while (i < line.size() && is_blank(line[i])) ++i;
    if (i == line.size()) return args;
    // The program name takes no escapes.
    std::string program;
    if (line[i] == '"') {
        ++i;
        while (i < line.size() && line[i] != '"') program += line[i++];
        if (i < line.size()) ++i;
    } else {
        while (i < line.size() && !is_blank(line[i])) program += line[i++];
    }
    args.push_back(program);
    for (;;) {
        while (i < line.size() && is_blank(line[i])) ++i;
        if (i >= line.size()) break;
        std::string arg;
        bool quoted = false;
        while (i < line.size() && (quoted || !is_blank(line[i]))) {
            if (line[i] == '\\') {
                size_t backslashes = 0;
                while (i < line.size() && line[i] == '\\') ++backslashes, ++i;
                if (i < line.size() && line[i] == '"') {
                    arg.append(backslashes / 2, '\\');
                    if (backslashes % 2 == 1) {
                        arg += '"';
                        ++i;
                    }
                } else {
                    arg.append(backslashes, '\\');
                }
            } else if (line[i] == '"') {
                if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                    arg += '"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                arg += line[i++];
            }
        }
        args.push_back(arg);
    }
    return args;
}

int run_and_wait(const std::vector<std::string>& argv) {
    if (argv.empty()) return -1;
    return backend().run_and_wait(argv);
}

void open_document(std::string_view game_path) {
    backend().open_with_default(fs::native(game_path));
}

void open_url(std::string_view url) {
    backend().open_with_default(cp1252_to_utf8(url));
}

bool document_handler_failed() {
    return backend().default_handler_failed();
}

std::string os_version_text() {
    return backend().os_version_text();
}

std::string current_directory() {
    std::string buffer(4096, '\0');
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return {};
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(buffer.find('\0'));
    return utf8_to_cp1252(buffer);
}

void return_free_memory() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

void exit_process(int code) {
    backend().shutdown();
    std::fflush(nullptr);
    std::_Exit(code);
}

std::string ForkedEnd::text() const {
    switch (kind) {
        case Kind::none:
            return "nothing running";
        case Kind::exited:
            return value < 0 ? "an end that could not be told" : "exit status " + std::to_string(value);
        case Kind::signalled: {
            const char* name = ::strsignal(value);
            return "signal " + std::to_string(value) + (name ? std::string(" (") + name + ")" : std::string());
        }
        case Kind::outlived:
            return "still running past the wait's limit";
    }
    return {};
}

struct ForkedWork::State {
    std::mutex m;
    std::condition_variable cv;
    std::chrono::milliseconds limit{0};
    pid_t pid = -1;
    bool ended = false;  // reaped; status holds its wait status, -1 when none could be had
    int status = -1;
    bool outlived = false;
    bool watching = false;  // the watcher has started and only waits from now on
    bool released = false;  // the watcher may return: it is being joined
    std::thread watcher;    // joined by the first to see the end
    std::mutex join_m;
};

namespace {

using State = ForkedWork::State;

// The copies still running, for finish_all_forked_work. Never destroyed: a copy may still run while the
// program ends.
std::mutex& live_mutex() {
    static auto* m = new std::mutex;
    return *m;
}
std::set<std::shared_ptr<State>>& live_work() {
    static auto* set = new std::set<std::shared_ptr<State>>;
    return *set;
}

// The watcher of one copy: waits for the copy's end without reaping it, then reaps it under the state's
// lock, so that a kill under that lock can never reach another process given the same id. A copy must
// never inherit a lock the watcher holds (the allocator's, while a thread starts or ends): the watcher
// is waited for until it has started, and it ends only while it is being joined, never while the
// program forks.
void watch(State* s) {
    {
        std::lock_guard lock(s->m);
        s->watching = true;
    }
    s->cv.notify_all();
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(s->pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    {
        std::lock_guard lock(s->m);
        int status = 0;
        pid_t r;
        do {
            r = ::waitpid(s->pid, &status, 0);
        } while (r < 0 && errno == EINTR);
        s->status = r == s->pid ? status : -1;
        s->ended = true;
    }
    s->cv.notify_all();
    std::unique_lock lock(s->m);
    s->cv.wait(lock, [&] { return s->released; });
}

// Every signal the program catches goes back to its default (as a new program starts): the copy must
// not run the program's handlers (the close request's alarm would kill it mid-write). What the program
// ignores stays ignored (a file-size limit is then an error of the write, not the copy's death).
void reset_caught_signals() {
    for (int sig = 1; sig < NSIG; ++sig) {
        struct sigaction current {};
        if (::sigaction(sig, nullptr, &current) != 0) continue;
        const bool caught =
            (current.sa_flags & SA_SIGINFO) != 0 || (current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN);
        if (!caught) continue;
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        ::sigaction(sig, &fallback, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    ::pthread_sigmask(SIG_SETMASK, &none, nullptr);
}

[[noreturn]] void run_in_copy(const std::function<int()>& work) {
    // The group first, then the signals: nothing sent to the program's group reaches the copy once it
    // can take a signal. (The program sets the same group from its side.)
    ::setpgid(0, 0);
    reset_caught_signals();
    int result = 1;
    try {
        result = work();
    } catch (...) {
        result = 1;
    }
    // Only the low byte reaches the waiter: a failure must not read as success.
    ::_exit(result == 0 ? 0 : ((result & 0xff) != 0 ? result & 0xff : 1));
}

// How often the wait for a copy hands over to its caller's work meanwhile.
constexpr std::chrono::milliseconds kWaitSlice{15};

// Waits for the copy's end, at most its limit, running while_waiting (when given) between short slices
// of the wait; past the limit kills the copy. Then the watcher is gone too.
ForkedEnd wait_for_end(const std::shared_ptr<State>& s, const std::function<void()>& while_waiting) {
    ForkedEnd end;
    {
        std::unique_lock lock(s->m);
        // In short slices when there is something to do meanwhile (the window's messages), outside the
        // lock, so that the watcher can tell the end.
        const auto deadline = std::chrono::steady_clock::now() + s->limit;
        bool ended = s->ended;
        while (!ended && while_waiting && std::chrono::steady_clock::now() < deadline) {
            lock.unlock();
            while_waiting();
            lock.lock();
            ended = s->cv.wait_until(lock, std::min(deadline, std::chrono::steady_clock::now() + kWaitSlice),
                                     [&] { return s->ended; });
        }
        if (!ended && !s->cv.wait_until(lock, deadline, [&] { return s->ended; })) {
            s->outlived = true;
            ::kill(s->pid, SIGKILL);
            s->cv.wait(lock, [&] { return s->ended; });
        }
        if (s->status < 0) {
            end = {ForkedEnd::Kind::exited, -1};
        } else if (WIFEXITED(s->status)) {
            end = {ForkedEnd::Kind::exited, WEXITSTATUS(s->status)};
        } else {
            end = {ForkedEnd::Kind::signalled, WTERMSIG(s->status)};
        }
        // A copy that ended by itself just as the limit passed keeps its own end.
        if (s->outlived && end.kind == ForkedEnd::Kind::signalled && end.value == SIGKILL)
            end = {ForkedEnd::Kind::outlived, 0};
        s->released = true;
    }
    s->cv.notify_all();
    {
        std::lock_guard lock(s->join_m);
        if (s->watcher.joinable()) s->watcher.join();
    }
    std::lock_guard lock(live_mutex());
    live_work().erase(s);
    return end;
}

}  // namespace

ForkedWork::~ForkedWork() {
    finish();
}

bool ForkedWork::start(const std::function<int()>& work, std::chrono::milliseconds limit) {
    finish();
    // Every signal blocked across the fork: no handler of the program runs in the copy before its
    // signals are put back at their defaults, and the watcher starts with them blocked too (the
    // program's handlers run on its other threads).
    sigset_t all, before;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    const int pid = backend().fork_process();
    if (pid == 0) run_in_copy(work);
    return watch_started(pid, limit, before);
}

bool ForkedWork::start_program(const std::vector<std::string>& arguments, const std::vector<int>& kept,
                               std::chrono::milliseconds limit) {
    finish();
    // The watcher starts with every signal blocked, as for a copy; the program starts with none blocked.
    sigset_t all, before;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    const int pid = backend().spawn_own_program(arguments, kept);
    return watch_started(pid, limit, before);
}

bool ForkedWork::start_program_ahead(const std::vector<std::string>& arguments, const std::vector<int>& kept) {
    finish();
    sigset_t all, before;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    const int pid = backend().spawn_own_program(arguments, kept);
    return watch_started(pid, std::chrono::milliseconds(0), before, false);
}

void ForkedWork::take_over(ForkedWork& other, std::chrono::milliseconds limit) {
    finish();
    if (!other.state_) return;
    state_ = std::move(other.state_);
    other.state_.reset();
    {
        std::lock_guard lock(state_->m);
        state_->limit = limit;
    }
    std::lock_guard lock(live_mutex());
    live_work().insert(state_);
}

void ForkedWork::end_now() {
    if (!state_) return;
    {
        std::lock_guard lock(state_->m);
        state_->limit = std::chrono::milliseconds(0);
    }
    finish();
}

bool ForkedWork::watch_started(int pid, std::chrono::milliseconds limit, const sigset_t& before, bool listed) {
    if (pid < 0) {
        ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
        return false;
    }
    auto s = std::make_shared<State>();
    s->limit = limit;
    s->pid = pid;
    // The process's group set from this side as well, so that it holds whichever side runs first. (It
    // fails harmlessly once the process has set it itself and gone on.)
    ::setpgid(pid, pid);
    try {
        s->watcher = std::thread(watch, s.get());
    } catch (const std::system_error&) {
        // No process goes on that nothing would reap.
        ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
        ::kill(pid, SIGKILL);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return false;
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    {
        std::unique_lock lock(s->m);
        s->cv.wait(lock, [&] { return s->watching; });
    }
    if (listed) {
        std::lock_guard lock(live_mutex());
        live_work().insert(s);
    }
    state_ = std::move(s);
    return true;
}

ForkedEnd ForkedWork::finish(const std::function<void()>& while_waiting) {
    if (!state_) return {};
    const std::shared_ptr<State> s = std::move(state_);
    state_.reset();
    return wait_for_end(s, while_waiting);
}

bool ForkedWork::ended() const {
    if (!state_) return false;
    std::lock_guard lock(state_->m);
    return state_->ended;
}

int ForkedWork::pid() const {
    return state_ ? state_->pid : 0;
}

void finish_all_forked_work() {
    std::vector<std::shared_ptr<State>> running;
    {
        std::lock_guard lock(live_mutex());
        running.assign(live_work().begin(), live_work().end());
    }
    for (const auto& s : running) wait_for_end(s, {});
}

namespace detail {

int spawn_and_wait(const std::vector<std::string>& argv) {
    std::vector<char*> args = c_argv(argv);
    pid_t pid;
    if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    if (WIFEXITED(status)) {
        // posix_spawnp reports a missing program through the child's status 127.
        return WEXITSTATUS(status) == 127 ? -1 : WEXITSTATUS(status);
    }
    return -1;
}

int spawn_watched(const std::vector<std::string>& argv) {
    std::vector<char*> args = c_argv(argv);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    pid_t middle = ::fork();
    if (middle < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return -1;
    }
    if (middle == 0) {
        ::setsid();
        // The watcher outlives the middle child, so neither it nor the program is ever ours to reap.
        pid_t watcher = ::fork();
        if (watcher != 0) ::_exit(watcher < 0 ? 1 : 0);
        // Nothing of the game stays open through the watcher and the program it starts (the display's
        // connection would outlive the game).
        const int keep = fds[1];
        if (keep > 3) ::close_range(3, static_cast<unsigned>(keep - 1), 0);
        ::close_range(static_cast<unsigned>(keep + 1), ~0u, 0);
        pid_t pid;
        bool failed = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0;
        if (!failed) {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            failed = !WIFEXITED(status) || WEXITSTATUS(status) != 0;
        }
        if (failed) {
            const char byte = 1;
            [[maybe_unused]] const ssize_t written = ::write(keep, &byte, 1);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0) {
        if (errno != EINTR) break;
    }
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ::close(fds[0]);
        return -1;
    }
    return fds[0];
}

WatchedState read_watched(int fd) {
    char byte = 0;
    const ssize_t n = ::read(fd, &byte, 1);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return WatchedState::running;
    ::close(fd);
    return n == 1 ? WatchedState::failed : WatchedState::ended;
}

std::string system_version_text() {
    struct utsname u;
    if (::uname(&u) != 0) return "0.0";
    std::string text;
    int fields = 0;
    const char* p = u.release;
    while (*p && fields < 3) {
        if (!std::isdigit(static_cast<unsigned char>(*p))) break;
        std::string number;
        while (std::isdigit(static_cast<unsigned char>(*p))) number += *p++;
        text += (fields ? "." : "") + number;
        ++fields;
        if (*p != '.') break;
        ++p;
    }
    return text.empty() ? "0.0" : text;
}

}  // namespace detail

}  // namespace plat
