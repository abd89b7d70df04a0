#pragma once
// A thread kept from one piece of work to the next, so that handing it work costs a wake-up rather
// than a thread's start, for work in the background (scheduled as batch work: woken, it does not take
// the core from the thread that woke it). It runs one piece at a time, which is waited for as a thread
// is: joinable from run until join.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace qz7 {

class KeptThread {
public:
    KeptThread() = default;
    // Waits for the work given last, then ends the thread.
    ~KeptThread();
    KeptThread(const KeptThread&) = delete;
    KeptThread& operator=(const KeptThread&) = delete;

    // Starts the thread unless it runs already: false when it cannot be started.
    bool ready();
    // Runs work on the thread, once ready. Not while joinable.
    void run(std::function<void()> work);
    bool joinable() const { return given_; }
    // Waits for the work given last to end.
    void join();

private:
    void serve();

    std::mutex mutex_;
    std::condition_variable cv_;
    std::function<void()> work_;
    bool done_ = false;
    bool quit_ = false;
    bool given_ = false;  // the owner's alone
    std::thread thread_;
};

}  // namespace qz7
