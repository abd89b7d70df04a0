#pragma once
// The stored layout of a class: its fields in visiting order, each with a name and a kind. A file
// carries the layout of every class it holds, so a reader can tell an older layout from the current
// one and place values by field name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace qz7 {

enum class StoredKind : uint8_t {
    boolean = 1,
    integer = 2,
    real = 3,
    text = 4,
    date = 5,
    position = 6,
    optional_position = 7,
    reference = 8,
    length = 9,
    optional_date = 10,
};

// A kind code as the file writes it; false for a byte that names no kind.
bool valid_stored_kind(uint8_t code);
const char* stored_kind_name(StoredKind kind);
// Fewest bytes one value of the kind takes in a file, and the memory one element of it takes in a
// container; both bound what a count may ask for before anything is allocated.
size_t min_stored_size(StoredKind kind);
size_t element_memory(StoredKind kind);

struct LayoutEntry {
    std::string name;
    StoredKind kind = StoredKind::integer;
    std::string target;  // class a reference field refers to; empty for other kinds

    friend bool operator==(const LayoutEntry&, const LayoutEntry&) = default;
};

// A record's layout is its fields. A container's layout is its own fields, then its lengths (one for
// a list or array, width and height for a grid), then one entry that stands for each of its elements,
// repeated as many times as the lengths multiply to.
struct ClassLayout {
    std::vector<LayoutEntry> entries;
    size_t lengths = 0;  // number of length entries; 0 for a record

    bool is_container() const { return lengths > 0; }
    const LayoutEntry& element() const { return entries.back(); }
    friend bool operator==(const ClassLayout&, const ClassLayout&) = default;
};

// The current layout of an object's class, taken from a blank object of that class. Throws a
// std::logic_error for a class whose visitor does not follow the container shape above.
ClassLayout layout_of(const Object& object);

// Checks that entries read from a file have the shape above (lengths only just before the one element
// entry, no name twice); false otherwise.
bool well_formed_layout(const std::vector<LayoutEntry>& entries, size_t* lengths);

}  // namespace qz7
