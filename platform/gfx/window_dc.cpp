/*
 * Gives windows a device context on their backing store and answers capability queries. The query
 * for a context settles what depends on its bitmap and hands the rest to the screen's query, where
 * an unknown index yields 0.
 */
#include "platform/gfx/window_dc.h"

#include "platform/screen.h"
#include "platform/ui/window.h"

namespace plat::gfx {

DcRef get_dc(ui::Window& window) {
    return Dc::on_bitmap(window.backing_store());
}

int get_device_caps(int index) {
    switch (index) {
        case HORZRES:
            return system_metrics(SM_CXSCREEN);
        case VERTRES:
            return system_metrics(SM_CYSCREEN);
        case BITSPIXEL:
            return screen_bits_per_pixel();
        case PLANES:
            return 1;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return 96;
        default:
            return 0;
    }
}

int get_device_caps(const Dc& dc, int index) {
    if (index == BITSPIXEL && dc.target().is_monochrome()) return 1;
    // A memory context reports its bitmap's size, others the screen's.
    if (index == HORZRES) return dc.is_memory() ? dc.target().width() : get_device_caps(index);
    if (index == VERTRES) return dc.is_memory() ? dc.target().height() : get_device_caps(index);
    return get_device_caps(index);
}

}  // namespace plat::gfx
