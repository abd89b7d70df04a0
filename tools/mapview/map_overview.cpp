/*
 * Paints a campaign map into an RGB image in passes, cuts a window out of such an image and writes
 * it as PNG. Geometry turns cell coordinates into pixel centres, and Canvas does the drawing and
 * drops what falls outside the image. The passes paint over each other, so their order matters:
 * ground first, then borders and coasts, then rivers and rails, and at last the boxes for
 * resources and units. Rendering and cropping must use the same cell size, because the crop
 * recomputes pixel positions from it.
 */
#include "tools/mapview/map_overview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "tools/campaign/derive.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wcast-qual"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuseless-cast"
#endif
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace qz7::mapview {
namespace {

using campaign::Direction;
using campaign::neighbour;

// Channels are ints so that blending can multiply them by percentages; they are narrowed to bytes
// when a pixel is stored.
struct Rgb {
    int r, g, b;
};

constexpr Rgb kSea{70, 110, 170};
constexpr Rgb kBorder{20, 20, 20};
constexpr Rgb kCoastLine{30, 60, 110};
constexpr Rgb kRiver{40, 90, 210};
constexpr Rgb kRail{60, 50, 50};

// Ground colours by terrain id (0 open ground); ids without a colour of their own stay open ground.
Rgb terrain_colour(int32_t id) {
    switch (id) {
        case 1: return {62, 118, 62};     // forest
        case 2: return {100, 150, 140};   // marsh
        case 5: return {186, 168, 112};   // hill
        case 6: return {140, 118, 100};   // mountain
        case 8: return {228, 206, 146};   // desert
        default: return {164, 196, 118};  // open ground
    }
}

// A colour per country so neighbours read apart; the majors' colours are chosen, the rest spread.
Rgb country_colour(int32_t id) {
    static constexpr std::array<Rgb, 10> kFixed{{{0, 0, 0},
                                                 {200, 60, 60},     // United Kingdom
                                                 {70, 100, 220},    // France
                                                 {60, 170, 80},     // Italy
                                                 {60, 150, 60},     // Russia
                                                 {90, 140, 200},    // United States
                                                 {90, 90, 90},      // Germany
                                                 {200, 180, 60},    // Austria-Hungary
                                                 {190, 120, 60},    // Ottoman Empire
                                                 {160, 160, 160}}};
    if (id >= 0 && id < static_cast<int32_t>(kFixed.size())) return kFixed[static_cast<size_t>(id)];
    // Multiplying by a large odd constant scatters neighbouring ids, and each channel takes other
    // bits of the product, limited to 80..229. Id 10 gives 774553834 after wrapping at 32 bits,
    // hence {114, 180, 198}. The same id always gets the same colour, and negative ids also end up
    // here.
    const auto h = static_cast<uint32_t>(id) * 2654435761u;
    return {80 + static_cast<int>(h % 150), 80 + static_cast<int>((h >> 8) % 150), 80 + static_cast<int>((h >> 16) % 150)};
}

// Integer division rounds each channel down. Open ground {164, 196, 118} with 30 percent of {70,
// 100, 220} gives {135, 167, 148}.
Rgb mix(Rgb a, Rgb b, int percent_b) {
    return {(a.r * (100 - percent_b) + b.r * percent_b) / 100, (a.g * (100 - percent_b) + b.g * percent_b) / 100,
            (a.b * (100 - percent_b) + b.b * percent_b) / 100};
}

// Keeps a reference, so the image must outlive the canvas, and its rgb buffer must already have
// width * height * 3 bytes.
class Canvas {
public:
    explicit Canvas(Image& image) : image_(image) {}

    void put(int x, int y, Rgb c) {
        // Dropping outside pixels lets lines and boxes run over the rim without checks of their
        // own.
        if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image_.width) + static_cast<size_t>(x)) * 3;
        image_.rgb[i] = static_cast<uint8_t>(std::clamp(c.r, 0, 255));
        image_.rgb[i + 1] = static_cast<uint8_t>(std::clamp(c.g, 0, 255));
        image_.rgb[i + 2] = static_cast<uint8_t>(std::clamp(c.b, 0, 255));
    }

    void line(double x0, double y0, double x1, double y1, Rgb c, int thickness = 1) {
        const int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::abs(x1 - x0), std::abs(y1 - y0)) * 2)));
        for (int s = 0; s <= steps; ++s) {
            const double t = static_cast<double>(s) / steps;
            const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
            const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
            // Each sample stamps a square. Thickness 2 covers offsets -1 and 0, so the line leans
            // up and to the left by a pixel.
            for (int dy = 0; dy < thickness; ++dy)
                for (int dx = 0; dx < thickness; ++dx) put(x + dx - thickness / 2, y + dy - thickness / 2, c);
        }
    }

    // The box is 2 * half + 1 pixels wide, with a rim of one pixel in the edge colour.
    void box(int cx, int cy, int half, Rgb fill, Rgb edge) {
        for (int y = -half; y <= half; ++y)
            for (int x = -half; x <= half; ++x)
                put(cx + x, cy + y, (std::abs(x) == half || std::abs(y) == half) ? edge : fill);
    }

private:
    Image& image_;
};

// Cells are diamonds 2 * cell wide and cell high, and odd columns sit half a cell lower so that
// the diamonds interlock. With cell 16, (0, 0) is centred at (16, 16) and (1, 0) at (32, 24).
struct Geometry {
    int cell;
    double cx(int32_t x) const { return cell * (x + 1.0); }
    double cy(int32_t x, int32_t y) const { return cell * (y + 1.0) + ((x % 2) != 0 ? cell / 2.0 : 0.0); }
};

// The shared side of a cell and its neighbour in a side direction (NE, SE, SW, NW): the segment
// between two of the diamond's corners.
void side_of(const Geometry& g, int32_t x, int32_t y, Direction d, double& x0, double& y0, double& x1, double& y1) {
    const double cx = g.cx(x), cy = g.cy(x, y), w = g.cell, h = g.cell / 2.0;
    const double top[2] = {cx, cy - h}, right[2] = {cx + w, cy}, bottom[2] = {cx, cy + h}, left[2] = {cx - w, cy};
    // North-east is the starting choice, so a direction that is none of the other three also
    // yields that side. With cell 16 the south-east side of (0, 0) runs from (32, 16) to (16, 24),
    // the same segment as the north-west side of (1, 0).
    const double* a = top;
    const double* b = right;
    if (d == Direction::kSouthEast) {
        a = right;
        b = bottom;
    } else if (d == Direction::kSouthWest) {
        a = bottom;
        b = left;
    } else if (d == Direction::kNorthWest) {
        a = left;
        b = top;
    }
    x0 = a[0];
    y0 = a[1];
    x1 = b[0];
    y1 = b[1];
}

// A missing tile counts as water, like type 2. The position is not checked here, so callers test
// on_map first when it may lie outside.
bool is_land(const Campaign& c, const MapPosition& p) {
    const auto& t = c.tile_map->item(p);
    return t && t->type_id != 2;
}

bool on_map(const Campaign& c, const MapPosition& p) {
    return p.x >= 0 && p.y >= 0 && p.x < c.tile_map->width() && p.y < c.tile_map->height();
}

}  // namespace

// Packs the channels as 0xRRGGBB, so {200, 60, 60} reads as 0xC83C3C. The coordinates must lie
// inside the image.
uint32_t Image::pixel(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return (static_cast<uint32_t>(rgb[i]) << 16) | (static_cast<uint32_t>(rgb[i + 1]) << 8) | rgb[i + 2];
}

Image render_overview(const Campaign& c, const OverviewOptions& options) {
    const int32_t w = c.tile_map->width(), h = c.tile_map->height();
    // The lower bound keeps the halves and quarters of a cell used below from shrinking to
    // nothing; crop_cells applies the same bound.
    const Geometry g{std::max(4, options.cell)};
    Image image;
    // The last column is centred at cell * w and reaches one cell further right: 10 columns at
    // cell 16 need 176 pixels. The extra half cell in the height goes with the lowered odd
    // columns. Pixels outside all diamonds stay black.
    image.width = g.cell * (w + 1);
    image.height = g.cell * (h + 1) + g.cell / 2;
    image.rgb.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3, 0);
    Canvas canvas(image);

    // Ground: every pixel belongs to the cell whose diamond holds it.
    for (int32_t x = 0; x < w; ++x) {
        for (int32_t y = 0; y < h; ++y) {
            const auto& tile = c.tile_map->item(x, y);
            Rgb colour = kSea;
            if (tile && tile->type_id != 2) {
                const auto& terrain = c.terrain_map->item(x, y);
                // A land cell without a terrain record is painted as open ground. The country
                // tints it by 30 percent, so the terrain stays recognisable.
                colour = mix(terrain_colour(terrain ? terrain->id : 0), country_colour(tile->country_id), 30);
            }
            const double cx = g.cx(x), cy = g.cy(x, y);
            for (int py = static_cast<int>(cy - g.cell / 2.0); py <= static_cast<int>(cy + g.cell / 2.0); ++py) {
                for (int px = static_cast<int>(cx - g.cell); px <= static_cast<int>(cx + g.cell); ++px) {
                    // Scans the diamond's bounding box and keeps points whose scaled distances
                    // from the centre add up to at most 1. The rim is included, so adjoining
                    // diamonds leave no black seam; on a shared rim the cell painted later wins.
                    if (std::abs(px - cx) / g.cell + std::abs(py - cy) / (g.cell / 2.0) <= 1.0) canvas.put(px, py, colour);
                }
            }
        }
    }
    // Borders and coasts on the four sides of each diamond.
    for (int32_t x = 0; x < w; ++x) {
        for (int32_t y = 0; y < h; ++y) {
            const MapPosition p{x, y};
            // Starting from land alone means that a coast is drawn once, from its land side, while
            // a border between two countries is drawn from both sides on the same segment.
            if (!is_land(c, p)) continue;
            for (Direction d : {Direction::kNorthEast, Direction::kSouthEast, Direction::kSouthWest, Direction::kNorthWest}) {
                const MapPosition n = neighbour(p, d);
                double x0, y0, x1, y1;
                side_of(g, x, y, d, x0, y0, x1, y1);
                // on_map has to come first, since is_land reads the tile without a bounds check.
                // Land at the edge of the map gets a coast line too.
                if (!on_map(c, n) || !is_land(c, n)) {
                    canvas.line(x0, y0, x1, y1, kCoastLine);
                } else if (c.tile_map->item(n)->country_id != c.tile_map->item(p)->country_id) {
                    canvas.line(x0, y0, x1, y1, kBorder, 2);
                }
            }
        }
    }
    // Rivers across the edges they mark; rails from centre to centre.
    for (int32_t x = 0; x < w; ++x) {
        for (int32_t y = 0; y < h; ++y) {
            // Bit d of edge_id stands for direction d, so an edge_id of 10 marks directions 1 and
            // 3. Odd directions are the four sides that side_of knows. Neighbours outside the map
            // need no test here, because just their pixel positions are used and the canvas clips.
            for (int32_t d = 0; d < 8; ++d) {
                const MapPosition n = neighbour({x, y}, static_cast<Direction>(d));
                // A river runs along the side the two cells share; between cells that only touch at a
                // corner it is drawn across that corner.
                if (auto river = c.river_map->item(x, y).as<Terrain>(); river && (river->edge_id & (1 << d))) {
                    if (d % 2 == 1) {
                        double x0, y0, x1, y1;
                        side_of(g, x, y, static_cast<Direction>(d), x0, y0, x1, y1);
                        canvas.line(x0, y0, x1, y1, kRiver, 2);
                    } else {
                        // The midpoint of the two centres is the corner where the cells touch.
                        // Turning the centre-to-centre vector by a right angle gives a stroke of a
                        // quarter cell each way: for a neighbour straight below at cell 16, a
                        // level stroke 8 pixels long.
                        const double mx = (g.cx(x) + g.cx(n.x)) / 2, my = (g.cy(x, y) + g.cy(n.x, n.y)) / 2;
                        const double dx = g.cx(n.x) - g.cx(x), dy = g.cy(n.x, n.y) - g.cy(x, y);
                        const double len = std::hypot(dx, dy), half = g.cell * 0.25;
                        canvas.line(mx - dy / len * half, my + dx / len * half, mx + dy / len * half,
                                    my - dx / len * half, kRiver, 2);
                    }
                }
                if (auto rail = c.rail_map->item(x, y).as<Terrain>(); rail && (rail->edge_id & (1 << d))) {
                    // Each cell draws its half up to the midpoint, so a full link needs the
                    // matching bit in both cells.
                    canvas.line(g.cx(x), g.cy(x, y), (g.cx(x) + g.cx(n.x)) / 2, (g.cy(x, y) + g.cy(n.x, n.y)) / 2, kRail);
                }
            }
        }
    }
    // Half the width of a marker: cell 16 gives 3, a box of 7 pixels, and cell 4 is held at 1.
    const int dot = std::max(1, g.cell / 5);
    for (int32_t x = 0; x < w; ++x) {
        for (int32_t y = 0; y < h; ++y) {
            const int cx = static_cast<int>(g.cx(x)), cy = static_cast<int>(g.cy(x, y));
            if (const auto& r = c.resource_map->item(x, y)) {
                static constexpr std::array<Rgb, 8> kResource{{{40, 80, 200},     // port
                                                               {20, 20, 20},      // oil
                                                               {120, 80, 40},     // mine
                                                               {150, 150, 150},   // village
                                                               {250, 250, 250},   // city
                                                               {230, 30, 30},     // capital
                                                               {110, 110, 110},   // fortification
                                                               {70, 70, 70}}};    // fortress
                // The table is indexed by resource id; clamping gives ids outside 0..7 the colour
                // of the nearest end.
                const Rgb fill = kResource[static_cast<size_t>(std::clamp(r->id, 0, 7))];
                canvas.box(cx, cy, r->id == 5 ? dot + 1 : dot, fill, kBorder);
            }
            // Placed after the resource box, so turning units off leaves resources drawn.
            if (!options.units) continue;
            if (const auto& u = c.unit_map->item(x, y)) {
                const auto& owner = c.country_array->item(u->control_id);
                // An alignment of 1 gives the dark marker; any other value, or no owner record,
                // gives the light one.
                const Rgb side = owner && owner->alignment == 1 ? Rgb{40, 40, 40} : Rgb{235, 205, 120};
                // Shifted right by half a cell and up by a quarter to leave the resource marker
                // visible. At cell 16 the unit box starts 5 pixels right of the centre, and a
                // capital's box ends at 4.
                canvas.box(cx + g.cell / 2, cy - g.cell / 4, dot, side, {255, 255, 255});
            }
        }
    }
    return image;
}

Image crop_cells(const Image& image, const OverviewOptions& options, int x0, int y0, int x1, int y1) {
    const int cell = std::max(4, options.cell);
    // Column x spans cell * x to cell * (x + 2), so columns 2 to 4 at cell 16 take pixels 32 to
    // 96. The right and bottom ends are clamped to no less than the left and top, so a reversed
    // window gives an empty size and never a negative one.
    const int left = std::clamp(cell * x0, 0, image.width), right = std::clamp(cell * (x1 + 2), left, image.width);
    const int top = std::clamp(cell * y0, 0, image.height), bottom = std::clamp(cell * (y1 + 2), top, image.height);
    Image out;
    out.width = right - left;
    out.height = bottom - top;
    out.rgb.reserve(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 3);
    for (int y = top; y < bottom; ++y) {
        // Rows are stored without padding, three bytes per pixel, so a row's slice starts at (y *
        // width + left) * 3.
        const auto row = image.rgb.begin() + (static_cast<ptrdiff_t>(y) * image.width + left) * 3;
        out.rgb.insert(out.rgb.end(), row, row + static_cast<ptrdiff_t>(out.width) * 3);
    }
    return out;
}

void write_png(const Image& image, const std::string& path) {
    // The last argument is the byte length of a row and must match that packed layout. The library
    // returns 0 on failure, which becomes an exception here.
    if (!stbi_write_png(path.c_str(), image.width, image.height, 3, image.rgb.data(), image.width * 3)) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace qz7::mapview
