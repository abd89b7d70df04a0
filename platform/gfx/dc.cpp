/*
 * Draws lines, polygons, rectangles, pies, regions and block copies in software on the bitmap a
 * device context has selected. Shapes take the pen, brush and modes held by the context, and their
 * colours pass through to_target once, so the inner loops write finished words. Polygons and
 * regions share one scan converter that yields horizontal spans, which fill_span clips and paints.
 * The blits first clip their rectangle to both bitmaps, then convert source words with
 * SourceConverter and read through SourceView, which copies the block when source and target are
 * the same bitmap. Drawing ends with touch on the bitmap, which is how a presenter learns of the
 * change.
 */
#include "platform/gfx/dc.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/gfx/pixel_rows.h"
#include "platform/gfx/text.h"

namespace plat::gfx {

// The colour loses its top byte here, while style and width are stored as given; the drawing code
// treats widths below 1 as 1.
PenRef create_pen(int style, int width, ColorRef color) {
    return std::make_shared<const Pen>(Pen{style, width, rgb_part(color)});
}
BrushRef create_solid_brush(ColorRef color) {
    return std::make_shared<const Brush>(Brush{BS_SOLID, rgb_part(color)});
}
// Made on the first call and shared from then on, which works because pens are immutable once
// made. The other stock objects below follow the same pattern.
PenRef black_pen() {
    static const PenRef pen = create_pen(PS_SOLID, 1, 0);
    return pen;
}
PenRef null_pen() {
    static const PenRef pen = create_pen(PS_NULL, 1, 0);
    return pen;
}
BrushRef white_brush() {
    static const BrushRef brush = create_solid_brush(rgb(255, 255, 255));
    return brush;
}
BrushRef null_brush() {
    static const BrushRef brush = std::make_shared<const Brush>(Brush{BS_NULL, 0});
    return brush;
}

// A new context starts on a one-pixel monochrome bitmap, so there is a target to draw on before a
// real one is selected.
Dc::Dc() : Dc(std::make_shared<Bitmap>(1, 1, 0, true), false) {}

Dc::Dc(BitmapRef bitmap, bool fixed)
    : bitmap_(std::move(bitmap)), fixed_(fixed), pen_(black_pen()), brush_(white_brush()) {}

// The context is bound to this bitmap for good: being fixed, it refuses any later selection of
// another one.
DcRef Dc::on_bitmap(BitmapRef bitmap) {
    return DcRef(new Dc(std::move(bitmap), true));
}

// Hands back the previous bitmap so that the caller can restore it. Null means nothing was
// changed, either because the context is fixed or because no bitmap was given.
BitmapRef Dc::select(BitmapRef bitmap) {
    if (fixed_ || !bitmap) return nullptr;
    std::swap(bitmap_, bitmap);
    return bitmap;
}
PenRef Dc::select(PenRef pen) {
    if (!pen) return nullptr;
    std::swap(pen_, pen);
    return pen;
}
BrushRef Dc::select(BrushRef brush) {
    if (!brush) return nullptr;
    std::swap(brush_, brush);
    return brush;
}
FontRef Dc::select(FontRef font) {
    // Asked through font(), so a context with no font selected reports the system font rather than
    // null. A null argument changes nothing and merely returns the current font.
    FontRef previous = this->font();
    if (font) font_ = std::move(font);
    return previous;
}
FontRef Dc::font() const {
    return font_ ? font_ : system_font();
}

int Dc::set_bk_mode(int mode) {
    return std::exchange(bk_mode_, mode);
}
ColorRef Dc::set_bk_color(ColorRef c) {
    // The top byte is cleared because SourceConverter compares this colour with source words whose
    // top byte is cleared too.
    return std::exchange(bk_color_, rgb_part(c));
}
ColorRef Dc::set_text_color(ColorRef c) {
    return std::exchange(text_color_, rgb_part(c));
}
int Dc::set_stretch_blt_mode(int mode) {
    return std::exchange(stretch_mode_, mode);
}
int Dc::set_poly_fill_mode(int mode) {
    return std::exchange(fill_mode_, mode);
}

namespace {

// A colour as the bitmap stores it: monochrome bitmaps hold black or white by brightness.
uint32_t to_target(const Bitmap& b, ColorRef c) {
    c = rgb_part(c);
    if (!b.is_monochrome()) return c;
    // The threshold is about half of the largest sum, 765: a grey of 128 sums to 384 and turns
    // white, one of 127 sums to 381 and turns black.
    return red_of(c) + green_of(c) + blue_of(c) >= 384 ? 0xFFFFFFu : 0u;
}

// Fills columns left up to but not including right, clipped to the bitmap. The value must already
// be in the bitmap's own form, and the caller reports the change with touch.
void fill_span(Bitmap& b, int y, int left, int right, uint32_t v) {
    if (y < 0 || y >= b.height()) return;
    left = std::max(left, 0);
    right = std::min(right, b.width());
    if (left >= right) return;
    std::fill(b.row(y) + left, b.row(y) + right, v);
}

// The first column whose centre lies at or right of x (kept inside the addressable range).
int pixel_column(double x) {
    // Column n has its centre at n + 0.5, so x = 2.5 gives 2 and x = 2.6 gives 3. The clamp keeps
    // the conversion to int defined for far-away crossings.
    return static_cast<int>(std::ceil(std::clamp(x, -1e9, 1e9) - 0.5));
}

// Rows outside [first_row, last_row) are not scanned, so far-away corners cost nothing.
std::vector<Region::Span> polygon_spans(std::span<const Point> pts, int fill_mode, int first_row,
                                        int last_row) {
    // For each row, the edges crossing its centre line are collected and sorted by x, and the
    // stretches between neighbouring crossings that count as inside become spans. The last point
    // is joined to the first, and fewer than three points enclose nothing.
    std::vector<Region::Span> spans;
    if (pts.size() < 3) return spans;
    int min_y = pts[0].y, max_y = pts[0].y;
    for (const Point& p : pts) min_y = std::min(min_y, p.y), max_y = std::max(max_y, p.y);
    min_y = std::max(min_y, first_row);
    max_y = std::min(max_y, last_row);
    struct Cross {
        double x;
        int dir;
    };
    std::vector<Cross> crossings;
    for (int y = min_y; y < max_y; ++y) {
        // Corners have whole coordinates, so a line at half a row cannot pass through one and no
        // corner is counted twice. Horizontal edges cannot cross it either; skipping them also
        // avoids a division by zero.
        const double yc = y + 0.5;
        crossings.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            const Point a = pts[i], b = pts[(i + 1) % pts.size()];
            if (a.y == b.y) continue;
            const bool down = b.y > a.y;
            const double y0 = down ? a.y : b.y, y1 = down ? b.y : a.y;
            if (yc < y0 || yc >= y1) continue;
            const double x =
                a.x + (yc - a.y) * (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y);
            crossings.push_back({x, down ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Cross& l, const Cross& r) { return l.x < r.x; });
        int winding = 0;
        // Stretch i lies between crossings i and i + 1. WINDING fills it while the directions so
        // far do not cancel out, any other mode when i is even. Two nested outlines running the
        // same way give windings 1, 2, 1, all filled, whereas the alternate rule leaves the middle
        // empty.
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].dir;
            const bool inside = fill_mode == WINDING ? winding != 0 : i % 2 == 0;
            if (!inside) continue;
            // A pixel belongs to the span when its centre does.
            const int left = pixel_column(crossings[i].x);
            const int right = pixel_column(crossings[i + 1].x);
            if (left < right) {
                // Stretches that touch or overlap after rounding are joined, so a pixel is listed
                // just once in its row.
                if (!spans.empty() && spans.back().y == y && spans.back().right >= left)
                    spans.back().right = std::max(spans.back().right, right);
                else
                    spans.push_back({y, left, right});
            }
        }
    }
    return spans;
}

// Evaluates a ternary raster operation bitwise on pattern, source and destination words.
inline uint32_t rop3(uint32_t index, uint32_t p, uint32_t s, uint32_t d) {
    // The index is a truth table: bit i is the result for pattern bit i >> 2, source bit (i >> 1)
    // & 1 and destination bit i & 1. In 0xCC the bits 2, 3, 6 and 7 are set, which are exactly
    // those with a source bit of 1, so the result is the source.
    uint32_t out = 0;
    for (uint32_t i = 0; i < 8; ++i) {
        if (!(index >> i & 1)) continue;
        out |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return out & 0x00FFFFFFu;
}

bool uses_source(uint32_t index) {
    // Compares each table entry for source 0 with its partner for source 1, two places higher; a
    // difference means the source matters. For 0xCC the result is 0x33, for 0xF0 (the pattern
    // alone) it is 0.
    return (((index >> 2) ^ index) & 0x33) != 0;
}

bool uses_destination(uint32_t index) {
    // The same test for the destination, whose partner entries are one place apart. 0xCC gives 0,
    // so a plain copy does not depend on what was there.
    return (((index >> 1) ^ index) & 0x55) != 0;
}

// Source words converted to the destination's kind (colour or monochrome).
struct SourceConverter {
    int mode;  // 0: as is, 1: colour to mono, 2: mono to colour
    ColorRef key, fore, back;
    SourceConverter(const Dc* src, const Dc& dst) : mode(0), key(0), fore(0), back(0) {
        // Operations without a source leave the converter in mode 0.
        if (!src) return;
        const bool sm = src->target().is_monochrome(), dm = dst.target().is_monochrome();
        // Going to monochrome, source pixels of the source context's background colour become
        // white and all others black, which is the usual way to make a mask. Going to colour,
        // black takes the target's text colour and white its background colour.
        if (!sm && dm) mode = 1, key = src->bk_color();
        if (sm && !dm) mode = 2, fore = dst.text_color(), back = dst.bk_color();
    }
    uint32_t operator()(uint32_t s) const {
        switch (mode) {
            case 1:
                return rgb_part(s) == key ? 0xFFFFFFu : 0u;
            case 2:
                return (s & 0xFFFFFFu) ? back : fore;
            default:
                return s & 0x00FFFFFFu;
        }
    }
};

// The block of the source that the blit reads, copied when source and destination share a bitmap.
struct SourceView {
    const uint32_t* base;
    int stride;
    std::vector<uint32_t> copy;
    SourceView(const Bitmap& src, const Bitmap* dst, const Rect& r) {
        // Within one bitmap the areas may overlap, and a row written early could be read again
        // later, so the block is copied before any write. With two different bitmaps the view
        // points straight into the source, which must then stay unwritten while the view is in
        // use.
        if (&src == dst) {
            copy.resize(static_cast<size_t>(r.width()) * static_cast<size_t>(r.height()));
            for (int y = r.top; y < r.bottom; ++y)
                std::copy(src.row(y) + r.left, src.row(y) + r.right,
                          copy.begin() + static_cast<ptrdiff_t>(y - r.top) * r.width());
            // Shifts the base so that row(y)[x] still takes source coordinates. For a block at
            // (10, 20) of width 5 the base is data - 110, and row(20)[10] is the first copied
            // word.
            base = copy.data() - r.left - static_cast<ptrdiff_t>(r.top) * r.width();
            stride = r.width();
        } else {
            base = src.row(0);
            stride = src.width();
        }
    }
    const uint32_t* row(int y) const { return base + static_cast<ptrdiff_t>(y) * stride; }
};

}  // namespace

ColorRef Dc::get_pixel(int x, int y) const {
    if (!bitmap_->contains(x, y)) return CLR_INVALID;
    // Real pixels come back with a top byte of 0, so they cannot be mistaken for CLR_INVALID.
    return rgb_part(bitmap_->pixel(x, y));
}

ColorRef Dc::set_pixel(int x, int y, ColorRef c) {
    if (!bitmap_->contains(x, y)) return CLR_INVALID;
    const uint32_t v = to_target(*bitmap_, c);
    bitmap_->set_pixel(x, y, v);
    bitmap_->touch();
    // Returns the colour actually stored, which on a monochrome bitmap is black or white rather
    // than the one asked for.
    return v;
}

Point Dc::move_to(int x, int y) {
    return std::exchange(position_, Point{x, y});
}

// Takes a colour already converted by to_target and leaves touch to the caller, so that a long
// line counts as a single change.
void Dc::stamp(int x, int y, int width, ColorRef c) {
    Bitmap& b = *bitmap_;
    if (width <= 1) {
        if (b.contains(x, y)) b.set_pixel(x, y, c);
        return;
    }
    // A round pen tip; width 2 is the 2x2 block up and left of the point.
    const int lo = -(width / 2), hi = lo + width;
    const double r = width / 2.0;
    for (int j = lo; j < hi; ++j)
        for (int i = lo; i < hi; ++i) {
            const double dx = i + 0.5 - (lo + hi) / 2.0, dy = j + 0.5 - (lo + hi) / 2.0;
            // Drops pixels whose centre is outside the circle. At width 4 a corner pixel is 1.5
            // off both ways, 4.5 against 4, and is left out. At width 2 the test is skipped and
            // the full block is drawn.
            if (width > 2 && dx * dx + dy * dy > r * r) continue;
            if (b.contains(x + i, y + j)) b.set_pixel(x + i, y + j, c);
        }
}

namespace {

std::function<void(const ShapeDrawn&)>& shape_observer() {
    static std::function<void(const ShapeDrawn&)> observer;
    return observer;
}

// The outline of a polygon is drawn by lines that are not observed one by one.
bool outlining_polygon = false;

}  // namespace

// One observer is held for the whole program: a new one replaces the last, and an empty one ends
// the observation.
void set_shape_observer(std::function<void(const ShapeDrawn&)> observer) { shape_observer() = std::move(observer); }

bool Dc::line_to(int x, int y) {
    // The position moves to the end point before anything else, so it advances even when the pen
    // is null and nothing is drawn.
    const Point from = std::exchange(position_, Point{x, y});
    // Observers are told before any drawing or clipping, so they also see lines of a null pen and
    // lines that miss the bitmap.
    if (shape_observer() && !outlining_polygon)
        shape_observer()({this, false, {from, Point{x, y}}, pen_->width, pen_->color});
    if (pen_->style == PS_NULL) return true;
    const uint32_t c = to_target(*bitmap_, pen_->color);
    const int width = std::max(pen_->width, 1);
    // Step along the major axis; the minor coordinate of step i is i * d_minor / d_major rounded half
    // up. Only the steps that can touch the bitmap are visited, however far away the ends are.
    const int64_t dx = int64_t{x} - from.x, dy = int64_t{y} - from.y;
    // Exactly one difference must be zero. A line of no length takes the general path, where no
    // step is visited and so no division by a zero length occurs; only a pen wider than 1 leaves a
    // dot.
    if ((dx == 0) != (dy == 0) && width <= 2) {
        // A straight line of a thin pen is one block: the steps from the start to the end point (the
        // end point left out by a one-pixel pen, capped by a wider one), each stamp reaching one pixel
        // up and left more for a pen of 2. Filled at once, it is the same pixels as stamp by stamp.
        const int64_t a = dx == 0 ? from.y : from.x, b = dx == 0 ? y : x;
        int64_t lo = std::min(a, b), hi = std::max(a, b);
        // Leaves out the end point at whichever side it lies. From 2 to 6 the columns 2 to 5 are
        // filled, from 6 to 2 the columns 3 to 6.
        if (width == 1) (b > a ? hi : lo) += b > a ? -1 : 1;
        const int64_t across = dx == 0 ? from.x : from.y;
        const int64_t reach = width - 1;
        // Brings the 64-bit coordinates back into int range; anything further out than one pixel
        // before the bitmap or its far edge is cut to there.
        const auto clamp = [](int64_t v, int64_t limit) { return static_cast<int>(std::clamp<int64_t>(v, -1, limit)); };
        const int64_t w = bitmap_->width(), h = bitmap_->height();
        const Rect block = dx == 0 ? Rect{clamp(across - reach, w), clamp(lo - reach, h), clamp(across + 1, w),
                                          clamp(hi + 1, h)}
                                   : Rect{clamp(lo - reach, w), clamp(across - reach, h), clamp(hi + 1, w),
                                          clamp(across + 1, h)};
        bitmap_->fill(block, c);
        bitmap_->touch();
        return true;
    }
    const bool x_major = std::abs(dx) >= std::abs(dy);
    const int64_t major = x_major ? std::abs(dx) : std::abs(dy),
                  minor = x_major ? std::abs(dy) : std::abs(dx);
    const int64_t major_step = (x_major ? dx : dy) < 0 ? -1 : 1,
                  minor_step = (x_major ? dy : dx) < 0 ? -1 : 1;
    const int64_t start = x_major ? from.x : from.y;
    // The visited range is wider than the bitmap by the pen width on both sides, because a thick
    // stamp centred outside can still reach in.
    const int64_t lo = -width, hi = (x_major ? bitmap_->width() : bitmap_->height()) + width;
    // Steps i in [0, major) with start + i * major_step inside [lo, hi).
    int64_t first = major_step > 0 ? lo - start : start - (hi - 1);
    int64_t last = major_step > 0 ? hi - 1 - start : start - lo;
    first = std::max<int64_t>(first, 0);
    // Stops one step before the end point, so a one-pixel pen leaves it to the next line that
    // starts there.
    last = std::min<int64_t>(last, major - 1);
    const int64_t minor_hi = (x_major ? bitmap_->height() : bitmap_->width()) + width;
    const int64_t minor_start = x_major ? from.y : from.x;
    for (int64_t i = first; i <= last; ++i) {
        const int64_t m = start + i * major_step;
        // For a line of 5 across and 2 down the offsets of steps 0 to 4 are (4i + 5) / 10, that is
        // 0, 0, 1, 1, 2. The 128-bit products are needed because twice the product of two
        // full-range differences does not fit in 64 bits.
        const auto offset = static_cast<int64_t>((__int128{2} * i * minor + major) / (__int128{2} * major));
        const int64_t n = minor_start + minor_step * offset;
        if (n < -width || n >= minor_hi) continue;
        stamp(static_cast<int>(x_major ? m : n), static_cast<int>(x_major ? n : m), width, c);
    }
    if (width > 1) stamp(x, y, width, c);  // geometric pens end with a round cap
    bitmap_->touch();
    return true;
}

bool Dc::polygon(std::span<const Point> points) {
    if (points.size() < 2) return false;
    if (shape_observer())
        shape_observer()({this, true, std::vector<Point>(points.begin(), points.end()), pen_->width, pen_->color});
    // The interior is filled first so that the outline, drawn afterwards, lies on top of it.
    if (brush_->style != BS_NULL) {
        const uint32_t c = to_target(*bitmap_, brush_->color);
        for (const Region::Span& s : polygon_spans(points, fill_mode_, 0, bitmap_->height()))
            fill_span(*bitmap_, s.y, s.left, s.right, c);
    }
    const Point saved = position_;
    // Starting from the last point makes the first line the closing edge. Each edge begins where
    // the one before ended, so the end points that a one-pixel pen omits are drawn by the
    // following edge. The context's own position is put back afterwards, and the flag keeps these
    // lines from being reported individually.
    position_ = points.back();
    outlining_polygon = true;
    for (const Point& p : points) line_to(p.x, p.y);
    outlining_polygon = false;
    position_ = saved;
    bitmap_->touch();
    return true;
}

bool Dc::rectangle(int left, int top, int right, int bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    const bool has_pen = pen_->style != PS_NULL;
    // Without a pen the filled area is one pixel smaller on the right and bottom: corners (0, 0)
    // and (10, 10) fill 9 by 9 pixels, with a pen 10 by 10 including the border.
    const Rect inner = has_pen ? Rect{left, top, right, bottom} : Rect{left, top, right - 1, bottom - 1};
    if (brush_->style != BS_NULL) fill_rect(*this, inner, *brush_);
    if (has_pen) {
        const int w = std::max(pen_->width, 1);
        const Brush border{BS_SOLID, pen_->color};
        // The border lies wholly inside the rectangle, and the limits keep its strips there when
        // the pen is thicker than the shape: at height 4 and width 6 the top and bottom strips
        // both cover rows 0 to 3.
        fill_rect(*this, {left, top, right, std::min(top + w, bottom)}, border);
        fill_rect(*this, {left, std::max(bottom - w, top), right, bottom}, border);
        fill_rect(*this, {left, top, std::min(left + w, right), bottom}, border);
        fill_rect(*this, {std::max(right - w, left), top, right, bottom}, border);
    }
    bitmap_->touch();
    return true;
}

namespace {

// A wedge of an ellipse in doubled coordinates about the ellipse's centre (y upwards), so that pixel
// centres, the centre and the radial points are all whole numbers and every test is exact.
struct Wedge {
    int64_t width, height;       // of the bounding rectangle
    int64_t sum_x, sum_y;        // left + right, top + bottom
    int64_t sx, sy, ex, ey;      // the two radial directions
    bool whole = false, reflex = false;

    Wedge(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
        : width(int64_t{right} - left), height(int64_t{bottom} - top), sum_x(int64_t{left} + right),
          sum_y(int64_t{top} + bottom) {
        // A pixel's centre is x + 0.5, doubled 2x + 1, and the doubled centre of the ellipse is
        // left + right, so their difference is whole. The y difference is taken the other way
        // round to point upwards, which makes a positive cross product an anticlockwise turn.
        sx = 2 * int64_t{x1} + 1 - sum_x, sy = sum_y - 2 * int64_t{y1} - 1;
        ex = 2 * int64_t{x2} + 1 - sum_x, ey = sum_y - 2 * int64_t{y2} - 1;
        const __int128 turn = cross(sx, sy, ex, ey), dot = static_cast<__int128>(sx) * ex + static_cast<__int128>(sy) * ey;
        // Radials in the same direction select the entire ellipse. A radial point exactly on the
        // centre does too, since both products are then 0.
        whole = turn == 0 && dot >= 0;
        // More than half a turn from the start radial to the end one (exactly half counts as less).
        reflex = turn < 0;
    }
    bool in_ellipse(int x, int y) const {
        const int64_t px = 2 * int64_t{x} + 1 - sum_x, py = sum_y - 2 * int64_t{y} - 1;
        // The ellipse equation multiplied out to avoid division. In a 4 by 4 rectangle at the
        // origin, pixel (0, 0) has offsets -3 and 3, and 144 + 144 exceeds 256, so it is outside;
        // pixel (1, 0) gives 16 + 144 and is inside.
        return static_cast<__int128>(px) * px * height * height + static_cast<__int128>(py) * py * width * width <=
               static_cast<__int128>(width) * width * height * height;
    }
    bool in_sweep(int x, int y) const {
        if (whole) return true;
        const int64_t px = 2 * int64_t{x} + 1 - sum_x, py = sum_y - 2 * int64_t{y} - 1;
        const bool after_start = cross(sx, sy, px, py) >= 0, before_end = cross(px, py, ex, ey) >= 0;
        // The sweep runs anticlockwise from start to end. Up to half a turn a point must satisfy
        // both sides; beyond that the excluded part is the smaller one, so satisfying either is
        // enough. Points on a radial belong to the sweep.
        return reflex ? after_start || before_end : after_start && before_end;
    }
    bool contains(int x, int y) const { return in_ellipse(x, y) && in_sweep(x, y); }
    static __int128 cross(int64_t ax, int64_t ay, int64_t bx, int64_t by) {
        return static_cast<__int128>(ax) * by - static_cast<__int128>(ay) * bx;
    }
};

// Beyond this size the exact tests could overflow; no picture of the game comes near it.
constexpr int64_t kLargestPie = int64_t{1} << 20;

}  // namespace

bool Dc::pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    if (right == left || bottom == top) return true;
    // Rejected before anything is drawn, unlike the empty rectangle above, which counts as
    // success.
    if (int64_t{right} - left > kLargestPie || int64_t{bottom} - top > kLargestPie) return false;
    const Wedge wedge(left, top, right, bottom, x1, y1, x2, y2);
    Bitmap& b = *bitmap_;
    const Rect area = intersect(Rect{left, top, right, bottom}, b.bounds());
    const bool fill = brush_->style != BS_NULL, outline = pen_->style != PS_NULL;
    const uint32_t fill_colour = fill ? to_target(b, brush_->color) : 0;
    const uint32_t pen_colour = outline ? to_target(b, pen_->color) : 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            if (!wedge.contains(x, y)) continue;
            // A pixel belongs to the outline when one of its four neighbours lies outside the
            // wedge, so the outline is one pixel thick whatever the pen width. The neighbours are
            // tested against the shape and not the clipped area, so no false edge appears where
            // the bitmap cuts the pie off.
            const bool edge = !wedge.contains(x - 1, y) || !wedge.contains(x + 1, y) || !wedge.contains(x, y - 1) ||
                              !wedge.contains(x, y + 1);
            if (edge && outline)
                b.set_pixel(x, y, pen_colour);
            else if (fill)
                b.set_pixel(x, y, fill_colour);
        }
    b.touch();
    return true;
}

// The argument is ignored; the result starts on its own one-pixel bitmap.
DcRef create_compatible_dc(const Dc*) {
    return std::make_shared<Dc>();
}

BitmapRef create_compatible_bitmap(const Dc& dc, int width, int height) {
    // Only a memory context that holds a monochrome bitmap passes that kind on. Negative sizes
    // become 0 below.
    const bool mono = dc.is_memory() && dc.target().is_monochrome();
    return std::make_shared<Bitmap>(std::max(width, 0), std::max(height, 0), 0, mono);
}

BitmapRef create_monochrome_bitmap(int width, int height) {
    return std::make_shared<Bitmap>(std::max(width, 0), std::max(height, 0), 0, true);
}

BitmapRef create_di_bitmap(const Dc&, const Bitmap& dib) {
    auto out = std::make_shared<Bitmap>(dib.width(), dib.height());
    const auto& src = dib.pixels();
    auto& dst = out->pixels();
    // Clears the top byte, so any alpha of the decoded picture is lost in the copy.
    for (size_t i = 0; i < src.size(); ++i) dst[i] = rgb_part(src[i]);
    return out;
}

bool bit_blt(Dc& dst, int x, int y, int w, int h, const Dc* src, int sx, int sy, uint32_t rop) {
    if (w < 0 || h < 0) return false;
    // The table index for rop3 is the third byte of the operation code: SRCCOPY, 0x00CC0020, gives
    // 0xCC.
    const uint32_t index = (rop >> 16) & 0xFF;
    const bool with_source = uses_source(index);
    if (with_source && !src) return false;
    Bitmap& d = dst.target();
    Rect r = intersect(rect_from_size(x, y, w, h), d.bounds());
    // Adding these offsets turns a target coordinate into a source one: with x = 10 and sx = 3, ox
    // is -7 and target column 12 reads source column 5. Subtracting them moves the source's bounds
    // into target coordinates for the clipping below.
    const int ox = sx - x, oy = sy - y;
    if (with_source) r = intersect(r, src->target().bounds().offset(-ox, -oy));
    // A blit that is clipped away entirely succeeds without touching the target.
    if (r.empty()) return true;
    const uint32_t pattern = dst.brush()->style == BS_NULL ? 0u : to_target(d, dst.brush()->color);

    if (!with_source && !uses_destination(index)) {
        // Black, white or the brush's colour: a fill.
        const uint32_t v = rop3(index, pattern, 0, 0);
        for (int yy = r.top; yy < r.bottom; ++yy) std::fill_n(d.row(yy) + r.left, r.width(), v);
        d.touch(r);
        return true;
    }
    if (!with_source) {
        for (int yy = r.top; yy < r.bottom; ++yy) {
            uint32_t* row = d.row(yy);
            for (int xx = r.left; xx < r.right; ++xx) row[xx] = rop3(index, pattern, 0, row[xx]);
        }
        d.touch(r);
        return true;
    }
    const SourceConverter convert(src, dst);
    // Must come before the first write to the target, since it is here that a blit within one
    // bitmap saves its source block.
    const SourceView view(src->target(), &d, r.offset(ox, oy));
    // The rows of the target one stride apart: one call that may copy shared pixels, not one a row.
    uint32_t* const first_row = d.row(r.top);
    const size_t stride = static_cast<size_t>(d.width());
    for (int yy = r.top; yy < r.bottom; ++yy) {
        uint32_t* row = first_row + static_cast<size_t>(yy - r.top) * stride;
        const uint32_t* srow = view.row(yy + oy) + ox;
        // Only a plain copy between bitmaps of the same kind may skip the per-pixel work; the mask
        // still clears the top byte, as rop3 does.
        if (rop == SRCCOPY && convert.mode == 0) {
            copy_row_masked(row + r.left, srow + r.left, r.width(), 0x00FFFFFFu);
        } else {
            for (int xx = r.left; xx < r.right; ++xx)
                row[xx] = rop3(index, pattern, convert(srow[xx]), row[xx]);
        }
    }
    d.touch(r);
    return true;
}

bool stretch_blt(Dc& dst, int x, int y, int w, int h, const Dc& src, int sx, int sy, int sw, int sh,
                 uint32_t rop) {
    if (w < 0 || h < 0 || sw < 0 || sh < 0) return false;
    if (w == 0 || h == 0 || sw == 0 || sh == 0) return true;
    // Equal sizes need no mapping, so this goes through bit_blt, which pairs the pixels one to
    // one.
    if (w == sw && h == sh) return bit_blt(dst, x, y, w, h, &src, sx, sy, rop);
    const uint32_t index = (rop >> 16) & 0xFF;
    Bitmap& d = dst.target();
    const Bitmap& s = src.target();
    const Rect r = intersect(rect_from_size(x, y, w, h), d.bounds());
    if (r.empty()) return true;
    // Source ranges per target column and row: [first, last) of the pixels that map onto it.
    auto range = [](int i, int dn, int sn) {
        // Shrinking 10 columns to 4 gives the blocks 0-2, 2-5, 5-7 and 7-10, ends excluded,
        // without gaps or overlaps. When enlarging, a block could come out empty, so it is given
        // at least one pixel: 2 columns to 4 gives 0, 0, 1, 1.
        const int64_t a = int64_t{i} * sn / dn;
        const int64_t b = std::max<int64_t>(int64_t{i + 1} * sn / dn, a + 1);
        return std::pair<int, int>{static_cast<int>(a), static_cast<int>(b)};
    };
    const int mode = dst.stretch_blt_mode();
    const SourceConverter convert(&src, dst);
    const Rect read = intersect(rect_from_size(sx, sy, sw, sh), s.bounds());
    if (read.empty()) return true;
    const SourceView view(s, &d, read);
    const uint32_t pattern = dst.brush()->style == BS_NULL ? 0u : to_target(d, dst.brush()->color);
    // The block of source pixels each target pixel is made of, clipped to the source read: one pixel
    // but where BLACKONWHITE and WHITEONBLACK combine every pixel that maps onto it (AND and OR).
    const bool combine = mode == BLACKONWHITE || mode == WHITEONBLACK;
    const auto clipped = [combine](std::pair<int, int> block, int from, int low, int high) {
        // Without combining, only the first pixel of the block is kept. The result may be empty
        // where the requested source lies outside its bitmap, which the loops below test for.
        if (!combine) block.second = block.first + 1;
        return std::pair<int, int>{std::max(block.first + from, low), std::min(block.second + from, high)};
    };
    // Worked out once, because the column mapping is the same in every row.
    std::vector<std::pair<int, int>> columns(static_cast<size_t>(r.width()));
    for (int tx = r.left; tx < r.right; ++tx)
        columns[static_cast<size_t>(tx - r.left)] = clipped(range(tx - x, w, sw), sx, read.left, read.right);
    // Instantiated for the source as it is and for each conversion, which the pixel loop then need
    // not tell apart.
    const auto paint = [&](auto convert_one, auto fold) {
        for (int ty = r.top; ty < r.bottom; ++ty) {
            const auto [row_a, row_b] = clipped(range(ty - y, h, sh), sy, read.top, read.bottom);
            // Target pixels with no source pixel behind them keep their old value.
            if (row_a >= row_b) continue;
            uint32_t* out = d.row(ty) + r.left;
            const uint32_t* first = view.row(row_a);
            for (size_t i = 0; i < columns.size(); ++i) {
                const auto [col_a, col_b] = columns[i];
                if (col_a >= col_b) continue;
                // Source pixels are converted before they are combined, so with a monochrome
                // source the AND or OR works on the text and background colours.
                uint32_t acc = convert_one(first[col_a]);
                for (int xx = col_a + 1; xx < col_b; ++xx) acc = fold(acc, convert_one(first[xx]));
                for (int yy = row_a + 1; yy < row_b; ++yy) {
                    const uint32_t* in = view.row(yy);
                    for (int xx = col_a; xx < col_b; ++xx) acc = fold(acc, convert_one(in[xx]));
                }
                out[i] = rop == SRCCOPY ? acc & 0x00FFFFFFu : rop3(index, pattern, acc, out[i]);
            }
        }
    };
    const auto both = [](uint32_t a, uint32_t b) { return a & b; };
    const auto either = [](uint32_t a, uint32_t b) { return a | b; };
    const auto as_is = [](uint32_t v) { return v & 0x00FFFFFFu; };
    // In modes other than the two combining ones each block is a single pixel, so the fold passed
    // here is not called and either would do.
    if (convert.mode == 0)
        mode == BLACKONWHITE ? paint(as_is, both) : paint(as_is, either);
    else
        mode == BLACKONWHITE ? paint(convert, both) : paint(convert, either);
    d.touch(r);
    return true;
}

bool transparent_blt(Dc& dst, int x, int y, int w, int h, const Dc& src, int sx, int sy, ColorRef key) {
    if (w < 0 || h < 0) return false;
    Bitmap& d = dst.target();
    const int ox = sx - x, oy = sy - y;
    const Rect r =
        intersect(intersect(rect_from_size(x, y, w, h), d.bounds()), src.target().bounds().offset(-ox, -oy));
    if (r.empty()) return true;
    const SourceConverter convert(&src, dst);
    const SourceView view(src.target(), &d, r.offset(ox, oy));
    // The key is compared with unconverted source words and without the top byte on both sides.
    // Conversion applies only to the pixels that are then written.
    key = rgb_part(key);
    for (int yy = r.top; yy < r.bottom; ++yy) {
        uint32_t* row = d.row(yy);
        const uint32_t* srow = view.row(yy + oy) + ox;
        for (int xx = r.left; xx < r.right; ++xx)
            if (rgb_part(srow[xx]) != key) row[xx] = convert(srow[xx]);
    }
    d.touch(r);
    return true;
}

bool fill_rect(Dc& dc, const Rect& r, const Brush& brush) {
    // A null brush draws nothing, so the bitmap's version is left alone as well.
    if (brush.style == BS_NULL) return true;
    Bitmap& b = dc.target();
    const uint32_t c = to_target(b, brush.color);
    for (int y = r.top; y < r.bottom; ++y) fill_span(b, y, r.left, r.right, c);
    b.touch(r);
    return true;
}

bool frame_rect(Dc& dc, const Rect& r, const Brush& brush) {
    // An empty rectangle has no frame and is reported as failure. The four strips, one pixel
    // thick, lie inside the rectangle and share their corners.
    if (r.empty()) return false;
    fill_rect(dc, {r.left, r.top, r.right, r.top + 1}, brush);
    fill_rect(dc, {r.left, r.bottom - 1, r.right, r.bottom}, brush);
    fill_rect(dc, {r.left, r.top, r.left + 1, r.bottom}, brush);
    fill_rect(dc, {r.right - 1, r.top, r.right, r.bottom}, brush);
    return true;
}

// One span for each row, in the same form polygon yields, so the other methods need not tell the
// shapes apart. An empty rectangle gives a region without spans.
Region Region::rect(const Rect& r) {
    Region out;
    if (r.empty()) return out;
    for (int y = r.top; y < r.bottom; ++y) out.spans_.push_back({y, r.left, r.right});
    return out;
}

// Coordinates of regions stay within the range the window system can address.
constexpr int kRegionLimit = 1 << 16;

Region Region::polygon(std::span<const Point> points, int fill_mode) {
    Region out;
    // The limit bounds the number of rows scanned, and with it the spans stored, for polygons with
    // very distant corners.
    out.spans_ = polygon_spans(points, fill_mode, -kRegionLimit, kRegionLimit);
    return out;
}

bool Region::contains(int x, int y) const {
    // Searches all spans in turn, so the cost grows with the height of the region.
    return std::any_of(spans_.begin(), spans_.end(),
                       [&](const Span& s) { return s.y == y && x >= s.left && x < s.right; });
}

Rect Region::bounds() const {
    if (spans_.empty()) return {};
    // Starts from the first span rather than from zeros, which would pull the origin into the box.
    // The bottom is exclusive, hence the y + 1.
    Rect r{spans_[0].left, spans_[0].y, spans_[0].right, spans_[0].y + 1};
    for (const Span& s : spans_) {
        r.left = std::min(r.left, s.left);
        r.right = std::max(r.right, s.right);
        r.top = std::min(r.top, s.y);
        r.bottom = std::max(r.bottom, s.y + 1);
    }
    return r;
}

bool fill_rgn(Dc& dc, const Region& region, const Brush& brush) {
    if (brush.style == BS_NULL) return true;
    Bitmap& b = dc.target();
    const uint32_t c = to_target(b, brush.color);
    for (const Region::Span& s : region.spans()) fill_span(b, s.y, s.left, s.right, c);
    // Marks the entire bitmap as changed, where fill_rect reports only its rectangle.
    b.touch();
    return true;
}

}  // namespace plat::gfx
