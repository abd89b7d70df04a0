#pragma once
// A random walk of the pointer over an open dialog, one input a step: one step in four presses at the
// target, two in four release, one hovers. A release comes back to the last press unless `pick(back)`
// gives 0, as a player's click does, and is announced first, so the test can expect the box it opens.
#include <cstdint>
#include <functional>
#include <utility>

#include "tests/fixtures/dialogs/dialog_driver.h"

namespace qz7::test {

class PointerWalk {
  public:
    using Pick = std::function<int32_t(int32_t)>;

    PointerWalk(Pick pick, int32_t back) : pick_(std::move(pick)), back_(back) {}

    void step(DialogDriver& d, plat::gfx::Point target, const std::function<void(plat::gfx::Point)>& before_release) {
        switch (pick_(4)) {
            case 0:
                last_press_ = target;
                d.press(target.x, target.y);
                break;
            case 1:
            case 2: {
                const plat::gfx::Point up = pick_(back_) ? last_press_ : target;
                before_release(up);
                d.release(up.x, up.y);
                break;
            }
            default: d.hover(target.x, target.y); break;
        }
    }

  private:
    Pick pick_;
    int32_t back_;
    plat::gfx::Point last_press_{0, 0};
};

}  // namespace qz7::test
