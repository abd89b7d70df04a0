/*
 * Answers small questions from its arguments alone, with no shared state: which cell lies in a
 * direction, which direction joins two cells, which coastline pattern fits a cell's sides, and who
 * controls a tile or unit. direction_between inverts neighbour by trying each direction, so the
 * layout of the grid is written down in one place.
 */
#include "tools/campaign/derive.h"

#include "engine/hex/coastline.h"

namespace qz7::campaign {

// From (3, 5), north-east is (4, 5), and from (4, 5) south-west leads back to (3, 5). Results may
// lie off the map.
MapPosition neighbour(const MapPosition& p, Direction d) {
    const bool odd = (p.x % 2) != 0;
    switch (d) {
        case kNorth: return {p.x, p.y - 1};
        case kNorthEast: return {p.x + 1, odd ? p.y : p.y - 1};
        case kEast: return {p.x + 2, p.y};
        case kSouthEast: return {p.x + 1, odd ? p.y + 1 : p.y};
        case kSouth: return {p.x, p.y + 1};
        case kSouthWest: return {p.x - 1, odd ? p.y + 1 : p.y};
        case kWest: return {p.x - 2, p.y};
        case kNorthWest: return {p.x - 1, odd ? p.y : p.y - 1};
    }
    return p;
}

std::optional<Direction> direction_between(const MapPosition& a, const MapPosition& b) {
    for (int32_t d = kNorth; d <= kNorthWest; ++d) {
        if (neighbour(a, static_cast<Direction>(d)) == b) return static_cast<Direction>(d);
    }
    return std::nullopt;
}

std::optional<int32_t> coastline_closing(uint8_t closed, uint8_t open, bool coast) {
    auto fits = [&](int32_t bits) {
        for (int32_t compass = 0; compass < 8; ++compass) {
            const qz7::Direction d = direction_of_compass(compass);
            const bool blocks = coastline_blocks(CoastlineTable::land, d, bits);
            if (((closed >> compass) & 1) != 0 && !blocks) return false;
            // A side marked both closed and open fails one of these two tests for any pattern, so
            // the search ends with nothing.
            if (((open >> compass) & 1) != 0 && blocks) return false;
            if (coast && (coastline_blocks(CoastlineTable::water_entry, d, bits) ||
                          coastline_blocks(CoastlineTable::sea, d, bits)))
                return false;
        }
        return true;
    };
    // Every coastline the step rules know, fewest bits first and the lowest pattern among equals; a
    // coastline needs two bits at least.
    for (int32_t count = 2; count <= 16; ++count) {
        uint32_t bits = (1u << count) - 1;
        while (bits <= 0xFFFFu) {
            if (fits(static_cast<int32_t>(bits))) return static_cast<int32_t>(bits);
            // The next pattern with as many bits.
            const uint32_t low = bits & -bits;
            // Adding the lowest set bit carries its run upward, and the shifted remainder goes
            // back to the bottom: 6 (0110) gives 8 + 1 = 9 (1001).
            const uint32_t carried = bits + low;
            bits = carried | (((bits ^ carried) / low) >> 2);
        }
    }
    return std::nullopt;
}

namespace {
bool at_war(const CountryFacts& c) { return (c.alignment == 1 || c.alignment == 2) && c.mobilization >= 100; }
bool is_minor(int32_t id) { return id >= 10; }
}  // namespace

// A minor with id 12 and parent 3 gives 3 at war and 9 otherwise; its units, by contrast, keep 12
// until it is at war.
int32_t tile_control_id(const CountryFacts& owner) {
    if (owner.id == 0) return 0;
    if (!at_war(owner)) return 9;
    return is_minor(owner.id) ? owner.parent_id : owner.id;
}

int32_t unit_control_id(const CountryFacts& owner) {
    return is_minor(owner.id) && at_war(owner) ? owner.parent_id : owner.id;
}

}  // namespace qz7::campaign
