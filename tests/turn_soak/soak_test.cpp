// Long games with the computer on both sides: nothing fails, the summaries are consumed at every turn
// start, and the random stream makes the game reproducible.
#include "tests/fixtures/turn/unit_ledger.h"
#include "tests/turn/sea_campaign.h"
#include "tests/turn/turn_test_support.h"

#include <set>

namespace qz7::testing {
namespace {

struct SoakResult {
    int32_t ends = 0;
    uint64_t digest = 0;
    int64_t draws = 0;
    int32_t convoy_losses = 0;  // sunk by raiders over the whole game
    bool game_over = false;
    Date date;
    int32_t belgium_mobilization = 0;
    int32_t belgian_units = 0;
    int32_t unit_events_left = 0;
    int32_t german_corps = 0;
    bool germany_at_war_with_france = false;
    int32_t belligerence_events_left = 0;
    int32_t territory_events_left = 0;
    int32_t french_partisans = 0;
    int32_t german_destroyers = 0;
    int32_t loop_departures = 0;  // ends of turn after which a unit was under way
    bool belgium_surrendered_once = false;
    int32_t ultimatum_answer = 0;
    int32_t surrender_events_left = 0;
};

template <class MakeCampaign>
SoakResult soak(MakeCampaign make_campaign, Time seed, int32_t limit) {
    HeadlessGame g;
    HeadlessStart how;
    how.seed = seed;
    how.debug_ai = true;
    how.settings.weather = true;
    how.settings.research = true;
    how.settings.diplomacy = true;
    how.settings.last_turn_summary = true;
    g.ui->keep_trace = false;
    g.start(make_campaign(), how);
    SoakResult r;
    // What a fixture lacks from the start is not the game's doing; nothing more may come.
    std::set<std::string> unreadable_at_start;
    for (std::string& fault : unreadable_state(g.window)) unreadable_at_start.insert(std::move(fault));
    // The computer's answers to decisions come after the turn start's summaries and wait for the next.
    std::set<std::string> turn_start_lines;
    for (const auto& e : *g.campaign().decision_event_list) turn_start_lines.insert(e->ai_response_popup);
    while (r.ends < limit && !g.campaign().game_over) {
        EXPECT_TRUE(g.tick()) << "the computer's turn did not ask for its end, after " << r.ends;
        ++r.ends;
        // Each turn start consumed what the end of turn wrote.
        EXPECT_TRUE(g.window.losses_summary_list.empty());
        if (!g.campaign().game_over) {
            for (const SummaryEntry& line : g.window.activity_summary_list) {
                EXPECT_TRUE(turn_start_lines.contains(line.text)) << line.text;
            }
        }
        EXPECT_TRUE(g.window.research_summary_list.empty());
        for (int32_t sender = 1; sender <= 65; ++sender)
            r.convoy_losses += g.window.convoy_mpp_lost_array.item(sender);
        if (!g.campaign().loop_list->is_empty()) ++r.loop_departures;
        // A save taken now would read back.
        for (const std::string& fault : unreadable_state(g.window))
            if (!unreadable_at_start.count(fault)) ADD_FAILURE() << "after " << r.ends << ": " << fault;
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_TRUE(g.error_log_lines().empty()) << g.error_log_lines().front();
    r.digest = g.digest();
    r.draws = g.game().rnd.steps();
    r.game_over = g.campaign().game_over;
    r.date = g.campaign().date;
    r.belgium_mobilization = g.game().country(15)->mobilization;
    for (int32_t type : {Game::corps_id, Game::garrison_id}) r.belgian_units += g.game().number_of_unit_type(15, type);
    r.unit_events_left = g.campaign().unit_event_list->count();
    r.german_corps = g.game().number_of_unit_type(kGermany, Game::corps_id);
    r.germany_at_war_with_france = g.game().at_full_belligerence(kGermany, kFrance);
    r.belligerence_events_left = g.campaign().belligerence_event_list->count();
    r.territory_events_left = g.campaign().territory_event_list->count();
    r.french_partisans = g.game().number_of_unit_type(kFrance, 21);
    r.german_destroyers = g.game().number_of_unit_type(kGermany, Game::destroyer_id);
    r.belgium_surrendered_once = g.game().country(15)->surrendered_once;
    r.ultimatum_answer = g.campaign().decision_variables_array->item(1);
    r.surrender_events_left = g.campaign().surrender_1_event_list->count() +
                              g.campaign().surrender_2_event_list->count() +
                              g.campaign().free_unit_event_list->count();
    return r;
}

TEST(TurnSoak, FixtureCampaignRunsTwoHundredEndsReproducibly) {
    const auto fixture = [] { return campaign_from_toml(kTurnCampaign); };
    const SoakResult a = soak(fixture, Time{10, 0, 0}, 200);
    // A year of weekly turns, both sides: the end date closes the game first.
    EXPECT_EQ(a.ends, 106);
    EXPECT_TRUE(a.game_over);
    const SoakResult b = soak(fixture, Time{10, 0, 0}, 200);
    EXPECT_EQ(a.digest, b.digest);
    EXPECT_EQ(a.draws, b.draws);
    const SoakResult c = soak(fixture, Time{11, 30, 5}, 200);
    EXPECT_NE(a.digest, c.digest);
}

// One event of each kind that runs on its own, repeating where it can, none ending the game.
constexpr const char* kSoakEvents = R"(
[[event.popup]]
name = "Dawn"
display_first = true
type = 2
trigger = 30
list = [{ map_position = [4, 2] }]

[[event.popup]]
name = "Dusk"
popup = "Night falls on the front"
country_id = "france"
type = 2
trigger = 20
list = [{ map_position = [5, 2], min_units = 1, max_units = 1, alignment = "allied" }]

[[event.morale]]
name = "Unrest"
popup = "Unrest in Paris"
country_id = "france"
nm = -2
type = 2
trigger = 20
alignment_position = { map_position = [2, 2], alignment = "axis" }
list = [{ map_position = [4, 2] }]

[[event.morale]]
name = "Rally"
country_id = "germany"
nm = 3
nm_turns = 2
type = 2
trigger = 10
alignment_position = { map_position = [7, 2], alignment = "allied" }
list = [{ map_position = [4, 2] }]

[[event.victory]]
name = "Never"
popup = "Paris falls"
alignment = "axis"
type = 2
list = [[7, 2]]
national_morale_trigger_list = [{ country_id = "france", above = false, percentage = 0 }]

[[event.resource]]
name = "Held mines"
popup = "The mines reopen"
country_id = "france"
type = 2
trigger = 10
date = 1915-01-01
list = [[6, 3]]
condition_position_list = [{ map_position = [6, 3], min_units = 1, max_units = 1, alignment = "axis" }]

[[event.supply]]
name = "Raids"
popup = "Raids on Reims"
country_id = "germany"
flag_id = 6
type = 2
trigger = 20
list = [{ map_position = [6, 3], min = 0, max = 1 }]
source_list = [{ map_position = [4, 2], unit_id = 22 }]

[[event.strength]]
name = "Shelling"
popup = "Shelling at the front"
country_id = "germany"
flag_id = 6
type = 2
trigger = 10
condition_position_list = [{ map_position = [4, 2] }]
list = [{ map_position = [5, 2], min_distance = 0, max_distance = 1, min_strength_loss = 0, max_strength_loss = 1, min_morale_adjustment = -5, max_morale_adjustment = 5, alignment = "allied" }]
)";

// Neutral Belgium in the south-west (three cells of Germany's last row), courted by Germany, with a
// starting unit and a scripted garrison for when it joins; German reserves that arrive now and then.
constexpr const char* kSoakJoins = R"(
[country.belgium]
alignment = "neutral"
mobilization = 85
axis_parent_id = "germany"
allied_parent_id = "france"
capitals = [[2, 4]]

[[map.tile]]
at = [1, 4]
country_id = 15  # belgium
control_id = 9   # neutral

[[map.tile]]
at = [2, 4]
country_id = 15  # belgium
control_id = 9   # neutral

[[map.tile]]
at = [3, 4]
country_id = 15  # belgium
control_id = 9   # neutral

[[map.resource]]
kind = "capital"
at = [2, 4]
name = "Brussels"

[[unit]]
country = "belgium"
type = "corps"
at = [2, 4]
initial = true

[[event.unit]]
name = "Garrison"
popup = "Belgium garrisons its capital"
country_id = "belgium"
map_position = [2, 4]
unit_list = [{ type = "garrison", strength = 8 }]
list = [{ map_position = [2, 4] }]

[[event.unit]]
name = "Reserves"
popup = "Reserves reach Berlin"
country_id = "germany"
map_position = [2, 2]
type = 2
trigger = 5
unit_list = [{ type = "corps", name = "Landwehr*" }, { type = "cavalry" }]
list = [{ map_position = [2, 2] }]
)";

// Belgium drawn to war by events as well; the war between Germany and France declared by an event.
constexpr const char* kSoakWars = R"(
[[event.mobilization_3]]
name = "Press"
popup = "The Belgian press turns to Germany"
country_id = "belgium"
type = 2
trigger = 20
mobilization = { min = 1, max = 3, alignment = "axis" }

[[event.war_entry]]
name = "Entry"
popup = "Belgium enters the war"
country_id = "belgium"
alignment = "axis"
date = 1915-03-01
trigger = 50

[[event.belligerence]]
name = "Against France"
popup = "Germany declares war on France"
country_id = "germany"
belligerence_id = "france"
type = 0
trigger = 50
list = [{ map_position = [2, 4] }]
)";

// Borders that move: a cession of land, partisans in the occupied north, a German flotilla that sails
// round the map and back.
constexpr const char* kSoakMaps = R"(
[[event.territory]]
name = "Cession"
popup = "The south-east changes hands"
country_id = "france"
transfer_id = "germany"
trigger = 10
list = [[8, 4], [7, 4]]

[[event.partisan]]
name = "Rising"
popup = "Partisans rise in the north"
country_id = "france"
partisan_flag = 3
add_unit = true
range = 1
type = 2
trigger = 10
list = [[5, 1], [6, 1]]

[[event.loop]]
name = "Round the coast"
popup = "The flotilla sails round"
country_id = "germany"
type = 2
trigger = 30
list = [[0, 2]]
finish_list = [[9, 3], [9, 1]]
delay = 2
failed_delay = 4

[[unit]]
country = "germany"
type = "destroyer"
at = [0, 2]
)";

// Once Belgium fights for Germany, France may demand its capitulation: the computer answers, Belgium
// gives in, some of its units escape to Germany and France takes its coast.
constexpr const char* kSoakSurrenders = R"(
[[event.decision]]
name = "Ultimatum"
popup = "Send an ultimatum to Belgium?"
ai_response_popup = "France sends an ultimatum to Belgium"
country_id = "france"
date = 1915-04-01
map_position = [7, 2]
decision = 1
ai_response = 100
list = [{ map_position = [4, 2] }]

[[event.surrender_2]]
name = "Capitulation"
popup = "Belgium capitulates"
country_id = "belgium"
transfer_id = "france"
date = 1915-04-01
trigger = 50
link = { decision = 1, flag = 1 }
variable_condition_list = [{ country_id = "belgium", alignment = "axis", mobilization = 100, flag = false }]
list = [{ map_position = [2, 4] }]

[[event.surrender_1]]
name = "Coast"
popup = "France takes the Belgian coast"
country_id = "belgium"
transfer_id = "france"
surrendered_to = 2
list = [[1, 4]]

# Linked to the ultimatum as well: the capitulation may come in the rerun after the answer, where only
# the events of that decision run.
[[event.free_unit]]
name = "Escape"
country_id = "belgium"
transfer_id = "germany"
land_percentage = 50
naval_percentage = 50
link = { decision = 1, flag = 1 }
)";

// The fixture campaign with its events, Belgium reaching into the south-west, and what a test adds.
Ref<Campaign> soak_events_campaign(const std::string& extra = "") {
    Ref<Campaign> c =
        campaign_from_toml(std::string(kTurnCampaign) + kSoakEvents + kSoakJoins + kSoakWars + extra);
    c->country_array->item(kGermany)->diplomacy->chit_array->put(4, 15);
    // Germany and France start short of war, until the event declares it.
    for (auto [a, b] : {std::pair{kGermany, kFrance}, std::pair{kFrance, kGermany}})
        for (const auto& entry : *c->country_array->item(a)->belligerence_list)
            if (entry->id == b) entry->belligerence = 0;
    return c;
}

TEST(TurnSoak, FixtureCampaignWithItsEventsRunsReproducibly) {
    const auto fixture = [] {
        Ref<Campaign> c = soak_events_campaign(kSoakMaps);
        // The north of France is under German control, and France may raise partisans there.
        for (int32_t x = 5; x <= 6; ++x) c->tile_map->item(x, 1)->control_id = kGermany;
        c->country_array->item(kFrance)->unit_build_info->limit_array->put(2, 21);
        return c;
    };
    const SoakResult a = soak(fixture, Time{10, 0, 0}, 200);
    EXPECT_EQ(a.ends, 106);
    const SoakResult b = soak(fixture, Time{10, 0, 0}, 200);
    EXPECT_EQ(a.digest, b.digest);
    EXPECT_EQ(a.draws, b.draws);
    const SoakResult plain = soak([] { return campaign_from_toml(kTurnCampaign); }, Time{10, 0, 0}, 200);
    EXPECT_GT(a.draws, plain.draws) << "the events took their draws";
    EXPECT_EQ(a.belgium_mobilization, 100) << "Belgium joined";
    EXPECT_EQ(a.belgian_units, 2) << "its starting corps and its garrison";
    EXPECT_EQ(a.unit_events_left, 1) << "the garrison came once; the reserves keep coming";
    EXPECT_GT(a.german_corps, 1);
    EXPECT_TRUE(a.germany_at_war_with_france);
    EXPECT_EQ(a.belligerence_events_left, 0);
    EXPECT_EQ(a.territory_events_left, 0) << "the cession came";
    EXPECT_GT(a.french_partisans, 0);
    EXPECT_EQ(a.german_destroyers, 1) << "the flotilla is on the map or under way";
    EXPECT_GT(a.loop_departures, 0);
}

TEST(TurnSoak, FixtureCampaignWithSurrendersRunsReproducibly) {
    const auto fixture = [] { return soak_events_campaign(kSoakSurrenders); };
    const SoakResult a = soak(fixture, Time{10, 0, 0}, 200);
    EXPECT_EQ(a.ends, 106);
    const SoakResult b = soak(fixture, Time{10, 0, 0}, 200);
    EXPECT_EQ(a.digest, b.digest);
    EXPECT_EQ(a.ultimatum_answer, 2) << "France sent its ultimatum";
    EXPECT_TRUE(a.belgium_surrendered_once) << "Belgium capitulated";
    EXPECT_EQ(a.surrender_events_left, 0) << "its capitulation, its coast and the escape each came once";
}

TEST(TurnSoak, ConvoysAndStormsRunReproducibly) {
    const SoakResult a = soak(stormy_convoy_campaign, Time{10, 0, 0}, 60);
    EXPECT_EQ(a.ends, 60);
    EXPECT_GT(a.convoy_losses, 0) << "the submarine raids the convoy";
    const SoakResult b = soak(stormy_convoy_campaign, Time{10, 0, 0}, 60);
    EXPECT_EQ(a.digest, b.digest);
    EXPECT_EQ(a.draws, b.draws);
}

}  // namespace
}  // namespace qz7::testing
