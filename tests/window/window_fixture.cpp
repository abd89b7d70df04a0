/*
 * Records drawing operations and drives a game window so that tests can check what was painted and
 * where. A recorder collects blits through an observer for as long as it lives, and its queries
 * filter that log by target. The window helpers start a campaign, fix the view's size, zoom and
 * offset, and turn tile coordinates into client points. Screen comparisons work in two steps: a
 * picture is marked first, then later pixels are compared with it.
 */
#include "tests/window/window_fixture.h"

#include "engine/game.h"
#include "platform/gfx/window_dc.h"
#include "platform/ui/window_system.h"

namespace qz7::test {

using plat::ddraw::BlitRecord;
using plat::gfx::ColorRef;
using plat::gfx::Rect;

// The observer captures this, so the destructor has to clear it before the log goes away.
BlitRecorder::BlitRecorder() {
    plat::ddraw::set_blit_observer([this](const BlitRecord& r) { blits_.push_back(r); });
}

BlitRecorder::~BlitRecorder() { plat::ddraw::set_blit_observer(nullptr); }

// Keeps the order of drawing. A null target gives an empty list rather than matching records that
// have no target.
std::vector<BlitRecord> BlitRecorder::into(const plat::ddraw::SurfaceRef& target) const {
    std::vector<BlitRecord> out;
    for (const BlitRecord& r : blits_)
        if (target && r.target == target.get()) out.push_back(r);
    return out;
}

int BlitRecorder::count_into(const plat::ddraw::SurfaceRef& target) const {
    return static_cast<int>(into(target).size());
}

// Counts blits to a device context as well as blits to the primary surface; without a primary
// surface only the former count.
int BlitRecorder::presents(const MainWindow& window) const {
    int n = 0;
    for (const BlitRecord& r : blits_)
        if (r.kind == BlitRecord::Kind::to_dc || (window.primary_surface && r.target == window.primary_surface.get()))
            ++n;
    return n;
}

void WindowTest::prepare_program_folder(const std::filesystem::path& folder) { apply_map_sheet_profile(folder); }

void WindowTest::start_map(int32_t map_width, int32_t map_height, int32_t window_width, int32_t window_height) {
    start_campaign(qz7::testing::CampaignBuilder(map_width, map_height).build(), true, window_width, window_height);
}

void WindowTest::start_campaign(const Ref<Campaign>& campaign, bool axis_turn, int32_t window_width,
                                int32_t window_height) {
    start_game(campaign, axis_turn);
    MainWindow& w = main();
    w.main_window_width = window_width;
    w.main_window_height = window_height;
    w.map_width = campaign->tile_map->width();
    w.map_height = campaign->tile_map->height();
    w.zoom = 0;
    w.map_offset_x = w.map_offset_y = 0;
    w.set_game_rect();
    w.set_map_rect();
    w.initialize_filled_tile_dc();
}

void WindowTest::make_game_surfaces() {
    MainWindow& w = main();
    w.initialize_primary_surface();
    w.initialize_map_surface();
    w.initialize_map_buffer_surface();
    w.refresh_surfaces();
    w.initialize_zoom_buffer_surface();
    w.initialize_war_map_buffer_surface();
    w.initialized = true;
}

// Both rectangles are computed again after the zoom changes, game rectangle first, as in
// start_campaign.
void WindowTest::set_zoom(int32_t zoom) {
    main().zoom = zoom;
    main().set_game_rect();
    main().set_map_rect();
}

// The half tiles added and later subtracted cancel out, so the view's first tile, in an even
// column, gives the corner of map_rect. Odd columns sit half a tile lower, judged by the map's x
// and not the view's column, so scrolling keeps the stagger. With 128 x 64 tiles, no offset and
// map_rect at (0, 0), tile (5, 4) gives (320, 288).
plat::gfx::Point WindowTest::tile_client_point(int32_t x, int32_t y) const {
    const MainWindow& w = *window;
    const int32_t c = x - w.map_offset_x, r = y - w.map_offset_y;
    const int32_t view_x = c * (w.tile_width() - w.half_tile_width()) + w.half_tile_width();
    const int32_t view_y = r * w.tile_height() + w.half_tile_height() + (x % 2 != 0 ? w.half_tile_height() : 0);
    return {w.map_rect.left + view_x - w.half_tile_width(), w.map_rect.top + view_y - w.half_tile_height()};
}

ColorRef WindowTest::client_pixel(int32_t x, int32_t y) const { return window->client_dc->get_pixel(x, y); }

// The invalid marker is returned unmasked, since without its top byte it would pass for a real
// colour.
ColorRef WindowTest::surface_pixel_at(const plat::ddraw::Surface& surface, int32_t x, int32_t y) {
    const ColorRef c = surface.pixel(x, y);
    return c == plat::gfx::CLR_INVALID ? c : c & 0xFFFFFFu;
}

// The rectangle is clamped to the bitmap, with right and bottom exclusive; one wholly outside
// gives an empty set.
std::set<ColorRef> WindowTest::colours_in(const Rect& rect) const {
    std::set<ColorRef> out;
    const plat::gfx::Bitmap& b = window->client_dc->target();
    for (int32_t y = std::max(rect.top, 0); y < std::min(rect.bottom, b.height()); ++y)
        for (int32_t x = std::max(rect.left, 0); x < std::min(rect.right, b.width()); ++x)
            out.insert(b.pixel(x, y) & 0xFFFFFFu);
    return out;
}

std::set<ColorRef> WindowTest::colours_in(const plat::ddraw::Surface& surface, const Rect& rect) {
    std::set<ColorRef> out;
    for (int32_t y = std::max(rect.top, 0); y < std::min(rect.bottom, surface.height()); ++y)
        for (int32_t x = std::max(rect.left, 0); x < std::min(rect.right, surface.width()); ++x)
            out.insert(surface.pixel(x, y) & 0xFFFFFFu);
    return out;
}

void WindowTest::mark_screen() { marked_ = window->client_dc->target(); }

namespace {
// Calls `f(x, y)` for every client pixel that differs from the marked picture.
template <class F>
void for_each_change(const plat::gfx::Bitmap& marked, const plat::gfx::Bitmap& now, F f) {
    // Only the area common to both pictures is compared, so a change of size alone reports
    // nothing.
    const int32_t width = std::min(marked.width(), now.width()), height = std::min(marked.height(), now.height());
    for (int32_t y = 0; y < height; ++y) {
        const uint32_t* a = marked.row(y);
        const uint32_t* b = now.row(y);
        for (int32_t x = 0; x < width; ++x)
            if (a[x] != b[x]) f(x, y);
    }
}
}  // namespace

int64_t WindowTest::changed_pixels() const {
    int64_t n = 0;
    for_each_change(marked_, window->client_dc->target(), [&](int32_t, int32_t) { ++n; });
    return n;
}

// Right and bottom are exclusive, and no change gives an all-zero box. Changes at (7, 2) and (3,
// 5) give {3, 2, 8, 6}.
Rect WindowTest::changed_box() const {
    Rect box{};
    bool any = false;
    for_each_change(marked_, window->client_dc->target(), [&](int32_t x, int32_t y) {
        // The first change seeds the box; merging it with the zero box would pin left and top to
        // 0.
        if (!any) {
            box = {x, y, x + 1, y + 1};
            any = true;
            return;
        }
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    });
    return box;
}

bool WindowTest::outside_unchanged(const Rect& rect) const {
    bool unchanged = true;
    for_each_change(marked_, window->client_dc->target(), [&](int32_t x, int32_t y) {
        if (x < rect.left || x >= rect.right || y < rect.top || y >= rect.bottom) unchanged = false;
    });
    return unchanged;
}

// Moving the pointer to where it already is queues input that must still be pending after the
// action, which shows that the wait handled no messages. The fake clock must advance by exactly
// the given time; the final pump then drains the queue.
void WindowTest::expect_wait(const std::function<void()>& action, uint32_t milliseconds) {
    nb->input.move_screen(nb->cursor.x, nb->cursor.y);
    const uint32_t start = nb->now();
    action();
    EXPECT_EQ(nb->now() - start, milliseconds) << "fake time spent";
    EXPECT_TRUE(plat::ui::windows().has_pending_input()) << "input was handled during the wait";
    pump();
}

}  // namespace qz7::test
