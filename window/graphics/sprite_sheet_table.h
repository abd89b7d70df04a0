#pragma once
// The table row of one sprite sheet behind its loader.
#include "app/main_window.h"

namespace qz7 {

// One sheet: its loader's name, its surface, its files, how it is cut, and what its loader does
// besides. A sheet without frames of its own is drawn with the frames of its plain twin.
struct MainWindow::SheetSpec {
    const char* routine;
    plat::ddraw::SurfaceRef MainWindow::*surface;
    const char* plain;           // the file at zoom 0 and 4
    const char* zoomed;          // the file at the other zooms; null: the plain file at every zoom
    const char* military_plain;  // the files with military unit symbols, where the style chooses
    const char* military_zoomed;
    std::optional<SpriteArray> MainWindow::*frames;  // null: no frames of its own
    plat::gfx::Size (*frame_size)(const MainWindow&);
    bool keyed = true;
    // Released first when the unit style is military; its loader is run at the end (only in the
    // three-dimensional style when `after_three_d_only`).
    plat::ddraw::SurfaceRef MainWindow::*mirrored = nullptr;
    void (MainWindow::*after)() = nullptr;
    bool after_three_d_only = false;
};

}  // namespace qz7
