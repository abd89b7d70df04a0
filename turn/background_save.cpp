#include "turn/background_save.h"

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include <exception>
#include <new>
#include <utility>

#include "engine/core/failure.h"

namespace qz7 {

BackgroundSave::BackgroundSave() {
    void* page = ::mmap(nullptr, sizeof(FileReplacement::Outcome), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS,
                        -1, 0);
    if (page == MAP_FAILED) throw std::bad_alloc();
    outcome_ = new (page) FileReplacement::Outcome;
}

BackgroundSave::~BackgroundSave() {
    // The copy waits for the verdict's word.
    if (checker_.joinable()) checker_.join();
    process_.finish();
    ::munmap(outcome_, sizeof(FileReplacement::Outcome));
}

void BackgroundSave::start(const std::string& host_path, std::vector<uint8_t> bytes, Verdict verdict) {
    // Asked for from the window's messages while the last save is being waited for: this one would
    // race the last one's writer for the file.
    if (waiting_) throw RuntimeFailure("The last autosave was still being written");
    if (std::optional<std::string> earlier = finish()) failure_ = std::move(earlier);
    file_ = std::make_unique<FileReplacement>(host_path);
    bytes_ = std::move(bytes);
    *outcome_ = {};
    started_limit_ = wait_limit;
    withheld_ = false;
    // The verdict's word to the copy, one byte through a socket (a copy that is gone then costs the
    // game no SIGPIPE). Without one, the verdict is given here before the copy starts.
    int ends[2] = {-1, -1};
    if (verdict && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        if (std::optional<std::string> refused = verdict(bytes_)) {
            keep_refusal(std::move(*refused));
            file_.reset();
            bytes_ = {};
            return;
        }
        verdict = {};
    }
    const int go_ahead = ends[0], told = ends[1];
    // Only system calls in the copy: the outcome goes into the shared page, the exit status tells
    // success. The copy closes its end of the game's side, so that it reads the end of the socket
    // when the game is gone.
    const FileReplacement* file = file_.get();
    const std::vector<uint8_t>* written = &bytes_;
    FileReplacement::Outcome* outcome = outcome_;
    const bool forked = process_.start(
        [file, written, outcome, go_ahead, told] {
            if (told >= 0) ::close(told);
            *outcome = file->write(*written, go_ahead);
            return outcome->step == FileReplacement::Step::none ? 0 : 1;
        },
        started_limit_);
    if (go_ahead >= 0) ::close(go_ahead);
    if (forked) {
        if (verdict) start_verdict(std::move(verdict), told);
        return;
    }
    if (told >= 0) ::close(told);
    try {
        if (std::optional<std::string> refused = verdict ? verdict(bytes_) : std::nullopt)
            keep_refusal(std::move(*refused));
        else
            file_->take(file_->write(bytes_));
    } catch (const std::exception& e) {
        failure_ = std::string("The autosave could not be written: ") + e.what();
    }
    file_.reset();
    bytes_ = {};
}

void BackgroundSave::start_verdict(Verdict verdict, int told) {
    checked_ = false;
    verdict_refusal_.reset();
    const auto give = [this, told](const Verdict& v) {
        std::optional<std::string> refused;
        try {
            refused = v(bytes_);
        } catch (const std::exception& e) {
            refused = std::string("The autosave could not be checked: ") + e.what();
        }
        const char word = refused ? 'n' : 'y';
        while (::send(told, &word, 1, MSG_NOSIGNAL) < 0 && errno == EINTR) {
        }
        ::close(told);
        std::lock_guard lock(checked_mutex_);
        verdict_refusal_ = std::move(refused);
        checked_ = true;
        checked_cv_.notify_all();
    };
    try {
        checker_ = std::thread([give, v = std::move(verdict)] { give(v); });
    } catch (const std::system_error&) {
        // No thread to be had: the verdict is given here, and the copy goes on with it.
        give(verdict);
    }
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
        // The copy writes its own copy of the bytes; the file stays here until its end.
        file = std::move(file_);
        bytes_ = {};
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
