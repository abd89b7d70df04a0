#pragma once
// Reads a campaign source: the main TOML file and every file it includes, merged into one tree.
//
// A file may hold `include = ["rules.toml", ...]` at its top level. Paths are relative to the
// including file and must stay inside the main file's folder (no absolute paths, no ".."). Top-level
// tables of several files merge key by key; arrays of tables (events, units) are appended in include
// order; any other key given twice is an error naming both places.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tools/campaign/source_node.h"

namespace qz7::campaign {

// Gives the text of a file named relative to the main file's folder, or nothing when it is missing.
using SourceFileReader = std::function<std::optional<std::string>(const std::string& relative_path)>;

// Parses the main file `name` and its includes. Raises SourceError.
Node load_source(const std::string& name, const SourceFileReader& read_file);

// The main file on disk; includes are read from its folder.
Node load_source_file(const std::filesystem::path& main_file);

// One TOML text on its own (includes are refused); `name` is the file name used in errors.
Node parse_source_text(std::string_view text, const std::string& name);

}  // namespace qz7::campaign
