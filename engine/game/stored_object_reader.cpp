#include "engine/game/stored_object_reader.h"

namespace qz7 {

// Until the stored-object reader is linked in, no stored file can be read.
Ref<Object> read_stored_object_file(const std::string&) { return Ref<Object>(); }

}  // namespace qz7
