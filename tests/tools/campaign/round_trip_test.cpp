// Compiled campaigns and sprite lists survive storing: written, read back as the game reads them,
// deep-equal, and written again to the same bytes.
#ifdef QZ7_HAVE_STORED_FILES
#include <gtest/gtest.h>

#include "engine/core/deep.h"
#include "engine/store/reader.h"
#include "engine/store/writer.h"
#include "tests/fixtures/campaign_sources.h"
#include "tools/campaign/sprite_lists.h"

namespace qz7::campaign {
namespace {

void expect_round_trip(Object& root) {
    const std::vector<uint8_t> bytes = write_stored_graph(root);
    std::shared_ptr<Object> back = read_stored_graph(bytes);
    ASSERT_TRUE(back);
    EXPECT_TRUE(deep_equal(root, *back));
    EXPECT_EQ(write_stored_graph(*back), bytes);
}

TEST(CompiledFiles, TheFixtureCampaignReadsBackEqual) {
    Ref<Campaign> c = testing::two_majors_campaign();
    expect_round_trip(*c);
}

TEST(CompiledFiles, TheSpriteListsReadBackEqual) {
    SpriteLists lists = build_sprite_lists_file(QZ7_FIXTURES "/../../data/sprite_lists/sprites.toml");
    for (auto* list : {&lists.road, &lists.rail, &lists.resource, &lists.unit}) expect_round_trip(**list);
}

}  // namespace
}  // namespace qz7::campaign
#endif
