#pragma once
// The window's sound object while sound effects are on; null while they are off.
#include "app/main_window.h"
#include "sound/sound.h"

namespace qz7 {

inline Sound* effects(MainWindow& w) {
    return w.sound_effects ? dynamic_cast<Sound*>(w.sound.get()) : nullptr;
}

}  // namespace qz7
