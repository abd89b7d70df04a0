// libFuzzer target over the stored-file reader and, for a saved game, on through the load's checks. The
// first byte chooses what the rest is: 0, a body that gets a correct frame and checksum (so that
// mutations reach the checks behind the checksum); anything else, a whole file as it would come from
// disk. A graph that reads whole goes to the checks a read of its root's class runs: the campaign's,
// or a saved game's load verdict (its version, the record of its campaign file, its options and kept
// state, the ranges of the whole record).
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/store/format.h"
#include "engine/store/graph_checks.h"
#include "engine/store/reader.h"
#include "engine/store/saved_game_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::span<const uint8_t> rest(data + 1, size - 1);
    try {
        const qz7::GraphChecks none;
        qz7::ReadOptions options;
        options.checks = &none;
        qz7::Ref<qz7::Object> root;
        if (data[0] == 0) {
            const auto file = qz7::frame_store_body(rest);
            root = qz7::Ref<qz7::Object>(qz7::read_stored_graph(file, options));
        } else {
            root = qz7::Ref<qz7::Object>(qz7::read_stored_graph(rest, options));
        }
        if (root.is_void()) return 0;
        if (std::string_view(root->class_name()) == qz7::SavedGame::static_class_name())
            (void)qz7::check_saved_game_graph(*root);
        else
            (void)qz7::GraphChecks::instance().problems(*root);
    } catch (...) {
        // Refusing is the expected outcome; only crashes, leaks and hangs are findings.
    }
    return 0;
}
