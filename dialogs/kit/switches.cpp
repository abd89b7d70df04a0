/*
 * Loads the three switch pictures and draws a switch in one of its looks, along with small helpers
 * for list rows. The on and disabled pictures stay selected in contexts of their own from load to
 * release, because drawing them also reads a key colour. The off picture is kept as a bitmap only
 * and gets a short-lived context at each draw. The on picture sets the size of all three looks, so
 * it must be loaded for any of them to show.
 */
#include "dialogs/kit/switches.h"

#include "window/graphics_services.h"

namespace qz7 {

using plat::gfx::Rect;

SwitchPictures SwitchPictures::load(const MainWindow& window, const std::string& execution_path,
                                    const plat::gfx::Dc& compatible_with) {
    auto one = [&](const char* name) {
        return load_skin(window, execution_path, compatible_with, name, SkinList::base);
    };
    auto selected = [&](const plat::gfx::BitmapRef& bitmap) {
        plat::gfx::DcRef dc = plat::gfx::create_compatible_dc(&compatible_with);
        dc->select(bitmap);
        return dc;
    };
    SwitchPictures s;
    s.switch_off_bitmap = one("switch_off.bmp");
    s.switch_on_bitmap = one("switch_on.bmp");
    s.switch_on_dc = selected(s.switch_on_bitmap);
    s.switch_disabled_bitmap = one("switch_disabled.bmp");
    s.switch_disabled_dc = selected(s.switch_disabled_bitmap);
    return s;
}

void SwitchPictures::release() {
    // The device contexts go before the pictures selected into them.
    switch_on_dc.reset();
    switch_disabled_dc.reset();
    switch_off_bitmap.reset();
    switch_on_bitmap.reset();
    switch_disabled_bitmap.reset();
}

void SwitchPictures::draw(plat::gfx::Dc& target, plat::gfx::Point at, SwitchLook look) const {
    if (look == SwitchLook::off) {
        if (!switch_off_bitmap) return;
        const plat::gfx::DcRef dc = plat::gfx::create_compatible_dc(&target);
        dc->select(switch_off_bitmap);
        plat::gfx::bit_blt(target, at.x, at.y, width(), height(), dc.get(), 0, 0, plat::gfx::SRCCOPY);
        return;
    }
    const plat::gfx::DcRef& source = look == SwitchLook::on ? switch_on_dc : switch_disabled_dc;
    // The disabled look needs the on context too, since its key colour is pixel (0, 0) of the on
    // picture and not its own.
    if (!source || !switch_on_dc) return;
    plat::gfx::transparent_blt(target, at.x, at.y, width(), height(), *source, 0, 0, switch_on_dc->get_pixel(0, 0));
}

void draw_bitmap_at(plat::gfx::Dc& target, plat::gfx::Point at, const plat::gfx::BitmapRef& bitmap) {
    if (!bitmap) return;
    const plat::gfx::DcRef dc = plat::gfx::create_compatible_dc(&target);
    dc->select(bitmap);
    plat::gfx::bit_blt(target, at.x, at.y, bitmap->width(), bitmap->height(), dc.get(), 0, 0, plat::gfx::SRCCOPY);
}

Rect moved_down(Rect r, int32_t dy) {
    r.top += dy;
    r.bottom += dy;
    return r;
}

void draw_highlight_outline(plat::gfx::Dc& target, const Rect& r) {
    // select hands back the pen that was in use; it is put back at the end so that later drawing
    // on the target does not turn yellow.
    const plat::gfx::PenRef old = target.select(plat::gfx::create_pen(plat::gfx::PS_SOLID, 1, yellow_font_color));
    target.move_to(r.left, r.top), target.line_to(r.right, r.top);
    target.move_to(r.left, r.bottom), target.line_to(r.right, r.bottom);
    target.move_to(r.left, r.top), target.line_to(r.left, r.bottom);
    // line_to leaves out its end point, hence the - 1 here. For {10, 20, 110, 40} the horizontal
    // lines cover x 10 to 109 at y 20 and 40, and the side lines at x 10 and 109 cover y 20 to 39.
    target.move_to(r.right - 1, r.top), target.line_to(r.right - 1, r.bottom);
    target.select(old);
}

}  // namespace qz7
