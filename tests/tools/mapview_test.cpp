// The map overview picture: sea, ground, borders and resources where the cells are.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/fixtures/campaign_sources.h"
#include "tests/fixtures/own_temporary_folder.h"
#include "tools/mapview/map_overview.h"

namespace qz7::mapview {
namespace {

// Germany west of France on a strip of land; Paris at (6, 2).
const char* const kSource = R"([campaign]
name = "Strip"
start_date = 1914-08-01
end_date = 1915-08-01

[country.germany]
alignment = "axis"
mobilization = 100
capitals = [[2, 2]]

[country.france]
alignment = "allied"
mobilization = 100
capitals = [[6, 2]]

[map.surface]
legend = { "~" = "sea", "." = "land" }
grid = '''
~~~~~~~~~
~.......~
~.......~
~~~~~~~~~
'''

[map.owner]
legend = { "~" = "sea", "G" = "germany", "F" = "france" }
grid = '''
~~~~~~~~~
~GGGFFFF~
~GGGFFFF~
~~~~~~~~~
'''

[[map.resource]]
kind = "capital"
at = [2, 2]
name = "Berlin"

[[map.resource]]
kind = "capital"
at = [6, 2]
name = "Paris"
)";

constexpr uint32_t kSea = 0x466EAA;
constexpr uint32_t kBorder = 0x141414;
constexpr uint32_t kCapital = 0xE61E1E;

TEST(MapOverview, CellsBordersAndCapitalsLandWhereTheCellsAre) {
    const Ref<Campaign> c = testing::campaign_from_text(kSource);
    const Image image = render_overview(*c, OverviewOptions{12, false});
    EXPECT_EQ(image.width, 12 * 10);
    EXPECT_EQ(image.height, 12 * 5 + 6);
    // Centres: (12 (x + 1), 12 (y + 1) + 6 for odd x).
    EXPECT_EQ(image.pixel(12, 12), kSea);             // (0, 0)
    EXPECT_NE(image.pixel(12 * 5, 12 * 2), kSea);     // (4, 1), French ground
    EXPECT_NE(image.pixel(12 * 5, 12 * 2), image.pixel(12 * 3, 12 * 2));  // German ground differs
    EXPECT_EQ(image.pixel(12 * 7, 12 * 3), kCapital);  // Paris
    EXPECT_EQ(image.pixel(12 * 3, 12 * 3), kCapital);  // Berlin
    // The side between German (3, 1) and French (4, 1): from (3, 1)'s right corner (48 + 12, 30) to its
    // bottom corner (48, 36); odd column 3 sits half a cell lower.
    EXPECT_EQ(image.pixel(54, 33), kBorder);
    // Inside Germany no border: the side between (1, 1) and (2, 1).
    EXPECT_NE(image.pixel(30, 33), kBorder);
}

TEST(MapOverview, CropsToTheCellsAsked) {
    const Ref<Campaign> c = testing::campaign_from_text(kSource);
    const OverviewOptions options{12, false};
    const Image whole = render_overview(*c, options);
    const Image part = crop_cells(whole, options, 4, 1, 8, 3);
    EXPECT_EQ(part.width, whole.width - 48);
    EXPECT_EQ(part.height, 12 * 4);  // rows 1 to 3 and the lower half of the odd columns
    EXPECT_EQ(part.pixel(12 * 7 - 48, 12 * 3 - 12), kCapital);
    const Image outside = crop_cells(whole, options, 20, 20, 30, 30);
    EXPECT_EQ(outside.width, 0);
    EXPECT_EQ(outside.height, 0);
}

TEST(MapOverview, WritesAPng) {
    const Ref<Campaign> c = testing::campaign_from_text(kSource);
    const auto path = qz7::testing::own_temporary_folder() / "qz7_overview.png";
    write_png(render_overview(*c), path.string());
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    EXPECT_THROW(write_png(render_overview(*c), "/nonexistent-folder/x.png"), std::runtime_error);
}

}  // namespace
}  // namespace qz7::mapview
