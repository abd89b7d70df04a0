// The surprise contact of the computer's opportunity move in the window: the pop-up the player gets,
// and what it leaves of the game's random stream.
#include <gtest/gtest.h>

#include "engine/core/deep.h"
#include "tests/window/replay_fixture.h"

namespace qz7::test {
namespace {

using qz7::testing::CampaignBuilder;

// An Axis corps that takes the Allied village east of it, beside which an Allied army waits unseen.
class OpportunityPopupTest : public ReplayTest {
  protected:
    void SetUp() override {
        CampaignBuilder b(20, 14);
        b.unit<LandUnit>(Game::corps_id, kAxis, {8, 4});
        b.resource(Game::village_id, {10, 4});
        b.unit<LandUnit>(Game::army_id, kAllied, {12, 4});
        start_replay(b);
        Game& g = game();
        g.options->fog_of_war = true;
        campaign().fog_of_war_map->fill(0);
        campaign().fog_of_war_map->put(1, {12, 4});
        g.sorted_offensive_land_unit_list = make_ref<PositionList>();
        g.sorted_offensive_land_unit_list->extend({8, 4});
        // The first draw comes out True: the meeting is fought out.
        g.rnd = RandomGenerator(1);
    }
};

TEST_F(OpportunityPopupTest, TheContactIsAnnouncedWithTheEnemysFlagAndNoPictureOrSound) {
    MainWindow& w = main();
    w.messages_ai_turn = true;
    std::string message;
    int32_t country_id = 0;
    size_t pictures = 1;
    size_t sounds = 1;
    nb->script.expect_modal("splash_message_dialog")
        .inspect([&](plat::ui::Window&) {
            const SplashMessageDialog& d = w.splash_message_dialog();
            message = d.message;
            country_id = d.country_id;
            pictures = d.image_list.size();
            sounds = d.sound_list.size();
        })
        .idle();
    w.animate_opportunity_movement(std::nullopt);
    EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
    EXPECT_EQ(message, w.localized_text("#SURPRISE_ENEMY_CONTACT="));
    EXPECT_EQ(country_id, kAllied);
    EXPECT_EQ(pictures, 0u);
    EXPECT_EQ(sounds, 0u);
    EXPECT_EQ(game().unit_at({10, 4})->id, Game::corps_id);
}

// The pop-up draws nothing from the game's generator: with and without it the stream moves alike.
TEST_F(OpportunityPopupTest, ThePopUpLeavesTheRandomStreamAlone) {
    MainWindow& w = main();
    const Ref<Campaign> original = deep_copy(game().campaign);
    const RandomGenerator stream = game().rnd;
    int64_t steps[2] = {};
    for (const bool messages : {false, true}) {
        game().campaign = deep_copy(original);
        game().movement_state_changed();
        game().sorted_offensive_land_unit_list->wipe_out();
        game().sorted_offensive_land_unit_list->extend({8, 4});
        game().rnd = stream;
        w.messages_ai_turn = messages;
        if (messages) nb->script.expect_modal("splash_message_dialog").idle();
        w.animate_opportunity_movement(std::nullopt);
        steps[messages] = game().rnd.steps();
    }
    EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
    EXPECT_GT(steps[0], 0);
    EXPECT_EQ(steps[1], steps[0]);
}

}  // namespace
}  // namespace qz7::test
