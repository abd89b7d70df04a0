#pragma once
// The timing of computer ends shared by the benches that play them: milliseconds of a wall-clock span,
// the processor time of this thread, and the median of a run's figures.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace qz7::bench {

inline double ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The processor time of this thread, in milliseconds: what a turn costs whatever else the machine runs.
inline double thread_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

inline double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace qz7::bench
