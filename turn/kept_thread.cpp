#include "turn/kept_thread.h"

#include <pthread.h>
#include <sched.h>

#include <system_error>
#include <utility>

namespace qz7 {

KeptThread::~KeptThread() {
    if (given_) join();
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    cv_.notify_one();
    thread_.join();
}

bool KeptThread::ready() {
    if (thread_.joinable()) return true;
    try {
        thread_ = std::thread([this] { serve(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void KeptThread::run(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        work_ = std::move(work);
        done_ = false;
    }
    given_ = true;
    cv_.notify_one();
}

void KeptThread::join() {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [this] { return done_; });
    given_ = false;
}

void KeptThread::serve() {
    // Batch work to the scheduler: woken, it does not take the core from the thread that gave it the
    // work (where they share one), which goes on as if it had none. (Left as it is where refused.)
    const sched_param batch{};
    ::pthread_setschedparam(::pthread_self(), SCHED_BATCH, &batch);
    std::unique_lock lock(mutex_);
    for (;;) {
        cv_.wait(lock, [this] { return quit_ || work_; });
        if (!work_) return;
        std::function<void()> work = std::move(work_);
        work_ = nullptr;
        lock.unlock();
        work();
        // What the work held goes before its end is told.
        work = nullptr;
        lock.lock();
        done_ = true;
        cv_.notify_all();
    }
}

}  // namespace qz7
