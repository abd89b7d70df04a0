#include "turn/background_save.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/uio.h>
#include <sys/time.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <exception>
#include <mutex>
#include <new>
#include <set>
#include <utility>

#include "engine/core/failure.h"

namespace qz7 {

namespace {

// The arguments the program's executable is started with as the autosave's writer: this, then the
// temporary file's path, the file's, its folder's, and "1" when a go-ahead comes. Its descriptors: 3 the
// temporary file, 4 the socket the bytes come through (their count first, eight bytes), 5 the outcome's
// file, 6 the go-ahead's socket.
constexpr const char* kWriterArgument = "--write-autosave-from-descriptors";
// The argument of a writer started ahead of its save, alone. Its descriptors: 3 the socket its work comes
// through (the work's head, then the bytes as above), 4 the outcome's file. The head is its length
// (four bytes), sent with the temporary file's descriptor and the go-ahead's when one comes, then a byte
// that says whether one does and the three paths, each ended by a zero byte.
constexpr const char* kAheadArgument = "--write-autosave-when-handed";
// Far beyond the head of any save (three paths).
constexpr uint32_t kLongestHead = 3 * 4096 + 1;

bool read_all(int fd, void* into, size_t n) {
    auto* p = static_cast<uint8_t*>(into);
    while (n > 0) {
        const ssize_t got = ::read(fd, p, n);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        p += got;
        n -= static_cast<size_t>(got);
    }
    return true;
}

// The writer's work, from the count and the bytes through `from` to the outcome told, then its end.
[[noreturn]] void write_and_end(int file, int from, int outcome_fd, int go_ahead, const char* temporary,
                                const char* path, const char* folder) {
    FileReplacement::Outcome outcome{FileReplacement::Step::write, EPIPE};
    uint64_t size = 0;
    std::vector<uint8_t> bytes;
    // Bytes that do not come whole (the game gone meanwhile) are not written.
    bool whole = read_all(from, &size, sizeof size) && size <= (uint64_t{1} << 32);
    if (whole) {
        bytes.resize(static_cast<size_t>(size));
        whole = read_all(from, bytes.data(), bytes.size());
    }
    ::close(from);
    if (whole) {
        outcome = FileReplacement::write_file(file, temporary, path, folder, bytes, go_ahead);
    } else {
        // The game may be gone and leave its temporary file to no one: it goes here, while it is
        // still the one this writer holds.
        struct stat mine {}, named {};
        if (::fstat(file, &mine) == 0 && ::lstat(temporary, &named) == 0 && mine.st_dev == named.st_dev &&
            mine.st_ino == named.st_ino)
            ::unlink(temporary);
    }
    const bool told = ::pwrite(outcome_fd, &outcome, sizeof outcome, 0) == static_cast<ssize_t>(sizeof outcome);
    ::_exit(told && outcome.step == FileReplacement::Step::none ? 0 : 1);
}

// A writer started ahead waits for its work's head; the end of the socket before any is no work, and
// it ends at once. A head it cannot read whole ends it with a failure, writing nothing.
[[noreturn]] void write_when_handed() {
    constexpr int kSocket = 3, kOutcome = 4;
    uint32_t length = 0;
    iovec part{&length, sizeof length};
    alignas(cmsghdr) char control[CMSG_SPACE(2 * sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t got;
    while ((got = ::recvmsg(kSocket, &message, MSG_WAITALL | MSG_CMSG_CLOEXEC)) < 0 && errno == EINTR) {
    }
    if (got == 0) ::_exit(0);
    int given[2] = {-1, -1};
    size_t given_count = 0;
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
        const size_t n = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (size_t i = 0; i < n; ++i) {
            int fd;
            std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
            if (given_count < 2)
                given[given_count++] = fd;
            else
                ::close(fd);
        }
    }
    std::vector<char> head;
    bool read = got == static_cast<ssize_t>(sizeof length) && (message.msg_flags & MSG_CTRUNC) == 0 &&
                length >= 4 && length <= kLongestHead;
    if (read) {
        head.resize(length + 1, '\0');
        read = read_all(kSocket, head.data(), length);
    }
    // The flag, then three paths each ended by its zero byte, and nothing else.
    const char* paths[3] = {};
    if (read) {
        size_t at = 1;
        for (const char*& p : paths) {
            const void* zero = at < length ? std::memchr(head.data() + at, '\0', length - at) : nullptr;
            if (!zero) {
                read = false;
                break;
            }
            p = head.data() + at;
            at = static_cast<size_t>(static_cast<const char*>(zero) - head.data()) + 1;
        }
        read = read && at == length;
    }
    const bool go_ahead = read && head[0] == 1;
    if (!read || given_count != (go_ahead ? 2u : 1u) || (head[0] != 0 && head[0] != 1)) ::_exit(1);
    write_and_end(given[0], kSocket, kOutcome, go_ahead ? given[1] : -1, paths[0], paths[1], paths[2]);
}

// The writer, run at the program's start-up (before its main) when it is started as one, and ended
// here: nothing else of the program runs in it.
[[gnu::constructor]] void write_autosave_when_started_so(int argc, char** argv, char**) {
    if (argc == 2 && std::strcmp(argv[1], kAheadArgument) == 0) write_when_handed();
    if (argc != 6 || std::strcmp(argv[1], kWriterArgument) != 0) return;
    constexpr int kFile = 3, kBytes = 4, kOutcome = 5, kGoAhead = 6;
    write_and_end(kFile, kBytes, kOutcome, std::strcmp(argv[5], "1") == 0 ? kGoAhead : -1, argv[2], argv[3], argv[4]);
}

// Every save of the process, for finish_all.
std::mutex& saves_mutex() {
    static std::mutex m;
    return m;
}
std::set<BackgroundSave*>& saves() {
    static std::set<BackgroundSave*> all;
    return all;
}

}  // namespace

void BackgroundSave::finish_all() {
    {
        // A save handed to its thread and not yet to a copy is no copy's to wait for: its thread may be
        // making the folder or the temporary file still, or writing the file itself.
        std::lock_guard all(saves_mutex());
        for (BackgroundSave* s : saves()) {
            std::unique_lock lock(s->checked_mutex_);
            s->checked_cv_.wait(lock, [s] { return s->checked_ || !s->checker_.joinable(); });
        }
    }
    plat::finish_all_forked_work();
}

// What a writer started afresh takes from the game and writes under: the file-size limit, the signals
// the game ignores (which stay ignored in it), the working folder.
BackgroundSave::Inherited BackgroundSave::inherited_now() {
    BackgroundSave::Inherited now;
    rlimit size{};
    if (::getrlimit(RLIMIT_FSIZE, &size) == 0) {
        now.size_limit = size.rlim_cur;
        now.size_limit_max = size.rlim_max;
    }
    for (int sig = 1; sig < NSIG && sig <= 64; ++sig) {
        struct sigaction current {};
        if (::sigaction(sig, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0 &&
            current.sa_handler == SIG_IGN)
            now.ignored |= uint64_t{1} << (sig - 1);
    }
    char folder[4096];
    if (::getcwd(folder, sizeof folder)) now.folder = folder;
    return now;
}

BackgroundSave::BackgroundSave() {
    outcome_fd_ = ::memfd_create("autosave outcome", MFD_CLOEXEC);
    if (outcome_fd_ < 0 || ::ftruncate(outcome_fd_, sizeof(FileReplacement::Outcome)) != 0) {
        if (outcome_fd_ >= 0) ::close(outcome_fd_);
        throw std::bad_alloc();
    }
    void* page = ::mmap(nullptr, sizeof(FileReplacement::Outcome), PROT_READ | PROT_WRITE, MAP_SHARED, outcome_fd_, 0);
    if (page == MAP_FAILED) {
        ::close(outcome_fd_);
        throw std::bad_alloc();
    }
    outcome_ = new (page) FileReplacement::Outcome;
    std::lock_guard all(saves_mutex());
    saves().insert(this);
}

BackgroundSave::~BackgroundSave() {
    {
        std::lock_guard all(saves_mutex());
        saves().erase(this);
    }
    // The writer waits for the verdict's word.
    if (checker_.joinable()) checker_.join();
    drop_ahead();
    process_.finish();
    ::munmap(outcome_, sizeof(FileReplacement::Outcome));
    ::close(outcome_fd_);
}

void BackgroundSave::start(const std::string& host_path, std::vector<uint8_t> bytes, Verdict verdict, Seal seal,
                           Prepare prepare) {
    // Asked for from the window's messages while the last save is being waited for: this one would
    // race the last one's writer for the file.
    if (waiting_) throw RuntimeFailure("The last autosave was still being written");
    if (std::optional<std::string> earlier = finish()) failure_ = std::move(earlier);
    bytes_ = std::move(bytes);
    *outcome_ = {};
    started_limit_ = wait_limit;
    withheld_ = false;
    {
        std::lock_guard lock(checked_mutex_);
        begun_ = false;
        checked_ = false;
        verdict_refusal_.reset();
    }
    // Here, as the file-creation mask that a new file's permissions come from is read by setting it.
    const mode_t mode = FileReplacement::mode_for(host_path);
    auto begin = [this, host_path, mode, v = std::move(verdict), s = std::move(seal),
                  p = std::move(prepare)]() mutable {
        begin_writing(host_path, mode, std::move(v), std::move(s), p);
    };
    if (checker_.ready())
        checker_.run(std::move(begin));
    else
        begin();  // no thread to be had: all of it here, the game waiting
}

void BackgroundSave::begin_writing(const std::string& host_path, mode_t mode, Verdict verdict, Seal seal,
                                   const Prepare& prepare) {
    // Whatever way this goes, the game hears of its end once.
    struct Told {
        BackgroundSave& save;
        std::optional<std::string> refusal;
        bool done = false;
        void tell() {
            if (std::exchange(done, true)) return;
            save.tell_begun();
            save.tell_checked(std::move(refusal));
        }
        ~Told() { tell(); }
    } end{*this, {}};
    try {
        try {
            if (prepare) prepare();
            file_ = std::make_unique<FileReplacement>(host_path, mode);
        } catch (const std::exception& e) {
            // Nothing begun, nothing written: the older file stands.
            end.refusal = e.what();
            return;
        }
        // The verdict's word to the copy, one byte through a socket (a copy that is gone then costs the
        // game no SIGPIPE). Without one, the verdict is given before the copy starts.
        int ends[2] = {-1, -1};
        if (verdict && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
            end.refusal = sealed(seal);
            seal = {};
            try {
                if (!end.refusal) end.refusal = verdict(bytes_);
            } catch (const std::exception& e) {
                end.refusal = std::string("The autosave could not be checked: ") + e.what();
            }
            if (end.refusal) {
                file_.reset();
                return;
            }
            verdict = {};
        }
        const int go_ahead = ends[0], told = ends[1];
        // The writer started ahead, once the last save's verdict was given, takes this one: the save waits
        // for no start.
        if (hand_to_ahead(go_ahead)) {
            const int feed = std::exchange(ahead_socket_, -1);
            if (go_ahead >= 0) ::close(go_ahead);
            limit_feed(feed);
            end.done = true;
            tell_begun();
            give(verdict, seal, told, feed);
            return;
        }
        // The writer started afresh takes the bytes through a socket of its own.
        int feed[2] = {-1, -1};
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, feed) == 0) {
            std::vector<int> kept = {file_->descriptor(), feed[1], outcome_fd_};
            if (go_ahead >= 0) kept.push_back(go_ahead);
            const bool started =
                process_.start_program({"qz7-autosave-writer", kWriterArgument, file_->temporary_path(),
                                        file_->path(), file_->folder(), go_ahead >= 0 ? "1" : "0"},
                                       kept, started_limit_);
            ::close(feed[1]);
            if (started) {
                if (go_ahead >= 0) ::close(go_ahead);
                limit_feed(feed[0]);
                end.done = true;
                tell_begun();
                give(verdict, seal, told, feed[0]);
                return;
            }
            ::close(feed[0]);
        }
        // A copy forked now sees the bytes as they are: whole before it.
        std::optional<std::string> unsealed = sealed(seal);
        // Only system calls in the copy: the outcome goes into the shared page, the exit status tells
        // success. The copy closes its end of the game's side, so that it reads the end of the socket
        // when the game is gone.
        const FileReplacement* file = file_.get();
        const std::vector<uint8_t>* written = &bytes_;
        FileReplacement::Outcome* outcome = outcome_;
        const bool forked = !unsealed && process_.start(
                                             [file, written, outcome, go_ahead, told] {
                                                 if (told >= 0) ::close(told);
                                                 *outcome = file->write(*written, go_ahead);
                                                 return outcome->step == FileReplacement::Step::none ? 0 : 1;
                                             },
                                             started_limit_);
        if (go_ahead >= 0) ::close(go_ahead);
        if (forked) {
            end.done = true;
            tell_begun();
            give(verdict, {}, told, -1);
            return;
        }
        if (told >= 0) ::close(told);
        // No copy to be had: the file is written here.
        try {
            if (unsealed)
                end.refusal = std::move(unsealed);
            else if (std::optional<std::string> refused = verdict ? verdict(bytes_) : std::nullopt)
                end.refusal = std::move(refused);
            else
                file_->take(file_->write(bytes_));
        } catch (const std::exception& e) {
            written_here_failure_ = std::string("The autosave could not be written: ") + e.what();
        }
        file_.reset();
    } catch (const std::exception& e) {
        // No memory for it, say. Nothing is named unless a copy has the file, and the game hears of it.
        const std::string line = std::string("The autosave could not be begun: ") + e.what();
        if (!end.done) {
            file_.reset();
            end.refusal = line;
            return;
        }
        {
            std::lock_guard lock(checked_mutex_);
            if (checked_) return;
        }
        tell_checked(line);
    }
}

std::optional<std::string> BackgroundSave::sealed(const Seal& seal) {
    if (!seal) return std::nullopt;
    try {
        seal(bytes_);
    } catch (const std::exception& e) {
        return std::string("The autosave could not be finished: ") + e.what();
    }
    return std::nullopt;
}

void BackgroundSave::limit_feed(int feed) const {
    // A writer that stops reading holds the feed up no longer than its own wait.
    const timeval limit{static_cast<time_t>(started_limit_.count() / 1000),
                        static_cast<suseconds_t>(started_limit_.count() % 1000 * 1000)};
    ::setsockopt(feed, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

void BackgroundSave::tell_begun() {
    std::lock_guard lock(checked_mutex_);
    begun_ = true;
    checked_cv_.notify_all();
}

void BackgroundSave::tell_checked(std::optional<std::string> refusal) {
    std::lock_guard lock(checked_mutex_);
    verdict_refusal_ = std::move(refusal);
    checked_ = true;
    checked_cv_.notify_all();
}

void BackgroundSave::await_begun() const {
    std::unique_lock lock(checked_mutex_);
    checked_cv_.wait(lock, [this] { return begun_ || !checker_.joinable(); });
}

bool BackgroundSave::hand_to_ahead(int go_ahead) {
    if (!ahead_.running()) return false;
    // One started under other limits or signals than the game's now would not write as one started now.
    if (ahead_.ended() || inherited_now() != ahead_inherits_) {
        drop_ahead();
        return false;
    }
    const std::string* paths_of[3] = {&file_->temporary_path(), &file_->path(), &file_->folder()};
    std::vector<char> head(sizeof(uint32_t) + 1);
    head.back() = go_ahead >= 0 ? 1 : 0;
    for (const std::string* p : paths_of) head.insert(head.end(), p->c_str(), p->c_str() + p->size() + 1);
    const auto length = static_cast<uint32_t>(head.size() - sizeof(uint32_t));
    if (length > kLongestHead) {
        drop_ahead();
        return false;
    }
    std::memcpy(head.data(), &length, sizeof length);
    const int given[2] = {file_->descriptor(), go_ahead};
    const size_t given_count = go_ahead >= 0 ? 2 : 1;
    iovec part{head.data(), head.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(2 * sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = CMSG_SPACE(given_count * sizeof(int));
    cmsghdr* c = CMSG_FIRSTHDR(&message);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(given_count * sizeof(int));
    std::memcpy(CMSG_DATA(c), given, given_count * sizeof(int));
    ssize_t sent;
    while ((sent = ::sendmsg(ahead_socket_, &message, MSG_NOSIGNAL)) < 0 && errno == EINTR) {
    }
    if (sent != static_cast<ssize_t>(head.size())) {
        drop_ahead();
        return false;
    }
    process_.take_over(ahead_, started_limit_);
    return true;
}

void BackgroundSave::start_ahead() {
    if (ahead_.running()) return;
    int ends[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
    try {
        // What it inherits, as the game has it before and after its start (a change meanwhile leaves
        // it unknown).
        Inherited before = inherited_now();
        const bool started = ahead_.start_program_ahead({"qz7-autosave-writer", kAheadArgument}, {ends[1], outcome_fd_});
        ::close(ends[1]);
        ends[1] = -1;
        if (!started) {
            ::close(ends[0]);
            return;
        }
        if (inherited_now() != before) {
            ::close(ends[0]);
            ahead_.end_now();
            return;
        }
        ahead_socket_ = ends[0];
        ahead_inherits_ = std::move(before);
    } catch (const std::exception&) {
        // No memory for what it inherits: none waits.
        if (ends[1] >= 0) ::close(ends[1]);
        ::close(ends[0]);
        ahead_.end_now();
    }
}

void BackgroundSave::drop_ahead() {
    if (ahead_socket_ >= 0) ::close(std::exchange(ahead_socket_, -1));
    ahead_.end_now();
}

void BackgroundSave::give(const Verdict& v, const Seal& sealing, int told, int feed) {
    // Bytes that cannot be sealed are neither written nor judged: the writer, fed nothing whole, names
    // nothing.
    std::optional<std::string> unsealed = sealed(sealing);
    if (feed >= 0 && !unsealed) {
        // The count, then the bytes; a writer gone meanwhile ends the feed (and costs no SIGPIPE).
        const uint64_t size = bytes_.size();
        const auto send_all = [feed](const void* from, size_t n) {
            const auto* p = static_cast<const uint8_t*>(from);
            while (n > 0) {
                const ssize_t sent = ::send(feed, p, n, MSG_NOSIGNAL);
                if (sent < 0 && errno == EINTR) continue;
                if (sent <= 0) return false;
                p += sent;
                n -= static_cast<size_t>(sent);
            }
            return true;
        };
        if (send_all(&size, sizeof size)) send_all(bytes_.data(), bytes_.size());
    }
    if (feed >= 0) ::close(feed);
    std::optional<std::string> refused = std::move(unsealed);
    if (v && !refused) {
        try {
            refused = v(bytes_);
        } catch (const std::exception& e) {
            refused = std::string("The autosave could not be checked: ") + e.what();
        }
    }
    if (told >= 0) {
        const char word = refused ? 'n' : 'y';
        while (::send(told, &word, 1, MSG_NOSIGNAL) < 0 && errno == EINTR) {
        }
        ::close(told);
    }
    tell_checked(std::move(refused));
    // The next save's writer, started now where writers can be started afresh, so that the game waits
    // for no start then. (The game reads what it holds only once this thread has ended.)
    if (feed >= 0) start_ahead();
}

void BackgroundSave::await_verdict(const std::function<void()>& while_waiting) {
    {
        std::unique_lock lock(checked_mutex_);
        while (checker_.joinable() && !checked_) {
            if (!while_waiting) {
                checked_cv_.wait(lock, [this] { return checked_; });
                break;
            }
            lock.unlock();
            while_waiting();
            lock.lock();
            checked_cv_.wait_for(lock, std::chrono::milliseconds(2), [this] { return checked_; });
        }
    }
    if (checker_.joinable()) checker_.join();
    if (std::optional<std::string> refused = std::exchange(verdict_refusal_, std::nullopt)) {
        withheld_ = true;
        keep_refusal(std::move(*refused));
    }
}

void BackgroundSave::keep_refusal(std::string line) {
    refusal_ = refusal_ ? *refusal_ + "; then: " + line : std::move(line);
}

void BackgroundSave::start_in_copy(const std::function<int()>& work) {
    if (waiting_) throw RuntimeFailure("The last autosave was still being written");
    if (std::optional<std::string> earlier = finish()) failure_ = std::move(earlier);
    started_limit_ = wait_limit;
    if (!process_.start(work, started_limit_)) failure_ = "The autosave's writer could not be started";
}

std::optional<std::string> BackgroundSave::finish(const std::function<void()>& while_waiting) {
    // A finish asked for from the window's messages while this one waits has nothing to wait for: the
    // end is this one's to tell.
    if (waiting_) return std::nullopt;
    std::optional<std::string> failure = std::exchange(failure_, std::nullopt);
    waiting_ = true;
    plat::ForkedEnd end;
    std::unique_ptr<FileReplacement> file;
    try {
        // The copy waits for the verdict, which reads the bytes.
        await_verdict(while_waiting);
        if (std::optional<std::string> here = std::exchange(written_here_failure_, std::nullopt))
            failure = failure ? *failure + "; then: " + *here : std::move(*here);
        // The copy writes its own copy of the bytes; the file stays here until its end.
        file = std::move(file_);
        // A finish with no save since the last has no buffer to give: the spare stays.
        if (bytes_.capacity() != 0) {
            spare_ = std::exchange(bytes_, {});
            spare_.clear();
        }
        end = process_.finish(while_waiting);
    } catch (...) {
        waiting_ = false;
        throw;
    }
    waiting_ = false;
    // Bytes the verdict refused were left unnamed, as they should be: the refusal is its own line.
    if (std::exchange(withheld_, false) && end.kind == plat::ForkedEnd::Kind::exited && outcome_->step == FileReplacement::Step::withheld)
        return failure;
    // The write's own reason, when the copy could tell it; a copy that did not end by itself wrote nothing
    // that counts, and its temporary file goes with the replacement.
    std::string reason;
    if (file && end.kind == plat::ForkedEnd::Kind::exited) {
        try {
            file->take(*outcome_);
        } catch (const std::exception& e) {
            reason = e.what();
        }
    }
    if (end.succeeded()) return failure;
    std::string line;
    using Kind = plat::ForkedEnd::Kind;
    if (end.kind == Kind::outlived)
        line = "The autosave's writer was still writing after " + std::to_string(started_limit_.count()) +
               " ms and was ended; the older autosave stands";
    else if (end.kind == Kind::signalled)
        line = "The autosave's writer was ended by " + end.text() + "; the older autosave stands";
    else
        line = "The autosave's writer failed (" + (reason.empty() ? end.text() : reason) +
               "); the older autosave stands";
    return failure ? *failure + "; then: " + line : line;
}

}  // namespace qz7
