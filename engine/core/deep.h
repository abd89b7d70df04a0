#pragma once
// Deep copy and deep equality of object graphs, driven by the classes' field visitors.
// Shared objects stay shared in a copy (an object reached twice is copied once), and equality
// compares the shape of the graph as well as its values.
#include <memory>

#include "engine/core/object.h"

namespace qz7 {

std::shared_ptr<Object> deep_copy_object(Object& original);

template <class T>
Ref<T> deep_copy(const Ref<T>& original) {
    if (original.is_void()) return Ref<T>();
    return Ref<T>(std::static_pointer_cast<T>(deep_copy_object(*original)));
}

// A new object of the same class with the same field values; references are shared, not copied.
std::shared_ptr<Object> shallow_copy_object(Object& original);

template <class T>
Ref<T> shallow_copy(const Ref<T>& original) {
    if (original.is_void()) return Ref<T>();
    return Ref<T>(std::static_pointer_cast<T>(shallow_copy_object(*original)));
}

bool deep_equal(Object& a, Object& b);

// Same class and equal fields, references compared by identity (what Object::is_equal does unless a
// class redefines it).
bool shallow_equal(Object& a, Object& b);

}  // namespace qz7
