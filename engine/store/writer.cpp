#include "engine/store/writer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <span>
#include <string_view>
#include <utility>

#include "engine/core/pointer_numbers.h"
#include "engine/core/reference_visitor.h"
#include "engine/store/format.h"
#include "engine/store/layout.h"

namespace qz7 {
namespace {

// The room the numbering makes at first, which grows as it needs.
constexpr size_t kFewObjects = 1024;

// Numbers every object reachable from the root, breadth-first in field order (1 is the root).
class Numbering final : public ReferenceVisitor {
public:
    explicit Numbering(size_t expected) : ids(expected) { order.reserve(expected); }

    PointerNumbers ids;
    std::vector<Object*> order;

    void number(Object& root) {
        add(&root);
        for (size_t i = 0; i < order.size(); ++i) order[i]->visit_fields(*this);
    }
    void reference(RefField& value) override {
        if (Object* target = value.object()) add(target);
    }
    // The number of o, given the next one when it has none yet.
    uint32_t add(Object* o) {
        const auto next = static_cast<uint32_t>(order.size() + 1);
        const uint32_t number = ids.insert(o, next);
        if (number == next) order.push_back(o);
        return number;
    }
};

// The objects' values go into the file through a small buffer of their own, a run of them at a time: a
// file is made of a million small values, and room taken from the file's vector for each costs a resize.
// The values are written object by object in the numbering's order, so that the writer numbers the
// objects as it goes: an object a reference meets for the first time takes the next number, as the
// breadth-first numbering gives it.
class PayloadWriter final : public FieldVisitor {
public:
    PayloadWriter(ByteSink& out, Numbering& numbering) : out_(out), numbering_(numbering) {}
    void field(const char*, bool& v) override { byte(v ? 1 : 0); }
    void field(const char*, int32_t& v) override { end(put_u32(room(), static_cast<uint32_t>(v))); }
    void field(const char*, float& v) override { end(put_u32(room(), std::bit_cast<uint32_t>(v))); }
    void field(const char*, std::string& v) override {
        flush();
        out_.text(v);
    }
    void field(const char*, Date& v) override { end(put_date(room(), v)); }
    void field(const char*, std::optional<Date>& v) override {
        uint8_t* p = room();
        *p++ = v ? 1 : 0;
        end(v ? put_date(p, *v) : p);
    }
    void field(const char*, MapPosition& v) override { end(put_position(room(), v)); }
    void field(const char*, std::optional<MapPosition>& v) override {
        uint8_t* p = room();
        *p++ = v ? 1 : 0;
        end(v ? put_position(p, *v) : p);
    }
    void field(const char*, RefField& value) override {
        Object* target = value.object();
        end(put_varuint(room(), target ? numbering_.add(target) : 0));
    }
    void length(const char*, int32_t& n) override { end(put_varuint(room(), static_cast<uint32_t>(n))); }
    // The items of an array and the cells of a grid in one step: four bytes each, as field writes them.
    void values(const char*, std::span<int32_t> run) override { four_byte_values(run.data(), run.size()); }
    void values(const char*, std::span<float> run) override { four_byte_values(run.data(), run.size()); }
    bool changes_values() const override { return false; }

    // Puts what the buffer holds into the file.
    void flush() {
        out_.bytes(std::span<const uint8_t>(stage_, used_));
        used_ = 0;
    }

private:
    // The most one value other than a text takes: an optional position's nine bytes.
    static constexpr size_t kLongestValue = 16;
    static constexpr size_t kStage = 2048;

    static uint8_t* put_date(uint8_t* p, const Date& d) {
        p = put_u32(p, static_cast<uint32_t>(d.year()));
        *p++ = static_cast<uint8_t>(d.month());
        *p++ = static_cast<uint8_t>(d.day());
        return p;
    }
    static uint8_t* put_position(uint8_t* p, const MapPosition& v) {
        return put_u32(put_u32(p, static_cast<uint32_t>(v.x)), static_cast<uint32_t>(v.y));
    }
    // Room for one value at the buffer's end, and the end of the value written there.
    uint8_t* room() {
        if (used_ > kStage - kLongestValue) flush();
        return stage_ + used_;
    }
    void end(const uint8_t* p) { used_ = static_cast<size_t>(p - stage_); }
    template <class T>
    void four_byte_values(const T* values, size_t n) {
        static_assert(sizeof(T) == 4);
        if (n == 0) return;
        if (n * 4 <= kStage - used_) {
            uint8_t* p = stage_ + used_;
            to_little_endian(p, values, n);
            used_ += n * 4;
            return;
        }
        flush();
        to_little_endian(out_.extend(n * 4), values, n);
    }
    template <class T>
    static void to_little_endian(uint8_t* p, const T* values, size_t n) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(p, values, n * 4);
        } else {
            for (size_t i = 0; i < n; ++i) p = put_u32(p, std::bit_cast<uint32_t>(values[i]));
        }
    }
    void byte(uint8_t b) {
        uint8_t* p = room();
        *p = b;
        end(p + 1);
    }

    ByteSink& out_;
    Numbering& numbering_;
    uint8_t stage_[kStage];
    size_t used_ = 0;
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
    Numbering numbering(kFewObjects);
    numbering.number(root);
    return std::move(numbering.order);
}

std::vector<uint8_t> write_stored_graph(Object& root, size_t expected_objects) {
    // The objects' values, numbering the objects as they go; the numbers and classes come first in the
    // file, so the values wait in a buffer of their own. Most objects take a few dozen bytes: the room
    // made for each is well above that, as a growth of the buffer copies it whole (room never used
    // costs no memory).
    const size_t expected = std::max(expected_objects, kFewObjects);
    Numbering numbering(expected);
    std::vector<uint8_t> values;
    values.reserve(96 * expected);
    ByteSink values_out(values);
    PayloadWriter payload(values_out, numbering);
    numbering.add(&root);
    for (size_t i = 0; i < numbering.order.size(); ++i) numbering.order[i]->visit_fields(payload);
    payload.flush();
    const auto objects = static_cast<uint32_t>(numbering.order.size());

    std::vector<uint8_t> classes;
    ByteSink class_out(classes);
    ClassNumbering class_numbers(class_out);
    std::vector<uint32_t> object_class;
    object_class.reserve(objects);
    for (const Object* o : numbering.order) object_class.push_back(class_numbers.number(*o));

    // What comes before the values, put in front of them in their own buffer (its room reserved above
    // holds them both, so the values only move up); the frame around the body is filled in at the end.
    std::vector<uint8_t> head;
    head.reserve(kStoreHeaderSize + classes.size() + 5 * size_t{objects} + 8);
    ByteSink out(head);
    const size_t body_start = begin_store_file(out);
    out.varuint(class_numbers.count());
    out.bytes(classes);
    out.varuint(objects);
    for (uint32_t c : object_class) out.varuint(c);
    out.varuint(1);  // the root
    std::vector<uint8_t> file = std::move(values);
    file.reserve(head.size() + file.size() + kStoreTrailerSize);
    file.insert(file.begin(), head.begin(), head.end());
    finish_store_file(file, body_start);
    return file;
}

}  // namespace qz7
