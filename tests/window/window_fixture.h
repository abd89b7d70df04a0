#pragma once
// The window test kit: the main window of a game on the null backend, and what a test of the game
// window looks at.
//
// The program folder is the dialogs' (tests/fixtures/dialogs: texts that echo their keys, every
// picture of "Interface" one flat colour per file, folder and frame, see profile_color) with the map
// sheets of "Bitmaps" in their test profile too (map_sheet_profile.h: frame k of sheet s is
// sheet_code(s, k) inside a key-coloured border). So the HUD boxes are one flat colour each
// (profile_color(InterfaceFolder::axis, "unit_box_1024x768.bmp")), and a screen check is
// arithmetic: sheet_frame_of(client_pixel(tile_client_point(5, 3))) == SheetFrame{"unit_sprites_3d.bmp", 12}.
//
// Inherited from DialogTest: main(), nb (the null backend: fake clock nb->now(), scripted input
// nb->input, modals answered by class name nb->script, the DrawText recorder nb->texts, message
// boxes, waits), pump(), error_log() (the lines of ERROR\errorlog.txt), start_game(campaign, axis).
// The live device contexts: plat::gfx::live_dc_count().
#include <functional>
#include <set>
#include <vector>

#include "platform/gfx/ddraw.h"
#include "tests/fixtures/campaign_builder.h"
#include "tests/fixtures/dialogs/dialog_fixture.h"
#include "tests/window/map_sheet_profile.h"

namespace qz7::test {

// Records every block transfer of every surface while it lives (one at a time).
class BlitRecorder {
  public:
    BlitRecorder();
    ~BlitRecorder();
    BlitRecorder(const BlitRecorder&) = delete;
    BlitRecorder& operator=(const BlitRecorder&) = delete;

    // Every transfer since it started (or was cleared), in order.
    const std::vector<plat::ddraw::BlitRecord>& blits() const { return blits_; }
    // The transfers into one surface: what the painters drew there.
    std::vector<plat::ddraw::BlitRecord> into(const plat::ddraw::SurfaceRef& target) const;
    int count_into(const plat::ddraw::SurfaceRef& target) const;
    // Presentations: transfers onto the window's primary surface (full screen) or from a surface
    // into a device context (in a window).
    int presents(const MainWindow& window) const;
    void clear() { blits_.clear(); }

  private:
    std::vector<plat::ddraw::BlitRecord> blits_;
};

class WindowTest : public DialogTest {
  protected:
    void prepare_program_folder(const std::filesystem::path& folder) override;

    // A game on a blank map of the size given, in a window of the size given, at zoom 0.
    void start_map(int32_t map_width, int32_t map_height, int32_t window_width = 1024, int32_t window_height = 768);
    // The same on a campaign of the builder (units, owners; fog and weather set on it by hand).
    void start_campaign(const Ref<Campaign>& campaign, bool axis_turn = true, int32_t window_width = 1024,
                        int32_t window_height = 768);
    // The surfaces and sheets of a game start, in their order.
    void make_game_surfaces();
    // Sets the zoom and the view rectangles for it.
    void set_zoom(int32_t zoom);

    // The client point at the centre of a visible tile.
    plat::gfx::Point tile_client_point(int32_t x, int32_t y) const;
    plat::gfx::ColorRef client_pixel(int32_t x, int32_t y) const;
    plat::gfx::ColorRef client_pixel(plat::gfx::Point p) const { return client_pixel(p.x, p.y); }
    // A surface's pixel without its top byte; CLR_INVALID outside it.
    static plat::gfx::ColorRef surface_pixel_at(const plat::ddraw::Surface& surface, int32_t x, int32_t y);
    // The distinct colours (without the top byte) of the client area, or of a surface, in a rectangle.
    std::set<plat::gfx::ColorRef> colours_in(const plat::gfx::Rect& rect) const;
    static std::set<plat::gfx::ColorRef> colours_in(const plat::ddraw::Surface& surface, const plat::gfx::Rect& rect);

    // Screen changes: remember the client area now, then count or bound what changed since.
    void mark_screen();
    int64_t changed_pixels() const;
    // The bounding box of the changed pixels; empty (0, 0, 0, 0) when none changed.
    plat::gfx::Rect changed_box() const;
    bool outside_unchanged(const plat::gfx::Rect& rect) const;

    // Runs `action` with a harmless mouse move queued before it, and expects it to spend exactly
    // `milliseconds` of fake time and to leave the queued input alone (a plain wait handles no
    // message); the move is handled afterwards.
    void expect_wait(const std::function<void()>& action, uint32_t milliseconds);

  private:
    plat::gfx::Bitmap marked_;
};

}  // namespace qz7::test
