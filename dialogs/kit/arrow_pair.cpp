/*
 * Loads, places, hit-tests and draws a pair of arrows, one above the other, that share one
 * picture. The caller supplies the corner and holds the pressed flags, so one set of pictures can
 * serve several places. Positions come from the loaded bitmaps' sizes, so load has to come before
 * the rectangles are of use.
 */
#include "dialogs/kit/arrow_pair.h"

#include "dialogs/frame/game_dialog.h"

namespace qz7 {

using plat::gfx::Rect;

using plat::gfx::height_of;

namespace {

void draw_bitmap(plat::gfx::Dc& target, plat::gfx::Point at, const plat::gfx::BitmapRef& bitmap) {
    // A picture that is not loaded draws nothing instead of being dereferenced below.
    if (!bitmap) return;
    const plat::gfx::DcRef dc = plat::gfx::create_compatible_dc(&target);
    dc->select(bitmap);
    plat::gfx::bit_blt(target, at.x, at.y, bitmap->width(), bitmap->height(), dc.get(), 0, 0, plat::gfx::SRCCOPY);
}

}  // namespace

ArrowPair ArrowPair::load(const MainWindow& window, const std::string& execution_path,
                          const plat::gfx::Dc& compatible_with, SkinList list) {
    auto one = [&](const char* name) { return load_skin(window, execution_path, compatible_with, name, list); };
    // The braces fill the result by position, so the order of these names matters.
    return {one("small_arrows.bmp"), one("small_arrowsa.bmp"), one("small_arrowsb.bmp"), one("small_down_arrowa.bmp"),
            one("small_down_arrowb.bmp")};
}

void ArrowPair::release() {
    small_arrows.reset();
    small_arrowsa.reset();
    small_arrowsb.reset();
    small_down_arrowa.reset();
    small_down_arrowb.reset();
}

Rect ArrowPair::pair_rect(plat::gfx::Point corner) const {
    const int32_t w = small_arrows ? small_arrows->width() : 0;
    return {corner.x, corner.y, corner.x + w, corner.y + height_of(small_arrows)};
}

// The pressed upper picture's height marks the split: if it is 12 high in a pair 25 high, the
// upper half covers 0 to 12 and down_rect takes 12 to 25.
Rect ArrowPair::up_rect(plat::gfx::Point corner) const {
    Rect r = pair_rect(corner);
    r.bottom = r.top + height_of(small_down_arrowa);
    return r;
}

Rect ArrowPair::down_rect(plat::gfx::Point corner) const {
    Rect r = pair_rect(corner);
    r.top += height_of(small_down_arrowa);
    return r;
}

// The upper half is tested first, so a point that both tests accept counts as up.
ArrowHalf ArrowPair::half_at(plat::gfx::Point corner, int x, int y) const {
    if (GameDialog::mouse_on_rect(up_rect(corner), x, y)) return ArrowHalf::up;
    if (GameDialog::mouse_on_rect(down_rect(corner), x, y)) return ArrowHalf::down;
    return ArrowHalf::none;
}

void ArrowPair::draw(plat::gfx::Dc& target, plat::gfx::Point corner, ArrowLook look) const {
    draw_bitmap(target, corner,
                look == ArrowLook::upper_idle ? small_arrowsa : look == ArrowLook::lower_idle ? small_arrowsb : small_arrows);
}

// Draws the pressed half over the pair and sets that half's flag. Neither flag is cleared here,
// which is left to the caller, and ArrowHalf::none changes nothing.
void ArrowPair::press(plat::gfx::Dc& screen, plat::gfx::Point corner, ArrowHalf half, bool& up_down,
                      bool& down_down) const {
    if (half == ArrowHalf::up) {
        const Rect r = up_rect(corner);
        draw_bitmap(screen, {r.left, r.top}, small_down_arrowa);
        up_down = true;
    } else if (half == ArrowHalf::down) {
        const Rect r = down_rect(corner);
        draw_bitmap(screen, {r.left, r.top}, small_down_arrowb);
        down_down = true;
    }
}

}  // namespace qz7
