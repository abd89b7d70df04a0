#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/key_runs.h"
#include "tests/fixtures/own_temporary_folder.h"

namespace plat::gfx {
namespace {

void put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}
void put32(std::vector<uint8_t>& v, uint32_t x) {
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
}

// A BMP file with a 40-byte header; `data` is the pixel area exactly as stored.
std::vector<uint8_t> bmp(int w, int h, int bpp, uint32_t compression, const std::vector<uint32_t>& palette,
                         const std::vector<uint8_t>& data, const std::vector<uint32_t>& masks = {}) {
    std::vector<uint8_t> v{'B', 'M'};
    const uint32_t offset = 54 + 4 * static_cast<uint32_t>(masks.size() + palette.size());
    put32(v, offset + static_cast<uint32_t>(data.size()));
    put32(v, 0);
    put32(v, offset);
    put32(v, 40);
    put32(v, static_cast<uint32_t>(w));
    put32(v, static_cast<uint32_t>(h));
    put16(v, 1);
    put16(v, static_cast<uint32_t>(bpp));
    put32(v, compression);
    put32(v, static_cast<uint32_t>(data.size()));
    put32(v, 0);
    put32(v, 0);
    put32(v, static_cast<uint32_t>(palette.size()));
    put32(v, 0);
    for (uint32_t m : masks) put32(v, m);
    for (uint32_t c : palette) put32(v, c);  // stored as B, G, R, 0: 0x00RRGGBB little-endian
    v.insert(v.end(), data.begin(), data.end());
    return v;
}

std::vector<uint32_t> pixels_of(const Bitmap& b) {
    return {b.pixels().begin(), b.pixels().end()};
}

const ColorRef R = rgb(255, 0, 0), G = rgb(0, 255, 0), B = rgb(0, 0, 255), W = rgb(255, 255, 255), K = 0;

// Surfaces of a kept picture read it until they are written: every kind of write copies it first, so
// neither the picture nor another bitmap sharing it ever sees the write.
TEST(SharedBitmap, EveryKindOfWriteCopiesTheSourceFirst) {
    Bitmap picture(3, 2, rgb(1, 2, 3));
    picture.set_pixel(2, 1, rgb(4, 5, 6));
    picture.set_has_alpha(true);
    const auto source = std::make_shared<const Bitmap>(picture);
    const Bitmap patch(1, 1, rgb(8, 8, 8));
    struct Write {
        const char* name;
        void (*write)(Bitmap&, const Bitmap&);
    };
    const Write writes[] = {
        {"set_pixel", [](Bitmap& b, const Bitmap&) { b.set_pixel(0, 0, rgb(8, 8, 8)); }},
        {"fill", [](Bitmap& b, const Bitmap&) { b.fill({0, 0, 1, 1}, rgb(8, 8, 8)); }},
        {"row", [](Bitmap& b, const Bitmap&) { b.row(0)[0] = rgb(8, 8, 8); }},
        {"pixels", [](Bitmap& b, const Bitmap&) { b.pixels()[0] = rgb(8, 8, 8); }},
        {"copy_from", [](Bitmap& b, const Bitmap& p) { b.copy_from(p, 0, 0); }},
        {"a copy written", [](Bitmap& b, const Bitmap&) {
             Bitmap copy = b;
             copy.set_pixel(0, 0, rgb(9, 9, 9));
             b.set_pixel(0, 0, rgb(8, 8, 8));
         }},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(w.name);
        Bitmap written = Bitmap::sharing(source);
        const Bitmap sibling = Bitmap::sharing(std::make_shared<const Bitmap>(Bitmap::sharing(source)));
        EXPECT_TRUE(written.has_alpha());
        EXPECT_EQ(std::as_const(written).row(0), source->row(0)) << "reads go to the source before any write";
        w.write(written, patch);
        EXPECT_EQ(written.pixel(0, 0), rgb(8, 8, 8));
        EXPECT_EQ(written.pixel(2, 1), rgb(4, 5, 6)) << "the rest of the picture comes along";
        EXPECT_EQ(source->pixel(0, 0), rgb(1, 2, 3));
        EXPECT_EQ(sibling.pixel(0, 0), rgb(1, 2, 3));
        EXPECT_EQ(sibling.pixels(), source->pixels());
    }
    // A resized sharing bitmap keeps the common part and leaves the source alone.
    Bitmap grown = Bitmap::sharing(source);
    grown.resize(4, 2, rgb(7, 7, 7));
    EXPECT_EQ(grown.pixel(2, 1), rgb(4, 5, 6));
    EXPECT_EQ(grown.pixel(3, 0), rgb(7, 7, 7));
    EXPECT_EQ(source->width(), 3);
}

// Every surface made from a kept sheet finds its spans once between them; a write gives the written
// one spans of its own, made from what it holds now.
TEST(SharedBitmap, SharersUseTheSourcesSpansUntilTheirFirstWrite) {
    Bitmap picture(40, 1, K);
    picture.fill({1, 0, 4, 1}, R);
    const auto source = std::make_shared<const Bitmap>(picture);
    const Bitmap first = Bitmap::sharing(source);
    Bitmap second = Bitmap::sharing(std::make_shared<const Bitmap>(Bitmap::sharing(source)));
    const plat::gfx::KeyRuns& runs = first.key_runs(K);
    EXPECT_EQ(&second.key_runs(K), &runs);
    EXPECT_EQ(&source->key_runs(K), &runs);
    second.set_pixel(30, 0, G);
    const plat::gfx::KeyRuns& own = second.key_runs(K);
    EXPECT_NE(&own, &runs);
    ASSERT_EQ(own.row(0).size(), 2u);
    EXPECT_EQ(own.row(0)[1].begin, 30);
    ASSERT_EQ(first.key_runs(K).row(0).size(), 1u) << "the source and the other sharer keep their spans";
}

TEST(BmpReader, FormatsGiveTheSamePixels) {
    // Every case is the same 3x2 picture: top row R G B, bottom row W K R (files store the bottom row first
    // unless the height is negative).
    const std::vector<uint32_t> pal = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000};
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    };
    const Case cases[] = {
        {"24-bit", bmp(3, 2, 24, 0, {}, {255, 255, 255, 0, 0,   0, 0,   0, 255, 0, 0, 0,
                                         0,   0,   255, 0, 255, 0, 255, 0, 0,   0, 0, 0})},
        {"32-bit", bmp(3, 2, 32, 0, {}, {255, 255, 255, 9, 0, 0,   0, 9, 0,   0, 255, 9,
                                         0,   0,   255, 9, 0, 255, 0, 9, 255, 0, 0,   9})},
        {"8-bit", bmp(3, 2, 8, 0, pal, {3, 4, 0, 0, 0, 1, 2, 0})},
        {"4-bit", bmp(3, 2, 4, 0, pal, {0x34, 0x00, 0, 0, 0x01, 0x20, 0, 0})},
        {"16-bit 555", bmp(3, 2, 16, 0, {},
                           {0xFF, 0x7F, 0, 0, 0x00, 0x7C, 0, 0, 0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0, 0})},
        {"16-bit 565 fields",
         bmp(3, 2, 16, 3, {}, {0xFF, 0xFF, 0, 0, 0x00, 0xF8, 0, 0, 0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0, 0},
             {0xF800, 0x07E0, 0x001F})},
        {"RLE8", bmp(3, 2, 8, 1, pal, {1, 3, 1, 4, 1, 0, 0, 0, 0, 3, 0, 1, 2, 0, 0, 1})},
        {"RLE4", bmp(3, 2, 4, 2, pal, {2, 0x34, 1, 0x00, 0, 0, 0, 3, 0x01, 0x20, 0, 1})},
    };
    const std::vector<uint32_t> expected = {R, G, B, W, K, R};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bitmap b = decode_bmp(c.file);
        ASSERT_EQ(b.width(), 3);
        ASSERT_EQ(b.height(), 2);
        EXPECT_EQ(pixels_of(b), expected);
        // The measure of a file agrees with its picture without decoding it.
        const BmpMeasure m = measure_bmp(c.file);
        EXPECT_EQ((std::array{m.width, m.height}), (std::array{3, 2}));
        EXPECT_EQ(m.corner, R);
        // Uncompressed files with a colour table also read as indices into that table.
        const auto indexed = decode_bmp_indexed(c.file);
        const std::string name = c.name;
        ASSERT_EQ(indexed.has_value(), name == "8-bit" || name == "4-bit");
        if (indexed) {
            EXPECT_EQ(indexed->colours(), 5);
            EXPECT_EQ(indexed->pixel(2, 1), R);
            EXPECT_EQ(pixels_of(indexed->expanded()), expected);
        }
    }
}

TEST(BmpReader, TopDownAndMonochrome) {
    // Negative height: rows stored from the top.
    auto file = bmp(1, 2, 24, 0, {}, {0, 0, 255, 0, 255, 0, 0, 0});
    file[22] = 0xFE, file[23] = file[24] = file[25] = 0xFF;  // height -2
    EXPECT_EQ(pixels_of(decode_bmp(file)), (std::vector<uint32_t>{R, B}));
    EXPECT_EQ(measure_bmp(file).corner, R);

    // A 1-bit file with a two-entry table: pixel (0, 0) takes the second entry.
    const Bitmap mono = decode_bmp(bmp(10, 1, 1, 0, {0x000000, 0x336699}, {0b10000000, 0b01000000, 0, 0}));
    EXPECT_EQ(mono.pixel(0, 0), rgb(0x33, 0x66, 0x99));
    EXPECT_EQ(mono.pixel(1, 0), 0u);
    EXPECT_EQ(mono.pixel(9, 0), rgb(0x33, 0x66, 0x99));
}

TEST(BmpReader, CoreHeaderWithThreeByteColourTable) {
    // The 12-byte header of old files: 16-bit sizes and B, G, R table entries.
    std::vector<uint8_t> v{'B', 'M'};
    put32(v, 0);
    put32(v, 0);
    put32(v, 14 + 12 + 6);
    put32(v, 12);
    put16(v, 2);
    put16(v, 1);
    put16(v, 1);
    put16(v, 1);
    v.insert(v.end(), {0, 0, 0, 30, 20, 10});  // entry 1 is rgb(10, 20, 30)
    v.insert(v.end(), {0b01000000, 0, 0, 0});
    const Bitmap b = decode_bmp(v);
    EXPECT_EQ(pixels_of(b), (std::vector<uint32_t>{0, rgb(10, 20, 30)}));
}

TEST(BmpReader, DamagedFilesAreErrorsNotCrashes) {
    const auto good = bmp(3, 2, 24, 0, {}, std::vector<uint8_t>(24, 7));
    auto bad_magic = good;
    bad_magic[0] = 'X';
    auto huge = good;
    huge[18] = huge[19] = huge[20] = 0xFF, huge[21] = 0x7F;  // width 2^31-1
    auto bad_bpp = good;
    bad_bpp[28] = 7;
    auto bad_offset = good;
    bad_offset[10] = 0xF0, bad_offset[11] = 0xFF;
    const std::vector<uint8_t> truncated(good.begin(), good.begin() + 60);
    auto rle_wrong_bpp = bmp(3, 2, 24, 1, {}, {0, 1});
    const std::vector<std::vector<uint8_t>> files = {{},      {'B', 'M'}, bad_magic, huge,
                                                     bad_bpp, bad_offset, truncated, rle_wrong_bpp};
    const auto path = qz7::testing::own_temporary_folder() / "qz7_bmp_damaged_test.bmp";
    for (const auto& f : files) {
        EXPECT_THROW(decode_bmp(f), ImageError);
        EXPECT_THROW(measure_bmp(f), ImageError);
        // The same from the disk, mapped rather than read.
        std::FILE* out = std::fopen(path.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        if (!f.empty()) std::fwrite(f.data(), 1, f.size(), out);
        std::fclose(out);
        EXPECT_THROW(measure_bmp_file(path.string()), ImageError);
    }
    std::filesystem::remove(path);
    EXPECT_THROW(measure_bmp_file("/nonexistent/qz7.bmp"), ImageError);
    const auto paletted = bmp(3, 2, 8, 0, {0xFF0000}, {0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_THROW(decode_bmp_indexed(std::vector<uint8_t>(paletted.begin(), paletted.end() - 3)), ImageError);
    // An RLE file whose runs overflow the picture or stop early is drawn as far as it goes.
    const Bitmap partial = decode_bmp(bmp(2, 2, 8, 1, {0xFF0000}, {50, 0, 0, 2, 200, 200}));
    EXPECT_EQ(partial.pixel(0, 1), R);
}

TEST(BmpWriter, RoundTripsThroughTheReaderAndDisk) {
    Bitmap b(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) b.set_pixel(x, y, rgb(x * 50, y * 100, 7));
    EXPECT_EQ(pixels_of(decode_bmp(encode_bmp(b))), pixels_of(b));
    const auto path = qz7::testing::own_temporary_folder() / "qz7_bmp_writer_test.bmp";
    save_bmp_file(path.string(), b);
    EXPECT_EQ(pixels_of(load_image_file(path.string())), pixels_of(b));
    const BmpMeasure m = measure_bmp_file(path.string());
    EXPECT_EQ((std::array{m.width, m.height}), (std::array{5, 3}));
    EXPECT_EQ(m.corner, b.pixel(0, 0));
    std::filesystem::remove(path);
    EXPECT_THROW(load_image_file("/nonexistent/qz7.bmp"), ImageError);
}

TEST(BmpLoader, KeptDecodedFilesServeLaterLoadsUntilTheFileChanges) {
    const auto path = (qz7::testing::own_temporary_folder() / "qz7_bmp_kept_test.bmp").string();
    Bitmap first(4, 2, rgb(1, 2, 3));
    first.set_pixel(3, 1, rgb(4, 5, 6));
    save_bmp_file(path, first);
    const int64_t live = live_bitmap_count();
    keep_decoded_files(true);
    Bitmap loaded = load_image_file(path);
    EXPECT_EQ(kept_decoded_file_count(), 1);
    // A write to what a load gave is its own: the next load still gives the file's picture.
    loaded.set_pixel(3, 1, rgb(9, 9, 9));
    EXPECT_EQ(load_image_file(path).pixel(3, 1), rgb(4, 5, 6));
    // Each decoder keeps its own picture of the file.
    EXPECT_EQ(load_bmp_file(path).pixel(3, 1), rgb(4, 5, 6));
    EXPECT_EQ(kept_decoded_file_count(), 2);
    // The kept pictures are not counted as live; what the loads handed out is.
    EXPECT_EQ(live_bitmap_count(), live + 1);
    // A file written again is read again; one gone is an error as before.
    save_bmp_file(path, Bitmap(5, 2, rgb(7, 7, 7)));
    EXPECT_EQ(load_image_file(path).pixel(4, 1), rgb(7, 7, 7));
    std::filesystem::remove(path);
    EXPECT_THROW(load_image_file(path), ImageError);
    keep_decoded_files(false);
    EXPECT_EQ(kept_decoded_file_count(), 0);
    EXPECT_EQ(live_bitmap_count(), live + 1);
}

TEST(BmpWriter, PicturesOfFewColoursRoundTripAsPalettedFiles) {
    // 7 columns, so every stored row is padded; the top byte of a colour is not part of it.
    Bitmap b(7, 3, rgb(255, 0, 255));
    b.set_pixel(0, 0, rgb(10, 20, 30) | 0xFF000000u);
    b.set_pixel(6, 2, rgb(1, 2, 3));
    const auto paletted = IndexedBitmap::from(b);
    ASSERT_TRUE(paletted);
    EXPECT_EQ(paletted->colours(), 3);
    EXPECT_EQ(paletted->pixel(0, 0), rgb(10, 20, 30));
    const auto file = encode_bmp(*paletted);
    EXPECT_EQ(file.size(), 54u + 3 * 4 + 8 * 3);
    const auto back = decode_bmp_indexed(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->colours(), 3);
    EXPECT_EQ(back->palette(), paletted->palette());
    for (int y = 0; y < 3; ++y)
        EXPECT_TRUE(std::equal(back->row(y), back->row(y) + 7, paletted->row(y))) << "row " << y;
    EXPECT_EQ(decode_bmp(file).pixel(6, 2), rgb(1, 2, 3));

    Bitmap many(257, 1);
    for (int x = 0; x < 257; ++x) many.set_pixel(x, 0, rgb(x, x / 256, 0));
    EXPECT_FALSE(IndexedBitmap::from(many));

    // A full table of 256 colours met in a scrambled order, each twice and not always in the same
    // top byte: the table is in increasing order of colour and every pixel keeps its colour.
    Bitmap full(16, 32);
    for (int i = 0; i < 512; ++i)
        full.set_pixel(i % 16, i / 16, rgb((i * 37) % 256, 0, 9) | (i % 3 == 0 ? 0xFF000000u : 0u));
    const auto indexed = IndexedBitmap::from(full);
    ASSERT_TRUE(indexed);
    EXPECT_EQ(indexed->colours(), 256);
    EXPECT_EQ(std::adjacent_find(indexed->palette().begin(), indexed->palette().end(), std::greater_equal<>()),
              indexed->palette().end());
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_EQ(indexed->pixel(x, y), rgb_part(full.pixel(x, y))) << x << "," << y;
}

}  // namespace
}  // namespace plat::gfx
