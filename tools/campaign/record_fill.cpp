/*
 * Copies parsed source values into engine records through each record's own field visitor.
 * set_attributes walks the record once per attribute, and the visitor assigns the field whose name
 * matches. A reference field goes to build_object, which makes an object of the class the slot
 * expects and fills it by set_attributes again for a table, or by FillContainer for an array, so
 * the functions recurse until plain values are reached. A fault is raised on the node concerned,
 * and the record keeps whatever was assigned before it.
 */
#include "tools/campaign/record_fill.h"

#include <string>

#include "engine/core/class_registry.h"
#include "engine/records/events.h"
#include "engine/records/unit.h"
#include "engine/store/format.h"
#include "tools/campaign/campaign_defaults.h"
#include "tools/campaign/names.h"

namespace qz7::campaign {

// A text of exactly the limit passes. Loaded texts are already in the game's one-byte code page,
// so an accented letter counts as one byte here, not as the two it took in the source.
const std::string& stored_text(const Node& value) {
    const std::string& text = value.as_text();
    // The campaign file could not hold it, and the game could not read the file.
    const size_t limit = StoreLimits{}.max_text_bytes;
    if (text.size() > limit)
        value.fail("a text of " + std::to_string(text.size()) +
                   " bytes; a stored campaign holds texts of at most " + std::to_string(limit) + " bytes");
    return text;
}

namespace {

// Arrays whose documented index starts at 0: the computer's purchase table by unit type (each entry
// [chance, count] from 0) and its research table by category.
int32_t lower_bound_of(std::string_view field, int depth) {
    // Nested arrays are built under the same field name, so the inner pairs of unit_array get 0 as
    // well.
    if (field == "unit_array" || field == "research_array") return 0;
    (void)depth;
    return 1;
}

// The class of a slot that takes any object: an event's subject list, whose class its kind decides.
std::string concrete_class(std::string_view target, std::string_view owner_class) {
    if (target != "ANY") return std::string(target);
    return std::string(event_list_class(owner_class));
}

// Declared ahead because the two visitors below call it while its definition needs them.
std::shared_ptr<Object> build_object(const std::string& field, const std::string& cls, const Node& value,
                                     int depth);

// The C++ type of the field picks the overload, so the record decides which conversion a source
// value must pass. An optional field can be given a value here but not emptied.
void assign_plain(const Node& v, bool& out) { out = v.as_bool(); }
void assign_plain(const Node& v, int32_t& out) { out = v.as_int(); }
void assign_plain(const Node& v, float& out) { out = v.as_real(); }
void assign_plain(const Node& v, std::string& out) { out = stored_text(v); }
void assign_plain(const Node& v, Date& out) { out = v.as_date(); }
void assign_plain(const Node& v, std::optional<Date>& out) { out = v.as_date(); }
void assign_plain(const Node& v, MapPosition& out) { out = v.as_position(); }
void assign_plain(const Node& v, std::optional<MapPosition>& out) { out = v.as_position(); }

// Finds one field by name and assigns it.
class AssignOne final : public FieldVisitor {
public:
    // Keeps references to the name and the node, so it must not outlive the attribute it was made
    // for.
    AssignOne(const std::string& name, const Node& value, FillScope scope, std::string_view owner_class)
        : name_(name), value_(value), scope_(scope), owner_class_(owner_class) {}
    bool found() const { return found_; }

    void field(const char* n, bool& v) override { plain(n, v); }
    void field(const char* n, int32_t& v) override { plain(n, v); }
    void field(const char* n, float& v) override { plain(n, v); }
    void field(const char* n, std::string& v) override { plain(n, v); }
    void field(const char* n, Date& v) override { plain(n, v); }
    void field(const char* n, std::optional<Date>& v) override { plain(n, v); }
    void field(const char* n, MapPosition& v) override { plain(n, v); }
    void field(const char* n, std::optional<MapPosition>& v) override { plain(n, v); }
    void field(const char* n, RefField& slot) override {
        if (name_ != n) return;
        // Set before anything can fail, so a known field in the wrong scope is reported as not
        // settable here and not as an unknown attribute.
        found_ = true;
        if (scope_ == FillScope::Plain) value_.fail("'" + name_ + "' is not set from the source here");
        // Depth starts at 0 for each record field, so kMaxDepth counts lists within lists, not
        // records within records.
        auto object = build_object(name_, concrete_class(slot.target_class(), owner_class_), value_, 0);
        if (!slot.set(object)) value_.fail("'" + name_ + "' cannot hold a " + object->class_name());
    }
    void length(const char*, int32_t&) override {}

private:
    template <class T>
    void plain(const char* n, T& v) {
        if (name_ != n) return;
        found_ = true;
        assign_plain(value_, v);
    }

    const std::string& name_;
    const Node& value_;
    FillScope scope_;
    std::string_view owner_class_;
    bool found_ = false;
};

// Fills a freshly made list or array with the items of a source array.
class FillContainer final : public FieldVisitor {
public:
    // The next item goes to whichever element is visited next, so elements must be visited in
    // index order. For [5, 7] with lower 1, length writes 2, "lower" gets 1, and the two elements
    // take 5 and 7.
    FillContainer(const std::string& field, const std::vector<Node>& items, int32_t lower, int depth)
        : field_(field), items_(items), lower_(lower), depth_(depth) {}

    void field(const char* n, bool& v) override {
        // One of the container's own settings, not an element: passing it on to next would use up
        // the first item and shift the rest.
        if (std::string_view(n) == "object_comparison") return;
        next(v);
    }
    void field(const char* n, int32_t& v) override {
        if (std::string_view(n) == "lower") {
            v = lower_;
            return;
        }
        next(v);
    }
    void field(const char*, float& v) override { next(v); }
    void field(const char*, std::string& v) override { next(v); }
    void field(const char*, Date& v) override { next(v); }
    void field(const char*, std::optional<Date>& v) override { next(v); }
    void field(const char*, MapPosition& v) override { next(v); }
    void field(const char*, std::optional<MapPosition>& v) override { next(v); }
    void field(const char*, RefField& slot) override {
        const Node& item = items_.at(k_++);
        // An inner array goes one level deeper, which is what the depth limit in build_object
        // counts.
        auto object = build_object(field_, slot.target_class(), item, depth_ + 1);
        if (!slot.set(object)) item.fail("this list cannot hold a " + std::string(object->class_name()));
    }
    // Writes into the container instead of reading from it: the source array decides the size.
    void length(const char*, int32_t& n) override { n = static_cast<int32_t>(items_.size()); }

private:
    template <class T>
    void next(T& v) {
        assign_plain(items_.at(k_++), v);
    }

    const std::string& field_;
    const std::vector<Node>& items_;
    int32_t lower_;
    int depth_;
    size_t k_ = 0;
};

// Depths 0 to 8 are accepted; a value at depth 9 is refused.
constexpr int kMaxDepth = 8;

// The readable forms of the computer's two tables: `unit_array = { corps = [60, 1] }` and
// `research_array = { trench_warfare = 50 }`. Every entry not named is zero, so a script lists only
// what it buys or studies.
std::shared_ptr<Object> named_unit_array(const Node& table) {
    auto a = Array<Ref<Array<int32_t>>>::make(0, 20);
    // The outer array holds references, so each type needs a pair of its own before item(type) can
    // be written through.
    for (int32_t t = 0; t <= 20; ++t) a->put(Array<int32_t>::make(0, 1), t);
    for (const auto& [name, value] : table.fields) {
        const int32_t type = unit_type_of_name(value, name);
        if (type > 20) value.fail("the computer buys unit types hq .. sub, not '" + shown_text(name) + "'");
        // For corps = [60, 1], index 0 of the corps entry gets 60 and index 1 gets 1.
        const auto& pair = value.as_array();
        if (pair.size() != 2) value.fail("a purchase entry is [chance percent, count]");
        a->item(type)->put(pair[0].as_int(0, 100), 0);
        a->item(type)->put(pair[1].as_int(0, 1000), 1);
    }
    return a.shared();
}

std::shared_ptr<Object> named_research_array(const Node& table) {
    auto a = Array<Ref<Array<int32_t>>>::make(0, 19);
    // A category's value sits in an array of one element: trench_warfare = 50 puts 50 at index 0
    // of that category's array.
    for (int32_t k = 0; k <= 19; ++k) a->put(Array<int32_t>::make(0, 0), k);
    for (const auto& [name, value] : table.fields) {
        a->item(research_category_of_name(value, name))->put(value.as_int(0, 100), 0);
    }
    return a.shared();
}

Ref<Unit> build_unit(const Node& table) {
    TableReader r(table);
    // The type is read first because make_unit needs it to create the object. The remaining
    // attributes are set afterwards, so they replace what make_unit put in the same fields.
    const int32_t type = unit_type_of(r.require("type"));
    Ref<Unit> unit = make_unit(type);
    set_attributes(*unit, r.rest(), "unit", FillScope::Deep);
    return unit;
}

std::shared_ptr<Object> build_object(const std::string& field, const std::string& cls, const Node& value,
                                     int depth) {
    if (depth > kMaxDepth) value.fail("values nest too deeply");
    // Units are caught before the registry is asked, because their table must name a type that
    // decides how they are made.
    if (cls == "UNIT" && value.is_table()) return build_unit(value).shared();
    // The readable forms apply only to the field's own value, at depth 0; a table deeper inside
    // the same field takes the general path below.
    if (depth == 0 && value.is_table() && field == "unit_array") return named_unit_array(value);
    if (depth == 0 && value.is_table() && field == "research_array") return named_research_array(value);
    std::shared_ptr<Object> object = ClassRegistry::instance().make(cls);
    if (!object) value.fail("'" + field + "' cannot be given in the source");
    if (value.is_table()) {
        Attributes attributes = value.fields;
        set_attributes(*object, attributes, object->class_name(), FillScope::Deep);
    } else if (value.is_array()) {
        const std::string_view name = object->class_name();
        // Without this test the items would be poured into a record's fields in the order it
        // visits them, with no names to check them by.
        if (!name.starts_with("LIST[") && !name.starts_with("ARRAY[") && !name.starts_with("SORTED_LIST[")) {
            value.fail("'" + field + "' is a record; give it as a table");
        }
        FillContainer fill(field, value.items, lower_bound_of(field, depth), depth);
        object->visit_fields(fill);
    } else {
        value.fail("'" + field + "' expects a table or an array");
    }
    return object;
}

}  // namespace

void set_attributes(Object& record, const Attributes& attributes, std::string_view what, FillScope scope) {
    // Attributes are applied in the order given, each with a fresh visitor, so found() speaks for
    // that one name.
    for (const auto& [name, value] : attributes) {
        AssignOne assign(name, value, scope, record.class_name());
        record.visit_fields(assign);
        if (!assign.found()) value.fail(std::string(what) + " has no attribute '" + shown_text(name) + "'");
    }
}

}  // namespace qz7::campaign
