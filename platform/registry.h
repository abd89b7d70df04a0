#pragma once
// Stand-in for the few registry reads the program makes. Linux has no registry: every key exists,
// except where a test removes it through the null backend.
#include <string_view>

namespace plat::registry {

enum class Root { classes_root, current_user, local_machine };

bool key_exists(Root root, std::string_view subkey);

}  // namespace plat::registry
