// Damaged campaigns, each either refused at the place of its damage or, when the campaign compiler
// and the game's reader take it, played by the computer on both sides for ten ends of turn without a
// failure, a hang or a purse below nothing. Europe 1914 is damaged in every kind of field the computer
// or the turn reads, and in a script of every kind; its variants are compiled only, several damages to
// one variant, since the checks report each damage on its own. The plays are on the small campaign of
// every script kind (tests/fixtures/script_kinds), its values at the ends of their ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/records/campaign_validator.h"
#include "engine/store/format.h"
#include "engine/store/reader.h"
#include "engine/store/writer.h"
#include "tests/ai_soak/soak_play.h"
#include "tools/campaign/compiler.h"
#include "tools/campaign/source_error.h"
#include "tools/campaign/source_loader.h"
#include "tools/campaign/source_parser.h"

namespace qz7::testing {
namespace {

namespace fs = std::filesystem;

// A campaign source in memory: its files by their names relative to the main file.
using SourceFiles = std::map<std::string, std::string>;

SourceFiles read_source_folder(const fs::path& folder) {
    SourceFiles files;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().extension() != ".toml") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files[e.path().filename().string()] = text.str();
    }
    return files;
}

// One damage: `length` bytes of a file at `offset` replaced by `put`. The refusal must name the file
// and the line of `put` at `mark`, and say `says`; an empty `says` is a value the checks accept.
struct Damage {
    std::string file;
    size_t offset = 0;
    size_t length = 0;
    std::string put;
    std::string says;
    size_t mark = 0;
};

// What the files are after their damages, with the place ("file:line:") each damage must be refused at.
struct Variant {
    SourceFiles files;
    std::vector<std::pair<std::string, std::string>> places;  // place, what the refusal says
};

Variant damaged(const SourceFiles& files, const std::vector<Damage>& damages) {
    // Damages at one place go there in the order given; a damage lies after those at lower offsets of
    // its file and after those given before it at the same offset.
    const auto before = [&](size_t a, size_t b) {
        const Damage& x = damages[a];
        const Damage& y = damages[b];
        return x.file == y.file && (x.offset < y.offset || (x.offset == y.offset && a < b));
    };
    std::vector<size_t> order(damages.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // From the end of each file back, so that the offsets still hold.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const Damage& x = damages[a];
        const Damage& y = damages[b];
        if (x.file != y.file) return x.file < y.file;
        return x.offset != y.offset ? x.offset > y.offset : a > b;
    });
    Variant v{files, {}};
    for (const size_t i : order) v.files.at(damages[i].file).replace(damages[i].offset, damages[i].length, damages[i].put);
    for (size_t i = 0; i < damages.size(); ++i) {
        const Damage& d = damages[i];
        size_t at = d.offset + d.mark;
        for (size_t j = 0; j < damages.size(); ++j) {
            if (before(j, i)) at = at + damages[j].put.size() - damages[j].length;
        }
        const std::string& text = v.files.at(d.file);
        const auto line = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
        v.places.emplace_back(d.file + ":" + std::to_string(line) + ":", d.says);
    }
    return v;
}

size_t found(const std::string& text, const std::string& what, size_t from, const std::string& file) {
    const size_t at = text.find(what, from);
    EXPECT_NE(at, std::string::npos) << file << ": no " << what;
    return at == std::string::npos ? text.size() : at;
}

// Replaces the first `find` after `after` in the file.
Damage replace(const SourceFiles& files, const std::string& file, const std::string& after, const std::string& find,
               const std::string& put, const std::string& says) {
    const std::string& text = files.at(file);
    const size_t at = found(text, find, found(text, after, 0, file), file);
    return {file, at, std::min(find.size(), text.size() - at), put, says};
}

// Gives `key` the value in the table that starts at `table`, replacing the key's line or adding one
// under the table's header.
Damage set_in_table(const std::string& file, const std::string& text, size_t table, const std::string& key,
                    const std::string& value, const std::string& says) {
    const size_t body = found(text, "\n", table, file) + 1;
    const size_t end = std::min(text.find("\n[", body), text.size());
    const size_t line = text.find("\n" + key + " = ", body - 1);
    if (line != std::string::npos && line < end) {
        const size_t eol = std::min(text.find('\n', line + 1), text.size());
        return {file, line + 1, eol - line - 1, key + " = " + value, says};
    }
    return {file, body, 0, key + " = " + value + "\n", says};
}

Damage set_value(const SourceFiles& files, const std::string& file, const std::string& table, const std::string& key,
                 const std::string& value, const std::string& says) {
    const std::string& text = files.at(file);
    return set_in_table(file, text, found(text, table, 0, file), key, value, says);
}

// The same in the table of the header (`[[ai.garrison]]` ...) that comes `n`-th in the files, from 0.
Damage set_nth(const SourceFiles& files, const std::string& header, int32_t n, const std::string& key,
               const std::string& value, const std::string& says) {
    for (const auto& [file, text] : files) {
        for (size_t start = text.find(header + "\n"); start != std::string::npos;
             start = text.find(header + "\n", start + 1)) {
            if (n-- == 0) return set_in_table(file, text, start, key, value, says);
        }
    }
    ADD_FAILURE() << "too few " << header;
    return {};
}

Damage set_first(const SourceFiles& files, const std::string& header, const std::string& key,
                 const std::string& value, const std::string& says) {
    return set_nth(files, header, 0, key, value, says);
}

// A table added at the end of the file; the refusal names the line of `field`.
Damage append(const SourceFiles& files, const std::string& file, const std::string& table, const std::string& field,
              const std::string& says) {
    // A source need not end its last line; the table must still start a line of its own.
    const std::string& source = files.at(file);
    const std::string added = (source.empty() || source.back() == '\n' ? "" : "\n") + table;
    const size_t mark = added.find("\n" + field + " = ");
    EXPECT_NE(mark, std::string::npos) << field;
    return {file, source.size(), 0, added, says, mark == std::string::npos ? 0 : mark + 1};
}

// The source as cgnc takes it: compiled, validated and stored as the game reads it. Gives the
// refusals, each "file:line:column: message", and the campaign read back when there is none.
std::vector<std::string> compile(const SourceFiles& files, Ref<Campaign>* accepted = nullptr) {
    try {
        const campaign::CampaignSource source =
            campaign::parse_campaign(campaign::load_source("main.toml", [&](const std::string& name) {
                const auto f = files.find(name);
                return f == files.end() ? std::optional<std::string>() : std::optional<std::string>(f->second);
            }));
        const Ref<Campaign> c = campaign::compile_stored_campaign(source);
        std::vector<std::string> refusals = campaign::located_issues(source, validate_campaign(*c));
        if (refusals.empty() && accepted)
            *accepted = Ref<Object>(read_stored_graph(write_stored_graph(*c))).cast<Campaign>();
        return refusals;
    } catch (const campaign::SourceError& e) {
        return {e.what()};
    }
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

// Every damage is refused at its place, saying what it should, and nothing else is.
void expect_refused_at_the_damages(const Variant& v) {
    const std::vector<std::string> refusals = compile(v.files);
    for (const auto& damage : v.places) {
        const std::string& place = damage.first;
        const std::string& says = damage.second;
        const bool found = std::any_of(refusals.begin(), refusals.end(), [&](const std::string& r) {
            return r.rfind(place, 0) == 0 && r.find(says) != std::string::npos;
        });
        EXPECT_TRUE(found) << place << " " << says << "\nrefusals:\n" << joined(refusals);
    }
    for (const std::string& r : refusals) {
        const bool placed = std::any_of(v.places.begin(), v.places.end(),
                                        [&](const auto& p) { return r.rfind(p.first, 0) == 0; });
        EXPECT_TRUE(placed) << "a refusal at no damage: " << r;
    }
}

const SourceFiles& europe() {
    static const SourceFiles files = read_source_folder(fs::path(QZ7_DATA_DIR) / "campaigns" / "europe1914");
    return files;
}

// The first table of every script kind Europe 1914 has, with a chance outside 0..100.
std::vector<Damage> chances_of_every_kind(const SourceFiles& files) {
    const char* const kinds[] = {"ai.garrison", "ai.fortification", "ai.offensive", "ai.amphibious", "ai.transport",
                                 "ai.transport_minor", "ai.fleet", "ai.purchase", "ai.diplomacy", "ai.research",
                                 "event.convoy", "event.resource", "event.supply", "event.strength", "event.unit",
                                 "event.free_unit", "event.partisan", "event.surrender_1", "event.surrender_2",
                                 "event.territory", "event.war_entry", "event.mobilization_1",
                                 "event.mobilization_2", "event.mobilization_3", "event.belligerence",
                                 "event.victory", "event.popup", "event.morale", "event.decision"};
    std::vector<Damage> out;
    int32_t n = 0;
    for (const char* kind : kinds) {
        ++n;
        const std::string value = n % 2 ? "-" + std::to_string(n) : std::to_string(2147483647 - n);
        out.push_back(set_first(files, std::string("[[") + kind + "]]", "trigger", value,
                                "trigger " + value + " is outside 0..100"));
    }
    return out;
}

// The kinds Europe 1914 has no script of, each added with a damage.
std::vector<Damage> scripts_of_the_missing_kinds(const SourceFiles& files) {
    return {
        append(files, "ai.toml",
               "[[ai.plan]]\nname = \"Kind 99\"\ncountry_id = \"germany\"\ngoal_position_list = [\"Paris\"]\n"
               "length = 4\nid = 99\n",
               "id", "id 99 is outside 0..14"),
        append(files, "ai.toml",
               "[[ai.amphibious_minor]]\nname = \"Bulgarian landing\"\ncountry_id = \"bulgaria\"\n"
               "goal_position_list = [\"Paris\", \"Dogger Bank\"]\nfriendly_position_list = [\"Vienna\"]\n"
               "length = 3\ntrigger = 150\n",
               "trigger", "trigger 150 is outside 0..100"),
        append(files, "events.toml",
               "[[event.annexation]]\nname = \"Luxembourg annexed\"\ncountry_id = \"luxembourg\"\n"
               "transfer_id = \"germany\"\ntrigger = -5\n",
               "trigger", "trigger -5 is outside 0..100"),
        append(files, "events.toml",
               "[[event.loop]]\nname = \"Round Scotland\"\ncountry_id = \"germany\"\nlist = [\"Dogger Bank\"]\n"
               "finish_list = [\"Dogger Bank\"]\ndelay = 2\nfailed_delay = 100000\n",
               "failed_delay", "failed_delay 100000 is outside 0..9999"),
    };
}

std::vector<Damage> joined_damages(std::vector<Damage> all, const std::vector<Damage>& more) {
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

TEST(HostileCampaigns, DamagedEuropeIsRefusedAtEachDamage) {
    const SourceFiles& files = europe();
    ASSERT_EQ(joined(compile(files)), "");
    {
        // The countries, which the checks look at before the rest.
        SCOPED_TRACE("countries");
        expect_refused_at_the_damages(damaged(
            files,
            {set_value(files, "countries.toml", "[country.germany]", "industrial_modifier", "2000000000",
                       "country 6 industrial_modifier 2000000000 is outside 0..1000"),
             set_value(files, "countries.toml", "[country.france]", "industrial_modifier", "-100000",
                       "country 2 industrial_modifier -100000 is outside 0..1000"),
             set_value(files, "countries.toml", "[country.russia]", "morale", "-1500",
                       "country 4 morale -1500 is outside 0..100000"),
             set_value(files, "countries.toml", "[country.italy]", "mpp", "10000", "country 3 mpp 10000 is outside"),
             replace(files, "countries.toml", "[country.germany]", "name = \"Hindenburg\", rating = 5",
                     "name = \"Hindenburg\", rating = 1000",
                     "country 6 commander \"Hindenburg\" rating 1000 is outside 0..10"),
             replace(files, "countries.toml", "[country.germany]", "infantry_weapons = { cost = 80, level = 1 }",
                     "infantry_weapons = { cost = 80, level = 1000 }",
                     "country 6 research category 0 level 1000 is outside 0..5"),
             replace(files, "places.toml", "[country.uk]", "capitals = [[25, 28]]", "capitals = [[25, 2800]]",
                     "country 1 capital (25, 2800) is off the map"),
             replace(files, "places.toml", "[country.france]", "industrial_centers = [[29, 32]",
                     "industrial_centers = [[29, -32]", "country 2 industrial centre (29, -32) is off the map")}));
    }
    {
        // The rules, the map, the units and the scripts, among them one of every kind.
        SCOPED_TRACE("rules, map and scripts");
        const std::vector<Damage> rest = {
            set_value(files, "rules.toml", "[rules.combat]", "experience_ceiling", "-1e30",
                      "combat_list entry 12 (the experience ceiling) -1e+30 is outside 0..89"),
            set_value(files, "rules.toml", "[rules.combat]", "river_loss", "nan",
                      "combat_list entry 19 (a percentage) nan is outside 0..100"),
            replace(files, "rules.toml", "[rules.damage]", "sub = { trigger = 25", "sub = { trigger = 250",
                    "damage_list row 5 trigger 250 is outside 0..100"),
            replace(files, "rules.toml", "[rules.resources]", "city = { value = 2", "city = { value = 2000000000",
                    "resource_list row 5 value 2000000000 is outside 0..100"),
            replace(files, "map.toml", "", "edge_id = 240", "edge_id = 300", "edge_id 300 is outside 0..255"),
            replace(files, "forces.toml", "", "hq_rating = 5", "hq_rating = 50", "hq_rating 50 is outside 0..10"),
            set_nth(files, "[[ai.offensive]]", 1, "max_size", "1000000", "max_size 1000000 is outside 0..999"),
            set_nth(files, "[[ai.offensive]]", 2, "min_size", "-2", "min_size -2 is outside 0..999"),
            set_nth(files, "[[ai.garrison]]", 1, "length", "2147483647", "length 2147483647 is outside 0..9999"),
            set_nth(files, "[[ai.fortification]]", 1, "edge_id", "300", "edge_id 300 is outside 0..255"),
            replace(files, "events.toml", "", "min_distance = 0", "min_distance = -1", "min_distance -1 is outside 0..4096"),
            replace(files, "events_war.toml", "", "min_units = 1", "min_units = -5", "min_units -5 is outside 0..999"),
            replace(files, "ai.toml", "", "global_variable = { v = 9, min = 1, max = 60 }",
                    "global_variable = { v = 9, min = 61, max = 60 }", "global_variable min is above max"),
            set_nth(files, "[[event.convoy]]", 1, "percentage", "250", "percentage 250 is outside 0..100"),
        };
        expect_refused_at_the_damages(damaged(
            files, joined_damages(joined_damages(rest, chances_of_every_kind(files)), scripts_of_the_missing_kinds(files))));
    }
    {
        // What the authoring checks of a fresh campaign refuse.
        SCOPED_TRACE("authoring");
        expect_refused_at_the_damages(damaged(
            files, {set_value(files, "countries.toml", "[country.germany]", "mpp", "-9999",
                              "country 6 mpp -9999 is below 0: a campaign starts with 0..9999"),
                    set_first(files, "[[ai.offensive]]", "goal_position_list", "[\"Dogger Bank\"]", "at sea"),
                    set_nth(files, "[[ai.offensive]]", 1, "goal_position_list", "[[0, 12]]",
                            "has its goal (0, 12) at sea"),
                    set_first(files, "[[ai.fleet]]", "goal_position_list", "[\"Paris\"]", "which is not on water"),
                    set_first(files, "[[ai.transport]]", "goal_position_list", "[\"Vienna\"]", "which is no coast")}));
    }
    {
        // A grid with a letter of another script.
        SCOPED_TRACE("grid");
        expect_refused_at_the_damages(damaged(
            files, {replace(files, "map.toml", "grid = '''", "~", "\xC3\xA9", "holds the byte 0xE9")}));
    }
}

// The fields no check looked at one by one: each is held to the range the whole table declares and
// refused at its place. Two variants, since one refused value may keep another of the same record quiet.
TEST(HostileCampaigns, EveryFieldIsHeldToItsRange) {
    const SourceFiles& files = europe();
    const std::vector<std::vector<Damage>> variants = {
        {
            replace(files, "rules.toml", "[rules.combat]", "\"13\" = 1.0", "\"13\" = -1e30",
                    "combat_list entry 13 -1e+30 is outside 0..999"),
            replace(files, "rules.toml", "[rules.combat]", "\"16\" = 1.0", "\"16\" = 3e38",
                    "combat_list entry 16 3e+38 is outside 0..999"),
            replace(files, "rules.toml", "[rules.reinforce]", "reinforce_cost = 100,", "reinforce_cost = 2000000000,",
                    "reinforce_cost 2000000000 is outside 0..99990"),
            replace(files, "rules.toml", "[rules.resources]", "port = { value = 1, max_strength = 5, national_morale_value = 2",
                    "port = { value = 1, max_strength = 5, national_morale_value = 2000000000",
                    "national_morale_value 2000000000 is outside -100000..100000"),
            replace(files, "combat.toml", "corps = {", "sr = 1.0", "sr = nan", "sr nan is outside 0..999"),
            set_nth(files, "[[event.convoy]]", 0, "season_decrease_array", "[2000000000, -2000000000, 100, 100]",
                    "season_decrease_array 1 2000000000 is outside 0..100"),
            set_nth(files, "[[event.convoy]]", 1, "season_decrease_array", "[]", "season_decrease_array must cover 1..4"),
            set_first(files, "[[event.belligerence]]", "belligerence_id", "99", "belligerence_id 99 is outside 0..65"),
            set_first(files, "[[event.surrender_2]]", "transfer_id", "99", "transfer_id 99 is outside 0..65"),
            set_first(files, "[[event.territory]]", "transfer_id", "99", "transfer_id 99 is outside 0..65"),
            set_first(files, "[[event.free_unit]]", "transfer_id", "99", "transfer_id 99 is outside 0..65"),
            append(files, "events.toml",
                   "[[event.annexation]]\nname = \"Luxembourg annexed\"\ncountry_id = \"luxembourg\"\n"
                   "transfer_id = 99\n",
                   "transfer_id", "transfer_id 99 is outside 0..65"),
            append(files, "map.toml", "\n[[map.tile]]\nat = [20, 20]\nmovement_cost = 2147483647\n", "movement_cost",
                   "movement_cost 2147483647 is outside -1..9999"),
        },
        {
            replace(files, "rules.toml", "[rules.combat]", "\"14\" = 1.0", "\"14\" = 1e30",
                    "combat_list entry 14 1e+30 is outside 0..999"),
            replace(files, "rules.toml", "[rules.combat]", "\"15\" = 1.0", "\"15\" = -3e38",
                    "combat_list entry 15 -3e+38 is outside 0..999"),
            replace(files, "rules.toml", "[rules.resources]", "oil = { value = 3, max_strength = 8, national_morale_value = 2",
                    "oil = { value = 3, max_strength = 8, national_morale_value = -2000000000",
                    "national_morale_value -2000000000 is outside -100000..100000"),
        },
    };
    for (size_t i = 0; i < variants.size(); ++i) {
        SCOPED_TRACE(i);
        expect_refused_at_the_damages(damaged(files, variants[i]));
    }
}

// Maps no war could be played on, each refused at the value that makes it so. The compiler stops at
// the first of them, so each damage is a variant of its own.
TEST(HostileCampaigns, ImpossibleMapsAreRefusedAtTheirPlace) {
    const SourceFiles& files = europe();
    // A damage whose refusal names the line of `at` within what it puts.
    const auto at_line = [](Damage d, const std::string& at) {
        d.mark = d.put.find(at);
        EXPECT_NE(d.mark, std::string::npos) << at;
        return d;
    };
    const Damage empty_zone{"weather.toml", files.at("weather.toml").size(), 0,
                            "\n[[weather_zone]]\nname = \"Nowhere\"\nclimate = \"temperate\"\n",
                            "weather zone 17 gives no weather", 1};
    const std::string long_key(100000, 'k');
    const std::vector<Damage> damages = {
        at_line(replace(files, "map.toml", "", "kind = \"city\"\nat = [51, 18]", "kind = \"city\"\nat = [51, 0]",
                        "a city at (51, 0), which is open sea"),
                "at ="),
        replace(files, "places.toml", "[country.france]", "industrial_centers = [[29, 32], [33, 36]",
                "industrial_centers = [[29, 32], [0, 12]", "country 2 industrial centre (0, 12) is open sea"),
        at_line(replace(files, "map.toml", "", "kind = \"port\"\nat = [53, 3]", "kind = \"port\"\nat = [40, 23]",
                        "a port at (40, 23), which is land without water"),
                "at ="),
        at_line(replace(files, "map.toml", "[map.owner]", "grid = \'\'\'\n~", "grid = \'\'\'\nG",
                        "cell (0, 0) is open sea, which no country owns"),
                "G"),
        replace(files, "map.toml", "", "control = [{ at = [35, 30]", "control = [{ at = [1, 12]",
                "cell (1, 12) is open sea, which no country controls"),
        at_line(replace(files, "map.toml", "[map.terrain]", "grid = \'\'\'\n.", "grid = \'\'\'\nf",
                        "cell (0, 0) is open sea, which has no terrain"),
                "f"),
        append(files, "map.toml", "\n[[map.tile]]\nat = [40, 23]\nedge_id = 256\n", "edge_id",
               "edge_id 256 is outside 0..255"),
        replace(files, "weather.toml", "", "sea = { spring = [75, 25, 0]", "sea = { spring = [0, 25, 80]",
                "storms 25 and ice 80 reach 105, past the 100 of a draw"),
        empty_zone,
        replace(files, "weather.toml", "", "adjacent = [2, 3, 4, 6, 7, 10, 11, 15, 16]",
                "adjacent = [2, 3, 4, 6, 7, 10, 11, 15, 16, 5]",
                "zone 1 lists zone 5 as adjacent, but zone 5 does not list zone 1"),
        replace(files, "weather.toml", "", "name = \"Atlantic\"",
                "name = \"" + std::string(StoreLimits{}.max_text_bytes + 1, 'a') + "\"",
                "a stored campaign holds texts of at most"),
        set_value(files, "weather.toml", "[[weather_zone]]", long_key, "1",
                  "unknown key '" + long_key.substr(0, 64) + "... (100000 bytes)'"),
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.says.substr(0, 100));
        const Variant v = damaged(files, {d});
        expect_refused_at_the_damages(v);
        for (const std::string& r : compile(v.files)) EXPECT_LT(r.size(), 400u) << "a refusal quotes no runaway text";
    }
}

// Ten ends of turn of the computer on both sides, as a game of the campaign read from its file.
void expect_ten_ends(const Variant& v) {
    Ref<Campaign> c;
    ASSERT_EQ(joined(compile(v.files, &c)), "");
    ASSERT_TRUE(c);
    HeadlessGame g;
    g.ui->keep_trace = false;
    const auto began = std::chrono::steady_clock::now();
    g.start(c, computer_against_computer());
    const Date start = g.campaign().date;
    const TurnOutcome played = play(g, 10);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    // Ten ends, both sides of five weekly turns, and the computer acted in them.
    EXPECT_FALSE(g.campaign().game_over);
    EXPECT_EQ(g.campaign().date.serial(), start.plus_days(35).serial());
    EXPECT_FALSE(played.log.empty());
    const std::vector<std::string> errors = g.error_log_lines();
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Not a measure of speed (bench/ has those), only of a turn that does not end: the plays take a
    // few seconds under the sanitizers.
    EXPECT_LT(took.count(), 120.0) << "ten ends of turn on a map of 16 x 10";
}

const SourceFiles& every_script_kind() {
    static const SourceFiles files = read_source_folder(fs::path(QZ7_FIXTURES) / "script_kinds");
    return files;
}

// Values at the ends of the ranges the checks give them are accepted, and the computer plays them.
TEST(HostileCampaigns, ValuesAtTheEndsOfTheirRangesArePlayed) {
    const SourceFiles& files = every_script_kind();
    const std::string rules = "[rules.combat]\nexperience_ceiling = {ceiling}\nriver_loss = {percent}\n"
                              "ai_estimate = {percent}\n\n[rules.damage]\nsub = { trigger = {percent} }\n\n"
                              "[rules.resources]\ncity = { value = {value}, max_strength = {strength} }\n";
    const auto filled = [](std::string text, const std::map<std::string, std::string>& values) {
        for (const auto& [key, value] : values) {
            for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
                text.replace(at, key.size(), value);
        }
        return text;
    };
    // Each value at its highest and at its lowest (none: left as it is).
    struct Edge {
        const char* file;
        const char* table;
        const char* key;
        const char* highest;
        const char* lowest;
    };
    const Edge edges[] = {
        {"base.toml", "[country.germany]", "industrial_modifier", "1000", "0"},
        {"base.toml", "[country.germany]", "mpp", "9999", "0"},
        {"base.toml", "[country.germany]", "morale", "100000", nullptr},
        {"base.toml", "[country.germany]", "initial_morale", "100000", nullptr},
        {"base.toml", "[country.belgium]", "morale", nullptr, "0"},
        {"base.toml", "[country.belgium]", "initial_morale", nullptr, "1"},
        {"base.toml", "[country.france]", "research.progression", "[10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10]",
         nullptr},
        {"base.toml", "[country.france]", "research.infantry_weapons", "{ level = 10, max_level = 10 }", nullptr},
        {"base.toml", "name = \"I. Korps\"", "experience", "89.0", nullptr},
        {"ai_offensive.toml", "[[ai.offensive]]", "min_size", nullptr, "0"},
        {"ai_offensive.toml", "[[ai.offensive]]", "max_size", "999", "0"},
        {"ai_offensive.toml", "[[ai.offensive]]", "trigger", "100", "0"},
        {"ai_fleet.toml", "[[ai.fleet]]", "max_size", "999", nullptr},
        {"ai_transport.toml", "[[ai.transport]]", "max_size", "999", nullptr},
        {"ai_garrison.toml", "[[ai.garrison]]", "length", "9999", "1"},
        {"ai_garrison.toml", "[[ai.garrison]]", "activate_list",
         "[{ map_position = \"Paris\", max_distance = 4096, max_units = 999, alignment = \"axis\" }]", nullptr},
        {"event_convoy.toml", "[[event.convoy]]", "percentage", "100", "0"},
        {"event_convoy.toml", "[[event.convoy]]", "max_percentage", "100", "0"},
        {"event_partisan.toml", "[[event.partisan]]", "range", "4096", nullptr},
    };
    for (const bool highest : {true, false}) {
        SCOPED_TRACE(highest ? "the highest" : "the lowest");
        std::vector<Damage> damages;
        for (const Edge& e : edges) {
            if (const char* value = highest ? e.highest : e.lowest)
                damages.push_back(set_value(files, e.file, e.table, e.key, value, ""));
        }
        damages.push_back(replace(files, "base.toml", "[country.germany]", "rating = 6",
                                  highest ? "rating = 10" : "rating = 0", ""));
        const std::map<std::string, std::string> values =
            highest ? std::map<std::string, std::string>{{"{ceiling}", "89.0"}, {"{percent}", "100"}, {"{value}", "100"},
                                                         {"{strength}", "99"}}
                    : std::map<std::string, std::string>{{"{ceiling}", "0.0"}, {"{percent}", "0"}, {"{value}", "0"},
                                                         {"{strength}", "0"}};
        damages.push_back(append(files, "base.toml", filled(rules, values), "experience_ceiling", ""));
        expect_ten_ends(damaged(files, damages));
    }
}

}  // namespace
}  // namespace qz7::testing
