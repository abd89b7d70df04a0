/*
 * Converts text between code page 1252 and UTF-8 and compares single-byte text without regard to
 * case. Both directions go through a code point and share one table for 0x80 to 0x9F, so each byte
 * survives the way to UTF-8 and back.
 */
#include "platform/text_encoding.h"

#include <cstdint>

namespace plat {

namespace {

// Code points of 0x80..0x9F; zero marks the five unassigned bytes.
constexpr char32_t kHighControls[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t to_code_point(unsigned char c) {
    if (c >= 0x80 && c < 0xA0) {
        char32_t cp = kHighControls[c - 0x80];
        return cp ? cp : c;  // unassigned bytes pass through as C1 controls
    }
    return c;
}

// Searches the table backwards: 0x20AC is entry 0 and gives 0x80. An unassigned byte such as 0x81
// stands for itself; -1 means the code page lacks the character.
int from_code_point(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp < 0x100)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == cp || (kHighControls[i] == 0 && cp == static_cast<char32_t>(0x80 + i)))
            return 0x80 + i;
    return -1;
}

// Three bytes are enough, as to_code_point() yields nothing above 0x2122. 0x20AC becomes E2 82 AC.
void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string cp1252_to_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) append_utf8(out, to_code_point(static_cast<unsigned char>(c)));
    return out;
}

std::string utf8_to_cp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length; 0 marks a stray continuation byte or an
        // impossible lead.
        int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            out += '?';
            ++i;
            continue;
        }
        // Masks off the length bits: C3 A9 keeps 3 from the lead, then 3 << 6 | 0x29 is 0xE9.
        char32_t cp = length == 1 ? b : b & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            auto cont = static_cast<unsigned char>(text[i + k]);
            if ((cont & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (cont & 0x3F);
        }
        if (!valid) {
            out += '?';
            // Only the lead is skipped, so what follows is still read: C3 41 becomes "?A".
            ++i;
            continue;
        }
        int mapped = from_code_point(cp);
        out += mapped < 0 ? '?' : static_cast<char>(mapped);
        i += length;
    }
    return out;
}

unsigned char cp1252_upper(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    // Accented capitals lie 32 below their small letters; 0xF7 is the division sign and has no
    // capital.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    switch (c) {
        case 0x9A:
            return 0x8A;
        case 0x9C:
            return 0x8C;
        case 0x9E:
            return 0x8E;
        // 0xFF has its capital at 0x9F, outside the rule of 32.
        case 0xFF:
            return 0x9F;
        default:
            return c;
    }
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (cp1252_upper(static_cast<unsigned char>(a[i])) != cp1252_upper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace plat
