#pragma once
// The program's icon resources, found by id as LoadIcon finds them. The pictures are data linked
// into the program, which hands them to the layer once at start.
#include <cstdint>
#include <optional>
#include <span>

#include "platform/gfx/bitmap.h"

namespace plat::ui {

// A 32-bit picture, rows from the top, straight alpha in the top byte of each pixel.
struct IconResource {
    int id = 0;
    int width = 0;
    int height = 0;
    const uint32_t* pixels = nullptr;
};

// Makes these icons the program's; the data must outlive the program's use of it.
void set_icon_resources(std::span<const IconResource> icons);
// The picture of icon `id`, or nothing when the program has no such icon.
std::optional<gfx::Bitmap> load_icon(int id);

}  // namespace plat::ui
