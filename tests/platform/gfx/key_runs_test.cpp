// Keyed copies by spans of solid pixels must leave exactly the pixels the pixel-by-pixel copy leaves,
// on every kind of sheet and for every block of it, and must never use spans of an older picture.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>

#include "platform/gfx/ddraw.h"
#include "platform/gfx/key_runs.h"
#include "platform/gfx/pixel_rows.h"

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

// A sheet's kept frame is its block as the sheet is now: after a write to a pixel or to the colour table
// the frame is made again, and a picture let go takes its frames' memory with it.
TEST(KeyedFrames, FollowTheirSheetAndGoWithIt) {
    const int64_t before = gfx::keyed_frame_bytes();
    {
        gfx::IndexedBitmap sheet = run_sheet(37, 11, Ground::shapes, 7);
        const Rect block{3, 2, 30, 9};
        const auto expect_frame_of_sheet = [&](const char* when) {
            SCOPED_TRACE(when);
            const gfx::KeyedFrame* frame = sheet.keyed_frame(block, run_key);
            ASSERT_NE(frame, nullptr);
            ASSERT_EQ(frame->width(), block.width());
            ASSERT_EQ(frame->height(), block.height());
            for (int y = 0; y < block.height(); ++y) {
                std::vector<bool> solid(static_cast<size_t>(block.width()), false);
                for (const auto& s : frame->runs().row(y))
                    for (int x = s.begin; x < s.end; ++x) solid[static_cast<size_t>(x)] = true;
                for (int x = 0; x < block.width(); ++x) {
                    const uint32_t colour = sheet.pixel(block.left + x, block.top + y);
                    EXPECT_EQ(frame->row(y)[x], colour) << x << "," << y;
                    if (!frame->runs().broken(y)) {
                        EXPECT_EQ(solid[static_cast<size_t>(x)], colour != run_key) << x << "," << y;
                    }
                }
            }
        };
        expect_frame_of_sheet("made");
        EXPECT_GT(gfx::keyed_frame_bytes(), before);
        sheet.row(4)[10] = 0;  // a key pixel in a solid run, or a key pixel again
        sheet.row(5)[11] = 3;
        expect_frame_of_sheet("after pixels were written");
        sheet.palette()[3] = run_key;
        expect_frame_of_sheet("after the table was written");
        EXPECT_EQ(sheet.keyed_frame({0, 0, 37, 11}, rgb(1, 2, 3))->runs().key(), rgb(1, 2, 3));
    }
    EXPECT_EQ(gfx::keyed_frame_bytes(), before) << "a picture let go takes its frames with it";
    const gfx::IndexedBitmap large(257, 256);
    EXPECT_EQ(large.keyed_frame(large.bounds(), run_key), nullptr) << "a block past the largest frame is not kept";
}

// Past the budget a sheet first lets its own frames go; while other sheets keep the budget it reads
// its picture directly, and its copies stay what the pixel copy leaves.
TEST(KeyedFrames, PastTheirBudgetASheetIsReadDirectly) {
    struct Budget {
        int64_t before = gfx::keyed_frame_budget();
        ~Budget() { gfx::set_keyed_frame_budget(before); }
    } restore;
    // Room for the pixels of one 33 x 9 frame and its spans, not for two.
    gfx::set_keyed_frame_budget(gfx::keyed_frame_bytes() + 33 * 9 * 4 + 400);
    DirectDraw7 dd;
    SurfaceRef a = sheet_surface(run_sheet(33, 9, Ground::shapes, 1), true);
    SurfaceRef b = sheet_surface(run_sheet(33, 9, Ground::dithered, 2), true);
    const Rect whole{0, 0, 33, 9}, part{1, 0, 33, 9};
    const auto copied_as_pixel_by_pixel = [&](Surface& sheet, const Rect& block) {
        std::vector<uint32_t> by_pixel;
        {
            PixelByPixel off;
            by_pixel = blitted(dd, sheet, block, 2, 3);
        }
        EXPECT_EQ(blitted(dd, sheet, block, 2, 3), by_pixel);
    };
    copied_as_pixel_by_pixel(*a, whole);
    copied_as_pixel_by_pixel(*a, part);
    EXPECT_NE(a->paletted()->keyed_frame(part, run_key), nullptr) << "the sheet made room among its own frames";
    copied_as_pixel_by_pixel(*b, whole);
    EXPECT_EQ(b->paletted()->keyed_frame(whole, run_key), nullptr) << "the other sheet holds the budget";
    a.reset();
    EXPECT_NE(b->paletted()->keyed_frame(whole, run_key), nullptr) << "a sheet let go gives its budget back";
    copied_as_pixel_by_pixel(*b, whole);
}

// The row loops against their definitions, at every length round their steps of four and eight pixels,
// and never past the row's end.
TEST(RowCopies, LeaveWhatTheirDefinitionsLeave) {
    std::mt19937 random(21);
    std::array<uint32_t, 256> table{};
    for (uint32_t& c : table) c = random() % 4 == 0 ? run_key : random();
    for (int n = 0; n <= 41; ++n) {
        SCOPED_TRACE(n);
        std::vector<uint32_t> in(static_cast<size_t>(n)), ground(static_cast<size_t>(n) + 3);
        std::vector<uint8_t> indices(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            in[static_cast<size_t>(i)] = random() % 3 == 0 ? run_key : random();
            indices[static_cast<size_t>(i)] = static_cast<uint8_t>(random());
        }
        for (uint32_t& g : ground) g = random();
        const auto expect_row = [&](const char* loop, const std::function<void(uint32_t*)>& copy,
                                    const std::function<uint32_t(int, uint32_t)>& pixel) {
            std::vector<uint32_t> out = ground;
            copy(out.data());
            for (int i = 0; i < n + 3; ++i) {
                const uint32_t was = ground[static_cast<size_t>(i)];
                ASSERT_EQ(out[static_cast<size_t>(i)], i < n ? pixel(i, was) : was) << loop << " at " << i;
            }
        };
        expect_row("keyed", [&](uint32_t* out) { gfx::copy_row_keyed(out, in.data(), n, run_key); },
                   [&](int i, uint32_t was) { return in[static_cast<size_t>(i)] == run_key ? was : in[static_cast<size_t>(i)]; });
        expect_row("plain", [&](uint32_t* out) { gfx::copy_row(out, in.data(), n); },
                   [&](int i, uint32_t) { return in[static_cast<size_t>(i)]; });
        expect_row("masked", [&](uint32_t* out) { gfx::copy_row_masked(out, in.data(), n, 0x00FFFFFFu); },
                   [&](int i, uint32_t) { return in[static_cast<size_t>(i)] & 0x00FFFFFFu; });
        expect_row("paletted", [&](uint32_t* out) { gfx::copy_row_keyed(out, indices.data(), n, table.data(), run_key); },
                   [&](int i, uint32_t was) {
                       const uint32_t c = table[indices[static_cast<size_t>(i)]];
                       return c == run_key ? was : c;
                   });
    }
}

}  // namespace
}  // namespace plat::ddraw
