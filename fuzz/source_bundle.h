#pragma once
// A campaign source of several files as one text, for the compiler's fuzz target and its seeds: the
// main file, then each further file after a line "#== NAME" (a TOML comment, so a mutation that loses
// the line only joins two files).
#include <map>
#include <string>
#include <string_view>

namespace qz7::fuzzing {

inline constexpr std::string_view kBundleMarker = "\n#== ";
inline constexpr const char* kBundleMain = "main.toml";

// The files of a bundle by name, the main file under kBundleMain.
inline std::map<std::string, std::string> split_source_bundle(std::string_view text) {
    std::map<std::string, std::string> files;
    std::string name = kBundleMain;
    for (;;) {
        const size_t at = text.find(kBundleMarker);
        files[name] = std::string(text.substr(0, at));
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + kBundleMarker.size());
        const size_t end = text.find('\n');
        name = std::string(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return files;
}

}  // namespace qz7::fuzzing
