#pragma once
// A W x H block of a sheet surface's frame copied into a dialog's buffer through a temporary device
// context, leaving out the colour of the block's top-left pixel. Nothing is copied while the main
// window's surfaces are lost.
#include <cstdint>

#include "platform/gfx/dc.h"
#include "window/graphics_services.h"

namespace plat::ddraw {
class Surface;
}

namespace qz7 {

class MainWindow;

// Frame `frame` (from 1) of `sprites`; a frame the array does not have copies nothing.
void copy_sheet_frame(const MainWindow& window, plat::ddraw::Surface& sheet, const SpriteArray& sprites,
                      int32_t frame, int32_t width, int32_t height, plat::gfx::Dc& target, int32_t x, int32_t y);

// The same block copied opaque.
void copy_sheet_frame_opaque(const MainWindow& window, plat::ddraw::Surface& sheet, const SpriteArray& sprites,
                             int32_t frame, int32_t width, int32_t height, plat::gfx::Dc& target, int32_t x,
                             int32_t y);

}  // namespace qz7
