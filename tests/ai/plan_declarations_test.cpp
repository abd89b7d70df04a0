// Build-up plans maturing into the operations they build up, and the wars the computer declares for
// them: an offensive against a country at peace, and a landing whose craft have come close.
#include "tests/ai/scripted_plan_fixture.h"

namespace qz7::testing {
namespace {

class PlanDeclarationsTest : public ScriptedPlanTest {
  protected:
    // A country counts as at war when it is fully mobilized. Any other value reads as peace, which
    // is how the landing test puts France at peace with 80.
    bool at_war(int32_t country_id) {
        return game().country(country_id)->mobilization == Game::full_mobilization;
    }
    // A declaration is recognised by its dialog: a message with a delay of 3000 that names
    // Germany. With the pop-ups off this counts none, even when war is declared.
    int32_t declarations() {
        return static_cast<int32_t>(
            std::count_if(ui().dialogs.begin(), ui().dialogs.end(), [](const auto& d) {
                return d.kind == "message" && d.delay == 3000 && d.country_id == kPlanGermany;
            }));
    }
    void declare() { window().handle_plan_declarations_of_war(); }
};

TEST_F(PlanDeclarationsTest, BuildUpsMatureWhenTheirTimeHasCome) {
    struct Case {
        const char* kind;
        int32_t turns_passed;
        int32_t id_after;
    };
    // A build-up turns into its operation after a time that depends on its kind: an amphibious one
    // stays as it is at 1 turn and matures at 2. The Offensive, already an operation, keeps its id
    // even after 9.
    const Case cases[] = {
        {"Build Up Offensive", 1, Game::build_up_offensive_plan_id},
        {"Build Up Amphibious", 1, Game::build_up_amphibious_plan_id},
        {"Build Up Amphibious", 2, Game::amphibious_plan_id},
        {"Build Up Transport", 1, Game::transport_plan_id},
        {"Build Up Amphibious Minor", 3, Game::amphibious_minor_plan_id},
        {"Build Up Transport Minor", 3, Game::transport_minor_plan_id},
        {"Build Up Fleet", 1, Game::fleet_plan_id},
        {"Offensive", 9, Game::offensive_plan_id},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " after " + std::to_string(c.turns_passed));
        start([](Campaign&) {});
        window().messages_popups = true;
        const Ref<PlanEvent> p = in_force(c.kind);
        p->turns_passed = c.turns_passed;
        // The goal of the offensive lies in France, at war already: no wait and no declaration.
        if (std::string(c.kind) == "Build Up Offensive") p->build_length = 5;
        ui().clear();
        declare();
        // One of the five turns of build_length has passed, yet this plan matures at once, since
        // there is no war left to prepare.
        const bool offensive = std::string(c.kind) == "Build Up Offensive";
        EXPECT_EQ(p->id, offensive ? Game::offensive_plan_id : c.id_after);
        EXPECT_EQ(declarations(), 0);
        EXPECT_EQ(ui().count("play_war"), 0);
    }
}

TEST_F(PlanDeclarationsTest, OffensiveAgainstACountryAtPeaceDeclaresWarOnce) {
    window().messages_popups = true;
    window().sound_effects = true;
    const Ref<PlanEvent> p = in_force("Build Up Offensive");
    p->goal_position_list->put_i_th(kPlanAmsterdam, 1);
    // Against a country at peace build_length is the wait: at 1 turn of 2 nothing happens, at 2 of
    // 2 the plan matures and war is declared in the same call.
    p->build_length = 2;
    p->tactical_defence = 7.5f;
    p->turns_passed = 1;
    declare();
    EXPECT_EQ(p->id, Game::build_up_offensive_plan_id);
    EXPECT_FALSE(at_war(kPlanHolland));
    p->turns_passed = 2;
    declare();
    EXPECT_EQ(p->id, Game::offensive_plan_id);
    // On maturing, the plan takes its tactical_defence of 7.5 over as the start_ratio of the
    // offensive.
    EXPECT_FLOAT_EQ(p->start_ratio, 7.5f);
    EXPECT_TRUE(at_war(kPlanHolland));
    EXPECT_EQ(declarations(), 1);
    EXPECT_EQ(ui().count("play_war"), 1);
    const RecordingTurnUi::Dialog& d = *std::find_if(ui().dialogs.begin(), ui().dialogs.end(),
                                                     [](const auto& x) { return x.delay == 3000; });
    EXPECT_EQ(d.texts.front(), window().country_names().item(kPlanGermany) + " " +
                                   window().localized_text("#DECLARES_WAR_ON=") + " " +
                                   window().country_names().item(kPlanHolland));
    EXPECT_EQ(d.image, "");
    EXPECT_EQ(d.sound, "");
    // The dialogs are not cleared in between, so 1 is the total of all three calls: a matured plan
    // against a country now at war brings no second declaration.
    declare();
    EXPECT_EQ(declarations(), 1);
}

TEST_F(PlanDeclarationsTest, WithTheMessagesOffTheViewStillCentresAndWarIsDeclared) {
    for (const bool sound : {false, true}) {
        SCOPED_TRACE(sound);
        start([](Campaign&) {});
        window().messages_popups = false;
        window().sound_effects = sound;
        window().map_offset_x = 8;
        const Ref<PlanEvent> p = in_force("Build Up Offensive");
        p->goal_position_list->put_i_th(kPlanAmsterdam, 1);
        p->turns_passed = p->build_length;
        ui().clear();
        declare();
        EXPECT_TRUE(at_war(kPlanHolland));
        // No dialog does not mean no war: the check above shows that this setting silences the
        // message and not the declaration.
        EXPECT_EQ(declarations(), 0);
        EXPECT_NE(std::find(ui().centred_positions.begin(), ui().centred_positions.end(), kPlanAmsterdam),
                  ui().centred_positions.end());
        EXPECT_EQ(ui().count("play_war"), sound ? 1 : 0);
    }
}

TEST_F(PlanDeclarationsTest, TheOtherSidesPlansNeverChange) {
    const Ref<PlanEvent> p = in_force("French Build Up Offensive");
    // A German fleet build-up matures after 1 turn, so after 5 it is the side and not the time
    // that holds the French one back.
    p->turns_passed = 5;
    const Ref<PlanEvent> fleet = in_force("French Build Up Fleet");
    fleet->turns_passed = 5;
    declare();
    EXPECT_EQ(p->id, Game::build_up_offensive_plan_id);
    EXPECT_EQ(fleet->id, Game::build_up_fleet_plan_id);
}

TEST_F(PlanDeclarationsTest, LandingDeclaresWhenHalfItsCraftAreClose) {
    struct Case {
        const char* name;
        int32_t close;
        int32_t far;
        bool war;
    };
    // Half of three rounded up is two.
    const Case cases[] = {
        {"two of three close", 2, 1, true},
        {"one of three close", 1, 2, false},
        {"one of one close", 1, 0, true},
        {"one of two close", 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start([](Campaign&) {});
        // France stands at peace here: the landing goes in by (16, 7) to (16, 5).
        game().country(kPlanFrance)->mobilization = 80;
        const Ref<PlanEvent> p = in_force("Amphibious");
        // Close means near (16, 7), where the landing goes in: these tiles lie one and two columns
        // from it, the far ones eleven and thirteen. Each array has two entries, so neither close
        // nor far may exceed 2 in a case.
        const MapPosition close_tiles[] = {{15, 7}, {14, 7}};
        const MapPosition far_tiles[] = {{3, 9}, {5, 9}};
        for (int32_t i = 0; i < c.close; ++i) {
            ship(kPlanGermany, Game::amphibious_transport_id, close_tiles[i]);
            // A craft counts for the landing through its mark; without it the plan would have no
            // craft to weigh.
            mark(close_tiles[i], p);
        }
        for (int32_t i = 0; i < c.far; ++i) {
            ship(kPlanGermany, Game::amphibious_transport_id, far_tiles[i]);
            mark(far_tiles[i], p);
        }
        declare();
        EXPECT_EQ(at_war(kPlanFrance), c.war);
        // Declaring war does not change the landing itself: the plan keeps its kind in both
        // outcomes.
        EXPECT_EQ(p->id, Game::amphibious_plan_id);
    }
}

}  // namespace
}  // namespace qz7::testing
