#pragma once
// The working state of the movement floods. The computer asks for the range of every unit it meets,
// many times per candidate tile, so a flood must not pay for grids of the whole map: one node array
// per map size and thread serves every flood, whole-number and fractional costs alike (a node holds
// its cost as a word of 4 bytes, read as the flood's kind of cost), and a flood marks the nodes it
// reaches with its own search number instead of clearing the array. A node whose number is not the
// flood's holds nothing.
// A flood that runs while another holds the nodes borrows a second set, and every set knows for each
// tile the directions the flood's walk looks in, so the walk reads neighbours by index alone. What a
// flood learns of the tiles themselves is kept apart, for longer (movement_grids.h).
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/list.h"
#include "engine/core/shortcuts.h"
#include "engine/ranges/range_walk.h"
#include "engine/records/small_records.h"

namespace qz7 {

// Floods that only measure (supply, spotting) leave out the way back, which halves their nodes.
struct NoWayBack {};

namespace flood_detail {

// One node type for every cost kind of the same shape: the cost is held as a word of 4 bytes, so the
// floods of whole-number and of fractional costs use one pool of sets between them. A word of zero is
// every kind's blank cost (0 and 0.0f).
template <bool WayBack>
struct Node {
    uint32_t reached = 0;
    int32_t word = 0;
    [[no_unique_address]] std::conditional_t<WayBack, MapPosition, NoWayBack> from{};
};

template <bool WayBack>
struct Set {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Node<WayBack>> nodes;
    // The walk's directions by tile, shared with every set and fill of the map's size.
    std::shared_ptr<const RangeWalkSteps> walk;
    const uint8_t* steps = nullptr;
    std::array<std::array<std::ptrdiff_t, 8>, 2> offsets{};
    // Goes on across the kinds of cost that borrow the set, so a node another kind reached reads as
    // not reached.
    uint32_t search = 0;
    std::vector<MapPosition> queue;
    size_t head = 0;
    bool in_use = false;
};

// A set of the map's size not in use, of this thread's pool for nodes of this shape.
template <bool WayBack>
Set<WayBack>* borrow(int32_t width, int32_t height) {
    using S = Set<WayBack>;
    thread_local std::vector<std::unique_ptr<S>> sets;
    for (auto& s : sets) {
        if (!s->in_use && s->width == width && s->height == height) {
            s->in_use = true;
            // Without the shortcuts every flood starts on nodes cleared as new ones would be.
            if (!shortcuts_on()) {
                std::fill(s->nodes.begin(), s->nodes.end(), Node<WayBack>{});
                s->search = 0;
            }
            return s.get();
        }
    }
    // Sets of another map size are of no use once a game of a new size starts.
    std::erase_if(sets, [&](const std::unique_ptr<S>& s) {
        return !s->in_use && (s->width != width || s->height != height);
    });
    auto made = std::make_unique<S>();
    made->width = width;
    made->height = height;
    made->nodes.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    made->walk = range_walk_steps(width, height);
    const RangeWalkSteps* walk = made->walk.get();
    made->steps = walk->bits.data();
    for (size_t parity = 0; parity < 2; ++parity) {
        for (size_t d = 0; d < 8; ++d) {
            const MapPosition& offset = walk->offsets[parity][d];
            made->offsets[parity][d] = static_cast<std::ptrdiff_t>(offset.y) * width + offset.x;
        }
    }
    made->in_use = true;
    sets.push_back(std::move(made));
    return sets.back().get();
}

}  // namespace flood_detail

// The nodes of a flood of costs of type Cost (a number of 4 bytes), read and written through cost()
// and set_cost().
template <class Cost, bool WayBack = true>
class FloodNodes {
    static_assert(sizeof(Cost) == sizeof(int32_t) && std::is_trivially_copyable_v<Cost>);

  public:
    using Node = flood_detail::Node<WayBack>;
    using CostType = Cost;

    FloodNodes(int32_t width, int32_t height) : set_(flood_detail::borrow<WayBack>(width, height)) {}
    ~FloodNodes() { set_->in_use = false; }
    FloodNodes(const FloodNodes&) = delete;
    FloodNodes& operator=(const FloodNodes&) = delete;

    // Starts a new flood: nothing reached, an empty queue.
    void new_flood() {
        set_->search = next(set_->search);
        set_->queue.clear();
        set_->head = 0;
    }

    // The node of a position within the map, unchecked: the floods ask it for neighbours the walk keeps
    // on the map and for positions they checked before.
    Node& at(const MapPosition& p) {
        return set_
            ->nodes[static_cast<size_t>(p.y) * static_cast<size_t>(set_->width) + static_cast<size_t>(p.x)];
    }
    // The node of any position: one off the map fails as a grid access does.
    Node& checked(const MapPosition& p) {
        if (p.x < 0 || p.x >= set_->width) raise_index_failure("Map x", p.x, 0, set_->width - 1);
        if (p.y < 0 || p.y >= set_->height) raise_index_failure("Map y", p.y, 0, set_->height - 1);
        return at(p);
    }
    // The node at a row-major index.
    Node& at(size_t i) { return set_->nodes[i]; }
    size_t index(const MapPosition& p) const {
        return static_cast<size_t>(p.y) * static_cast<size_t>(set_->width) + static_cast<size_t>(p.x);
    }
    // The walk directions a range flood looks in from the tile at index i, as bits by direction; the
    // neighbour in direction d lies at i + offsets(x)[d], x being the tile's column.
    uint8_t steps(size_t i) const { return set_->steps[i]; }
    const std::array<std::ptrdiff_t, 8>& offsets(int32_t x) const { return set_->offsets[x & 1]; }

    bool reached(const Node& n) const { return n.reached == set_->search; }
    void reach(Node& n) { n.reached = set_->search; }

    // A node's cost, as this flood wrote it. A node this flood has not reached holds no cost of its own.
    static Cost cost(const Node& n) { return std::bit_cast<Cost>(n.word); }
    static void set_cost(Node& n, Cost c) { n.word = std::bit_cast<int32_t>(c); }
    // The cost itself, for whole-number costs, which are their word.
    static int32_t& cost_word(Node& n)
        requires std::is_same_v<Cost, int32_t>
    {
        return n.word;
    }

    // The first-in first-out queue of the flood.
    void push(const MapPosition& p) { set_->queue.push_back(p); }
    bool queue_empty() const { return set_->head == set_->queue.size(); }
    MapPosition pop() { return set_->queue[set_->head++]; }

  private:
    // A number no node holds yet; when the numbers run out, every node starts afresh once.
    uint32_t next(uint32_t number) {
        if (number != std::numeric_limits<uint32_t>::max()) return number + 1;
        for (Node& n : set_->nodes) n = Node{};
        return 1;
    }

    flood_detail::Set<WayBack>* set_;
};

}  // namespace qz7
