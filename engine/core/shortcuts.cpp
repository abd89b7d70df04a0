/*
 * Keeps the switch in one atomic flag; nested PlainWay objects each restore the state they found.
 */
#include "engine/core/shortcuts.h"

#include <atomic>

namespace qz7 {

namespace {

std::atomic<bool> g_shortcuts_on{true};

}  // namespace

bool shortcuts_on() {
    return g_shortcuts_on.load(std::memory_order_relaxed);
}

PlainWay::PlainWay() : was_on_(g_shortcuts_on.exchange(false)) {}

PlainWay::~PlainWay() {
    g_shortcuts_on.store(was_on_);
}

}  // namespace qz7
