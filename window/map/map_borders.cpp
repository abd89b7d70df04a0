// Edges drawn on the map surface between tiles: storms at sea, the borders between countries, the
// climate and ground-condition borders between weather zones, and the edge of frozen seas. Every frame
// lands on the tile it borders, never on the neighbour that causes it.
#include <array>

#include "app/failure_handling.h"
#include "window/map/tile_light_rule.h"

namespace qz7 {

namespace {

// The four sides of a tile, in the order the weather borders visit them, with the neighbour across each
// side for even and odd columns.
enum TileSide { NE, SE, NW, SW };
struct Step {
    int32_t dx, dy_even, dy_odd;
};
constexpr std::array<Step, 4> side_steps{{{1, -1, 0}, {1, 0, 1}, {-1, -1, 0}, {-1, 0, 1}}};

// The side bit of each side in a tile's outline bits, and the first of its four segment bits.
constexpr std::array<int32_t, 4> side_bit{16, 17, 19, 18};
constexpr std::array<int32_t, 4> first_segment_bit{0, 4, 12, 8};

constexpr bool has_bit(int32_t bits, int32_t b) { return (bits >> b) & 1; }

Tile* tile_at(Campaign& c, int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= c.tile_map->width() || y >= c.tile_map->height()) return nullptr;
    return c.tile_map->item(x, y).get();
}

Tile* neighbour_across(Campaign& c, int32_t x, int32_t y, TileSide s) {
    const Step& st = side_steps[s];
    return tile_at(c, x + st.dx, y + (x % 2 == 0 ? st.dy_even : st.dy_odd));
}

// The weather zone of a tile, or null for a tile outside every zone.
Weather* zone_of(Campaign& c, int32_t x, int32_t y) {
    const int32_t z = c.weather_map->item(x, y);
    return z == 0 ? nullptr : c.weather_zone_list->i_th(z).get();
}

// Calls paint(x, y, tile) for every visible tile that holds one, skipping what the view cuts off.
template <class Paint>
void for_each_visible_tile(MainWindow& w, Paint&& paint) {
    const VisibleTiles v = visible_tiles(w);
    Campaign& c = campaign_of(w);
    for (int32_t y = v.y0; y <= v.y1; ++y)
        for (int32_t x = v.x0; x <= v.x1; ++x)
            if (v.painted(x, y))
                if (Tile* t = c.tile_map->item(x, y).get()) paint(x, y, *t);
}

// The pairs of outline bits (this tile's, the neighbour's) that shape a weather border on each side,
// with the case of the frame each gives; the first pair set on both tiles wins.
struct BitPair {
    int32_t mine, theirs, kase;
};
constexpr std::array<std::array<BitPair, 5>, 4> weather_pairs{{
    {{{16, 18, 1}, {3, 9, 5}, {1, 11, 7}, {2, 8, 17}, {0, 10, 19}}},
    {{{17, 19, 2}, {7, 13, 10}, {5, 15, 12}, {6, 12, 14}, {4, 14, 16}}},
    {{{19, 17, 4}, {13, 7, 6}, {15, 5, 8}, {12, 6, 18}, {14, 4, 20}}},
    {{{18, 16, 3}, {9, 3, 9}, {11, 1, 11}, {8, 2, 13}, {10, 0, 15}}},
}};

int32_t matching_case(const std::array<BitPair, 5>& pairs, int32_t mine, int32_t theirs) {
    for (const BitPair& p : pairs)
        if (has_bit(mine, p.mine) && has_bit(theirs, p.theirs)) return p.kase;
    return 0;
}

// The base of the frame group a weather border takes toward its neighbour, or none when the pair
// of zones has no border there.
using PairRule = std::optional<int32_t> (*)(const Weather* mine, const Weather* theirs);

std::optional<int32_t> climate_border(const Weather* mine, const Weather* theirs) {
    if (!theirs) return std::nullopt;
    if ((!mine || mine->zone == 0) && theirs->zone != 0) return 24 * (theirs->zone - 1);
    if (mine && mine->zone == 1 && theirs->zone == 2) return 24;
    return std::nullopt;
}

std::optional<int32_t> ground_border(const Weather* mine, const Weather* theirs) {
    if (!mine || !theirs) return std::nullopt;
    const bool first = mine->zone == 0 && mine->primary == 0 && theirs->primary != 0;
    const bool second = mine->primary == 1 && theirs->primary == 2;
    if (!first && !second) return std::nullopt;
    if (theirs->primary == 1) return 48;
    if (theirs->primary == 2) return 0;
    return std::nullopt;
}

void draw_weather_borders(MainWindow& w, PairRule rule) {
    Campaign& c = campaign_of(w);
    const IntLayer& fog = *c.fog_of_war_map;
    for_each_visible_tile(w, [&](int32_t x, int32_t y, Tile& p) {
        if (p.country_id == 0) return;
        const Weather* mine = zone_of(c, x, y);
        std::optional<bool> lit;
        for (const TileSide s : {NE, SE, NW, SW}) {
            const Step& st = side_steps[s];
            const int32_t nx = x + st.dx, ny = y + (x % 2 == 0 ? st.dy_even : st.dy_odd);
            Tile* n = tile_at(c, nx, ny);
            if (!n || n->country_id == 0) continue;
            const std::optional<int32_t> base = rule(mine, zone_of(c, nx, ny));
            if (!base) continue;
            const int32_t kase = matching_case(weather_pairs[s], p.edge_id, n->edge_id);
            const SpriteFrame* frame = kase ? sheet_frame(w.weather_border_sprite_array, *base + kase) : nullptr;
            if (!frame) continue;
            w.draw_sprite_on_map_surface(w.weather_border_surface, *frame, x, y);
            if (!lit) lit = lit_by_unit_action(w, {x, y}, fog, LightRule::full);
            if (*lit) w.draw_sprite_on_map_surface(w.light_weather_border_surface, *frame, x, y);
        }
    });
}

// The frozen-sea case a side of the outer tile takes from that tile's own outline bits: the whole
// side, the first segment set, or nothing when only the side bit is set.
constexpr std::array<int32_t, 4> whole_side_case{1, 2, 4, 3};
constexpr std::array<std::array<int32_t, 4>, 4> segment_case{{
    {5, 17, 7, 19},    // NE, bits 0 to 3
    {10, 14, 12, 16},  // SE, bits 4 to 7
    {8, 20, 6, 18},    // NW, bits 12 to 15
    {11, 15, 9, 13},   // SW, bits 8 to 11
}};

int32_t frozen_side_case(int32_t edge, TileSide s) {
    const int32_t segments = (edge >> first_segment_bit[s]) & 0xF;
    if (edge == 0 || (!has_bit(edge, side_bit[s]) && segments == 0)) return whole_side_case[s];
    for (int32_t k = 0; k < 4; ++k)
        if ((segments >> k) & 1) return segment_case[s][k];
    return 0;
}

// The corner neighbours N, E, S, W: where each lies, its case, and the bits that must all be clear.
struct Corner {
    int32_t dx, dy, kase, clear_mask;
};
constexpr int32_t bits(std::initializer_list<int32_t> list) {
    int32_t m = 0;
    for (int32_t b : list) m |= 1 << b;
    return m;
}
constexpr std::array<Corner, 4> corners{{
    {0, -1, 21, bits({16, 19, 0, 1, 14, 15})},
    {2, 0, 23, bits({16, 17, 2, 3, 4, 5})},
    {0, 1, 22, bits({17, 18, 6, 7, 8, 9})},
    {-2, 0, 24, bits({18, 19, 10, 11, 12, 13})},
}};

// The ice group of the weather-border sheet.
constexpr int32_t ice_base = 72;

// The cascade of side pairs of a country border (this tile's bit, the neighbour's bit, frame offset).
constexpr std::array<std::array<BitPair, 5>, 2> country_pairs{{
    {{{16, 18, 1}, {3, 9, 7}, {2, 8, 9}, {1, 11, 3}, {0, 10, 5}}},
    {{{17, 19, 2}, {5, 15, 8}, {4, 14, 10}, {7, 13, 4}, {6, 12, 6}}},
}};

}  // namespace

void MainWindow::draw_weather_border_on_map_surface() try {
    draw_weather_borders(*this, climate_border);
}
QZ7_WINDOW_GUARD("draw_weather_border_on_map_surface")

void MainWindow::draw_primary_weather_border_on_map_surface() try {
    draw_weather_borders(*this, ground_border);
}
QZ7_WINDOW_GUARD("draw_primary_weather_border_on_map_surface")

void MainWindow::draw_frozen_sea_border_on_map_surface() try {
    Campaign& c = campaign_of(*this);
    const IntLayer& fog = *c.fog_of_war_map;
    auto frozen = [&](int32_t x, int32_t y) {
        const Weather* z = zone_of(c, x, y);
        return z && z->zone == 1 && (c.season == 4 || z->sea == 2);
    };
    for_each_visible_tile(*this, [&](int32_t x, int32_t y, Tile& t) {
        const Weather* own = zone_of(c, x, y);
        if (own && own->zone == 1) return;
        std::optional<bool> lit;
        auto draw = [&](int32_t kase) {
            const SpriteFrame* frame = kase ? sheet_frame(weather_border_sprite_array, ice_base + kase) : nullptr;
            if (!frame) return;
            draw_sprite_on_map_surface(weather_border_surface, *frame, x, y);
            if (!lit) lit = lit_by_unit_action(*this, {x, y}, fog, LightRule::full);
            if (*lit) draw_sprite_on_map_surface(light_weather_border_surface, *frame, x, y);
        };
        for (const TileSide s : {NE, SE, NW, SW}) {
            const Step& st = side_steps[s];
            const int32_t nx = x + st.dx, ny = y + (x % 2 == 0 ? st.dy_even : st.dy_odd);
            if (tile_at(c, nx, ny) && frozen(nx, ny)) draw(frozen_side_case(t.edge_id, s));
        }
        for (const Corner& k : corners) {
            const int32_t nx = x + k.dx, ny = y + k.dy;
            if (tile_at(c, nx, ny) && frozen(nx, ny) && (t.edge_id == 0 || (t.edge_id & k.clear_mask) == 0))
                draw(k.kase);
        }
    });
}
QZ7_WINDOW_GUARD("draw_frozen_sea_border_on_map_surface")

void MainWindow::draw_storms_on_map_surface() try {
    Campaign& c = campaign_of(*this);
    const bool weather = game->options->weather;
    for_each_visible_tile(*this, [&](int32_t x, int32_t y, Tile& t) {
        if (!weather || c.weather_map->item(x, y) == 0) return;
        if (t.edge_id != 0 || t.country_id != 0) return;
        if (zone_of(c, x, y)->sea != 1) return;
        if (const SpriteFrame* storm = sheet_frame(storm_sprite_array, t.index > 72 ? t.index - 72 : 1))
            draw_sprite_on_map_surface(storm_surface, *storm, x, y);
        if (!lit_by_unit_action(*this, {x, y}, *c.fog_of_war_map, LightRule::storms)) return;
        if (const SpriteFrame* light = sheet_frame(light_tile_sprite_array, t.index))
            draw_sprite_on_map_surface(light_tile_surface, *light, x, y);
    });
}
QZ7_WINDOW_GUARD("draw_storms_on_map_surface")

void MainWindow::draw_border_on_map_surface() try {
    Campaign& c = campaign_of(*this);
    for_each_visible_tile(*this, [&](int32_t x, int32_t y, Tile& t) {
        if (t.country_id == 0) return;
        for (const TileSide s : {NE, SE}) {
            const Tile* n = neighbour_across(c, x, y, s);
            if (!n || n->country_id == 0 || n->country_id == t.country_id) continue;
            const int32_t offset = matching_case(country_pairs[s], t.edge_id, n->edge_id);
            if (offset == 0) continue;
            if (const SpriteFrame* frame = sheet_frame(border_sprite_array, 10 * border_style + offset))
                draw_sprite_on_map_surface(border_surface, *frame, x, y);
        }
    });
}
QZ7_WINDOW_GUARD("draw_border_on_map_surface")

}  // namespace qz7
