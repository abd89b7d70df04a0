// Names an event may use in place of numbers: places of the map by their resource names, whole
// regions of the map as cell lists, named decision variables, and the condition that always holds.
// The map is generated from geography, so cell numbers move when it is written again; names do not.
#include <map>
#include <set>

#include "engine/records/events.h"
#include "tools/campaign/compile_internal.h"

namespace qz7::campaign::detail {
namespace {

constexpr std::string_view kPositionKeys[] = {"map_position", "objective_text_position", "source_position",
                                              "destination_position"};
// Lists of cells; a belligerence condition list holds pairs of countries and is left alone.
constexpr std::string_view kCellListKeys[] = {"list", "finish_list", "friendly_position_list", "goal_position_list"};

Node integer_node(const SourceLocation& where, int64_t v) {
    Node n;
    n.kind = Node::Kind::Integer;
    n.where = where;
    n.integer = v;
    return n;
}

std::string place_cell(const MapPosition& p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

Node position_node(const SourceLocation& where, const MapPosition& p) {
    Node n;
    n.kind = Node::Kind::Array;
    n.where = where;
    n.items = {integer_node(where, p.x), integer_node(where, p.y)};
    return n;
}

}  // namespace

EventNames::EventNames(const CampaignSource& source, const Campaign& campaign) : source_(source), campaign_(campaign) {
    for (const ResourceSource& r : source.map.resources) {
        for (const auto& [k, v] : r.attributes) {
            if (k == "name" && v.kind == Node::Kind::Text && !v.text.empty()) places_[v.text].push_back(r.at);
        }
    }
    for (const PlaceSource& p : source.map.places) {
        if (!source.map.contains(p.at)) throw SourceError(p.where, "the place '" + shown_text(p.name) + "' " + place_cell(p.at) + " is off the map");
        if (places_.contains(p.name)) throw SourceError(p.where, "'" + shown_text(p.name) + "' names a resource already");
        places_[p.name].push_back(p.at);
    }
}

void EventNames::resolve(std::string_view event_class, Attributes& attributes) const {
    for (auto& [key, value] : attributes) {
        if (key == "list" && value.kind == Node::Kind::Text) {
            value = always(event_list_class(event_class), value);
        } else if (key == "condition_position_list" && value.kind == Node::Kind::Text) {
            value = always("LIST[MOBILIZATION_2_CONDITION_EVENT_STRUCT]", value);
        } else {
            resolve_value(key, value);
        }
    }
}

MapPosition EventNames::place(const Node& n) const {
    auto found = places_.find(n.text);
    if (found == places_.end()) n.fail("no place named '" + n.text + "' on the map");
    if (found->second.size() > 1) n.fail("more than one place is named '" + n.text + "'");
    return found->second.front();
}

int32_t EventNames::region(const Node& n) const {
    const auto& names = source_.map.region_names;
    for (size_t k = 0; k < names.size(); ++k) {
        if (names[k] == n.as_text()) return static_cast<int32_t>(k) + 1;
    }
    n.fail("no region named '" + n.text + "' on the map");
}

// `{ first = "Skopje", regions = ["vardar_macedonia"] }`: the place, then every cell of the
// regions, column by column, each once.
Node EventNames::region_cells(const Node& table) const {
    TableReader r(table);
    Node out;
    out.kind = Node::Kind::Array;
    out.where = table.where;
    std::set<std::pair<int32_t, int32_t>> taken;
    auto add = [&](const MapPosition& p) {
        if (taken.insert({p.x, p.y}).second) out.items.push_back(position_node(table.where, p));
    };
    if (const Node* first = r.get("first")) {
        add(first->kind == Node::Kind::Text ? place(*first) : first->as_position());
    }
    std::set<int32_t> wanted;
    for (const Node& n : r.require("regions").as_array()) wanted.insert(region(n));
    r.finish();
    const MapSource& m = source_.map;
    for (int32_t x = 0; x < m.width; ++x) {
        for (int32_t y = 0; y < m.height; ++y) {
            if (wanted.contains(m.regions[static_cast<size_t>(m.cell(x, y))])) add({x, y});
        }
    }
    return out;
}

// One condition that holds wherever it is tested: no side, no units, at the campaign's centre.
Node EventNames::always(std::string_view list_class, const Node& value) const {
    if (value.text != "always") value.fail("a list is an array, a table of regions or \"always\"");
    if (list_class != "LIST[MOBILIZATION_2_CONDITION_EVENT_STRUCT]") {
        value.fail("\"always\" stands for a list of position conditions, and this list holds none");
    }
    Node record;
    record.kind = Node::Kind::Table;
    record.where = value.where;
    record.fields.emplace_back("map_position", position_node(value.where, campaign_.center_position));
    Node list;
    list.kind = Node::Kind::Array;
    list.where = value.where;
    list.items.push_back(std::move(record));
    return list;
}

void EventNames::resolve_value(const std::string& key, Node& value) const {
    if (value.kind == Node::Kind::Text) {
        if (one_of(kPositionKeys, key)) {
            value = position_node(value.where, place(value));
        } else if (key == "decision") {
            auto d = source_.decisions.find(value.text);
            if (d == source_.decisions.end()) value.fail("no decision named '" + value.text + "' in [decisions]");
            value = integer_node(value.where, d->second.value);
        }
        return;
    }
    if (one_of(kCellListKeys, key)) {
        if (value.is_table()) {
            value = region_cells(value);
            return;
        }
        if (value.is_array()) {
            for (Node& item : value.items) {
                if (item.kind == Node::Kind::Text) item = position_node(item.where, place(item));
            }
        }
    }
    // Records nested in the event (conditions, targets, sources, the decision link) name places and
    // decisions by their own keys.
    if (value.is_table()) {
        for (auto& [k, v] : value.fields) resolve_value(k, v);
    } else if (value.is_array()) {
        for (Node& item : value.items) {
            if (item.is_table()) resolve_value("", item);
        }
    }
}

}  // namespace qz7::campaign::detail
