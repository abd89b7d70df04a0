#include "tools/campaign/derive.h"

namespace qz7::campaign {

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

namespace {
bool at_war(const CountryFacts& c) { return (c.alignment == 1 || c.alignment == 2) && c.mobilization >= 100; }
bool is_minor(int32_t id) { return id >= 10; }
}  // namespace

int32_t tile_control_id(const CountryFacts& owner) {
    if (owner.id == 0) return 0;
    if (!at_war(owner)) return 9;
    return is_minor(owner.id) ? owner.parent_id : owner.id;
}

int32_t unit_control_id(const CountryFacts& owner) {
    return is_minor(owner.id) && at_war(owner) ? owner.parent_id : owner.id;
}

}  // namespace qz7::campaign
