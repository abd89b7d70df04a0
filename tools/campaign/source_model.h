#pragma once
// The campaign source after parsing: plain structures with names resolved to codes, map grids decoded
// cell by cell, and every value still carrying its place in the source. Record attributes that the
// source gives by their documented names travel as `Attributes`; the compiler sets them on the records
// by name, so the format needs no second list of field names.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/values.h"
#include "tools/campaign/source_node.h"

namespace qz7::campaign {

// Attribute name and value, in source order. Names of countries, alignments, unit and target types
// are already numbers here; colours given as [r, g, b] are already packed.
using Attributes = std::vector<NodeField>;

template <class T>
struct Located {
    T value{};
    SourceLocation where;
};

struct WeatherZoneSource {
    SourceLocation where;
    std::string name;
    int32_t climate = 0;
    std::vector<int32_t> adjacent;
    SourceLocation adjacent_where;  // the list, or the zone when it gives none
    // Rows 1-4 the seasons, 5-8 the fixed periods (1 May-20 Jun, 21 Sep-20 Oct, 1-20 Dec, 1-20 Mar);
    // row 0 unused. Rows not given stay all zero.
    std::array<std::vector<int32_t>, 9> ground;   // clear, mud, frozen
    std::array<std::vector<int32_t>, 9> weather;  // clear, rain/fog, snow, sandstorms
    std::array<std::vector<int32_t>, 9> sea;      // calm, storms, ice
};

struct BuildSource {
    SourceLocation where;
    std::optional<int32_t> cost, limit, delay;
    std::optional<Date> from;  // production date of the type
    std::optional<std::vector<std::string>> names;
};

struct HqSource {
    SourceLocation where;
    std::string name;
    int32_t rating = 0;
};

struct ResearchCategorySource {
    SourceLocation where;
    std::optional<int32_t> cost, level, max_level, chits, max_chits;
    std::optional<float> increment, combat_increment;
};

struct ResearchSource {
    Attributes attributes;  // the plain attributes of the research record
    std::optional<std::vector<int32_t>> progression;
    std::map<int32_t, ResearchCategorySource> categories;
    // By list entry: unit type + 1 (types 0..20), resource type + 22.
    std::map<int32_t, Located<std::array<int32_t, 3>>> upgrades;
    std::map<int32_t, Located<std::array<int32_t, 3>>> upgrade_disables;
};

struct DiplomacySource {
    Attributes attributes;
    std::map<int32_t, Located<int32_t>> chits;  // by country id 1..65
};

struct CountrySource {
    int32_t id = 0;
    SourceLocation where;
    Attributes attributes;  // plain attributes of the country record (alignment, mobilization, mpp ...)
    std::optional<std::vector<MapPosition>> capitals, industrial_centers, supply_centers;
    SourceLocation capitals_where, industrial_centers_where, supply_centers_where;
    std::vector<Located<int32_t>> at_war;  // war at start, entries of 100 both ways
    std::optional<Located<std::string>> combat_template;
    std::map<int32_t, BuildSource> build;  // by unit type
    std::optional<std::vector<HqSource>> hq;
    ResearchSource research;
    DiplomacySource diplomacy;
};

// A unit as the source gives it: where it goes, its type and owner, and its other attributes.
struct UnitSource {
    enum class Placement { Map, Initial, Arrival };
    SourceLocation where;
    Placement placement = Placement::Map;
    int32_t country = 0;
    int32_t type = 0;
    std::optional<MapPosition> at;  // required on the map and for initial units
    std::optional<Date> date;       // arrivals
    bool max_research = false;      // arrivals
    Attributes attributes;
    std::vector<UnitSource> carries;  // a transport's land unit (at most one)
};

// A path of neighbouring cells (roads, rails) or one river edge between two neighbours.
struct PathSource {
    SourceLocation where;
    std::vector<MapPosition> cells;
};

struct ResourceSource {
    SourceLocation where;
    int32_t kind = 0;  // resource id 0..7
    MapPosition at;
    SourceLocation at_where;
    Attributes attributes;  // name, strength, level, edge_id, destroy_on_overrun ...
};

// A named cell without a resource (a ridge, a pass, a stretch of sea), which events name like a
// resource's place.
struct PlaceSource {
    SourceLocation where;
    std::string name;
    MapPosition at;
};

// Something given for one cell: a label (text, font = {...}, color ...), an override (control:
// `country`; tile: `edge_id`, `movement_cost`), a trench mark or a map symbol.
struct CellSource {
    SourceLocation where;
    MapPosition at;
    SourceLocation at_where;
    Attributes attributes;
};
using LabelSource = CellSource;
using CellOverride = CellSource;

// Frames (from 1) of the map's own sprite sheets. Only the first block of each sheet is named here:
// the map painter adds the climate and season blocks itself (+80 per block for tiles, +208 for
// terrain, +100 for resource-sheet pieces such as trenches), so a frame past the first block would
// show another climate's picture.
struct TilesetSource {
    SourceLocation where;
    std::vector<int32_t> land, sea;  // plain cells, spread over the map by position
    std::optional<int32_t> coast_land;  // first of 16: land cells by their water sides (NE 1, SE 2, SW 4, NW 8)
    std::optional<int32_t> coast;       // first of 16: land-and-water cells, the same masks
    std::map<int32_t, Located<std::vector<int32_t>>> terrain;  // terrain id -> frames
    std::optional<int32_t> trench;      // resource-sheet frame of a trench mark
};

// Where a grid's text stands, to name the place of one of its cells.
struct GridPlace {
    SourceLocation where;  // the grid string
    // The rows of a multi-line string start on the line after its opening quotes (TOML drops that
    // first line break); a one-line string starts after its three quotes.
    bool first_break_dropped = false;

    SourceLocation cell(int32_t x, int32_t y) const {
        SourceLocation at = where;
        if (first_break_dropped) {
            at.line += 1 + y;
            at.column = x + 1;
        } else {
            at.line += y;
            at.column = y == 0 ? at.column + 3 + x : x + 1;
        }
        return at;
    }
};

struct MapSource {
    SourceLocation where;
    int32_t width = 0;
    int32_t height = 0;
    SourceLocation size_where;  // what gave the size: the height, or the first grid
    // Row-major cells (y * width + x). Layers a source leaves out are empty vectors.
    std::vector<int32_t> surface;  // tile type: 1 land, 2 sea, 3 land and water
    std::vector<int32_t> owner;    // country id
    std::vector<int32_t> terrain;  // terrain id 1..13, or -1 for none
    std::vector<int32_t> weather;  // weather zone, 0 none
    std::vector<int32_t> regions;  // index into region_names from 1, 0 none
    std::vector<std::string> region_names;  // the legend's names; region k is region_names[k - 1]
    std::map<std::string, GridPlace, std::less<>> grids;  // by layer: "surface", "owner", "terrain" ...
    std::vector<PathSource> rivers, roads, rails;
    std::vector<ResourceSource> resources;
    std::vector<PlaceSource> places;
    std::vector<LabelSource> labels;
    std::vector<CellOverride> control;
    std::vector<CellOverride> tiles;
    // Coasts drawn inside single cells: `at` and `closes`, the sides whose land steps the water cuts.
    std::vector<CellSource> coastlines;
    std::optional<TilesetSource> tileset;
    std::vector<CellSource> trenches, symbols;

    int32_t cell(int32_t x, int32_t y) const { return y * width + x; }
    bool contains(const MapPosition& p) const { return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height; }
};

struct EventSource {
    SourceLocation where;
    std::string list;  // the campaign list it goes to, e.g. "war_entry_event_list"
    Attributes attributes;
};

struct CampaignSource {
    SourceLocation where;
    SourceLocation campaign_where, economy_where, morale_where;  // the tables [campaign], [economy], [morale]
    Attributes campaign;  // plain attributes of the campaign record
    std::optional<Located<int32_t>> first_side;  // alignment 1 or 2: sets axis_turn and axis_started
    std::optional<Attributes> economy;
    std::optional<Attributes> morale;

    std::map<int32_t, Located<int32_t>> movement_cost;  // list entry -> value
    std::map<int32_t, Located<float>> combat;           // list entry -> value
    std::map<int32_t, Located<Attributes>> terrain_defence;  // list entry 1..23
    std::map<int32_t, Located<Attributes>> resource_values;  // resource id
    std::map<int32_t, Located<Attributes>> damage;           // list entry 1..7
    std::map<int32_t, Located<Attributes>> reinforce;        // unit type; -1 = the row for types not given
    std::optional<std::vector<int32_t>> text_colors;
    std::map<std::string, std::map<int32_t, Located<Attributes>>> combat_templates;  // set -> unit type

    std::vector<WeatherZoneSource> weather_zones;
    std::map<int32_t, CountrySource> countries;
    MapSource map;
    std::vector<UnitSource> units;
    std::vector<EventSource> events;
    std::map<std::string, Located<int32_t>> decisions;  // named decision variables 1..1000
};

}  // namespace qz7::campaign
