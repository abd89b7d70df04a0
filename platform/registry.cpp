/*
 * Passes the question whether a key exists straight to the backend.
 */
#include "platform/registry.h"

#include "platform/backend.h"

namespace plat::registry {

bool key_exists(Root root, std::string_view subkey) {
    return backend().registry_key_exists(root, subkey);
}

}  // namespace plat::registry
