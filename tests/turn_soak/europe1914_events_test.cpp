// The scripted events of "Europe 1914" in whole games: the computer on both sides plays the first
// sixty turns (to March 1917) on three seeds, and every kind of event the campaign holds shows what
// it did. Victory cannot come in a game where nobody moves, so it is shown on a prepared copy.
#include <map>
#include <set>

#include "tests/turn/turn_test_support.h"

namespace qz7::testing {
namespace {

// How a kind of event shows that it fired.
enum class Evidence {
    left_its_list,      // an event that fires once is gone from its list
    summary_line,       // a repeating event wrote its pop-up and country to the turn's summary
    convoy_booked,      // a convoy carried production points (convoy_mpp_sent_array)
    decision_answered,  // a decision variable holds an answer
    partisans_on_map,   // the partisans' unit stands on the map
};

struct KindEvidence {
    const char* list;
    Evidence evidence;
    // Not asked of the sixty turns: the optional kinds Europe 1914 ships none of.
    bool pending = false;
    // An event of the kind that must itself leave its list, where another of its kind would hide that
    // it never can.
    const char* event = nullptr;
};

constexpr KindEvidence kKindEvidence[] = {
    {"popup_event_list", Evidence::left_its_list},
    {"morale_event_list", Evidence::left_its_list},
    {"resource_event_list", Evidence::left_its_list},
    {"unit_event_list", Evidence::left_its_list},
    {"war_entry_event_list", Evidence::left_its_list},
    {"belligerence_event_list", Evidence::left_its_list},
    {"belligerence_event_list", Evidence::left_its_list, false, "Italy declares war on Germany"},
    {"mobilization_2_event_list", Evidence::left_its_list},
    {"mobilization_3_event_list", Evidence::left_its_list},
    {"supply_event_list", Evidence::summary_line},
    {"strength_event_list", Evidence::summary_line},
    {"convoy_event_list", Evidence::convoy_booked},
    {"mobilization_1_event_list", Evidence::left_its_list},
    {"surrender_2_event_list", Evidence::left_its_list},
    {"surrender_1_event_list", Evidence::left_its_list},
    {"free_unit_event_list", Evidence::left_its_list},
    {"territory_event_list", Evidence::left_its_list},
    {"decision_event_list", Evidence::decision_answered},
    {"partisan_event_list", Evidence::partisans_on_map},
    {"annexation_event_list", Evidence::left_its_list, true},
    {"loop_event_list", Evidence::left_its_list, true},
};

constexpr int32_t kSerbia = 51;
constexpr int32_t kPartisans = 21;

// The number and names of the events of each kind and their pop-ups, with their countries.
struct EventLists {
    std::map<std::string, int32_t> counts;
    std::map<std::string, std::set<std::string>> names;
    std::map<std::string, std::set<std::pair<std::string, int32_t>>> lines;
};

EventLists event_lists(const Campaign& c) {
    EventLists out;
    auto take = [&out]([[maybe_unused]] const auto& list, [[maybe_unused]] const char* kind) {
        if constexpr (requires { list->first()->popup; }) {
            out.counts[kind] = list->count();
            for (const auto& e : *list) {
                int32_t country = 0;
                if constexpr (requires { e->flag_id; }) {
                    country = e->flag_id;
                } else if constexpr (requires { e->country_id; }) {
                    country = e->country_id;
                }
                out.lines[kind].insert({e->popup, country});
                out.names[kind].insert(e->name);
            }
        }
    };
#define QZ7_TAKE_LIST(Type, f) take(c.f, #f);
    QZ7_CAMPAIGN_RULE_REFERENCES(QZ7_TAKE_LIST)
#undef QZ7_TAKE_LIST
    return out;
}

struct EventsSoak {
    int32_t ends = 0;
    EventLists before;
    EventLists after;
    std::set<std::pair<std::string, int32_t>> summary_lines;
    bool convoy_booked = false;
    bool decision_answered = false;
    bool partisans_on_map = false;
    std::vector<std::string> errors;
};

EventsSoak play_europe_1914(Time seed, int32_t turns) {
    HeadlessGame g;
    HeadlessStart how;
    how.seed = seed;
    how.debug_ai = true;
    how.settings.weather = true;
    how.settings.research = true;
    how.settings.diplomacy = true;
    how.settings.last_turn_summary = true;
    g.ui->keep_trace = false;
    EventsSoak r;
    Ref<Campaign> campaign = europe_1914_campaign();
    r.before = event_lists(*campaign);
    g.start(campaign, how);
    // A turn is both sides' ends of turn.
    while (r.ends < 2 * turns && !g.campaign().game_over) {
        EXPECT_TRUE(g.tick()) << "the computer's turn did not ask for its end, after " << r.ends;
        ++r.ends;
        // The turn start that ended the tick kept the summary of the end of turn before it.
        for (const SummaryEntry& line : g.window.old_activity_summary_list) {
            r.summary_lines.insert({line.text, line.country_id});
        }
        g.ui->dialogs.clear();
        for (int32_t sender = 1; sender <= 65; ++sender) {
            r.convoy_booked = r.convoy_booked || g.window.convoy_mpp_sent_array.item(sender) > 0;
        }
        r.partisans_on_map = r.partisans_on_map || g.game().number_of_unit_type(kSerbia, kPartisans) > 0;
        if (::testing::Test::HasFailure()) break;
    }
    for (int32_t d = 1; d <= 1000; ++d) {
        r.decision_answered = r.decision_answered || g.campaign().decision_variables_array->item(d) != 0;
    }
    r.after = event_lists(g.campaign());
    r.errors = g.error_log_lines();
    return r;
}

bool fired(const EventsSoak& r, const KindEvidence& k) {
    switch (k.evidence) {
        case Evidence::left_its_list:
            if (k.event) {
                const auto left = r.after.names.find(k.list);
                return left == r.after.names.end() || !left->second.contains(k.event);
            }
            return r.after.counts.at(k.list) < r.before.counts.at(k.list);
        case Evidence::summary_line:
            for (const auto& line : r.before.lines.at(k.list)) {
                if (r.summary_lines.contains(line)) return true;
            }
            return false;
        case Evidence::convoy_booked: return r.convoy_booked;
        case Evidence::decision_answered: return r.decision_answered;
        case Evidence::partisans_on_map: return r.partisans_on_map;
    }
    return false;
}

TEST(EuropeEvents, SixtyTurnsOfTheWarOnThreeSeeds) {
    for (const Time seed : {Time{10, 0, 0}, Time{9, 15, 30}, Time{23, 59, 1}}) {
        SCOPED_TRACE(seed.hour);
        const EventsSoak r = play_europe_1914(seed, 60);
        EXPECT_EQ(r.ends, 120) << "the war goes on to March 1917";
        EXPECT_TRUE(r.errors.empty()) << r.errors.front();
        for (const KindEvidence& k : kKindEvidence) {
            if (k.pending || r.before.counts.at(k.list) == 0) continue;
            if (k.event) {
                ASSERT_TRUE(r.before.names.at(k.list).contains(k.event)) << k.event;
            }
            EXPECT_TRUE(fired(r, k)) << (k.event ? k.event : k.list) << " never fired";
        }
        if (::testing::Test::HasFailure()) break;
    }
}

// The side that holds both capitals of its enemies wins at the next end of turn, with its own text.
TEST(EuropeEvents, HoldingTheEnemyCapitalsWinsTheWar) {
    struct Case {
        const char* side;
        int32_t holder;
        std::vector<std::string> places;
        std::string text_start;
    };
    const std::vector<Case> cases = {
        {"Central Powers", kGermany, {"Paris", "London"}, "Paris and London are in the hands of the Central Powers"},
        {"Entente", kFrance, {"Berlin", "Vienna"}, "Entente armies stand in Berlin and Vienna"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.side);
        HeadlessGame g;
        HeadlessStart how;
        how.debug_ai = true;
        Ref<Campaign> c = europe_1914_campaign();
        for (const std::string& name : k.places) {
            bool found = false;
            for (int32_t x = 0; x < c->tile_map->width() && !found; ++x) {
                for (int32_t y = 0; y < c->tile_map->height() && !found; ++y) {
                    const Ref<Resource> r = c->resource_map->item(x, y);
                    if (r && r->name == name) {
                        c->tile_map->item(x, y)->control_id = k.holder;
                        found = true;
                    }
                }
            }
            ASSERT_TRUE(found) << name;
        }
        g.start(c, how);
        EXPECT_TRUE(g.tick());
        EXPECT_TRUE(g.campaign().game_over);
        std::vector<std::string> victories;
        for (const RecordingTurnUi::Dialog& d : g.ui->dialogs) {
            if (d.kind == "victory") victories.insert(victories.end(), d.texts.begin(), d.texts.end());
        }
        ASSERT_EQ(victories.size(), 1u);
        EXPECT_EQ(victories.front().rfind(k.text_start, 0), 0u) << victories.front();
        EXPECT_TRUE(g.error_log_lines().empty());
    }
}

}  // namespace
}  // namespace qz7::testing
