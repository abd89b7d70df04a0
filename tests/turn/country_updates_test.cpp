// Control updates of a whole country as the window shows them: only the mini-map cells of the tiles
// that change are redrawn, and nothing else is drawn.
#include <gtest/gtest.h>

#include "tests/turn/surrender_campaign.h"

namespace qz7::testing {
namespace {

TEST_F(SurrenderTest, ALiberatedCountryTakesBackWhatItsSideHoldsAndRedrawsOnlyThoseCells) {
    const MapPosition by_britain{7, 3}, by_germany{8, 3};
    hold(by_britain, kBritain);
    hold(by_germany, kGermany);
    const int32_t side = country(kFrance).alignment;
    int32_t handed_back = 0;
    for (int32_t x = 0; x < window().map_width; ++x)
        for (int32_t y = 0; y < window().map_height; ++y) {
            const Ref<Tile> t = game().tile_at({x, y});
            if (t->country_id == kFrance && country(t->control_id).alignment == side) ++handed_back;
        }
    ASSERT_GT(handed_back, 1);
    ui().clear();

    window().animate_and_update_control_id_for_a_liberated_country(kFrance);

    EXPECT_EQ(game().tile_at(by_britain)->control_id, country(kFrance).parent_id);
    EXPECT_EQ(campaign().control_map->item(by_britain), kFrance);
    EXPECT_EQ(game().tile_at(by_germany)->control_id, kGermany) << "held by the other side";
    EXPECT_EQ(ui().count("draw_update_mini_map_dc"), handed_back);
    for (const auto& [call, n] : ui().counts)
        if (call.rfind("draw", 0) == 0 && call != "draw_update_mini_map_dc")
            ADD_FAILURE() << call << " " << n;
}

}  // namespace
}  // namespace qz7::testing
