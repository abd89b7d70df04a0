/*
 * Checks which scripted events survive when a game drops those whose ai value does not fit who is
 * playing. Events with chosen values are put into the campaign's lists, the removal runs on the
 * game, and what is left is read back. One test compares the surviving values under three settings
 * of the options, which are set before the removal runs. The other gives each scripted list a
 * value that has to go and expects them all to end empty.
 */
#include "tests/engine/game/game_fixture.h"

namespace qz7::testing {
namespace {

// The lists hold different event types, hence the template. The list object is kept and emptied
// first, so afterwards it holds just the events given here, in the given order.
template <class Event>
void fill(const Ref<List<Ref<Event>>>& list, const std::vector<int32_t>& ai_values) {
    list->wipe_out();
    for (int32_t ai : ai_values) {
        auto e = make_ref<Event>();
        e->ai = ai;
        list->extend(e);
    }
}

// Reads the values in list order, so a comparison also catches survivors that changed places.
template <class Event>
std::vector<int32_t> ai_values(const Ref<List<Ref<Event>>>& list) {
    std::vector<int32_t> values;
    for (const auto& e : *list) values.push_back(e->ai);
    return values;
}

TEST(AiFlaggedEvents, EachPlayModeKeepsItsOwnEvents) {
    // Values that go stand side by side, as the two 1s at the front do. A loop that skips an
    // element after removing one would leave the second 1 behind.
    const std::vector<int32_t> mixed = {1, 1, 0, 2, 3, 4, 5, -1, 2, 1, 4, 2};
    struct Case {
        bool ai, axis_ai;
        std::vector<int32_t> kept;
    };
    // With ai off, 1 and 2 go even though axis_ai is set. With the computer as the Axis, 2 and 4
    // go; with the computer on the other side, 1 and 3 go. The values 0, 5 and -1 stay throughout.
    for (const Case& c : {Case{false, true, {0, 3, 4, 5, -1, 4}}, Case{true, true, {1, 1, 0, 3, 5, -1, 1}},
                          Case{true, false, {0, 2, 4, 5, -1, 2, 4, 2}}}) {
        auto game = make_game(CampaignBuilder().build());
        game->options->ai = c.ai;
        game->options->axis_ai = c.axis_ai;
        Campaign& campaign = *game->campaign;
        fill(campaign.convoy_event_list, mixed);
        fill(campaign.territory_event_list, mixed);
        fill(campaign.belligerence_event_list, mixed);
        // One list is left empty, which the removal has to get through without failing.
        fill(campaign.decision_event_list, {});
        fill(campaign.master_purchase_event_list, mixed);
        game->remove_inapplicable_ai_flagged_events();
        EXPECT_EQ(ai_values(campaign.convoy_event_list), c.kept);
        EXPECT_EQ(ai_values(campaign.territory_event_list), c.kept);
        EXPECT_EQ(ai_values(campaign.belligerence_event_list), c.kept);
        EXPECT_TRUE(campaign.decision_event_list->is_empty());
        EXPECT_EQ(ai_values(campaign.master_purchase_event_list), mixed);  // the computer's own lists stay
        // A second run with the same options removes nothing more.
        game->remove_inapplicable_ai_flagged_events();
        EXPECT_EQ(ai_values(campaign.convoy_event_list), c.kept);
    }
}

TEST(AiFlaggedEvents, EveryScriptedEventListIsFiltered) {
    // The options stay as make_game leaves them, and the test relies on ai being off there: with
    // the computer as the Axis a 1 would be kept.
    auto game = make_game(CampaignBuilder().build());
    Campaign& c = *game->campaign;
    fill(c.convoy_event_list, {1});
    fill(c.resource_event_list, {1});
    fill(c.supply_event_list, {1});
    fill(c.strength_event_list, {1});
    fill(c.unit_event_list, {1});
    fill(c.free_unit_event_list, {1});
    fill(c.partisan_event_list, {1});
    fill(c.surrender_1_event_list, {1});
    fill(c.surrender_2_event_list, {1});
    fill(c.annexation_event_list, {1});
    fill(c.territory_event_list, {1});
    fill(c.war_entry_event_list, {1});
    fill(c.mobilization_1_event_list, {1});
    fill(c.mobilization_2_event_list, {1});
    fill(c.mobilization_3_event_list, {1});
    fill(c.loop_event_list, {1});
    fill(c.victory_event_list, {1});
    fill(c.popup_event_list, {1});
    fill(c.morale_event_list, {1});
    fill(c.decision_event_list, {1});
    fill(c.belligerence_event_list, {1});
    game->remove_inapplicable_ai_flagged_events();  // two people play: 1 goes
    // No count is negative, so a sum of 0 means that each list is empty. A list added to the fills
    // above has to be added here too, or its events go unchecked.
    int32_t left =
        c.convoy_event_list->count() + c.resource_event_list->count() + c.supply_event_list->count() +
        c.strength_event_list->count() + c.unit_event_list->count() + c.free_unit_event_list->count() +
        c.partisan_event_list->count() + c.surrender_1_event_list->count() +
        c.surrender_2_event_list->count() + c.annexation_event_list->count() +
        c.territory_event_list->count() + c.war_entry_event_list->count() +
        c.mobilization_1_event_list->count() + c.mobilization_2_event_list->count() +
        c.mobilization_3_event_list->count() + c.loop_event_list->count() + c.victory_event_list->count() +
        c.popup_event_list->count() + c.morale_event_list->count() + c.decision_event_list->count() +
        c.belligerence_event_list->count();
    EXPECT_EQ(left, 0);
}

}  // namespace
}  // namespace qz7::testing
