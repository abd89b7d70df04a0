#include "engine/core/deep.h"

#include <cstring>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/list.h"
#include "engine/core/pointer_numbers.h"
#include "engine/core/reference_visitor.h"

namespace qz7 {

void raise_index_failure(const char* what, long long index, long long low, long long high) {
    throw RuntimeFailure(std::string(what) + ": index " + std::to_string(index) + " outside " +
                         std::to_string(low) + " .. " + std::to_string(high));
}

namespace {

// Every field of an object in visiting order; container lengths count as integers. A reference is
// held as the address of its object: the walks below only look, and take no share of what they meet.
using Value = std::variant<bool, int32_t, float, std::string, Date, std::optional<Date>, MapPosition,
                           std::optional<MapPosition>, Object*>;
using Values = std::vector<Value>;

class Collector final : public FieldVisitor {
public:
    Values values;
    void field(const char*, bool& v) override { values.emplace_back(std::in_place_type<bool>, v); }
    void field(const char*, int32_t& v) override { values.emplace_back(std::in_place_type<int32_t>, v); }
    void field(const char*, float& v) override { values.emplace_back(std::in_place_type<float>, v); }
    void field(const char*, std::string& v) override { values.emplace_back(std::in_place_type<std::string>, v); }
    void field(const char*, Date& v) override { values.emplace_back(std::in_place_type<Date>, v); }
    void field(const char*, std::optional<Date>& v) override {
        values.emplace_back(std::in_place_type<std::optional<Date>>, v);
    }
    void field(const char*, MapPosition& v) override { values.emplace_back(std::in_place_type<MapPosition>, v); }
    void field(const char*, std::optional<MapPosition>& v) override {
        values.emplace_back(std::in_place_type<std::optional<MapPosition>>, v);
    }
    void field(const char*, RefField& v) override { values.emplace_back(std::in_place_type<Object*>, v.object()); }
    void length(const char*, int32_t& n) override { values.emplace_back(std::in_place_type<int32_t>, n); }

    void collect(Object& o) {
        values.clear();
        o.visit_fields(*this);
    }
};

// Writes collected values back in the same order, moving them out (each list of values is used once);
// a reference goes to what `resolve` gives for its original object.
template <class Resolve>
class Filler final : public FieldVisitor {
public:
    Filler(Values& values, Resolve resolve) : values_(values), resolve_(std::move(resolve)) {}
    void field(const char*, bool& v) override { v = next<bool>(); }
    void field(const char*, int32_t& v) override { v = next<int32_t>(); }
    void field(const char*, float& v) override { v = next<float>(); }
    void field(const char*, std::string& v) override { v = std::move(next<std::string>()); }
    void field(const char*, Date& v) override { v = next<Date>(); }
    void field(const char*, std::optional<Date>& v) override { v = next<std::optional<Date>>(); }
    void field(const char*, MapPosition& v) override { v = next<MapPosition>(); }
    void field(const char*, std::optional<MapPosition>& v) override { v = next<std::optional<MapPosition>>(); }
    void field(const char*, RefField& v) override {
        static const std::shared_ptr<Object> none;
        Object* original = next<Object*>();
        if (!v.set(original ? resolve_(original) : none))
            throw RuntimeFailure("deep copy: reference of the wrong class");
    }
    void length(const char*, int32_t& n) override { n = next<int32_t>(); }

private:
    template <class T>
    T& next() {
        if (pos_ >= values_.size()) throw RuntimeFailure("deep copy: field lists differ");
        T* value = std::get_if<T>(&values_[pos_++]);
        if (!value) throw RuntimeFailure("deep copy: field kinds differ");
        return *value;
    }
    Values& values_;
    size_t pos_ = 0;
    Resolve resolve_;
};

bool plain_equal(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const auto* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return *fa == fb || (*fa != *fa && fb != fb);
    }
    return a == b;
}

bool same_class(const Object& a, const Object& b) {
    const char* x = a.class_name();
    const char* y = b.class_name();
    return x == y || std::strcmp(x, y) == 0;
}

// The objects reachable from one, each met once and numbered from 1 in the order met, with a blank
// copy made of each as it is met.
class RefFinder final : public ReferenceVisitor {
public:
    RefFinder(PointerNumbers& numbers, std::vector<Object*>& found, std::vector<std::shared_ptr<Object>>& copies)
        : numbers_(numbers), found_(found), copies_(copies) {}

private:
    void reference(RefField& v) override {
        Object* target = v.object();
        if (!target) return;
        const auto next = static_cast<uint32_t>(found_.size() + 1);
        if (numbers_.insert(target, next) != next) return;
        found_.push_back(target);
        copies_.push_back(target->new_blank());
    }
    PointerNumbers& numbers_;
    std::vector<Object*>& found_;
    std::vector<std::shared_ptr<Object>>& copies_;
};

// Each reference of an object, with its share, in visiting order.
class SharedRefs final : public ReferenceVisitor {
public:
    std::vector<std::shared_ptr<Object>> refs;

private:
    void reference(RefField& v) override { refs.push_back(v.get()); }
};

}  // namespace

std::shared_ptr<Object> deep_copy_object(Object& original) {
    // Every copy exists before any is filled, so filling never recurses; the values of one object at a
    // time are held, not the whole graph's.
    PointerNumbers numbers(64);
    std::vector<Object*> originals{&original};
    std::vector<std::shared_ptr<Object>> copies{original.new_blank()};
    numbers.insert(&original, 1);
    RefFinder finder(numbers, originals, copies);
    for (size_t i = 0; i < originals.size(); ++i) originals[i]->visit_fields(finder);
    const auto copy_of = [&](Object* o) -> const std::shared_ptr<Object>& {
        const uint32_t n = numbers.find(o);
        if (n == 0) throw RuntimeFailure("deep copy: reference to an object not met");
        return copies[n - 1];
    };
    Collector collector;
    for (size_t i = 0; i < originals.size(); ++i) {
        collector.collect(*originals[i]);
        Filler filler(collector.values, copy_of);
        copies[i]->visit_fields(filler);
    }
    return copies.front();
}

std::shared_ptr<Object> shallow_copy_object(Object& original) {
    Collector collector;
    collector.collect(original);
    // Every reference goes to its own target, met in the same order, so the filler shares instead of copying.
    SharedRefs shared;
    original.visit_fields(shared);
    size_t next_ref = 0;
    const auto same = [&](Object*) -> const std::shared_ptr<Object>& {
        if (next_ref >= shared.refs.size()) throw RuntimeFailure("deep copy: field lists differ");
        return shared.refs[next_ref++];
    };
    auto copy = original.new_blank();
    Filler filler(collector.values, same);
    copy->visit_fields(filler);
    return copy;
}

bool deep_equal(Object& a, Object& b) {
    // Objects are paired one to one as they are met, so two graphs are equal only when their
    // sharing has the same shape; a pair met again (a cycle or a shared target) is not walked twice.
    // Each object carries the number of its pair, on its own side.
    if (&a == &b) return true;
    PointerNumbers forward(64);
    PointerNumbers backward(64);
    std::vector<std::pair<Object*, Object*>> pairs;
    std::vector<size_t> work;
    auto pair_up = [&](Object* x, Object* y) {
        const uint32_t f = forward.find(x);
        const uint32_t r = backward.find(y);
        if (f != 0 || r != 0) return f == r;
        pairs.emplace_back(x, y);
        const auto n = static_cast<uint32_t>(pairs.size());
        forward.insert(x, n);
        backward.insert(y, n);
        work.push_back(n - 1);
        return true;
    };
    pair_up(&a, &b);
    Collector cx;
    Collector cy;
    while (!work.empty()) {
        auto [x, y] = pairs[work.back()];
        work.pop_back();
        if (!same_class(*x, *y)) return false;
        cx.collect(*x);
        cy.collect(*y);
        const Values& vx = cx.values;
        const Values& vy = cy.values;
        if (vx.size() != vy.size()) return false;
        for (size_t i = 0; i < vx.size(); ++i) {
            const auto* rx = std::get_if<Object*>(&vx[i]);
            if (!rx) {
                if (!plain_equal(vx[i], vy[i])) return false;
                continue;
            }
            const auto* ry = std::get_if<Object*>(&vy[i]);
            if (!ry) return false;
            if (!*rx || !*ry) {
                if (*rx || *ry) return false;
                continue;
            }
            if (*rx == *ry) continue;
            if (!pair_up(*rx, *ry)) return false;
        }
    }
    return true;
}

bool shallow_equal(Object& a, Object& b) {
    if (&a == &b) return true;
    if (!same_class(a, b)) return false;
    Collector ca;
    Collector cb;
    ca.collect(a);
    cb.collect(b);
    if (ca.values.size() != cb.values.size()) return false;
    for (size_t i = 0; i < ca.values.size(); ++i) {
        if (!plain_equal(ca.values[i], cb.values[i])) return false;  // references compare by identity here
    }
    return true;
}

bool Object::is_equal(Object& other) { return shallow_equal(*this, other); }

}  // namespace qz7
