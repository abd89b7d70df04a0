#pragma once
// Reads a stored object file back into objects: the whole graph or a StoreFormatError, never a
// partial graph. Every count is checked against the bytes left and the limits before anything is
// allocated, classes come only from the registry, references are type-checked, and the graph must be
// free of cycles and no deeper than the limit. Objects of a class stored with an older layout get
// their class's correct_mismatch once the graph is complete; the checks registered for the root's
// class run last.
#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/class_registry.h"
#include "engine/core/object.h"
#include "engine/store/format.h"
#include "engine/store/graph_checks.h"

namespace qz7 {

struct ReadOptions {
    const ClassRegistry* registry = nullptr;  // null: the engine's registry
    const GraphChecks* checks = nullptr;      // null: the engine's checks
    StoreLimits limits;
};

// The root object of the graph in `file` (a whole framed file). Throws StoreFormatError for a refused
// file; a failing repair or check throws what it throws.
std::shared_ptr<Object> read_stored_graph(std::span<const uint8_t> file, const ReadOptions& options = {});

}  // namespace qz7
