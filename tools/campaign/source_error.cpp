/*
 * Forms the place and wording of source errors, cutting long quoted names short.
 */
#include "tools/campaign/source_error.h"

namespace qz7::campaign {

std::string SourceLocation::text() const {
    if (line <= 0) return file;
    return file + ":" + std::to_string(line) + ":" + std::to_string(column);
}

std::string shown_text(std::string_view text) {
    constexpr size_t kShown = 64;
    if (text.size() <= kShown) return std::string(text);
    return std::string(text.substr(0, kShown)) + "... (" + std::to_string(text.size()) + " bytes)";
}

// The base is initialized before the members, so where.text() is read before where is moved from.
SourceError::SourceError(SourceLocation where, const std::string& message)
    : std::runtime_error(where.text() + ": " + message), where_(std::move(where)), message_(message) {}

}  // namespace qz7::campaign
