#pragma once
// The one rule for a name that becomes one file or folder name in a path of the program: a campaign
// file of the campaigns folder, its customisation folder, a saved game, the folders and files named by
// the texts. Every place that turns such a name into a path asks this rule, so that a campaign the
// list offers is one whose saves can be found again.
#include <cstddef>
#include <string>
#include <string_view>

namespace qz7 {

// At most this many bytes, so that the name with any ending the program adds (".sav", ".cgn", the
// temporary file's) stays well within a file name's limit.
inline constexpr size_t kMaxPlainFileNameBytes = 120;

// True when name is usable as one file name: not empty, not "." or "..", no separator ("/" or "\"),
// no control character, no leading or trailing blank or dot (no hidden file, nothing a folder listing
// shows otherwise than it is typed), at most kMaxPlainFileNameBytes bytes. Any other byte is taken as
// it is: a ":" is a character of the name like any other.
constexpr bool is_plain_file_name(std::string_view name);

// A byte no plain file name holds: a separator or a control character.
constexpr bool is_foreign_to_file_names(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c < 0x20 || c == 0x7f || ch == '/' || ch == '\\';
}

// A byte no plain file name begins or ends with.
constexpr bool is_file_name_edge(char ch) {
    return ch == ' ' || ch == '.';
}

constexpr bool is_plain_file_name(std::string_view name) {
    if (name.empty() || name.size() > kMaxPlainFileNameBytes || name == "." || name == "..") return false;
    for (const char ch : name)
        if (is_foreign_to_file_names(ch)) return false;
    return !is_file_name_edge(name.front()) && !is_file_name_edge(name.back());
}

// Text made a plain file name by the same rule: each byte no plain name holds becomes a blank, blanks
// and dots go from both ends, and a longer name is cut to kMaxPlainFileNameBytes, never inside a
// character of several bytes. Empty when nothing is left.
inline std::string plain_file_name_of(std::string_view text) {
    std::string name(text);
    for (char& ch : name)
        if (is_foreign_to_file_names(ch)) ch = ' ';
    const auto trim = [&name] {
        while (!name.empty() && is_file_name_edge(name.back())) name.pop_back();
        size_t first = 0;
        while (first < name.size() && is_file_name_edge(name[first])) ++first;
        name.erase(0, first);
    };
    trim();
    if (name.size() > kMaxPlainFileNameBytes) {
        name.resize(kMaxPlainFileNameBytes);
        while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80) name.pop_back();
        if (!name.empty() && (static_cast<unsigned char>(name.back()) & 0x80) != 0) name.pop_back();
        trim();
    }
    return name;
}

// Program-folder paths use "\" as separator; this gives the host path of one.
inline std::string host_path(const std::string& game_path) {
    std::string path = game_path;
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

}  // namespace qz7
