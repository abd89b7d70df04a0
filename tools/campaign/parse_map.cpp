// The [map] section (grids with their legends, paths, resources, labels, overrides) and the units.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

#include "tools/campaign/names.h"
#include "tools/campaign/parse_internal.h"

namespace qz7::campaign::detail {
namespace {

// The empty entry at 0 only shifts the others, so that land is 1, sea 2 and coast 3. joined_hint
// leaves it out of the message.
constexpr std::array<std::string_view, 4> kSurfaces{"", "land", "sea", "coast"};

// The cells lie row after row, with cell (x, y) at y * width + x. The place turns a cell back into
// its position in the source, for errors here and for the issues reported later.
struct Layer {
    std::vector<int32_t> cells;
    int32_t width = 0;
    int32_t height = 0;
    GridPlace place;
};

// Decodes one layer: every character of the grid must be in the legend, every row as wide as the
// first, and the size the map's when the map gives one.
Layer decode_layer(const Node& table, const std::string& layer, const std::function<int32_t(const Node&)>& value_of) {
    TableReader r(table);
    std::map<char, int32_t> legend;
    for (const auto& [symbol, value] : r.require("legend").as_table().fields) {
        if (symbol.size() != 1) value.fail("legend symbols are single characters, not '" + shown_text(symbol) + "'");
        legend[symbol[0]] = value_of(value);
    }
    const Node& grid = r.require("grid");
    r.finish();
    const std::string& text = grid.as_text();
    std::vector<std::string> rows;
    size_t start = 0;
    // The <= lets the text after the last line break count as a row too. "ab\ncd\n" gives "ab",
    // "cd" and an empty row, which is dropped below.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string row = text.substr(start, end - start);
        // Files with CRLF line ends leave a carriage return at the end of each row, which would
        // otherwise count as one more cell.
        if (!row.empty() && row.back() == '\r') row.pop_back();
        rows.push_back(row);
        start = end + 1;
    }
    // Only one empty row is dropped, the one a final line break leaves. A further blank line at
    // the end stays as a row of 0 cells and fails the width check. An empty text leaves no rows at
    // all.
    if (!rows.empty() && rows.back().empty()) rows.pop_back();
    const auto breaks = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    if (rows.empty()) grid.fail("the " + layer + " grid is empty");

    Layer out;
    out.place = GridPlace{grid.where, grid.end_line - grid.where.line > breaks};
    // A cell is one character of one byte: a letter of another script would count as several cells.
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        const std::string& row = rows[static_cast<size_t>(y)];
        // This pass comes before the width check, since a character of two bytes would otherwise
        // be reported as a row one cell too long. The cast is needed because char may be signed,
        // and then no char would reach 0x80.
        const auto wide = std::find_if(row.begin(), row.end(), [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; });
        if (wide != row.end()) {
            char byte[8];
            // Going through unsigned char first keeps the value in two hex digits; a negative char
            // widened directly would print as 0xFFFFFF.. and be cut off by the buffer.
            std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(*wide)));
            // Thrown directly rather than through grid.fail, so that the error points at the cell
            // and not at the start of the grid.
            throw SourceError(out.place.cell(static_cast<int32_t>(wide - row.begin()), y),
                              "row " + std::to_string(y) + " of the " + layer + " grid holds the byte " + byte +
                                  ", which is no ASCII character: a cell is one ASCII character of the legend");
        }
    }
    out.width = static_cast<int32_t>(rows[0].size());
    out.height = static_cast<int32_t>(rows.size());
    out.cells.assign(static_cast<size_t>(out.width) * rows.size(), 0);
    for (int y = 0; y < out.height; ++y) {
        const std::string& row = rows[static_cast<size_t>(y)];
        if (static_cast<int32_t>(row.size()) != out.width) {
            throw SourceError(out.place.cell(0, y),
                              "row " + std::to_string(y) + " of the " + layer + " grid has " +
                                  std::to_string(row.size()) + " cells, the first row " + std::to_string(out.width));
        }
        for (int x = 0; x < out.width; ++x) {
            auto it = legend.find(row[static_cast<size_t>(x)]);
            if (it == legend.end()) {
                throw SourceError(out.place.cell(x, y),
                                  "'" + std::string(1, row[static_cast<size_t>(x)]) + "' is not in the " + layer +
                                      " legend");
            }
            // With a width of 100, cell (3, 2) goes to index 203.
            out.cells[static_cast<size_t>(y * out.width + x)] = it->second;
        }
    }
    return out;
}

int32_t surface_value(const Node& n) {
    // code_of would let the unused 0 through, because its range is 0..3 for this list, so numbers
    // are checked here against 1..3.
    if (n.kind == Node::Kind::Integer) return n.as_int(1, 3);
    return code_of(n, kSurfaces, "surface (land, sea or coast)");
}
int32_t owner_value(const Node& n) { return country_of(n); }
int32_t terrain_value(const Node& n) {
    // Open ground has no entry in terrain_names, so "none" is caught before the lookup and stored
    // as -1; 0 would be "river".
    if (n.kind == Node::Kind::Text && n.text == "none") return -1;
    const int32_t t = code_of(n, terrain_names(), "terrain");
    // 1..13 runs from "forest" to "depression". It leaves out river (0), road (14) and rail (15),
    // which code_of has accepted by then.
    if (t < 1 || t > 13) n.fail("the terrain layer holds terrain 1..13; rivers, roads and rails are paths");
    return t;
}
int32_t weather_value(const Node& n) { return n.as_int(0, 1000); }

// Regions name whole provinces for the events' cell lists; the legend maps characters to names, and
// "none" marks cells of no region.
void parse_regions(const Node& table, MapSource& m) {
    std::vector<std::string>& names = m.region_names;
    // Regions are numbered from 1 in the order the legend is read, so code k belongs to
    // region_names[k - 1] and 0 means no region. Several characters may stand for "none", but a
    // region's name may have only one, as a second would give the same region two codes.
    Layer l = decode_layer(table, "regions", [&names](const Node& n) -> int32_t {
        const std::string& name = n.as_text();
        if (name == "none") return 0;
        for (size_t k = 0; k < names.size(); ++k) {
            if (names[k] == name) n.fail("region '" + shown_text(name) + "' has a second legend character");
        }
        names.push_back(name);
        return static_cast<int32_t>(names.size());
    });
    // The grid is compared with the map and never sets its size, so this has to run after the
    // layers of parse_map.
    if (l.width != m.width || l.height != m.height) {
        table.fail("the regions grid is " + std::to_string(l.width) + " x " + std::to_string(l.height) +
                   " cells; the map is " + std::to_string(m.width) + " x " + std::to_string(m.height));
    }
    m.regions = std::move(l.cells);
    m.grids["regions"] = l.place;
}

std::vector<PathSource> paths(const Node* list) {
    std::vector<PathSource> out;
    if (!list) return out;
    for (const Node& p : list->as_array()) out.push_back(PathSource{p.where, p.as_position_list()});
    return out;
}

MapPosition required_position(TableReader& r) { return r.require("at").as_position(); }

// Sheet frames count from 1; the first climate block of each sheet holds this many.
constexpr int32_t kTileFrames = 80;
constexpr int32_t kTerrainFrames = 208;
constexpr int32_t kResourceFrames = 100;

int32_t frame_in(const Node& n, int32_t block, std::string_view sheet) {
    const int32_t f = n.as_int();
    if (f < 1 || f > block) {
        n.fail("a " + std::string(sheet) + " frame is 1.." + std::to_string(block) +
               "; the climate blocks after it are chosen when the map is drawn");
    }
    return f;
}

// Takes one frame or an array of frames; an empty array is refused, so a list that is given holds
// at least one frame.
std::vector<int32_t> frames_in(const Node& n, int32_t block, std::string_view sheet) {
    std::vector<int32_t> out;
    if (n.is_array()) {
        for (const Node& f : n.as_array()) out.push_back(frame_in(f, block, sheet));
    } else {
        out.push_back(frame_in(n, block, sheet));
    }
    if (out.empty()) n.fail("give at least one frame");
    return out;
}

// A run of 16 masked frames must fit the block as a whole.
int32_t mask_run_in(const Node& n, int32_t block, std::string_view sheet) {
    const int32_t f = frame_in(n, block, sheet);
    // The run takes f to f + 15. In a block of 80 the last start that fits is 65, which ends at
    // 80; 66 would end at 81.
    if (f + 15 > block) n.fail("the 16 coast frames from " + std::to_string(f) + " pass the end of the first block");
    return f;
}

TilesetSource parse_tileset(const Node& table) {
    TableReader r(table);
    TilesetSource t;
    t.where = table.where;
    if (const Node* n = r.get("land")) t.land = frames_in(*n, kTileFrames, "tile");
    if (const Node* n = r.get("sea")) t.sea = frames_in(*n, kTileFrames, "tile");
    if (const Node* n = r.get("coast_land")) t.coast_land = mask_run_in(*n, kTileFrames, "tile");
    if (const Node* n = r.get("coast")) t.coast = mask_run_in(*n, kTileFrames, "tile");
    // The trench frame is checked against the block of the resource sheet, not the tile sheet as
    // the frames above.
    if (const Node* n = r.get("trench")) t.trench = frame_in(*n, kResourceFrames, "resource");
    if (const Node* n = r.get("terrain")) {
        for (const auto& [name, frames] : n->as_table().fields) {
            // The key is plain text, so a copy of its value is turned into a text node holding the
            // name. That lets terrain_value check it, and an error still points at the entry.
            // Since the node is text, a number used as key is looked up as a name and fails.
            Node key = frames;
            key.kind = Node::Kind::Text;
            key.text = name;
            const int32_t id = terrain_value(key);
            if (id < 0) frames.fail("open ground has no terrain frames");
            t.terrain[id] = Located<std::vector<int32_t>>{frames_in(frames, kTerrainFrames, "terrain"), frames.where};
        }
    }
    r.finish();
    return t;
}

std::vector<CellSource> cell_sources(const Node* list) {
    std::vector<CellSource> out;
    if (!list) return out;
    for (const Node& e : list->as_array()) {
        TableReader er(e);
        CellSource o;
        o.where = e.where;
        o.at = required_position(er);
        // find cannot come back empty here, because required_position has already failed if "at"
        // was not given. Keep this order.
        o.at_where = e.find("at")->where;
        o.attributes = rest_attributes(er);
        out.push_back(std::move(o));
    }
    return out;
}

}  // namespace

// Reads the size first, then the layers, and then what lies on the map. The grids come in the
// order of the layers array, and the regions follow once the size is settled.
void parse_map(const Node& table, CampaignSource& out) {
    MapSource& m = out.map;
    m.where = table.where;
    TableReader r(table);
    const Node* width = r.get("width");
    const Node* height = r.get("height");
    if (width) m.width = width->as_int(1, 4096);
    if (height) m.height = height->as_int(1, 4096);
    if (height) m.size_where = height->where;

    struct LayerSpec {
        const char* key;
        std::vector<int32_t>* cells;
        int32_t (*value_of)(const Node&);
    };
    const LayerSpec layers[] = {{"surface", &m.surface, surface_value},
                                {"owner", &m.owner, owner_value},
                                {"terrain", &m.terrain, terrain_value},
                                {"weather", &m.weather, weather_value}};
    // Stays empty while the size comes from width and height; the mismatch message uses this to
    // tell whether to blame the map size or an earlier grid.
    SourceLocation size_from;
    for (const LayerSpec& shape : layers) {
        const Node* n = r.get(shape.key);
        if (!n) continue;
        Layer l = decode_layer(*n, shape.key, shape.value_of);
        // A width of 0 means that no size is known yet, as a given one is at least 1. The first
        // grid present then sets the size and the later ones must match it.
        if (m.width == 0) {
            m.size_where = n->where;
            m.width = l.width;
            m.height = l.height;
            size_from = n->where;
        } else if (l.width != m.width || l.height != m.height) {
            const std::string from = size_from.file.empty() ? "the map size" : "the grid at " + size_from.text();
            n->fail("the " + std::string(shape.key) + " grid is " + std::to_string(l.width) + " x " +
                    std::to_string(l.height) + " cells; " + from + " gives " + std::to_string(m.width) + " x " +
                    std::to_string(m.height));
        }
        *shape.cells = std::move(l.cells);
        // Kept under the layer's key, by which Places::grid finds the source position of a cell
        // for an issue.
        m.grids[shape.key] = l.place;
    }
    // The other layers may be left out and their cells then stay empty; only the surface is
    // required.
    if (m.surface.empty()) table.fail("the map needs a surface grid");
    if (const Node* n = r.get("regions")) parse_regions(*n, m);

    m.rivers = paths(r.get("rivers"));
    m.roads = paths(r.get("roads"));
    m.rails = paths(r.get("rails"));
    if (const Node* list = r.get("resource")) {
        for (const Node& e : list->as_array()) {
            TableReader er(e);
            ResourceSource s;
            s.where = e.where;
            s.kind = code_of(er.require("kind"), resource_names(), "resource");
            s.at = required_position(er);
            s.at_where = e.find("at")->where;
            s.attributes = rest_attributes(er);
            m.resources.push_back(std::move(s));
        }
    }
    if (const Node* list = r.get("place")) {
        for (const Node& e : list->as_array()) {
            TableReader er(e);
            PlaceSource s;
            s.where = e.where;
            const Node& name = er.require("name");
            s.name = name.as_text();
            if (s.name.empty()) name.fail("a place needs a name");
            // Place names must be unique, and the error is put on the second use of the name.
            for (const PlaceSource& other : m.places) {
                if (other.name == s.name) name.fail("the place '" + shown_text(s.name) + "' is named twice");
            }
            s.at = required_position(er);
            er.finish();
            m.places.push_back(std::move(s));
        }
    }
    if (const Node* n = r.get("tileset")) m.tileset = parse_tileset(*n);
    m.labels = cell_sources(r.get("label"));
    m.trenches = cell_sources(r.get("trench"));
    m.symbols = cell_sources(r.get("symbol"));
    // Entries for the same cell are all kept, in source order. Places::cell_in goes through the
    // whole list, so an issue about such a cell points at the last of them.
    m.control = cell_sources(r.get("control"));
    m.tiles = cell_sources(r.get("tile"));
    m.coastlines = cell_sources(r.get("coastline"));
    r.finish();
}

namespace {

// owner is null for a unit listed on its own and points to the carrier's country for a carried
// one. A carried unit needs neither a country nor a cell, but it does need a type.
UnitSource parse_unit(const Node& e, UnitSource::Placement placement, const int32_t* owner) {
    TableReader r(e);
    UnitSource u;
    u.where = e.where;
    u.placement = placement;
    u.country = owner ? *owner : country_of(r.require("country"));
    u.type = unit_type_of(r.require("type"));
    // An arrival must have a date and may leave out its cell; a unit on the map must have a cell,
    // even when it is marked initial.
    if (placement == UnitSource::Placement::Arrival) {
        u.date = r.require("date").as_date();
        if (const Node* n = r.get("at")) u.at = n->as_position();
        if (const Node* n = r.get("max_research")) u.max_research = n->as_bool();
    } else if (owner == nullptr) {
        u.at = required_position(r);
        if (const Node* n = r.get("initial"); n && n->as_bool()) u.placement = UnitSource::Placement::Initial;
    }
    if (const Node* carried = r.get("carries")) {
        // The call repeats for a unit that is itself carrying another. u.country has to be set
        // before this point, since the carried unit takes its country from it.
        u.carries.push_back(parse_unit(*carried, UnitSource::Placement::Map, &u.country));
    }
    u.attributes = rest_attributes(r);
    return u;
}

}  // namespace

// Units keep their source order, with the arrivals after them. Places::country relies on that
// order: it finds "initial unit 2" of a country by counting that country's initial units from the
// front.
void parse_units(const Node* units, const Node* arrivals, CampaignSource& out) {
    if (units) {
        for (const Node& e : units->as_array()) out.units.push_back(parse_unit(e, UnitSource::Placement::Map, nullptr));
    }
    if (arrivals) {
        for (const Node& e : arrivals->as_array()) {
            out.units.push_back(parse_unit(e, UnitSource::Placement::Arrival, nullptr));
        }
    }
}

}  // namespace qz7::campaign::detail
