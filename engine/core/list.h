#pragma once
// List<T>: an ordered list counted from 1 with an internal cursor, as the game's rules use it.
// Cursor positions run from 0 (before the first element) to count + 1 (after the last).
// A copy is shallow and has a cursor of its own; range-for never touches the cursor.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/failure.h"
#include "engine/core/object.h"

namespace qz7 {

[[noreturn]] void raise_index_failure(const char* what, long long index, long long low, long long high);

// Element equality of a list: by identity, or under object comparison by the element's own is_equal
// (plans, for one, count as equal by their identity of purpose); by value for everything else.
template <class T>
bool elements_equal(const T& a, const T& b, bool object_comparison) {
    if constexpr (is_ref_v<T>) {
        if (a == b) return true;
        if (!object_comparison || a.is_void() || b.is_void()) return false;
        return a->is_equal(*b);
    } else {
        return a == b;
    }
}

// Element order: the referenced objects' own order for references, the value's otherwise.
template <class T>
bool element_less(const T& a, const T& b) {
    if constexpr (is_ref_v<T>) {
        return *a < *b;
    } else {
        return a < b;
    }
}

template <class T>
class List : public Object {
public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    List() = default;
    List(const List&) = default;
    List(List&&) = default;
    List& operator=(const List&) = default;
    List& operator=(List&&) = default;
    ~List() override;

    // These and the element visit are defined below the class, so that the lists the records hold
    // are compiled once (see engine/records/stored_classes.h).
    static const char* static_class_name();
    const char* class_name() const override;
    std::shared_ptr<Object> new_blank() const override;
    void visit_fields(FieldVisitor& v) override;

    int32_t count() const { return static_cast<int32_t>(items_.size()); }
    bool is_empty() const { return items_.empty(); }

    // Cursor.
    void start() { index_ = 1; }
    void finish() { index_ = count(); }
    void forth() {
        if (index_ <= count()) ++index_;
    }
    void back() {
        if (index_ > 0) --index_;
    }
    void go_i_th(int32_t i) {
        if (i < 0 || i > count() + 1) raise_index_failure("go_i_th", i, 0, count() + 1);
        index_ = i;
    }
    int32_t index() const { return index_; }
    bool before() const { return index_ == 0; }
    bool after() const { return index_ == count() + 1; }
    bool off() const { return index_ < 1 || index_ > count(); }
    bool isfirst() const { return index_ == 1 && count() > 0; }
    bool islast() const { return index_ == count() && count() > 0; }

    const T& item() const { return i_th(index_); }
    T& item() { return at(index_, "item"); }
    void put(const T& v) { at(index_, "put") = v; }
    // Removes the element at the cursor; the cursor then stands on the next element (or after).
    void remove() {
        at(index_, "remove");
        items_.erase(items_.begin() + (index_ - 1));
    }

    // Access by position.
    const T& i_th(int32_t i) const {
        if (i < 1 || i > count()) raise_index_failure("i_th", i, 1, count());
        return items_[static_cast<size_t>(i - 1)];
    }
    T& i_th(int32_t i) { return at(i, "i_th"); }
    void put_i_th(const T& v, int32_t i) { at(i, "put_i_th") = v; }
    const T& first() const { return i_th(1); }
    const T& last() const { return i_th(count()); }
    void remove_i_th(int32_t i) {
        at(i, "remove_i_th");
        items_.erase(items_.begin() + (i - 1));
        if (index_ > i) --index_;
    }

    // Adding. The cursor keeps its element.
    void extend(const T& v) {
        const bool was_after = after();
        items_.push_back(v);
        if (was_after) index_ = count() + 1;
    }
    void put_front(const T& v) {
        items_.insert(items_.begin(), v);
        if (index_ >= 1) ++index_;
    }
    void append(const List<T>& other) {
        for (const T& v : other.items_) extend(v);
    }

    // Searching, with the list's element comparison.
    void compare_objects() { object_comparison_ = true; }
    void compare_references() { object_comparison_ = false; }
    bool object_comparison() const { return object_comparison_; }
    bool has(const T& v) const { return index_of(v) != 0; }
    // Position of the first element equal to v, 0 when there is none.
    int32_t index_of(const T& v) const {
        for (int32_t i = 0; i < count(); ++i) {
            if (elements_equal(items_[static_cast<size_t>(i)], v, object_comparison_)) return i + 1;
        }
        return 0;
    }
    // Moves the cursor to the first element equal to v at or after the cursor, or after.
    void search(const T& v) {
        if (index_ < 1) index_ = 1;
        while (index_ <= count() && !elements_equal(items_[static_cast<size_t>(index_ - 1)], v, object_comparison_))
            ++index_;
    }

    // Removing by value: the first element equal to v; the cursor keeps its element.
    void prune(const T& v) {
        const int32_t i = index_of(v);
        if (i != 0) remove_i_th(i);
    }
    void prune_all(const T& v) {
        for (int32_t i = count(); i >= 1; --i) {
            if (elements_equal(items_[static_cast<size_t>(i - 1)], v, object_comparison_)) remove_i_th(i);
        }
    }
    void wipe_out() {
        items_.clear();
        index_ = 0;
    }

    // Iteration that leaves the cursor alone.
    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    const std::vector<T>& items() const { return items_; }

protected:
    T& at(int32_t i, const char* what) {
        if (i < 1 || i > count()) raise_index_failure(what, i, 1, count());
        return items_[static_cast<size_t>(i - 1)];
    }
    void visit_elements(FieldVisitor& v);

    std::vector<T> items_;
    int32_t index_ = 0;
    bool object_comparison_ = false;
};

// An empty body rather than `= default`: g++ refuses to instantiate explicitly a destructor defaulted
// outside its class.
template <class T>
List<T>::~List() {}

template <class T>
const char* List<T>::static_class_name() {
    static const std::string name = "LIST[" + KindName<T>::get() + "]";
    return name.c_str();
}
template <class T>
const char* List<T>::class_name() const {
    return static_class_name();
}
template <class T>
std::shared_ptr<Object> List<T>::new_blank() const {
    return std::make_shared<List<T>>();
}
template <class T>
void List<T>::visit_fields(FieldVisitor& v) {
    visit_elements(v);
}
template <class T>
void List<T>::visit_elements(FieldVisitor& v) {
    // Written back only when a reader changed it, as an array's lower bound is.
    bool objects = object_comparison_;
    v.field("object_comparison", objects);
    if (objects != object_comparison_) object_comparison_ = objects;
    int32_t n = count();
    v.length("count", n);
    if (n != count()) {
        items_.resize(static_cast<size_t>(std::max(n, 0)));
        index_ = 0;
    }
    visit_values(v, "item", items_);
}

// A list kept in ascending order: a new element goes before the first element that is not less than
// it, so among equal elements the newest comes first.
template <class T>
class SortedList : public List<T> {
public:
    static const char* static_class_name();
    const char* class_name() const override;
    std::shared_ptr<Object> new_blank() const override;

    void extend(const T& v) {
        int32_t i = 1;
        while (i <= this->count() && element_less(this->items_[static_cast<size_t>(i - 1)], v)) ++i;
        this->items_.insert(this->items_.begin() + (i - 1), v);
        if (this->index_ >= i) ++this->index_;
    }
    // Order-breaking insertions are not offered.
    void put_front(const T&) = delete;
    void put(const T&) = delete;
    void put_i_th(const T&, int32_t) = delete;
    void append(const List<T>& other) {
        for (const T& v : other) extend(v);
    }
};

template <class T>
const char* SortedList<T>::static_class_name() {
    static const std::string name = "SORTED_LIST[" + KindName<T>::get() + "]";
    return name.c_str();
}
template <class T>
const char* SortedList<T>::class_name() const {
    return static_class_name();
}
template <class T>
std::shared_ptr<Object> SortedList<T>::new_blank() const {
    return std::make_shared<SortedList<T>>();
}

}  // namespace qz7
