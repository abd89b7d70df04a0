#include "engine/store/writer.h"

#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/reference_visitor.h"
#include "engine/store/format.h"
#include "engine/store/layout.h"

namespace qz7 {
namespace {

// Numbers every object reachable from the root, breadth-first in field order (1 is the root).
class Numbering final : public ReferenceVisitor {
public:
    std::unordered_map<const Object*, uint32_t> ids;
    std::vector<Object*> order;

    void number(Object& root) {
        add(&root);
        for (size_t i = 0; i < order.size(); ++i) order[i]->visit_fields(*this);
    }
    void reference(RefField& value) override {
        if (auto target = value.get()) add(target.get());
    }

private:
    void add(Object* o) {
        if (ids.emplace(o, static_cast<uint32_t>(order.size() + 1)).second) order.push_back(o);
    }
};

class PayloadWriter final : public FieldVisitor {
public:
    PayloadWriter(ByteSink& out, const std::unordered_map<const Object*, uint32_t>& ids) : out_(out), ids_(ids) {}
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
        const auto target = value.get();
        out_.varuint(target ? ids_.at(target.get()) : 0);
    }
    void length(const char*, int32_t& n) override { out_.varuint(static_cast<uint32_t>(n)); }

private:
    ByteSink& out_;
    const std::unordered_map<const Object*, uint32_t>& ids_;
};

void write_layout(ByteSink& out, const std::string& name, const ClassLayout& layout) {
    out.text(name);
    out.varuint(static_cast<uint32_t>(layout.entries.size()));
    for (const auto& e : layout.entries) {
        out.text(e.name);
        out.u8(static_cast<uint8_t>(e.kind));
        if (e.kind == StoredKind::reference) out.text(e.target);
    }
}

}  // namespace

std::vector<Object*> number_graph(Object& root) {
    Numbering numbering;
    numbering.number(root);
    return std::move(numbering.order);
}

std::vector<uint8_t> write_stored_graph(Object& root) {
    Numbering numbering;
    numbering.number(root);

    std::map<std::string, uint32_t, std::less<>> class_index;
    std::vector<uint32_t> object_class;
    std::vector<uint8_t> body;
    ByteSink out(body);
    std::vector<uint8_t> classes;
    ByteSink class_out(classes);
    for (Object* o : numbering.order) {
        auto [it, added] = class_index.emplace(o->class_name(), static_cast<uint32_t>(class_index.size()));
        if (added) write_layout(class_out, it->first, layout_of(*o));
        object_class.push_back(it->second);
    }
    out.varuint(static_cast<uint32_t>(class_index.size()));
    out.bytes(classes);
    out.varuint(static_cast<uint32_t>(numbering.order.size()));
    for (uint32_t c : object_class) out.varuint(c);
    out.varuint(1);  // the root
    PayloadWriter payload(out, numbering.ids);
    for (Object* o : numbering.order) o->visit_fields(payload);
    return frame_store_body(body);
}

}  // namespace qz7
