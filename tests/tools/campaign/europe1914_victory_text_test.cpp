// The victory conditions in words, as the manual and the README give them, against the campaign's own
// victory events: a town, a date, a morale or a chance changed in the data and not in the words fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/campaign/europe1914_fixture.h"
#include "tools/assetgen/victory_text.h"

namespace qz7::testing {
namespace {

std::vector<std::string> lines_of_campaign(const Campaign& c) {
    const assetgen::TextTable texts = assetgen::read_text_source(QZ7_DATA_DIR "/text/localization_en.txt");
    return assetgen::victory_condition_lines(c, assetgen::country_names_of(texts));
}

// The items of the list that follows the line ending in marker, each item's lines joined by one blank;
// empty when there is no such list.
std::vector<std::string> list_after(const std::string& path, const std::string& marker) {
    std::ifstream in(path);
    std::vector<std::string> items;
    std::string line;
    bool found = false;
    while (std::getline(in, line)) {
        if (!found) {
            found = line.size() >= marker.size() &&
                    line.compare(line.size() - marker.size(), marker.size(), marker) == 0;
            continue;
        }
        if (line.empty()) {
            if (items.empty()) continue;
            break;
        }
        if (line.rfind("- ", 0) == 0) {
            items.push_back(line.substr(2));
        } else if (!items.empty()) {
            const size_t text = line.find_first_not_of(' ');
            items.back() += " " + line.substr(text == std::string::npos ? line.size() : text);
        } else {
            break;
        }
    }
    return items;
}

TEST_F(Europe1914, TheReadmesVictoryListIsTheCampaignsVictoryEvents) {
    const std::vector<std::string> lines = lines_of_campaign(campaign());
    ASSERT_EQ(lines.size(), static_cast<size_t>(campaign().victory_event_list->count()) + 1);
    std::vector<std::string> expected;
    for (size_t i = 0; i < lines.size(); ++i)
        expected.push_back(lines[i] + (i + 1 == lines.size() ? "." : ";"));
    const std::vector<std::string> readme = list_after(QZ7_DATA_DIR "/../README.md", "its ground. Victory:");
    EXPECT_EQ(readme, expected) << "the README's list of victories, as the campaign's events give it:\n- "
                                << [&] {
                                       std::string all;
                                       for (const std::string& e : expected)
                                           all += (all.empty() ? "" : "\n- ") + e;
                                       return all;
                                   }();
}

// What each part of an event turns into: the side and the event's own name, the date once it is past the
// start, every town, each morale with its direction, a chance below certainty, and the war's end.
TEST_F(Europe1914, VictoryLinesSayEveryConditionOfTheirEvent) {
    const std::vector<std::string> lines = lines_of_campaign(campaign());
    const auto line_of = [&](const std::string& name) -> std::string {
        int32_t i = 0;
        for (const Ref<VictoryEvent>& e : *campaign().victory_event_list) {
            if (e->name.find(name) != std::string::npos) return lines[static_cast<size_t>(i)];
            ++i;
        }
        ADD_FAILURE() << "no victory " << name;
        return "";
    };
    Ref<VictoryEvent> armistice;
    for (const Ref<VictoryEvent>& e : *campaign().victory_event_list)
        if (e->name.find("Bulgaria's armistice") != std::string::npos) armistice = e;
    ASSERT_TRUE(armistice);
    EXPECT_EQ(line_of("Paris and London"), "the Axis, Paris and London: hold Paris and London");

    // The same event with its conditions moved: the words follow the data, not a text kept beside it.
    armistice->trigger = 50;
    armistice->date = Date::make(1918, 10, 2);
    armistice->national_morale_trigger_list->first()->above = true;
    armistice->national_morale_trigger_list->first()->percentage = 40;
    armistice->list.as<List<MapPosition>>()->extend(resource_named("Sofia"));
    const std::vector<std::string> moved = lines_of_campaign(campaign());
    EXPECT_NE(moved, lines);
    EXPECT_EQ(
        std::count(moved.begin(), moved.end(),
                   "the Allies, Bulgaria's armistice: from 2 October 1918, hold Uskub, Lens, Chalons and Sofia with "
                   "Germany's national morale at 40 per cent or more, an even chance at each end of turn"),
        1);
    EXPECT_EQ(moved.back(), "otherwise the war ends on " + assetgen::long_date_text(campaign().end_date) +
                                " in a stalemate");
}

}  // namespace
}  // namespace qz7::testing
