/*
 * Derives the stored layout of a class by visiting a blank object and recording each call, and
 * holds the tables of kinds that the reader uses to bound counts. The same shape test,
 * well_formed_layout, serves layouts recorded here and layouts read from a file, so both obey one
 * rule. A class that breaks it is a programming error and throws, while for a file's layout the
 * caller gets false.
 */
#include "engine/store/layout.h"

#include <set>
#include <stdexcept>

namespace qz7 {

// The codes run from 1 to 10 without a gap; a new kind must widen this range as well as the
// switches below.
bool valid_stored_kind(uint8_t code) { return code >= 1 && code <= 10; }

const char* stored_kind_name(StoredKind kind) {
    switch (kind) {
        case StoredKind::boolean: return "BOOLEAN";
        case StoredKind::integer: return "INTEGER";
        case StoredKind::real: return "REAL";
        case StoredKind::text: return "STRING";
        case StoredKind::date: return "DATE";
        case StoredKind::position: return "MAP_POSITION";
        case StoredKind::optional_position: return "OPTIONAL_MAP_POSITION";
        case StoredKind::reference: return "REFERENCE";
        case StoredKind::length: return "LENGTH";
        case StoredKind::optional_date: return "OPTIONAL_DATE";
    }
    return "?";
}

// A date is a four-byte year with one byte each for month and day, and a position is two four-byte
// numbers. Kinds of varying size count as 1: an absent optional is only its presence byte, and a
// void reference is the single byte 0.
size_t min_stored_size(StoredKind kind) {
    switch (kind) {
        case StoredKind::integer:
        case StoredKind::real: return 4;
        case StoredKind::date: return 6;
        case StoredKind::position: return 8;
        default: return 1;
    }
}

// For texts this is the string object alone; the reader charges the characters as it reads each
// one.
size_t element_memory(StoredKind kind) {
    switch (kind) {
        case StoredKind::boolean: return sizeof(bool);
        case StoredKind::integer:
        case StoredKind::length: return sizeof(int32_t);
        case StoredKind::real: return sizeof(float);
        case StoredKind::text: return sizeof(std::string);
        case StoredKind::date: return sizeof(Date);
        case StoredKind::position: return sizeof(MapPosition);
        case StoredKind::optional_position: return sizeof(std::optional<MapPosition>);
        case StoredKind::reference: return sizeof(std::shared_ptr<Object>);
        case StoredKind::optional_date: return sizeof(std::optional<Date>);
    }
    return 32;
}

namespace {

// Records the calls of a visit; answers every length with 1 so that a container shows the kind of
// its elements through the one element it then holds.
class LayoutRecorder final : public FieldVisitor {
public:
    std::vector<LayoutEntry> entries;
    void field(const char* name, bool&) override { add(name, StoredKind::boolean); }
    void field(const char* name, int32_t&) override { add(name, StoredKind::integer); }
    void field(const char* name, float&) override { add(name, StoredKind::real); }
    void field(const char* name, std::string&) override { add(name, StoredKind::text); }
    void field(const char* name, Date&) override { add(name, StoredKind::date); }
    void field(const char* name, std::optional<Date>&) override { add(name, StoredKind::optional_date); }
    void field(const char* name, MapPosition&) override { add(name, StoredKind::position); }
    void field(const char* name, std::optional<MapPosition>&) override { add(name, StoredKind::optional_position); }
    void field(const char* name, RefField& value) override {
        entries.push_back(LayoutEntry{name, StoredKind::reference, value.target_class()});
    }
    void length(const char* name, int32_t& n) override {
        add(name, StoredKind::length);
        // With 0 the element would not be visited and its kind would stay unknown; with 2 its name
        // would be recorded twice and the layout refused. A grid becomes 1 by 1, so it too shows
        // one element.
        n = 1;
    }

private:
    void add(const char* name, StoredKind kind) { entries.push_back(LayoutEntry{name, kind, {}}); }
};

}  // namespace

bool well_formed_layout(const std::vector<LayoutEntry>& entries, size_t* lengths) {
    std::set<std::string_view> names;
    // The size of the list stands for "no length seen yet".
    size_t first_length = entries.size();
    size_t count = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!names.insert(entries[i].name).second) return false;
        if ((entries[i].kind == StoredKind::reference) != !entries[i].target.empty()) return false;
        if (entries[i].kind != StoredKind::length) continue;
        if (first_length == entries.size()) first_length = i;
        ++count;
    }
    // A grid with one field of its own has four entries: the first length is at 1 and there are
    // two, so 1 + 2 + 1 = 4 holds.
    if (count > 0) {
        // Lengths run without a break up to the single element entry at the end.
        if (first_length + count + 1 != entries.size()) return false;
        // The sum alone would let length, field, length pass, since 0 + 2 + 1 = 3.
        if (entries.back().kind == StoredKind::length) return false;
    }
    if (lengths) *lengths = count;
    return true;
}

ClassLayout layout_of(const Object& object) {
    // The recorder writes 1 into the lengths it visits, which would change a container, so the
    // caller's object is left out of it.
    auto blank = object.new_blank();
    LayoutRecorder recorder;
    blank->visit_fields(recorder);
    ClassLayout layout;
    layout.entries = std::move(recorder.entries);
    if (!well_formed_layout(layout.entries, &layout.lengths)) {
        throw std::logic_error(std::string("class ") + object.class_name() + " has no storable layout");
    }
    return layout;
}

}  // namespace qz7
