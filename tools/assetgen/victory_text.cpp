/*
 * Puts a campaign's victory events into words, one clause an event, and adds a clause for the end
 * of the war. Each event becomes a list of demands in a fixed order, date, then places and
 * national morale, then chance, which is joined by commas after the side and the event's short
 * name. Country names come from a vector indexed by country id, which country_names_of builds from
 * the text table. The date wording is shared with the victory picture.
 */
#include "tools/assetgen/victory_text.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/localization_text.h"

namespace qz7::assetgen {

namespace {

const std::array<const char*, 12> kMonths{"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};

// The index is the number itself. Entry 0 only fills the place, and chance_words starts from 2.
const std::array<const char*, 9> kSmallNumbers{"",     "one", "two",   "three", "four",
                                               "five", "six", "seven", "eight"};

std::string side_name(int32_t alignment) {
    return alignment == 1 ? "the Axis" : alignment == 2 ? "the Allies" : "no side";
}

std::string named_country(const std::vector<std::string>& names, int32_t id) {
    if (id >= 0 && static_cast<size_t>(id) < names.size() && !names[static_cast<size_t>(id)].empty())
        return names[static_cast<size_t>(id)];
    return "country " + std::to_string(id);
}

std::string named_place(const Campaign& c, const MapPosition& p) {
    // Read only after the cell is known to be on the map; a nameless resource falls back to its
    // coordinates like an empty cell.
    if (c.resource_map->valid(p.x, p.y))
        if (const Ref<Resource> r = c.resource_map->item(p.x, p.y); r && !r->name.empty()) return r->name;
    return "the tile " + std::to_string(p.x) + "," + std::to_string(p.y);
}

// last goes between the final two parts: " and " gives "A, B and C", while ", " gives an even
// list.
std::string listed(const std::vector<std::string>& parts, const char* last) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += i + 1 == parts.size() ? last : ", ";
        out += parts[i];
    }
    return out;
}

// The part after the side in an event's name ("Allies (Entente): Villa Giusti"), or the whole name.
std::string short_victory_name(const std::string& name) {
    // Cuts at the first ": " and skips its two characters, so any later colon stays in the name.
    const size_t colon = name.find(": ");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// A chance of one in a small number, in words where the percentage is that share.
std::string chance_words(int32_t trigger) {
    // Less than one point off counts as the share, to allow for whole percentages: 33 is near 33.3
    // and reads "one chance in three", 12 and 13 are near 12.5 and read "one chance in eight". 30
    // matches none and is given in per cent.
    for (size_t n = 2; n < kSmallNumbers.size(); ++n)
        if (std::abs(100.0 / static_cast<double>(n) - trigger) < 1.0)
            return n == 2 ? "an even chance" : std::string("one chance in ") + kSmallNumbers[n];
    return "a chance of " + std::to_string(trigger) + " per cent";
}

std::string morale_words(const std::vector<std::string>& names, const NationalMoraleTriggerStruct& t) {
    const std::string pct = std::to_string(t.percentage) + " per cent";
    return named_country(names, t.country_id) + "'s national morale " +
           (t.above ? "at " + pct + " or more" : "below " + pct);
}

}  // namespace

std::string long_date_text(const Date& d) {
    // The month is clamped to 1 to 12 to keep the table index in range.
    return std::to_string(d.day()) + " " + kMonths[static_cast<size_t>(std::clamp(d.month(), 1, 12) - 1)] +
           " " + std::to_string(d.year());
}

std::vector<std::string> country_names_of(const TextTable& texts) {
    std::vector<std::string> names;
    const std::vector<std::string>& keys = LocalizationText::localization_keys();
    // Ids follow from the order of the keys, with "#SEA=" as 0. If that key is missing, the loop
    // does not run and the list is empty.
    const auto from = std::find(keys.begin(), keys.end(), "#SEA=");
    for (auto key = from; key != keys.end(); ++key) {
        const auto text = texts.find(*key);
        // A key without a text still takes an empty entry; skipping it would shift the id of every
        // country after it.
        names.push_back(text != texts.end() ? text->second : "");
        // Tested after the push, so the last country is included.
        if (*key == "#VACANT_4=") break;
    }
    return names;
}

std::vector<std::string> victory_condition_lines(const Campaign& campaign,
                                                 const std::vector<std::string>& country_names) {
    std::vector<std::string> lines;
    for (const Ref<VictoryEvent>& e : *campaign.victory_event_list) {
        std::vector<std::string> asks;
        if (e->date > campaign.start_date) asks.push_back("from " + long_date_text(e->date));
        std::string hold;
        std::vector<std::string> places;
        if (const Ref<List<MapPosition>> cells = e->list.as<List<MapPosition>>())
            for (const MapPosition& p : *cells) places.push_back(named_place(campaign, p));
        if (!places.empty()) hold = "hold " + listed(places, " and ");
        std::vector<std::string> morale;
        if (e->national_morale_trigger_list)
            for (const Ref<NationalMoraleTriggerStruct>& t : *e->national_morale_trigger_list)
                if (t->country_id != 0) morale.push_back(morale_words(country_names, *t));
        // Morale joins the places in one demand: "hold A and B with X's national morale below 25
        // per cent". Without places it stands alone.
        if (!morale.empty()) hold += (hold.empty() ? "" : " with ") + listed(morale, " and ");
        if (!hold.empty()) asks.push_back(hold);
        // A trigger of 100 or more is certain and is not mentioned.
        if (e->trigger < 100) asks.push_back(chance_words(e->trigger) + " at each end of turn");
        // Without date, place, morale or chance, the clause still needs something after its colon.
        if (asks.empty()) asks.push_back("at the first end of turn");
        lines.push_back(side_name(e->alignment) + ", " + short_victory_name(e->name) + ": " +
                        listed(asks, ", "));
    }
    lines.push_back("otherwise the war ends on " + long_date_text(campaign.end_date) + " in a stalemate");
    return lines;
}

}  // namespace qz7::assetgen
