#pragma once
// The object as T when its class is T itself, for a class that no other class derives from: the type
// alone tells, without the search of the class tree that dynamic_cast makes, which the tests of every
// unit on the map would otherwise make once a unit. Debug builds search the tree too and compare.
#include <typeinfo>

#include "engine/core/failure.h"

namespace qz7 {

template <class T, class Base>
const T* exact_class(const Base& object) {
    const T* found = typeid(object) == typeid(T) ? static_cast<const T*>(&object) : nullptr;
#ifndef NDEBUG
    if (found != dynamic_cast<const T*>(&object))
        throw RuntimeFailure(std::string("a class derives from ") + T::static_class_name());
#endif
    return found;
}

}  // namespace qz7
