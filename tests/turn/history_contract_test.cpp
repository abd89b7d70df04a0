// What the turns write into every major's history: the steps opened by each side's collection, the
// morale percentage, and the unit totals the losses dialog reads.
#include <array>

#include "engine/records/history_steps.h"
#include "tests/turn/turn_test_support.h"

namespace qz7::testing {
namespace {

// The sizes of one major's history lists: the ten that step with every collection, morale, and the
// two convoy lists.
struct HistorySizes {
    std::array<int32_t, 10> stepped;
    int32_t morale, gains, convoy_losses;
};

HistorySizes sizes_of(const LossesStruct& l) {
    return {{l.mpp_collected_list->count(), l.mpp_units_spent_list->count(), l.mpp_units_lost_list->count(),
             l.mpp_naval_losses_list->count(), l.mpp_sub_losses_list->count(), l.mpp_resource_losses_list->count(),
             l.mpp_bomber_losses_list->count(), l.mpp_research_spent_list->count(),
             l.mpp_diplomacy_spent_list->count(), l.mpp_plunder_list->count()},
            l.national_morale_list->count(),
            l.mpp_convoy_gains_list->count(),
            l.mpp_convoy_losses_list->count()};
}

class HistoryContract : public TurnTest {};

TEST_F(HistoryContract, EachSidesCollectionStepsEveryMajorButConvoysOnlyOnTheirOwnSide) {
    start();
    std::array<HistorySizes, 9> before{};
    for (int32_t id = 1; id <= 8; ++id) before[size_t(id)] = sizes_of(*country(id).losses);
    const Date first = campaign().date;
    ASSERT_EQ(headless.run(2), 2);  // the player's Axis turn, then the computer's Allied one
    ASSERT_NE(campaign().date, first);
    for (int32_t id = 1; id <= 8; ++id) {
        SCOPED_TRACE("major " + std::to_string(id));
        const HistorySizes& b = before[size_t(id)];
        const HistorySizes a = sizes_of(*country(id).losses);
        for (size_t k = 0; k < b.stepped.size(); ++k) EXPECT_EQ(a.stepped[k] - b.stepped[k], 2) << "list " << k;
        EXPECT_EQ(a.morale - b.morale, 2);
        // A neutral major belongs to neither side and steps no convoy list.
        const int32_t own = country(id).alignment == 0 ? 0 : 1;
        EXPECT_EQ(a.gains - b.gains, own);
        EXPECT_EQ(a.convoy_losses - b.convoy_losses, own);
    }
}

TEST_F(HistoryContract, MoraleIsStoredAsAWholePercentageRoundedDown) {
    start();
    country(kGermany).morale = 999;
    country(kGermany).initial_morale = 1000;
    window().handle_mpp_collection();
    EXPECT_EQ(country(kGermany).losses->national_morale_list->last(), 99);
}

TEST(HistorySteps, WritersTouchOnlyTheOpenStepAndAnEmptyListGetsOne) {
    List<int32_t> list;
    history::add_to_last(list, 5);  // a campaign may bring a list empty
    history::set_last(list, 7);
    history::open_step(list, 0);
    history::add_to_last(list, 3);
    history::add_to_last(list, 4);
    history::open_step(list, 100);
    history::set_last(list, 99);
    EXPECT_EQ(list.items(), (std::vector<int32_t>{7, 7, 99}));
}

TEST(HistorySteps, TheThreeGroupTotalsCountEveryUnitType) {
    const Ref<LossesStruct> losses = make_ref<LossesStruct>();
    LossesStruct& l = *losses;
    l.unit_losses_array = Array<int32_t>::make(0, 23);
    int32_t all = 0;
    for (int32_t t = 0; t <= 23; ++t) all += (l.unit_losses_array->item(t) = t + 1);
    EXPECT_EQ(l.land_unit_losses() + l.air_unit_losses() + l.naval_unit_losses(), all);
    // The carrier is naval, the two transports land.
    EXPECT_EQ(l.naval_unit_losses(), 17 + 18 + 19 + 20 + 21);
    EXPECT_EQ(l.air_unit_losses(), 12 + 14 + 15 + 16);
}

}  // namespace
}  // namespace qz7::testing
