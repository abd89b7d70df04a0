/*
 * Turns a parsed campaign source into a campaign graph. compile_campaign makes a default campaign
 * of the map's size, and each stage then writes its part into that same object: header, rules,
 * weather, countries, map, units and events. Later stages rely on earlier ones, as events do on
 * the centre position. The other entry points load, parse or check sizes around that one path. A
 * fault throws SourceError, so a caller gets no half-built campaign.
 */
#include "tools/campaign/compiler.h"

#include <algorithm>

#include "engine/core/class_registry.h"
#include "engine/store/format.h"
#include "engine/store/writer.h"
#include "tools/campaign/campaign_defaults.h"
#include "tools/campaign/compile_internal.h"
#include "tools/campaign/record_fill.h"
#include "tools/campaign/source_loader.h"
#include "tools/campaign/source_parser.h"

namespace qz7::campaign {
namespace {

bool has_attribute(const Attributes& attributes, std::string_view name) {
    for (const auto& [k, v] : attributes) {
        if (k == name) return true;
    }
    return false;
}

void compile_header(const CampaignSource& source, Campaign& c) {
    for (const char* required : {"name", "start_date", "end_date"}) {
        if (!has_attribute(source.campaign, required)) {
            throw SourceError(source.where, "[campaign] needs '" + std::string(required) + "'");
        }
    }
    // The towns each side's computer leaves out of its own offensives: lists of cells, set here rather
    // than by the plain fill, which takes no list.
    Attributes plain;
    for (const NodeField& f : source.campaign) {
        if (f.first == "axis_exclusion_position_list" || f.first == "allied_exclusion_position_list") {
            // A fresh list replaces the default one, so a key given with an empty array leaves an
            // empty list.
            auto cells = make_ref<List<MapPosition>>();
            for (const Node& cell : f.second.as_array()) {
                const MapPosition p = cell.as_position();
                if (!source.map.contains(p))
                    cell.fail("cell (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") is off the map");
                cells->extend(p);
            }
            (f.first == "axis_exclusion_position_list" ? c.axis_exclusion_position_list
                                                       : c.allied_exclusion_position_list) = cells;
        } else {
            plain.push_back(f);
        }
    }
    set_attributes(c, plain, "the campaign", FillScope::Plain);
    // A fresh campaign starts on its first date: the weather's first-turn rule compares the two.
    if (!has_attribute(source.campaign, "date")) c.date = c.start_date;
    // Integer halves: a map 75 cells wide and 40 high gets its centre at (37, 20).
    if (!has_attribute(source.campaign, "center_position")) {
        c.center_position = MapPosition{source.map.width / 2, source.map.height / 2};
    }
    // Side 1 means the Axis moves first; any other value clears both flags. Without a first side,
    // the flags stay as the defaults and the fill left them.
    if (source.first_side) {
        c.axis_turn = source.first_side->value == 1;
        c.axis_started = c.axis_turn;
    }
    c.update_season();
    if (source.economy) set_attributes(*c.economy, *source.economy, "the economy", FillScope::Plain);
    if (source.morale) set_attributes(*c.morale, *source.morale, "the morale rules", FillScope::Plain);
}

// Entries count from 1, and callers must pass no less. A short list is first padded with default
// values: with 3 values and entry 6, entries 4, 5 and 6 are added, then 6 takes the value.
template <class T>
void put_entry(List<T>& list, int32_t entry, const T& value) {
    while (list.count() < entry) list.extend(T{});
    list.put_i_th(value, entry);
}

// Overlays the source's rules on the defaults. Movement costs and combat values may lengthen their
// lists; the rows reached through i_th are edited in place, so they must already exist.
void compile_rules(const CampaignSource& s, Campaign& c) {
    for (const auto& [entry, v] : s.movement_cost) put_entry(*c.movement_cost_list, entry, v.value);
    for (const auto& [entry, v] : s.combat) put_entry(*c.combat_list, entry, v.value);
    for (const auto& [entry, row] : s.terrain_defence) {
        set_attributes(*c.terrain_defence_list->i_th(entry), row.value, "a terrain defence row", FillScope::Plain);
    }
    // Resource ids count from 0 and list entries from 1, so id 0 edits entry 1.
    for (const auto& [id, row] : s.resource_values) {
        set_attributes(*c.resource_list->i_th(id + 1), row.value, "a resource row", FillScope::Plain);
    }
    for (const auto& [entry, row] : s.damage) {
        set_attributes(*c.damage_list->i_th(entry), row.value, "a storm damage row", FillScope::Plain);
    }
    // Key -1 holds values for every row. It goes in before the rows for single types, so that a
    // type's own values win over the shared ones.
    if (auto d = s.reinforce.find(-1); d != s.reinforce.end()) {
        for (auto& row : *c.reinforce_reformation_list) {
            set_attributes(*row, d->second.value, "a reinforcement row", FillScope::Plain);
        }
    }
    for (const auto& [type, row] : s.reinforce) {
        if (type < 0) continue;
        set_attributes(*c.reinforce_reformation_list->i_th(type + 1), row.value, "a reinforcement row",
                       FillScope::Plain);
    }
    if (s.text_colors) {
        c.text_color_list->wipe_out();
        for (int32_t colour : *s.text_colors) c.text_color_list->extend(colour);
    }
}

// Builds an outer array with bounds 0 to 8, whose rows may differ in length. A row of 3 codes gets
// bounds 0 to 2; an empty row asks for 0 to -1 and copies nothing.
Ref<Array<Ref<Array<int32_t>>>> seasonal_array(const std::array<std::vector<int32_t>, 9>& rows) {
    auto a = Array<Ref<Array<int32_t>>>::make(0, 8);
    for (int32_t r = 0; r <= 8; ++r) {
        const auto& row = rows[static_cast<size_t>(r)];
        auto codes = Array<int32_t>::make(0, static_cast<int32_t>(row.size()) - 1);
        for (size_t k = 0; k < row.size(); ++k) codes->put(row[k], static_cast<int32_t>(k));
        a->put(codes, r);
    }
    return a;
}

// The first pass builds the zones and checks each neighbour number by itself. The check that
// neighbours name each other needs a second pass, as a zone may name a later one.
void compile_weather(const CampaignSource& s, Campaign& c) {
    const auto zones = static_cast<int32_t>(s.weather_zones.size());
    for (const WeatherZoneSource& z : s.weather_zones) {
        auto w = make_ref<Weather>();
        w->name = z.name;
        w->zone = z.climate;
        w->primary_seasonal_array = seasonal_array(z.ground);
        w->secondary_seasonal_array = seasonal_array(z.weather);
        w->sea_seasonal_array = seasonal_array(z.sea);
        w->adjacent_zone_list = make_ref<List<int32_t>>();
        for (int32_t n : z.adjacent) {
            // The zone is not in the list yet, so its own number is the count plus 1. This matches
            // its place in the source if the list starts empty.
            const int32_t self = c.weather_zone_list->count() + 1;
            if (n < 1 || n > zones || n == self || w->adjacent_zone_list->has(n)) {
                throw SourceError(z.where, "adjacent zone " + std::to_string(n) +
                                               " must be another zone 1.." + std::to_string(zones) + ", given once");
            }
            w->adjacent_zone_list->extend(n);
        }
        c.weather_zone_list->extend(w);
    }
    // Neighbouring zones are neighbours both ways: the weather of one spreads to the other.
    for (size_t a = 0; a < s.weather_zones.size(); ++a) {
        for (const int32_t n : s.weather_zones[a].adjacent) {
            // The first pass has proved n to be between 1 and the number of zones, so n - 1 is a
            // valid index.
            const std::vector<int32_t>& back = s.weather_zones[static_cast<size_t>(n - 1)].adjacent;
            const auto self = static_cast<int32_t>(a) + 1;
            if (std::find(back.begin(), back.end(), self) == back.end()) {
                throw SourceError(s.weather_zones[a].adjacent_where,
                                  "zone " + std::to_string(self) + " lists zone " + std::to_string(n) +
                                      " as adjacent, but zone " + std::to_string(n) + " does not list zone " +
                                      std::to_string(self));
            }
        }
    }
}

// Every void reference of a fresh event gets an empty record or list of its class, so scripts never
// meet a missing list.
class FillVoidReferences final : public FieldVisitor {
public:
    void field(const char*, bool&) override {}
    void field(const char*, int32_t&) override {}
    void field(const char*, float&) override {}
    void field(const char*, std::string&) override {}
    void field(const char*, Date&) override {}
    void field(const char*, std::optional<Date>&) override {}
    void field(const char*, MapPosition&) override {}
    void field(const char*, std::optional<MapPosition>&) override {}
    void field(const char* name, RefField& slot) override {
        // A reference that is already set is kept, which lets add_event choose the class of the
        // event's list beforehand.
        if (slot.get()) return;
        const std::string_view n(name);
        // Arrays are made by field name because their bounds matter: this one has rows 0 to 20,
        // each with slots 0 and 1.
        if (n == "unit_array") {
            auto a = Array<Ref<Array<int32_t>>>::make(0, 20);
            for (int32_t t = 0; t <= 20; ++t) a->put(Array<int32_t>::make(0, 1), t);
            slot.set(a.shared());
        } else if (n == "research_array") {
            auto a = Array<Ref<Array<int32_t>>>::make(0, 19);
            for (int32_t k = 0; k <= 19; ++k) a->put(Array<int32_t>::make(0, 0), k);
            slot.set(a.shared());
        } else if (n == "season_decrease_array") {
            slot.set(Array<int32_t>::make(1, 4).shared());
        } else if (auto blank = ClassRegistry::instance().make(slot.target_class())) {
            // When the registry makes nothing, the slot stays void. References inside the new
            // record are not visited here.
            slot.set(blank);
        }
    }
    void length(const char*, int32_t&) override {}
};

// The "always" condition: a record that holds wherever it is tested, for the computer's scripts
// whose activation list must hold one met condition.
Ref<Mobilization2ConditionEventStruct> always_condition(const Campaign& c) {
    auto a = make_ref<Mobilization2ConditionEventStruct>();
    a->map_position = c.center_position;
    return a;
}

// Builds one event in layers: default fields, empty records for void references, the fallback
// condition, then the author's attributes, which override the rest. The event joins the list only
// after the fill succeeds.
template <class E>
void add_event(List<Ref<E>>& list, const EventSource& e, const detail::EventNames& names, Campaign& c) {
    auto event = make_ref<E>();
    set_default_event_fields(*event);
    event->list = Ref<Object>(ClassRegistry::instance().make(event_list_class(E::static_class_name())));
    FillVoidReferences fill;
    event->visit_fields(fill);
    // Compiled only for event classes with an activate_list. The visitor must have run, since the
    // fallback dereferences that list. An activate_list from the author, even an empty one, keeps
    // the fallback out.
    if constexpr (requires { event->activate_list; }) {
        bool given = false;
        for (const auto& [k, v] : e.attributes) given = given || k == "activate_list";
        if (!given) event->activate_list->extend(always_condition(c));
    }
    // resolve rewrites names into cells and numbers in place, so it gets a copy, and it must run
    // before the fill reads the values.
    Attributes attributes = e.attributes;
    names.resolve(E::static_class_name(), attributes);
    set_attributes(*event, attributes, E::static_class_name(), FillScope::Deep);
    list.extend(event);
}

// Tries one campaign field; true means the event was added. It is instantiated for every rule
// reference, so compile-time checks drop the fields that hold no events.
template <class T>
bool add_to_list(Ref<T>& list, const char* field, const EventSource& e, const detail::EventNames& names,
                 Campaign& c) {
    if (e.list != field) return false;
    if constexpr (requires { typename T::value_type::element_type; }) {
        using E = typename T::value_type::element_type;
        if constexpr (std::is_base_of_v<GameEvent, E>) {
            add_event<E>(*list, e, names, c);
            return true;
        }
    }
    return false;
}

void compile_events(const CampaignSource& s, Campaign& c) {
    const detail::EventNames names(s, c);
    for (const EventSource& e : s.events) {
        bool added = false;
// Expands to one attempt per rule reference. Once added is true, the || skips the later attempts,
// so an event lands in one list.
#define QZ7_ADD_EVENT(Type, f) added = added || add_to_list(c.f, #f, e, names, c);
        QZ7_CAMPAIGN_RULE_REFERENCES(QZ7_ADD_EVENT)
#undef QZ7_ADD_EVENT
        if (!added) throw SourceError(e.where, "no event list '" + e.list + "'");
    }
}

}  // namespace

// Ids 1 to 8 give their own number. For other ids, alignment 1 gives 10 and every other alignment,
// neutral included, gives 9: id 12 with alignment 0 gets 9.
int32_t unit_template_set(const Country& country) {
    if (country.id >= 1 && country.id <= 8) return country.id;
    return country.alignment == 1 ? 10 : 9;
}

Ref<Campaign> compile_campaign(const CampaignSource& source) {
    Ref<Campaign> c = default_campaign(source.map.width, source.map.height);
    compile_header(source, *c);
    compile_rules(source, *c);
    compile_weather(source, *c);
    detail::compile_countries(source, *c);
    detail::compile_map(source, *c);
    detail::compile_units(source, *c);
    // Events need the centre position from compile_header, both for the fallback condition and for
    // "always" in the source.
    compile_events(source, *c);
    return c;
}

Ref<Campaign> compile_campaign_file(const std::filesystem::path& main_file) {
    return compile_campaign(parse_campaign(load_source_file(main_file)));
}

Ref<Campaign> compile_stored_campaign_file(const std::filesystem::path& main_file) {
    return compile_stored_campaign(parse_campaign(load_source_file(main_file)));
}

Ref<Campaign> compile_stored_campaign(const CampaignSource& source) {
    // The reader's limits of a grid: cells a side and in all.
    const StoreLimits limits;
    const MapSource& m = source.map;
    const auto side = static_cast<int32_t>(limits.max_grid_side);
    const std::string size = std::to_string(m.width) + " x " + std::to_string(m.height) + " cells";
    if (m.width > side || m.height > side)
        throw SourceError(m.size_where, "the map is " + size + "; a stored map has at most " +
                                            std::to_string(side) + " cells a side");
    // Both sides may pass while the product is too large. The factors are widened first, because
    // 70000 x 70000 is 4900000000, past the range of int32_t.
    if (static_cast<uint64_t>(m.width) * static_cast<uint64_t>(m.height) > limits.max_elements)
        throw SourceError(m.size_where, "the map is " + size + "; a stored map has at most " +
                                            std::to_string(limits.max_elements) + " cells in all");
    return compile_campaign(source);
}

std::vector<uint8_t> stored_campaign_bytes(Campaign& campaign, const CampaignSource& source,
                                           size_t max_file_bytes) {
    // The size is known only once the whole graph is written. A file of exactly max_file_bytes
    // passes.
    std::vector<uint8_t> bytes = write_stored_graph(campaign);
    if (bytes.size() > max_file_bytes) {
        const MapSource& m = source.map;
        throw SourceError(m.size_where, "the map is " + std::to_string(m.width) + " x " + std::to_string(m.height) +
                                            " cells, which makes a stored campaign file of " +
                                            std::to_string(bytes.size()) + " bytes; the game reads files of at most " +
                                            std::to_string(max_file_bytes) + " bytes");
    }
    return bytes;
}

Ref<Campaign> compile_campaign_text(std::string_view text, const std::string& name) {
    return compile_campaign(parse_campaign(parse_source_text(text, name)));
}

}  // namespace qz7::campaign
