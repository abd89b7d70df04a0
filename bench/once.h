#pragma once
// A run that only shows every case of a bench runs to its end (QZ7_BENCH_ONCE set, as CI does) takes
// one iteration of the cases that fix their own count; the others take one through a tiny minimum time.
#include <cstdint>
#include <cstdlib>

namespace qz7::bench {

inline bool once() {
    const char* once = std::getenv("QZ7_BENCH_ONCE");
    return once && *once != '\0' && *once != '0';
}

inline int64_t iterations(int64_t wanted) {
    return once() ? 1 : wanted;
}

}  // namespace qz7::bench
