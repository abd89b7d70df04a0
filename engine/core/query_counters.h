#pragma once
// Counters of the costly map queries the computer's turn asks (range floods, path searches, land
// distances), so that a benchmark can tell where a turn goes and a test can make the Nth call of a
// named query fail. They exist only in builds configured with QZ7_QUERY_COUNTERS (the tests and the
// benchmarks); the game's own release build compiles QZ7_COUNT_QUERY to nothing.
//
// A query counts itself with one line at the top of its body, inside its guard:
//     Ref<...> Game::calculate_land_path_list(...) try {
//         QZ7_COUNT_QUERY("calculate_land_path_list");
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qz7 {

struct QueryCount {
    std::string name;
    int64_t calls = 0;
};

// Whether this build counts at all; without counters every count reads 0 and no failure is injected.
constexpr bool query_counters_built() {
#ifdef QZ7_QUERY_COUNTERS
    return true;
#else
    return false;
#endif
}

// The slot of a named query, made on first use.
int32_t query_slot(std::string_view name);
// One call of the query in the slot; throws when a QueryFailureInjection has armed this call.
void count_query(int32_t slot);

// Every query counted since the last reset (or named by an injection), in the order first met.
std::vector<QueryCount> query_counts();
int64_t query_count(std::string_view name);
// Sets every count to 0; armed injections stay armed.
void reset_query_counts();

// While one lives, the nth call (counted from its making, 1 the next one) of the named query fails
// with a RuntimeFailure before the query does anything; only one may live at a time.
class QueryFailureInjection {
  public:
    QueryFailureInjection(std::string_view name, int64_t nth);
    ~QueryFailureInjection();
    QueryFailureInjection(const QueryFailureInjection&) = delete;
    QueryFailureInjection& operator=(const QueryFailureInjection&) = delete;
    // Whether the armed call has come (and failed).
    bool fired() const;
};

}  // namespace qz7

#ifdef QZ7_QUERY_COUNTERS
#define QZ7_COUNT_QUERY(name)                                                  \
    do {                                                                       \
        static const int32_t qz7_counted_query_slot = ::qz7::query_slot(name); \
        ::qz7::count_query(qz7_counted_query_slot);                            \
    } while (false)
#else
#define QZ7_COUNT_QUERY(name) \
    do {                      \
    } while (false)
#endif
