#pragma once
// A readable text of an object graph, one object after another in the stored numbering, for looking
// into stored files (tools/qzstore) and for test failure messages.
#include <string>

#include "engine/core/object.h"

namespace qz7 {

std::string graph_text(Object& root);

}  // namespace qz7
