// The moving side's production points at the end of a turn: income, convoys, timed changes, the new
// statistics step and the splash.
#include "engine/store/writer.h"
#include "tests/turn/turn_test_support.h"

namespace qz7::testing {
namespace {

// A minor country, put on a side by the cases that need one. It stands for a sender that is not a
// major: its convoy delivers in full, its treasury is not charged and its convoy share is not
// adjusted.
constexpr int32_t kMinor = 20;

// Each case starts a campaign, queues convoys by hand and runs one step of the turn's end. Exact
// results can be expected because SetUp empties the convoy events and fixes the morale figures;
// income is not fixed, so cases compare against the splash's own totals or use bounds.
class MppCollectionTest : public TurnTest {
  protected:
    void SetUp() override {
        start();  // the Axis moves, played by the player
        // Italy has to stand on the moving side and be unsurrendered, or its treasury and the
        // convoys between it and Germany would not be settled as the cases expect.
        country(kItaly).alignment = 1;
        country(kItaly).surrendered = false;
        // Morale starts at half of its initial value, so a loss is easy to read both in points and
        // as a percentage of 200.
        for (int32_t id : {kGermany, kItaly}) {
            country(id).morale = 100;
            country(id).initial_morale = 200;
        }
        game().active_convoy_event_list->wipe_out();
    }
    // Queues one convoy with its cargo. The amounts sent and lost are stored by sender, so a
    // second convoy from the same country would overwrite the first one's figures. The season
    // values are 10, 20, 30 and 40, so a value read back tells which season was used.
    void convoy(int32_t from, int32_t to, int32_t sent, int32_t lost) {
        auto e = make_ref<ConvoyEvent>();
        e->country_id = from;
        e->transfer_id = to;
        e->season_decrease_array = Array<int32_t>::make(1, 4);
        for (int32_t s = 1; s <= 4; ++s) e->season_decrease_array->item(s) = 10 * s;
        game().active_convoy_event_list->extend(e);
        window().convoy_mpp_sent_array.item(from) = sent;
        window().convoy_mpp_lost_array.item(from) = lost;
    }
    // Finds the first convoy splash recorded, or null if none was shown. Clear the recorder before
    // the call under test, or an earlier splash may be found; the pointer refers into the
    // recorder's own list, so read it before clearing again.
    const RecordingTurnUi::Dialog* splash() {
        for (const auto& d : ui().dialogs)
            if (d.kind == "convoy") return &d;
        return nullptr;
    }
    int32_t last(const Ref<List<int32_t>>& list) { return list->last(); }
};

TEST_F(MppCollectionTest, ConvoysMoveWhatArrivedAndTheirLossesWeighOnMorale) {
    country(kMinor).alignment = 1;
    convoy(kGermany, kItaly, 50, 20);
    convoy(kMinor, kItaly, 40, 0);
    convoy(kFrance, kItaly, 70, 0);  // an enemy that has not surrendered: ignored
    const int32_t minor_mpp = country(kMinor).mpp;
    ui().clear();
    window().handle_mpp_collection();
    const auto* s = splash();
    ASSERT_NE(s, nullptr);
    const ConvoyMppSummary& sum = s->convoy;
    // The splash's lists are indexed by receiver and run parallel, in the order the convoys were
    // queued. France's convoy must leave no entry in them.
    EXPECT_EQ(sum.convoy_mpp_array[kItaly], (std::vector<int32_t>{50, 40}));
    EXPECT_EQ(sum.lost_convoy_mpp_array[kItaly], (std::vector<int32_t>{20, 0}));
    EXPECT_EQ(sum.convoy_country_id_array[kItaly], (std::vector<int32_t>{kGermany, kMinor}));
    EXPECT_EQ(sum.convoy_season_decrease_array[kItaly].size(), 2u);
    EXPECT_EQ(sum.convoy_season_decrease_array[kItaly][0], 10 * campaign().season);
    // The splash's new total is taken before convoys are settled. Germany pays the 50 it sent, not
    // the 30 that arrived; Italy gains 50 - 20 + 40 = 70.
    EXPECT_EQ(country(kGermany).mpp, sum.new_mpp_array[kGermany] - 50);
    EXPECT_EQ(country(kItaly).mpp, sum.new_mpp_array[kItaly] + 70);
    EXPECT_EQ(country(kMinor).mpp, minor_mpp) << "a minor sender pays nothing";
    EXPECT_EQ(country(kItaly).morale, 80) << "the receiver loses the sunk MPP in morale";
    // The finished turn's statistics, then a fresh step.
    const LossesStruct& l = *country(kItaly).losses;
    // Positions count from 1, so n - 1 is the finished turn and n the step just opened. Convoy
    // gains start again at 0, while morale carries over as a percentage: 80 of 200 is 40.
    const int32_t n = l.mpp_convoy_gains_list->count();
    EXPECT_EQ(l.mpp_convoy_gains_list->i_th(n - 1), 70);
    EXPECT_EQ(l.mpp_convoy_losses_list->i_th(n - 1), 20);
    EXPECT_EQ(l.national_morale_list->i_th(l.national_morale_list->count() - 1), 40);
    EXPECT_EQ(last(l.mpp_convoy_gains_list), 0);
    EXPECT_EQ(last(l.national_morale_list), 40);
    EXPECT_EQ(s->delay, 15000);
}

TEST_F(MppCollectionTest, TheSenderMayGoNegativeWhileMoraleAndTimedChangesStopAtZero) {
    country(kGermany).morale = 10;
    country(kItaly).mpp = 10;
    // Italy owes 100 with only 10 in hand, and the 30 sunk exceed Germany's morale of 10, so both
    // limits are reached in one call.
    convoy(kItaly, kGermany, 100, 30);
    country(kGermany).mpp_turns_list->wipe_out();
    country(kGermany).mpp_turns_list->extend(MppTurnsStruct::make("raid", -1, 1));
    country(kGermany).mpp_turns_list->extend(MppTurnsStruct::make("loan", 5, 3));
    window().handle_mpp_collection();
    EXPECT_LT(country(kItaly).mpp, 0) << "the sender pays in full";
    EXPECT_EQ(country(kGermany).morale, 0) << "morale stops at 0";
    ASSERT_EQ(country(kGermany).mpp_turns_list->count(), 1) << "a change with one turn left goes";
    EXPECT_EQ(country(kGermany).mpp_turns_list->first()->turns, 2);

    // A timed loss larger than the treasury leaves 0; a gain stops at 9999.
    SetUp();
    // Both lists are emptied first so that the campaign's own timed changes cannot shift the
    // results at the limits.
    country(kGermany).mpp_turns_list->wipe_out();
    country(kGermany).mpp_turns_list->extend(MppTurnsStruct::make("raid", -5000, 2));
    country(kItaly).mpp_turns_list->wipe_out();
    country(kItaly).mpp_turns_list->extend(MppTurnsStruct::make("gold", 20000, 2));
    country(kGermany).mpp = 300;
    window().handle_mpp_collection();
    EXPECT_EQ(country(kGermany).mpp, 0);
    EXPECT_EQ(country(kItaly).mpp, 9999);
}

TEST_F(MppCollectionTest, ASurrenderedMajorWithoutActiveMinorCollectsUnseen) {
    country(kItaly).surrendered = true;
    ASSERT_FALSE(game().has_active_minor(kItaly));
    country(kItaly).mpp_turns_list->wipe_out();
    country(kItaly).mpp_turns_list->extend(MppTurnsStruct::make("aid", 7, 2));
    // The treasury and the statistics must still move although the splash reports 0 for Italy. The
    // treasury is checked as a lower bound because other income may be added to the timed 7.
    const int32_t before = country(kItaly).mpp;
    const int32_t steps = country(kItaly).losses->mpp_collected_list->count();
    convoy(kItaly, kGermany, 25, 5);  // a surrendered sender counts and pays nothing
    ui().clear();
    window().handle_mpp_collection();
    const auto* s = splash();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->convoy.old_mpp_array[kItaly], 0);
    EXPECT_EQ(s->convoy.new_mpp_array[kItaly], 0);
    EXPECT_GE(country(kItaly).mpp, before + 7);
    EXPECT_EQ(country(kItaly).losses->mpp_collected_list->count(), steps + 1);
    EXPECT_EQ(country(kGermany).mpp, s->convoy.new_mpp_array[kGermany] + 20);
}

TEST_F(MppCollectionTest, TheComputersTurnUnderFogChangesTheSameButShowsNothing) {
    // Plays the same collection from a fresh start and returns the whole campaign in stored form.
    // The recorder is cleared after SetUp, so the counts cover this call alone.
    auto run = [&](bool ai_turn, bool fog) {
        SetUp();
        convoy(kGermany, kItaly, 50, 20);
        window().sound_effects = true;
        window().ai_turn = ai_turn;
        game().options->fog_of_war = fog;
        ui().clear();
        window().handle_mpp_collection();
        return write_stored_graph(*game().campaign);
    };
    const auto shown = run(false, true);
    EXPECT_EQ(ui().count("play_mpp_collection"), 1);
    EXPECT_EQ(ui().count("draw_map_to_screen"), 1);
    EXPECT_NE(splash(), nullptr);
    const auto silent = run(true, true);
    EXPECT_EQ(ui().count("play_mpp_collection"), 0);
    EXPECT_EQ(ui().count("draw_map_to_screen"), 0);
    EXPECT_EQ(splash(), nullptr);
    // Both runs had fog on and differ only in who plays the turn, so any difference in the stored
    // campaigns would be a change of state that depends on the display.
    EXPECT_EQ(shown, silent);
    run(true, false);
    EXPECT_NE(splash(), nullptr) << "without fog the computer's collection is shown";
}

}  // namespace
}  // namespace qz7::testing

namespace qz7::testing {
namespace {

TEST_F(MppCollectionTest, TheComputerDoublesOrHalvesItsConvoyShares) {
    struct Case {
        const char* name;
        int32_t sender, sent, lost, percentage, max_percentage;
        int32_t expected;
    };
    // The share doubles, up to its maximum, when losses are below half the cargo in whole numbers,
    // and otherwise halves. With 20 sent, 9 lost turns 40 into 80 and 10 lost turns it into 20.
    // With 21 sent, half rounds down to 10, so 10 lost still halves. An empty cargo is not below
    // half either: 1 halves to 0.
    const Case cases[] = {
        {"less than half lost", kGermany, 20, 9, 40, 100, 80},
        {"capped", kGermany, 20, 9, 40, 60, 60},
        {"half lost", kGermany, 20, 10, 40, 100, 20},
        {"odd cargo, ten lost", kGermany, 21, 10, 40, 100, 20},
        {"nothing carried", kGermany, 0, 0, 1, 100, 0},
        {"zero stays zero", kGermany, 20, 0, 0, 100, 0},
        {"a minor", kMinor, 20, 0, 40, 100, 40},
        {"the other side", kFrance, 20, 0, 40, 100, 40},
    };
    for (const Case& c : cases) {
        SetUp();
        convoy(c.sender, kItaly, c.sent, c.lost);
        ConvoyEvent& e = *game().active_convoy_event_list->first();
        e.percentage = c.percentage;
        e.max_percentage = c.max_percentage;
        window().handle_dynamic_convoy_adjustment();
        EXPECT_EQ(e.percentage, c.expected) << c.name;
    }
    // A sender not fully mobilized or surrendered keeps its share.
    for (const bool surrendered : {false, true}) {
        SetUp();
        // Each pass breaks one condition only: 99 is just short of full mobilization, and the
        // surrendered sender is fully mobilized.
        country(kGermany).mobilization = surrendered ? 100 : 99;
        country(kGermany).surrendered = surrendered;
        convoy(kGermany, kItaly, 20, 0);
        game().active_convoy_event_list->first()->percentage = 40;
        window().handle_dynamic_convoy_adjustment();
        EXPECT_EQ(game().active_convoy_event_list->first()->percentage, 40);
    }
}

}  // namespace
}  // namespace qz7::testing
