#pragma once
// What the graphics of a game make their off-screen surfaces from: the fields a description sets (caps,
// size and source colour key) and the plain surface's place in system or in video memory.
#include <cstdint>

#include "platform/gfx/ddraw.h"

namespace qz7 {

constexpr uint32_t offscreen_surface_flags =
    plat::ddraw::DDSD_CAPS | plat::ddraw::DDSD_HEIGHT | plat::ddraw::DDSD_WIDTH | plat::ddraw::DDSD_CKSRCBLT;
constexpr uint32_t system_memory_caps =
    plat::ddraw::DDSCAPS_OFFSCREENPLAIN | plat::ddraw::DDSCAPS_SYSTEMMEMORY;
constexpr uint32_t video_memory_caps = plat::ddraw::DDSCAPS_OFFSCREENPLAIN | plat::ddraw::DDSCAPS_VIDEOMEMORY;

}  // namespace qz7
