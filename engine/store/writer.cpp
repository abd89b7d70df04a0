#include "engine/store/writer.h"

#include <map>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/core/pointer_numbers.h"
#include "engine/core/reference_visitor.h"
#include "engine/store/format.h"
#include "engine/store/layout.h"

namespace qz7 {
namespace {

// Numbers every object reachable from the root, breadth-first in field order (1 is the root).
class Numbering final : public ReferenceVisitor {
public:
    PointerNumbers ids{1024};
    std::vector<Object*> order;

    void number(Object& root) {
        order.reserve(1024);
        add(&root);
        for (size_t i = 0; i < order.size(); ++i) order[i]->visit_fields(*this);
    }
    void reference(RefField& value) override {
        if (Object* target = value.object()) add(target);
    }

private:
    void add(Object* o) {
        const auto next = static_cast<uint32_t>(order.size() + 1);
        if (ids.insert(o, next) == next) order.push_back(o);
    }
};

class PayloadWriter final : public FieldVisitor {
public:
    PayloadWriter(ByteSink& out, const PointerNumbers& ids) : out_(out), ids_(ids) {}
    void field(const char*, bool& v) override { out_.u8(v ? 1 : 0); }
    void field(const char*, int32_t& v) override { out_.i32(v); }
    void field(const char*, float& v) override { out_.f32(v); }
    void field(const char*, std::string& v) override { out_.text(v); }
    void field(const char*, Date& v) override {
        out_.i32(v.year());
        out_.u8(static_cast<uint8_t>(v.month()));
        out_.u8(static_cast<uint8_t>(v.day()));
    }
    void field(const char*, std::optional<Date>& v) override {
        out_.u8(v ? 1 : 0);
        if (v) field("", *v);
    }
    void field(const char*, MapPosition& v) override {
        out_.i32(v.x);
        out_.i32(v.y);
    }
    void field(const char*, std::optional<MapPosition>& v) override {
        out_.u8(v ? 1 : 0);
        if (v) field("", *v);
    }
    void field(const char*, RefField& value) override {
        const Object* target = value.object();
        // Every object a field reaches was numbered; one that was not would be written as no object.
        const uint32_t id = target ? ids_.find(target) : 0;
        if (target && id == 0)
            throw std::logic_error("stored graph: a reference to an object left out of the numbering");
        out_.varuint(id);
    }
    void length(const char*, int32_t& n) override { out_.varuint(static_cast<uint32_t>(n)); }

private:
    ByteSink& out_;
    const PointerNumbers& ids_;
};

void write_layout(ByteSink& out, std::string_view name, const ClassLayout& layout) {
    out.text(name);
    out.varuint(static_cast<uint32_t>(layout.entries.size()));
    for (const auto& e : layout.entries) {
        out.text(e.name);
        out.u8(static_cast<uint8_t>(e.kind));
        if (e.kind == StoredKind::reference) out.text(e.target);
    }
}

// The class number of each object in numbering order, classes numbered as their first object is met,
// with the layout of each class written as it is numbered. Class names are static strings, so a name
// is looked up by its address first and compared as text only the first time an address is met.
class ClassNumbering {
public:
    explicit ClassNumbering(ByteSink& layouts) : layouts_(layouts) {}

    uint32_t number(const Object& o) {
        const char* name = o.class_name();
        if (const uint32_t known = by_address_.find(name)) return known - 1;
        const auto [it, added] = by_name_.emplace(std::string_view(name), static_cast<uint32_t>(by_name_.size()));
        if (added) write_layout(layouts_, it->first, layout_of(o));
        by_address_.insert(name, it->second + 1);
        return it->second;
    }
    uint32_t count() const { return static_cast<uint32_t>(by_name_.size()); }

private:
    ByteSink& layouts_;
    PointerNumbers by_address_;
    std::map<std::string_view, uint32_t> by_name_;
};

}  // namespace

std::vector<Object*> number_graph(Object& root) {
    Numbering numbering;
    numbering.number(root);
    return std::move(numbering.order);
}

std::vector<uint8_t> write_stored_graph(Object& root) {
    Numbering numbering;
    numbering.number(root);
    const auto objects = static_cast<uint32_t>(numbering.order.size());

    std::vector<uint8_t> classes;
    ByteSink class_out(classes);
    ClassNumbering class_numbers(class_out);
    std::vector<uint32_t> object_class;
    object_class.reserve(objects);
    for (const Object* o : numbering.order) object_class.push_back(class_numbers.number(*o));

    // The file is written in one buffer, its frame around the body filled in at the end; most objects
    // take a few dozen bytes, so the buffer seldom grows more than once or twice.
    std::vector<uint8_t> file;
    file.reserve(kStoreHeaderSize + classes.size() + 64 * size_t{objects} + kStoreTrailerSize);
    ByteSink out(file);
    const size_t body_start = begin_store_file(out);
    out.varuint(class_numbers.count());
    out.bytes(classes);
    out.varuint(objects);
    for (uint32_t c : object_class) out.varuint(c);
    out.varuint(1);  // the root
    PayloadWriter payload(out, numbering.ids);
    for (Object* o : numbering.order) o->visit_fields(payload);
    finish_store_file(file, body_start);
    return file;
}

}  // namespace qz7
