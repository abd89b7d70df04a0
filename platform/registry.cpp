#include "platform/registry.h"

#include "platform/backend.h"

namespace plat {

bool key_exists(RegistryRoot root, std::string_view subkey) { return backend().registry_key_exists(root, subkey); }

}  // namespace plat
