// "Europe 1914" in whole games where nobody moves: the computer on both sides passes every turn of
// the war, to November 1918, on three seeds. Every kind of event the campaign holds shows what it did,
// nothing falls that no event brings down, every convoy delivers in its season, and a seed plays the
// same game end by end. Victory cannot come in a game where nobody moves, so it is shown on a
// prepared copy.
#include <map>
#include <optional>
#include <set>

#include "tests/fixtures/turn/unit_ledger.h"
#include "tests/fixtures/turn/units_from_tables.h"
#include "tests/turn/turn_test_support.h"

namespace qz7::testing {
namespace {

// How a kind of event shows that it fired.
enum class Evidence {
    left_its_list,      // an event that fires once is gone from its list
    summary_line,       // a repeating event wrote its pop-up and country to the turn's summary
    convoy_booked,      // the MPP collection booked a convoy's cargo
    decision_answered,  // a decision variable holds an answer
    partisans_on_map,   // the partisans' unit stands on the map
    // A capitulation waits for the capital's fall, and the end of turn's conquest comes first: it is
    // gone from its list, or Serbia, whose capitulation it is, fell all the same.
    left_its_list_or_serbia_fell,
};

struct KindEvidence {
    const char* list;
    Evidence evidence;
    // Not asked of the soak: the optional kinds Europe 1914 ships none of.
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
    {"surrender_2_event_list", Evidence::left_its_list_or_serbia_fell},
    {"surrender_1_event_list", Evidence::left_its_list},
    {"free_unit_event_list", Evidence::left_its_list},
    {"territory_event_list", Evidence::left_its_list},
    {"decision_event_list", Evidence::decision_answered},
    {"partisan_event_list", Evidence::partisans_on_map},
    {"annexation_event_list", Evidence::left_its_list, true},
    {"loop_event_list", Evidence::left_its_list, true},
};

constexpr int32_t kAustriaHungary = 7;
constexpr int32_t kBulgaria = 17;
constexpr int32_t kSerbia = 51;
constexpr int32_t kPartisans = 21;
constexpr const char* kRailway = "The Orient railway";
constexpr const char* kMarne = "The Marne: Paris saved";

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

// A convoy route as the campaign starts it.
struct Route {
    std::string name;
    int32_t sender = 0;
    int32_t receiver = 0;
    int32_t sender_trigger = 0;
    int32_t receiver_trigger = 0;
    std::vector<int32_t> seasons;  // the share that sails, by season 1 .. 4
};

// Both countries of the route at war on one side, as far as its triggers ask.
bool at_war_together(Game& g, const Route& r) {
    const Country& s = *g.country(r.sender);
    const Country& t = *g.country(r.receiver);
    return s.mobilization >= r.sender_trigger && t.mobilization >= r.receiver_trigger &&
           s.alignment == t.alignment && t.alignment != 0 && !s.surrendered && !t.surrendered && !s.annexed &&
           !t.annexed;
}

// What one end of turn left of the state that may change hands only for a cause.
struct Holdings {
    std::vector<bool> surrendered;  // by country id
    std::vector<int32_t> control;   // by tile, row by row
    std::vector<int32_t> owner;
};

Holdings holdings(Game& g) {
    Holdings h;
    for (int32_t c = 0; c <= Game::last_minor_country_id; ++c)
        h.surrendered.push_back(g.country(c)->surrendered);
    for (int32_t y = 0; y < g.map_height; ++y) {
        for (int32_t x = 0; x < g.map_width; ++x) {
            h.control.push_back(g.tile_at({x, y})->control_id);
            h.owner.push_back(g.tile_at({x, y})->country_id);
        }
    }
    return h;
}

struct EventsSoak {
    int32_t ends = 0;
    EventLists before;
    EventLists after;
    std::set<std::pair<std::string, int32_t>> summary_lines;
    std::map<std::string, int32_t> convoy_bookings;  // by route: the ends its cargo was booked
    bool decision_answered = false;
    bool partisans_on_map = false;
    // What happened without a cause, each with its date: an unscripted surrender or liberation, a
    // major's tile lost to a country it is not at war with, a route at war and in season not booked,
    // a summary the turn start did not take.
    std::vector<std::string> faults;
    // The ends of turn after which Serbia had fallen and the Orient railway had opened (0: never).
    int32_t serbia_fell = 0;
    int32_t railway_opened = 0;
    std::vector<uint64_t> digests;  // what each end of turn changed
    uint64_t digest = 0;            // the whole game at its end
    Date date;
    bool game_over = false;
    std::vector<std::string> errors;
};

// Serbia falls only with the Central Powers in Belgrade and at Nis, which nobody takes in a war where
// nobody moves: from November 1915, with Bulgaria in the war, an Austro-Hungarian corps stands in
// each, in place of whatever Serbian unit held it; once Serbia has fallen the one at Nis moves on,
// and the Morava valley it watched may rise.
std::optional<MapPosition> place_of(Game& g, const std::string& name) {
    for (int32_t x = 0; x < g.map_width; ++x)
        for (int32_t y = 0; y < g.map_height; ++y)
            if (const Ref<Resource> r = g.resource_at({x, y}); r && r->name == name) return MapPosition{x, y};
    return std::nullopt;
}

// Whether a unit of that country, name and kind stands anywhere on the map.
bool on_the_map(const Campaign& c, int32_t country, const std::string& name, int32_t kind) {
    for (int32_t x = 0; x < c.unit_map->width(); ++x)
        for (int32_t y = 0; y < c.unit_map->height(); ++y)
            if (const Ref<Unit> u = c.unit_map->item(x, y);
                u && u->country_id == country && u->name == name && u->id == kind)
                return true;
    return false;
}

void stage_the_invasion_of_serbia(Game& g) {
    for (const char* place : {"Belgrade", "Nis"}) {
        const std::optional<MapPosition> p = place_of(g, place);
        ASSERT_TRUE(p) << place;
        if (g.has_unit(*p)) g.remove_unit(*p);
        g.add_unit(unit_from_tables(g, kAustriaHungary, Game::corps_id), *p);
        g.set_new_tile_control(*p, kAustriaHungary);
    }
}

void move_on_from_nis(Game& g) {
    const std::optional<MapPosition> nis = place_of(g, "Nis");
    ASSERT_TRUE(nis);
    if (const Ref<Unit> u = g.unit_at(*nis); u && u->country_id == kAustriaHungary) g.remove_unit(*nis);
}

// With check_state, after every end a save of the game (its campaign, options and kept state) must pass the
// load's checks, as it would be read back (a whole war's checks cost as much as a third of its play, so one
// war takes them).
EventsSoak play_europe_1914(Time seed, bool check_state = false) {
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
    // The only countries that may fall are those a scripted capitulation or armistice names: an
    // armistice hands the country's land to the other side, which takes its capital with it.
    std::set<int32_t> scripted_surrenders;
    for (const Ref<Surrender2Event>& e : *campaign->surrender_2_event_list)
        scripted_surrenders.insert(e->country_id);
    std::vector<Route> routes;
    for (const Ref<ConvoyEvent>& e : *campaign->convoy_event_list) {
        Route route{e->name, e->country_id, e->transfer_id, e->country_id_trigger, e->transfer_id_trigger,
                    {}};
        for (int32_t s = 1; s <= 4; ++s) route.seasons.push_back(e->season_decrease_array->item(s));
        routes.push_back(route);
    }
    g.start(campaign, how);
    // The computer's answers to decisions come after the turn start's summaries and wait for the next,
    // and so do the joins and war preparations that a decision answered at the turn start brings (its
    // rerun of the mobilization scripts lets every country drift towards war once more).
    std::set<std::string> turn_start_lines;
    for (const auto& e : *g.campaign().decision_event_list) turn_start_lines.insert(e->ai_response_popup);
    for (int32_t c = 1; c <= Game::last_minor_country_id; ++c) {
        const std::string name = g.window.country_names().item(c) + " ";
        for (const char* key : {"#JOINS_THE_AXIS=", "#JOINS_THE_ALLIES=", "#PREPARES_FOR_WAR="})
            turn_start_lines.insert(name + g.window.localized_text(key));
    }
    Game& game = g.game();
    bool invaded = false, moved_on = false;
    while (!g.campaign().game_over) {
        if (!invaded && g.campaign().date >= Date::make(1915, 11, 1) &&
            game.country(kBulgaria)->mobilization == Game::full_mobilization) {
            stage_the_invasion_of_serbia(game);
            invaded = true;
        }
        if (invaded && !moved_on && game.country(kSerbia)->surrendered) {
            move_on_from_nis(game);
            moved_on = true;
        }
        const Holdings was = holdings(game);
        const bool axis_ended = g.campaign().axis_turn;
        std::vector<bool> due_before;
        for (const Route& route : routes) due_before.push_back(at_war_together(game, route));

        EXPECT_TRUE(g.tick()) << "the computer's turn did not ask for its end, after " << r.ends;
        ++r.ends;
        r.digests.push_back(g.end_digest());
        const Date& date = g.campaign().date;
        const std::string when = std::to_string(date.year()) + "-" + std::to_string(date.month()) + "-" +
                                 std::to_string(date.day()) + ": ";

        const Holdings now = holdings(game);
        for (int32_t c = 1; c <= Game::last_minor_country_id; ++c) {
            const std::string name = g.window.country_names().item(c);
            if (!was.surrendered[size_t(c)] && now.surrendered[size_t(c)] && !scripted_surrenders.contains(c))
                r.faults.push_back(when + name + " surrendered");
            if (was.surrendered[size_t(c)] && !now.surrendered[size_t(c)])
                r.faults.push_back(when + name + " was liberated");
        }
        // A cession changes a tile's owner; a major loses a tile it still owns only to its enemies.
        for (size_t i = 0; i < now.control.size(); ++i) {
            const int32_t from = was.control[i], to = now.control[i];
            if (from == to || was.owner[i] != now.owner[i] || !Game::is_major_country_id(from)) continue;
            if (!game.at_full_belligerence(from, to)) {
                r.faults.push_back(when + g.window.country_names().item(from) + " lost a tile to " +
                                   g.window.country_names().item(to));
                break;
            }
        }

        // The cargo booked at this end of turn, by receiver and sender.
        std::map<std::pair<int32_t, int32_t>, int32_t> booked;
        for (const RecordingTurnUi::Dialog& d : g.ui->dialogs) {
            if (d.kind != "convoy") continue;
            for (int32_t receiver = 1; receiver <= 8; ++receiver) {
                const auto& senders = d.convoy.convoy_country_id_array[size_t(receiver)];
                for (size_t k = 0; k < senders.size(); ++k)
                    booked[{receiver, senders[k]}] += d.convoy.convoy_mpp_array[size_t(receiver)][k];
            }
        }
        for (size_t k = 0; k < routes.size(); ++k) {
            const Route& route = routes[k];
            if (booked[{route.receiver, route.sender}] > 0) ++r.convoy_bookings[route.name];
            const bool receivers_end =
                (game.country(route.receiver)->alignment == Game::axis_alignment) == axis_ended;
            const bool in_season = route.seasons[size_t(g.campaign().season - 1)] > 0;
            if (due_before[k] && at_war_together(game, route) && receivers_end && in_season &&
                booked[{route.receiver, route.sender}] <= 0)
                r.faults.push_back(when + route.name + " delivered nothing");
        }

        // Each turn start consumed what the end of turn wrote.
        if (!g.window.losses_summary_list.empty() || !g.window.research_summary_list.empty())
            r.faults.push_back(when + "a summary was left for the next end of turn");
        if (!g.campaign().game_over) {
            for (const SummaryEntry& line : g.window.activity_summary_list)
                if (!turn_start_lines.contains(line.text))
                    r.faults.push_back(when + "left in the summary: " + line.text);
        }
        // The turn start that ended the tick kept the summary of the end of turn before it.
        for (const SummaryEntry& line : g.window.old_activity_summary_list) {
            r.summary_lines.insert({line.text, line.country_id});
        }
        g.ui->dialogs.clear();
        if (check_state) {
            for (const std::string& fault : unreadable_state(g.window)) r.faults.push_back(when + fault);
        }
        r.partisans_on_map = r.partisans_on_map || game.number_of_unit_type(kSerbia, kPartisans) > 0;
        if (r.serbia_fell == 0 && game.country(kSerbia)->surrendered) r.serbia_fell = r.ends;
        if (r.railway_opened == 0) {
            bool pending = false;
            for (const Ref<ResourceEvent>& e : *g.campaign().resource_event_list)
                pending = pending || e->name == kRailway;
            if (!pending) r.railway_opened = r.ends;
        }
        if (::testing::Test::HasFailure() || r.faults.size() > 20) break;
    }
    for (int32_t d = 1; d <= 1000; ++d) {
        r.decision_answered = r.decision_answered || g.campaign().decision_variables_array->item(d) != 0;
    }
    r.after = event_lists(g.campaign());
    r.digest = g.digest();
    r.date = g.campaign().date;
    r.game_over = g.campaign().game_over;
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
        case Evidence::convoy_booked:
            return !r.convoy_bookings.empty();
        case Evidence::decision_answered: return r.decision_answered;
        case Evidence::partisans_on_map: return r.partisans_on_map;
        case Evidence::left_its_list_or_serbia_fell:
            return r.after.counts.at(k.list) < r.before.counts.at(k.list) || r.serbia_fell > 0;
    }
    return false;
}

TEST(EuropeEvents, TheWholeWarOnThreeSeedsFallsOnlyAsScriptedAndReplaysEndByEnd) {
    const Time first{10, 0, 0};
    std::map<int32_t, EventsSoak> games;  // by the seed's hour
    for (const Time seed : {first, Time{9, 15, 30}, Time{23, 59, 1}}) {
        SCOPED_TRACE(seed.hour);
        const EventsSoak& r = games[seed.hour] = play_europe_1914(seed, seed.hour == first.hour);
        EXPECT_EQ(r.ends, 200) << "the war goes on to its end date";
        EXPECT_TRUE(r.game_over);
        EXPECT_EQ(r.date, Date::make(1918, 11, 16));
        EXPECT_TRUE(r.errors.empty()) << r.errors.front();
        for (const std::string& fault : r.faults) ADD_FAILURE() << fault;
        for (const KindEvidence& k : kKindEvidence) {
            if (k.pending || r.before.counts.at(k.list) == 0) continue;
            if (k.event) {
                ASSERT_TRUE(r.before.names.at(k.list).contains(k.event)) << k.event;
            }
            EXPECT_TRUE(fired(r, k)) << (k.event ? k.event : k.list) << " never fired";
        }
        // The British and Canadian routes sail from the first Allied end of turn; the American one
        // only once the United States are in the war.
        for (const char* route : {"The Archangel run", "From Halifax"}) {
            const auto booked = r.convoy_bookings.find(route);
            EXPECT_GT(booked == r.convoy_bookings.end() ? 0 : booked->second, 20) << route;
        }
        // The events read as they happen: the railway through Serbia opens once Serbia has fallen, and
        // with the Germans held at the frontier no battle is fought before Paris.
        EXPECT_GT(r.serbia_fell, 0);
        EXPECT_GE(r.railway_opened, r.serbia_fell);
        EXPECT_TRUE(r.after.names.at("morale_event_list").contains(kMarne));
        if (::testing::Test::HasFailure()) return;
    }
    // The same seed gives the same game at every end of turn; another seed another game.
    const EventsSoak again = play_europe_1914(first);
    const std::vector<uint64_t>& digests = games[first.hour].digests;
    ASSERT_EQ(again.digests.size(), digests.size());
    for (size_t i = 0; i < digests.size(); ++i)
        ASSERT_EQ(again.digests[i], digests[i]) << "end of turn " << i + 1;
    EXPECT_EQ(again.digest, games[first.hour].digest);
    EXPECT_NE(games[9].digests.front(), digests.front());
    EXPECT_NE(games[9].digest, games[first.hour].digest);
}

// The Marne is fought where German troops have come within reach of Paris.
TEST(EuropeEvents, TheGermansBeforeParisMakeTheMarne) {
    HeadlessGame g;
    HeadlessStart how;
    how.debug_ai = true;
    Ref<Campaign> c = europe_1914_campaign();
    MapPosition paris{};
    std::optional<MapPosition> corps;
    for (int32_t x = 0; x < c->tile_map->width(); ++x) {
        for (int32_t y = 0; y < c->tile_map->height(); ++y) {
            const Ref<Resource> r = c->resource_map->item(x, y);
            if (r && r->name == "Paris") paris = {x, y};
            const Ref<Unit> u = c->unit_map->item(x, y);
            if (!corps && u && u->country_id == kGermany && u->id == Game::corps_id)
                corps = MapPosition{x, y};
        }
    }
    // A German corps marched to two columns east of Paris.
    const MapPosition before_paris{paris.x + 2, paris.y};
    ASSERT_TRUE(corps);
    ASSERT_FALSE(c->unit_map->item(before_paris));
    c->unit_map->put(c->unit_map->item(*corps), before_paris);
    c->unit_map->put(Ref<Unit>(), *corps);
    g.start(c, how);
    auto pending = [&] {
        for (const Ref<MoraleEvent>& e : *g.campaign().morale_event_list)
            if (e->name == kMarne) return true;
        return false;
    };
    while (pending() && g.campaign().date < Date::make(1914, 10, 1)) ASSERT_TRUE(g.tick());
    EXPECT_FALSE(pending()) << "no Marne in September 1914";
    EXPECT_GE(g.campaign().date, Date::make(1914, 9, 6));
}

// The armies the campaign sends to an ally's ground come whole. A unit a script sets down on an
// occupied cell finds room only on ground its own country controls (a minor's ground is its major's
// with its entry, Bulgaria's Germany's and Greece's Britain's), so the corps and guns listed after an
// army on the Monarchy's ground never came, nor, with a Greek corps in Salonika from Greece's entry,
// the Army of the Orient. With Krakau's garrison gone to the line, Bulgaria and Romania in the war by
// September 1916 and Greece by June 1917, every unit of the armies sent to the Monarchy, Bulgaria and
// Greece is on the map once the scripts of its date have run.
TEST(EuropeEvents, TheArmiesSentToAnAllysGroundComeWhole) {
    constexpr int32_t kUk = 1, kGreece = 28, kRomania = 50;
    struct Announced {
        int32_t country;
        int32_t kind;
        const char* name;
    };
    const Announced announced[] = {
        // The Eleventh Army at Gorlice-Tarnow, April 1915.
        {kGermany, Game::army_id, "11th"},
        {kGermany, Game::corps_id, "Guard"},
        {kGermany, Game::artillery_id, "Bruchmuller"},
        // The Ninth Army in Transylvania and the Danube army, September 1916.
        {kGermany, Game::army_id, "9th"},
        {kGermany, Game::corps_id, "Alpine"},
        {kGermany, Game::corps_id, "XV"},
        {kGermany, Game::army_id, "Danube"},
        {kGermany, Game::corps_id, "Danube"},
        {kGermany, Game::artillery_id, "Danube"},
        // The Army of the Orient and the British Salonika Army, June 1917.
        {kFrance, Game::army_id, "Orient"},
        {kFrance, Game::corps_id, "Orient"},
        {kUk, Game::corps_id, "XII"},
        {kUk, Game::corps_id, "XVI"},
    };
    HeadlessGame g;
    HeadlessStart how;
    how.debug_ai = true;
    g.start(europe_1914_campaign(), how);
    Game& game = g.game();
    const std::optional<MapPosition> krakau = place_of(game, "Krakau");
    ASSERT_TRUE(krakau);
    if (game.has_unit(*krakau)) game.remove_unit(*krakau);
    g.campaign().date = Date::make(1915, 4, 15);
    g.window.handle_unit_scripts(0);
    g.window.handle_country_join(kBulgaria, Game::axis_alignment);
    g.window.handle_country_join(kRomania, Game::allied_alignment);
    g.campaign().date = Date::make(1916, 9, 1);
    g.window.handle_unit_scripts(0);
    g.window.handle_country_join(kGreece, Game::allied_alignment);
    g.campaign().date = Date::make(1917, 6, 1);
    g.window.handle_unit_scripts(0);
    for (const Announced& a : announced)
        EXPECT_TRUE(on_the_map(g.campaign(), a.country, a.name, a.kind))
            << a.name << " (kind " << a.kind << ", country " << a.country << ") never came";
    EXPECT_TRUE(g.error_log_lines().empty());
}

// The Fourteenth Army comes whole to the Italian front in September 1917. A German unit a script sets
// down on an occupied cell finds room only on ground Germany controls: sent to the cell that
// Boroevic's headquarters holds from May 1915 the army never came, and the army's guns, listed after
// Berrer's corps on the Monarchy's Trieste, found no room beside it. With Italy in the war since May
// 1915 and Boroevic in his place, the army, its guns and Below's headquarters are on the map once the
// scripts of 15 September 1917 have run.
TEST(EuropeEvents, TheFourteenthArmyComesWholeToTheItalianFront) {
    HeadlessGame g;
    HeadlessStart how;
    how.debug_ai = true;
    g.start(europe_1914_campaign(), how);
    Country& italy = *g.game().country(kItaly);
    italy.alignment = Game::allied_alignment;
    italy.mobilization = Game::full_mobilization;
    const auto on_map = [&](const std::string& name, int32_t kind) {
        return on_the_map(g.campaign(), kGermany, name, kind);
    };
    g.campaign().date = Date::make(1915, 5, 22);
    g.window.handle_unit_scripts(0);
    ASSERT_FALSE(on_map("14th", Game::army_id));
    g.campaign().date = Date::make(1917, 9, 15);
    g.window.handle_unit_scripts(0);
    EXPECT_TRUE(on_map("14th", Game::army_id));
    EXPECT_TRUE(on_map("Fourteenth Army", Game::artillery_id));
    EXPECT_TRUE(on_map("Below", Game::hq_id));
    EXPECT_TRUE(g.error_log_lines().empty());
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
