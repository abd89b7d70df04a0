/*
 * Turns the merged source tree into a CampaignSource. parse_campaign walks the top-level sections
 * and hands each to a parser that fills its part of the shared result. The parsers follow one
 * pattern: a TableReader takes the keys that need special handling, then either rest_attributes
 * collects the remaining ones as named attributes or finish() refuses them. Names inside those
 * attributes become numbers in normalize, on the way out of the reader. Errors are thrown at the
 * offending node, so the first one ends the parse.
 */
#include "tools/campaign/source_parser.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/records/unit_kinds.h"
#include "tools/campaign/names.h"
#include "tools/campaign/parse_internal.h"
#include "tools/campaign/record_fill.h"

namespace qz7::campaign {
namespace detail {

namespace {

// Attributes whose text value is a country name; under a key not listed here the text stays a
// text.
constexpr std::array<std::string_view, 11> kCountryKeys{
    "country_id",     "transfer_id",     "parent_id",          "axis_parent_id",     "allied_parent_id",
    "occupier_id",    "belligerence_id", "diplomacy_id",       "surrendered_to",     "country_id_trigger",
    "transfer_id_trigger"};
constexpr std::array<std::string_view, 4> kColourKeys{"color", "background", "text_rgb", "shadow_rgb"};

// Replaces a value by a number while keeping its place in the source, so that a later error about
// the number still points at what was written.
Node integer_like(const Node& original, int64_t v) {
    Node n;
    n.kind = Node::Kind::Integer;
    n.where = original.where;
    n.integer = v;
    return n;
}

// The sides of a cell by name, in the order of their edge bits (bit 0 N .. bit 7 NW).
constexpr std::array<std::string_view, 8> kDirections{"n", "ne", "e", "se", "s", "sw", "w", "nw"};

// `edge_id = ["ne", "se"]`: the sides faced, each once, as their bit mask.
Node edge_mask(const Node& list) {
    // ["ne", "se"] sets bits 1 and 3, giving 2 + 8 = 10. An empty list gives 0.
    int64_t mask = 0;
    for (const Node& side : list.items) {
        if (side.kind != Node::Kind::Text) side.fail("a side is one of n, ne, e, se, s, sw, w, nw");
        const auto d = find_name(kDirections, side.text);
        if (!d) side.fail("unknown side '" + side.text + "' (n, ne, e, se, s, sw, w, nw)");
        // Setting a bit again would change nothing, so a repeated side has to be caught before the
        // bit is merged in.
        if (mask & (int64_t{1} << *d)) side.fail("the side '" + side.text + "' is given twice");
        mask |= int64_t{1} << *d;
    }
    return integer_like(list, mask);
}

}  // namespace

// Red takes the lowest byte: [255, 128, 0] packs to 255 + 256 * 128 = 33023. A plain integer is
// taken as already packed.
int32_t packed_colour(const Node& n) {
    if (n.kind == Node::Kind::Integer) return n.as_int(0, 0xFFFFFF);
    const auto& parts = n.as_array();
    if (parts.size() != 3) n.fail("expected a colour [red, green, blue]");
    return parts[0].as_int(0, 255) + 256 * parts[1].as_int(0, 255) + 65536 * parts[2].as_int(0, 255);
}

// Rewrites the value in place, choosing by the key it stands under. Numbers are left as they are,
// so a code may be given directly in place of a name.
void normalize(const std::string& key, Node& value) {
    if (value.kind == Node::Kind::Text) {
        if (key == "alignment") {
            value = integer_like(value, code_of(value, alignment_names(), "alignment"));
        } else if (one_of(kCountryKeys, key)) {
            value = integer_like(value, country_of(value));
        } else if (key == "tt") {
            value = integer_like(value, code_of(value, target_type_names(), "target type"));
        } else if (key == "unit_id") {
            value = integer_like(value, unit_type_of(value));
        }
        // Text under other keys, such as a title, is kept unchanged.
        return;
    }
    // Edge and colour lists must be handled before the general array case below, which would visit
    // their elements one by one and leave a list where a single number is wanted.
    if (key == "edge_id" && value.is_array()) {
        value = edge_mask(value);
        return;
    }
    if (one_of(kColourKeys, key) && value.is_array()) {
        value = integer_like(value, packed_colour(value));
        return;
    }
    if (value.is_table()) {
        // Nested tables are judged by their own keys, at any depth.
        for (auto& [k, v] : value.fields) normalize(k, v);
    } else if (value.is_array()) {
        // Elements inherit the key of their array, so a list of names under `country_id` becomes a
        // list of ids.
        for (Node& item : value.items) normalize(key, item);
    }
}

// Call this after the special keys have been read with get(), or they would appear among the
// attributes too. It marks what is left as read, so a finish() after it finds nothing to report; a
// misspelt attribute name passes through here with the others.
Attributes rest_attributes(TableReader& reader) {
    Attributes out = reader.rest();
    for (auto& [k, v] : out) normalize(k, v);
    return out;
}

}  // namespace detail

namespace {

using detail::rest_attributes;

// Entries of the movement cost and combat tables that have a meaning of their own; any entry may
// also be given by its number ("3" = 0).
constexpr std::array<std::pair<std::string_view, int32_t>, 12> kMovementEntries{{
    {"river_crossing", 14}, {"zone_of_control", 15}, {"strike_in_place", 16}, {"mud", 17},
    {"frozen", 18}, {"rain_fog", 19}, {"snow", 20}, {"sandstorm", 21}, {"naval_storm", 22},
    {"operational_move", 23}, {"sea_transport", 24}, {"amphibious_transport", 25}}};
constexpr std::array<std::pair<std::string_view, int32_t>, 6> kCombatEntries{{
    {"experience_ceiling", 12}, {"ai_estimate", 17}, {"attack_without_moving", 18}, {"river_loss", 19},
    {"paratroop_landing_loss", 20}, {"amphibious_landing_loss", 21}}};
// The order fixes the list entry: position + 1, so battleship is 1 and amphibious_transport 7.
constexpr std::array<std::string_view, 7> kDamageEntries{"battleship", "cruiser",   "destroyer",
                                                         "carrier",    "sub",       "transport",
                                                         "amphibious_transport"};
// The position is the row number in WeatherZoneSource: spring 1 .. winter 4, then may_jun 5 .. mar
// 8.
constexpr std::array<std::string_view, 9> kSeasonRows{"",       "spring", "summer", "fall", "winter",
                                                      "may_jun", "sep_oct", "dec",   "mar"};

constexpr int32_t kMaxTableEntry = 1000;

// Names are tried first, then the key as a number. `where` serves only to place the error.
template <size_t N>
int32_t entry_of(const Node& where, const std::string& key, const std::array<std::pair<std::string_view, int32_t>, N>& names) {
    for (const auto& [name, index] : names) {
        if (name == key) return index;
    }
    int32_t n = 0;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
    // The whole key must be digits of a number in range: "17" gives 17, while "17x" stops early,
    // "0" is too low and a number too large for 32 bits sets the error code.
    if (ec != std::errc() || end != key.data() + key.size() || n < 1 || n > kMaxTableEntry) {
        where.fail("unknown entry '" + key + "' (a name of the table or a number 1.." +
                   std::to_string(kMaxTableEntry) + ")");
    }
    return n;
}

// No finish() is needed, as rest_attributes consumes every key of the table.
Located<Attributes> located_attributes(const Node& table) {
    TableReader r(table);
    return {rest_attributes(r), table.where};
}

void parse_rules(const Node& rules, CampaignSource& out) {
    TableReader r(rules);
    if (const Node* t = r.get("movement_cost")) {
        for (const auto& [key, value] : t->as_table().fields) {
            out.movement_cost[entry_of(value, key, kMovementEntries)] = {value.as_int(), value.where};
        }
    }
    if (const Node* t = r.get("combat")) {
        for (const auto& [key, value] : t->as_table().fields) {
            out.combat[entry_of(value, key, kCombatEntries)] = {value.as_real(), value.where};
        }
    }
    // The list holds open ground first, then terrains, then resources: terrain id 13 lands on
    // entry 15 and resource 0 on 16, so the ranges meet without overlapping, and resource 7 takes
    // the last entry, 23.
    if (const Node* t = r.get("terrain_defence")) {
        for (const auto& [key, value] : t->as_table().fields) {
            int32_t entry = 0;
            if (key == "open") {
                // The limit keeps a higher terrain id from running into the resource entries; such
                // a name falls through to the resource lookup.
                entry = 1;
            } else if (auto terrain = find_name(terrain_names(), key); terrain && *terrain <= 13) {
                entry = *terrain + 2;
            } else if (auto resource = find_name(resource_names(), key)) {
                entry = *resource + 16;
            } else {
                value.fail("unknown terrain or resource '" + key + "'");
            }
            out.terrain_defence[entry] = located_attributes(value);
        }
    }
    if (const Node* t = r.get("resources")) {
        for (const auto& [key, value] : t->as_table().fields) {
            auto id = find_name(resource_names(), key);
            if (!id) value.fail("unknown resource '" + key + "'");
            out.resource_values[*id] = located_attributes(value);
        }
    }
    if (const Node* t = r.get("damage")) {
        for (const auto& [key, value] : t->as_table().fields) {
            auto i = find_name(kDamageEntries, key);
            if (!i) value.fail("unknown ship type '" + key + "' for storm damage");
            out.damage[*i + 1] = located_attributes(value);
        }
    }
    if (const Node* t = r.get("reinforce")) {
        for (const auto& [key, value] : t->as_table().fields) {
            // -1 cannot collide with a unit type and stands for the types without a row of their
            // own.
            const int32_t type = key == "default" ? -1 : unit_type_of_name(value, key);
            out.reinforce[type] = located_attributes(value);
        }
    }
    if (const Node* colours = r.get("text_colors")) {
        // The list is assigned only when the key is present, so an empty list in the source
        // differs from none given.
        std::vector<int32_t> list;
        for (const Node& c : colours->as_array()) list.push_back(detail::packed_colour(c));
        out.text_colors = std::move(list);
    }
    r.finish();
}

void parse_combat_templates(const Node& sets, CampaignSource& out) {
    for (const auto& [set_name, set] : sets.as_table().fields) {
        // Created before the rows are read, so a set without rows still exists under its name.
        auto& rows = out.combat_templates[set_name];
        for (const auto& [type_name, row] : set.as_table().fields) {
            // Resource rows follow the unit types: port at 24 .. fortress at 31.
            const auto resource = find_name(resource_names(), type_name);
            // Resource names are looked up first, because unit_type_of_name is the last resort for
            // a key. Both kinds share one map; the offset keeps resource 0 from landing on unit
            // type 0.
            const int32_t entry = resource ? kUnitTypeCount + *resource : unit_type_of_name(row, type_name);
            rows[entry] = located_attributes(row);
        }
    }
}

// The outcomes of one weather draw, in the order of a row. The first is what the others leave: the
// rules read it on a campaign's first turn and between neighbouring zones, never as a share of the
// draw, so a row need not sum to 100. A fixed-period row of zeros is one the rules never take, as if
// it were not given.
using Outcomes = std::vector<std::string_view>;

std::vector<int32_t> seasonal_row(const Node& n, const Outcomes& outcomes) {
    std::vector<int32_t> row;
    // Each share is range-checked before the count is, so a value of 120 is reported at its own
    // place even in a row of the wrong length.
    for (const Node& v : n.as_array()) row.push_back(v.as_int(0, 100));
    if (row.size() != outcomes.size()) n.fail("expected " + std::to_string(outcomes.size()) + " percentages");
    // A draw of 1..100 falls in the first chance after clear, then in one of the later ones, which
    // start where the first ends (the land weather's snow and sandstorms share their start). What
    // reaches past 100 could never be drawn.
    for (size_t k = 2; k < row.size(); ++k) {
        // Each later outcome is measured alone against the second one, not added up: 40, 60, 60
        // after clear passes since both reach exactly 100, while 60 and 50 reach 110 and fail. The
        // first value takes no part.
        const int32_t reach = row[1] + row[k];
        if (reach > 100) {
            n.fail(std::string(outcomes[1]) + " " + std::to_string(row[1]) + " and " + std::string(outcomes[k]) + " " +
                   std::to_string(row[k]) + " reach " + std::to_string(reach) +
                   ", past the 100 of a draw: give them 100 at most together (" + std::string(outcomes[0]) +
                   " is what the others leave)");
        }
    }
    return row;
}

void parse_seasonal(const Node* table, const Outcomes& outcomes, std::array<std::vector<int32_t>, 9>& rows) {
    // Filling comes before the null test, so every row has one zero per outcome even when the
    // table is left out, and code reading the rows can index them without checking sizes.
    for (auto& row : rows) row.assign(outcomes.size(), 0);
    if (!table) return;
    for (const auto& [key, value] : table->as_table().fields) {
        auto i = find_name(kSeasonRows, key);
        // Position 0 is the row that has no season, so a match there is refused as well.
        if (!i || *i == 0) value.fail("unknown season or period '" + shown_text(key) + "'");
        rows[static_cast<size_t>(*i)] = seasonal_row(value, outcomes);
    }
}

// A zone's number is its position in the source, counted from 1; reordering the zones renumbers
// them.
void parse_weather_zones(const Node& zones, CampaignSource& out) {
    for (const Node& z : zones.as_array()) {
        TableReader r(z);
        WeatherZoneSource w;
        w.where = z.where;
        if (const Node* n = r.get("name")) w.name = stored_text(*n);
        if (const Node* n = r.get("climate")) w.climate = code_of(*n, climate_names(), "climate");
        // Set to the zone first, so an error about neighbours has a place even without a list.
        w.adjacent_where = z.where;
        if (const Node* n = r.get("adjacent")) {
            w.adjacent = n->as_int_list();
            w.adjacent_where = n->where;
        }
        parse_seasonal(r.get("ground"), {"clear", "mud", "frozen"}, w.ground);
        parse_seasonal(r.get("weather"), {"clear", "rain or fog", "snow", "sandstorms"}, w.weather);
        parse_seasonal(r.get("sea"), {"calm", "storms", "ice"}, w.sea);
        // Runs before the test for an empty zone, so a misspelt `ground` is reported as an unknown
        // key and not as a zone without weather.
        r.finish();
        // A zone of zeros alone gives no weather (its rows are never taken or always clear): more
        // likely a table left out than a zone meant so.
        const auto gives = [](const std::array<std::vector<int32_t>, 9>& rows) {
            return std::any_of(rows.begin(), rows.end(), [](const std::vector<int32_t>& row) {
                return std::any_of(row.begin(), row.end(), [](int32_t p) { return p != 0; });
            });
        };
        // One nonzero value anywhere is enough, the first column included. The zone is not stored
        // yet, hence the + 1 in its number.
        if (!gives(w.ground) && !gives(w.weather) && !gives(w.sea)) {
            z.fail("weather zone " + std::to_string(out.weather_zones.size() + 1) +
                   " gives no weather: no row of ground, weather or sea; give it one with a chance in it");
        }
        out.weather_zones.push_back(std::move(w));
    }
}

// Serves only to recognise kinds, so the order carries no meaning here.
constexpr std::array<std::string_view, 21> kEventKinds{
    "convoy",         "resource",       "supply",         "strength",  "unit",        "free_unit",
    "partisan",       "surrender_1",    "surrender_2",    "annexation", "territory",  "war_entry",
    "mobilization_1", "mobilization_2", "mobilization_3", "belligerence", "loop",     "victory",
    "popup",          "morale",         "decision"};
// The order matters: plan_kind computes the plan kind from the position, and positions past 8 are
// not plan scripts. A kind inserted among the first nine would shift the numbers after it.
constexpr std::array<std::string_view, 12> kAiKinds{
    "plan",      "garrison",         "fortification",   "offensive", "amphibious", "transport",
    "amphibious_minor", "transport_minor", "fleet", "purchase", "diplomacy", "research"};

// A plan script's kind is its plan kind: `[[ai.garrison]]` 0, `[[ai.fortification]]` 1 ..
// `[[ai.fleet]]` 7, the order of kAiKinds after "plan". `[[ai.plan]]` names its kind with `id`.
void plan_kind(std::string_view kind, TableReader& r, Attributes& attributes) {
    const auto index = find_name(kAiKinds, kind);
    // For the remaining kinds `id` is not asked for, so if present it travels on as an ordinary
    // attribute.
    if (!index || *index > 8) return;
    const Node* id = r.get("id");
    if (*index == 0) {
        // `id` is missing, so there is no value to point at and the error takes the place of the
        // table.
        if (!id) r.table().fail("a plan names its kind with `id` (0 garrison .. 14 fleet)");
        attributes.emplace_back("id", *id);
        return;
    }
    // For example `fortification` is at position 2 and implies 1. A given `id` is allowed when it
    // agrees.
    const int32_t implied = *index - 1;
    if (id && id->as_int() != implied) {
        id->fail("`id` " + std::to_string(id->as_int()) + " contradicts the script kind '" + std::string(kind) +
                 "', plan kind " + std::to_string(implied));
    }
    // Added even when the source leaves it out; its place is then that of the script's table.
    attributes.emplace_back("id", detail::integer_like(id ? *id : r.table(), implied));
}

// Shared by [event] and [ai]; `ai` selects the names accepted and the prefix of the list.
void parse_events(const Node& table, bool ai, CampaignSource& out) {
    for (const auto& [kind, entries] : table.as_table().fields) {
        const bool known = ai ? find_name(kAiKinds, kind).has_value() : find_name(kEventKinds, kind).has_value();
        if (!known) entries.fail("unknown " + std::string(ai ? "computer script" : "event") + " kind '" + kind + "'");
        // The kind is part of the list name: `war_entry` goes to "war_entry_event_list", and the
        // script kind `garrison` to "master_garrison_event_list".
        const std::string list = (ai ? "master_" : "") + kind + "_event_list";
        for (const Node& e : entries.as_array()) {
            TableReader r(e);
            Attributes attributes;
            // Must come before rest_attributes: reading `id` here keeps it out of the rest, which
            // would otherwise carry it a second time.
            if (ai) plan_kind(kind, r, attributes);
            Attributes rest = rest_attributes(r);
            // The plan kind, when there is one, stays ahead of the other attributes.
            attributes.insert(attributes.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
            out.events.push_back(EventSource{e.where, list, std::move(attributes)});
        }
    }
}

// Decision variables by name, so that a decision and the events linked to it cannot drift apart.
void parse_decisions(const Node& table, CampaignSource& out) {
    // The reverse of the result, number to name, kept to refuse a second name for a number and to
    // say which name holds it: if two names give 5, the later one fails.
    std::map<int32_t, std::string> taken;
    for (const auto& [name, value] : table.as_table().fields) {
        const int32_t number = value.as_int(1, 1000);
        if (auto t = taken.find(number); t != taken.end()) {
            value.fail("decision " + std::to_string(number) + " is already named '" + t->second + "'");
        }
        taken[number] = name;
        out.decisions[name] = Located<int32_t>{number, value.where};
    }
}

}  // namespace

// [campaign] and [map] are required; the other sections may be left out and then keep the defaults
// of CampaignSource.
CampaignSource parse_campaign(const Node& root) {
    CampaignSource out;
    out.where = root.where;
    TableReader r(root);
    {
        const Node& campaign = r.require("campaign");
        out.campaign_where = campaign.where;
        TableReader c(campaign);
        // Taken out before rest_attributes, so the side is not passed on as an attribute of the
        // campaign record.
        if (const Node* side = c.get("first_side")) {
            const int32_t a = code_of(*side, alignment_names(), "side");
            // Alignment code 0 is a valid name elsewhere but no side that can move first.
            if (a == 0) side->fail("the first side is axis or allied");
            out.first_side = Located<int32_t>{a, side->where};
        }
        out.campaign = rest_attributes(c);
    }
    // Stays unset without the table, while an empty table gives an empty attribute list.
    if (const Node* e = r.get("economy")) {
        TableReader t(*e);
        out.economy = rest_attributes(t);
        out.economy_where = e->where;
    }
    if (const Node* m = r.get("morale")) {
        TableReader t(*m);
        out.morale = rest_attributes(t);
        out.morale_where = m->where;
    }
    if (const Node* n = r.get("rules")) parse_rules(*n, out);
    if (const Node* n = r.get("combat_templates")) parse_combat_templates(*n, out);
    if (const Node* n = r.get("weather_zone")) parse_weather_zones(*n, out);
    if (const Node* n = r.get("country")) detail::parse_countries(*n, out);
    detail::parse_map(r.require("map"), out);
    // Either pointer may be null when the source has no such units; both go in one call.
    detail::parse_units(r.get("unit"), r.get("arrival"), out);
    if (const Node* n = r.get("event")) parse_events(*n, false, out);
    if (const Node* n = r.get("ai")) parse_events(*n, true, out);
    if (const Node* n = r.get("decisions")) parse_decisions(*n, out);
    // Last, once every section has been asked for: a top-level name still unread, such as a
    // misspelt section, is an error.
    r.finish();
    return out;
}

}  // namespace qz7::campaign
