// Keyed copies by spans of solid pixels must leave exactly the pixels the pixel-by-pixel copy leaves,
// on every kind of sheet and for every block of it, and must never use spans of an older picture.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "platform/gfx/ddraw.h"
#include "platform/gfx/key_runs.h"

namespace plat::ddraw {
namespace {

using gfx::rgb;

constexpr uint32_t run_key = rgb(255, 0, 255);

// Turns the spans off for one scope.
struct PixelByPixel {
    PixelByPixel() { gfx::use_key_runs(false); }
    ~PixelByPixel() { gfx::use_key_runs(true); }
};

// A paletted sheet whose table holds the key at 0 and 5 (keying goes by colour, not index); `ground`
// picks how much of it is key.
enum class Ground { all_key, no_key, shapes, dithered };

gfx::IndexedBitmap run_sheet(int w, int h, Ground ground, uint32_t seed) {
    gfx::IndexedBitmap sheet(w, h);
    auto& table = sheet.palette();
    table[0] = run_key;
    for (int i = 1; i < 8; ++i) table[static_cast<size_t>(i)] = rgb(30 * i, 255 - 20 * i, 7 * i);
    table[5] = run_key;
    sheet.set_colours(8);
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = sheet.row(y);
        for (int x = 0; x < w;) {
            // Runs of 1 to 9 pixels, alternating key and solid, so spans start and end everywhere.
            const int n = std::min(w - x, 1 + static_cast<int>(random() % 9));
            const bool solid = ground == Ground::no_key       ? true
                               : ground == Ground::all_key    ? false
                               : ground == Ground::dithered ? (x + y) % 2 == 0
                                                              : random() % 2 == 0;
            const int len = ground == Ground::dithered ? 1 : n;
            for (int i = 0; i < len; ++i) {
                const uint8_t colour = static_cast<uint8_t>(1 + random() % 7);
                row[x + i] = solid ? (colour == 5 ? 6 : colour) : (random() % 2 ? 0 : 5);
            }
            x += len;
        }
    }
    return sheet;
}

SurfaceRef sheet_surface(const gfx::IndexedBitmap& picture, bool paletted) {
    const SurfaceDesc desc{DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, picture.height(), picture.width(), 0x840, {}};
    SurfaceRef s = paletted ? std::make_shared<Surface>(desc, std::make_shared<const gfx::IndexedBitmap>(picture))
                            : std::make_shared<Surface>(desc, std::make_shared<gfx::Bitmap>(picture.expanded()));
    s->set_color_key(DDCKEY_SRCBLT, {run_key, run_key});
    return s;
}

// The target after blitting `block` of the sheet to (x, y) of a patterned ground.
std::vector<uint32_t> blitted(DirectDraw7& dd, Surface& sheet, const Rect& block, int x, int y) {
    SurfaceRef target = dd.create_surface({DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, 24, 40, 0x840, {}});
    for (int row = 0; row < 24; ++row)
        for (int col = 0; col < 40; ++col) target->pixels().set_pixel(col, row, 0x00010203u * (col + row));
    EXPECT_EQ(target->blt_fast(x, y, sheet, block, DDBLTFAST_WAIT | DDBLTFAST_SRCCOLORKEY), DD_OK);
    return target->pixels().pixels();
}

TEST(KeyRuns, SpanCopiesLeaveWhatThePixelCopyLeaves) {
    struct Case {
        const char* name;
        Ground ground;
        int w, h;
    };
    const Case sheets[] = {
        {"all key", Ground::all_key, 33, 9},
        {"no key", Ground::no_key, 33, 9},
        {"shapes, odd width", Ground::shapes, 37, 11},
        {"shapes, narrow", Ground::shapes, 3, 7},
        {"dithered", Ground::dithered, 21, 6},
    };
    // Whole sheet where it fits, and blocks whose edges cut spans at random.
    std::mt19937 random(11);
    DirectDraw7 dd;
    for (const Case& c : sheets) {
        for (const bool paletted : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (paletted ? ", paletted" : ", common format"));
            SurfaceRef sheet = sheet_surface(run_sheet(c.w, c.h, c.ground, 3), paletted);
            std::vector<Rect> blocks = {{0, 0, std::min(c.w, 40), std::min(c.h, 24)}, {c.w - 1, 0, c.w, c.h}};
            for (int i = 0; i < 40; ++i) {
                const int l = static_cast<int>(random() % c.w), t = static_cast<int>(random() % c.h);
                const int r = l + 1 + static_cast<int>(random() % std::min(c.w - l, 40));
                const int b = t + 1 + static_cast<int>(random() % std::min(c.h - t, 24));
                blocks.push_back({l, t, r, b});
            }
            for (const Rect& block : blocks) {
                const int x = 40 - block.width(), y = 24 - block.height();
                std::vector<uint32_t> by_pixel;
                {
                    PixelByPixel off;
                    by_pixel = blitted(dd, *sheet, block, x, y);
                }
                ASSERT_EQ(blitted(dd, *sheet, block, x, y), by_pixel)
                    << block.left << "," << block.top << " - " << block.right << "," << block.bottom;
            }
            if (paletted) {
                EXPECT_NE(sheet->paletted(), nullptr) << "reading a sheet keeps it paletted";
            }
        }
    }
}

TEST(KeyRuns, RowsOfSpansHoldEverySolidPixelOnce) {
    const gfx::IndexedBitmap sheet = run_sheet(37, 11, Ground::shapes, 5);
    const gfx::KeyRuns& runs = sheet.key_runs(run_key);
    for (int y = 0; y < sheet.height(); ++y) {
        if (runs.broken(y)) {
            EXPECT_TRUE(runs.row(y).empty()) << "a broken row is copied pixel by pixel and keeps no spans";
            continue;
        }
        std::vector<bool> solid(37, false);
        int last_end = -1;
        for (const auto& s : runs.row(y)) {
            EXPECT_LT(s.begin, s.end);
            EXPECT_GT(s.begin, last_end) << "spans touch or overlap in row " << y;
            last_end = s.end;
            for (int x = s.begin; x < s.end; ++x) solid[static_cast<size_t>(x)] = true;
        }
        for (int x = 0; x < 37; ++x) EXPECT_EQ(solid[static_cast<size_t>(x)], sheet.pixel(x, y) != run_key) << x << "," << y;
    }
}

// A sheet written after its spans were made (a fill, a device context, a raw pixel) is copied as it
// is now.
TEST(KeyRuns, AWrittenSheetIsCopiedAsItIsNow) {
    DirectDraw7 dd;
    SurfaceRef sheet = sheet_surface(run_sheet(30, 8, Ground::shapes, 9), true);
    const Rect whole{0, 0, 30, 8};
    const std::function<void(Surface&)> writes[] = {
        [](Surface& s) {
            const Rect hole{2, 1, 17, 6};
            s.blt_color_fill(&hole, run_key);
        },
        [](Surface& s) {
            const Rect block{20, 0, 29, 8};
            s.blt_color_fill(&block, rgb(1, 2, 3));
        },
        [](Surface& s) {
            gfx::DcRef dc = s.get_dc();
            for (int x = 0; x < 30; x += 3) dc->set_pixel(x, 4, rgb(9, 9, 9));
            s.release_dc(dc);
        },
        [](Surface& s) { s.pixels().set_pixel(0, 0, rgb(7, 7, 7)); },
        [](Surface& s) { s.pixels().row(7)[29] = run_key; },
    };
    for (size_t i = 0; i < std::size(writes); ++i) {
        SCOPED_TRACE(i);
        blitted(dd, *sheet, whole, 5, 5);  // makes the spans of the picture before the write
        writes[i](*sheet);
        std::vector<uint32_t> by_pixel;
        {
            PixelByPixel off;
            by_pixel = blitted(dd, *sheet, whole, 5, 5);
        }
        EXPECT_EQ(blitted(dd, *sheet, whole, 5, 5), by_pixel);
    }
}

}  // namespace
}  // namespace plat::ddraw
