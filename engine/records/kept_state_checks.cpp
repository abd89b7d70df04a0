// What a saved game's kept state must hold before any of it goes back into a game: the rules index the
// slots' grids by the campaign's map, walk their lists in pairs and look up the countries their steps
// name, so a file that breaks any of it is refused on reading instead of stopping a later turn.
#include <algorithm>
#include <map>
#include <optional>
#include <type_traits>

#include "engine/records/field_ranges.h"
#include "engine/records/kept_slots.h"
#include "engine/records/saved_game.h"

namespace qz7 {
namespace {

struct MapSize {
    int32_t width = 0;
    int32_t height = 0;
    bool holds(const MapPosition& p) const { return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height; }
};

std::string shown(const MapPosition& p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

std::string slot_named(std::string_view name) { return "the kept slot \"" + std::string(name) + "\""; }

std::optional<std::string> positions_off_map(const List<MapPosition>& list, const MapSize& map) {
    for (const MapPosition& p : list)
        if (!map.holds(p)) return "a position " + shown(p) + " off the map";
    return std::nullopt;
}

bool is_country_id(int32_t id) { return id >= 0 && id <= 65; }

// The elements of one slot against what the rules index with them.
template <class T>
std::optional<std::string> contents_problem(const T& object, KeptContents contents, const MapSize& map) {
    if constexpr (std::is_same_v<T, List<MapPosition>>) {
        if (contents == KeptContents::positions) return positions_off_map(object, map);
    } else if constexpr (std::is_same_v<T, List<Ref<List<MapPosition>>>>) {
        if (contents == KeptContents::position_lists)
            for (const Ref<List<MapPosition>>& l : object) {
                if (!l) return std::string("a void path");
                if (auto off = positions_off_map(*l, map)) return off;
            }
    } else if constexpr (std::is_same_v<T, List<Ref<MapEdge>>>) {
        if (contents == KeptContents::edges)
            for (const Ref<MapEdge>& e : object) {
                if (!e) return std::string("a void edge");
                if (!map.holds(e->node1) || !map.holds(e->node2))
                    return "an edge " + shown(e->node1) + " - " + shown(e->node2) + " off the map";
            }
    } else if constexpr (std::is_same_v<T, List<Ref<ReplayStruct>>>) {
        if (contents == KeptContents::replays)
            for (const Ref<ReplayStruct>& r : object) {
                if (!r) return std::string("a void replay step");
                for (const auto& p : {r->start_position, r->end_position})
                    if (p && !map.holds(*p)) return "a replay step at " + shown(*p) + " off the map";
                if (r->list)
                    if (auto off = positions_off_map(*r->list, map)) return "a replay step with " + *off;
                if (!is_country_id(r->country_id))
                    return "a replay step of country " + std::to_string(r->country_id) + ", which does not exist";
            }
    } else if constexpr (std::is_same_v<T, List<int32_t>>) {
        if (contents == KeptContents::countries)
            for (const int32_t id : object)
                if (!is_country_id(id)) return "country " + std::to_string(id) + ", which does not exist";
    }
    return std::nullopt;
}

template <class T>
std::optional<std::string> shape_problem(const T& object, KeptShape shape, const MapSize& map) {
    if constexpr (requires { object.width(); object.height(); }) {
        if (shape == KeptShape::map && (object.width() != map.width || object.height() != map.height))
            return "a grid of " + std::to_string(object.width()) + " by " + std::to_string(object.height()) +
                   " for a map of " + std::to_string(map.width) + " by " + std::to_string(map.height);
    } else if constexpr (requires { object.lower(); object.upper(); }) {
        const int32_t upper = shape == KeptShape::countries ? 65 : shape == KeptShape::majors ? 8 : object.upper();
        if (shape != KeptShape::free && (object.lower() != 1 || object.upper() != upper))
            return "an array of " + std::to_string(object.lower()) + " .. " + std::to_string(object.upper()) +
                   ", not 1 .. " + std::to_string(upper);
    }
    return std::nullopt;
}

// One slot's object against its row of the table; the problem, or nothing when it fits.
template <class T>
std::optional<std::string> slot_problem(const Ref<Object>& object, const KeptSlot& slot, const MapSize& map) {
    if (!object) {
        if (slot.filled) return slot_named(slot.name) + " is empty";
        return std::nullopt;
    }
    const Ref<T> typed = object.as<T>();
    if (!typed)
        return slot_named(slot.name) + " holds a " + object->class_name() + ", not a " + std::string(slot.class_name);
    if (auto bad = shape_problem(*typed, slot.shape, map)) return slot_named(slot.name) + " holds " + *bad;
    if (auto bad = contents_problem(*typed, slot.contents, map)) return slot_named(slot.name) + " holds " + *bad;
    return std::nullopt;
}

using Named = std::map<std::string, Ref<Object>, std::less<>>;

template <class T>
void check_slot(const Named& named, const KeptSlot& slot, const MapSize& map, std::vector<std::string>& problems) {
    const auto it = named.find(slot.name);
    if (it == named.end()) return;  // not in the file: the load makes it as a new game's start does
    if (auto bad = slot_problem<T>(it->second, slot, map)) problems.push_back(*bad);
}

// What the slot's elements hold, held to the range table as the record's own numbers are: the lists'
// lengths and numbers by the slot's rows, the records in them by their classes', and every position
// to the map. The grids are the rules' own sums, sized by the shape checks; the campaign and the
// options are the record's own and checked with it.
void check_slot_values(const Named& named, const KeptSlot& slot, const SavedGame& saved, const MapSize& map,
                       std::vector<std::string>& problems) {
    if (slot.shape == KeptShape::map || slot.name == "campaign" || slot.name == "options") return;
    const auto it = named.find(slot.name);
    if (it == named.end() || !it->second) return;
    RangeWalkBounds bounds;
    bounds.objects = {saved.campaign.get(), saved.last_campaign.get(), saved.options.get()};
    bounds.map_width = map.width;
    bounds.map_height = map.height;
    for (OutOfRange& o : out_of_range_values_of_field(*it->second, SavedGameState::static_class_name(), slot.name,
                                                      slot_named(slot.name), bounds))
        problems.push_back(std::move(o.message));
}

// Lists the rules walk together, index for index.
std::optional<std::string> pair_problem(const Named& named, std::string_view first, std::string_view second) {
    const auto a = named.find(first), b = named.find(second);
    if (a == named.end() || b == named.end()) return std::nullopt;
    const auto count = [](const Ref<Object>& o) -> int32_t {
        if (!o) return -1;
        if (auto l = o.as<List<Ref<ConvoyEvent>>>()) return l->count();
        if (auto l = o.as<List<Ref<List<MapPosition>>>>()) return l->count();
        if (auto l = o.as<List<Ref<PlanEvent>>>()) return l->count();
        if (auto l = o.as<List<int32_t>>()) return l->count();
        return -2;
    };
    if (count(a->second) != count(b->second))
        return slot_named(first) + " and " + slot_named(second) + " do not go in pairs";
    return std::nullopt;
}

}  // namespace

bool keeps_replay_steps(const Options& options) { return options.records_player_actions(); }

std::string replay_steps_kept_sentence(std::string_view where, int32_t count) {
    return std::string(where) + " holds " + std::to_string(count) + (count == 1 ? " replay step" : " replay steps") +
           ", which a game with no opponent at another machine never keeps";
}

std::vector<std::string> kept_state_problems(const SavedGame& saved) {
    if (!saved.kept_state || !saved.campaign || !saved.campaign->tile_map) return {};
    const SavedGameState& k = *saved.kept_state;
    const NamedKeptSlots named = named_kept_slots(k);
    if (!named.problem.empty()) return {named.problem};
    const MapSize map{saved.campaign->tile_map->width(), saved.campaign->tile_map->height()};
    std::vector<std::string> problems;

    const auto game_slots = kept_game_slots();
    const auto window_slots = kept_window_slots();
    size_t row = 0;
#define QZ7_CHECK_GAME_SLOT(name, Type, shape, contents, filled) check_slot<Type>(named.game, game_slots[row++], map, problems);
    QZ7_KEPT_GAME_SLOTS(QZ7_CHECK_GAME_SLOT)
#undef QZ7_CHECK_GAME_SLOT
    row = 0;
#define QZ7_CHECK_WINDOW_SLOT(name, Type, shape, contents, filled) check_slot<Type>(named.window, window_slots[row++], map, problems);
    QZ7_KEPT_WINDOW_SLOTS(QZ7_CHECK_WINDOW_SLOT)
#undef QZ7_CHECK_WINDOW_SLOT
    if (!problems.empty()) return problems;
    for (const auto& [table, slots] : {std::pair{game_slots, &named.game}, std::pair{window_slots, &named.window}})
        for (const KeptSlot& slot : table) check_slot_values(*slots, slot, saved, map, problems);
    if (!problems.empty()) return problems;
    if (const auto it = named.window.find("replay_list"); it != named.window.end() && saved.options &&
                                                          !keeps_replay_steps(*saved.options))
        if (const auto steps = it->second.as<List<Ref<ReplayStruct>>>(); steps && !steps->is_empty())
            return {replay_steps_kept_sentence(slot_named("replay_list"), steps->count())};

    // The game's campaign and options are the record's own.
    if (const auto it = named.game.find("campaign"); it != named.game.end() && it->second != saved.campaign)
        return {slot_named("campaign") + " is not the saved game's campaign"};
    if (const auto it = named.game.find("options"); it != named.game.end() && it->second != saved.options)
        return {slot_named("options") + " are not the saved game's options"};
    // Each slot is an object of its own: two that are one change together, behind the rules' backs.
    // The land and the naval connection map in use are each one of the variants named after them.
    const auto in_use_as = [](std::string_view in_use, std::string_view variant) {
        return in_use.ends_with("_connection_map") && variant.size() > in_use.size() + 1 &&
               variant.starts_with(in_use) && variant[in_use.size()] == '_';
    };
    std::map<const Object*, std::string_view> owners;
    for (const Named* slots : {&named.game, &named.window})
        for (const auto& [name, object] : *slots) {
            if (!object) continue;
            const auto [it, fresh] = owners.emplace(object.get(), name);
            if (!fresh && !in_use_as(it->second, name) && !in_use_as(name, it->second))
                return {slot_named(it->second) + " and " + slot_named(name) + " hold one object"};
        }
    for (const auto& [a, b] : {std::pair{"active_convoy_event_list", "active_convoy_event_path_list"},
                               std::pair{"inactive_convoy_event_list", "inactive_convoy_event_path_list"}})
        if (auto bad = pair_problem(named.game, a, b)) return {*bad};
    if (auto bad = pair_problem(named.window, "plan_list", "plan_size_list")) return {*bad};
    // The view shows part of the map.
    if (k.map_offset_x < 0 || k.map_offset_x > std::max(0, map.width - 1) || k.map_offset_y < 0 ||
        k.map_offset_y > std::max(0, map.height - 1))
        return {"a view at (" + std::to_string(k.map_offset_x) + ", " + std::to_string(k.map_offset_y) + ") off the map"};
    return {};
}

}  // namespace qz7
