#pragma once
// Keyboard and mouse state as the program reads it between messages.
#include <cstdint>

#include "platform/gfx/geometry.h"

namespace plat::ui {

// GetKeyState: the high bit is set while the key is down, as of the last key message taken.
int16_t key_state(int vk);
gfx::Point cursor_pos();  // screen coordinates

}  // namespace plat::ui
