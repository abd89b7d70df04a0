/*
 * Paints a small test picture and checks a screenshot of it. paint builds the surfaces on first
 * use, then draws two colour-keyed sprites through a buffer, three lines of text and a stretched
 * checkerboard. check looks at chosen pixels and counts inked ones around the text. Both work from
 * the same position constants, but the sample points in check also depend on the offsets used in
 * paint, so change them together.
 */
#include "platform/demo/graphics_sample.h"

#include "platform/gfx/text.h"
#include "platform/gfx/window_dc.h"

namespace plat::demo {
namespace {

// Must differ from kSprite, or the squares would be keyed out along with their surroundings.
constexpr gfx::ColorRef kKey = gfx::rgb(255, 0, 255);
constexpr gfx::ColorRef kSprite = gfx::rgb(0, 200, 90);
constexpr gfx::ColorRef kBufferBack = gfx::rgb(60, 60, 60);
constexpr gfx::ColorRef kInk = gfx::rgb(255, 255, 255);
constexpr gfx::ColorRef kCheckA = gfx::rgb(230, 40, 40), kCheckB = gfx::rgb(250, 250, 250);

// Sprites: the sheet holds two 32x32 frames, each a 16x16 square in the middle of the key colour.
constexpr gfx::Point kSpriteAt{400, 20};    // client position of the buffer (96x48)
constexpr gfx::Point kStretchAt{520, 360};  // a 4x4 checkerboard stretched to 64x64
// One line of sample text: the font to create and the client rectangle its ink must stay within.
struct Line {
    const char* face;
    int height, weight;
    gfx::Rect rect;
};
constexpr Line kLines[] = {
    {"Arial", 16, gfx::FW_SEMIBOLD, {20, 20, 300, 44}},
    {"Times New Roman", 15, gfx::FW_NORMAL, {20, 60, 300, 84}},
    {"Courier New", 16, gfx::FW_NORMAL, {20, 100, 300, 124}},
};

}  // namespace

void GraphicsSample::make_surfaces() {
    const uint32_t flags = ddraw::DDSD_CAPS | ddraw::DDSD_WIDTH | ddraw::DDSD_HEIGHT | ddraw::DDSD_CKSRCBLT;
    const uint32_t caps = ddraw::DDSCAPS_OFFSCREENPLAIN | ddraw::DDSCAPS_SYSTEMMEMORY;
    // Height comes before width here: the sheet is 64 wide and 32 high, the buffer below 96 wide
    // and 48 high.
    sheet_ = dd_.create_surface({flags, 32, 64, caps, {}});
    sheet_->blt_color_fill(nullptr, kKey);
    for (int frame = 0; frame < 2; ++frame) {
        // The squares cover x 8 to 23 and 40 to 55, so pixel (0, 0) keeps the key colour that is
        // read back below.
        const gfx::Rect square = gfx::rect_from_size(frame * 32 + 8, 8, 16, 16);
        sheet_->blt_color_fill(&square, kSprite);
    }
    // The key is the colour of the sheet's top-left pixel, as the game takes it.
    const gfx::DcRef dc = sheet_->get_dc();
    const gfx::ColorRef key = dc->get_pixel(0, 0);
    sheet_->release_dc(dc);
    sheet_->set_color_key(ddraw::DDCKEY_SRCBLT, {key, key});
    buffer_ = dd_.create_surface({flags, 48, 96, caps, {}});
}

// Doesn't fill the window with background; check counts on the area around the text already having
// that colour.
void GraphicsSample::paint(ui::Window& window, gfx::ColorRef background) {
    if (!sheet_) make_surfaces();
    buffer_->blt_color_fill(nullptr, kBufferBack);
    // The frames go to x 0 and 40 of the buffer, leaving columns 32 to 39 bare between them. Keyed
    // pixels are skipped, so kBufferBack shows around each square.
    buffer_->blt_fast(0, 8, *sheet_, {0, 0, 32, 32}, ddraw::DDBLTFAST_WAIT | ddraw::DDBLTFAST_SRCCOLORKEY);
    buffer_->blt_fast(40, 8, *sheet_, {32, 0, 64, 32}, ddraw::DDBLTFAST_WAIT | ddraw::DDBLTFAST_SRCCOLORKEY);
    gfx::DcRef dc = gfx::get_dc(window);
    buffer_->blt_to_dc(*dc, nullptr, gfx::rect_from_size(kSpriteAt.x, kSpriteAt.y, 96, 48));

    dc->set_bk_mode(gfx::TRANSPARENT);
    dc->set_text_color(kInk);
    for (const Line& line : kLines) {
        gfx::LogFont lf;
        lf.face = line.face, lf.height = line.height, lf.weight = line.weight;
        const gfx::FontRef previous = dc->select(gfx::create_font(lf));
        gfx::Rect r = line.rect;
        gfx::draw_text(*dc, std::string(line.face) + " &Sample", r, gfx::DT_SINGLELINE | gfx::DT_VCENTER);
        // Puts the earlier font back, so the window's DC doesn't keep the sample's font selected.
        dc->select(previous);
    }

    gfx::DcRef checker = gfx::create_compatible_dc(dc.get());
    // The memory DC needs this 4x4 bitmap selected before the pixels are set, as they are stored
    // in it.
    checker->select(gfx::create_compatible_bitmap(*dc, 4, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) checker->set_pixel(x, y, (x + y) % 2 ? kCheckB : kCheckA);
    gfx::stretch_blt(*dc, kStretchAt.x, kStretchAt.y, 64, 64, *checker, 0, 0, 4, 4, gfx::SRCCOPY);
    (void)background;
}

// Returns one text for each failed check; an empty list means that everything matched.
std::vector<std::string> GraphicsSample::check(const gfx::Bitmap& shot, gfx::ColorRef background) const {
    std::vector<std::string> problems;
    auto expect = [&](const char* what, int x, int y, gfx::ColorRef c) {
        const gfx::ColorRef got = gfx::rgb_part(shot.pixel(x, y));
        if (got != c)
            problems.push_back(std::string(what) + " at " + std::to_string(x) + "," + std::to_string(y));
    };
    // Buffer point (16, 24) is the middle of the first square: 8 into the frame, 8 for the frame's
    // top and 8 more to the centre. The second lies 40 further right.
    expect("sprite", kSpriteAt.x + 16, kSpriteAt.y + 24, kSprite);
    expect("second sprite", kSpriteAt.x + 56, kSpriteAt.y + 24, kSprite);
    // Buffer point (2, 10) is (2, 2) within the first frame, outside its square, so it shows
    // whether the key was left out.
    expect("keyed-out sprite corner", kSpriteAt.x + 2, kSpriteAt.y + 10, kBufferBack);
    expect("buffer between sprites", kSpriteAt.x + 36, kSpriteAt.y + 24, kBufferBack);
    // Each checkerboard cell becomes 16x16, so offsets 8 and 24 hit the middle of the first two.
    // Offset 63 is the very last pixel, which shows that the stretch reaches the edge.
    expect("stretched cell (0,0)", kStretchAt.x + 8, kStretchAt.y + 8, kCheckA);
    expect("stretched cell (1,0)", kStretchAt.x + 24, kStretchAt.y + 8, kCheckB);
    expect("stretched cell (3,3)", kStretchAt.x + 63, kStretchAt.y + 63, kCheckA);
    for (const Line& line : kLines) {
        int ink = 0, stray = 0;
        // Looks 6 rows above and below the rectangle as well, to catch text that is too tall or
        // badly placed. Any colour other than the background counts as ink, so blended glyph edges
        // do too.
        for (int y = line.rect.top - 6; y < line.rect.bottom + 6; ++y)
            for (int x = line.rect.left; x < line.rect.right; ++x) {
                if (gfx::rgb_part(shot.pixel(x, y)) == background) continue;
                if (line.rect.contains({x, y}))
                    ++ink;
                else
                    ++stray;
            }
        // At least 60 inked pixels show that text was really drawn; a single one outside the
        // rectangle is a failure.
        if (ink < 60 || stray > 0)
            problems.push_back(std::string(line.face) + " text: " + std::to_string(ink) + " inked, " +
                               std::to_string(stray) + " outside");
    }
    return problems;
}

}  // namespace plat::demo
