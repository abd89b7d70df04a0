#include <gtest/gtest.h>

#include "engine/records/unit.h"
#include "engine/records/unit_kinds.h"
#include "tools/campaign/source_loader.h"
#include "tools/campaign/sprite_lists.h"

namespace qz7::campaign {
namespace {

const char* const kSprites = QZ7_FIXTURES "/../../data/sprite_lists/sprites.toml";

TEST(SpriteLists, TheShippedSourceGivesEveryTemplateTheGameReads) {
    SpriteLists lists = build_sprite_lists_file(kSprites);
    EXPECT_TRUE(validate_sprite_lists(lists).empty());
    ASSERT_EQ(lists.unit->count(), 530);

    // Germany's air fleets: the class every air unit has, the level rows after the first.
    auto air = lists.unit->i_th(unit_template_index(6, 13)).cast<Unit>();
    EXPECT_STREQ(air->class_name(), "AIR_FLEET");
    EXPECT_EQ(air->name, "Air Fleet");
    EXPECT_EQ(air->index, unit_template_index(6, 13));  // its frame, counted from 1
    EXPECT_EQ(lists.unit->i_th(unit_template_index(6, 13) + 5).cast<Unit>()->level_1, 5);
    EXPECT_EQ(lists.unit->i_th(unit_template_index(10, 0)).cast<Hq>()->hq_rating, 5);
    EXPECT_EQ(lists.unit->i_th(53).cast<Unit>()->id, -1);  // an unused row

    // One fortification and one fortress for each of the 255 edge patterns, after 6 resources.
    EXPECT_EQ(lists.resource->count(), 6 + 2 * 255);
    auto trench = lists.resource->i_th(6 + 0x1F).cast<Fortification>();
    EXPECT_EQ(trench->id, 6);
    EXPECT_EQ(trench->edge_id, 0x1F);
    EXPECT_TRUE(trench->destroy_on_overrun);
    EXPECT_EQ(trench->index, resource_frame(6));
    EXPECT_EQ(lists.resource->i_th(5).cast<Resource>()->index, resource_frame(4));  // the city
    EXPECT_EQ(lists.road->i_th(1)->index, 2);  // edge 1 draws frame 2: frame 1 joins nothing
    EXPECT_EQ(lists.road->count(), 255);
    EXPECT_EQ(lists.rail->i_th(3).cast<Terrain>()->id, 15);
}

TEST(SpriteLists, MissingPiecesAreReported) {
    SpriteLists lists = build_sprite_lists(parse_source_text(R"(
[unit_templates]
sets = ["a", "b", "c", "d", "e", "f", "g", "h", "i", "j"]
values.hq = { mode = 2 }
[fortifications]
edge_masks = [31]
)", "s.toml"));
    auto issues = validate_sprite_lists(lists);
    ASSERT_EQ(issues.size(), 2u);
    EXPECT_EQ(issues[0], "resource.snf has no fortification for edges 241");
    EXPECT_EQ(issues[1], "resource.snf has no fortress for edges 241");

    lists.unit->put_i_th(lists.unit->i_th(3), unit_template_index(2, 9));
    EXPECT_EQ(validate_sprite_lists(lists)[0], "unit.snf entry 69 must be a ARTILLERY of type 9");
}

}  // namespace
}  // namespace qz7::campaign
