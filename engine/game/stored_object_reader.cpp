#include "engine/game/stored_object_reader.h"

// The stored-object reader is its own piece of the engine; until it is part of the build, no stored
// file can be read and the game starts without its stored sprite lists.
#if __has_include("engine/store/stored_files.h")
#include "engine/store/stored_files.h"
#define QZ7_HAS_STORED_FILES 1
#endif

namespace qz7 {

Ref<Object> read_stored_object_file(const std::string& path) {
#ifdef QZ7_HAS_STORED_FILES
    return retrieve_stored_object(path);
#else
    (void)path;
    return Ref<Object>();
#endif
}

}  // namespace qz7
