#pragma once
// The one rule for a name that becomes one file or folder name in a path of the program: a campaign
// file of the campaigns folder, its customisation folder, a saved game, the folders and files named by
// the texts. Every place that turns such a name into a path asks this rule, so that a campaign the
// list offers is one whose saves can be found again.
#include <cstddef>
#include <string_view>

namespace qz7 {

// At most this many bytes, so that the name with any ending the program adds (".sav", ".cgn", the
// temporary file's) stays well within a file name's limit.
inline constexpr size_t kMaxPlainFileNameBytes = 120;

// True when name is usable as one file name: not empty, not "." or "..", no separator ("/" or "\"),
// no control character, no leading or trailing blank or dot (no hidden file, nothing a folder listing
// shows otherwise than it is typed), at most kMaxPlainFileNameBytes bytes. Any other byte is taken as
// it is: a ":" is a character of the name like any other.
constexpr bool is_plain_file_name(std::string_view name) {
    if (name.empty() || name.size() > kMaxPlainFileNameBytes || name == "." || name == "..") return false;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f || ch == '/' || ch == '\\') return false;
    }
    const char first = name.front(), last = name.back();
    return first != ' ' && last != ' ' && first != '.' && last != '.';
}

}  // namespace qz7
