#pragma once
// A readable text of an object graph, one object after another in the stored numbering, for looking
// into stored files (tools/qzstore) and for test failure messages.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/class_registry.h"
#include "engine/core/object.h"

namespace qz7 {

std::string graph_text(Object& root);

// The graph that graph_text printed: every object and field as it writes them, in the same order.
// Throws std::runtime_error naming the line of the first mistake.
std::shared_ptr<Object> graph_from_text(std::string_view text, const ClassRegistry& registry = ClassRegistry::instance());

}  // namespace qz7
