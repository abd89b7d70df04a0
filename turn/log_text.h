#pragma once
// Pieces of the debug log lines that several phases share.
#include <cstdio>
#include <string>

#include "engine/core/values.h"

namespace qz7 {

// "mm/dd/yyyy".
inline std::string log_date(const Date& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", static_cast<int>(d.month()), static_cast<int>(d.day()),
                  static_cast<int>(d.year()));
    return text;
}

}  // namespace qz7
