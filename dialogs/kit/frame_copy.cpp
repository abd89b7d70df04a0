/*
 * Brings one frame of a DirectDraw sheet into a device context by way of a temporary block. Both
 * public functions run through copy_block and differ only in its last step.
 */
#include "dialogs/kit/frame_copy.h"

#include "app/main_window.h"
#include "platform/gfx/ddraw.h"

namespace qz7 {

namespace {

void copy_block(const MainWindow& window, plat::ddraw::Surface& sheet, const SpriteArray& sprites, int32_t frame,
                int32_t width, int32_t height, plat::gfx::Dc& target, int32_t x, int32_t y, bool transparent) {
    if (frame < 1 || frame > sprites.count()) return;
    // A width or height larger than the frame's takes in the pixels next to it on the sheet.
    const SpriteFrame& f = sprites.item(frame);
    // The block is the caller's size, not the frame's.
    const plat::gfx::Rect source{f.source_x, f.source_y, f.source_x + width, f.source_y + height};
    const plat::gfx::DcRef block = plat::gfx::create_compatible_dc(&target);
    // The bitmap is matched to the target, not to the new memory context, which as in GDI would
    // give a monochrome one.
    block->select(plat::gfx::create_compatible_bitmap(target, width, height));
    if (window.lost_surfaces()) return;
    sheet.blt_to_dc(*block, &source, {0, 0, width, height});
    // The key colour is read from the copied block, so it drops out wherever it occurs in the
    // block.
    if (transparent)
        DrawingRoutines::draw_transparent_bitmap(target, x, y, width, height, *block, 0, 0, block->get_pixel(0, 0));
    else
        plat::gfx::bit_blt(target, x, y, width, height, block.get(), 0, 0, plat::gfx::SRCCOPY);
}

}  // namespace

void copy_sheet_frame(const MainWindow& window, plat::ddraw::Surface& sheet, const SpriteArray& sprites,
                      int32_t frame, int32_t width, int32_t height, plat::gfx::Dc& target, int32_t x, int32_t y) {
    copy_block(window, sheet, sprites, frame, width, height, target, x, y, true);
}

void copy_sheet_frame_opaque(const MainWindow& window, plat::ddraw::Surface& sheet, const SpriteArray& sprites,
                             int32_t frame, int32_t width, int32_t height, plat::gfx::Dc& target, int32_t x,
                             int32_t y) {
    copy_block(window, sheet, sprites, frame, width, height, target, x, y, false);
}

}  // namespace qz7
