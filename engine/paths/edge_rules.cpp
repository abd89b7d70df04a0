#include "engine/paths/edge_rules.h"

namespace qz7 {

namespace {

struct BarrierGroup {
    int32_t lead;
    uint32_t partners;
};

struct LandRule {
    int32_t barrier_count;
    BarrierGroup barriers[4];
    int32_t exception_count;
    uint32_t exceptions[3];
};

struct NavalRule {
    int32_t pair_count;
    uint32_t pairs[11];
};

// Per direction (north .. north-west): up to four barrier groups, a lead bit with the mask of its
// partners, and up to three exception patterns (all bits of a pattern set lifts the barrier).
const LandRule land_rules[8] = {
    {4, {{3, 0x3320}, {2, 0x3200}, {7, 0x3200}, {13, 0x0840}}, 3, {0x8282, 0x8142, 0x4281}},  // north
    {2, {{7, 0x3200}, {13, 0x0840}}, 2, {0x8282, 0x2814}},                                    // north-east
    {4, {{1, 0x8cc0}, {0, 0x08c0}, {7, 0x3200}, {13, 0x0840}}, 2, {0x2814, 0x1428}},          // east
    {2, {{1, 0x8c00}, {11, 0x2001}}, 2, {0x8282, 0x2814}},                                    // south-east
    {4, {{5, 0xcc08}, {4, 0x8c00}, {1, 0x8c00}, {11, 0x2001}}, 3, {0x8282, 0x8142, 0x4281}},  // south
    {2, {{15, 0x0032}, {5, 0x4008}}, 2, {0x8282, 0x1428}},                                    // south-west
    {4, {{9, 0xc084}, {15, 0x0132}, {3, 0x0320}, {14, 0x0120}}, 2, {0x2814, 0x1428}},         // west
    {2, {{3, 0x0320}, {9, 0x0084}}, 2, {0x8282, 0x1428}},                                     // north-west
};

// Per direction: the pairs of bits of the entered tile that close the step, as masks.
const NavalRule naval_rules[8] = {
    {11, {0x0041, 0x0104, 0x0204, 0x1004, 0x0108, 0x0140, 0x1040, 0x2040, 0x0280, 0x1080, 0x4100}},  // north
    {5, {0x0041, 0x1004, 0x1040, 0x2040, 0x1080}},  // north-east
    {11, {0x0041, 0x0401, 0x0801, 0x0402, 0x1004, 0x0410, 0x1040, 0x2040, 0x1080, 0x1400, 0x2800}},  // east
    {5, {0x0041, 0x0401, 0x0801, 0x0402, 0x0410}},  // south-east
    {11, {0x0041, 0x0401, 0x0801, 0x4001, 0x0402, 0x8002, 0x0410, 0x4010, 0x8010, 0x4020, 0x4100}},  // south
    {5, {0x0410, 0x4010, 0x8010, 0x4020, 0x4100}},  // south-west
    {11, {0x0014, 0x0104, 0x0204, 0x1004, 0x0028, 0x0108, 0x0410, 0x4010, 0x8010, 0x4020, 0x4100}},  // west
    {5, {0x0104, 0x0204, 0x1004, 0x0108, 0x4100}},  // north-west
};

}  // namespace

std::optional<int32_t> step_direction(const MapPosition& from, const MapPosition& to) {
    const int32_t dx = to.x - from.x;
    const int32_t dy = to.y - from.y;
    if (dx == 0 && dy == -1) return 0;
    if (dx == 2 && dy == 0) return 2;
    if (dx == 0 && dy == 1) return 4;
    if (dx == -2 && dy == 0) return 6;
    // Diagonals: an even column reaches the row above and its own, an odd column its own and the one below.
    const bool odd = (from.x % 2) != 0;
    const int32_t upper = odd ? 0 : -1;
    const int32_t lower = odd ? 1 : 0;
    if (dx == 1 && dy == upper) return 1;
    if (dx == 1 && dy == lower) return 3;
    if (dx == -1 && dy == lower) return 5;
    if (dx == -1 && dy == upper) return 7;
    return std::nullopt;
}

bool land_edge_rule_cuts(int32_t edge_word, int32_t direction) {
    if (direction < 0 || direction > 7) return false;
    const uint32_t word = static_cast<uint32_t>(edge_word);
    const LandRule& rule = land_rules[direction];
    bool barrier = false;
    for (int32_t i = 0; i < rule.barrier_count; ++i) {
        const BarrierGroup& group = rule.barriers[i];
        if (((word >> group.lead) & 1u) != 0 && (word & group.partners) != 0) barrier = true;
    }
    if (!barrier) return false;
    for (int32_t i = 0; i < rule.exception_count; ++i) {
        if ((word & rule.exceptions[i]) == rule.exceptions[i]) return false;
    }
    return true;
}

bool naval_edge_rule_closes(int32_t edge_word, int32_t direction) {
    if (direction < 0 || direction > 7) return false;
    const uint32_t word = static_cast<uint32_t>(edge_word);
    const NavalRule& rule = naval_rules[direction];
    for (int32_t i = 0; i < rule.pair_count; ++i) {
        if ((word & rule.pairs[i]) == rule.pairs[i]) return true;
    }
    return false;
}

}  // namespace qz7
