// The land war with the computer on both sides: two armies of land units only across a river and a
// fortress line, five ends of turn. Each side's land combat attacks; the same start gives the same
// game, another seed another one, and what the player sees changes nothing of it.
#include <gtest/gtest.h>

#include <set>

#include "engine/records/replay_types.h"
#include "tests/ai/computer_turn_fixture.h"
#include "tests/ai_soak/soak_play.h"
#include "tests/fixtures/campaign_text.h"
#include "tests/fixtures/turn/units_from_tables.h"

namespace qz7::testing {
namespace {

// Coordinates are column then row, counted from zero at the top left. The land runs from x 1 to 20
// and the owners meet between x 10 and x 11. The three rivers lie on that border at y 2, 3 and 4
// only, so from y 5 down it can be crossed without one.
const std::string kFrontCampaign = campaign_table("Land War Soak", {10, 5}) + R"(
[economy]
turn_length = 7
)" + fair_weather_zone("Plain") + major_country("germany", "axis", 100, {2, 5}, R"(at_war = ["france"])") +
    major_country("france", "allied", 100, {19, 5}) + R"(
[map.surface]
legend = { "~" = "sea", "." = "land" }
grid = '''
~~~~~~~~~~~~~~~~~~~~~~
~....................~
~....................~
~....................~
~....................~
~....................~
~....................~
~....................~
~....................~
~~~~~~~~~~~~~~~~~~~~~~
'''

[map.owner]
legend = { "~" = "sea", "G" = "germany", "F" = "france" }
grid = '''
~~~~~~~~~~~~~~~~~~~~~~
~GGGGGGGGGGFFFFFFFFFF~
~GGGGGGGGGGFFFFFFFFFF~
~GGGGGGGGGGFFFFFFFFFF~
~GGGGGGGGGGFFFFFFFFFF~
~GGGGGGGGGGFFFFFFFFFF~
~GGGGGGGGGGFFFFFFFFFF~
~GGGGGGGGGGFFFFFFFFFF~
~GGGGGGGGGGFFFFFFFFFF~
~~~~~~~~~~~~~~~~~~~~~~
'''

[map]
rivers = [[[10, 2], [11, 2]], [[10, 3], [11, 3]], [[10, 4], [11, 4]]]

[[map.resource]]
kind = "capital"
at = [2, 5]
name = "Berlin"

[[map.resource]]
kind = "capital"
at = [19, 5]
name = "Paris"

[[map.resource]]
kind = "village"
at = [9, 2]
name = "Aachen"

[[map.resource]]
kind = "city"
at = [6, 7]
name = "Metz"

[[map.resource]]
kind = "fortress"
at = [13, 5]
name = "Verdun"

[[map.resource]]
kind = "village"
at = [12, 7]
name = "Nancy"

[[map.resource]]
kind = "city"
at = [15, 2]
name = "Reims"
)";

struct Placed {
    int32_t country;
    int32_t kind;
    MapPosition at;
};

// Seven units a side. The Germans stand no further east than x 9 and the French no further west
// than x 12, so columns 10 and 11 are empty at the start and no one begins in contact. The French
// corps at (13, 5) holds the fortress tile, with an army in front of it at (12, 5).
constexpr Placed kArmies[] = {
    {kComputerGermany, Game::corps_id, {9, 3}},     {kComputerGermany, Game::corps_id, {9, 5}},
    {kComputerGermany, Game::army_id, {8, 4}},      {kComputerGermany, Game::tank_group_id, {8, 6}},
    {kComputerGermany, Game::artillery_id, {7, 5}}, {kComputerGermany, Game::hq_id, {5, 5}},
    {kComputerGermany, Game::corps_id, {9, 7}},     {kComputerFrance, Game::corps_id, {12, 3}},
    {kComputerFrance, Game::corps_id, {13, 5}},     {kComputerFrance, Game::army_id, {12, 5}},
    {kComputerFrance, Game::corps_id, {12, 7}},     {kComputerFrance, Game::artillery_id, {14, 4}},
    {kComputerFrance, Game::cavalry_id, {15, 6}},   {kComputerFrance, Game::hq_id, {16, 5}},
};

// A test calls start once, takes a snapshot, and may then call play as often as it likes,
// restoring the snapshot before each further run.
class LandWarSoak : public ::testing::Test {
  public:
    void start(Time seed) {
        HeadlessStart how;
        how.seed = seed;
        how.debug_ai = true;
        how.computer_plays = true;
        how.fake_clock = true;
        how.settings.fog_of_war = true;
        headless.ui->keep_trace = false;
        headless.start(campaign_from_toml(kFrontCampaign), how);
        Game& g = headless.game();
        // The units come from the tables of the running game, so they can be added only after the
        // campaign has started.
        for (const Placed& p : kArmies) g.add_unit(unit_from_tables(g, p.country, p.kind), p.at);
    }
    // Five ends of turn; attackers notes the countries whose units attacked.
    TurnOutcome play() {
        std::vector<ReplayEntry> log;
        // Without this, a second play would still hold the countries of the first.
        attackers.clear();
        headless.window.replay_tap = [&](const Ref<ReplayStruct>& r) {
            log.push_back(ReplayEntry::of(*r));
            if (r->type == replay_type::combat)
                attackers.insert(headless.game().unit_at(*r->start_position)->country_id);
        };
        // One ledger, made before the first turn, serves the checks after each of them.
        UnitLedger ledger(headless.game());
        for (int32_t i = 0; i < 5 && !headless.campaign().game_over; ++i) {
            EXPECT_TRUE(headless.tick()) << "the computer's turn did not ask for its end";
            expect_units_sound(headless, ledger);
        }
        // The tap refers to the local log, so it must be gone before play returns.
        headless.window.replay_tap = nullptr;
        headless.window.verify_mirror_status_of_unit_map();
        // Two runs are compared by what was reported, by the state at the end and by how many
        // random steps were drawn.
        return {log, headless.digest(), headless.game().rnd.steps()};
    }

    HeadlessGame headless;
    std::set<int32_t> attackers;
};

TEST_F(LandWarSoak, FiveTurnsOfTheLandWarReplayAlike) {
    start(Time{10, 0, 0});
    const auto saved = headless.snapshot();
    const TurnOutcome first = play();
    // The message is built only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(headless.error_log_lines().empty()) << headless.error_log_lines().front();
    EXPECT_EQ(attackers, (std::set<int32_t>{kComputerFrance, kComputerGermany})) << "both sides attack";

    headless.restore(saved);
    expect_same(play(), first);

    headless.restore(saved);
    // The change comes after the restore and before the play, so it is the one difference from the
    // first run.
    change_what_the_player_sees(headless);
    expect_same(play(), first);
    EXPECT_TRUE(headless.error_log_lines().empty());

    headless.restore(saved);
    // Again the board is the saved one and only the generator differs. One differing log entry is
    // enough for the check below.
    headless.game().rnd = RandomGenerator(RandomGenerator::seed_from_time_of_day(11, 0, 0));
    const TurnOutcome other = play();
    EXPECT_NE(other.log, first.log);
    EXPECT_TRUE(headless.error_log_lines().empty());
}

}  // namespace
}  // namespace qz7::testing
