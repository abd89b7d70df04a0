// The sea lift with the computer on both sides: Germany's island faces France's across a strait, a
// landing script sends German troops over and a transport script ships others to a German port on the
// far shore. Within six ends of turn the troops board landing craft and a transport, sail and go
// ashore, and the landed units leave their plans.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/records/replay_types.h"
#include "tests/ai/computer_turn_fixture.h"
#include "tests/ai_soak/soak_play.h"
#include "tests/fixtures/campaign_text.h"
#include "tests/fixtures/turn/units_from_tables.h"

namespace qz7::testing {
namespace {

// The German island ends in a coast at x 6, the sea fills x 7 to 10, and the French island begins
// with its coast at x 11. In the row y 8 the tiles (11, 8) and (12, 8) belong to Germany, which
// makes Memel a German port on the French island. The landing script names Calais at (12, 4) and
// the sea tile (10, 4), one step off that coast. Both scripts start from Kiel at (6, 5).
const std::string kIslandsCampaign =
    campaign_table("Two Islands Soak", {8, 5}, "transports = true\namphibious_transports = true\n") + R"(
[economy]
turn_length = 7
)" + fair_weather_zone("Plain") + major_country("germany", "axis", 100, {2, 5}, R"(at_war = ["france"])") +
    major_country("france", "allied", 100, {15, 5}) + R"(
[map.surface]
legend = { "~" = "sea", "." = "land", ":" = "coast" }
grid = '''
~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~
~.....:~~~~:.....~
~.....:~~~~:.....~
~.....:~~~~:.....~
~.....:~~~~:.....~
~.....:~~~~:.....~
~.....:~~~~:.....~
~.....:~~~~:.....~
~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~
'''

[map.owner]
legend = { "~" = "sea", "G" = "germany", "F" = "france" }
grid = '''
~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~
~GGGGGG~~~~FFFFFF~
~GGGGGG~~~~FFFFFF~
~GGGGGG~~~~FFFFFF~
~GGGGGG~~~~FFFFFF~
~GGGGGG~~~~FFFFFF~
~GGGGGG~~~~FFFFFF~
~GGGGGG~~~~GGFFFF~
~~~~~~~~~~~~~~~~~~
~~~~~~~~~~~~~~~~~~
'''

[[map.resource]]
kind = "capital"
at = [2, 5]
name = "Berlin"

[[map.resource]]
kind = "port"
at = [6, 5]
name = "Kiel"

[[map.resource]]
kind = "capital"
at = [15, 5]
name = "Paris"

[[map.resource]]
kind = "village"
at = [12, 4]
name = "Calais"

[[map.resource]]
kind = "port"
at = [11, 8]
name = "Memel"

[[ai.transport]]
name = "To Memel"
country_id = "germany"
type = 2
trigger = 100
goal_position_list = [[11, 8]]
friendly_position_list = [[6, 5]]
min_size = 1
max_size = 1
length = 1

[[ai.amphibious]]
name = "Over the strait"
country_id = "germany"
type = 2
trigger = 100
goal_position_list = [[12, 4], [10, 4]]
friendly_position_list = [[6, 5]]
min_size = 1
max_size = 2
length = 1
)";

struct Shipped {
    int32_t country;
    int32_t kind;
    MapPosition at;
};

// Two German corps stand diagonally next to the port of Kiel and a third in Berlin. The only
// French corps is in Paris at (15, 5), so neither Calais nor the beach is held at the start.
constexpr Shipped kTroops[] = {
    {kComputerGermany, Game::corps_id, {5, 4}},
    {kComputerGermany, Game::corps_id, {5, 6}},
    {kComputerGermany, Game::corps_id, {2, 5}},
    {kComputerFrance, Game::corps_id, {15, 5}},
};

// The campaign text is a parameter so that a test can pass an altered copy of the islands. The
// seed is left at its default.
void start_with_troops(HeadlessGame& headless, const std::string& campaign_text) {
    HeadlessStart how;
    how.debug_ai = true;
    how.computer_plays = true;
    how.fake_clock = true;
    headless.ui->keep_trace = false;
    headless.start(campaign_from_toml(campaign_text), how);
    Game& g = headless.game();
    for (const Shipped& p : kTroops) g.add_unit(unit_from_tables(g, p.country, p.kind), p.at);
}

TEST(LandingSoak, TroopsBoardSailAndGoAshoreWithinSixTurns) {
    HeadlessGame headless;
    start_with_troops(headless, kIslandsCampaign);
    Game& g = headless.game();
    // Each holds the turn in which its event was first seen, and stays empty if it never was.
    std::optional<int32_t> boarded, landed, shipped, unloaded;
    int32_t end = 0;
    // The tap reads end by reference while a tick runs, and the loop raises it only afterwards.
    // Something reported during the third tick is therefore noted as 2.
    headless.window.replay_tap = [&](const Ref<ReplayStruct>& r) {
        if (r->type == replay_type::amphibious_boarding && !boarded) boarded = end;
        if (r->type == replay_type::boarding && !shipped) shipped = end;
        // An unloading counts for the transport only if it starts from the port tile of Memel and
        // a transport was boarded earlier.
        if (r->type == replay_type::unloading && shipped && !unloaded &&
            r->start_position == MapPosition{11, 8})
            unloaded = end;
        // An end at x 11 or beyond is on the French side. Troops put back on their own island end
        // at x 6 or less and do not count.
        if (r->type == replay_type::unloading && boarded && !landed && r->end_position &&
            r->end_position->x >= 11)
            landed = end;
    };
    UnitLedger ledger(g);
    // The loop stops early once both lifts are done, so the plan check further down looks at the
    // board just after the later of the two.
    for (; end < 6 && !(landed && unloaded) && !headless.campaign().game_over; ++end) {
        EXPECT_TRUE(headless.tick()) << "the computer's turn did not ask for its end";
        expect_units_sound(headless, ledger);
    }
    // The tap holds references to locals that are destroyed before headless, so it is taken off
    // before any ASSERT can leave the test.
    headless.window.replay_tap = nullptr;
    headless.window.verify_mirror_status_of_unit_map();
    EXPECT_TRUE(headless.error_log_lines().empty()) << headless.error_log_lines().front();
    // This asks whether a turn was noted, not whether it is nonzero: an event in the first turn is
    // stored as 0 and passes.
    ASSERT_TRUE(boarded) << "no troops boarded";
    ASSERT_TRUE(landed) << "no troops landed on the French island";
    ASSERT_TRUE(shipped) << "no troops boarded a transport";
    ASSERT_TRUE(unloaded) << "no troops put ashore at Memel";
    // The landed units are out of their plans: what holds them now on the French island (an offensive
    // from the beach) is no plan of the sea lift.
    for (int32_t x = 11; x < g.map_width; ++x)
        for (int32_t y = 0; y < g.map_height; ++y)
            if (const Ref<PlanEvent> m = headless.campaign().plan_map->item(x, y)) {
                // Tiles without a plan are skipped. The ids refused are those from
                // build_up_amphibious_plan_id through build_up_transport_minor_plan_id, both
                // included, and those from amphibious_plan_id upward except the fleet plan. The
                // check relies on the numeric order of these constants.
                EXPECT_TRUE(
                    m->id < Game::build_up_amphibious_plan_id ||
                    (m->id > Game::build_up_transport_minor_plan_id && m->id < Game::amphibious_plan_id) ||
                    m->id == Game::fleet_plan_id)
                    << x << "," << y << " " << m->id;
            }
}

// The two islands at peace: the landing plan itself starts the war. Its craft fill and board, the
// build-up matures into the landing, Germany declares war once half its craft lie close to the beach,
// and only then do they go ashore.
TEST(LandingSoak, ALandingAtPeaceDeclaresWarBeforeItGoesAshore) {
    std::string text = kIslandsCampaign;
    const std::string war = "at_war = [\"france\"]\n";
    // If the phrase is not in the text, find gives npos and erase throws, so a changed campaign
    // format stops the test instead of leaving the war in place.
    text.erase(text.find(war), war.size());
    const std::string french = "alignment = \"allied\"\nmobilization = 100";
    // The alignment is part of the search because Germany's entry has a mobilization of 100 too.
    // Only the allied country, France, drops to 60.
    text.replace(text.find(french), french.size(), "alignment = \"allied\"\nmobilization = 60");
    HeadlessGame headless;
    start_with_troops(headless, text);
    Game& g = headless.game();
    // The test takes France's full mobilization as the sign of war, so France must start below it.
    // Otherwise the war would be noted in the first turn.
    ASSERT_NE(g.country(kComputerFrance)->mobilization, Game::full_mobilization);
    // Finds the first German plan in either stage, or null. It is searched for anew after each
    // turn, so it does not matter whether the build-up changes its id or gives way to another
    // plan.
    const auto landing_plan = [&]() -> Ref<PlanEvent> {
        for (const Ref<PlanEvent>& p : *headless.campaign().plan_event_list)
            if (p->country_id == kComputerGermany &&
                (p->id == Game::build_up_amphibious_plan_id || p->id == Game::amphibious_plan_id))
                return p;
        return nullptr;
    };
    std::optional<int32_t> boarded, matured, declared, landed;
    bool filled = false;
    bool war_when_landed = false;
    int32_t end = 0;
    headless.window.replay_tap = [&](const Ref<ReplayStruct>& r) {
        if (r->type == replay_type::amphibious_boarding && !boarded) boarded = end;
        if (r->type == replay_type::unloading && boarded && !landed && r->end_position &&
            r->end_position->x >= 11) {
            landed = end;
            // Read at the moment of the landing. A look after the tick could not tell a war
            // declared before the landing from one declared later in the same turn.
            war_when_landed = g.country(kComputerFrance)->mobilization == Game::full_mobilization;
        }
    };
    UnitLedger ledger(g);
    for (; end < 6 && !landed && !headless.campaign().game_over; ++end) {
        EXPECT_TRUE(headless.tick()) << "the computer's turn did not ask for its end";
        expect_units_sound(headless, ledger);
        if (const Ref<PlanEvent> p = landing_plan()) {
            // Once true it stays true, but craft and corps must be in the plan at the same check.
            // Having had each at different times is not enough.
            filled = filled || (g.plan_has_unit_type(p, Game::amphibious_transport_id) &&
                                g.plan_unit_type_count(p, Game::corps_id, false) > 0);
            if (p->id == Game::amphibious_plan_id && !matured) matured = end;
        }
        // Plan and war are looked at after each tick, while boarding and landing are noted during
        // it. All four use the same turn number, because end has not been raised yet.
        if (g.country(kComputerFrance)->mobilization == Game::full_mobilization && !declared) declared = end;
    }
    headless.window.replay_tap = nullptr;
    headless.window.verify_mirror_status_of_unit_map();
    EXPECT_TRUE(headless.error_log_lines().empty()) << headless.error_log_lines().front();
    ASSERT_TRUE(boarded) << "no troops boarded a landing craft";
    EXPECT_TRUE(filled) << "the landing plan never held craft and corps together";
    ASSERT_TRUE(matured) << "the build-up never matured into the landing";
    ASSERT_TRUE(declared) << "Germany never declared war";
    ASSERT_TRUE(landed) << "no troops landed on the French island";
    EXPECT_TRUE(war_when_landed) << "the troops went ashore at peace";
    // Turn numbers cannot order events within one turn, so equal values pass. With war and landing
    // both in turn 3, the last comparison holds either way, and war_when_landed decides which came
    // first.
    EXPECT_LE(*boarded, *declared);
    EXPECT_LE(*matured, *declared);
    EXPECT_LE(*declared, *landed);
    EXPECT_TRUE(g.country(kComputerGermany)->mobilization == Game::full_mobilization);
}

}  // namespace
}  // namespace qz7::testing
