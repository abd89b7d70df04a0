#pragma once
// The fixed set of classes a stored file may name, each with a factory for its blank object.
// Files name classes by their documented UPPER_SNAKE names ("UNIT", "LIST[MAP_POSITION]");
// a name not registered here is never instantiated.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace qz7 {

class ClassRegistry {
public:
    using Factory = std::shared_ptr<Object> (*)();

    // The registry of every storable engine class (filled once, on first use).
    static const ClassRegistry& instance();

    template <class T>
    void add() {
        factories_[T::static_class_name()] = [] { return std::static_pointer_cast<Object>(std::make_shared<T>()); };
        sizes_[T::static_class_name()] = sizeof(T);
    }
    // A blank object of the named class, or null when the name is not registered.
    std::shared_ptr<Object> make(std::string_view name) const;
    bool has(std::string_view name) const;
    std::vector<std::string> names() const;
    // Bytes of one blank object of the class (0 when not registered); readers budget memory with it.
    size_t object_size(std::string_view name) const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
    std::map<std::string, size_t, std::less<>> sizes_;
};

// Lists every storable class of the engine (records and the container kinds they hold).
void register_engine_classes(ClassRegistry& registry);

}  // namespace qz7
