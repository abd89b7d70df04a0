#pragma once
// Array<T>: a fixed run of elements indexed from its own lower bound to its upper bound.
#include <string>
#include <vector>

#include "engine/core/list.h"

namespace qz7 {

template <class T>
class Array : public Object {
public:
    // These and the field visit are defined below the class, so that the arrays the records hold are
    // compiled once (see engine/records/stored_classes.h).
    static const char* static_class_name();
    const char* class_name() const override;
    std::shared_ptr<Object> new_blank() const override;

    Array() = default;
    Array(const Array&) = default;
    Array(Array&&) = default;
    Array& operator=(const Array&) = default;
    Array& operator=(Array&&) = default;
    ~Array() override;
    // Indices lower .. upper, each element in its default state; upper = lower - 1 is empty.
    Array(int32_t lower, int32_t upper) { resize(lower, upper); }
    static Ref<Array<T>> make(int32_t lower, int32_t upper) { return make_ref<Array<T>>(lower, upper); }

    int32_t lower() const { return lower_; }
    int32_t upper() const { return lower_ + count() - 1; }
    int32_t count() const { return static_cast<int32_t>(items_.size()); }
    bool valid_index(int32_t i) const { return i >= lower_ && i <= upper(); }

    const T& item(int32_t i) const { return items_[slot(i)]; }
    T& item(int32_t i) { return items_[slot(i)]; }
    const T& operator[](int32_t i) const { return item(i); }
    T& operator[](int32_t i) { return item(i); }
    void put(const T& v, int32_t i) { items_[slot(i)] = v; }
    // The items side by side, from the lower bound up.
    const T* data() const { return items_.data(); }

    void resize(int32_t lower, int32_t upper) {
        if (upper < lower - 1) raise_index_failure("Array bounds", upper, lower - 1, lower - 1);
        lower_ = lower;
        items_.assign(static_cast<size_t>(static_cast<int64_t>(upper) - lower + 1), T{});
    }
    void fill(const T& v) { std::fill(items_.begin(), items_.end(), v); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    void visit_fields(FieldVisitor& v) override;

private:
    size_t slot(int32_t i) const {
        if (!valid_index(i)) raise_index_failure("Array index", i, lower_, upper());
        return static_cast<size_t>(i - lower_);
    }

    int32_t lower_ = 1;
    std::vector<T> items_;
};

template <class T>
Array<T>::~Array() {}

template <class T>
const char* Array<T>::static_class_name() {
    static const std::string name = "ARRAY[" + KindName<T>::get() + "]";
    return name.c_str();
}
template <class T>
const char* Array<T>::class_name() const {
    return static_class_name();
}
template <class T>
std::shared_ptr<Object> Array<T>::new_blank() const {
    return std::make_shared<Array<T>>();
}
template <class T>
void Array<T>::visit_fields(FieldVisitor& v) {
    // Written back only when a reader changed it: a walk that only looks writes nothing (the forked
    // copy of the program that writes the autosave then copies no page of memory for it).
    int32_t lower = lower_;
    v.field("lower", lower);
    if (lower != lower_) lower_ = lower;
    int32_t n = count();
    v.length("count", n);
    if (n != count()) items_.assign(static_cast<size_t>(std::max(n, 0)), T{});
    visit_values(v, "item", items_);
}

}  // namespace qz7
