/*
 * Checks the tables of names that the main window hands out: their bounds, sample entries and the
 * failure outside the bounds. The localized tables are built from the window's current texts, so
 * the fixture loads a localization file before each of its tests. Compass and plan names are
 * literals from static functions and need no window, and direction_text joins compass names picked
 * by a set of bits.
 */
#include <gtest/gtest.h>

#include "engine/constants.h"
#include "tests/app/app_fixture.h"

namespace qz7::test {
namespace {

class NameTables : public AppTest {
  protected:
    void SetUp() override {
        // The base goes first, because the window and the folder written to below belong to it.
        AppTest::SetUp();
        write("localization.txt", localization_file());
        window.load_localization(exec() + "localization.txt");
    }
};

TEST_F(NameTables, IndexRangesAndSampleEntries) {
    // The bound is derived from the count, so a new terrain type moves it along.
    constexpr int32_t kLastTerrain = TerrainIdConstants::terrain_type_count - 1;
    struct Case {
        Array<std::string> (MainWindow::*table)() const;
        int32_t lower, upper;
        int32_t index;
        const char* key;
    };
    // Both bounds are inclusive, and the land and water names and the months start at 1 instead of
    // 0. One key may serve several tables: #FROZEN= is ground condition 2 and also climate 1.
    const Case cases[] = {
        {&MainWindow::country_names, 0, 65, 9, "#NEUTRAL="},
        {&MainWindow::country_names, 0, 65, 62, "#VACANT_1="},
        {&MainWindow::country_names, 0, 65, 65, "#VACANT_4="},
        {&MainWindow::terrain_type_names, 0, kLastTerrain, TerrainIdConstants::desert_terrain_id, "#DESERT="},
        {&MainWindow::terrain_type_names, 0, kLastTerrain, TerrainIdConstants::tropical_mountain_terrain_id,
         "#TROPICAL_MOUNTAIN="},
        {&MainWindow::terrain_type_names, 0, kLastTerrain, TerrainIdConstants::rail_terrain_id, "#RAIL="},
        {&MainWindow::resource_type_names, 0, 7, 7, "#FORTRESS="},
        {&MainWindow::unit_type_names, 0, 23, 21, "#PARTISANS="},
        {&MainWindow::unit_type_names, 0, 23, 22, "#TRANSPORT="},
        {&MainWindow::unit_type_names, 0, 23, 23, "#AMPHIBIOUS_TRANSPORT="},
        {&MainWindow::political_alignment_names, 0, 2, 2, "#PA_ALLIED="},
        {&MainWindow::land_water_names, 1, 3, 3, "#LAND_+_WATER="},
        {&MainWindow::land_water_names, 1, 3, 1, "#LAND="},
        {&MainWindow::month_names, 1, 12, 5, "#MAY="},
        {&MainWindow::season_names, 0, 4, 0, "#ALL_SEASONS="},
        {&MainWindow::ground_condition_names, 0, 2, 0, "#CLEAR="},
        {&MainWindow::ground_condition_names, 0, 2, 2, "#FROZEN="},
        {&MainWindow::weather_names, 0, 3, 0, "#CLEAR="},
        {&MainWindow::sea_condition_names, 0, 2, 2, "#ICE="},
        {&MainWindow::climate_names, 0, 2, 1, "#FROZEN="},
        {&MainWindow::climate_names, 0, 2, 2, "#DESERT="},
        {&MainWindow::research_category_names, 0, 19, 0, "#INFANTRY_WEAPONS="},
        {&MainWindow::research_category_names, 0, 19, 19, "#INDUSTRIAL_TECHNOLOGY="},
    };
    for (const Case& c : cases) {
        const Array<std::string> table = (window.*c.table)();
        EXPECT_EQ(table.lower(), c.lower) << c.key;
        EXPECT_EQ(table.upper(), c.upper) << c.key;
        EXPECT_EQ(table[c.index], text_of(c.key));
        // One step past either end has to throw. For the months that means 13 and 0, so a month of
        // 0 is an error and not an empty name.
        EXPECT_THROW(table[c.upper + 1], RuntimeFailure) << c.key;
        EXPECT_THROW(table[c.lower - 1], RuntimeFailure) << c.key;
    }
}

TEST_F(NameTables, TablesShowTheTextsAsTheyAreNow) {
    // The text changes after loading, so a table kept from an earlier call would still show the
    // old name.
    window.set_localized_text("#UK=", "Britain");
    EXPECT_EQ(window.country_names()[1], "Britain");
}

TEST(LiteralNameTables, CompassPlansAndDirectionText) {
    EXPECT_EQ(MainWindow::compass_names().lower(), 0);
    EXPECT_EQ(MainWindow::compass_names()[7], "North West");
    EXPECT_EQ(MainWindow::plan_type_names().upper(), PlanIdConstants::plan_type_count - 1);
    EXPECT_EQ(MainWindow::plan_type_names()[PlanIdConstants::build_up_amphibious_minor_plan_id],
              "Build Up Amphibious Minor");
    EXPECT_EQ(MainWindow::plan_type_names()[PlanIdConstants::offensive_plan_id], "Offensive");
    EXPECT_EQ(MainWindow::plan_type_names()[PlanIdConstants::fleet_plan_id], "Fleet");
    struct Case {
        int32_t bits;
        const char* text;
    };
    // Bit n picks compass name n, lowest bit first, with " + " only between names: 0b101 has bits
    // 0 and 2, North and East. Bit 8 has no name and is ignored, so 0x1ff gives the same eight
    // names as 0xff and 0x100 alone gives nothing.
    const Case cases[] = {
        {0, ""},
        {0b101, "North + East"},
        {0x80, "North West"},
        {0x1ff, "North + North East + East + South East + South + South West + West + North West"},
        {0x100, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(MainWindow::direction_text(c.bits), c.text) << c.bits;
}

}  // namespace
}  // namespace qz7::test
