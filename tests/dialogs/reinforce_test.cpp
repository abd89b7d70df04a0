/*
 * Drives the reinforcement dialog against a small campaign and checks what it does to the unit, to
 * the paying country and to the replay list. The fixture places one selected unit of a minor under
 * a major's control; the dialog gets only mode flags and finds the unit through the selected
 * position. Each test scripts the expected modal first and then calls activate_dialog, which plays
 * the script, so the effects can be read once it returns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialogs/purchase/reinforce_unit_dialog.h"
#include "engine/game.h"
#include "platform/null/script.h"
#include "platform/ui/messages.h"
#include "tests/fixtures/campaign_builder.h"
#include "tests/fixtures/dialogs/dialog_fixture.h"

namespace qz7::test {
namespace {

using plat::ui::Window;
using qz7::testing::CampaignBuilder;
using qz7::testing::make_unit;

constexpr int32_t kReinforcedCorps = 2;
constexpr int32_t kReinforcedArtillery = 9;
constexpr int32_t kReinforcedCarrier = 19;

class Reinforce : public DialogTest {
  protected:
    // A unit of minor 12, controlled by major 1, at (2, 2) with strength 5 and experience 1.
    Ref<Unit> start(int32_t type, const std::function<void(Options&)>& options = {}) {
        CampaignBuilder b;
        start_game(b.build(), true);
        // Emptied after the game has started, so that any entry found later was recorded by the
        // dialog.
        main().replay_list->wipe_out();
        Game& g = *main().game;
        g.map_width = b.width();
        g.map_height = b.height();
        if (options) options(*g.options);
        Country& minor = *g.country(12);
        // The minor is tied to major 1, and the tests expect major 1's mpp to pay while country 12
        // stays at 0.
        minor.alignment = 1;
        minor.parent_id = 1;
        minor.mobilization = 100;
        // Only a Carrier has a carrier_strength, so this type needs its own class; the cast
        // further down is null for the others and skips that setter.
        Ref<Unit> u = type == kReinforcedCarrier ? Ref<Unit>(make_unit<Carrier>(type, 12))
                                                 : Ref<Unit>(make_unit<LandUnit>(type, 12));
        u->set_control_id(1);
        u->set_strength(5);
        u->set_experience(1.0f);
        u->set_action_points(3);
        u->set_strikes(2);
        u->set_cost(100);
        if (const Ref<Carrier> c = u.as<Carrier>()) c->set_carrier_strength(4);
        g.add_unit(u, {2, 2});
        g.country(1)->mpp = 500;
        // activate_dialog takes no unit, so this position has to match the one given to add_unit.
        main().last_unit_position_selected = {2, 2};
        return u;
    }
    ReinforceUnitDialog& dialog() { return main().reinforce_unit_dialog(); }
    // Confirms `points` in the mode.
    void confirm(bool elite, bool carrier, int32_t points) {
        // The script must be set before activate_dialog opens the modal. The amounts are written
        // while the dialog is open, so a test picks its points without depending on the maximum
        // the dialog works out itself.
        nb->script.expect_modal("reinforce_unit_dialog").inspect([this, points](Window& w) {
            dialog().max_points = points;
            dialog().reinforce_value = points;
            DialogDriver(*nb, w).click_button(0);
        });
        dialog().activate_dialog(main(), elite, carrier);
    }
};

// One mode with its expected outcome. The factor goes into the cost calculation, 0.5 for a
// carrier's own strength and 1.0 otherwise; a carrier_strength of -1 marks a unit that has none
// and skips that check.
struct ModeCase {
    const char* what;
    int32_t type;
    bool elite, carrier;
    float factor;
    int32_t strength, carrier_strength;
    bool experience_lost, strikes_kept;
};

TEST_F(Reinforce, EachModeGrowsItsStrengthAndChargesTheController) {
    // Three points go to one of two strengths: a carrier's own goes from 5 to 8 while its aircraft
    // stay at 4, or the aircraft go from 4 to 7 while it stays at 5. Non-elite modes lower
    // experience from 1.0 to 0.7, elite ones keep it, and only the artillery keeps its strikes.
    const ModeCase cases[] = {
        {"corps, normal", kReinforcedCorps, false, false, 1.0f, 8, -1, true, false},
        {"corps, elite", kReinforcedCorps, true, false, 1.0f, 8, -1, false, false},
        {"artillery, normal", kReinforcedArtillery, false, false, 1.0f, 8, -1, true, true},
        {"artillery, elite", kReinforcedArtillery, true, false, 1.0f, 8, -1, false, true},
        {"carrier, normal", kReinforcedCarrier, false, false, 0.5f, 8, 4, true, false},
        {"carrier, elite", kReinforcedCarrier, true, false, 0.5f, 8, 4, false, false},
        {"carrier, its aircraft", kReinforcedCarrier, false, true, 1.0f, 5, 7, true, false},
        {"carrier, its aircraft, elite", kReinforcedCarrier, true, true, 1.0f, 5, 7, false, false},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh game for each case, since the charge below is measured from 500 mpp and the
        // strength from 5.
        const Ref<Unit> u = start(c.type);
        Game& g = *main().game;
        // Taken before confirming, while the unit still has its starting strength and experience.
        const int32_t cost = c.elite ? g.calculate_elite_reinforcement_cost(3, u, c.factor)
                                     : g.calculate_reinforcement_cost(3, u, c.factor);
        confirm(c.elite, c.carrier, 3);
        EXPECT_EQ(dialog().result_id(), 1);
        EXPECT_EQ(u->strength, c.strength);
        if (c.carrier_strength >= 0) {
            EXPECT_EQ(u.as<Carrier>()->carrier_strength, c.carrier_strength);
        }
        EXPECT_FLOAT_EQ(u->experience, c.experience_lost ? 0.7f : 1.0f);
        EXPECT_EQ(u->action_points, 0);
        EXPECT_EQ(u->strikes, c.strikes_kept ? 2 : 0);
        EXPECT_EQ(g.country(1)->mpp, 500 - cost);
        EXPECT_EQ(g.country(12)->mpp, 0);
        EXPECT_EQ(g.country(1)->losses->mpp_units_spent_list->last(), cost);
        // Neither the email nor the network option is set here, so nothing is recorded.
        EXPECT_TRUE(main().replay_list->is_empty());
    }
}

TEST_F(Reinforce, NoPointsChangeNothingButTheMppCap) {
    const Ref<Unit> u = start(kReinforcedCorps);
    // Above the cap on purpose: confirming zero points costs nothing, yet still brings 12000 down
    // to 9999.
    main().game->country(1)->mpp = 12000;
    confirm(false, false, 0);
    EXPECT_EQ(u->strength, 5);
    EXPECT_EQ(u->action_points, 3);
    EXPECT_EQ(u->strikes, 2);
    EXPECT_FLOAT_EQ(u->experience, 1.0f);
    EXPECT_EQ(main().game->country(1)->mpp, 9999);
}

TEST_F(Reinforce, EmailAndNetworkGamesRecordOneReinforcement) {
    for (int mode = 0; mode < 2; ++mode) {
        SCOPED_TRACE(mode == 0 ? "e-mail" : "network");
        start(kReinforcedCarrier, [mode](Options& o) { (mode == 0 ? o.email : o.network) = true; });
        confirm(false, true, 2);
        ASSERT_EQ(main().replay_list->count(), 1);
        const ReplayStruct& r = *main().replay_list->first();
        // The entry carries the points in value_1 and the unit's place in start_position, with no
        // end position. For this carrier-mode, non-elite run defender_suppression is set and
        // attacker_suppression is clear.
        EXPECT_EQ(r.type, 8);
        EXPECT_EQ(r.value_1, 2);
        EXPECT_EQ(r.start_position, (MapPosition{2, 2}));
        EXPECT_FALSE(r.end_position.has_value());
        EXPECT_TRUE(r.defender_suppression);
        EXPECT_FALSE(r.attacker_suppression);
    }
}

TEST_F(Reinforce, ArrowsStayWithinZeroAndTheMaximum) {
    start(kReinforcedCorps);
    auto click = [](DialogDriver& d, const plat::gfx::Rect& r) { d.click((r.left + r.right) / 2, (r.top + r.bottom) / 2); };
    nb->script.expect_modal("reinforce_unit_dialog")
        .inspect([&](Window& w) {
            DialogDriver d(*nb, w);
            // With a maximum of 2, a value of 0 stays 0 on the down arrow, then goes 1, 2 and is
            // held at 2 on the third up click. The outcome is read in the next step.
            dialog().max_points = 2;
            click(d, dialog().down_arrow_rect());
            click(d, dialog().up_arrow_rect());
            click(d, dialog().up_arrow_rect());
            click(d, dialog().up_arrow_rect());
        })
        .inspect([&](Window& w) {
            EXPECT_EQ(dialog().reinforce_value, 2);
            DialogDriver d(*nb, w);
            click(d, dialog().down_arrow_rect());
        })
        .inspect([&](Window& w) {
            EXPECT_EQ(dialog().reinforce_value, 1);
            DialogDriver d(*nb, w);
            click(d, dialog().max_button_rect());
        })
        .inspect([&](Window& w) {
            EXPECT_EQ(dialog().reinforce_value, 2);
            EXPECT_FALSE(dialog().up_arrow_down || dialog().down_arrow_down || dialog().max_button_down);
            DialogDriver(*nb, w).click_button(1);
        });
    const Ref<Unit> u = main().game->unit_at({2, 2});
    dialog().activate_dialog(main(), false, false);
    // Button 1 ends with result 2 and applies nothing, although 2 points were chosen at that
    // moment.
    EXPECT_EQ(dialog().result_id(), 2);
    EXPECT_EQ(u->strength, 5);
    EXPECT_EQ(main().game->country(1)->mpp, 500);
}

TEST_F(Reinforce, MedalsAndExperienceText) {
    // Each digit is the state of one medal, from 1 to 4. An experience of 1.7 fills the first
    // medal (4), leaves 0.7 for the second (3) and nothing for the rest (1); 0.32 and 0.33 sit on
    // either side of the step from 1 to 2.
    for (auto [v, states] : {std::pair{0.32f, "11111"}, {0.33f, "21111"}, {1.7f, "43111"}, {5.0f, "44444"}}) {
        std::string shown;
        for (int32_t n = 1; n <= 5; ++n) shown += std::to_string(ReinforceUnitDialog::medal_state(n, v));
        EXPECT_EQ(shown, states) << v;
    }
    const Ref<Unit> u = start(kReinforcedCorps);
    nb->script.expect_modal("reinforce_unit_dialog").inspect([&](Window& w) {
        // Zero is written without decimals, a whole number with one, and 1.25 keeps both of its
        // digits.
        for (auto [experience, text] : {std::pair{0.0f, " EXPERIENCE=0"}, {1.0f, " EXPERIENCE=1.0"},
                                        {1.25f, " EXPERIENCE=1.25"}}) {
            u->set_experience(experience);
            EXPECT_EQ(dialog().experience_text(), text);
        }
        DialogDriver(*nb, w).click_button(1);
    });
    dialog().activate_dialog(main(), true, false);
}

}  // namespace
}  // namespace qz7::test
