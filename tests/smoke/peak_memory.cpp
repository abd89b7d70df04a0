#include "tests/smoke/peak_memory.h"

#include <cstdio>

#include "bench/process_memory.h"

namespace qz7::smoke {

void PeakMemory::measure() {
    if (limit_mb == 0 || measured_mb >= 0) return;
    const long kb = bench::status_kb("VmHWM");
    measured_mb = kb > 0 ? (kb + 1023) / 1024 : -1;
    std::fprintf(stderr, "peak resident memory after the first game screen: %ld MB (limit %ld MB)\n", measured_mb,
                 limit_mb);
}

}  // namespace qz7::smoke
