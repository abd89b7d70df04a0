/*
 * Formats numbers for the dialogs and reads a display mode's size back out of its text.
 */
#include "dialogs/kit/number_texts.h"

#include <cstdio>
#include <cstdlib>

namespace qz7 {

std::string integer_text(int32_t value) {
    return std::to_string(value);
}

std::string real_text(float value) {
    char text[32];
    // Six significant digits at most: 0.5 gives "0.5" and 1234567 gives "1.23457e+06", well within
    // the 32 bytes.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string changed_value_text(const std::string& standard, const std::string& value) {
    return standard == value ? standard : standard + "[" + value + "]";
}

// Numbers compare by value: two reals that print alike still differ.
std::string changed_value_text(int32_t standard, int32_t value) {
    const std::string text = integer_text(standard);
    return standard == value ? text : text + "[" + integer_text(value) + "]";
}

std::string changed_value_text(float standard, float value) {
    const std::string text = real_text(standard);
    // 1 and 1.0000001 differ but print alike, which gives "1[1]".
    return standard == value ? text : text + "[" + real_text(value) + "]";
}

ModeSize mode_size(const std::string& entry) {
    // The first 'x' splits the entry, and strtol stops at the first character that is no digit, so
    // "1024x768x32" gives 1024 and 768.
    const size_t x = entry.find('x');
    if (x == std::string::npos) return {};
    return {static_cast<int32_t>(std::strtol(entry.substr(0, x).c_str(), nullptr, 10)),
            static_cast<int32_t>(std::strtol(entry.substr(x + 1).c_str(), nullptr, 10))};
}

}  // namespace qz7
