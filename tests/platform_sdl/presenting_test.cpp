/*
 * Checks that presenting small changes one at a time leaves the same picture as composing the
 * whole window anew. The fixture puts the SDL backend in place for the test and the null backend
 * back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gfx/dc.h"
#include "platform/gfx/window_dc.h"
#include "platform/null/null_backend.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "platform/ui/window_system.h"

namespace plat::sdl {
namespace {

using gfx::rgb;

// The SDL window without a display.
class SdlPresenting : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // SDL reads the driver variable when its video starts, so it is set first. TearDown runs
        // even after a skip.
        backend = use_sdl_backend();
        if (!backend) GTEST_SKIP() << "no offscreen SDL video driver";
    }
    void TearDown() override {
        ui::windows().reset();
        test::use_null_backend();
        ::unsetenv("SDL_VIDEODRIVER");
    }
    SdlBackend* backend = nullptr;
};

// The window as composed from its backing stores, to hold the presented picture against.
gfx::Bitmap composed(const ui::Window& main) {
    const gfx::Rect r = main.window_rect();
    gfx::Bitmap full(r.width(), r.height());
    // The window's corner is the origin, so pixel (0,0) matches the screenshot's.
    ui::windows().compose(full, {r.left, r.top});
    return full;
}

TEST_F(SdlPresenting, UploadingOnlyTheChangedBoxShowsWhatAFullUploadWould) {
    ui::Window main, dialog;
    ASSERT_TRUE(main.create({"presenting", 0, 0, 32512}, "", nullptr, ui::WS_POPUP, 0, {0, 0, 160, 120}));
    main.show(ui::SW_SHOW);
    ASSERT_TRUE(dialog.create({"presenting", 0, 0, 32512}, "", &main, ui::WS_POPUP, 0, {40, 30, 100, 80}));
    dialog.show(ui::SW_SHOW);
    gfx::DcRef screen = gfx::get_dc(main), box = gfx::get_dc(dialog);
    gfx::fill_rect(*screen, {0, 0, 160, 120}, gfx::Brush{gfx::BS_SOLID, rgb(30, 60, 90)});
    backend->present();
    // Small writes at the corners and one under the dialog, each presented on its own.
    const gfx::Rect boxes[] = {{0, 0, 3, 2}, {150, 110, 160, 120}, {157, 0, 160, 4}, {50, 40, 70, 60}};
    int shade = 0;
    for (const gfx::Rect& b : boxes) {
        // The green part runs 20, 40, 60, 80, so a box left out or misplaced shows as a wrong
        // colour.
        gfx::fill_rect(*screen, b, gfx::Brush{gfx::BS_SOLID, rgb(200, 20 * ++shade, 0)});
        backend->present();
    }
    // In the dialog's own coordinates: with its corner at (40,30), this starts at (45,35) and
    // overlaps the hidden fourth box.
    gfx::fill_rect(*box, {5, 5, 25, 15}, gfx::Brush{gfx::BS_SOLID, rgb(0, 250, 0)});
    backend->present();
    const gfx::Bitmap shot = backend->screenshot();
    ASSERT_EQ(shot.width(), 160);
    ASSERT_EQ(shot.height(), 120);
    const gfx::Bitmap full = composed(main);
    // Only the colour part of each pixel counts, and FAIL leaves the test at the first difference.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            if (gfx::rgb_part(shot.pixel(x, y)) != gfx::rgb_part(full.pixel(x, y))) {
                FAIL() << "first difference at " << x << "," << y;
            }
}

}  // namespace
}  // namespace plat::sdl
