#include "engine/core/deep.h"

#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/list.h"

namespace qz7 {

void raise_index_failure(const char* what, long long index, long long low, long long high) {
    throw RuntimeFailure(std::string(what) + ": index " + std::to_string(index) + " outside " +
                         std::to_string(low) + " .. " + std::to_string(high));
}

namespace {

using Value = std::variant<bool, int32_t, float, std::string, Date, MapPosition, std::optional<MapPosition>,
                           std::shared_ptr<Object>>;

// Reads every field of an object in visiting order.
class Collector final : public FieldVisitor {
public:
    std::vector<Value> values;
    void field(const char*, bool& v) override { values.emplace_back(v); }
    void field(const char*, int32_t& v) override { values.emplace_back(v); }
    void field(const char*, float& v) override { values.emplace_back(v); }
    void field(const char*, std::string& v) override { values.emplace_back(v); }
    void field(const char*, Date& v) override { values.emplace_back(v); }
    void field(const char*, MapPosition& v) override { values.emplace_back(v); }
    void field(const char*, std::optional<MapPosition>& v) override { values.emplace_back(v); }
    void field(const char*, RefField& v) override { values.emplace_back(v.get()); }
    void length(const char*, int32_t& n) override { values.emplace_back(n); }
};

std::vector<Value> collect(Object& o) {
    Collector c;
    o.visit_fields(c);
    return std::move(c.values);
}

// Writes collected values back in the same order, mapping references through the copier.
class Filler final : public FieldVisitor {
public:
    Filler(const std::vector<Value>& values, std::map<Object*, std::shared_ptr<Object>>& copies)
        : values_(values), copies_(copies) {}
    void field(const char*, bool& v) override { v = next<bool>(); }
    void field(const char*, int32_t& v) override { v = next<int32_t>(); }
    void field(const char*, float& v) override { v = next<float>(); }
    void field(const char*, std::string& v) override { v = next<std::string>(); }
    void field(const char*, Date& v) override { v = next<Date>(); }
    void field(const char*, MapPosition& v) override { v = next<MapPosition>(); }
    void field(const char*, std::optional<MapPosition>& v) override { v = next<std::optional<MapPosition>>(); }
    void field(const char*, RefField& v) override {
        const auto& original = next<std::shared_ptr<Object>>();
        if (!v.set(copy_of(original))) throw RuntimeFailure("deep copy: reference of the wrong class");
    }
    void length(const char*, int32_t& n) override { n = next<int32_t>(); }

    std::shared_ptr<Object> copy_of(const std::shared_ptr<Object>& original);

private:
    template <class T>
    const T& next() {
        if (pos_ >= values_.size()) throw RuntimeFailure("deep copy: field lists differ");
        return std::get<T>(values_[pos_++]);
    }
    const std::vector<Value>& values_;
    size_t pos_ = 0;
    std::map<Object*, std::shared_ptr<Object>>& copies_;
};

std::shared_ptr<Object> copy_into(Object& original, std::map<Object*, std::shared_ptr<Object>>& copies) {
    auto found = copies.find(&original);
    if (found != copies.end()) return found->second;
    auto copy = original.new_blank();
    copies.emplace(&original, copy);
    const auto values = collect(original);
    Filler filler(values, copies);
    copy->visit_fields(filler);
    return copy;
}

std::shared_ptr<Object> Filler::copy_of(const std::shared_ptr<Object>& original) {
    if (!original) return nullptr;
    return copy_into(*original, copies_);
}

class Comparer {
public:
    bool equal(Object& a, Object& b) {
        if (&a == &b) return true;
        if (std::string(a.class_name()) != b.class_name()) return false;
        // A pair already under comparison is taken as equal; a mismatch elsewhere still shows.
        auto [it, inserted] = pairs_.emplace(&a, &b);
        if (!inserted) return it->second == &b;
        const auto va = collect(a);
        const auto vb = collect(b);
        if (va.size() != vb.size()) return false;
        for (size_t i = 0; i < va.size(); ++i) {
            if (va[i].index() != vb[i].index()) return false;
            if (const auto* ra = std::get_if<std::shared_ptr<Object>>(&va[i])) {
                const auto& rb = std::get<std::shared_ptr<Object>>(vb[i]);
                if (!*ra || !rb) {
                    if (*ra || rb) return false;
                    continue;
                }
                if (!equal(**ra, *rb)) return false;
            } else if (const auto* fa = std::get_if<float>(&va[i])) {
                const float fb = std::get<float>(vb[i]);
                if (!(*fa == fb || (*fa != *fa && fb != fb))) return false;
            } else if (va[i] != vb[i]) {
                return false;
            }
        }
        return true;
    }

private:
    std::map<Object*, Object*> pairs_;
};

}  // namespace

std::shared_ptr<Object> deep_copy_object(Object& original) {
    std::map<Object*, std::shared_ptr<Object>> copies;
    return copy_into(original, copies);
}

bool deep_equal(Object& a, Object& b) { return Comparer().equal(a, b); }

}  // namespace qz7
