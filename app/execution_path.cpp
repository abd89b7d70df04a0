/*
 * Fixes one folder, closing separator included, so callers can append names directly.
 */
#include "app/execution_path.h"

#include "app/platform_bridge.h"
#include "platform/fs.h"

namespace qz7 {

const std::string& program_execution_path() {
    static const std::string path = plat::fs::folder_with_separator(platform().current_directory());
    return path;
}

}  // namespace qz7
