/*
 * Decides whether the coastline bits of one tile stop a step in a given direction, by matching
 * them against constant masks. The tables are built at compile time, one row per direction, and
 * table_row() picks the row for both public functions. coastline_blocks() looks for a listed pair
 * that is wholly present in the bits, then lets an exception pattern overrule it. The only shared
 * data is constant, so calls need no order.
 */
#include "engine/hex/coastline.h"

#include <cstddef>
#include <initializer_list>

namespace qz7 {

namespace {

// The order of a and b does not matter, but the two must differ: pair(0, 14) is 0x4001, while a
// repeated number would give a mask that one set bit satisfies.
constexpr uint32_t pair(int a, int b) {
    return (1u << a) | (1u << b);
}
constexpr uint32_t four(int a, int b, int c, int d) {
    return (1u << a) | (1u << b) | (1u << c) | (1u << d);
}

// The arrays fit the longest rows of the tables, 13 pairs and 3 exceptions. Unused entries stay
// zero, and a zero mask would match any bits, so a reader must stop at the counts.
struct Row {
    uint32_t pairs[13];
    int32_t pair_count;
    uint32_t exceptions[3];
    int32_t exception_count;
};

constexpr Row row(std::initializer_list<uint32_t> pairs, std::initializer_list<uint32_t> exceptions = {}) {
    // The braces zero the counts, which serve as write positions below. In a constexpr table, an
    // entry too many fails to compile instead of overrunning the array.
    Row r{};
    for (uint32_t p : pairs) r.pairs[r.pair_count++] = p;
    for (uint32_t e : exceptions) r.exceptions[r.exception_count++] = e;
    return r;
}

// clang-format off
// Rows in walk order: NE, SE, SW, NW, N, E, S, W. A quarter turn clockwise adds 4 (mod 16) to every bit
// of a pair; the exception patterns of the land table do not rotate.
constexpr Row water_entry_rows[8] = {
    row(/* NE */ {pair(0, 14), pair(1, 15), pair(2, 4), pair(3, 5), pair(4, 14), pair(4, 15), pair(5, 14)}),
    row(/* SE */ {pair(2, 4), pair(2, 8), pair(2, 9), pair(3, 5), pair(3, 8), pair(6, 8), pair(7, 9)}),
    row(/* SW */ {pair(6, 8), pair(6, 12), pair(6, 13), pair(7, 9), pair(7, 12), pair(10, 12), pair(11, 13)}),
    row(/* NW */ {pair(0, 10), pair(0, 11), pair(0, 14), pair(1, 10), pair(1, 15), pair(10, 12),
        pair(11, 13)}),
    row(/* N */ {pair(0, 10), pair(0, 11), pair(0, 14), pair(1, 10), pair(1, 15), pair(2, 4), pair(3, 5),
        pair(4, 10), pair(4, 14), pair(4, 15), pair(5, 14), pair(10, 12), pair(11, 13)}),
    row(/* E */ {pair(0, 14), pair(1, 15), pair(2, 4), pair(2, 8), pair(2, 9), pair(3, 5), pair(3, 8),
        pair(4, 14), pair(4, 15), pair(5, 14), pair(6, 8), pair(7, 9), pair(8, 14)}),
    row(/* S */ {pair(2, 4), pair(2, 8), pair(2, 9), pair(2, 12), pair(3, 5), pair(3, 8), pair(6, 8),
        pair(6, 12), pair(6, 13), pair(7, 9), pair(7, 12), pair(10, 12), pair(11, 13)}),
    row(/* W */ {pair(0, 6), pair(0, 10), pair(0, 11), pair(0, 14), pair(1, 10), pair(1, 15), pair(6, 8),
        pair(6, 12), pair(6, 13), pair(7, 9), pair(7, 12), pair(10, 12), pair(11, 13)}),
};

// An exception matters only once a pair has matched. In the NE row, bits 7 and 9 alone (edge_id
// 640) block through pair(7, 9). With bits 1 and 15 added (33410) that pair still matches, but
// four(1, 7, 9, 15) lifts the block.
constexpr Row land_rows[8] = {
    row(/* NE */ {pair(6, 13), pair(7, 9), pair(7, 12), pair(7, 13), pair(11, 13)},
        {four(1, 7, 9, 15), four(2, 4, 11, 13)}),
    row(/* SE */ {pair(0, 11), pair(1, 10), pair(1, 11), pair(1, 15), pair(11, 13)},
        {four(1, 7, 9, 15), four(2, 4, 11, 13)}),
    row(/* SW */ {pair(1, 15), pair(3, 5), pair(4, 15), pair(5, 14), pair(5, 15)},
        {four(1, 7, 9, 15), four(3, 5, 10, 12)}),
    row(/* NW */ {pair(2, 9), pair(3, 5), pair(3, 8), pair(3, 9), pair(7, 9)},
        {four(1, 7, 9, 15), four(3, 5, 10, 12)}),
    row(/* N */ {pair(2, 9), pair(2, 12), pair(2, 13), pair(3, 5), pair(3, 8), pair(3, 9), pair(3, 12),
        pair(3, 13), pair(6, 13), pair(7, 9), pair(7, 12), pair(7, 13), pair(11, 13)},
        {four(0, 7, 9, 14), four(1, 6, 8, 15), four(1, 7, 9, 15)}),
    row(/* E */ {pair(0, 6), pair(0, 7), pair(0, 11), pair(1, 6), pair(1, 7), pair(1, 10), pair(1, 11),
        pair(1, 15), pair(6, 13), pair(7, 9), pair(7, 12), pair(7, 13), pair(11, 13)},
        {four(2, 4, 11, 13), four(3, 5, 10, 12)}),
    row(/* S */ {pair(0, 11), pair(1, 10), pair(1, 11), pair(1, 15), pair(3, 5), pair(4, 10), pair(4, 11),
        pair(4, 15), pair(5, 10), pair(5, 11), pair(5, 14), pair(5, 15), pair(11, 13)},
        {four(0, 7, 9, 14), four(1, 6, 8, 15), four(1, 7, 9, 15)}),
    row(/* W */ {pair(1, 15), pair(2, 9), pair(3, 5), pair(3, 8), pair(3, 9), pair(4, 15), pair(5, 14),
        pair(5, 15), pair(7, 9), pair(8, 14), pair(8, 15), pair(9, 14), pair(9, 15)},
        {four(2, 4, 11, 13), four(3, 5, 10, 12)}),
};

// One matched pair settles the answer here. Bits 2 and 12 (edge_id 4100) block NE, NW, N, E and W
// and leave SE, SW and S open.
constexpr Row sea_rows[8] = {
    row(/* NE */ {pair(0, 6), pair(2, 12), pair(6, 12), pair(6, 13), pair(7, 12)}),
    row(/* SE */ {pair(0, 6), pair(0, 10), pair(0, 11), pair(1, 10), pair(4, 10)}),
    row(/* SW */ {pair(4, 10), pair(4, 14), pair(4, 15), pair(5, 14), pair(8, 14)}),
    row(/* NW */ {pair(2, 8), pair(2, 9), pair(2, 12), pair(3, 8), pair(8, 14)}),
    row(/* N */ {pair(0, 6), pair(2, 8), pair(2, 9), pair(2, 12), pair(3, 8), pair(6, 8), pair(6, 12),
        pair(6, 13), pair(7, 9), pair(7, 12), pair(8, 14)}),
    row(/* E */ {pair(0, 6), pair(0, 10), pair(0, 11), pair(1, 10), pair(2, 12), pair(4, 10), pair(6, 12),
        pair(6, 13), pair(7, 12), pair(10, 12), pair(11, 13)}),
    row(/* S */ {pair(0, 6), pair(0, 10), pair(0, 11), pair(0, 14), pair(1, 10), pair(1, 15), pair(4, 10),
        pair(4, 14), pair(4, 15), pair(5, 14), pair(8, 14)}),
    row(/* W */ {pair(2, 4), pair(2, 8), pair(2, 9), pair(2, 12), pair(3, 5), pair(3, 8), pair(4, 10),
        pair(4, 14), pair(4, 15), pair(5, 14), pair(8, 14)}),
};
// clang-format on

const Row& table_row(CoastlineTable table, Direction d) {
    // The direction's number is the row index, so the rows must keep the order of the enum.
    const auto i = static_cast<size_t>(d);
    switch (table) {
        case CoastlineTable::water_entry:
            return water_entry_rows[i];
        case CoastlineTable::land:
            return land_rows[i];
        case CoastlineTable::sea:
            break;
    }
    return sea_rows[i];
}

}  // namespace

CoastlineRow coastline_row(CoastlineTable table, Direction d) {
    const Row& r = table_row(table, d);
    // The pointers lead into the constant tables: they stay valid for the whole run and the caller
    // frees nothing.
    return {r.pairs, r.pair_count, r.exceptions, r.exception_count};
}

bool coastline_blocks(CoastlineTable table, Direction d, int32_t edge_id) {
    // Higher bits are ignored: edge_id 0x10000 leaves zero and blocks nothing.
    const uint32_t bits = static_cast<uint32_t>(edge_id) & 0xffffu;
    if (bits == 0) return false;  // every pattern has two bits or more
    const Row& r = table_row(table, d);
    bool blocked = false;
    for (int32_t i = 0; i < r.pair_count && !blocked; ++i) blocked = (bits & r.pairs[i]) == r.pairs[i];
    if (!blocked) return false;
    // One complete exception lifts the block, however many pairs matched.
    for (int32_t i = 0; i < r.exception_count; ++i) {
        if ((bits & r.exceptions[i]) == r.exceptions[i]) return false;
    }
    return true;
}

}  // namespace qz7
