/*
 * Feeds small TOML texts to the campaign source parser and checks both the records that come out
 * and the place and wording of each refusal. One valid source serves as the base: the error cases
 * swap a single passage in it and expect a SourceError that starts with file, line and column, so
 * adding or removing a line in the base shifts the expected locations. The loader tests cover the
 * step before parsing, the conversion of texts to Windows-1252 and the merging of included files,
 * which come from an in-memory map instead of the disk.
 */
#include "tools/campaign/source_parser.h"

#include <gtest/gtest.h>

#include <map>

#include "tools/campaign/source_loader.h"

namespace qz7::campaign {
namespace {

// A small but complete source; the error cases below name its lines.
const char* const kParsedSource = R"([campaign]
name = "Two fronts"
start_date = 1914-08-01
end_date = 1915-08-01
first_side = "axis"
research = false

[country.germany]
alignment = "axis"
mobilization = 100
capitals = [[2, 2]]
at_war = ["france"]

[country.2]
alignment = "allied"

[map.surface]
legend = { "~" = "sea", "." = "land", ":" = "coast" }
grid = '''
~~~~~~
~..:.~
~....~
~~~~~~
'''

[map.owner]
legend = { "~" = "sea", "G" = "germany", "F" = 2 }
grid = '''
~~~~~~
~GGFF~
~GGFF~
~~~~~~
'''

[[unit]]
country = "germany"
type = "corps"
at = [2, 2]
name = "I. Korps"

[[event.war_entry]]
name = "Italy joins"
country_id = "italy"
alignment = "allied"
date = 1915-05-23
)";

// Takes the text straight to the parser under the file name t.toml, the name the expected error
// locations start with.
CampaignSource parse(const std::string& text) {
    return parse_campaign(parse_source_text(text, "t.toml"));
}

TEST(CampaignSourceParser, ReadsASmallCampaign) {
    CampaignSource c = parse(kParsedSource);
    ASSERT_TRUE(c.first_side);
    EXPECT_EQ(c.first_side->value, 1);
    // The table has five keys, but first_side is held in a field of its own, which leaves four
    // attributes in source order.
    ASSERT_EQ(c.campaign.size(), 4u);
    EXPECT_EQ(c.campaign[0].first, "name");
    EXPECT_EQ(c.campaign[1].second.as_date(), Date::make(1914, 8, 1));

    ASSERT_EQ(c.countries.size(), 2u);
    // Countries are keyed by id whichever way the source writes them: germany becomes 6, and the
    // table country.2 gives its id directly.
    const CountrySource& germany = c.countries.at(6);
    ASSERT_TRUE(germany.capitals);
    EXPECT_EQ(germany.capitals->at(0), (MapPosition{2, 2}));
    ASSERT_EQ(germany.at_war.size(), 1u);
    EXPECT_EQ(germany.at_war[0].value, 2);
    EXPECT_EQ(germany.attributes[0].first, "alignment");
    EXPECT_EQ(germany.attributes[0].second.as_int(), 1);

    EXPECT_EQ(c.map.width, 6);
    EXPECT_EQ(c.map.height, 4);
    // Cells count from 0, column first and then row. Row 1 is "~..:.~", so cell (1, 1) is '.',
    // land, stored as 1, and cell (3, 1) is ':', coast, stored as 3.
    EXPECT_EQ(c.map.surface[c.map.cell(0, 0)], 2);
    EXPECT_EQ(c.map.surface[c.map.cell(1, 1)], 1);
    EXPECT_EQ(c.map.surface[c.map.cell(3, 1)], 3);
    // Row 2 of the owner grid is "~GGFF~": column 2 is G, named in the legend, and column 4 is F,
    // given there as the bare number 2. Both forms end as country ids.
    EXPECT_EQ(c.map.owner[c.map.cell(2, 2)], 6);
    EXPECT_EQ(c.map.owner[c.map.cell(4, 2)], 2);

    ASSERT_EQ(c.units.size(), 1u);
    EXPECT_EQ(c.units[0].country, 6);
    EXPECT_EQ(c.units[0].type, 2);
    EXPECT_EQ(c.units[0].at, (MapPosition{2, 2}));

    ASSERT_EQ(c.events.size(), 1u);
    EXPECT_EQ(c.events[0].list, "war_entry_event_list");
    const Node* country = nullptr;
    for (const auto& [k, v] : c.events[0].attributes) {
        if (k == "country_id") country = &v;
    }
    ASSERT_NE(country, nullptr);
    EXPECT_EQ(country->as_int(), 3);
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    // The function returns a value, so an ASSERT, which returns nothing, cannot be used here. A
    // passage that is not found is reported and the text comes back unchanged.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Only the first occurrence of the passage is replaced, so it must be long enough to be unique up
// to there: the alignment case includes the following "date" because country 2 has the same
// alignment line earlier.
struct ErrorCase {
    const char* what;
    std::string from;
    std::string to;
    std::string location;  // file:line:column the message must start with
    // An empty string is found in any message, so such a case checks the location alone.
    std::string message;   // a part of the message
};

TEST(CampaignSourceParser, ErrorsNameFileLineAndColumn) {
    const std::vector<ErrorCase> cases = {
        {"TOML syntax", "research = false", "research = fals", "t.toml:6:", ""},
        {"misspelt key", "[map.surface]", "[map]\nrivrs = []\n[map.surface]", "t.toml:18:9",
         "unknown key 'rivrs'"},
        {"wrong kind", "mobilization = 100\ncapitals = [[2, 2]]", "mobilization = 100\ncapitals = [2, 2]",
         "t.toml:11:", "expected a position"},
        {"grid symbol", "~..:.~\n~....~", "~..:.~\n~..x.~", "t.toml:22:4",
         "'x' is not in the surface legend"},
        {"ragged row", "~GGFF~\n~~~~~~", "~GGFF~\n~~~~~", "t.toml:32:1", "has 5 cells"},
        // A letter beyond ASCII, one byte of the game's code page, is no row too long but a character
        // the grid cannot hold.
        {"letter of another script", "~..:.~\n~....~", "~..:.~\n~.\xC3\xA9..~", "t.toml:22:3",
         "row 2 of the surface grid holds the byte 0xE9, which is no ASCII character"},
        {"a letter the game's code page lacks", "type = \"corps\"", "type = \"corps\xD0\x96\"", "t.toml:37:8",
         "the text holds the character U+0416, which the game's texts (Windows-1252) cannot hold"},
        {"layer size", "~GGFF~\n~~~~~~\n'''", "~GGFF~\n~~~~~~\n~~~~~~\n'''", "t.toml:26:1",
         "the owner grid is 6 x 5 cells; the grid at t.toml:17:1 gives 6 x 4"},
        {"country name", "at_war = [\"france\"]", "at_war = [\"frnace\"]", "t.toml:12:11",
         "unknown country 'frnace'"},
        {"country key", "[country.2]", "[country.66]", "t.toml:14:", "unknown country '66'"},
        {"unit type", "type = \"corps\"", "type = \"corpse\"", "t.toml:37:8", "unknown unit type 'corpse'"},
        {"event kind", "[[event.war_entry]]", "[[event.war_entrance]]", "t.toml:41:1", "unknown event kind"},
        {"alignment", "alignment = \"allied\"\ndate", "alignment = \"central\"\ndate", "t.toml:44:13",
         "unknown alignment 'central'"},
        {"first side", "first_side = \"axis\"", "first_side = \"neutral\"", "t.toml:5:14", "axis or allied"},
        {"integer range", "at = [2, 2]\nname", "at = [2, 99999999999]\nname", "t.toml:38:10", "outside"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            parse(replaced(kParsedSource, c.from, c.to));
            ADD_FAILURE() << "no error";
        } catch (const SourceError& e) {
            const std::string what = e.what();
            // Searching backwards from position 0 can match only at the very start, so this tests
            // for a prefix.
            EXPECT_EQ(what.rfind(c.location, 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

// Texts reach the game in its code page: each character of Windows-1252 as its byte.
TEST(CampaignSourceLoader, TextsAreConvertedToTheGamesCodePage) {
    // Multi-byte UTF-8 sequences shrink to one byte each: the three bytes of the euro sign become
    // 0x80, the two of the letter after "Li" become 0xE8.
    const Node n = parse_source_text("name = \"Li\xC3\xA8ge, P\xC3\xA9tain \xE2\x82\xAC \xC5\x92uvre \xE2\x80\x94 ok\"\n", "t.toml");
    ASSERT_NE(n.find("name"), nullptr);
    EXPECT_EQ(n.find("name")->as_text(), "Li\xE8ge, P\xE9tain \x80 \x8Cuvre \x97 ok");
}

// Includes merge their tables and append their event lists in include order.
TEST(CampaignSourceLoader, MergesIncludedFiles) {
    // The include line goes before the first table header, since in TOML a later key would belong
    // to that table. The file parts/rules.toml asks for "more.toml" and gets parts/more.toml, so
    // paths are taken relative to the including file.
    std::map<std::string, std::string> files = {
        {"main.toml", "include = [\"parts/rules.toml\", \"events.toml\"]\n" + std::string(kParsedSource)},
        {"parts/rules.toml",
         "include = [\"more.toml\"]\n[rules.movement_cost]\nriver_crossing = 2\n\"3\" = 7\n"},
        {"parts/more.toml", "[[event.war_entry]]\nname = \"second\"\n"},
        {"events.toml", "[[event.popup]]\nname = \"third\"\n[country.germany]\nmpp = 120\n"},
    };
    // Holds the map by reference, so the cases below can replace main.toml and read it through the
    // same reader. An empty result stands for a file that cannot be read.
    auto reader = [&](const std::string& p) -> std::optional<std::string> {
        auto it = files.find(p);
        if (it == files.end()) return std::nullopt;
        return it->second;
    };
    CampaignSource c = parse_campaign(load_source("main.toml", reader));
    EXPECT_EQ(c.movement_cost.at(14).value, 2);
    EXPECT_EQ(c.movement_cost.at(3).value, 7);
    EXPECT_EQ(c.movement_cost.at(14).where.file, "parts/rules.toml");
    ASSERT_EQ(c.events.size(), 3u);
    // Includes are followed depth first: main.toml's own event comes first, then the one
    // rules.toml pulls in, then that of events.toml.
    EXPECT_EQ(c.events[1].where.file, "parts/more.toml");
    EXPECT_EQ(c.events[2].list, "popup_event_list");
    EXPECT_EQ(c.countries.at(6).attributes.back().first, "mpp");

    struct Bad {
        std::string include_line;
        std::string message;
    };
    const std::vector<Bad> bad = {
        {"include = [\"../secret.toml\"]", "may not leave the campaign folder"},
        {"include = [\"/etc/passwd\"]", "must be relative"},
        {"include = [\"missing.toml\"]", "cannot read 'missing.toml'"},
        {"include = [\"main.toml\"]", "include cycle"},
        {"include = [\"events.toml\", \"events.toml\"]", "'events.toml' is already included"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.include_line);
        files["main.toml"] = b.include_line + "\n" + kParsedSource;
        try {
            load_source("main.toml", reader);
            ADD_FAILURE() << "no error";
        } catch (const SourceError& e) {
            EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).rfind("main.toml:1:", 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace qz7::campaign
