// A country joining a side: its alignment, its war entries, full mobilization, its tiles handed to its
// parent and, on its first entry into the war, its starting units on the map (on a later entry, those
// of them no longer in play).
#include <set>

#include "app/main_window.h"
#include "engine/core/deep.h"
#include "engine/game.h"
#include "engine/game/units_in_play.h"
#include "engine/movement/movement_grids.h"
#include "turn/arrival_readiness.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

constexpr int32_t kJoinReplay = 12;
constexpr int32_t kArrivalReplay = 13;

// Minor countries' starting units draw from the Allied minor set (rows 425..477) or the Axis minor set
// (478..530) of the unit sprites; a unit listed with the other side's set is moved over.
constexpr int32_t kAlliedMinorFirstIndex = 425;
constexpr int32_t kAxisMinorFirstIndex = 478;
constexpr int32_t kAxisMinorLastIndex = 530;
constexpr int32_t kSpriteSetRows = 53;

// Candidates of a taken listed tile: within these movement costs, the nearer first. A unit whose tile
// and surroundings are all taken is never put on a unit already there.
constexpr int32_t kArrivalRanges[] = {5, 10, 20};

bool is_land(const Unit& u) {
    return u.type_id == Game::land_type_id;
}

}  // namespace

void MainWindow::handle_country_join(int32_t country_id, int32_t alignment) try {
    const FreshMovementAnswers fresh(*game);
    turn_ui().handler_called("handle_country_join", country_id);
    Game& g = *game;
    Country& c = *g.country(country_id);
    const bool major = Game::is_major_country_id(country_id);
    const bool minor = Game::is_minor_country_id(country_id);
    // A major won over by diplomacy is aligned before it first joins; its starting units still come
    // with its first entry into the war.
    const bool first_entry = major && !c.prepared_for_war && !g.has_full_belligerence_entry(country_id);
    const bool place_units =
        c.alignment == 0 || (minor && c.mobilization != Game::full_mobilization) || first_entry;
    const bool set_control = place_units || (major && !g.has_full_belligerence_entry(country_id));

    if (alignment == Game::axis_alignment || alignment == Game::allied_alignment) c.set_alignment(alignment);
    for (int32_t m = Game::first_major_country_id; m <= Game::last_major_country_id; ++m) {
        const int32_t other = g.country(m)->alignment;
        if (m != country_id && other != c.alignment && other != 0 && !g.has_belligerence_entry(country_id, m))
            c.belligerence_list->extend(BelligerenceStruct::make(m, 0));
    }
    c.set_mobilization(Game::full_mobilization);
    c.set_prepared_for_war(true);
    for (int32_t m = Game::first_major_country_id; m <= Game::last_major_country_id; ++m) {
        Array<int32_t>& chits = *g.country(m)->diplomacy->chit_array;
        if (chits.item(country_id) != 0) chits.put(0, country_id);
    }
    if (minor) {
        if (alignment == Game::axis_alignment)
            c.set_parent_id(c.axis_parent_id);
        else if (alignment == Game::allied_alignment)
            c.set_parent_id(c.allied_parent_id);
    }
    if (major && g.has_active_minor(country_id)) {
        // A major takes over the wars its fully mobilized minors already fight; it opens none.
        for (int32_t k = Game::first_minor_country_id; k <= Game::last_minor_country_id; ++k) {
            const Country& follower = *g.country(k);
            if (follower.parent_id != country_id || follower.mobilization != Game::full_mobilization)
                continue;
            for (const Ref<BelligerenceStruct>& war : *follower.belligerence_list) {
                if (war->belligerence != 100) continue;
                for (const Ref<BelligerenceStruct>& own : *c.belligerence_list) {
                    if (own->id != war->id) continue;
                    own->belligerence = 100;
                    for (const Ref<BelligerenceStruct>& theirs : *g.country(war->id)->belligerence_list)
                        if (theirs->id == country_id) theirs->belligerence = 100;
                }
            }
        }
    }
    animate_and_update_control_id_for_a_joining_country(country_id, set_control);
    if (!playing_replay && (g.options->email || g.options->network)) {
        replay_list->extend(ReplayStruct::make(std::nullopt, std::nullopt, alignment, 0, 0, 0, kJoinReplay,
                                               country_id, Ref<List<MapPosition>>(), Ref<Unit>(), false,
                                               false));
    }
    if (place_units && (!playing_replay || ai_turn))
        animate_and_update_unit_map_for_a_country_when_adding_units(country_id);
    update_connection_maps();
    turn_ui().set_flag_tool_tips();
}
QZ7_TURN_GUARD("handle_country_join")

void MainWindow::animate_and_update_control_id_for_a_joining_country(int32_t country_id,
                                                                     bool update_control) try {
    Game& g = *game;
    const Ref<Country> c = g.country(country_id);
    List<MapPosition> blocked;
    blocked.compare_objects();
    for (const Ref<ResourceEvent>& e : *g.campaign->resource_event_list) {
        if (!e->flag) continue;
        if (const Ref<List<MapPosition>> cells = e->list.as<List<MapPosition>>())
            for (const MapPosition& p : *cells) blocked.extend(p);
    }
    const bool minor = Game::is_minor_country_id(country_id);
    for (int32_t x = 0; x < map_width; ++x) {
        for (int32_t y = 0; y < map_height; ++y) {
            const MapPosition p{x, y};
            const Ref<Tile> tile = g.campaign->tile_map->item(p);
            if (!tile || tile->country_id != country_id) continue;
            if (const Ref<Resource> r = g.resource_at(p); r && minor) r->set_strength(blocked.has(p) ? 0 : 5);
            if (update_control) {
                g.set_new_tile_control(p, c->parent_id);
                turn_ui().draw_update_mini_map_dc(p);
            }
        }
    }
}
QZ7_TURN_GUARD("animate_and_update_control_id_for_a_joining_country")

void MainWindow::animate_and_update_unit_map_for_a_country_when_adding_units(int32_t country_id) try {
    Game& g = *game;
    Campaign& c = *g.campaign;
    // A country that left the war and joins it again finds its starting units where the war left
    // them: a unit in play is never placed a second time.
    std::set<const Unit*> in_play;
    for_each_unit_in_play(g, [&](const Ref<Unit>& u, const std::optional<MapPosition>&) { in_play.insert(u.get()); });
    List<Ref<DataMapEntry>>& arrivals = *g.country(country_id)->initial_units_list;
    for (arrivals.start(); !arrivals.after(); arrivals.forth()) {
        const DataMapEntry& entry = *arrivals.item();
        const Ref<Unit> a_unit = entry.object.as<Unit>();
        if (!a_unit)
            throw std::runtime_error("a starting unit of country " + std::to_string(country_id) +
                                     " is no unit");
        if (in_play.count(a_unit.get()) != 0) continue;
        Unit& u = *a_unit;
        const MapPosition listed{entry.x, entry.y};
        u.set_morale(static_cast<float>(c.morale->initial_morale / 10.0));
        if (Game::is_minor_country_id(u.country_id)) {
            const int32_t side = g.country(u.country_id)->alignment;
            if (side == Game::axis_alignment && u.index >= kAlliedMinorFirstIndex &&
                u.index < kAxisMinorFirstIndex)
                u.set_index(u.index + kSpriteSetRows);
            else if (side == Game::allied_alignment && u.index >= kAxisMinorFirstIndex &&
                     u.index <= kAxisMinorLastIndex)
                u.set_index(u.index - kSpriteSetRows);
        }
        u.control_id = g.country(u.country_id)->parent_id;
        ready_arriving_unit(g, a_unit);

        // A free candidate for the unit's movement class; land units stay on their country's soil.
        auto fits = [&](const MapPosition& p) {
            return !g.has_unit(p) && (!is_land(u) || g.tile_at(p)->country_id == country_id);
        };
        std::optional<MapPosition> q = listed;
        if (g.has_unit(listed)) {
            q.reset();
            for (int32_t range : kArrivalRanges) {
                const Ref<PositionList> candidates =
                    g.calculate_range_list_from_position(listed, range, u.type_id, true, false);
                for (const MapPosition& p : *candidates) {
                    if (fits(p)) {
                        q = p;
                        break;
                    }
                }
                if (q) break;
            }
        } else if (c.unit_placement_variation && !g.has_resource(listed)) {
            const Ref<LandUnit> land = a_unit.as<LandUnit>();
            if (!land || land->entrenchment == 0) {
                const Ref<PositionList> near =
                    g.calculate_range_list_from_position(listed, 1, u.type_id, true, false);
                if (!near->is_empty()) {
                    for (int32_t k = g.random_integer(1, near->count()); k <= near->count(); ++k) {
                        const MapPosition p = near->i_th(k);
                        const Ref<Resource> r = g.resource_at(p);
                        if (fits(p) && (!r || r->id <= Game::mine_id)) {
                            q = p;
                            break;
                        }
                    }
                }
            }
        }
        if (!q) continue;
        add_unit_and_update_fog_of_war_map(a_unit, *q);
        if (g.options->email || g.options->network) {
            replay_list->extend(ReplayStruct::make(*q, std::nullopt, 0, 0, 0, 0, kArrivalReplay, 0,
                                                   Ref<List<MapPosition>>(), deep_copy(a_unit), false,
                                                   false));
        }
    }
}
QZ7_TURN_GUARD("animate_and_update_unit_map_for_a_country_when_adding_units")

void MainWindow::update_connection_maps() try {
    Game& g = *game;
    g.calculate_land_connection_map_without_neutral_tiles();
    if (g.options->ai) {
        g.calculate_land_connection_map_with_neutral_tiles();
        g.calculate_land_connection_map_with_full_mobilization();
    }
    g.calculate_naval_connection_map_with_blocking_tiles_and_ports();
    if (g.options->ai) {
        g.calculate_naval_connection_map_with_blocking_tiles();
        g.calculate_naval_connection_map_without_blocking_tiles_and_ports();
    }
    g.set_land_connection_map(g.land_connection_map_without_neutral_tiles);
    g.set_naval_connection_map(g.naval_connection_map_with_blocking_tiles_and_ports);
}
QZ7_TURN_GUARD("update_connection_maps")

}  // namespace qz7
