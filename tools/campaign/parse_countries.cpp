// The [country.<name or id>] sections.
#include <charconv>

#include "engine/records/unit_kinds.h"
#include "tools/campaign/names.h"
#include "tools/campaign/parse_internal.h"
#include "tools/campaign/record_fill.h"

namespace qz7::campaign::detail {
namespace {

// Accepts a country's name or its id in digits, since a table key is text even when it looks like
// a number: "germany" and "6" both give 6. Names are tried first.
int32_t country_key(const Node& where, const std::string& key) {
    if (auto id = find_name(country_names(), key)) return *id;
    int32_t n = -1;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
    // The whole key must be the number: "6x" stops before its end, "+6" and an empty key do not
    // parse, and a value too large for int32_t sets ec. All of them end in the same message.
    if (ec != std::errc() || end != key.data() + key.size() || n < 0 || n > 65) {
        where.fail("unknown country '" + shown_text(key) + "' (a country name or an id 0..65)");
    }
    return n;
}

std::array<int32_t, 3> three_levels(const Node& n) {
    auto v = n.as_int_list();
    if (v.size() != 3) n.fail("expected three levels [l1, l2, l3]");
    return {v[0], v[1], v[2]};
}

// Entries 1..21 price the levels of unit types 0..20; entries 22..29 the levels of resource types.
int32_t upgrade_entry(const Node& where, const std::string& name) {
    // Resource names are tried before unit types. "port" has code 0 and gives entry 22, "fortress"
    // has code 7 and gives 29.
    if (auto resource = find_name(resource_names(), name)) return *resource + 22;
    const int32_t type = unit_type_of_name(where, name);
    // Type 20 becomes entry 21, the last one for units; type 21 would land on 22, the entry of
    // "port", so higher types are refused.
    if (type > 20) where.fail("unit type '" + shown_text(name) + "' has no upgrade entry");
    return type + 1;
}

// The key of each row is the name of a unit type; a number is not accepted here, as the lookup
// goes by name alone. Values the row leaves out keep the defaults of BuildSource.
void parse_build(const Node& table, CountrySource& c) {
    for (const auto& [type_name, row] : table.as_table().fields) {
        TableReader r(row);
        BuildSource b;
        b.where = row.where;
        if (const Node* n = r.get("cost")) b.cost = n->as_int(0, 1000000);
        if (const Node* n = r.get("limit")) b.limit = n->as_int(0, 1000000);
        if (const Node* n = r.get("delay")) b.delay = n->as_int(0, 1000000);
        if (const Node* n = r.get("from")) b.from = n->as_date();
        if (const Node* n = r.get("names")) {
            std::vector<std::string> names;
            for (const Node& name : n->as_array()) names.push_back(stored_text(name));
            b.names = std::move(names);
        }
        r.finish();
        c.build[unit_type_of_name(row, type_name)] = std::move(b);
    }
}

void parse_research(const Node& table, ResearchSource& out) {
    TableReader r(table);
    if (const Node* n = r.get("progression")) out.progression = n->as_int_list();
    // Both tables have the same shape, so one loop fills them through a pointer to the target;
    // their members must therefore keep the same type.
    for (auto [key, target] : {std::pair{"upgrades", &out.upgrades}, std::pair{"upgrade_disables", &out.upgrade_disables}}) {
        if (const Node* n = r.get(key)) {
            for (const auto& [name, levels] : n->as_table().fields) {
                (*target)[upgrade_entry(levels, name)] = {three_levels(levels), levels.where};
            }
        }
    }
    // The categories are sub-tables mixed with plain attributes under the same table, so the loop
    // goes over the fields themselves and passes over names that are no category.
    for (const auto& [key, value] : table.fields) {
        auto category = find_name(research_category_names(), key);
        if (!category) continue;
        // The result is dropped on purpose: the call marks the key as read, so that
        // rest_attributes below does not take the category for an attribute as well.
        r.get(key);
        TableReader c(value);
        ResearchCategorySource s;
        s.where = value.where;
        if (const Node* n = c.get("cost")) s.cost = n->as_int();
        if (const Node* n = c.get("level")) s.level = n->as_int();
        if (const Node* n = c.get("max_level")) s.max_level = n->as_int();
        if (const Node* n = c.get("chits")) s.chits = n->as_int();
        if (const Node* n = c.get("max_chits")) s.max_chits = n->as_int();
        if (const Node* n = c.get("increment")) s.increment = n->as_real();
        if (const Node* n = c.get("combat_increment")) s.combat_increment = n->as_real();
        c.finish();
        out.categories[*category] = std::move(s);
    }
    out.attributes = rest_attributes(r);
}

void parse_diplomacy(const Node& table, DiplomacySource& out) {
    TableReader r(table);
    if (const Node* chits = r.get("chits")) {
        for (const auto& [key, value] : chits->as_table().fields) {
            const int32_t id = country_key(value, key);
            // Code 0 is "sea", which is a valid country key but gets no chits.
            if (id < 1) value.fail("diplomatic chits go to countries 1..65");
            out.chits[id] = {value.as_int(0, 1000000), value.where};
        }
    }
    out.attributes = rest_attributes(r);
}

}  // namespace

void parse_countries(const Node& table, CampaignSource& out) {
    for (const auto& [key, body] : table.as_table().fields) {
        const int32_t id = country_key(body, key);
        // The same country can come under two different keys, such as [country.germany] and
        // [country.6], so the check compares ids and not keys.
        if (out.countries.count(id)) {
            body.fail("country " + std::to_string(id) + " is already given at " + out.countries[id].where.text());
        }
        CountrySource c;
        c.id = id;
        c.where = body.where;
        TableReader r(body);
        if (const Node* n = r.get("capitals")) {
            c.capitals = n->as_position_list();
            // The place of the list is kept beside its values because an issue about a capital is
            // reported there. Places::country uses it only when its line is above 0, and otherwise
            // falls back to the country's own attributes or table.
            c.capitals_where = n->where;
        }
        if (const Node* n = r.get("industrial_centers")) {
            c.industrial_centers = n->as_position_list();
            c.industrial_centers_where = n->where;
        }
        if (const Node* n = r.get("supply_centers")) {
            c.supply_centers = n->as_position_list();
            c.supply_centers_where = n->where;
        }
        if (const Node* n = r.get("at_war")) {
            for (const Node& enemy : n->as_array()) c.at_war.push_back({country_of(enemy), enemy.where});
        }
        if (const Node* n = r.get("combat_template")) c.combat_template = Located<std::string>{n->as_text(), n->where};
        if (const Node* n = r.get("build")) parse_build(*n, c);
        if (const Node* n = r.get("hq")) {
            // An empty hq array still sets c.hq, to an empty list, which differs from a country
            // that gives no hq at all.
            std::vector<HqSource> hqs;
            for (const Node& h : n->as_array()) {
                TableReader hr(h);
                hqs.push_back(HqSource{h.where, stored_text(hr.require("name")), hr.require("rating").as_int()});
                hr.finish();
            }
            c.hq = std::move(hqs);
        }
        if (const Node* n = r.get("research")) parse_research(*n, c.research);
        if (const Node* n = r.get("diplomacy")) parse_diplomacy(*n, c.diplomacy);
        // Must follow the gets above: it collects the keys that no one has read so far.
        c.attributes = rest_attributes(r);
        out.countries[id] = std::move(c);
    }
}

}  // namespace qz7::campaign::detail
