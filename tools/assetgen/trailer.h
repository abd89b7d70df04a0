#pragma once
// The trailer of "Movie\": a few seconds of a drawn scene, MPEG-4 video in an AVI file.
#include "tools/assetgen/output.h"
#include "tools/assetgen/paint.h"

namespace qz7::assetgen {

constexpr int trailer_width = 160;
constexpr int trailer_height = 120;
constexpr int trailer_fps = 12;
constexpr int trailer_frames = 36;  // three seconds

Bitmap trailer_frame(int n);
// The same bytes on every run.
Bytes trailer_avi_file();

}  // namespace qz7::assetgen
