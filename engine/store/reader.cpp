/*
 * Turns the bytes of a stored file back into a graph of objects, or refuses the file by throwing.
 * After the frame is checked, one GraphReader reads the class table, makes a blank object for each
 * stored one, fills their fields in file order and then checks the shape of the references.
 * Classes stored as they are now are filled directly by InOrderFiller; others go through
 * NamedFiller, which matches fields by name. Repairs and the graph checks come last, when the
 * objects are filled. Memory is charged against one budget along the way, and a failed read takes
 * the half-built graph apart.
 */
#include "engine/store/reader.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/reference_visitor.h"
#include "engine/store/layout.h"

namespace qz7 {
namespace {

// One entry of the file's class table beside the class as the program has it. When only the order
// of fields differs, both flags are false: values are placed by name, but no repair runs.
struct StoredClass {
    std::string name;
    std::vector<LayoutEntry> stored;
    ClassLayout current;
    bool same = false;   // stored exactly as the class is now: values are read straight into the fields
    bool older = false;  // fields were added, dropped or changed kind: the class's repair runs
    size_t object_size = 0;
};

[[noreturn]] void refuse(const std::string& why) { throw StoreFormatError(why); }

class GraphReader {
public:
    // The body is viewed, not copied, and the registry and checks are held by reference, so they
    // must outlive the reader; the limits are copied.
    GraphReader(std::span<const uint8_t> body, const ReadOptions& options)
        : in_(body),
          registry_(options.registry ? *options.registry : ClassRegistry::instance()),
          checks_(options.checks ? *options.checks : GraphChecks::instance()),
          limits_(options.limits) {}

    std::shared_ptr<Object> read() {
        read_classes();
        read_objects();
        read_payloads();
        check_shape();
        // Repairs wait until here so that correct_mismatch meets objects that are filled and free
        // of cycles. The graph checks follow, so they judge the repaired graph. Ids start at 1,
        // hence the shift.
        for (auto& [id, stored] : repairs_) objects_[id - 1]->correct_mismatch(stored);
        auto root = objects_[root_ - 1];
        if (const auto problems = checks_.problems(*root); !problems.empty()) {
            refuse("the graph breaks the invariants of " + std::string(root->class_name()) + ": " + problems.front());
        }
        return root;
    }

    // Shared with the field visitors below.
    ByteSource& in() { return in_; }
    const StoreLimits& limits() const { return limits_; }
    void charge(size_t bytes) {
        // used_ never exceeds the budget, so this subtraction cannot wrap, whereas adding bytes to
        // used_ first could overflow.
        if (bytes > limits_.memory_budget - used_)
            refuse("graph needs more memory than the limit of " +
                   std::to_string(limits_.memory_budget >> 20) + " MB");
        used_ += bytes;
    }
    // Id 0 is a void reference and id 1 is objects_[0]. Other ids are also noted in targets_, so
    // that check_shape can follow the references without visiting the objects again.
    std::shared_ptr<Object> reference() {
        const uint32_t id = in_.varuint();
        if (id == 0) return nullptr;
        if (id > objects_.size()) refuse("reference to a missing object");
        charge(sizeof(uint32_t));
        targets_.push_back(id);
        return objects_[id - 1];
    }
    std::string text() {
        std::string s = in_.text(limits_.max_text_bytes);
        charge(s.size());
        return s;
    }
    Date date() {
        const int32_t year = in_.i32();
        const int32_t month = in_.u8();
        const int32_t day = in_.u8();
        // The year is tested first, so days_in_month is not asked about a year out of range.
        if (year < -100000 || year > 100000 || day < 1 || day > Date::days_in_month(year, month)) {
            refuse("invalid date");
        }
        return Date::make(year, month, day);
    }
    std::optional<Date> optional_date() {
        if (!in_.boolean()) return std::nullopt;
        return date();
    }
    MapPosition position() {
        MapPosition p;
        p.x = in_.i32();
        p.y = in_.i32();
        return p;
    }
    std::optional<MapPosition> optional_position() {
        if (!in_.boolean()) return std::nullopt;
        return position();
    }
    // Reads one value by its stored kind, whatever the class now has under that name. The variant
    // keeps it until NamedFiller places it or leaves it over for the repair.
    StoredValue value(const LayoutEntry& e) {
        switch (e.kind) {
            case StoredKind::boolean: return in_.boolean();
            case StoredKind::integer: return in_.i32();
            case StoredKind::real: return in_.f32();
            case StoredKind::text: return text();
            case StoredKind::date: return date();
            case StoredKind::optional_date: return optional_date();
            case StoredKind::position: return position();
            case StoredKind::optional_position: return optional_position();
            case StoredKind::reference: return reference();
            case StoredKind::length: break;
        }
        refuse("a count outside a container");
    }

    // A refused file may hold a cycle of references, which would keep its objects alive for ever;
    // clearing every reference frees them.
    void discard() noexcept {
        struct Unlinker final : ReferenceVisitor {
            void reference(RefField& v) override { v.set(nullptr); }
        } unlinker;
        // A visit that throws is passed over so that the remaining objects are still unlinked;
        // letting it out of a noexcept function would end the program.
        for (auto& o : objects_) {
            try {
                o->visit_fields(unlinker);
            } catch (...) {
            }
        }
        // The left-over values in repairs_ can hold references of their own, so they must go as
        // well.
        objects_.clear();
        repairs_.clear();
    }

private:
    void read_classes();
    void read_objects();
    void read_payloads();
    void check_shape();
    void read_renamed(Object& object, const StoredClass& c, uint32_t id);

    ByteSource in_;
    const ClassRegistry& registry_;
    const GraphChecks& checks_;
    StoreLimits limits_;
    size_t used_ = 0;
    std::vector<StoredClass> classes_;
    std::vector<std::shared_ptr<Object>> objects_;
    // Runs parallel to objects_: the index in classes_ of each object's class.
    std::vector<uint32_t> class_of_;
    uint32_t root_ = 0;
    // References of object i are targets_[first_target_[i] .. first_target_[i + 1]).
    std::vector<uint32_t> targets_;
    // Has one entry more than there are objects. If three objects hold 2, 0 and 1 references, it
    // is 0, 2, 2, 3.
    std::vector<size_t> first_target_;
    // Object ids with the stored values that found no field, for correct_mismatch.
    std::vector<std::pair<uint32_t, MismatchValues>> repairs_;
};

// Reads the values of a class stored exactly as it is now, checking each call of the visit against the
// stored layout; a container's counts are checked before the container resizes to them.
class InOrderFiller final : public FieldVisitor {
public:
    InOrderFiller(GraphReader& r, const ClassLayout& layout) : r_(r), layout_(layout) {}

    void field(const char* name, bool& v) override {
        expect(name, StoredKind::boolean);
        v = r_.in().boolean();
    }
    void field(const char* name, int32_t& v) override {
        expect(name, StoredKind::integer);
        v = r_.in().i32();
    }
    void field(const char* name, float& v) override {
        expect(name, StoredKind::real);
        v = r_.in().f32();
    }
    void field(const char* name, std::string& v) override {
        expect(name, StoredKind::text);
        v = r_.text();
    }
    void field(const char* name, Date& v) override {
        expect(name, StoredKind::date);
        v = r_.date();
    }
    void field(const char* name, std::optional<Date>& v) override {
        expect(name, StoredKind::optional_date);
        v = r_.optional_date();
    }
    void field(const char* name, MapPosition& v) override {
        expect(name, StoredKind::position);
        v = r_.position();
    }
    void field(const char* name, std::optional<MapPosition>& v) override {
        expect(name, StoredKind::optional_position);
        v = r_.optional_position();
    }
    void field(const char* name, RefField& v) override {
        const LayoutEntry& e = expect(name, StoredKind::reference);
        // Two tests are needed: this one compares the declared classes, and set then judges the
        // object the id really led to.
        if (e.target != v.target_class()) refuse("reference field of another class");
        if (!v.set(r_.reference())) refuse("reference to an object of the wrong class");
    }
    void length(const char* name, int32_t& n) override {
        expect(name, StoredKind::length);
        const auto& lim = r_.limits();
        const uint32_t v = r_.in().varuint();
        // Only a container with several lengths, a grid, is held to the side limit; a list may be
        // longer.
        if (layout_.lengths > 1 && v > lim.max_grid_side)
            refuse("grid side of " + std::to_string(v) + " over the limit of " +
                   std::to_string(lim.max_grid_side));
        if (v > lim.max_elements)
            refuse("count of " + std::to_string(v) + " over the limit of " +
                   std::to_string(lim.max_elements));
        // Both factors are at most max_elements, a 32-bit number, so the product fits in 64 bits.
        // By default a grid of 4096 by 4096 passes the side test but has 16,777,216 elements, over
        // the 4,194,304 allowed.
        product_ *= v;
        if (product_ > lim.max_elements)
            refuse("container of " + std::to_string(product_) + " elements over the limit of " +
                   std::to_string(lim.max_elements));
        n = static_cast<int32_t>(v);
        // expect has already moved next_ on. In a grid with one field of its own, four entries,
        // next_ is 2 after the width and 3 after the height, so only the height gets here.
        if (next_ + 1 == layout_.entries.size()) {
            // The last length: now the element count is known, so check it before the resize.
            const StoredKind kind = layout_.element().kind;
            // A list of 1000 reals needs at least 4000 more bytes, so a false count is caught
            // before memory is set aside for it.
            if (product_ * min_stored_size(kind) > r_.in().remaining()) refuse("count larger than the file");
            r_.charge(static_cast<size_t>(product_) * element_memory(kind));
            elements_left_ = product_;
        }
    }
    // expect notices a call too many; this notices calls that did not come. In a container next_
    // rests on the element entry, which is why that entry is not counted.
    void finish() const {
        const size_t fixed = layout_.entries.size() - (layout_.is_container() ? 1 : 0);
        if (next_ != fixed || elements_left_ != 0) refuse("layout and fields disagree");
    }

private:
    // Answers the stored entry that belongs to this call. Entries before the element are used up
    // one by one; the element entry serves again for each element, with elements_left_ counting
    // down.
    const LayoutEntry& expect(const char* name, StoredKind kind) {
        const LayoutEntry* e = nullptr;
        if (layout_.is_container() && next_ + 1 == layout_.entries.size()) {
            if (elements_left_ == 0) refuse("more elements than counted");
            --elements_left_;
            e = &layout_.element();
        } else {
            if (next_ >= layout_.entries.size()) refuse("layout and fields disagree");
            e = &layout_.entries[next_++];
        }
        if (e->kind != kind || e->name != name) refuse("layout and fields disagree");
        return *e;
    }

    GraphReader& r_;
    const ClassLayout& layout_;
    size_t next_ = 0;
    uint64_t product_ = 1;
    uint64_t elements_left_ = 0;
};

// Places the values of an older layout by field name. Fields without a stored value of their own
// kind keep their defaults.
class NamedFiller final : public FieldVisitor {
public:
    // stored and values run parallel, and both are used by reference, so they must outlive the
    // filler. used_ marks the values that found a field.
    NamedFiller(const std::vector<LayoutEntry>& stored, std::vector<StoredValue>& values)
        : stored_(stored), values_(values), used_(stored.size(), false) {}

    void field(const char* name, bool& v) override { take(name, StoredKind::boolean, v); }
    void field(const char* name, int32_t& v) override { take(name, StoredKind::integer, v); }
    void field(const char* name, float& v) override { take(name, StoredKind::real, v); }
    void field(const char* name, std::string& v) override { take(name, StoredKind::text, v); }
    void field(const char* name, Date& v) override { take(name, StoredKind::date, v); }
    void field(const char* name, std::optional<Date>& v) override { take(name, StoredKind::optional_date, v); }
    void field(const char* name, MapPosition& v) override { take(name, StoredKind::position, v); }
    void field(const char* name, std::optional<MapPosition>& v) override {
        take(name, StoredKind::optional_position, v);
    }
    void field(const char* name, RefField& v) override {
        // A reference whose declared class has changed counts as not found: the field keeps its
        // default and the value goes to the leftovers.
        const size_t i = find(name, StoredKind::reference, v.target_class());
        if (i == stored_.size()) return;
        if (!v.set(std::get<std::shared_ptr<Object>>(values_[i]))) refuse("reference to an object of the wrong class");
        used_[i] = true;
    }
    void length(const char*, int32_t&) override { refuse("a count outside a container"); }

    // Moves the values out, so it is called once, after the visit. Stored names are unique by
    // well_formed_layout, so no value is lost to an equal key.
    MismatchValues leftovers() {
        MismatchValues m;
        for (size_t i = 0; i < stored_.size(); ++i) {
            if (!used_[i]) m.emplace(stored_[i].name, std::move(values_[i]));
        }
        return m;
    }

private:
    size_t find(const char* name, StoredKind kind, const char* target = "") const {
        for (size_t i = 0; i < stored_.size(); ++i) {
            if (stored_[i].name == name) {
                // Names are unique, so the search ends at the first match even if its kind is
                // wrong. The size of stored_ means "not found".
                return stored_[i].kind == kind && stored_[i].target == target && !used_[i] ? i : stored_.size();
            }
        }
        return stored_.size();
    }
    // std::get cannot fail here: value() chose the alternative by the stored kind, and find has
    // just matched that kind.
    template <class T>
    void take(const char* name, StoredKind kind, T& v) {
        const size_t i = find(name, kind);
        if (i == stored_.size()) return;
        v = std::get<T>(values_[i]);
        used_[i] = true;
    }

    const std::vector<LayoutEntry>& stored_;
    std::vector<StoredValue>& values_;
    std::vector<bool> used_;
};

void GraphReader::read_classes() {
    const uint32_t n = in_.varuint();
    // A class takes at least two bytes, for its name and its field count, so 10 remaining bytes
    // can hold 5 at most. This stops a false count before the resize; the field count below is
    // bounded likewise, by name and kind.
    if (n == 0 || n > limits_.max_classes || n > in_.remaining() / 2) refuse("bad class count");
    classes_.resize(n);
    for (auto& c : classes_) {
        c.name = in_.text(limits_.max_text_bytes);
        for (const auto& other : classes_) {
            if (&other != &c && other.name == c.name) refuse("class named twice: " + c.name);
        }
        auto blank = registry_.make(c.name);
        if (!blank) refuse("unknown class: " + c.name);
        c.object_size = registry_.object_size(c.name);
        c.current = layout_of(*blank);
        const uint32_t fields = in_.varuint();
        if (fields > limits_.max_fields || fields > in_.remaining() / 2) refuse("bad field count");
        c.stored.resize(fields);
        for (auto& e : c.stored) {
            e.name = in_.text(limits_.max_text_bytes);
            const uint8_t kind = in_.u8();
            if (!valid_stored_kind(kind)) refuse("unknown field kind");
            e.kind = static_cast<StoredKind>(kind);
            if (e.kind == StoredKind::reference) e.target = in_.text(limits_.max_text_bytes);
        }
        size_t lengths = 0;
        if (!well_formed_layout(c.stored, &lengths)) refuse("malformed layout of " + c.name);
        // The order of the fields counts here, because InOrderFiller reads the values in the order
        // of the visit.
        c.same = c.stored == c.current.entries;
        // A container's elements share one entry and one name, so they cannot be placed by name.
        if (!c.same && (lengths > 0 || c.current.is_container())) refuse("container stored with another layout: " + c.name);
        // Sorting both sides leaves the order out of the comparison. Stored a, b against current
        // b, a with the same kinds is not older; a field added, dropped or of another kind is.
        if (!c.same) {
            auto by_name = [](const LayoutEntry& a, const LayoutEntry& b) { return a.name < b.name; };
            auto stored = c.stored;
            auto current = c.current.entries;
            std::sort(stored.begin(), stored.end(), by_name);
            std::sort(current.begin(), current.end(), by_name);
            c.older = stored != current;
        }
    }
}

void GraphReader::read_objects() {
    const uint32_t n = in_.varuint();
    if (n > limits_.max_objects)
        refuse(std::to_string(n) + " objects over the limit of " + std::to_string(limits_.max_objects));
    // Each object takes at least one byte for its class index.
    if (n == 0 || n > in_.remaining()) refuse("bad object count");
    objects_.reserve(n);
    class_of_.reserve(n);
    charge(static_cast<size_t>(n) * (sizeof(std::shared_ptr<Object>) + 2 * sizeof(uint32_t)));
    // The blank objects are made before any field is read, so a reference may point to an object
    // further on in the file. Class indexes start at 0, unlike object ids.
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t c = in_.varuint();
        if (c >= classes_.size()) refuse("object of a missing class");
        // Blank object and its control block.
        charge(classes_[c].object_size + 64);
        objects_.push_back(registry_.make(classes_[c].name));
        class_of_.push_back(c);
    }
    root_ = in_.varuint();
    if (root_ == 0 || root_ > n) refuse("bad root");
}

void GraphReader::read_renamed(Object& object, const StoredClass& c, uint32_t id) {
    std::vector<StoredValue> values;
    values.reserve(c.stored.size());
    // The values lie in stored order but the visit follows the current order, so they are all read
    // before any is placed. References of fields the class no longer has are read too, and so
    // count in check_shape.
    for (const auto& e : c.stored) values.push_back(value(e));
    NamedFiller filler(c.stored, values);
    object.visit_fields(filler);
    MismatchValues left = filler.leftovers();
    // If a, b was stored and the class now has a, c, then a is placed, c keeps its default and b
    // is left for the repair.
    if (c.older) repairs_.emplace_back(id, std::move(left));
}

void GraphReader::read_payloads() {
    first_target_.reserve(objects_.size() + 1);
    for (uint32_t i = 0; i < objects_.size(); ++i) {
        // Noted before the object's fields are read, since reference() appends to targets_ as it
        // goes.
        first_target_.push_back(targets_.size());
        const StoredClass& c = classes_[class_of_[i]];
        if (c.same) {
            InOrderFiller filler(*this, c.current);
            objects_[i]->visit_fields(filler);
            filler.finish();
            if (c.older) repairs_.emplace_back(i + 1, MismatchValues{});
        } else {
            read_renamed(*objects_[i], c, i + 1);
        }
    }
    // Closes the range of the last object.
    first_target_.push_back(targets_.size());
    if (in_.remaining() != 0) refuse("bytes after the last object");
}

// Every object reachable from the root, no cycle, and no chain of references longer than the limit.
void GraphReader::check_shape() {
    // Walks depth first with a stack of its own, so a long chain in a file cannot exhaust the call
    // stack. An object is open while it is on that stack and done once its references are
    // followed; height is the longest chain below it. The arrays are indexed by id, and place 0
    // stays unused.
    const size_t n = objects_.size();
    enum : uint8_t { unseen, open, done };
    std::vector<uint8_t> state(n + 1, unseen);
    std::vector<uint32_t> height(n + 1, 0);
    std::vector<std::pair<uint32_t, size_t>> stack;  // object, next of its references to follow
    charge(n * (sizeof(uint8_t) + sizeof(uint32_t)));
    stack.emplace_back(root_, first_target_[root_ - 1]);
    state[root_] = open;
    size_t seen = 1;
    while (!stack.empty()) {
        auto& [id, next] = stack.back();
        // Ids start at 1, so object id has its references from first_target_[id - 1] up to
        // first_target_[id].
        if (next < first_target_[id]) {
            // next must advance before the push below: emplace_back may move the stack, after
            // which id and next no longer refer to it.
            const uint32_t target = targets_[next++];
            // An open target is on the current path, so this reference closes a loop; an object
            // that refers to itself is caught too.
            if (state[target] == open) refuse("cycle of references");
            if (state[target] == unseen) {
                state[target] = open;
                ++seen;
                // The stack size before the push is the number of references from the root to the
                // target, so with a limit of 64 a chain of exactly 64 passes.
                if (stack.size() > limits_.max_depth)
                    refuse("references nested deeper than the limit of " + std::to_string(limits_.max_depth));
                stack.emplace_back(target, first_target_[target - 1]);
            } else {
                // A shared object is walked only once, perhaps by a short route, so the stack does
                // not show the longest chain. With a limit of 3, let the root refer to D and then
                // B, B to D, and D have 2 references below it: the stack passes, but the root's
                // height becomes 4 and the file is refused.
                height[id] = std::max(height[id], height[target] + 1);
            }
            continue;
        }
        state[id] = done;
        // Copied before pop_back, which ends the life of the entry id refers to.
        const uint32_t h = height[id];
        if (h > limits_.max_depth)
            refuse("references nested deeper than the limit of " + std::to_string(limits_.max_depth));
        stack.pop_back();
        if (!stack.empty()) {
            auto& parent = height[stack.back().first];
            parent = std::max(parent, h + 1);
        }
    }
    if (seen != n) refuse("objects the root does not reach");
}

}  // namespace

// The frame is checked before the reader exists, so a failure there leaves nothing to take apart.
// Later exceptions of any type go through discard and are thrown on unchanged. On success the
// reader's own references end with it, and the root keeps the graph alive.
std::shared_ptr<Object> read_stored_graph(std::span<const uint8_t> file, const ReadOptions& options) {
    const auto body = unframe_store_file(file, options.limits);
    GraphReader reader(body, options);
    try {
        return reader.read();
    } catch (...) {
        reader.discard();
        throw;
    }
}

}  // namespace qz7
