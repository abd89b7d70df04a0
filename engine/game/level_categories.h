#pragma once
// The research category that each of a unit type's three technology levels follows; -1 where the
// level has none. Rows by unit type 0 .. 23.
#include <cstdint>

namespace qz7 {

inline constexpr int32_t level_categories[24][3] = {
    {12, 10, -1}, {-1, -1, -1}, {0, 12, 10},  {0, 12, 10},  {0, 12, 10},  {0, 12, 10},
    {0, 12, 5},   {0, 12, 10},  {12, 10, -1}, {7, 12, 10},  {7, 12, 0},   {8, -1, -1},
    {1, 12, 10},  {2, 5, -1},   {9, 5, 4},    {3, 5, -1},   {4, 12, 11},  {4, 12, 11},
    {4, 12, 11},  {4, 2, 5},    {6, -1, -1},  {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1},
};

}  // namespace qz7
