/*
 * Checks the drawing and paging helpers that dialogs share. Most tests draw on small bitmaps in
 * memory, where each frame of a sheet has one flat colour equal to its number, so a single pixel
 * tells which frame landed there. Copies of the whole bitmap, taken before a drawing step, show
 * whether it changed or restored everything. The last tests need the main window, for its skin
 * lists and its DirectDraw surfaces.
 */
#include <gtest/gtest.h>

#include "dialogs/kit/arrow_pair.h"
#include "dialogs/kit/flag_strip.h"
#include "dialogs/kit/frame_copy.h"
#include "dialogs/kit/number_texts.h"
#include "dialogs/kit/paged_list.h"
#include "engine/core/failure.h"
#include "engine/game.h"
#include "platform/gfx/ddraw.h"
#include "tests/fixtures/campaign_builder.h"
#include "tests/fixtures/dialogs/dialog_fixture.h"

namespace qz7::test {
namespace {

using plat::gfx::Bitmap;
using plat::gfx::ColorRef;
using plat::gfx::Dc;
using plat::gfx::DcRef;
using plat::gfx::Rect;
using plat::gfx::rgb;

// The bitmap is handed straight to the DC and no other reference is kept here; tests get at it
// through `target()`.
DcRef memory_dc(int w, int h, ColorRef fill) {
    DcRef dc = plat::gfx::create_compatible_dc(nullptr);
    dc->select(std::make_shared<Bitmap>(w, h, fill));
    return dc;
}

// A sheet of `columns` x `rows` frames of w x h, frame k filled with colour k.
SkinSheet sheet_of(int columns, int rows, int w, int h) {
    // `k` counts from 0 but frames count from 1, hence colour `k + 1`. With 5 columns of 35 x 22,
    // `k` = 6 is column 1, row 1: the area from (35, 22) to (70, 44) gets colour 7.
    SkinSheet s;
    s.bitmap = std::make_shared<Bitmap>(columns * w, rows * h);
    for (int k = 0; k < columns * rows; ++k)
        s.bitmap->fill({k % columns * w, k / columns * h, k % columns * w + w, k / columns * h + h},
                       static_cast<ColorRef>(k + 1));
    s.dc = plat::gfx::create_compatible_dc(nullptr);
    // The DC and `s.bitmap` share one bitmap, so a test may repaint the bitmap later and the DC
    // shows the change.
    s.dc->select(s.bitmap);
    s.sprites = SpriteArray::make(s.bitmap->width(), s.bitmap->height(), w, h);
    return s;
}

// A page holds 12 entries. The page count is rounded up: 24 entries make 2 pages and 25 make 3. An
// empty list has 0 pages but still stands on page 1.
TEST(PagedListTest, PagesArrowsAndText) {
    struct Row {
        int32_t count, offset;
        int32_t pages, page;
        ArrowLook look;
        bool back, forward;
        const char* text;
    };
    // `both` appears for a middle page and also when there is nothing to turn; an idle arrow marks
    // the first or last of several pages. The text stays empty below two pages.
    const Row rows[] = {
        {0, 0, 0, 1, ArrowLook::both, false, false, ""},
        {12, 0, 1, 1, ArrowLook::both, false, false, ""},
        {13, 0, 2, 1, ArrowLook::upper_idle, false, true, "PAGE 1 OF 2"},
        {13, 12, 2, 2, ArrowLook::lower_idle, true, false, "PAGE 2 OF 2"},
        {24, 12, 2, 2, ArrowLook::lower_idle, true, false, "PAGE 2 OF 2"},
        {25, 12, 3, 2, ArrowLook::both, true, true, "PAGE 2 OF 3"},
        {25, 24, 3, 3, ArrowLook::lower_idle, true, false, "PAGE 3 OF 3"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.count) + " at " + std::to_string(r.offset));
        PagedList list{r.count, 12, r.offset};
        EXPECT_EQ(list.pages(), r.pages);
        EXPECT_EQ(list.current_page(), r.page);
        EXPECT_EQ(list.arrow_look(), r.look);
        EXPECT_EQ(list.page_text("PAGE", "OF"), r.text);
        // Turning a page changes `offset` as well as returning whether it could.
        EXPECT_EQ(list.page_back(), r.back);
        EXPECT_EQ(list.offset, r.back ? r.offset - 12 : r.offset);
        // Undoes the turn back so that the forward check starts from the row's own offset. For 25
        // entries at 12, back goes to 0, the reset returns to 12 and forward reaches 24.
        list.offset = r.offset;
        EXPECT_EQ(list.page_forward(), r.forward);
        EXPECT_EQ(list.offset, r.forward ? r.offset + 12 : r.offset);
    }
}

// Reals are cut to six significant digits, so 1234567 becomes 1.23457e+06. A changed value follows
// the old one in brackets; the comparison is made on the values and not on their texts, which is
// why 1 and the next float above it give "1[1]".
TEST(NumberTextsTest, IntegersRealsAndChangedValues) {
    EXPECT_EQ(integer_text(-42), "-42");
    EXPECT_EQ(real_text(0.1f), "0.1");
    EXPECT_EQ(real_text(2.5f), "2.5");
    EXPECT_EQ(real_text(1234567.0f), "1.23457e+06");
    EXPECT_EQ(real_text(3.0f), "3");
    EXPECT_EQ(changed_value_text(5, 5), "5");
    EXPECT_EQ(changed_value_text(5, 7), "5[7]");
    EXPECT_EQ(changed_value_text(1.5f, 1.5f), "1.5");
    EXPECT_EQ(changed_value_text(1.5f, 2.0f), "1.5[2]");
    // Reals that print alike still differ.
    EXPECT_EQ(changed_value_text(1.0f, 1.0000001f), "1[1]");
}

// Positions 0 and one past the cells draw nothing, change nothing and never throw.
TEST(KitPositionsTest, UndefinedPositionsDoNothing) {
    const SkinSheet flags = sheet_of(5, 2, 35, 22);
    const SkinSheet highlights = sheet_of(4, 2, 47, 34);
    const std::vector<Rect> cells = {{20, 20, 55, 42}, {74, 20, 109, 42}};
    // Positions count from 1, so with two cells 3 is the first one past the end. Highlight frame 7
    // exists in the 4 x 2 sheet, which leaves the position as the only wrong argument.
    for (int32_t position : {-1, 0, 3}) {
        SCOPED_TRACE(position);
        DcRef screen = memory_dc(200, 80, rgb(9, 9, 9));
        const Bitmap before = screen->target();
        FlagStrip strip;
        strip.make_save_area(*screen);
        EXPECT_NO_THROW(strip.draw_highlight(*screen, cells, position, highlights, 7));
        EXPECT_NO_THROW(strip.draw_unhighlight(*screen, cells, position));
        // The flag sheet has 10 frames, so its own "one past" is 11 and not 3.
        EXPECT_NO_THROW(draw_sheet_frame(*screen, 0, 0, flags, position == 3 ? 11 : position, false));
        EXPECT_EQ(screen->target().pixels(), before.pixels());
    }
}

TEST(FlagStripTest, HighlightIsSavedDrawnKeyedAndTakenBack) {
    const SkinSheet flags = sheet_of(5, 2, 35, 22);
    // Frame 7 covers x 94 to 141 and y 34 to 68. Taking 6 pixels off each side leaves a hole of 35
    // x 22, exactly one flag cell, so the ring lies wholly around the flag.
    SkinSheet highlights = sheet_of(4, 2, 47, 34);
    // The highlight frame 7 is a ring: its inside has the key colour of the sheet's pixel (0, 0).
    highlights.bitmap->fill({2 * 47 + 6, 34 + 6, 3 * 47 - 6, 2 * 34 - 6}, highlights.bitmap->pixel(0, 0));
    const std::vector<Rect> cells = {{20, 20, 55, 42}, {74, 20, 109, 42}};
    DcRef buffer = memory_dc(200, 80, rgb(9, 9, 9));
    // Entries go to the cells in order: cell 1 gets frame 3 and cell 2 gets frame 2, and the
    // pixels read back are those numbers.
    FlagStrip::draw_flags(*buffer, cells, {3, 2, 4}, *flags.dc, *flags.sprites);
    EXPECT_EQ(buffer->get_pixel(20, 20), 3u);
    EXPECT_EQ(buffer->get_pixel(74, 20), 2u);
    DcRef screen = memory_dc(200, 80, 0);
    plat::gfx::bit_blt(*screen, 0, 0, 200, 80, buffer.get(), 0, 0, plat::gfx::SRCCOPY);
    // A copy of the screen with flags but no highlight, which the end of the test must match pixel
    // by pixel.
    const Bitmap shown = screen->target();
    FlagStrip strip;
    // Must come before the highlight: the pixels it covers are kept there for `draw_unhighlight`
    // to put back.
    strip.make_save_area(*screen);
    strip.draw_highlight(*screen, cells, 2, highlights, 7);
    EXPECT_EQ(screen->get_pixel(74 - 6, 20 - 6), 7u) << "the ring";
    EXPECT_EQ(screen->get_pixel(80, 25), 2u) << "the flag shows through the key colour";
    EXPECT_EQ(buffer->get_pixel(74 - 6, 20 - 6), rgb(9, 9, 9)) << "the buffer never holds the highlight";
    strip.draw_unhighlight(*screen, cells, 2);
    EXPECT_EQ(screen->target().pixels(), shown.pixels());
}

// The arrows' picture is 20 x 36, and the pressed pictures are 15 and 21 high, together 36. The
// split is therefore at y 50 + 15 = 65.
TEST(ArrowPairTest, TheSplitFollowsThePressedUpperArrow) {
    ArrowPair pair;
    pair.small_arrows = std::make_shared<Bitmap>(20, 36, 1);
    pair.small_down_arrowa = std::make_shared<Bitmap>(20, 15, 2);
    pair.small_down_arrowb = std::make_shared<Bitmap>(20, 21, 3);
    const plat::gfx::Point at{100, 50};
    // Edges belong to neither half: x 100 and 120, the split at y 65 and the bottom at y 86 all
    // give `none`. The upper half answers at y 51 and 64, the lower at 66 and 85.
    struct Row {
        int x, y;
        ArrowHalf half;
    } rows[] = {{110, 51, ArrowHalf::up},   {110, 64, ArrowHalf::up},     {110, 65, ArrowHalf::none},
                {110, 66, ArrowHalf::down}, {110, 85, ArrowHalf::down},   {110, 86, ArrowHalf::none},
                {100, 60, ArrowHalf::none}, {119, 70, ArrowHalf::down},   {120, 70, ArrowHalf::none}};
    for (const Row& r : rows) EXPECT_EQ(pair.half_at(at, r.x, r.y), r.half) << r.x << "," << r.y;
    DcRef screen = memory_dc(200, 120, 0);
    bool up = false, down = false;
    pair.press(*screen, at, ArrowHalf::down, up, down);
    EXPECT_TRUE(down);
    EXPECT_FALSE(up);
    // The pressed lower picture starts exactly at the split; the row above it keeps the screen's
    // 0.
    EXPECT_EQ(screen->get_pixel(100, 65), 3u);
    EXPECT_EQ(screen->get_pixel(100, 64), 0u);
    pair.press(*screen, at, ArrowHalf::none, up, down);
    EXPECT_FALSE(up);
}

class KitOnTheMainWindow : public DialogTest {};

// The same name resolves differently by state: the plain folder before a game, then the folder of
// the side to move. Asking for `SkinList::base` passes over the side, and a name not in the list
// throws.
TEST_F(KitOnTheMainWindow, SkinsComeFromTheListOfTheSideToMove) {
    EXPECT_EQ(skin_path(main(), "okay_message_dialog_1.bmp"), "Interface\\okay_message_dialog_1.bmp");
    EXPECT_THROW(skin_path(main(), "no_such_dialog.bmp"), RuntimeFailure);
    start_game(qz7::testing::CampaignBuilder().build(), true);
    EXPECT_EQ(skin_path(main(), "okay_message_dialog_1.bmp"), "Interface\\B\\okay_message_dialog_1.bmp");
    EXPECT_EQ(skin_path(main(), "flag_highlight_sprites.bmp", SkinList::base),
              "Interface\\flag_highlight_sprites.bmp");
    // Only the turn changes, with no new game, so the side must be looked up at the time of the
    // call.
    main().game->campaign->set_axis_turn(false);
    EXPECT_EQ(skin_path(main(), "okay_message_dialog_1.bmp"), "Interface\\A\\okay_message_dialog_1.bmp");
}

TEST_F(KitOnTheMainWindow, FrameCopyIsKeyedOnTheBlocksCornerAndSkippedWhileSurfacesAreLost) {
    plat::ddraw::SurfaceDesc desc;
    // The flags say which fields of the description are filled in, so they must match the
    // assignments that follow.
    desc.flags = plat::ddraw::DDSD_CAPS | plat::ddraw::DDSD_WIDTH | plat::ddraw::DDSD_HEIGHT;
    desc.caps = plat::ddraw::DDSCAPS_OFFSCREENPLAIN;
    desc.width = 40;
    desc.height = 10;
    const plat::ddraw::SurfaceRef sheet = main().dd->create_surface(desc);
    // Frame 2 (20 x 10 at x 20): a key colour with a 4 x 4 mark in it.
    sheet->pixels().fill({20, 0, 40, 10}, rgb(1, 2, 3));
    // The mark is 4 right and 2 down from the frame's corner, so a copy to (10, 10) puts it at
    // (14, 12). The key is the colour of that frame's own corner, not of the sheet's.
    sheet->pixels().fill({24, 2, 28, 6}, rgb(200, 0, 0));
    const SpriteArray frames = SpriteArray::make(40, 10, 20, 10);
    DcRef target = memory_dc(50, 50, rgb(0, 0, 90));
    copy_sheet_frame(main(), *sheet, frames, 2, 20, 10, *target, 10, 10);
    EXPECT_EQ(target->get_pixel(14, 12), rgb(200, 0, 0));
    EXPECT_EQ(target->get_pixel(10, 10), rgb(0, 0, 90)) << "the key colour is left out";
    // Counted before `untouched` is made. One more at the end is that target; a second would mean
    // the skipped copy had left a DC behind.
    const int64_t dcs = plat::gfx::live_dc_count();
    main().dd->lose_all_surfaces();
    DcRef untouched = memory_dc(50, 50, rgb(0, 0, 90));
    copy_sheet_frame(main(), *sheet, frames, 2, 20, 10, *untouched, 10, 10);
    EXPECT_EQ(untouched->get_pixel(14, 12), rgb(0, 0, 90));
    EXPECT_EQ(plat::gfx::live_dc_count(), dcs + 1) << "only the test's own target is still alive";
    // Frames count from 1 and the sheet has two, so 0 and 3 lie just outside; these calls only
    // have to return.
    for (int32_t frame : {0, 3}) copy_sheet_frame(main(), *sheet, frames, frame, 20, 10, *untouched, 10, 10);
}

}  // namespace
}  // namespace qz7::test
