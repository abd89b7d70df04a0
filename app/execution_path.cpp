#include "app/execution_path.h"

#include "app/platform_bridge.h"

namespace qz7 {

std::string folder_with_separator(std::string folder) {
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    return folder;
}

const std::string& program_execution_path() {
    static const std::string path = folder_with_separator(platform().current_directory());
    return path;
}

}  // namespace qz7
