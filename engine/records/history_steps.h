#pragma once
// The only ways the game writes a country's history lists: add to the open step, set the open step,
// open the next step. Earlier steps are never touched. A list a campaign brought empty has no open
// step yet: the first write opens it.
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

}  // namespace qz7::history
