// The names of Europe 1914's units as the screens show them: the unit box, the tool tips and the
// purchase dialog write a unit's name and then its type ("VIIe" becomes "VIIe Corps"), so a name that
// already ends in its type reads it twice. And the names the map writes beside its objective labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/records/unit_kinds.h"
#include "tests/tools/campaign/europe1914_fixture.h"
#include "tools/assetgen/text_files.h"

namespace qz7::testing {
namespace {

std::string folded(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// How a type is written after a name: its text in the program's texts, that text's plural, and the
// words of the languages the campaign's names come from (German, French, Italian).
const std::vector<std::string>& type_words(int32_t type) {
    static const std::map<int32_t, std::vector<std::string>> words = [] {
        const assetgen::TextTable texts =
            assetgen::read_text_source(QZ7_DATA_DIR "/text/localization_en.txt");
        const std::map<int32_t, std::vector<std::string>> foreign = {
            {2, {"korps", "corpo"}}, {3, {"armee", "armata"}}, {7, {"kavallerie", "cavalerie"}}};
        std::map<int32_t, std::vector<std::string>> all;
        for (const UnitKind& k : kUnitKinds) {
            std::string key(k.name);
            std::transform(key.begin(), key.end(), key.begin(),
                           [](unsigned char c) { return std::toupper(c); });
            const std::string shown = folded(texts.at("#" + key + "="));
            std::vector<std::string>& w = all[k.type];
            w = {shown, shown + "s"};
            if (const auto f = foreign.find(k.type); f != foreign.end())
                w.insert(w.end(), f->second.begin(), f->second.end());
        }
        return all;
    }();
    return words.at(type);
}

struct NamedUnit {
    std::string where;
    std::string name;
    int32_t type;
};

void expect_reads_once(const NamedUnit& u) {
    const std::string name = folded(u.name);
    for (const std::string& word : type_words(u.type)) {
        const bool repeats =
            name.size() >= word.size() && name.compare(name.size() - word.size(), word.size(), word) == 0;
        EXPECT_FALSE(repeats) << u.where << ": \"" << u.name << "\" ends with its type (\"" << word << "\")";
    }
}

TEST_F(Europe1914, NoUnitOrBuildListNameEndsWithItsOwnType) {
    std::vector<NamedUnit> names;
    auto add_unit = [&names](const std::string& where, const Ref<Unit>& u) {
        if (!u || u->name.empty()) return;
        names.push_back({where, u->name, u->id});
        if (const Ref<Transport> t = u.as<Transport>(); t && t->unit)
            names.push_back({where, t->unit->name, t->unit->id});
    };
    for (int32_t x = 0; x < game->map_width; ++x)
        for (int32_t y = 0; y < game->map_height; ++y)
            add_unit("on the map", campaign().unit_map->item(x, y));
    for (const Ref<Country>& c : *campaign().country_array) {
        if (!c) continue;
        const std::string country = "country " + std::to_string(c->id);
        for (const Ref<DataMapEntry>& e : *c->initial_units_list)
            add_unit(country + " on joining", e->object.as<Unit>());
        const UnitBuildStruct& build = *c->unit_build_info;
        for (int32_t type = 0; type < kUnitTypeCount; ++type) {
            const Ref<SortedList<std::string>> list = build.name_array->item(type);
            if (!list) continue;
            for (const std::string& n : *list) names.push_back({country + " build list", n, type});
        }
        if (build.hq_list)
            for (const Ref<HqStruct>& hq : *build.hq_list)
                names.push_back({country + " commanders", hq->name, 0});
    }
    for (const Ref<UnitEvent>& e : *campaign().unit_event_list)
        for (const Ref<Unit>& u : *e->unit_list) add_unit("event " + e->name, u);

    // The forces of 1914, the neutrals' armies, the reinforcements and every build list are read.
    EXPECT_GE(names.size(), 250u);
    for (const NamedUnit& u : names) expect_reads_once(u);
}

// A bought corps takes a name of its country's build list: each great power has names for a war's
// purchases, and none is the name of a corps of its own that the map, a country's joining or a unit
// event already brings.
TEST_F(Europe1914, EachGreatPowerHasCorpsNamesForTheWarThatNoCorpsOfItAlreadyBears) {
    std::map<int32_t, std::vector<std::string>> borne;
    const auto bear = [&](const Ref<Unit>& u) {
        if (u && u->id == Game::corps_id && !u->name.empty()) borne[u->country_id].push_back(u->name);
    };
    for (int32_t x = 0; x < game->map_width; ++x)
        for (int32_t y = 0; y < game->map_height; ++y) bear(campaign().unit_map->item(x, y));
    for (const Ref<Country>& c : *campaign().country_array)
        if (c)
            for (const Ref<DataMapEntry>& e : *c->initial_units_list) bear(e->object.as<Unit>());
    for (const Ref<UnitEvent>& e : *campaign().unit_event_list)
        for (const Ref<Unit>& u : *e->unit_list) {
            if (u->id == Game::corps_id) borne[e->country_id].push_back(u->name);
        }
    for (int32_t id = Game::first_major_country_id; id <= Game::last_major_country_id; ++id) {
        const Ref<SortedList<std::string>> names =
            campaign().country_array->item(id)->unit_build_info->name_array->item(Game::corps_id);
        ASSERT_TRUE(names) << id;
        // The powers at war in August 1914 fight it all; those that join later need fewer.
        const bool at_war = campaign().country_array->item(id)->alignment != 0;
        EXPECT_GE(names->count(), at_war ? 18 : 8) << "country " << id;
        for (const std::string& n : *names) {
            const std::vector<std::string>& own = borne[id];
            EXPECT_EQ(std::count(own.begin(), own.end(), n), 0) << "country " << id << " bears \"" << n << "\" already";
        }
    }
}

// The map's objective labels are drawn under the name of the place they mark: a label beneath no name
// would tell the player of an objective without saying where it is.
TEST_F(Europe1914, EveryNationalMoraleObjectiveStandsUnderAName) {
    int32_t objectives = 0;
    for (const Ref<MoraleEvent>& e : *campaign().morale_event_list) {
        const MapPosition& p = e->objective_text_position;
        // An event that names no place (its position left at the corner) shows no objective.
        if (!e->flag || (p.x == 0 && p.y == 0)) continue;
        ++objectives;
        const Ref<MapText>& name = campaign().text_map->item(p.x, p.y);
        EXPECT_TRUE(name && !name->text.empty()) << e->name << " at (" << p.x << ", " << p.y << ")";
    }
    EXPECT_GT(objectives, 10);
}

// A bought unit takes the first name of its country's list that no unit of its type bears, and a lost
// unit's name goes back on the list to be raised again; the purchase dialog shows "_" where there is
// none, and the unit is bought with an empty name. So every type a country may buy has names, none of
// them borne already, and as many as its limit lets stand at once, counting the names the forces of
// 1914, a country's joining and the unit events bring, which come back to the list as those units fall.
TEST_F(Europe1914, EveryTypeACountryMayBuyHasNamesForAsManyAsItsLimitLetsStand) {
    // The names borne from the start, and those the unit events bring later (an event's army may bear a
    // name of the list: the list then offers it until the event comes).
    using Borne = std::map<std::pair<int32_t, int32_t>, std::vector<std::string>>;
    Borne at_start, by_events;
    const auto bear = [](Borne& borne, const Ref<Unit>& u, int32_t country) {
        if (!u) return;
        borne[{country, u->id}].push_back(u->name);
        if (const Ref<Transport> t = u.as<Transport>(); t && t->unit)
            borne[{country, t->unit->id}].push_back(t->unit->name);
    };
    for (int32_t x = 0; x < game->map_width; ++x)
        for (int32_t y = 0; y < game->map_height; ++y)
            if (const Ref<Unit>& u = campaign().unit_map->item(x, y)) bear(at_start, u, u->country_id);
    for (const Ref<Country>& c : *campaign().country_array)
        if (c)
            for (const Ref<DataMapEntry>& e : *c->initial_units_list)
                bear(at_start, e->object.as<Unit>(), c->id);
    for (const Ref<UnitEvent>& e : *campaign().unit_event_list)
        for (const Ref<Unit>& u : *e->unit_list) bear(by_events, u, e->country_id);

    int32_t types = 0;
    for (const Ref<Country>& c : *campaign().country_array) {
        if (!c) continue;
        const UnitBuildStruct& build = *c->unit_build_info;
        for (int32_t type = 0; type < kUnitTypeCount; ++type) {
            const int32_t limit = build.limit_array->item(type);
            if (limit <= 0) continue;
            ++types;
            std::vector<std::string> listed;
            if (type == Game::hq_id) {
                for (const Ref<HqStruct>& hq : *build.hq_list) listed.push_back(hq->name);
            } else {
                for (const std::string& n : *build.name_array->item(type)) listed.push_back(n);
            }
            const std::string what = "country " + std::to_string(c->id) + " type " + std::to_string(type);
            const std::vector<std::string>& own = at_start[{c->id, type}];
            const std::vector<std::string>& later = by_events[{c->id, type}];
            std::set<std::string> names(own.begin(), own.end());
            names.insert(later.begin(), later.end());
            for (const std::string& n : listed) {
                EXPECT_TRUE(!n.empty() && n != "_" && n.find('*') == std::string::npos)
                    << what << ": \"" << n << "\"";
                EXPECT_EQ(std::count(own.begin(), own.end(), n), 0)
                    << what << " bears \"" << n << "\" already";
                EXPECT_EQ(std::count(listed.begin(), listed.end(), n), 1)
                    << what << " lists \"" << n << "\" twice";
                names.insert(n);
            }
            names.erase("");
            EXPECT_FALSE(listed.empty()) << what << " has no names to buy with";
            EXPECT_GE(static_cast<int32_t>(names.size()), limit)
                << what << ": names for " << names.size() << " units, a limit of " << limit;
        }
    }
    // Every great power buys a dozen kinds or more.
    EXPECT_GE(types, 100);
}

// The towns the victory conditions name (the Victory Conditions screen lists the same) are the ones a
// player must find: each has its own name on the map, in its own case or in capitals.
TEST_F(Europe1914, EveryTownOfAVictoryConditionHasItsNameOnTheMap) {
    std::vector<std::string> towns, unnamed;
    for (const Ref<VictoryEvent>& e : *campaign().victory_event_list) {
        const Ref<List<MapPosition>> cells = e->list.as<List<MapPosition>>();
        ASSERT_TRUE(cells) << e->name;
        for (const MapPosition& p : *cells) {
            const Ref<Resource>& town = campaign().resource_map->item(p.x, p.y);
            ASSERT_TRUE(town && !town->name.empty())
                << e->name << ": no town at (" << p.x << ", " << p.y << ")";
            if (std::find(towns.begin(), towns.end(), town->name) != towns.end()) continue;
            towns.push_back(town->name);
            const Ref<MapText>& label = campaign().text_map->item(p.x, p.y);
            if (!label || folded(label->text) != folded(town->name))
                unnamed.push_back(town->name + " (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")" +
                                  (label ? " is labelled \"" + label->text + "\"" : ""));
        }
    }
    EXPECT_GE(towns.size(), 15u);
    EXPECT_EQ(unnamed, std::vector<std::string>{});
}

}  // namespace
}  // namespace qz7::testing
