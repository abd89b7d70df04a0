// The query counters: one slot per named query, a plain count each, and one armed failure.
#include "engine/core/query_counters.h"

#include "engine/core/failure.h"

namespace qz7 {

namespace {

struct CounterBoard {
    std::vector<QueryCount> slots;
    // No slot from query_slot is negative, so -1 matches none and means nothing is armed.
    int32_t armed_slot = -1;
    int64_t armed_call = 0;
    int64_t calls_since_armed = 0;
    bool fired = false;
};

// The game runs on one thread; tests and benchmarks read the board between queries.
CounterBoard& board() {
    static CounterBoard b;
    return b;
}

}  // namespace

// A linear search by name that adds the name when it is new. Slots are never removed or reordered,
// so the index QZ7_COUNT_QUERY keeps in its static stays good for the whole run.
int32_t query_slot(std::string_view name) {
    CounterBoard& b = board();
    for (size_t i = 0; i < b.slots.size(); ++i) {
        if (b.slots[i].name == name) return static_cast<int32_t>(i);
    }
    b.slots.push_back(QueryCount{std::string(name), 0});
    return static_cast<int32_t>(b.slots.size() - 1);
}

void count_query(int32_t slot) {
    CounterBoard& b = board();
    // at() throws std::out_of_range for a slot that was never given out; a negative one becomes a
    // huge index and fails the same way.
    QueryCount& q = b.slots.at(static_cast<size_t>(slot));
    ++q.calls;
    if (slot != b.armed_slot || b.fired) return;
    // Armed with 3, calls one and two leave 1 and 2 here and the third throws. It is already in
    // q.calls by then, and fired is set first so that later calls pass.
    if (++b.calls_since_armed == b.armed_call) {
        b.fired = true;
        throw RuntimeFailure("injected failure of " + q.name + " at call " + std::to_string(b.armed_call));
    }
}

std::vector<QueryCount> query_counts() {
    return board().slots;
}

int64_t query_count(std::string_view name) {
    for (const QueryCount& q : board().slots) {
        if (q.name == name) return q.calls;
    }
    return 0;
}

void reset_query_counts() {
    // Only the counts go; dropping the slots would leave the kept indexes pointing at nothing.
    for (QueryCount& q : board().slots) q.calls = 0;
}

QueryFailureInjection::QueryFailureInjection(std::string_view name, int64_t nth) {
    CounterBoard& b = board();
    // Both checks come before any write, so a refused injection leaves the one already armed
    // untouched; its own destructor does not run after the throw.
    if (b.armed_slot >= 0) throw RuntimeFailure("a query failure is armed already");
    if (nth < 1) throw RuntimeFailure("a query failure needs a call number from 1");
    b.armed_slot = query_slot(name);
    b.armed_call = nth;
    b.calls_since_armed = 0;
    b.fired = false;
}

QueryFailureInjection::~QueryFailureInjection() {
    CounterBoard& b = board();
    b.armed_slot = -1;
    b.armed_call = 0;
    b.calls_since_armed = 0;
    b.fired = false;
}

bool QueryFailureInjection::fired() const {
    return board().fired;
}

}  // namespace qz7
