#pragma once
// The only ways the game writes a country's history lists: add to the open step, set the open step,
// open the next step. Earlier steps are never touched. A list a campaign brought empty has no open
// step yet: the first write opens it. And the sum of a list's steps, for those that read it.
#include <cstdint>

#include "engine/core/list.h"

namespace qz7::history {

inline void open_step(List<int32_t>& list, int32_t v) { list.extend(v); }

inline void set_last(List<int32_t>& list, int32_t v) {
    if (list.is_empty())
        list.extend(v);
    else
        list.put_i_th(v, list.count());
}

inline void add_to_last(List<int32_t>& list, int32_t v) {
    if (list.is_empty())
        list.extend(v);
    else
        list.put_i_th(list.last() + v, list.count());
}

// Every step of the list added up, wide enough for a war's worth of steps.
inline int64_t total(const List<int32_t>& list) {
    int64_t n = 0;
    for (const int32_t v : list) n += v;
    return n;
}

}  // namespace qz7::history
