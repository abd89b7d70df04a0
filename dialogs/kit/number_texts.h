#pragma once
// Numbers as the dialogs write them: integers in decimal, reals as "%g" prints them, and a value
// that differs from the country's standard as "standard[value]".
#include <cstdint>
#include <string>

namespace qz7 {

std::string integer_text(int32_t value);
std::string real_text(float value);
// "standard" when the two texts are equal, else "standard[value]".
std::string changed_value_text(const std::string& standard, const std::string& value);
std::string changed_value_text(int32_t standard, int32_t value);
std::string changed_value_text(float standard, float value);

// A display mode's size from its list entry, "1024x768"; a part that is no number counts as 0.
struct ModeSize {
    int32_t width = 0, height = 0;
};
ModeSize mode_size(const std::string& entry);

}  // namespace qz7
