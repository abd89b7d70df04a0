// The convoy routes over the map: each route a chain of lines from tile centre to tile centre with an
// arrowhead at the end of every drawn segment, and short stubs where a route leaves the shown area.
// Inactive routes are grey; active routes take the colour of the side they start on. Drawn at full size
// onto the map surface, and into the map buffer with the tile sizes of the zoomed-out views.
#include <cmath>
#include <numbers>
#include <vector>

#include "app/failure_handling.h"
#include "window/map_painting.h"

namespace qz7 {

namespace {

using plat::gfx::Point;

// What tells the two targets apart.
struct RouteStyle {
    plat::ddraw::Surface& target;
    int32_t w, h, w2, h2;      // tile box and half tile
    int32_t pen_width;         // lines and arrowhead outlines
    int32_t arrow_length;      // L
    int32_t stub_w, stub_h;    // edge stub lengths
    bool skips_border_pairs;   // a segment between two border tiles is left out
    bool port_routes_only;     // active routes must end on a port, and their ends' sides are not compared
};

struct Arrowhead {
    MapPosition at;
    std::array<Point, 4> polygon;
    plat::gfx::ColorRef color;
};

bool has_position(const std::vector<Arrowhead>& table, const MapPosition& p) {
    for (const Arrowhead& a : table)
        if (a.at == p) return true;
    return false;
}

// The arrowhead at the end E of the segment from S: a tip and two wings 45 degrees either side of the
// way back, in single precision as the routes have always been drawn.
std::array<Point, 4> arrowhead_polygon(Point s, Point e, int32_t length) {
    constexpr float pi = std::numbers::pi_v<float>;
    float a;
    if (e.y == s.y) {
        a = s.x < e.x ? 0.0f : 180.0f;
    } else if (e.x == s.x) {
        a = e.y < s.y ? 90.0f : 270.0f;
    } else {
        const float dx = static_cast<float>(std::abs(e.x - s.x)), dy = static_cast<float>(e.y - s.y);
        a = std::round(180.0f * std::acos(dx / std::sqrt(dy * dy + dx * dx)) / pi);
        if (s.x > e.x)
            a = s.y > e.y ? 180.0f - a : a + 180.0f;
        else if (s.y < e.y)
            a = 360.0f - a;
    }
    const float len = static_cast<float>(length);
    auto wing = [&](float degrees) {
        const float t = degrees * pi / 180.0f;
        return Point{e.x + static_cast<int>(std::floor(std::cos(t) * len)),
                     e.y - static_cast<int>(std::floor(std::sin(t) * len))};
    };
    return {e, wing(a - 45.0f + 180.0f), wing(a - 45.0f + 270.0f), e};
}

class RoutePainter {
  public:
    RoutePainter(MainWindow& w, const RouteStyle& style)
        : g_(*w.game), c_(*g_.campaign), st_(style), x0_(w.map_offset_x), y0_(w.map_offset_y),
          cols_(w.max_visible_horizontal_tiles()), rows_(w.max_visible_vertical_tiles()) {}

    void paint() {
        for (const Ref<PositionList>& route : *g_.inactive_convoy_event_path_list) draw_route(*route, grey, inactive_);
        for (const Ref<PositionList>& route : *g_.active_convoy_event_path_list) {
            const std::optional<plat::gfx::ColorRef> colour = route_colour(*route);
            if (colour) draw_route(*route, *colour, active_);
        }
        for (const Arrowhead& a : inactive_)
            if (!has_position(active_, a.at)) draw_arrowhead(a.polygon, grey);
        for (const Arrowhead& a : active_) draw_arrowhead(a.polygon, a.color);
    }

  private:
    bool visible(const MapPosition& p) const {
        return p.x >= x0_ && p.x <= x0_ + cols_ - 1 && p.y >= y0_ && p.y <= y0_ + rows_ - 1;
    }
    bool border_tile(const MapPosition& p) const {
        return p.x == 0 || p.x == g_.map_width - 1 || (p.y == 0 && p.x % 2 == 0) ||
               (p.y == g_.map_height - 1 && p.x % 2 == 0);
    }
    Point centre(const MapPosition& p) const {
        const int32_t cx = st_.w2 + (st_.w - st_.w2) * (p.x - x0_);
        const int32_t cy = p.x % 2 == 0 ? st_.h * (p.y - y0_) + st_.h2 : st_.h * (p.y - y0_ + 1);
        return {cx, cy};
    }
    // The offset of one neighbour step; none for two positions that are not neighbours.
    std::optional<Point> step(const MapPosition& p, const MapPosition& q) const {
        const int32_t dx = q.x - p.x, dy = q.y - p.y;
        if (dx == 0 && dy == -1) return Point{0, -st_.h};
        if (dx == 2 && dy == 0) return Point{st_.w, 0};
        if (dx == 0 && dy == 1) return Point{0, st_.h};
        if (dx == -2 && dy == 0) return Point{-st_.w, 0};
        if (dx != 1 && dx != -1) return std::nullopt;
        // Odd columns lie half a tile lower: the row of the upper neighbour depends on the parity.
        const int32_t up = p.x % 2 == 0 ? -1 : 0;
        const int32_t sx = dx * st_.w2;
        if (dy == up) return Point{sx, -st_.h2};
        if (dy == up + 1) return Point{sx, st_.h2};
        return std::nullopt;
    }

    std::optional<plat::gfx::ColorRef> route_colour(const PositionList& route) const {
        if (route.count() < 1) return st_.port_routes_only ? std::nullopt : std::optional(blue);
        const Tile& first = *c_.tile_map->item(route.first());
        const Tile& last = *c_.tile_map->item(route.last());
        const int32_t side_country = first.control_id != 9 ? first.control_id : first.country_id;
        const plat::gfx::ColorRef by_side = g_.country(side_country)->alignment == 1 ? blue : red;
        if (st_.port_routes_only) {
            const Ref<Resource>& r = c_.resource_map->item(route.last());
            if (!r || r->id != 0) return std::nullopt;
            return by_side;
        }
        if (first.control_id != 9 &&
            g_.country(first.control_id)->alignment != g_.country(last.control_id)->alignment)
            return grey;
        return by_side;
    }

    void draw_route(const PositionList& route, plat::gfx::ColorRef colour, std::vector<Arrowhead>& table) {
        const plat::gfx::PenRef pen = plat::gfx::create_pen(plat::gfx::PS_SOLID, st_.pen_width, colour);
        SurfaceDc surface(st_.target);
        plat::gfx::Dc& dc = surface.dc();
        const plat::gfx::PenRef previous_pen = dc.select(pen);
        for (int32_t i = 1; i < route.count(); ++i) {
            const MapPosition& p = route.i_th(i);
            const MapPosition& q = route.i_th(i + 1);
            if (!visible(p) || !visible(q) || (st_.skips_border_pairs && border_tile(p) && border_tile(q))) continue;
            const std::optional<Point> d = step(p, q);
            if (!d) continue;
            const Point s = centre(p), e{s.x + d->x, s.y + d->y};
            line(dc, s, e);
            if (!has_position(table, q)) table.push_back({q, arrowhead_polygon(s, e, st_.arrow_length), colour});
            const MapPosition* r = i > 1 ? &route.i_th(i - 1) : nullptr;
            const MapPosition* n = i + 1 < route.count() ? &route.i_th(i + 2) : nullptr;
            entry_stubs(dc, p, r, s);
            exit_stubs(dc, p, q, n, e);
        }
        dc.select(previous_pen);
    }

    static void line(plat::gfx::Dc& dc, Point from, Point to) {
        dc.move_to(from.x, from.y);
        dc.line_to(to.x, to.y);
    }

    // Stubs toward a route position outside the shown area: where the route comes in at P...
    void entry_stubs(plat::gfx::Dc& dc, const MapPosition& p, const MapPosition* r, Point s) const {
        if (!r) return;
        if (p.x == x0_ + 1 && p.x % 2 != 0 && r->y == p.y && p.x - r->x == 2) line(dc, {s.x - st_.stub_w, s.y}, s);
        if (p.x == x0_ + cols_ - 2 && p.x % 2 == 0 && r->y == p.y && r->x - p.x == 2)
            line(dc, {s.x + st_.stub_w, s.y}, s);
        if (p.y == y0_ && p.x % 2 != 0 && r->x == p.x && r->y < p.y) line(dc, {s.x, s.y - st_.stub_h}, s);
    }
    // ...and where it goes out after Q.
    void exit_stubs(plat::gfx::Dc& dc, const MapPosition& p, const MapPosition& q, const MapPosition* n,
                    Point e) const {
        if (!n) return;
        if (q.x == x0_ + 1 && q.x % 2 != 0 && n->y == q.y && q.x - n->x == 2 && p.x > q.x)
            line(dc, e, {e.x - st_.stub_w, e.y});
        if (q.x == x0_ + cols_ - 2 && q.x % 2 == 0 && n->y == q.y && n->x - q.x == 2 && p.x < q.x)
            line(dc, e, {e.x + st_.stub_w, e.y});
        if (q.y == y0_ && q.x % 2 != 0 && n->x == q.x && p.y > n->y) line(dc, e, {e.x, e.y - st_.stub_h});
    }

    void draw_arrowhead(const std::array<Point, 4>& polygon, plat::gfx::ColorRef colour) {
        const plat::gfx::PenRef pen = plat::gfx::create_pen(plat::gfx::PS_SOLID, st_.pen_width, colour);
        const plat::gfx::BrushRef brush = plat::gfx::create_solid_brush(colour);
        SurfaceDc surface(st_.target);
        plat::gfx::Dc& dc = surface.dc();
        const plat::gfx::PenRef previous_pen = dc.select(pen);
        const plat::gfx::BrushRef previous_brush = dc.select(brush);
        const plat::gfx::Region region = plat::gfx::Region::polygon(polygon, plat::gfx::ALTERNATE);
        dc.polygon(polygon);
        plat::gfx::fill_rgn(dc, region, *brush);
        dc.select(previous_brush);
        dc.select(previous_pen);
    }

    Game& g_;
    Campaign& c_;
    const RouteStyle& st_;
    const int32_t x0_, y0_, cols_, rows_;
    std::vector<Arrowhead> inactive_, active_;
};

}  // namespace

void MainWindow::draw_convoy_paths_on_map_surface() try {
    if (lost_surfaces()) return;
    const RouteStyle style{*map_surface, 128, 64, 64, 32, 2, 5, 64, 32, true, false};
    RoutePainter(*this, style).paint();
}
QZ7_WINDOW_GUARD("draw_convoy_paths_on_map_surface")

void MainWindow::draw_convoy_paths_to_buffer() try {
    // Only the zoomed-out views draw here; the war map has no routes and zoom 0 draws on the map surface.
    if (zoom < 1 || zoom > 3) return;
    if (lost_surfaces() || map_buffer_surface->is_lost() == plat::ddraw::DDERR_SURFACELOST) return;
    const RouteStyle style{*map_buffer_surface,
                           tile_width(),
                           tile_height(),
                           half_tile_width(),
                           half_tile_height(),
                           zoom <= 1 ? 2 : 1,
                           zoom == 3 ? 3 : 4,
                           tile_width() / 2,
                           tile_height() / 2,
                           false,
                           true};
    RoutePainter(*this, style).paint();
}
QZ7_WINDOW_GUARD("draw_convoy_paths_to_buffer")

}  // namespace qz7
