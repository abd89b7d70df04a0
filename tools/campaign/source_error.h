#pragma once
// Where a value of a campaign source stands, and the error that names that place.
#include <stdexcept>
#include <string>
#include <string_view>

namespace qz7::campaign {

struct SourceLocation {
    std::string file;  // as the author wrote it (the main file's name, or the include path)
    int line = 0;      // 1-based; 0 when only the file is known
    int column = 0;

    // "file:line:column", or "file" alone when no line is known.
    std::string text() const;
};

// A fault in a campaign source. what() is "file:line:column: message", the form editors jump to.
class SourceError : public std::runtime_error {
public:
    SourceError(SourceLocation where, const std::string& message);
    const SourceLocation& where() const { return where_; }
    const std::string& message() const { return message_; }

private:
    SourceLocation where_;
    std::string message_;
};

// A name or key of the source as a message quotes it: whole when short, else its first 64 bytes, "..."
// and its length, so that a runaway text cannot swamp the message.
std::string shown_text(std::string_view text);

}  // namespace qz7::campaign
