/*
 * Fills one table of classes on first use, then serves lookups by name from it read-only.
 */
#include "engine/core/class_registry.h"

namespace qz7 {

const ClassRegistry& ClassRegistry::instance() {
    // Threads arriving during the first call wait until this single fill is done.
    static const ClassRegistry registry = [] {
        ClassRegistry r;
        register_engine_classes(r);
        return r;
    }();
    return registry;
}

std::shared_ptr<Object> ClassRegistry::make(std::string_view name) const {
    // The map's std::less<> lets find take the string_view without building a std::string.
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
}

bool ClassRegistry::has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

size_t ClassRegistry::object_size(std::string_view name) const {
    auto it = sizes_.find(name);
    return it == sizes_.end() ? 0 : it->second;
}

std::vector<std::string> ClassRegistry::names() const {
    std::vector<std::string> out;
    // Iteration follows the map's keys, so the names come out sorted.
    for (const auto& [name, factory] : factories_) out.push_back(name);
    return out;
}

}  // namespace qz7
