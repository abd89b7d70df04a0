#pragma once
// GameList<T>: the storable list of the stored sprite lists and the replay list, with its comb sort.
#include "engine/core/list.h"

namespace qz7 {

template <class T>
class GameList : public List<T> {
public:
    static const char* static_class_name() {
        static const std::string name = "GAME_LIST[" + KindName<T>::get() + "]";
        return name.c_str();
    }
    const char* class_name() const override { return static_class_name(); }
    std::shared_ptr<Object> new_blank() const override { return std::make_shared<GameList<T>>(); }

    // Comb sort that repeats each gap until a pass exchanges nothing. Equal items never move, and the
    // last gap is always 1, so the list ends in ascending order.
    void sort() {
        auto& items = this->items_;
        const int32_t n = this->count();
        if (n == 0) return;
        for (int32_t gap = n * 10 / 13; gap != 0; gap = gap * 10 / 13) {
            bool exchanged = true;
            while (exchanged) {
                exchanged = false;
                for (int32_t front = 0; front + gap < n; ++front) {
                    T& a = items[static_cast<size_t>(front)];
                    T& b = items[static_cast<size_t>(front + gap)];
                    if (element_less(b, a)) {
                        std::swap(a, b);
                        exchanged = true;
                    }
                }
            }
        }
    }
};

}  // namespace qz7
