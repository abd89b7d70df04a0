#pragma once
// Writes the whole graph of a root object in the stored-object encoding (docs/store-format.md).
// The same graph always gives the same bytes: objects are numbered breadth-first from the root in
// field order, and classes in the order their first object is numbered.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"

namespace qz7 {

// expected_objects sizes the numbering of the graph's objects at first (it grows as it needs): the
// bytes are the same whatever it is.
std::vector<uint8_t> write_stored_graph(Object& root, size_t expected_objects = 0);

// The objects of the graph in the writer's numbering: the root first, then breadth-first in field
// order; object k of the file is element k - 1.
std::vector<Object*> number_graph(Object& root);

}  // namespace qz7
