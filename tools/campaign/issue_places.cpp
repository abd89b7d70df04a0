// The places of the validator's issues in the source. The validator names what an issue is about the
// same way throughout: an event by its list and number ("popup_event_list 3 ..."), a country by its id,
// a cell, a unit or a resource by its cell, a row of a rule table by its number, and mostly the field
// after that. The source keeps the place of every table it read and of every value it gave, so each
// issue goes to the value at fault when the source gave it, else to the table that wrote the record,
// else to the [campaign] table.
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

#include "tools/campaign/compiler.h"

namespace qz7::campaign {
namespace {

bool word_character(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_'; }

// The words of a text, in order.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && !word_character(text[i])) ++i;
        const size_t start = i;
        while (i < text.size() && word_character(text[i])) ++i;
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

const Node* attribute(const Attributes& attributes, std::string_view key) {
    for (const auto& [k, v] : attributes) {
        if (k == key) return &v;
    }
    return nullptr;
}

// Words of the messages that stand for a field of another name.
constexpr std::pair<std::string_view, std::string_view> kFieldWords[] = {
    {"goal", "goal_position_list"},    {"lands", "goal_position_list"},
    {"friendly", "friendly_position_list"}, {"cell", "list"},
    {"area", "list"},                  {"target", "list"},
    {"source", "source_position"},     {"source", "source_list"},
    {"destination", "destination_position"}, {"exit", "finish_list"},
    {"key", "alignment_position"},     {"trigger", "national_morale_trigger_list"},
    {"conditions", "variable_condition_list"}, {"condition", "variable_condition_list"},
    {"variable", "global_variable"},   {"links", "link"},
    {"transfers", "transfer_id"},      {"courts", "diplomacy_id"},
    {"asks", "country_id"},            {"names", "country_id"},
    {"flag", "flag_id"},               {"control", "map_position"},
    {"delivers", "map_position"},      {"weighs", "country_id"},
    {"sails", "goal_position_list"},   {"activation", "activate_list"},
};

// The place of the first word of the text that names an attribute the source gave.
std::optional<SourceLocation> field_place(const Attributes& attributes, std::string_view text) {
    for (std::string_view w : words(text)) {
        if (const Node* n = attribute(attributes, w)) return n->where;
        for (const auto& [word, field] : kFieldWords) {
            if (word != w) continue;
            if (const Node* n = attribute(attributes, field)) return n->where;
        }
    }
    return std::nullopt;
}

SourceLocation field_or(const Attributes& attributes, std::string_view text, const SourceLocation& record) {
    return field_place(attributes, text).value_or(record);
}

// Reads the prefix, then a number: the rest after it, or nothing when the text does not start so.
std::optional<std::pair<int32_t, std::string_view>> numbered(std::string_view text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return std::nullopt;
    const char* first = text.data() + prefix.size();
    int32_t n = 0;
    const auto [end, ec] = std::from_chars(first, text.data() + text.size(), n);
    if (ec != std::errc() || end == first) return std::nullopt;
    return std::pair{n, text.substr(static_cast<size_t>(end - text.data()))};
}

// "(x, y)" at the start of the text: the cell and the rest after it.
std::optional<std::pair<MapPosition, std::string_view>> cell_at(std::string_view text) {
    const auto x = numbered(text, "(");
    if (!x) return std::nullopt;
    const auto y = numbered(x->second, ", ");
    if (!y || !y->second.starts_with(")")) return std::nullopt;
    return std::pair{MapPosition{x->first, y->first}, y->second.substr(1)};
}

class Places {
  public:
    explicit Places(const CampaignSource& s) : s_(s) {
        campaign_ = s.campaign_where.line > 0 ? s.campaign_where : SourceLocation{s.where.file, 1, 1};
    }

    SourceLocation of(std::string_view issue) const {
        if (auto p = event(issue)) return *p;
        if (auto p = country(issue)) return *p;
        if (auto p = cell(issue)) return *p;
        if (auto p = rule_row(issue)) return *p;
        if (auto p = weather_zone(issue)) return *p;
        if (issue.starts_with("economy ")) return section(s_.economy, s_.economy_where, issue);
        if (issue.starts_with("the morale rules ")) return section(s_.morale, s_.morale_where, issue);
        // The campaign's own values: its dates, its season, its flags, its centre.
        return field_or(s_.campaign, issue.substr(0, issue.find(' ')) == "flag" ? "t" : issue, campaign_);
    }

  private:
    SourceLocation section(const std::optional<Attributes>& attributes, const SourceLocation& table,
                           std::string_view issue) const {
        const SourceLocation record = table.line > 0 ? table : campaign_;
        return attributes ? field_or(*attributes, issue, record) : record;
    }

    // "<list> <n> \"name\" ...": the n-th event the source gave for that list, in source order.
    std::optional<SourceLocation> event(std::string_view issue) const {
        const std::string_view list = issue.substr(0, issue.find(' '));
        if (!list.ends_with("_event_list")) return std::nullopt;
        const auto n = numbered(issue, std::string(list) + " ");
        if (!n) return std::nullopt;
        int32_t left = n->first;
        for (const EventSource& e : s_.events) {
            if (e.list != list || --left != 0) continue;
            // The event's name comes first; its words are no fields.
            std::string_view rest = n->second;
            if (rest.starts_with(" \"")) {
                const size_t close = rest.find('"', 2);
                rest = close == std::string_view::npos ? std::string_view() : rest.substr(close + 1);
            }
            return field_or(e.attributes, rest, e.where);
        }
        return std::nullopt;
    }

    std::optional<SourceLocation> country(std::string_view issue) const {
        const auto n = numbered(issue, "country ");
        if (!n) return std::nullopt;
        const auto found = s_.countries.find(n->first);
        if (found == s_.countries.end()) return campaign_;
        const CountrySource& c = found->second;
        const std::string_view rest = n->second;
        if (auto unit = numbered(rest, " initial unit ")) {
            int32_t left = unit->first;
            for (const UnitSource& u : s_.units) {
                if (u.placement == UnitSource::Placement::Initial && u.country == c.id && --left == 0)
                    return unit_place(u, unit->second);
            }
            return c.where;
        }
        const std::pair<std::string_view, const SourceLocation*> lists[] = {
            {" capital ", &c.capitals_where},
            {" industrial centre", &c.industrial_centers_where},
            {" supply centre", &c.supply_centers_where}};
        for (const auto& [words, where] : lists) {
            if (rest.starts_with(words) && where->line > 0) return *where;
        }
        if (auto category = numbered(rest, " research category ")) {
            if (auto k = c.research.categories.find(category->first); k != c.research.categories.end())
                return k->second.where;
            return c.where;
        }
        if (rest.starts_with(" commander \"") && c.hq) {
            const size_t close = rest.find('"', 12);
            const std::string_view name = rest.substr(12, close == std::string_view::npos ? 0 : close - 12);
            for (const HqSource& h : *c.hq) {
                if (h.name == name) return h.where;
            }
        }
        if (auto type = numbered(rest, " combat_target_info ")) return template_place(c, type->first, type->second);
        if (rest.starts_with(" research ")) return field_or(c.research.attributes, rest, c.where);
        return field_or(c.attributes, rest, c.where);
    }

    // A unit's combat template is its country's template of its type, unless the unit gives the value.
    SourceLocation unit_place(const UnitSource& u, std::string_view rest) const {
        if (auto p = field_place(u.attributes, rest)) return *p;
        if (const size_t at = rest.find(" combat_target_info "); at != std::string_view::npos) {
            if (const auto c = s_.countries.find(u.country); c != s_.countries.end())
                return template_place(c->second, u.type, rest.substr(at + 20));
        }
        return u.where;
    }
    SourceLocation template_place(const CountrySource& c, int32_t type, std::string_view rest) const {
        const std::string set = c.combat_template ? c.combat_template->value : "default";
        if (auto rows = s_.combat_templates.find(set); rows != s_.combat_templates.end()) {
            if (auto row = rows->second.find(type); row != rows->second.end())
                return field_or(row->second.value, rest, row->second.where);
        }
        return c.combat_template ? c.combat_template->where : c.where;
    }

    const UnitSource* unit_at(const MapPosition& p) const {
        for (const UnitSource& u : s_.units) {
            if (u.placement == UnitSource::Placement::Map && u.at && *u.at == p) return &u;
        }
        return nullptr;
    }
    const ResourceSource* resource_at(const MapPosition& p) const {
        const ResourceSource* found = nullptr;
        for (const ResourceSource& r : s_.map.resources) {
            if (r.at == p) found = &r;
        }
        return found;
    }
    const CellSource* cell_in(const std::vector<CellSource>& list, const MapPosition& p) const {
        const CellSource* found = nullptr;
        for (const CellSource& o : list) {
            if (o.at == p) found = &o;
        }
        return found;
    }
    std::optional<SourceLocation> grid(std::string_view layer, const MapPosition& p) const {
        const auto g = s_.map.grids.find(layer);
        if (g == s_.map.grids.end()) return std::nullopt;
        return g->second.cell(p.x, p.y);
    }

    // "the unit at (x, y) ...", "cell (x, y) ...", "the resource at (x, y) ...".
    std::optional<SourceLocation> cell(std::string_view issue) const {
        for (std::string_view prefix : {"the unit at ", "the raider at ", "the transport at "}) {
            if (!issue.starts_with(prefix)) continue;
            const auto at = cell_at(issue.substr(prefix.size()));
            if (!at) return std::nullopt;
            if (const UnitSource* u = unit_at(at->first)) return unit_place(*u, at->second);
            return grid("surface", at->first);
        }
        if (issue.starts_with("the resource at ")) {
            const auto at = cell_at(issue.substr(16));
            if (!at) return std::nullopt;
            if (const ResourceSource* r = resource_at(at->first)) return field_or(r->attributes, at->second, r->where);
            return grid("surface", at->first);
        }
        if (!issue.starts_with("cell ")) return std::nullopt;
        const auto at = cell_at(issue.substr(5));
        if (!at) return std::nullopt;
        const MapPosition p = at->first;
        const std::string_view rest = at->second;
        const auto contains = [&](std::string_view words) { return rest.find(words) != std::string_view::npos; };
        if (contains("holds a resource") || contains("map frame")) {
            if (const ResourceSource* r = resource_at(p)) return r->where;
        }
        if (contains("map frame")) {
            if (const UnitSource* u = unit_at(p)) return u->where;
        }
        if (contains("names a country")) {
            if (const CellSource* o = cell_in(s_.map.control, p)) return o->where;
            if (auto g = grid("owner", p)) return g;
        }
        if (contains("weather zone")) return grid("weather", p);
        if (contains("has terrain of")) return grid("terrain", p);
        if (contains("movement cost") || contains("movement_cost")) {
            if (const CellSource* o = cell_in(s_.map.tiles, p)) return field_or(o->attributes, rest, o->where);
        }
        return grid("surface", p);
    }

    // "damage_list row n", "resource_list row n", "reinforce_reformation_list row n", "movement_cost_list
    // entry n", "combat_list entry n".
    std::optional<SourceLocation> rule_row(std::string_view issue) const {
        const auto rows = [&](const std::map<int32_t, Located<Attributes>>& table, int32_t key,
                              std::string_view rest) -> SourceLocation {
            const auto row = table.find(key);
            return row == table.end() ? campaign_ : field_or(row->second.value, rest, row->second.where);
        };
        const auto entries = [&](const auto& table, int32_t key) -> SourceLocation {
            const auto entry = table.find(key);
            return entry == table.end() ? campaign_ : entry->second.where;
        };
        if (auto n = numbered(issue, "damage_list row ")) return rows(s_.damage, n->first, n->second);
        if (auto n = numbered(issue, "resource_list row ")) return rows(s_.resource_values, n->first - 1, n->second);
        if (auto n = numbered(issue, "movement_cost_list entry ")) return entries(s_.movement_cost, n->first);
        // Row n is unit type n - 1, or the row for the types the source does not give.
        if (auto n = numbered(issue, "reinforce_reformation_list row ")) {
            const auto row = s_.reinforce.find(n->first - 1);
            if (row != s_.reinforce.end()) {
                if (auto p = field_place(row->second.value, n->second)) return *p;
            }
            if (s_.reinforce.count(-1)) return rows(s_.reinforce, -1, n->second);
            return row == s_.reinforce.end() ? campaign_ : row->second.where;
        }
        if (auto n = numbered(issue, "combat_list entry ")) return entries(s_.combat, n->first);
        return std::nullopt;
    }

    std::optional<SourceLocation> weather_zone(std::string_view issue) const {
        const auto n = numbered(issue, "weather zone ");
        if (!n) return std::nullopt;
        if (n->first < 1 || n->first > static_cast<int32_t>(s_.weather_zones.size())) return campaign_;
        return s_.weather_zones[static_cast<size_t>(n->first - 1)].where;
    }

    const CampaignSource& s_;
    SourceLocation campaign_;
};

}  // namespace

std::vector<std::string> located_issues(const CampaignSource& source, const std::vector<std::string>& issues) {
    const Places places(source);
    std::vector<std::string> out;
    for (const std::string& issue : issues) out.push_back(places.of(issue).text() + ": " + issue);
    return out;
}

}  // namespace qz7::campaign
