#include "tests/smoke/peak_memory.h"

#include <cstdio>

#include "bench/process_memory.h"
#include "tests/fixtures/address_sanitizer.h"

namespace qz7::smoke {
namespace {

// AddressSanitizer keeps shadow memory, red zones round every block and a quarantine of freed ones:
// its documented cost is about three times the memory of the plain program, so a sanitized run is
// held to three times the limit.
#if QZ7_ADDRESS_SANITIZER
constexpr long sanitizer_factor = 3;
#else
constexpr long sanitizer_factor = 1;
#endif

}  // namespace

void PeakMemory::measure() {
    if (limit_mb == 0 || measured_mb >= 0) return;
    const long kb = bench::status_kb("VmHWM");
    measured_mb = kb > 0 ? (kb + 1023) / 1024 : -1;
    std::fprintf(stderr, "peak resident memory after the first game screen: %ld MB (limit %ld MB%s)\n", measured_mb,
                 limit_mb * sanitizer_factor, sanitizer_factor > 1 ? ", under AddressSanitizer" : "");
}

bool PeakMemory::ok() const {
    return limit_mb == 0 || (measured_mb >= 0 && measured_mb <= limit_mb * sanitizer_factor);
}

}  // namespace qz7::smoke
