#include "engine/core/deep.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/list.h"
#include "engine/core/reference_visitor.h"

namespace qz7 {

void raise_index_failure(const char* what, long long index, long long low, long long high) {
    throw RuntimeFailure(std::string(what) + ": index " + std::to_string(index) + " outside " +
                         std::to_string(low) + " .. " + std::to_string(high));
}

namespace {

// Every field of an object in visiting order; container lengths count as integers.
using Values = std::vector<StoredValue>;

class Collector final : public FieldVisitor {
public:
    Values values;
    void field(const char*, bool& v) override { values.emplace_back(v); }
    void field(const char*, int32_t& v) override { values.emplace_back(v); }
    void field(const char*, float& v) override { values.emplace_back(v); }
    void field(const char*, std::string& v) override { values.emplace_back(v); }
    void field(const char*, Date& v) override { values.emplace_back(v); }
    void field(const char*, std::optional<Date>& v) override { values.emplace_back(v); }
    void field(const char*, MapPosition& v) override { values.emplace_back(v); }
    void field(const char*, std::optional<MapPosition>& v) override { values.emplace_back(v); }
    void field(const char*, RefField& v) override { values.emplace_back(v.get()); }
    void length(const char*, int32_t& n) override { values.emplace_back(n); }
};

Values collect(Object& o) {
    Collector c;
    o.visit_fields(c);
    return std::move(c.values);
}

using CopyMap = std::unordered_map<Object*, std::shared_ptr<Object>>;

// Writes collected values back in the same order, references mapped to their copies (all of which
// exist before any object is filled, so filling never recurses).
class Filler final : public FieldVisitor {
public:
    Filler(const Values& values, const CopyMap& copies) : values_(values), copies_(copies) {}
    void field(const char*, bool& v) override { v = next<bool>(); }
    void field(const char*, int32_t& v) override { v = next<int32_t>(); }
    void field(const char*, float& v) override { v = next<float>(); }
    void field(const char*, std::string& v) override { v = next<std::string>(); }
    void field(const char*, Date& v) override { v = next<Date>(); }
    void field(const char*, std::optional<Date>& v) override { v = next<std::optional<Date>>(); }
    void field(const char*, MapPosition& v) override { v = next<MapPosition>(); }
    void field(const char*, std::optional<MapPosition>& v) override { v = next<std::optional<MapPosition>>(); }
    void field(const char*, RefField& v) override {
        const auto& original = next<std::shared_ptr<Object>>();
        std::shared_ptr<Object> copy;
        if (original) copy = copies_.at(original.get());
        if (!v.set(copy)) throw RuntimeFailure("deep copy: reference of the wrong class");
    }
    void length(const char*, int32_t& n) override { n = next<int32_t>(); }

private:
    template <class T>
    const T& next() {
        if (pos_ >= values_.size()) throw RuntimeFailure("deep copy: field lists differ");
        const T* value = std::get_if<T>(&values_[pos_++]);
        if (!value) throw RuntimeFailure("deep copy: field kinds differ");
        return *value;
    }
    const Values& values_;
    size_t pos_ = 0;
    const CopyMap& copies_;
};

bool plain_equal(const StoredValue& a, const StoredValue& b) {
    if (a.index() != b.index()) return false;
    if (const auto* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return *fa == fb || (*fa != *fa && fb != fb);
    }
    return a == b;
}

// The objects reachable from one, each met once, with blank copies made as they are met.
class RefFinder final : public ReferenceVisitor {
public:
    RefFinder(CopyMap& copies, std::vector<Object*>& found) : copies_(copies), found_(found) {}

private:
    void reference(RefField& v) override {
        std::shared_ptr<Object> target = v.get();
        if (!target || copies_.count(target.get())) return;
        copies_.emplace(target.get(), target->new_blank());
        found_.push_back(target.get());
    }
    CopyMap& copies_;
    std::vector<Object*>& found_;
};

}  // namespace

std::shared_ptr<Object> deep_copy_object(Object& original) {
    // Every copy exists before any is filled, so filling never recurses; the values of one object at a
    // time are held, not the whole graph's.
    CopyMap copies;
    std::vector<Object*> originals{&original};
    copies.emplace(&original, original.new_blank());
    RefFinder finder(copies, originals);
    for (size_t i = 0; i < originals.size(); ++i) originals[i]->visit_fields(finder);
    Collector collector;
    for (Object* o : originals) {
        collector.values.clear();
        o->visit_fields(collector);
        Filler filler(collector.values, copies);
        copies.at(o)->visit_fields(filler);
    }
    return copies.at(&original);
}

std::shared_ptr<Object> shallow_copy_object(Object& original) {
    const Values values = collect(original);
    // Every reference maps to its own target, so the filler shares instead of copying.
    CopyMap same;
    for (const auto& v : values) {
        const auto* ref = std::get_if<std::shared_ptr<Object>>(&v);
        if (ref && *ref) same.emplace(ref->get(), *ref);
    }
    auto copy = original.new_blank();
    Filler filler(values, same);
    copy->visit_fields(filler);
    return copy;
}

bool deep_equal(Object& a, Object& b) {
    // Objects are paired one to one as they are met, so two graphs are equal only when their
    // sharing has the same shape; a pair met again (a cycle or a shared target) is not walked twice.
    std::unordered_map<Object*, Object*> forward;
    std::unordered_map<Object*, Object*> backward;
    std::vector<std::pair<Object*, Object*>> work;
    auto pair_up = [&](Object* x, Object* y) {
        auto f = forward.find(x);
        auto r = backward.find(y);
        if (f != forward.end() || r != backward.end()) {
            return f != forward.end() && r != backward.end() && f->second == y && r->second == x;
        }
        forward.emplace(x, y);
        backward.emplace(y, x);
        work.emplace_back(x, y);
        return true;
    };
    if (&a == &b) return true;
    pair_up(&a, &b);
    while (!work.empty()) {
        auto [x, y] = work.back();
        work.pop_back();
        if (std::string(x->class_name()) != y->class_name()) return false;
        const Values vx = collect(*x);
        const Values vy = collect(*y);
        if (vx.size() != vy.size()) return false;
        for (size_t i = 0; i < vx.size(); ++i) {
            const auto* rx = std::get_if<std::shared_ptr<Object>>(&vx[i]);
            if (!rx) {
                if (!plain_equal(vx[i], vy[i])) return false;
                continue;
            }
            const auto* ry = std::get_if<std::shared_ptr<Object>>(&vy[i]);
            if (!ry) return false;
            if (!*rx || !*ry) {
                if (*rx || *ry) return false;
                continue;
            }
            if (*rx == *ry) continue;
            if (!pair_up(rx->get(), ry->get())) return false;
        }
    }
    return true;
}

bool shallow_equal(Object& a, Object& b) {
    if (&a == &b) return true;
    if (std::string(a.class_name()) != b.class_name()) return false;
    const Values va = collect(a);
    const Values vb = collect(b);
    if (va.size() != vb.size()) return false;
    for (size_t i = 0; i < va.size(); ++i) {
        if (!plain_equal(va[i], vb[i])) return false;  // references compare by identity here
    }
    return true;
}

bool Object::is_equal(Object& other) { return shallow_equal(*this, other); }

}  // namespace qz7
