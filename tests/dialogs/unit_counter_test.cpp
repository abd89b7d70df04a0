/*
 * Checks three lookups behind a unit's counter against tables: the plate frame, the level marker
 * frame of a line and the picture index. The fixture starts a new campaign for each test, and each
 * row makes its own unit, sets the fields in question and compares the result. The units are never
 * added to the map.
 */
#include <gtest/gtest.h>

#include <optional>

#include "dialogs/kit/unit_counter.h"
#include "dialogs/purchase/purchase_unit_dialog.h"
#include "engine/game.h"
#include "platform/null/script.h"
#include "tests/fixtures/campaign_builder.h"
#include "tests/fixtures/dialogs/dialog_fixture.h"

namespace qz7::test {
namespace {

using qz7::testing::CampaignBuilder;
using qz7::testing::make_unit;

class UnitCounter : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        start_game(CampaignBuilder().build(), true);
        // Minor 12 is Axis, minor 13 Allied, minor 14 neutral.
        game().country(12)->alignment = 1;
        game().country(13)->alignment = 2;
    }
    Game& game() { return *main().game; }
};

TEST_F(UnitCounter, CounterPlateByStyleAndController) {
    struct Row {
        int32_t type_id, land, naval, control;
        std::optional<int32_t> frame;
    } rows[] = {
        {1, 0, 2, 3, 3}, {1, 1, 0, 3, 12}, {1, 2, 0, 3, std::nullopt}, {2, 2, 1, 3, 12}, {2, 0, 2, 5, std::nullopt},
        {3, 0, 0, 3, std::nullopt},
    };
    for (const Row& r : rows) {
        // The type 2 given here does not last; set_type_id replaces it with the row's type.
        auto u = make_unit<Unit>(2, 1);
        u->set_type_id(r.type_id);
        u->set_control_id(r.control);
        EXPECT_EQ(counter_plate_frame(r.land, r.naval, *u), r.frame) << r.type_id << " " << r.land << " " << r.naval;
    }
}

TEST_F(UnitCounter, LevelMarkersByLineLevelAndColumn) {
    struct Row {
        int32_t country, control, line, level;
        std::optional<int32_t> frame;
    } rows[] = {
        {5, 5, 2, 3, 75},   // a major's own column
        {12, 1, 3, 1, 110}, // an Axis minor
        {13, 2, 3, 1, 109}, // an Allied minor
        {14, 2, 3, 1, 109}, // a neutral minor
        {1, 1, 1, 0, std::nullopt},
        {1, 1, 1, 6, 51},   // no upper bound on the level
    };
    for (const Row& r : rows) {
        auto u = make_unit<Unit>(2, r.country);
        u->set_control_id(r.control);
        // Only the line under test gets the level and the other two stay at 0, so a lookup that
        // reads another line misses the frame expected for a raised level.
        u->set_level_1(r.line == 1 ? r.level : 0);
        u->set_level_2(r.line == 2 ? r.level : 0);
        u->set_level_3(r.line == 3 ? r.level : 0);
        EXPECT_EQ(level_marker_frame(game(), *u, r.line), r.frame) << r.country << " line " << r.line;
    }
}

// For country 1, levels 0, 1 and 3 of type 2 give 3, 4 and 5, so level 3 adds two steps, not
// three. The same type at level 0 gives 480 for country 12.
TEST_F(UnitCounter, PictureSlotsFollowTheFirstLevel) {
    struct Row {
        int32_t country, type, level_1, index;
    } rows[] = {
        {1, 2, 0, 3},   {1, 2, 1, 4},  {1, 2, 3, 5},       {1, 12, 4, 23}, {2, 9, 3, 53 + 16},
        {12, 2, 0, 480}, {13, 0, 0, 425}, {1, 23, 0, 50},
    };
    for (const Row& r : rows) {
        auto u = make_unit<Unit>(r.type, r.country);
        u->set_level_1(r.level_1);
        EXPECT_EQ(unit_sprite_index(game(), *u), r.index) << r.country << " type " << r.type;
    }
}

}  // namespace
}  // namespace qz7::test
