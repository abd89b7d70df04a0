// libFuzzer target over the stored-file reader. The first byte chooses what the rest is: 0, a body that
// gets a correct frame and checksum (so that mutations reach the checks behind the checksum);
// anything else, a whole file as it would come from disk.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/store/format.h"
#include "engine/store/reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::span<const uint8_t> rest(data + 1, size - 1);
    try {
        if (data[0] == 0) {
            const auto file = qz7::frame_store_body(rest);
            (void)qz7::read_stored_graph(file);
        } else {
            (void)qz7::read_stored_graph(rest);
        }
    } catch (...) {
        // Refusing is the expected outcome; only crashes, leaks and hangs are findings.
    }
    return 0;
}
