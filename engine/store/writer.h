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
//
// The objects of a class whose visit is fixed (QZ7_FIXED_FIELDS) have their values read from the places
// their class's first object showed, and the containers hand their items over in runs, unless every
// value is to be visited as one field, as a visitor that may change it takes it; the bytes are the same
// either way.
enum class StoreWalk { fixed_fields_read_in_place, every_field_visited };
std::vector<uint8_t> write_stored_graph(Object& root, size_t expected_objects = 0,
                                        StoreWalk walk = StoreWalk::fixed_fields_read_in_place);

// The same file in two steps: the walk over the objects, which reads the graph, makes its pieces; the
// join, which reads nothing of the graph (and may run on another thread while the graph changes),
// makes the file of them, its checksum summed.
struct StoredGraphPieces {
    uint32_t class_count = 0;
    std::vector<uint8_t> classes;          // the class table's entries, names and layouts
    std::vector<uint32_t> object_classes;  // the class of each object, in the numbering's order
    std::vector<uint8_t> values;           // the objects' payloads, in that order
};
// The values are written into `room` (what it holds dropped, its capacity kept: the last file's, say,
// so that the walk takes no fresh pages).
StoredGraphPieces walk_stored_graph(Object& root, size_t expected_objects = 0,
                                    StoreWalk walk = StoreWalk::fixed_fields_read_in_place,
                                    std::vector<uint8_t> room = {});
std::vector<uint8_t> join_stored_graph(StoredGraphPieces pieces);

// The objects of the graph in the writer's numbering: the root first, then breadth-first in field
// order; object k of the file is element k - 1.
std::vector<Object*> number_graph(Object& root);

}  // namespace qz7
