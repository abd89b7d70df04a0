#pragma once
// Device contexts: a drawing state (bitmap, pen, brush, font, colours, modes, current position) over a
// bitmap, and the block transfers, pixel, line and area operations the game draws with.
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/gfx/bitmap.h"

namespace plat::gfx {

class Font;
using FontRef = std::shared_ptr<const Font>;

// Raster operations (the source ones, and the pattern/destination ones that appear with them).
constexpr uint32_t SRCCOPY = 0x00CC0020;
constexpr uint32_t SRCPAINT = 0x00EE0086;
constexpr uint32_t SRCAND = 0x008800C6;
constexpr uint32_t SRCINVERT = 0x00660046;
constexpr uint32_t SRCERASE = 0x00440328;
constexpr uint32_t NOTSRCCOPY = 0x00330008;
constexpr uint32_t NOTSRCERASE = 0x001100A6;
constexpr uint32_t MERGECOPY = 0x00C000CA;
constexpr uint32_t MERGEPAINT = 0x00BB0226;
constexpr uint32_t PATCOPY = 0x00F00021;
constexpr uint32_t PATPAINT = 0x00FB0A09;
constexpr uint32_t PATINVERT = 0x005A0049;
constexpr uint32_t DSTINVERT = 0x00550009;
constexpr uint32_t BLACKNESS = 0x00000042;
constexpr uint32_t WHITENESS = 0x00FF0062;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Stretch modes; a new device context shrinks with BLACKONWHITE.
constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;

// Polygon fill modes.
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

// Pen and brush styles.
constexpr int PS_SOLID = 0;
constexpr int PS_NULL = 5;
constexpr int BS_SOLID = 0;
constexpr int BS_NULL = 1;

struct Pen {
    int style = PS_SOLID;
    int width = 1;
    ColorRef color = 0;
};
struct Brush {
    int style = BS_SOLID;
    ColorRef color = 0;
};
using PenRef = std::shared_ptr<const Pen>;
using BrushRef = std::shared_ptr<const Brush>;

PenRef create_pen(int style, int width, ColorRef color);
BrushRef create_solid_brush(ColorRef color);
// The stock objects a new device context starts with.
PenRef black_pen();
PenRef null_pen();
BrushRef white_brush();
BrushRef null_brush();

class Dc;
using DcRef = std::shared_ptr<Dc>;

class Dc {
  public:
    // A memory device context; like GDI, it starts with a 1x1 monochrome bitmap selected.
    Dc();
    // A device context bound for its whole life to one bitmap (a window's backing store, a surface).
    static DcRef on_bitmap(BitmapRef bitmap);

    bool is_memory() const { return !fixed_; }
    const BitmapRef& bitmap() const { return bitmap_; }
    Bitmap& target() { return *bitmap_; }
    const Bitmap& target() const { return *bitmap_; }

    // SelectObject: each returns the object it replaces. A bound device context refuses bitmaps (null).
    BitmapRef select(BitmapRef bitmap);
    PenRef select(PenRef pen);
    BrushRef select(BrushRef brush);
    FontRef select(FontRef font);
    const PenRef& pen() const { return pen_; }
    const BrushRef& brush() const { return brush_; }
    // The selected font; the system font when none was selected.
    FontRef font() const;

    int set_bk_mode(int mode);
    int bk_mode() const { return bk_mode_; }
    ColorRef set_bk_color(ColorRef c);
    ColorRef bk_color() const { return bk_color_; }
    ColorRef set_text_color(ColorRef c);
    ColorRef text_color() const { return text_color_; }
    int set_stretch_blt_mode(int mode);
    int stretch_blt_mode() const { return stretch_mode_; }
    int set_poly_fill_mode(int mode);
    int poly_fill_mode() const { return fill_mode_; }

    // COLORREF of a pixel (top byte 0); CLR_INVALID outside the bitmap.
    ColorRef get_pixel(int x, int y) const;
    // The colour set, or CLR_INVALID outside the bitmap.
    ColorRef set_pixel(int x, int y, ColorRef c);

    // Lines with the selected pen from the current position; the end point is not drawn.
    Point move_to(int x, int y);
    bool line_to(int x, int y);
    Point current_position() const { return position_; }
    // Interior with the selected brush by the fill mode, outline with the selected pen.
    bool polygon(std::span<const Point> points);
    // Border with the pen inside the rectangle, interior with the brush; a null pen leaves the right
    // column and bottom row untouched, as GDI does.
    bool rectangle(int left, int top, int right, int bottom);
    // The wedge of the ellipse inscribed in the rectangle (right column and bottom row outside it)
    // from the radial through (x1, y1) counter-clockwise to the radial through (x2, y2), radials from
    // the rectangle's centre; two radials in one direction give the whole ellipse. Interior with the
    // brush, a one-pixel outline with the pen; points on a radial belong to the wedge.
    bool pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);

  private:
    explicit Dc(BitmapRef bitmap, bool fixed);
    void stamp(int x, int y, int width, ColorRef c);

    BitmapRef bitmap_;
    bool fixed_ = false;
    PenRef pen_;
    BrushRef brush_;
    FontRef font_;
    int bk_mode_ = OPAQUE;
    ColorRef bk_color_ = rgb(255, 255, 255);
    ColorRef text_color_ = 0;
    int stretch_mode_ = BLACKONWHITE;
    int fill_mode_ = ALTERNATE;
    Point position_;
    LiveCount<Dc> live_;
};

// Device contexts alive now.
inline int64_t live_dc_count() {
    return LiveCount<Dc>::live();
}

// CreateCompatibleDC: every device context draws the same 32-bit words, so the reference changes nothing.
DcRef create_compatible_dc(const Dc* reference);
// CreateCompatibleBitmap: colour, except for a memory context that still holds a monochrome bitmap.
BitmapRef create_compatible_bitmap(const Dc& dc, int width, int height);
// CreateBitmap(w, h, 1, 1): a monochrome mask, all black.
BitmapRef create_monochrome_bitmap(int width, int height);
// CreateDIBitmap with CBM_INIT: a device bitmap holding the picture's colours.
BitmapRef create_di_bitmap(const Dc& dc, const Bitmap& dib);

// BitBlt. Source and destination are clipped to their bitmaps; pixels with no source stay as they are.
// Colour to monochrome: the source's background colour becomes white, all else black. Monochrome to
// colour: white becomes the destination's background colour, black its text colour.
bool bit_blt(Dc& dst, int x, int y, int w, int h, const Dc* src, int sx, int sy, uint32_t rop);
// StretchBlt by nearest source pixel; when shrinking, the pixels that fall on one target pixel are
// combined by the destination's stretch mode (BLACKONWHITE: AND, WHITEONBLACK: OR, else the first).
bool stretch_blt(Dc& dst, int x, int y, int w, int h, const Dc& src, int sx, int sy, int sw, int sh,
                 uint32_t rop);
// A copy that leaves the target unchanged where the source colour (low 24 bits) equals the key.
bool transparent_blt(Dc& dst, int x, int y, int w, int h, const Dc& src, int sx, int sy, ColorRef key);

bool fill_rect(Dc& dc, const Rect& r, const Brush& brush);
bool frame_rect(Dc& dc, const Rect& r, const Brush& brush);

// A set of pixels: rectangles and polygons (filled by ALTERNATE or WINDING), as spans per row.
class Region {
  public:
    static Region rect(const Rect& r);
    static Region polygon(std::span<const Point> points, int fill_mode);
    bool contains(int x, int y) const;
    Rect bounds() const;
    bool empty() const { return spans_.empty(); }
    struct Span {
        int y, left, right;
    };
    const std::vector<Span>& spans() const { return spans_; }

  private:
    std::vector<Span> spans_;
};

bool fill_rgn(Dc& dc, const Region& region, const Brush& brush);

// One line (two points) or polygon as a test sees it, with the pen it was drawn with.
struct ShapeDrawn {
    const Dc* dc = nullptr;
    bool polygon = false;
    std::vector<Point> points;
    int pen_width = 0;
    ColorRef pen_color = 0;
};
// Called for every LineTo and Polygon; none by default.
void set_shape_observer(std::function<void(const ShapeDrawn&)> observer);

}  // namespace plat::gfx
