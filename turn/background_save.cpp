#include "turn/background_save.h"

#include <exception>
#include <utility>

namespace qz7 {

void BackgroundSave::start(const std::function<void()>& write) {
    if (std::optional<std::string> earlier = finish()) failure_ = std::move(earlier);
    started_limit_ = wait_limit;
    const bool forked = process_.start(
        [&write] {
            write();
            return 0;
        },
        started_limit_);
    if (forked) return;
    try {
        write();
    } catch (const std::exception& e) {
        failure_ = std::string("The autosave could not be written: ") + e.what();
    } catch (...) {
        failure_ = "The autosave could not be written";
    }
}

std::optional<std::string> BackgroundSave::finish() {
    std::optional<std::string> failure = std::exchange(failure_, std::nullopt);
    const plat::ForkedEnd end = process_.finish();
    if (end.succeeded()) return failure;
    std::string line;
    using Kind = plat::ForkedEnd::Kind;
    if (end.kind == Kind::outlived)
        line = "The autosave's writer was still writing after " + std::to_string(started_limit_.count()) +
               " ms and was ended; the older autosave stands";
    else if (end.kind == Kind::signalled)
        line = "The autosave's writer was ended by " + end.text() + "; the older autosave stands";
    else
        line = "The autosave's writer failed (" + end.text() + "); the older autosave stands";
    return failure ? *failure + "; then: " + line : line;
}

}  // namespace qz7
