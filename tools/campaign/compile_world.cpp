// Countries, the map and the units of a campaign source.
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string_view>

#include "engine/core/deep.h"
#include "engine/records/unit_kinds.h"
#include "tools/campaign/campaign_defaults.h"
#include "tools/campaign/compile_internal.h"
#include "tools/campaign/compiler.h"
#include "tools/campaign/derive.h"
#include "tools/campaign/names.h"
#include "tools/campaign/record_fill.h"

namespace qz7::campaign::detail {
namespace {

// Turns a parsed campaign source into records inside a Campaign that already holds its defaults,
// overwriting just what the source gives. Three entry points share the work: compile_countries,
// compile_map and compile_units. Countries must come first, because tiles and units take their
// control ids from the finished country records and units copy their combat values from them.
// Within the map, tiles are laid before the overrides and coastlines that edit them. Bad input
// stops the compile with a SourceError at the place in the source, and whatever was written to the
// campaign before that stays there.
std::string cell_text(const MapPosition& p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

// Builds a new list in source order, so a given list replaces the default one whole; an empty
// source list leaves the country with an empty list, not with its defaults.
Ref<List<MapPosition>> position_list(const std::vector<MapPosition>& cells) {
    auto l = make_ref<List<MapPosition>>();
    for (const MapPosition& p : cells) l->extend(p);
    return l;
}

// Records one direction of a war. An entry already there is raised to 100 instead of a second one
// being added, so it does not matter if both countries name each other: the repeated calls from
// compile_countries still leave one entry on each side.
void add_war(Country& a, int32_t enemy) {
    for (const auto& b : *a.belligerence_list) {
        if (b->id == enemy) {
            b->belligerence = 100;
            return;
        }
    }
    a.belligerence_list->extend(BelligerenceStruct::make(enemy, 100));
}

// Writes over the default research record piece by piece; a value the source omits keeps its
// default. The key of each category is used directly as the array index.
void compile_research(const ResearchSource& s, Research& r, const std::string& what) {
    set_attributes(r, s.attributes, what, FillScope::Plain);
    if (s.progression) {
        // The array is rebuilt to the length of the source's list because its bounds run from 1 to
        // that length. Four values give bounds 1..4, and source element 0 lands in slot 1.
        r.progression_array = Array<int32_t>::make(1, static_cast<int32_t>(s.progression->size()));
        for (size_t i = 0; i < s.progression->size(); ++i) {
            r.progression_array->put((*s.progression)[i], static_cast<int32_t>(i) + 1);
        }
    }
    for (const auto& [k, cat] : s.categories) {
        if (cat.cost) r.cost_array->put(*cat.cost, k);
        if (cat.level) r.level_array->put(*cat.level, k);
        if (cat.max_level) r.max_level_array->put(*cat.max_level, k);
        if (cat.chits) r.chit_array->put(*cat.chits, k);
        if (cat.max_chits) r.max_chits_array->put(*cat.max_chits, k);
        if (cat.increment) r.increment_array->put(*cat.increment, k);
        if (cat.combat_increment) r.combat_target_values_increment_array->put(*cat.combat_increment, k);
    }
    // Upgrades and upgrade disables have the same shape, so one loop serves both. The pairs hold
    // pointers because the loop must write into the lists of r itself.
    for (auto [entries, list] : {std::pair{&s.upgrades, &r.upgrade_list}, std::pair{&s.upgrade_disables, &r.upgrade_disable_list}}) {
        for (const auto& [entry, levels] : *entries) {
            auto a = (*list)->i_th(entry);
            // Three levels per entry: the record counts them from 1 and the source from 0, so
            // level 3 is read from value[2].
            for (int32_t k = 1; k <= 3; ++k) a->put(levels.value[static_cast<size_t>(k - 1)], k);
        }
    }
}

// Fills one country from its source over the defaults. The combat rows and build costs set here
// are what build_unit later copies, so this must have run for a unit's country before the unit is
// built.
void compile_country(const CountrySource& s, Campaign& campaign,
                     const std::map<std::string, std::map<int32_t, Located<Attributes>>>& templates) {
    Country& c = *campaign.country_array->item(s.id);
    const std::string what = "country " + std::to_string(s.id);
    set_attributes(c, s.attributes, what, FillScope::Plain);
    if (s.capitals) c.capitals_list = position_list(*s.capitals);
    if (s.industrial_centers) c.industrial_centers_list = position_list(*s.industrial_centers);
    if (s.supply_centers) c.supply_centers_list = position_list(*s.supply_centers);

    // Every country gets the set called "default" unless it names another. The two cases fail
    // differently: a missing "default" is passed over and the built-in rows stand, while a set the
    // country names itself must exist.
    std::string template_name = "default";
    SourceLocation template_where = s.where;
    if (s.combat_template) {
        template_name = s.combat_template->value;
        template_where = s.combat_template->where;
    }
    if (auto t = templates.find(template_name); t != templates.end()) {
        for (const auto& [type, row] : t->second) {
            // Just the attributes a row gives are written, and unit types without a row keep the
            // values they had.
            set_attributes(*c.combat_target_info->item(type), row.value, "a combat template row", FillScope::Plain);
        }
    } else if (s.combat_template) {
        throw SourceError(template_where, "no combat template set '" + shown_text(template_name) + "'");
    }

    UnitBuildStruct& b = *c.unit_build_info;
    for (const auto& [type, build] : s.build) {
        if (build.cost) b.cost_array->put(*build.cost, type);
        if (build.limit) b.limit_array->put(*build.limit, type);
        if (build.delay) b.delay_array->put(*build.delay, type);
        // The first production date lives on the country itself, not in the build record with
        // cost, limit and delay.
        if (build.from) c.production_date_array->put(*build.from, type);
        if (build.names) {
            // A given name list replaces the old one for this unit type. It is a sorted list, so
            // the order of names in the source need not be the order in the record.
            auto names = make_ref<SortedList<std::string>>();
            for (const std::string& n : *build.names) names->extend(n);
            b.name_array->put(names, type);
        }
    }
    if (s.hq) {
        // The HQ list is replaced, not added to: a country that gives any HQs has just those, and
        // one that leaves the field out keeps its default list.
        b.hq_list = make_ref<SortedList<Ref<HqStruct>>>();
        for (const HqSource& h : *s.hq) b.hq_list->extend(HqStruct::make(h.name, h.rating));
    }
    compile_research(s.research, *c.research, what + " research");
    set_attributes(*c.diplomacy, s.diplomacy.attributes, what + " diplomacy", FillScope::Plain);
    for (const auto& [id, chits] : s.diplomacy.chits) c.diplomacy->chit_array->put(chits.value, id);
}

// Gathers what the control id rules need to know of a country. It copies the current values, so it
// has to be called after the country's attributes are filled in.
CountryFacts facts_of(const Campaign& c, int32_t id) {
    const Country& k = *c.country_array->item(id);
    return CountryFacts{id, k.parent_id, k.alignment, k.mobilization};
}

// Call this before using a position as an index into the grids or layers; off the map it throws,
// with the text in what naming the thing that was placed.
void require_on_map(const MapSource& m, const MapPosition& p, const SourceLocation& where, const std::string& what) {
    if (!m.contains(p)) throw SourceError(where, what + " " + cell_text(p) + " is off the map");
}

// Roads and rails: both cells of every step get the bit towards the other.
void lay_path(const MapSource& m, const PathSource& path, int32_t terrain_id, ObjectLayer& layer) {
    if (path.cells.size() < 2) throw SourceError(path.where, "a path needs at least two cells");
    // Finds the road or rail piece of a cell, or lays a new one there. Reusing the piece is what
    // joins paths that meet or cross: each adds its bits to the same mask. The returned reference
    // stays usable because the layer holds the piece.
    auto piece_at = [&](const MapPosition& p) -> Terrain& {
        require_on_map(m, p, path.where, "cell");
        Ref<GameObject> o = layer.item(p);
        if (!o) {
            o = make_terrain(terrain_id);
            layer.put(o, p);
        }
        return *o.cast<Terrain>();
    };
    for (size_t i = 0; i + 1 < path.cells.size(); ++i) {
        const MapPosition a = path.cells[i];
        const MapPosition b = path.cells[i + 1];
        auto d = direction_between(a, b);
        if (!d) throw SourceError(path.where, "cells " + cell_text(a) + " and " + cell_text(b) + " are not neighbours");
        Terrain& from = piece_at(a);
        Terrain& to = piece_at(b);
        // Bits follow the side order north 0, north-east 1, round to north-west 7. A step east
        // sets bit 2 on the first cell (mask 4, frame 5) and bit 6 on the second (mask 64, frame
        // 65). Or-ing makes a repeated step harmless to the mask.
        from.edge_id |= 1 << *d;
        to.edge_id |= 1 << opposite(*d);
        // Frame 1 of the road and rail sheets is the piece joined to nothing.
        from.index = from.edge_id + 1;
        to.index = to.edge_id + 1;
    }
}

// A river edge is marked on the first cell only: crossing it is charged for the cell left and again
// for the matching bit of the cell entered, so a bit on both sides would charge twice.
void lay_river(const MapSource& m, const PathSource& edge, ObjectLayer& layer) {
    if (edge.cells.size() != 2) throw SourceError(edge.where, "a river edge is a pair of neighbour cells");
    const MapPosition a = edge.cells[0];
    const MapPosition b = edge.cells[1];
    require_on_map(m, a, edge.where, "cell");
    require_on_map(m, b, edge.where, "cell");
    auto d = direction_between(a, b);
    if (!d) throw SourceError(edge.where, "cells " + cell_text(a) + " and " + cell_text(b) + " are not neighbours");
    // A cell may have rivers on several of its sides, given as separate pairs, so an existing
    // piece is taken up again and gains another bit.
    Ref<GameObject> o = layer.item(a);
    if (!o) {
        o = make_terrain(0);
        layer.put(o, a);
    }
    auto& river = *o.cast<Terrain>();
    river.edge_id |= 1 << *d;
    // Unlike roads and rails, the frame is the mask itself with no 1 added: a river on the north
    // and east sides has mask 1 + 4 = 5 and frame 5.
    river.index = river.edge_id;
}

// A fixed spread of the plain frames over the map, so neighbouring cells rarely repeat a picture
// and a recompiled map looks the same.
int32_t spread(int32_t x, int32_t y, size_t count) {
    // Worked in unsigned 32-bit numbers, where a product that overflows wraps round by definition;
    // in signed numbers the result would be undefined.
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The result lies in 0..count - 1, ready to use as an index. The count must be above zero,
    // since the remainder by zero is undefined.
    return static_cast<int32_t>(h % count);
}

// Water sides of a land cell: the four sides of its diamond face the NE, SE, SW and NW neighbours
// (the N, E, S and W neighbours only touch its corners). Off the map counts as water.
int32_t water_sides(const MapSource& m, int32_t x, int32_t y) {
    static constexpr Direction kSides[4] = {kNorthEast, kSouthEast, kSouthWest, kNorthWest};
    int32_t mask = 0;
    for (int k = 0; k < 4; ++k) {
        const MapPosition n = neighbour({x, y}, kSides[k]);
        // The mask runs from 0 to 15, with bit 0 for NE, 1 for SE, 2 for SW and 3 for NW; water to
        // the NE and SW gives 1 + 4 = 5. The bounds test must stay first, as a neighbour off the
        // map has no surface entry to read.
        if (!m.contains(n) || m.surface[static_cast<size_t>(m.cell(n.x, n.y))] == 2) mask |= 1 << k;
    }
    return mask;
}

// Picks the picture of a tile, with the first case that fits winning: sea, coast cell, land
// touching water, plain land. Both coast sets are runs of 16 frames indexed by water_sides, so a
// base of 20 and a mask of 5 give frame 25. If the tileset lacks the matching coast set, the cell
// falls through to the land frames, and with no land frames to type_id - 1.
int32_t tile_frame(const MapSource& m, const TilesetSource& t, int32_t x, int32_t y, int32_t type_id) {
    if (type_id == 2) return t.sea.empty() ? 1 : t.sea[static_cast<size_t>(spread(x, y, t.sea.size()))];
    const int32_t sides = water_sides(m, x, y);
    if (type_id == 3 && t.coast) return *t.coast + sides;
    if (sides != 0 && t.coast_land) return *t.coast_land + sides;
    return t.land.empty() ? type_id - 1 : t.land[static_cast<size_t>(spread(x, y, t.land.size()))];
}

// Places one piece per cell for the trench and symbol layers. The make callback runs anew for each
// entry, so no two cells share a record, and the source's attributes go on top of what it set up.
void lay_cell_objects(const MapSource& m, const std::vector<CellSource>& objects, ObjectLayer& layer,
                      const std::string& what, const std::function<Ref<GameObject>()>& make) {
    for (const CellSource& o : objects) {
        require_on_map(m, o.at, o.where, what);
        if (layer.item(o.at)) throw SourceError(o.where, "a second " + what + " at " + cell_text(o.at));
        Ref<GameObject> piece = make();
        set_attributes(*piece, o.attributes, "a " + what, FillScope::Plain);
        layer.put(piece, o.at);
    }
}

constexpr int32_t kSea = 2;
constexpr int32_t kCoast = 3;
// These three are resource kinds, which index resource_names, while the two above are surface
// types; the numbers belong to different scales and must not be compared.
constexpr int32_t kPort = 0;
constexpr int32_t kCity = 4;
constexpr int32_t kCapital = 5;

// What no map can hold, refused where the source says it: towns and centres at sea, a port away from
// the water, and owners, occupiers and terrain on open sea.
void refuse_impossible_cells(const CampaignSource& source) {
    const MapSource& m = source.map;
    const auto surface = [&](const MapPosition& p) { return m.surface[static_cast<size_t>(m.cell(p.x, p.y))]; };
    for (const ResourceSource& r : m.resources) {
        // Skipped because the surface lookup below needs a cell on the map; compile_map reports
        // the stray resource itself when it comes to place it.
        if (!m.contains(r.at)) continue;
        const int32_t type = surface(r.at);
        const std::string name = std::string(resource_names()[static_cast<size_t>(r.kind)]);
        if ((r.kind == kCity || r.kind == kCapital) && type == kSea)
            throw SourceError(r.at_where, "a " + name + " at " + cell_text(r.at) + ", which is open sea");
        // Ships put in at a port from the water around it; a port at sea is a berth of its own, which
        // the ships' step rule answers for. One on land without water no ship could ever reach.
        if (r.kind == kPort && type != kCoast && type != kSea) {
            throw SourceError(r.at_where, "a port at " + cell_text(r.at) +
                                              ", which is land without water: a port stands on a coast cell "
                                              "(write the cell as coast in [map.surface]) or at sea");
        }
    }
    for (const auto& [id, country] : source.countries) {
        if (!country.industrial_centers) continue;
        for (const MapPosition& p : *country.industrial_centers) {
            if (m.contains(p) && surface(p) == kSea)
                throw SourceError(country.industrial_centers_where,
                                  "country " + std::to_string(id) + " industrial centre " + cell_text(p) + " is open sea");
        }
    }
    for (int32_t y = 0; y < m.height; ++y) {
        for (int32_t x = 0; x < m.width; ++x) {
            const size_t i = static_cast<size_t>(m.cell(x, y));
            if (m.surface[i] != kSea) continue;
            // An empty grid means the source gave none, so there is nothing to refuse. Owner 0
            // stands for no country and is allowed at sea.
            if (!m.owner.empty() && m.owner[i] != 0) {
                throw SourceError(m.grids.at("owner").cell(x, y), "cell " + cell_text({x, y}) +
                                                                      " is open sea, which no country owns");
            }
            if (!m.terrain.empty() && m.terrain[i] > 0) {
                throw SourceError(m.grids.at("terrain").cell(x, y),
                                  "cell " + cell_text({x, y}) + " is open sea, which has no terrain");
            }
        }
    }
    // Refused whatever country the override names, even 0; a tile override, checked in
    // compile_map, may still write 0 at sea.
    for (const CellOverride& o : m.control) {
        if (m.contains(o.at) && surface(o.at) == kSea)
            throw SourceError(o.at_where, "cell " + cell_text(o.at) + " is open sea, which no country controls");
    }
}

// The coasts drawn inside single cells, where water narrower than a cell parts two land cells: each
// closes the land steps out of its cell toward the sides it names, and keeps the others. The cell on
// the far side names its own coastline for the way back.
void lay_coastlines(const MapSource& m, Campaign& c) {
    static constexpr std::array<std::string_view, 8> kSides{"n", "ne", "e", "se", "s", "sw", "w", "nw"};
    // Each cell takes one coastline, because the closed and open sides are worked out from a
    // single entry; a second one would be judged without knowing what the first had closed.
    std::set<std::pair<int32_t, int32_t>> laid;
    for (const CellSource& o : m.coastlines) {
        require_on_map(m, o.at, o.where, "coastline");
        const int32_t type = m.surface[static_cast<size_t>(m.cell(o.at.x, o.at.y))];
        if (type == kSea) throw SourceError(o.at_where, "a coastline at " + cell_text(o.at) + ", which is open sea");
        if (!laid.emplace(o.at.x, o.at.y).second)
            throw SourceError(o.at_where, "a second coastline at " + cell_text(o.at));
        if (o.attributes.size() != 1 || o.attributes[0].first != "closes" || !o.attributes[0].second.is_array())
            throw SourceError(o.where, "a coastline gives 'at' and 'closes', a list of sides");
        if (o.attributes[0].second.items.empty())
            throw SourceError(o.attributes[0].second.where, "a coastline closes one side at least");
        // The sides toward land, on the map and not open sea.
        uint8_t land = 0;
        for (int32_t d = kNorth; d <= kNorthWest; ++d) {
            const MapPosition across = neighbour(o.at, static_cast<Direction>(d));
            if (m.contains(across) && m.surface[static_cast<size_t>(m.cell(across.x, across.y))] != kSea)
                land = static_cast<uint8_t>(land | (1u << d));
        }
        uint8_t closed = 0;
        for (const Node& side : o.attributes[0].second.items) {
            const auto* found = side.kind == Node::Kind::Text
                                    ? std::find(kSides.begin(), kSides.end(), side.text)
                                    : kSides.end();
            if (found == kSides.end()) side.fail("a side is one of n, ne, e, se, s, sw, w, nw");
            const auto d = static_cast<Direction>(found - kSides.begin());
            if ((closed >> d) & 1) side.fail("the side '" + side.text + "' is given twice");
            // Sides that lead off the map are missing from the land mask as well, so naming one is
            // refused here in the same way as a side facing open sea.
            if (((land >> d) & 1) == 0)
                side.fail("the side '" + side.text + "' of " + cell_text(o.at) + " faces open sea already");
            closed = static_cast<uint8_t>(closed | (1u << d));
        }
        // With land to the north, north-east and east the land mask is 1 + 2 + 4 = 7; closing "e"
        // makes closed 4 and open 3. Both sets are passed on, since a drawing that closes the
        // right sides but also shuts one of the others does not count.
        const auto open = static_cast<uint8_t>(land & ~closed);
        const std::optional<int32_t> bits = coastline_closing(closed, open, type == kCoast);
        if (!bits) {
            throw SourceError(o.attributes[0].second.where,
                              "no coastline drawn in " + cell_text(o.at) +
                                  " closes these sides and keeps its other land sides open");
        }
        // Or-ed in, so the outline bits and any sides already set on the tile are kept.
        c.tile_map->item(o.at)->edge_id |= *bits;
    }
}

}  // namespace

// Works in two passes. Each war is written into both countries, so the second pass starts when all
// the country records have been filled.
void compile_countries(const CampaignSource& source, Campaign& campaign) {
    for (const auto& [id, s] : source.countries) compile_country(s, campaign, source.combat_templates);
    for (const auto& [id, s] : source.countries) {
        for (const Located<int32_t>& enemy : s.at_war) {
            if (enemy.value == id || enemy.value == 0 || enemy.value == 9) {
                throw SourceError(enemy.where, "country " + std::to_string(id) + " cannot be at war with " +
                                                   std::to_string(enemy.value));
            }
            add_war(*campaign.country_array->item(id), enemy.value);
            // The enemy gets its entry even if its own source does not mention the war, so naming
            // it on one side is enough.
            add_war(*campaign.country_array->item(enemy.value), id);
        }
    }
}

// Lays the map layer by layer. Country records and weather zones must be in the campaign already:
// control ids are worked out from the first, and zone numbers are checked against the count of the
// second.
void compile_map(const CampaignSource& source, Campaign& c) {
    const MapSource& m = source.map;
    refuse_impossible_cells(source);
    for (int32_t y = 0; y < m.height; ++y) {
        for (int32_t x = 0; x < m.width; ++x) {
            const size_t i = static_cast<size_t>(m.cell(x, y));
            auto tile = make_ref<Tile>();
            tile->type_id = m.surface[i];
            tile->country_id = m.owner.empty() ? 0 : m.owner[i];
            // Control is derived from the owner's parent, alignment and mobilization, so it can
            // differ from country_id. Overrides further down may replace it.
            tile->control_id = tile_control_id(facts_of(c, tile->country_id));
            tile->movement_cost = 1;
            // A land tile's outline is its four whole sides, along which country and weather borders
            // are drawn; open sea has none, so that storms may lie on it.
            if (tile->type_id != 2) tile->edge_id = 0xF0000;
            tile->index = m.tileset ? tile_frame(m, *m.tileset, x, y, tile->type_id) : tile->type_id - 1;
            c.tile_map->put(tile, x, y);
            // Holds the owner's id, not the control id derived above, and 0 for open sea.
            c.control_map->put(tile->type_id == 2 ? 0 : tile->country_id, x, y);
            // Terrain 0 in the grid means none. As a terrain id, 0 is a river, and those are laid
            // by lay_river in a layer of their own.
            if (!m.terrain.empty() && m.terrain[i] > 0) {
                auto terrain = make_terrain(m.terrain[i]);
                if (m.tileset) {
                    if (auto f = m.tileset->terrain.find(terrain->id); f != m.tileset->terrain.end()) {
                        terrain->index = f->second.value[static_cast<size_t>(spread(x, y, f->second.value.size()))];
                    }
                }
                c.terrain_map->put(terrain, x, y);
            }
            if (!m.weather.empty()) {
                const int32_t zone = m.weather[i];
                // Zones are numbered from 1, so with three zones defined 3 passes and 4 is
                // refused.
                if (zone > c.weather_zone_list->count()) {
                    throw SourceError(m.where, "weather zone " + std::to_string(zone) + " at " +
                                                   cell_text({x, y}) + " is not defined");
                }
                c.weather_map->put(zone, x, y);
            }
        }
    }
    // Roads and rails go into separate layers, so one cell can hold a piece of each and their
    // masks do not mix.
    for (const PathSource& p : m.roads) lay_path(m, p, 14, *c.road_map);
    for (const PathSource& p : m.rails) lay_path(m, p, 15, *c.rail_map);
    for (const PathSource& p : m.rivers) lay_river(m, p, *c.river_map);

    for (const ResourceSource& r : m.resources) {
        require_on_map(m, r.at, r.where, "resource");
        if (c.resource_map->item(r.at)) throw SourceError(r.where, "a second resource at " + cell_text(r.at));
        // Kinds count from 0 but the list from 1, hence the + 1: a port, kind 0, reads the first
        // entry. The resource starts at its full strength, which its attributes may then change.
        auto resource = make_resource(r.kind, c.resource_list->i_th(r.kind + 1)->max_strength);
        set_attributes(*resource, r.attributes, "a resource", FillScope::Plain);
        c.resource_map->put(resource, r.at);
    }
    for (const LabelSource& l : m.labels) {
        require_on_map(m, l.at, l.where, "label");
        if (c.text_map->item(l.at)) throw SourceError(l.where, "a second label at " + cell_text(l.at));
        auto label = make_ref<MapText>();
        label->font = make_ref<Font>();
        label->font->face_name = "Liberation Sans";
        label->font->size = 9;
        label->font->weight = 400;
        label->center_horizontal = true;
        label->center_vertical = true;
        // The font is a record of its own inside the label, so its table is filled separately and
        // the remaining attributes are gathered for the label. Defaults are set beforehand, so a
        // font table giving just a size keeps the face and weight.
        Attributes attributes;
        for (const auto& [k, v] : l.attributes) {
            if (k == "font") {
                set_attributes(*label->font, v.as_table().fields, "a font", FillScope::Plain);
            } else {
                attributes.emplace_back(k, v);
            }
        }
        set_attributes(*label, attributes, "a label", FillScope::Plain);
        c.text_map->put(label, l.at);
    }
    // Trench marks are fortification pieces of the trench layer; the defence rules read only the
    // resource layer, so a mark shows an old line without adding a fortification.
    lay_cell_objects(m, m.trenches, *c.trench_map, "trench", [&] {
        Ref<Resource> trench = make_resource(6, 0);
        trench->name = "Trench";
        if (m.tileset && m.tileset->trench) trench->index = *m.tileset->trench;
        return Ref<GameObject>(trench);
    });
    lay_cell_objects(m, m.symbols, *c.symbol_map, "symbol", [] { return Ref<GameObject>(make_ref<MapObject>()); });
    // Control overrides run before tile overrides, so where both set control_id for a cell the
    // tile override has the last word.
    for (const CellOverride& o : m.control) {
        require_on_map(m, o.at, o.where, "control override");
        if (o.attributes.size() != 1 || o.attributes[0].first != "country") {
            throw SourceError(o.where, "a control override gives 'at' and 'country'");
        }
        c.tile_map->item(o.at)->control_id = country_of(o.attributes[0].second);
    }
    for (const CellOverride& o : m.tiles) {
        require_on_map(m, o.at, o.where, "tile override");
        const bool sea = m.surface[static_cast<size_t>(m.cell(o.at.x, o.at.y))] == kSea;
        for (const auto& [key, value] : o.attributes) {
            // These range checks concern whole numbers; values of other kinds go on to
            // set_attributes unchecked here.
            if (value.kind != Node::Kind::Integer) continue;
            // As on a resource: a bit for each of the eight sides.
            if (key == "edge_id" && (value.integer < 0 || value.integer > 255))
                value.fail("edge_id " + std::to_string(value.integer) + " is outside 0..255");
            // Zero is let through because it means no country, which is what open sea has anyway.
            if (sea && (key == "country_id" || key == "control_id") && value.integer != 0)
                value.fail("cell " + cell_text(o.at) + " is open sea, which no country " +
                           (key == "country_id" ? "owns" : "controls"));
        }
        set_attributes(*c.tile_map->item(o.at), o.attributes, "a tile", FillScope::Plain);
    }
    // Comes after the tile overrides because it adds bits to edge_id, which an override may set;
    // the other way round, an override could wipe out a coastline just drawn.
    lay_coastlines(m, c);
}

namespace {

// Builds a unit in layers: defaults for its type, then what its country gives that type, then the
// source's own attributes. The attributes must stay last, or the country's values would overwrite
// them.
Ref<Unit> build_unit(const UnitSource& s, Campaign& c) {
    const Country& country = *c.country_array->item(s.country);
    Ref<Unit> unit = make_unit(s.type);
    unit->country_id = s.country;
    unit->control_id = unit_control_id(facts_of(c, s.country));
    // A deep copy, so that changing one unit's combat values does not alter the country's row and,
    // through it, other units of the type.
    unit->combat_target_info = deep_copy(country.combat_target_info->item(s.type));
    // Action points and strikes start from the country's combat row. They are read before the
    // unit's attributes are applied, so a later change to that row does not carry over into them.
    unit->action_points = unit->combat_target_info->ap;
    unit->strikes = unit->combat_target_info->srk;
    unit->cost = country.unit_build_info->cost_array->item(s.type);
    unit->index = unit_template_index(unit_template_set(country), s.type);
    set_attributes(*unit, s.attributes, "a unit", FillScope::Plain);
    if (!s.carries.empty()) {
        // The cast yields null for a unit that is not a transport, which is how carrying by other
        // units is caught.
        auto transport = unit.as<Transport>();
        if (!transport) throw SourceError(s.where, "only transports carry units");
        const UnitSource& cargo = s.carries.front();
        if (kUnitKinds[static_cast<size_t>(cargo.type)].type_id != 1) {
            throw SourceError(cargo.where, "a transport carries a land unit");
        }
        // Cargo is built by the same steps, with its own country and attributes. It hangs on the
        // transport and is not put on the map, so its placement is not looked at.
        transport->unit = build_unit(cargo, c);
    }
    return unit;
}

}  // namespace

// Builds each unit and files it by its placement: on the map now, in its country's initial units,
// or in the production list for arrival. Map and initial units must have a position and arrivals a
// date, as these are read without a test.
void compile_units(const CampaignSource& source, Campaign& c) {
    for (const UnitSource& s : source.units) {
        Ref<Unit> unit = build_unit(s, c);
        Country& country = *c.country_array->item(s.country);
        switch (s.placement) {
            case UnitSource::Placement::Map:
                require_on_map(source.map, *s.at, s.where, "unit");
                // One unit per cell holds for the unit map alone; initial units and arrivals go
                // into lists, where several may name the same cell.
                if (c.unit_map->item(*s.at)) throw SourceError(s.where, "a second unit at " + cell_text(*s.at));
                c.unit_map->put(unit, *s.at);
                break;
            case UnitSource::Placement::Initial:
                require_on_map(source.map, *s.at, s.where, "unit");
                country.initial_units_list->extend(DataMapEntry::make(unit, s.at->x, s.at->y));
                break;
            case UnitSource::Placement::Arrival:
                // An arrival may leave out its cell; the empty position is then passed on to the
                // production entry as it is.
                if (s.at) require_on_map(source.map, *s.at, s.where, "arrival");
                country.production_list->extend(ProductionStruct::make(unit, *s.date, s.max_research, s.at));
                break;
        }
    }
}

}  // namespace qz7::campaign::detail
