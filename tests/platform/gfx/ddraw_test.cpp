/*
 * Drives DirectDraw7 and its surfaces through fills, blits, colour keys, loss and restore, device
 * contexts, injected creation failures and BMP loading, and judges them by exact pixels and
 * HRESULTs. Blits and fills report trouble in the returned code, while surface creation, get_dc
 * and set_color_key throw ComError, so the two are checked differently. The Surfaces fixture
 * supplies a target and a sprite with known pixel counts. The file tests write their own bitmaps
 * and rewrite them midway to see when a picture is shared, detached or read again. Root creation
 * failures and the keeping of file pictures are set outside any object, so the tests using them
 * must leave them used up or switched off.
 */
#include "platform/gfx/ddraw.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include "tests/fixtures/own_temporary_folder.h"

namespace plat::ddraw {
namespace {

using gfx::rgb;

// SurfaceDesc takes height before width, so the arguments swap places here: offscreen(16, 8)
// describes a surface 16 wide and 8 high. The default caps combine to 0x840, the value other tests
// write out as a number.
SurfaceDesc offscreen(int w, int h, uint32_t caps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY) {
    return {DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_CKSRCBLT, h, w, caps, {}};
}

// GoogleTest builds a new fixture object for each test, so drawing or losing a surface in one test
// cannot affect the next. dd has to stay declared before target and sprite, because their
// initialisers call it and members are initialised in declaration order.
struct Surfaces : testing::Test {
    DirectDraw7 dd;
    SurfaceRef target = dd.create_surface(offscreen(8, 8));
    SurfaceRef sprite = dd.create_surface(offscreen(4, 4));
    const uint32_t key = rgb(255, 0, 255);
    // Must differ from both the key and white, so that count() can tell untouched target pixels
    // from copied ones.
    const uint32_t background = 0x00112233;

    void SetUp() override {
        target->blt_color_fill(nullptr, background);
        // Sprite: key colour in the corners and the left column, white inside.
        sprite->blt_color_fill(nullptr, rgb(255, 255, 255));
        // The right and bottom edges are exclusive, so this covers x = 0 and y = 0 to 3. The
        // sprite ends up with 4 key pixels and 12 white ones, the numbers the blit tests count on.
        const Rect left{0, 0, 1, 4};
        sprite->blt_color_fill(&left, key);
        // The low and high ends are equal, so the key matches one single colour rather than a
        // range.
        sprite->set_color_key(DDCKEY_SRCBLT, {key, key});
    }
    // Compares whole 32-bit words, so a pixel that differs only in its top byte is not counted.
    // The target has 64 pixels, which makes count(background) == 64 mean that nothing was drawn.
    int count(uint32_t v) const {
        const auto& p = target->pixels().pixels();
        return static_cast<int>(std::count(p.begin(), p.end(), v));
    }
};

TEST_F(Surfaces, InvalidRectanglesAreRefusedWithoutDrawing) {
    struct Case {
        int x, y;
        Rect src;
    };
    // The first three cases have a bad source with a target position that fits; the last two have
    // a good source that does not fit. At (5, 5) a 4x4 block would reach 9 on a target 8 wide.
    const Case cases[] = {
        {0, 0, {0, 0, 0, 4}},   // empty
        {0, 0, {3, 0, 1, 4}},   // inverted
        {0, 0, {0, 0, 5, 4}},   // outside the source
        {-1, 0, {0, 0, 4, 4}},  // outside the target: BltFast does not clip
        {5, 5, {0, 0, 4, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(target->blt_fast(c.x, c.y, *sprite, c.src, DDBLTFAST_WAIT), DDERR_INVALIDRECT);
        // Gives blt the same 4x4 place that blt_fast derives from x and y, so both calls face the
        // same fault. In the first three cases this rectangle is valid, and the refusal can come
        // only from the source.
        const Rect dest = gfx::rect_from_size(c.x, c.y, 4, 4);
        EXPECT_EQ(target->blt(&dest, *sprite, &c.src, DDBLT_WAIT), DDERR_INVALIDRECT);
    }
    // Overlaps the target in a 2x2 corner, so a fill that clipped would draw 4 pixels; the whole
    // call is refused instead.
    const Rect outside{6, 6, 9, 9};
    EXPECT_EQ(target->blt_color_fill(&outside, 0), DDERR_INVALIDRECT);
    // Checked once after all the refused calls, as a single stray pixel from any of them would
    // lower the count.
    EXPECT_EQ(count(background), 64);
}

TEST_F(Surfaces, KeyedAndUnkeyedBlitFlags) {
    const Rect all{0, 0, 4, 4};
    // Same size and place as the blt_fast call at (2, 2), so both paths must give the same picture
    // without stretching.
    const Rect at{2, 2, 6, 6};
    struct Case {
        bool fast;
        uint32_t flags;
        int keyed_pixels_copied;
    };
    // The key set in SetUp takes effect only when the flags ask for it: without the flag the 4 key
    // pixels are copied like any others, with it they are left out. The two calls have separate
    // flag sets, hence the fast member that picks the call.
    const Case cases[] = {
        {true, DDBLTFAST_WAIT, 4},
        {true, DDBLTFAST_WAIT | DDBLTFAST_SRCCOLORKEY, 0},
        {false, DDBLT_WAIT, 4},
        {false, DDBLT_WAIT | DDBLT_KEYSRC, 0},
    };
    for (const Case& c : cases) {
        // Wipes the previous case's pixels; otherwise key pixels from an unkeyed pass would still
        // be counted in the keyed one.
        target->blt_color_fill(nullptr, background);
        const HResult hr =
            c.fast ? target->blt_fast(2, 2, *sprite, all, c.flags) : target->blt(&at, *sprite, &all, c.flags);
        EXPECT_EQ(hr, DD_OK);
        EXPECT_EQ(count(key), c.keyed_pixels_copied) << std::hex << c.flags;
        EXPECT_EQ(count(rgb(255, 255, 255)), 12);
        // Target (2, 2) receives sprite (0, 0), which lies in the key column, so it shows the key
        // or the background depending on the flag.
        EXPECT_EQ(target->pixels().pixel(2, 2), c.keyed_pixels_copied ? key : background);
    }
    // A keyed blit from a surface without a key copies everything.
    SurfaceRef plain = dd.create_surface(offscreen(2, 2));
    plain->blt_color_fill(nullptr, key);
    EXPECT_EQ(target->blt_fast(0, 0, *plain, {0, 0, 2, 2}, DDBLTFAST_WAIT | DDBLTFAST_SRCCOLORKEY), DD_OK);
    // The loop drew from (2, 2) onwards, so (1, 1) was still background before this blit.
    EXPECT_EQ(target->pixels().pixel(1, 1), key);
}

TEST_F(Surfaces, FillMinusOneThenKeyedStretchKeepsTargetAndWhiteArt) {
    // A buffer filled with the raw word -1 and keyed on -1: only the filled pixels drop out, while white
    // art (0x00FFFFFF) survives because the key compares all 32 bits.
    SurfaceRef buffer = dd.create_surface(offscreen(8, 8));
    buffer->set_color_key(DDCKEY_SRCBLT, {0xFFFFFFFFu, 0xFFFFFFFFu});
    // The key is already set at this point and equals the fill value, yet it has no say in a fill:
    // the word is stored as given.
    EXPECT_EQ(buffer->blt_color_fill(nullptr, 0xFFFFFFFFu), DD_OK);
    EXPECT_EQ(buffer->pixels().pixel(0, 0), 0xFFFFFFFFu);
    // Covers the left 4 of 8 columns over the full height, leaving the right half at -1.
    const Rect art{0, 0, 4, 8};
    buffer->blt_color_fill(&art, rgb(255, 255, 255));
    const Rect half{0, 0, 4, 4};
    // A null source rectangle takes the whole buffer. Halving turns the 4 white columns into 2
    // columns of 4 rows, hence the 8 white pixels below, while columns 2 and 3 keep the
    // background.
    EXPECT_EQ(target->blt(&half, *buffer, nullptr, DDBLT_WAIT | DDBLT_KEYSRC), DD_OK);  // 8x8 -> 4x4
    EXPECT_EQ(count(rgb(255, 255, 255)), 8);
    EXPECT_EQ(target->pixels().pixel(1, 3), rgb(255, 255, 255));
    EXPECT_EQ(target->pixels().pixel(2, 0), background);
    EXPECT_EQ(count(0xFFFFFFFFu), 0);
}

TEST_F(Surfaces, LostSurfacesAndDeviceContexts) {
    // Loss belongs to the single surface: the target stays usable, but a blit that reads the lost
    // sprite fails and leaves the target's 64 background pixels alone.
    sprite->lose();
    EXPECT_EQ(sprite->is_lost(), DDERR_SURFACELOST);
    EXPECT_EQ(target->is_lost(), DD_OK);
    EXPECT_EQ(target->blt_fast(0, 0, *sprite, {0, 0, 4, 4}, DDBLTFAST_WAIT), DDERR_SURFACELOST);
    EXPECT_THROW(sprite->get_dc(), ComError);
    EXPECT_EQ(count(background), 64);
    EXPECT_EQ(sprite->restore(), DD_OK);
    // Reaches the surfaces created from this object, so both need their own restore before the
    // device context part can go on.
    dd.lose_all_surfaces();
    EXPECT_EQ(target->is_lost(), DDERR_SURFACELOST);
    EXPECT_EQ(sprite->is_lost(), DDERR_SURFACELOST);
    target->restore(), sprite->restore();

    // While this context is out, the target refuses blits as busy and refuses a second context.
    // Drawing through it lands directly in the surface's pixels, without waiting for the release.
    gfx::DcRef dc = target->get_dc();
    dc->set_pixel(0, 0, rgb(1, 2, 3));
    EXPECT_EQ(target->pixels().pixel(0, 0), rgb(1, 2, 3));
    EXPECT_EQ(target->blt_fast(0, 0, *sprite, {0, 0, 4, 4}, DDBLTFAST_WAIT), DDERR_SURFACEBUSY);
    try {
        target->get_dc();
        ADD_FAILURE();
    } catch (const ComError& e) {
        EXPECT_EQ(e.hr(), DDERR_DCALREADYCREATED);
    }
    // Ends the busy state; the same blit that was refused above now succeeds.
    target->release_dc(dc);
    EXPECT_EQ(target->blt_fast(0, 0, *sprite, {0, 0, 4, 4}, DDBLTFAST_WAIT), DD_OK);

    // Into a device context, stretched, with no key.
    auto mem = gfx::create_compatible_dc(nullptr);
    mem->select(std::make_shared<gfx::Bitmap>(8, 8));
    // Doubles the 4x4 sprite, so source column 0 fills x = 0 and 1, and x = 2 comes from white
    // column 1. The key pixels arrive although the sprite has a colour key, and they also show
    // that its picture outlasted the losses and restores above.
    sprite->blt_to_dc(*mem, nullptr, {0, 0, 8, 8});
    EXPECT_EQ(mem->get_pixel(1, 7), key);
    EXPECT_EQ(mem->get_pixel(2, 0), rgb(255, 255, 255));
}

TEST(DirectDraw, CreationRecordsCapsAndFailuresCanBeInjected) {
    DirectDraw7 dd;
    // The failure covers just the next creation, which is why the one after it goes through.
    dd.fail_next_creations(DDERR_OUTOFVIDEOMEMORY);
    const SurfaceDesc video = offscreen(16, 8, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_VIDEOMEMORY);
    try {
        dd.create_surface(video);
        ADD_FAILURE();
    } catch (const ComError& e) {
        EXPECT_EQ(e.hr(), DDERR_OUTOFVIDEOMEMORY);
    }
    SurfaceRef second = dd.create_surface(offscreen(16, 8));
    EXPECT_EQ(second->width(), 16);
    EXPECT_EQ(second->caps(), 0x840u);
    // Failed attempts are recorded too, in call order. The size is asserted, not merely expected,
    // because the lines below index into the list.
    ASSERT_EQ(dd.creations().size(), 2u);
    // 0x4040 is DDSCAPS_VIDEOMEMORY (0x4000) plus DDSCAPS_OFFSCREENPLAIN (0x40): the record keeps
    // what was requested even though no surface came of it.
    EXPECT_EQ(dd.creations()[0].desc.caps, 0x4040u);
    EXPECT_EQ(dd.creations()[0].result, DDERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(dd.creations()[1].result, DD_OK);

    // 0x200 is the primary surface bit, and such a surface may be described without a size. Only
    // one can exist at a time: a second request throws while this reference is held and succeeds
    // once it is reset.
    SurfaceRef primary = dd.create_surface({DDSD_CAPS, 0, 0, 0x4200, {}});
    EXPECT_THROW(dd.create_surface({DDSD_CAPS, 0, 0, 0x200, {}}), ComError);
    primary.reset();
    EXPECT_NO_THROW(dd.create_surface({DDSD_CAPS, 0, 0, 0x200, {}}));
    EXPECT_THROW(dd.create_surface({DDSD_CAPS, 0, 0, 0x840, {}}), ComError);  // no size
    // 32768 x 32768 is 2^30 pixels, or 4 GiB at 32 bits each, and must be refused.
    EXPECT_THROW(dd.create_surface(offscreen(1 << 15, 1 << 15)), ComError);
    EXPECT_EQ(dd.test_cooperative_level(), DD_OK);
    EXPECT_THROW(second->set_color_key(DDCKEY_DESTBLT, {}), ComError);
}

TEST(DirectDraw, RootCreationFailsOnlyAsInjected) {
    // The count of 1 is used up by the first call below, so no failure is left over for the second
    // call or for later tests.
    fail_directx_create(HRESULT_MOD_NOT_FOUND, 1);
    try {
        create_directx7();
        ADD_FAILURE();
    } catch (const ComError& e) {
        EXPECT_EQ(e.hr(), HRESULT_MOD_NOT_FOUND);
        EXPECT_EQ(std::string(e.what()), "0x8007007e  The specified module could not be found.");
    }
    auto dx = create_directx7();  // the retry after registering succeeds
    EXPECT_NE(dx->direct_draw_create(""), nullptr);
    EXPECT_THROW(dx->direct_draw_create("{00000000-0000-0000-0000-000000000001}"), ComError);
}

TEST(DirectDraw, SurfaceFromFileKeepsThePictureAndItsCornerColour) {
    DirectDraw7 dd;
    gfx::Bitmap sheet(6, 3, rgb(0, 128, 0));
    // Marks the last pixel of the last row, so a loader that flipped the rows or misread their
    // padding would put it elsewhere.
    sheet.set_pixel(5, 2, rgb(9, 8, 7));
    const auto path = (qz7::testing::own_temporary_folder() / "qz7_ddraw_sheet.bmp").string();
    gfx::save_bmp_file(path, sheet);
    SurfaceRef s = dd.create_surface_from_file(path, offscreen(6, 3));
    EXPECT_EQ(s->pixels().pixel(0, 0), rgb(0, 128, 0));
    EXPECT_EQ(s->pixels().pixel(5, 2), rgb(9, 8, 7));
    std::filesystem::remove(path);
    try {
        // The file is gone, and the load fails even though the same object read it before and s
        // still holds its surface.
        dd.create_surface_from_file(path, offscreen(6, 3));
        ADD_FAILURE();
    } catch (const ComError& e) {
        EXPECT_EQ(e.hr(), DDERR_NOTFOUND);
    }
}

TEST(DirectDraw, KeptFilePicturesServeLaterObjectsUntilTheFileChanges) {
    const auto path = (qz7::testing::own_temporary_folder() / "qz7_ddraw_kept.bmp").string();
    gfx::Bitmap first(4, 2, rgb(1, 2, 3));
    first.set_pixel(3, 1, rgb(4, 5, 6));
    gfx::save_bmp_file(path, first);  // 24 bits a pixel
    // A static switch shared by the whole process, so it is turned off again at the end of the
    // test.
    DirectDraw7::keep_file_pictures(true);
    {
        // Destroyed at the end of the block, so the later loads cannot be served from a picture
        // that this object alone held.
        DirectDraw7 reader;
        EXPECT_EQ(reader.create_surface_from_file(path, offscreen(4, 2))->pixels().pixel(3, 1), rgb(4, 5, 6));
    }
    // A later object, with the file unchanged, gets the same picture; its surface is its own to draw on.
    DirectDraw7 later;
    SurfaceRef kept = later.create_surface_from_file(path, offscreen(4, 2));
    EXPECT_EQ(kept->pixels().pixel(3, 1), rgb(4, 5, 6));
    // Draws on the surface only; the load after it must still show (4, 5, 6), which proves that
    // the kept picture was not touched.
    kept->pixels().set_pixel(3, 1, rgb(9, 9, 9));
    EXPECT_EQ(DirectDraw7().create_surface_from_file(path, offscreen(4, 2))->pixels().pixel(3, 1), rgb(4, 5, 6));
    // A file written again is read again.
    gfx::Bitmap second(5, 2, rgb(7, 7, 7));
    gfx::save_bmp_file(path, second);
    EXPECT_EQ(later.create_surface_from_file(path, offscreen(5, 2))->pixels().pixel(0, 0), rgb(7, 7, 7));
    DirectDraw7::keep_file_pictures(false);
    std::filesystem::remove(path);
}

// A paletted sheet of 7 x 5 on a key-coloured ground whose table holds the key twice (at 0 and 3), so
// keying must go by colour, not by index.
gfx::IndexedBitmap paletted_sheet() {
    gfx::IndexedBitmap sheet(7, 5);
    sheet.palette()[0] = rgb(255, 0, 255);
    sheet.palette()[1] = rgb(10, 20, 30);
    sheet.palette()[2] = rgb(200, 100, 0);
    sheet.palette()[3] = rgb(255, 0, 255);
    sheet.set_colours(4);
    // Row 0 gets the indices 0, 3, 2, 1, 0, 3, 2, so pixel (1, 0) has the key colour through index
    // 3 and (2, 0) uses index 2. The tests below rely on these positions.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) sheet.row(y)[x] = static_cast<uint8_t>((x * 3 + y * 5) % 4);
    return sheet;
}

TEST(PalettedSurfaces, BlitLikeTheirPictureInTheCommonFormat) {
    DirectDraw7 dd;
    const auto picture = std::make_shared<const gfx::IndexedBitmap>(paletted_sheet());
    const uint32_t flags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    // Both surfaces show the same 7x5 picture, one through indices and a palette, the other in
    // 32-bit pixels. The plain one serves as the reference for each blit.
    auto paletted = std::make_shared<Surface>(SurfaceDesc{flags, 5, 7, 0x840, {}}, picture);
    auto plain = std::make_shared<Surface>(SurfaceDesc{flags, 5, 7, 0x840, {}},
                                           std::make_shared<gfx::Bitmap>(picture->expanded()));
    const ColorKey key{rgb(255, 0, 255), rgb(255, 0, 255)};
    // The high end equals palette entry 1, so the range ends exactly on a colour that the sheet
    // uses.
    const ColorKey range{rgb(0, 0, 0), rgb(10, 20, 30)};
    struct Case {
        const char* name;
        std::optional<ColorKey> key;
        std::function<HResult(Surface& target, Surface& source)> blit;
    };
    const Rect whole{0, 0, 7, 5}, inner{1, 1, 6, 4};
    const Case cases[] = {
        {"fast", std::nullopt,
         [&](Surface& t, Surface& s) { return t.blt_fast(2, 3, s, whole, DDBLTFAST_WAIT); }},
        {"fast keyed", key,
         [&](Surface& t, Surface& s) {
             return t.blt_fast(2, 3, s, whole, DDBLTFAST_WAIT | DDBLTFAST_SRCCOLORKEY);
         }},
        {"fast keyed, inner block", key,
         [&](Surface& t, Surface& s) {
             return t.blt_fast(0, 0, s, inner, DDBLTFAST_WAIT | DDBLTFAST_SRCCOLORKEY);
         }},
        {"keyed by a range", range,
         [&](Surface& t, Surface& s) { return t.blt(&inner, s, &inner, DDBLT_WAIT | DDBLT_KEYSRC); }},
        {"stretched keyed", key,
         [&](Surface& t, Surface& s) {
             // 12 x 10 from a 7 x 5 source: rows double evenly, but columns scale by 12/7, so the
             // two paths must also agree on which source column each target pixel takes.
             const Rect big{1, 1, 13, 11};
             return t.blt(&big, s, nullptr, DDBLT_WAIT | DDBLT_KEYSRC);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A key stays on both surfaces until a later case replaces it; the first case runs with
        // none set.
        if (c.key)
            paletted->set_color_key(DDCKEY_SRCBLT, *c.key), plain->set_color_key(DDCKEY_SRCBLT, *c.key);
        SurfaceRef from_paletted = dd.create_surface(offscreen(14, 12));
        SurfaceRef from_plain = dd.create_surface(offscreen(14, 12));
        from_paletted->blt_color_fill(nullptr, 0x00445566);
        from_plain->blt_color_fill(nullptr, 0x00445566);
        ASSERT_EQ(c.blit(*from_paletted, *paletted), DD_OK);
        ASSERT_EQ(c.blit(*from_plain, *plain), DD_OK);
        EXPECT_EQ(from_paletted->pixels().pixels(), from_plain->pixels().pixels());
        // Guards against an empty pass, in which both blits draw nothing and the pictures match
        // for that reason.
        EXPECT_NE(from_plain->pixels().pixels(), gfx::Bitmap(14, 12, 0x00445566).pixels());
    }
    // Reading it leaves the source paletted.
    EXPECT_EQ(paletted->paletted(), picture.get());
    EXPECT_EQ(paletted->pixel(1, 0), rgb(255, 0, 255));
    // The sheet is 7 wide, so x = 7 is just outside; reading there gives CLR_INVALID rather than a
    // neighbouring byte.
    EXPECT_EQ(paletted->pixel(7, 0), gfx::CLR_INVALID);
    auto mem = gfx::create_compatible_dc(nullptr);
    mem->select(std::make_shared<gfx::Bitmap>(7, 5));
    paletted->blt_to_dc(*mem, nullptr, {0, 0, 7, 5});
    EXPECT_EQ(mem->get_pixel(1, 0), rgb(255, 0, 255));
    // A part is read from where it lies, however the copy is made.
    const gfx::Rect part{1, 0, 4, 3};
    paletted->blt_to_dc(*mem, &part, {4, 2, 7, 5});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(mem->get_pixel(4 + x, 2 + y), paletted->pixel(1 + x, y)) << x << "," << y;
    EXPECT_EQ(paletted->paletted(), picture.get());
}

TEST(PalettedSurfaces, FilesAreSharedUntilASurfaceIsWrittenOrTheFileChanges) {
    const auto dir = qz7::testing::own_temporary_folder();
    const auto path = (dir / "qz7_paletted_sheet.bmp").string();
    // Replaces the old contents. The temporary stream closes at the end of the statement, so the
    // bytes are in the file before the next load.
    auto write = [](const std::string& to, const std::vector<uint8_t>& bytes) {
        std::ofstream(to, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    gfx::IndexedBitmap sheet = paletted_sheet();
    write(path, gfx::encode_bmp(sheet));
    DirectDraw7 dd;
    SurfaceRef unit = dd.create_surface_from_file(path, offscreen(7, 5));
    // Only DDSD_CAPS is given, so the size comes from the file: 7 wide.
    SurfaceRef zoomless = dd.create_surface_from_file(path, {DDSD_CAPS, 0, 0, 0x840, {}});
    ASSERT_NE(unit->paletted(), nullptr);
    EXPECT_EQ(zoomless->paletted(), unit->paletted());
    EXPECT_EQ(zoomless->width(), 7);
    EXPECT_EQ(zoomless->pixel(6, 4), sheet.pixel(6, 4));

    // A write gives the written surface a picture of its own; the other keeps the file's.
    EXPECT_EQ(unit->blt_color_fill(nullptr, rgb(1, 1, 1)), DD_OK);
    EXPECT_EQ(unit->paletted(), nullptr);
    EXPECT_EQ(unit->pixel(0, 0), rgb(1, 1, 1));
    EXPECT_EQ(zoomless->pixel(0, 0), rgb(255, 0, 255));
    SurfaceRef again = dd.create_surface_from_file(path, offscreen(7, 5));
    // Loading after unit was filled still finds the file's own picture, so the write did not leak
    // into what is shared.
    EXPECT_EQ(again->paletted(), zoomless->paletted());
    gfx::DcRef dc = again->get_dc();
    dc->set_pixel(1, 1, rgb(9, 9, 9));
    again->release_dc(dc);
    EXPECT_EQ(again->paletted(), nullptr);
    EXPECT_EQ(again->pixel(1, 1), rgb(9, 9, 9));
    // Detaching copies the whole picture, so pixels next to the written one keep their colours.
    EXPECT_EQ(again->pixel(2, 1), sheet.pixel(2, 1));

    // A changed file is read again.
    sheet.palette()[2] = rgb(0, 0, 99);
    write(path, gfx::encode_bmp(sheet));
    SurfaceRef changed = dd.create_surface_from_file(path, offscreen(7, 5));
    EXPECT_NE(changed->paletted(), zoomless->paletted());
    EXPECT_EQ(changed->pixel(2, 0), rgb(0, 0, 99));  // index 2
    EXPECT_EQ(zoomless->pixel(2, 0), rgb(200, 100, 0));

    // Another size than the file's is stretched into the common format; so are files without a table.
    SurfaceRef stretched = dd.create_surface_from_file(path, offscreen(14, 10));
    EXPECT_EQ(stretched->paletted(), nullptr);
    // Both directions double, so target (13, 9) comes from source (6, 4), the last pixel.
    EXPECT_EQ(stretched->pixel(13, 9), sheet.pixel(6, 4));
    gfx::save_bmp_file(path, sheet.expanded());
    SurfaceRef true_colour = dd.create_surface_from_file(path, offscreen(7, 5));
    EXPECT_EQ(true_colour->paletted(), nullptr);
    EXPECT_EQ(true_colour->pixel(6, 4), sheet.pixel(6, 4));
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace plat::ddraw
