#pragma once
// The autosave's writer: a save made and written by a copy of the program, forked at the moment the save
// is taken (plat::ForkedWork), so that the game goes on at once while the copy writes the file
// atomically. The game waits for the copy only when it needs the file or the copy's word, and never
// longer than wait_limit: past it the copy is ended and the older file stands.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/process.h"

namespace qz7 {

class BackgroundSave {
public:
    // Far beyond the writing of any save: a copy still busy after it is stuck.
    static constexpr std::chrono::milliseconds kWaitLimit{30000};

    BackgroundSave() = default;
    BackgroundSave(const BackgroundSave&) = delete;
    BackgroundSave& operator=(const BackgroundSave&) = delete;

    // Runs write in a copy of the program (after finishing an earlier save, whose failure is then kept
    // for the next finish). write reports its own failure by throwing. When no copy can be made, write
    // runs here, at once.
    void start(const std::function<void()>& write);
    // Waits for the last save, at most wait_limit. Empty when it was written (or none was made); else
    // how it failed, one line for the error log.
    std::optional<std::string> finish();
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
    plat::ForkedWork process_;
    std::optional<std::string> failure_;  // of a save written here, or of one finished by start
    std::chrono::milliseconds started_limit_ = kWaitLimit;  // the last save's
};

}  // namespace qz7
