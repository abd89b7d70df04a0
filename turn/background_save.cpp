#include "turn/background_save.h"

#include <sys/mman.h>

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
    process_.finish();
    ::munmap(outcome_, sizeof(FileReplacement::Outcome));
}

void BackgroundSave::start(const std::string& host_path, std::vector<uint8_t> bytes) {
    // Asked for from the window's messages while the last save is being waited for: this one would
    // race the last one's writer for the file.
    if (waiting_) throw RuntimeFailure("The last autosave was still being written");
    if (std::optional<std::string> earlier = finish()) failure_ = std::move(earlier);
    file_ = std::make_unique<FileReplacement>(host_path);
    bytes_ = std::move(bytes);
    *outcome_ = {};
    started_limit_ = wait_limit;
    // Only system calls in the copy: the outcome goes into the shared page, the exit status tells
    // success.
    const FileReplacement* file = file_.get();
    const std::vector<uint8_t>* written = &bytes_;
    FileReplacement::Outcome* outcome = outcome_;
    const bool forked = process_.start(
        [file, written, outcome] {
            *outcome = file->write(*written);
            return outcome->step == FileReplacement::Step::none ? 0 : 1;
        },
        started_limit_);
    if (forked) return;
    try {
        file_->take(file_->write(bytes_));
    } catch (const std::exception& e) {
        failure_ = std::string("The autosave could not be written: ") + e.what();
    }
    file_.reset();
    bytes_ = {};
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
    // The copy writes its own copy of the bytes; the file stays here until its end.
    const std::unique_ptr<FileReplacement> file = std::move(file_);
    bytes_ = {};
    waiting_ = true;
    plat::ForkedEnd end;
    try {
        end = process_.finish(while_waiting);
    } catch (...) {
        waiting_ = false;
        throw;
    }
    waiting_ = false;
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
