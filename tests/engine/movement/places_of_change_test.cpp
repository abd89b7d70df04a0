// The places of change the movement answers keep for a reader that works out again only what changed
// (the computer's kept fog): the writers' places in order, and none once they are lost.
#include <cstdint>
#include <vector>

#include "engine/movement/movement_grids.h"
#include "tests/engine/movement/movement_fixture.h"

namespace qz7::testing {
namespace {

using PlacesOfChange = MovementGame;

TEST_F(PlacesOfChange, AReaderHearsEveryWritersPlaceUntilTheyAreLost) {
    auto corps = place(1, 1, {4, 6});
    range(corps, {4, 6});  // the answers take the map's size
    const MovementGrids& grids = *game->movement_grids;
    const auto since = [&](uint64_t heard) {
        std::vector<size_t> cells;
        if (!grids.places_since(heard, [&](size_t i) { cells.push_back(i); })) cells.push_back(SIZE_MAX);
        return cells;
    };
    const auto cell = [](P p) { return static_cast<size_t>(p.y) * 20 + static_cast<size_t>(p.x); };
    const uint64_t heard = grids.places_heard();
    game->put_trench(make_ref<Fortification>(), {2, 3});
    game->put_resource(make_ref<Resource>(), {7, 1});
    game->remove_unit({4, 6});
    game->set_new_tile_country_id({9, 9}, 2);
    EXPECT_EQ(since(heard), (std::vector<size_t>{cell({2, 3}), cell({7, 1}), cell({4, 6}), cell({9, 9})}));
    EXPECT_TRUE(since(grids.places_heard()).empty());

    const uint64_t before_everything = grids.places_heard();
    game->movement_state_changed();
    EXPECT_EQ(since(before_everything), std::vector<size_t>{SIZE_MAX}) << "a change of everything";
    EXPECT_TRUE(since(grids.places_heard()).empty());

    const uint64_t before_many = grids.places_heard();
    for (int32_t k = 0; k <= 65536; ++k) game->movement_state_changed_at({k % 20, (k / 20) % 16});
    EXPECT_EQ(since(before_many), std::vector<size_t>{SIZE_MAX}) << "more places than are kept";
}

}  // namespace
}  // namespace qz7::testing
