// The searches' estimates and not-farther tests rest on the hex distance being the true fewest steps.
#include <deque>
#include <map>

#include "engine/hex/hex_grid.h"
#include "tests/engine/paths/path_fixture.h"

namespace qz7::testing {
namespace {

using HexDistance = PathGame;

TEST_F(HexDistance, EqualsTheFewestStepsOverTheEightNeighbours) {
    // Breadth first over a window wider than the cells compared, so no detour is cut off; starts
    // include cells off any map.
    for (const P start : {P{0, 0}, P{5, 4}, P{6, 3}, P{-3, -2}, P{-4, 7}}) {
        std::map<std::pair<int32_t, int32_t>, int32_t> steps{{{start.x, start.y}, 0}};
        std::deque<P> queue{start};
        while (!queue.empty()) {
            const P c = queue.front();
            queue.pop_front();
            for (Direction d : walk_order) {
                const P n = neighbour(c, d);
                if (n.x < -20 || n.x > 30 || n.y < -20 || n.y > 30 || steps.count({n.x, n.y}) != 0) continue;
                steps[{n.x, n.y}] = steps[{c.x, c.y}] + 1;
                queue.push_back(n);
            }
        }
        for (int32_t x = -8; x <= 16; ++x)
            for (int32_t y = -8; y <= 16; ++y)
                ASSERT_EQ(game->calculate_distance_between_positions(start, {x, y}),
                          static_cast<float>(steps[{x, y}]))
                    << start.x << "," << start.y << " to " << x << "," << y;
    }
}

}  // namespace
}  // namespace qz7::testing
