// Coast autotiling, sheet frames, trench marks, map symbols and the readable forms of the computer's
// purchase and research tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/campaign/compiler.h"
#include "tools/campaign/source_error.h"

namespace qz7::campaign {
namespace {

// An island with a port on its western tip. Odd columns lie half a row lower, so (3, 2) faces the sea
// only to its NW, while (6, 2) at the north-east corner has water on three sides.
const char* const kLayeredSource = R"([campaign]
name = "Island"
start_date = 1914-08-01
end_date = 1915-08-01

[map.tileset]
land = [5]
sea = [73, 74]
coast_land = 17
coast = 33
trench = 55
terrain = { forest = [3, 4] }

[map.surface]
legend = { "~" = "sea", "." = "land", ":" = "coast" }
grid = '''
~~~~~~~~~
~~~~~~~~~
~~~....~~
~~:...~~~
~~~~.~.~~
~~~~~~~~~
'''

[map.terrain]
legend = { "." = "none", "f" = "forest" }
grid = '''
.........
.........
.........
....f....
.........
.........
'''

[map]
trench = [{ at = [4, 3], edge_id = 31 }]
symbol = [{ at = [5, 2], index = 7 }]

[[ai.purchase]]
country_id = "germany"
unit_array = { corps = [60, 1], artillery = [30, 2] }

[[ai.research]]
country_id = "germany"
research_array = { trench_warfare = 50, artillery_weapons = 25 }
)";

// Replaces the first occurrence only. A fatal assertion cannot be used in a function that returns
// a value, so a missing text is recorded as a failure and the source comes back unchanged; the
// check before replace keeps it from throwing on npos.
std::string with(std::string_view from, std::string_view to) {
    std::string text = kLayeredSource;
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// A coast frame is the base frame plus the sum of the water sides: 17 for land, 33 for the port.
// For (6, 2) that is 17 + 1 + 2 + 8 = 28. Due north and south do not count: (3, 2) has sea to its
// north as well, yet only NW adds to its frame.
TEST(MapLayers, CoastFramesFollowTheWaterSides) {
    Ref<Campaign> c = compile_campaign_text(kLayeredSource);
    struct Case {
        int32_t x, y, frame;
    };
    // Water sides: NE 1, SE 2, SW 4, NW 8; off the map or sea counts as water.
    for (const Case& k : {Case{4, 3, 5},               // inland: the plain land frame
                          Case{3, 2, 17 + 8},          // NW is sea
                          Case{6, 2, 17 + 1 + 2 + 8},  // all but SW are sea
                          Case{2, 3, 33 + 4 + 8},      // the port: SW and NW are sea
                          Case{4, 4, 17 + 2 + 4}}) {   // the southern tip
        SCOPED_TRACE(std::to_string(k.x) + ", " + std::to_string(k.y));
        EXPECT_EQ(c->tile_map->item(k.x, k.y)->index, k.frame);
    }
    // The top row is all sea. The tileset lists two sea frames and either is accepted, so the test
    // does not depend on how the compiler picks between them.
    for (int32_t x = 0; x < 9; ++x) {
        const int32_t sea = c->tile_map->item(x, 0)->index;
        EXPECT_TRUE(sea == 73 || sea == 74) << sea;
    }
    const int32_t forest = c->terrain_map->item(4, 3)->index;
    EXPECT_TRUE(forest == 3 || forest == 4) << forest;
}

// The trench's edge_id is given as a ready number, 31 = 1 + 2 + 4 + 8 + 16, and must arrive
// unchanged. Its frame, 55, is the tileset's trench entry and is separate from its id, 6.
TEST(MapLayers, TrenchesAndSymbolsGoToTheirLayers) {
    Ref<Campaign> c = compile_campaign_text(kLayeredSource);
    auto trench = c->trench_map->item(4, 3).as<Fortification>();
    ASSERT_TRUE(trench);
    EXPECT_EQ(trench->id, 6);
    EXPECT_EQ(trench->edge_id, 31);
    EXPECT_EQ(trench->index, 55);
    EXPECT_FALSE(c->resource_map->item(4, 3));  // a mark, not a fortification of the rules
    auto symbol = c->symbol_map->item(5, 2);
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->index, 7);
}

// Named entries land in fixed slots of a full table, and the slots not named are zero: corps is
// slot 2 and artillery slot 9 of 0..20, trench_warfare is 14 and artillery_weapons 7 of 0..19.
TEST(MapLayers, ReadablePurchaseAndResearchTables) {
    Ref<Campaign> c = compile_campaign_text(kLayeredSource);
    Ref<PurchaseEvent> p = c->master_purchase_event_list->first();
    ASSERT_EQ(p->unit_array->lower(), 0);
    ASSERT_EQ(p->unit_array->upper(), 20);
    for (int32_t t = 0; t <= 20; ++t) {
        const int32_t chance = t == 2 ? 60 : (t == 9 ? 30 : 0);
        const int32_t count = t == 2 ? 1 : (t == 9 ? 2 : 0);
        // Item 0 of an entry is the chance in per cent and item 1 the count, so corps = [60, 1]
        // reads back as 60 and 1.
        EXPECT_EQ(p->unit_array->item(t)->item(0), chance) << t;
        EXPECT_EQ(p->unit_array->item(t)->item(1), count) << t;
    }
    Ref<ResearchEvent> r = c->master_research_event_list->first();
    ASSERT_EQ(r->research_array->upper(), 19);
    for (int32_t k = 0; k <= 19; ++k) {
        EXPECT_EQ(r->research_array->item(k)->item(0), k == 14 ? 50 : (k == 7 ? 25 : 0)) << k;
    }
}

// Each case changes one spot of a source that otherwise compiles, so the error must come from that
// change.
TEST(MapLayers, FaultsNameTheProblem) {
    struct Case {
        std::string from, to, message;
    };
    // Several values lie just past a limit: frames 0 and 81 around 1..80, and column 9 on a map
    // whose columns run 0..8. Sixteen coast frames from 70 would run to 85, past tile frame 80.
    // The partisans are a known unit type that the computer does not buy, while corpse is no unit
    // type at all, hence the two different messages.
    const std::vector<Case> cases = {
        {"land = [5]", "land = [81]", "a tile frame is 1..80"},
        {"land = [5]", "land = [0]", "a tile frame is 1..80"},
        {"coast = 33", "coast = 70", "the 16 coast frames from 70 pass the end of the first block"},
        {"trench = 55", "trench = 101", "a resource frame is 1..100"},
        {"forest = [3, 4]", "forest = [209]", "a terrain frame is 1..208"},
        {"forest = [3, 4]", "river = [3]", "the terrain layer holds terrain 1..13"},
        {"sea = [73, 74]", "sea = []", "give at least one frame"},
        {"at = [4, 3], edge_id", "at = [9, 3], edge_id", "trench (9, 3) is off the map"},
        {"symbol = [{ at = [5, 2], index = 7 }]",
         "symbol = [{ at = [5, 2], index = 7 }, { at = [5, 2], index = 8 }]", "a second symbol at (5, 2)"},
        {"index = 7", "frame = 7", "a symbol has no attribute 'frame'"},
        {"corps = [60, 1]", "corps = [60]", "a purchase entry is [chance percent, count]"},
        {"corps = [60, 1]", "corps = [160, 1]", "160"},
        {"corps = [60, 1]", "partisans = [60, 1]", "the computer buys unit types hq .. sub, not 'partisans'"},
        {"corps = [60, 1]", "corpse = [60, 1]", "unknown unit type 'corpse'"},
        {"trench_warfare = 50", "trenches = 50", "unknown research category 'trenches'"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.to);
        try {
            compile_campaign_text(with(k.from, k.to));
            ADD_FAILURE() << "no error";
        } catch (const SourceError& e) {
            // No file name is passed to the compiler here, so its errors start with the default
            // one, campaign.toml.
            EXPECT_EQ(std::string(e.what()).rfind("campaign.toml:", 0), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find(k.message), std::string::npos) << e.what();
        }
    }
}

TEST(MapLayers, WithoutATilesetTheTypeFramesStay) {
    // Sources written before the tileset keep the frames they had.
    std::string text = kLayeredSource;
    // Cuts from the tileset's header up to the next table's, so [map.tileset] must stay directly
    // before [map.surface] in the source; a table put between them would be lost too.
    const size_t from = text.find("[map.tileset]");
    const size_t to = text.find("[map.surface]");
    text.erase(from, to - from);
    Ref<Campaign> c = compile_campaign_text(text);
    // With no tileset the inland cell (4, 3) has frame 0 and the sea 1, with no choice among
    // frames. The trench's frame is then 6, the same number as its id.
    EXPECT_EQ(c->tile_map->item(4, 3)->index, 0);
    EXPECT_EQ(c->tile_map->item(0, 0)->index, 1);
    EXPECT_EQ(c->terrain_map->item(4, 3)->index, 1);
    EXPECT_EQ(c->trench_map->item(4, 3)->index, 6);
}

}  // namespace
}  // namespace qz7::campaign
