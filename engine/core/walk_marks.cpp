#include <atomic>
#include <cstdint>

#include "engine/core/object.h"

namespace qz7 {
namespace {

// Whether a walk holds the objects' marks, and the last stamp given (64 bits: never used up).
std::atomic<bool> marks_held{false};
std::atomic<uint64_t> last_stamp{0};

}  // namespace

WalkMarks::WalkMarks() {
    if (marks_held.exchange(true, std::memory_order_acquire)) return;
    stamp_ = last_stamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

WalkMarks::~WalkMarks() {
    if (held()) marks_held.store(false, std::memory_order_release);
}

}  // namespace qz7
