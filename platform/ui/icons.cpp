/*
 * Keeps a replaceable list of icon records and turns the first usable one with a given id into a
 * new bitmap.
 */
#include "platform/ui/icons.h"

#include <algorithm>
#include <vector>

namespace plat::ui {

namespace {

std::vector<IconResource>& icons() {
    static std::vector<IconResource> all;
    return all;
}

}  // namespace

void set_icon_resources(std::span<const IconResource> list) {
    icons().assign(list.begin(), list.end());
}

std::optional<gfx::Bitmap> load_icon(int id) {
    for (const IconResource& icon : icons()) {
        if (icon.id != id || icon.width <= 0 || icon.height <= 0 || !icon.pixels) continue;
        gfx::Bitmap picture(icon.width, icon.height);
        // Copies as many pixels as the bitmap holds, so the source array must be at least that
        // long.
        std::copy_n(icon.pixels, picture.pixels().size(), picture.pixels().begin());
        picture.set_has_alpha(true);
        return picture;
    }
    return std::nullopt;
}

}  // namespace plat::ui
