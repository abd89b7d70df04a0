#include "engine/store/writer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <span>
#include <string_view>
#include <typeindex>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "engine/core/array.h"
#include "engine/core/class_registry.h"
#include "engine/core/pointer_numbers.h"
#include "engine/core/reference_visitor.h"
#include "engine/store/format.h"
#include "engine/store/layout.h"

namespace qz7 {
namespace {

// The room the numbering makes at first, which grows as it needs.
constexpr size_t kFewObjects = 1024;

}  // namespace

// Numbers every object reachable from the root, breadth-first in field order (1 is the root). Each
// object keeps its number in itself, under the number of the walk that gave it, so that a reference
// costs one look at the object it names (which the walk reads next anyway), not a look-up by address.
// Walks take their turn, one at a time in the process: the objects of two graphs walked at once may be
// shared, and each walk needs its own numbers for them.
class StoreNumbering final : public ReferenceVisitor {
public:
    explicit StoreNumbering(size_t expected) : turn_(walks_) {
        // A mark of zero is no walk's: the walk after the last number's starts again at one.
        if (++last_walk_ == 0) last_walk_ = 1;
        walk_ = uint64_t{last_walk_} << 32;
        order.reserve(expected);
    }

    std::vector<Object*> order;

    void number(Object& root) {
        add(&root);
        for (size_t i = 0; i < order.size(); ++i) order[i]->visit_fields(*this);
    }
    void reference(RefField& value) override {
        if (Object* target = value.object()) add(target);
    }
    // It changes nothing: the containers hand their references over in runs, and their plain values,
    // which it does not look at, at once.
    bool changes_values() const override { return false; }
    void values(const char*, std::span<int32_t>) override {}
    void values(const char*, std::span<float>) override {}
    void referenced(const char*, const char*, std::span<Object* const> targets) override {
        for (Object* target : targets)
            if (target) add(target);
    }
    // The number of o, given the next one when it has none yet in this walk.
    uint32_t add(Object* o) {
        const uint64_t mark = o->store_mark_;
        if ((mark & kWalkBits) == walk_) return static_cast<uint32_t>(mark);
        order.push_back(o);
        const auto number = static_cast<uint32_t>(order.size());
        o->store_mark_ = walk_ | number;
        return number;
    }

private:
    static constexpr uint64_t kWalkBits = ~uint64_t{0xffffffff};
    static inline std::mutex walks_;
    static inline uint32_t last_walk_ = 0;  // under walks_

    std::lock_guard<std::mutex> turn_;
    uint64_t walk_ = 0;
};

namespace {

// Where the fields of an object of a class with a fixed visit lie (see QZ7_FIXED_FIELDS): the steps
// that write its values, each at its place from the object's start, with the four-byte values that lie
// side by side in the object and in the visit taken as one run.
struct FixedStep {
    enum class Kind : uint8_t { four_bytes, boolean, text, date, optional_date, position, optional_position };
    Kind kind;
    uint32_t offset;
    uint32_t count;  // of the four-byte values of a run; 1 for every other kind
    friend bool operator==(const FixedStep&, const FixedStep&) = default;
};

// Learns the steps from one object's visit. A field outside the object (a value made for the visit) or
// of a kind the steps do not take leaves the class to the visit, field by field.
class FixedPlaces final : public FieldVisitor {
public:
    explicit FixedPlaces(const Object& o) : base_(reinterpret_cast<const char*>(&o)) {}

    std::vector<FixedStep> steps;
    bool fixed = true;

    void field(const char*, bool& v) override { add(FixedStep::Kind::boolean, &v); }
    void field(const char*, int32_t& v) override { add(FixedStep::Kind::four_bytes, &v); }
    void field(const char*, float& v) override { add(FixedStep::Kind::four_bytes, &v); }
    void field(const char*, std::string& v) override { add(FixedStep::Kind::text, &v); }
    void field(const char*, Date& v) override { add(FixedStep::Kind::date, &v); }
    void field(const char*, std::optional<Date>& v) override { add(FixedStep::Kind::optional_date, &v); }
    void field(const char*, MapPosition& v) override { add(FixedStep::Kind::position, &v); }
    void field(const char*, std::optional<MapPosition>& v) override { add(FixedStep::Kind::optional_position, &v); }
    void field(const char*, RefField&) override { fixed = false; }
    void length(const char*, int32_t&) override { fixed = false; }
    void values(const char*, std::span<int32_t>) override { fixed = false; }
    void values(const char*, std::span<float>) override { fixed = false; }
    void referenced(const char*, const char*, std::span<Object* const>) override { fixed = false; }
    bool changes_values() const override { return false; }

private:
    // Far beyond the size of any record: a place further off is no member.
    static constexpr ptrdiff_t kLargestObject = ptrdiff_t{1} << 16;

    void add(FixedStep::Kind kind, const void* at) {
        const ptrdiff_t offset = reinterpret_cast<const char*>(at) - base_;
        if (offset < 0 || offset >= kLargestObject) {
            fixed = false;
            return;
        }
        const auto place = static_cast<uint32_t>(offset);
        if (kind == FixedStep::Kind::four_bytes && !steps.empty()) {
            FixedStep& last = steps.back();
            if (last.kind == kind && last.offset + 4 * last.count == place) {
                ++last.count;
                return;
            }
        }
        steps.push_back({kind, place, 1});
    }

    const char* base_;
};

// The steps of an object's visit, or none when its class's visit is not a fixed one.
std::optional<std::vector<FixedStep>> fixed_steps_of(Object& o) {
    FixedPlaces places(o);
    o.visit_fields(places);
    if (!places.fixed) return std::nullopt;
    return std::move(places.steps);
}

// The objects' values go into the file through a small buffer of their own, a run of them at a time: a
// file is made of a million small values, and room taken from the file's vector for each costs a resize.
// The values are written object by object in the numbering's order, so that the writer numbers the
// objects as it goes: an object a reference meets for the first time takes the next number, as the
// breadth-first numbering gives it.
class PayloadWriter final : public FieldVisitor {
public:
    // Visiting every value as one field (`each_field`) gives the same bytes as taking the runs.
    PayloadWriter(ByteSink& out, StoreNumbering& numbering, bool each_field)
        : out_(out), numbering_(numbering), each_field_(each_field) {}
    void field(const char*, bool& v) override { put(v); }
    void field(const char*, int32_t& v) override { end(put_u32(room(), static_cast<uint32_t>(v))); }
    void field(const char*, float& v) override { end(put_u32(room(), std::bit_cast<uint32_t>(v))); }
    void field(const char*, std::string& v) override { put(v); }
    void field(const char*, Date& v) override { put(v); }
    void field(const char*, std::optional<Date>& v) override { put(v); }
    void field(const char*, MapPosition& v) override { put(v); }
    void field(const char*, std::optional<MapPosition>& v) override { put(v); }
    void field(const char*, RefField& value) override {
        Object* target = value.object();
        end(put_varuint(room(), target ? numbering_.add(target) : 0));
    }
    void length(const char*, int32_t& n) override { end(put_varuint(room(), static_cast<uint32_t>(n))); }
    // The items of an array and the cells of a grid in one step: four bytes each, as field writes them.
    void values(const char* name, std::span<int32_t> run) override {
        if (each_field_) return FieldVisitor::values(name, run);
        four_byte_values(run.data(), run.size());
    }
    void values(const char* name, std::span<float> run) override {
        if (each_field_) return FieldVisitor::values(name, run);
        four_byte_values(run.data(), run.size());
    }
    // A run of references (a map's cells, most of them empty) is written as many at a time as surely fit in
    // the buffer, its end kept in a register meanwhile: stored back after each, it is read again after each.
    void referenced(const char*, const char*, std::span<Object* const> targets) override {
        const size_t n = targets.size();
        for (size_t i = 0; i < n;) {
            if (used_ > kStage - kLongestValue) flush();
            const size_t last = std::min(n, i + (kStage - used_) / kLongestVaruint);
            uint8_t* p = stage_ + used_;
            for (; i < last; ++i) {
                Object* target = targets[i];
                if (!target)
                    *p++ = 0;
                else
                    p = put_varuint(p, numbering_.add(target));
            }
            end(p);
        }
    }
    // Visiting each field, it takes every value as the visitors that may change them do (a container's
    // items copied and put back only where changed).
    bool changes_values() const override { return each_field_; }

    // The values of an object of a class with a fixed visit, read from their places: the bytes the visit
    // writes.
    void fixed(const Object& o, std::span<const FixedStep> steps) {
        const char* base = reinterpret_cast<const char*>(&o);
        for (const FixedStep& step : steps) {
            const char* at = base + step.offset;
            switch (step.kind) {
                case FixedStep::Kind::four_bytes:
                    four_byte_words(at, step.count);
                    break;
                case FixedStep::Kind::boolean:
                    put(*reinterpret_cast<const bool*>(at));
                    break;
                case FixedStep::Kind::text:
                    put(*reinterpret_cast<const std::string*>(at));
                    break;
                case FixedStep::Kind::date:
                    put(*reinterpret_cast<const Date*>(at));
                    break;
                case FixedStep::Kind::optional_date:
                    put(*reinterpret_cast<const std::optional<Date>*>(at));
                    break;
                case FixedStep::Kind::position:
                    put(*reinterpret_cast<const MapPosition*>(at));
                    break;
                case FixedStep::Kind::optional_position:
                    put(*reinterpret_cast<const std::optional<MapPosition>*>(at));
                    break;
            }
        }
    }

    // An array of integers, as its visit writes it: its lower bound, its count, its items.
    void integers(const Array<int32_t>& a) {
        end(put_u32(room(), static_cast<uint32_t>(a.lower())));
        end(put_varuint(room(), static_cast<uint32_t>(a.count())));
        four_byte_values(a.data(), static_cast<size_t>(a.count()));
    }

    // Puts what the buffer holds into the file.
    void flush() {
        out_.bytes(std::span<const uint8_t>(stage_, used_));
        used_ = 0;
    }

private:
    // The most one value other than a text takes: an optional position's nine bytes.
    static constexpr size_t kLongestValue = 16;
    static constexpr size_t kLongestVaruint = 5;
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
    // One value as its field is written, whether the visit or its place gave it.
    void put(bool v) { byte(v ? 1 : 0); }
    // A text that fits goes into the buffer with the values around it; a longer one straight into the file.
    void put(const std::string& v) {
        if (used_ + kLongestValue + v.size() <= kStage) {
            uint8_t* p = put_varuint(stage_ + used_, static_cast<uint32_t>(v.size()));
            if (!v.empty()) std::memcpy(p, v.data(), v.size());
            end(p + v.size());
            return;
        }
        flush();
        out_.text(v);
    }
    void put(const Date& v) { end(put_date(room(), v)); }
    void put(const MapPosition& v) { end(put_position(room(), v)); }
    // A flag byte, then the value when there is one.
    template <class T>
    void put(const std::optional<T>& v) {
        uint8_t* p = room();
        *p++ = v ? 1 : 0;
        if constexpr (std::is_same_v<T, Date>)
            end(v ? put_date(p, *v) : p);
        else
            end(v ? put_position(p, *v) : p);
    }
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
    // n four-byte integers or reals side by side from `at`, each as field writes it.
    void four_byte_words(const char* at, size_t n) {
        if constexpr (std::endian::native == std::endian::little) {
            if (n * 4 <= kStage - used_) {
                std::memcpy(stage_ + used_, at, n * 4);
                used_ += n * 4;
                return;
            }
            flush();
            std::memcpy(out_.extend(n * 4), at, n * 4);
        } else {
            for (size_t i = 0; i < n; ++i) {
                uint32_t word;
                std::memcpy(&word, at + 4 * i, 4);
                end(put_u32(room(), word));
            }
        }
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
    StoreNumbering& numbering_;
    const bool each_field_;
    uint8_t stage_[kStage];
    size_t used_ = 0;
};

void write_layout(ByteSink& out, const ClassLayout& layout) {
    out.varuint(static_cast<uint32_t>(layout.entries.size()));
    for (const auto& e : layout.entries) {
        out.text(e.name);
        out.u8(static_cast<uint8_t>(e.kind));
        if (e.kind == StoredKind::reference) out.text(e.target);
    }
}

// The written layout of an object's class, into out. It is taken from a blank object of the object's
// own type; for the type registered under the class's name, whose blank is the one the reader takes the
// class's current layout from, it is the same in every walk, and each thread keeps what it has written,
// by type. (An object of another type may make its blank from its own state.) Answers whether o is of
// the type registered under its class's name.
bool write_layout_of(ByteSink& out, const Object& o) {
    struct Written {
        bool registered = false;
        std::vector<uint8_t> bytes;
    };
    thread_local std::unordered_map<std::type_index, Written> written;
    const auto [it, added] = written.try_emplace(std::type_index(typeid(o)));
    if (added) {
        try {
            const std::shared_ptr<Object> blank = ClassRegistry::instance().make(o.class_name());
            const Object* made = blank.get();
            if (made && typeid(*made) == typeid(o)) {
                ByteSink kept(it->second.bytes);
                write_layout(kept, layout_of(o));
                it->second.registered = true;
            }
        } catch (...) {
            written.erase(it);
            throw;
        }
    }
    if (it->second.registered)
        out.bytes(it->second.bytes);
    else
        write_layout(out, layout_of(o));
    return it->second.registered;
}

// The class number of each object in numbering order, classes numbered as their first object is met,
// with the layout of each class written as it is numbered. Class names are static strings, so a name
// is looked up by its address first and compared as text only the first time an address is met.
class ClassNumbering {
public:
    struct Class {
        uint32_t number = 0;
        // The places of its fields when its visit is a fixed one (taken from its first object), else null.
        const std::vector<FixedStep>* fixed = nullptr;
        // The type registered under the class's name, when its first object was of that type, else null.
        const std::type_info* type = nullptr;
        // An array of integers, the commonest object of a game after its tiles, written without its visit.
        bool integers = false;
    };

    // With `fixed_walks`, a class that declares its visit fixed has its fields' places learnt from its
    // first object.
    ClassNumbering(ByteSink& layouts, bool fixed_walks) : layouts_(layouts), fixed_walks_(fixed_walks) {}

    const Class& number(Object& o) {
        // Objects of one type often come in a row (the cells of a grid, the items of a list): the type
        // is read from the object's table, without a call for its name.
        const std::type_info* type = &typeid(o);
        if (type == last_type_) return classes_[last_];
        // Types met before, kept by their address: the records and containers of a game alternate.
        KnownType& seen = known_types_[(reinterpret_cast<uintptr_t>(type) >> 4) % kKnownTypes];
        if (seen.type == type) {
            last_type_ = type;
            return classes_[last_ = seen.number];
        }
        const char* name = o.class_name();
        uint32_t k = 0;
        if (const uint32_t known = by_address_.find(name)) {
            k = known - 1;
        } else {
            const auto [it, added] = by_name_.emplace(std::string_view(name), static_cast<uint32_t>(by_name_.size()));
            if (added) {
                layouts_.text(it->first);
                const bool registered = write_layout_of(layouts_, o);
                Class c{it->second, nullptr, registered ? type : nullptr,
                        fixed_walks_ && registered && typeid(o) == typeid(Array<int32_t>)};
                const char* declared = fixed_walks_ ? o.fixed_fields_class() : nullptr;
                if (declared && std::strcmp(declared, name) == 0) {
                    if (std::optional<std::vector<FixedStep>> steps = fixed_steps_of(o)) {
                        fixed_.push_back(std::make_unique<std::vector<FixedStep>>(std::move(*steps)));
                        c.fixed = fixed_.back().get();
                    }
                }
                classes_.push_back(c);
            }
            by_address_.insert(name, it->second + 1);
            k = it->second;
        }
        last_ = k;
        // Only the type registered under a class's name is known to name every object of its own by that
        // name (another may give each object a name of its own, as a wrapper of records does): only its
        // objects are taken by their type alone.
        last_type_ = classes_[k].type == type ? type : nullptr;
        if (last_type_) seen = {type, k};
        return classes_[k];
    }
    uint32_t count() const { return static_cast<uint32_t>(by_name_.size()); }

private:
    ByteSink& layouts_;
    bool fixed_walks_;
    PointerNumbers by_address_;
    std::map<std::string_view, uint32_t> by_name_;
    std::vector<Class> classes_;  // by number
    std::vector<std::unique_ptr<std::vector<FixedStep>>> fixed_;
    struct KnownType {
        const std::type_info* type = nullptr;
        uint32_t number = 0;
    };
    static constexpr size_t kKnownTypes = 64;
    KnownType known_types_[kKnownTypes];
    const std::type_info* last_type_ = nullptr;
    uint32_t last_ = 0;
};

}  // namespace

std::vector<Object*> number_graph(Object& root) {
    StoreNumbering numbering(kFewObjects);
    numbering.number(root);
    return std::move(numbering.order);
}

StoredGraphPieces walk_stored_graph(Object& root, size_t expected_objects, StoreWalk walk, std::vector<uint8_t> room) {
    // The objects' values, numbering the objects as they go; the numbers and classes come first in the
    // file, so the values wait in a buffer of their own. Most objects take a few dozen bytes: the room
    // made for each is well above that, as a growth of the buffer copies it whole (room never used
    // costs no memory). The head is put in front of them in that room.
    const size_t expected = std::max(expected_objects, kFewObjects);
    StoredGraphPieces pieces;
    StoreNumbering numbering(expected);
    pieces.values = std::move(room);
    pieces.values.clear();
    pieces.values.reserve(96 * expected);
    ByteSink values_out(pieces.values);
    const bool each_field = walk == StoreWalk::every_field_visited;
    PayloadWriter payload(values_out, numbering, each_field);
    // The classes are numbered in the same walk: in the objects' order, as their first object comes.
    ByteSink class_out(pieces.classes);
    ClassNumbering class_numbers(class_out, !each_field);
    pieces.object_classes.reserve(expected);
    numbering.add(&root);
    for (size_t i = 0; i < numbering.order.size(); ++i) {
        Object& o = *numbering.order[i];
        const ClassNumbering::Class& c = class_numbers.number(o);
        pieces.object_classes.push_back(c.number);
        // An heir of the array under its name (there is none among the game's classes) keeps its own visit.
        if (c.integers && &typeid(o) == c.type) {
            payload.integers(static_cast<const Array<int32_t>&>(o));
            continue;
        }
        if (!c.fixed) {
            o.visit_fields(payload);
            continue;
        }
#ifndef NDEBUG
        // A class that declares its visit fixed keeps to it in every object.
        if (fixed_steps_of(o) != *c.fixed)
            throw std::logic_error(std::string("The fields of a ") + o.class_name() +
                                   " are not where its first object had them");
#endif
        payload.fixed(o, *c.fixed);
    }
    payload.flush();
    pieces.class_count = class_numbers.count();
    return pieces;
}

std::vector<uint8_t> join_stored_graph(StoredGraphPieces pieces) {
    const auto objects = static_cast<uint32_t>(pieces.object_classes.size());
    // What comes before the values, put in front of them in their own buffer (its room reserved by the
    // walk holds them both, so the values only move up); the frame around the body is filled in at the
    // end.
    std::vector<uint8_t> head;
    head.reserve(kStoreHeaderSize + pieces.classes.size() + 5 * size_t{objects} + 8);
    ByteSink out(head);
    const size_t body_start = begin_store_file(out);
    out.varuint(pieces.class_count);
    out.bytes(pieces.classes);
    out.varuint(objects);
    for (uint32_t c : pieces.object_classes) out.varuint(c);
    out.varuint(1);  // the root
    std::vector<uint8_t> file = std::move(pieces.values);
    file.reserve(head.size() + file.size() + kStoreTrailerSize);
    file.insert(file.begin(), head.begin(), head.end());
    finish_store_file(file, body_start);
    return file;
}

std::vector<uint8_t> write_stored_graph(Object& root, size_t expected_objects, StoreWalk walk) {
    return join_stored_graph(walk_stored_graph(root, expected_objects, walk));
}

}  // namespace qz7
