#pragma once
// Game texts are 8-bit strings in the Western Windows code page; the OS speaks UTF-8. These convert
// at the boundary (file names, window titles, typed text).
#include <string>
#include <string_view>

namespace plat {

std::string cp1252_to_utf8(std::string_view text);
// Characters the code page lacks become '?'; invalid UTF-8 bytes too.
std::string utf8_to_cp1252(std::string_view text);
// Upper case as the code page defines it (ASCII and the accented Latin letters).
unsigned char cp1252_upper(unsigned char c);
bool equal_ignoring_case(std::string_view a, std::string_view b);

}  // namespace plat
