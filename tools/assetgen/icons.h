#pragma once
// The program's icons: the window-class icon and its green variant, which the window shows while a
// game waits for the player in the background.
#include <string>

#include "tools/assetgen/paint.h"

namespace qz7::assetgen {

// A 64 x 64 badge with a straight alpha in the top byte of each pixel; `green` gives the variant.
Bitmap paint_class_icon(bool green);
// The C++ source that links both icons into the program as its icon resources.
std::string program_icons_source();

}  // namespace qz7::assetgen
