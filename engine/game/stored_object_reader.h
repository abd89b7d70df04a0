#pragma once
// The game object's way to the stored-object reader, kept in one place so the reader can change
// without touching the rules.
#include <string>

#include "engine/core/object.h"

namespace qz7 {

// The root object of the stored file at a program-folder path ("\" separators), or void.
Ref<Object> read_stored_object_file(const std::string& path);

}  // namespace qz7
