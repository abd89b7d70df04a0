/*
 * Turns a campaign's victory events into a parchment picture, in two steps. The layout step makes
 * markers and text blocks from the events, finds free room for the marker names on the map, and
 * pours the blocks into two columns, trying taller pictures until they fit. The drawing step then
 * paints the finished boxes at the height the layout settled on. Both steps take the map's
 * position and cell size from the same geometry function, so markers fall on the tiles painted
 * under them. Text or names that cannot be fitted end in std::runtime_error rather than in a
 * picture with parts left out.
 */
#include "tools/assetgen/victory_picture.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <stdexcept>

#include "tools/assetgen/victory_text.h"

namespace qz7::assetgen {

namespace {

constexpr ColorRef kParchment = rgb(212, 198, 158);
constexpr ColorRef kInk = rgb(44, 38, 26);
constexpr ColorRef kFrame = rgb(70, 72, 52);
constexpr ColorRef kSea = rgb(72, 100, 136);
constexpr ColorRef kNeutralLand = rgb(176, 168, 126);
constexpr ColorRef kAxisLand = rgb(142, 146, 160);
constexpr ColorRef kAlliedLand = rgb(190, 142, 112);

// The map on the left, the conditions on the right, the end of the war below them both, and the band
// the close button is drawn on.
constexpr int kMargin = 20;
// Also the top of the text column beside the map, so the two start level.
constexpr int kMapTop = 60;
constexpr int kMapWidth = 360;
constexpr int kMapHeight = 220;
// 20 + 360 + 16 = 396, which leaves the column beside the map 640 - 396 - 20 = 224 pixels.
constexpr int kTextLeft = kMargin + kMapWidth + 16;
constexpr int kButtonBand = victory_picture_button_band;
// The distance from one line's top to the next, and also the step by which the layout raises the
// picture's height.
constexpr int kLine = 11;
// A line of text covers its letters' descenders below the font's height.
constexpr int kTextBoxHeight = 10;
constexpr ColorRef kHalo = rgb(240, 232, 200);

// Any alignment other than 1 and 2 is neutral, including the 0 that draw_map starts from when a
// tile has no owner to ask.
ColorRef land_color(int32_t alignment) {
    return alignment == 1 ? kAxisLand : alignment == 2 ? kAlliedLand : kNeutralLand;
}

std::string country_name(const std::vector<std::string>& names, int32_t id) {
    if (id >= 0 && static_cast<size_t>(id) < names.size() && !names[static_cast<size_t>(id)].empty())
        return names[static_cast<size_t>(id)];
    return "country " + std::to_string(id);
}

// The name of the resource at the place, or its cell.
std::string place_name(const Campaign& c, const MapPosition& p) {
    // The cell is checked before it is read. A cell without a resource, or with a nameless one,
    // falls through to its coordinates, so the result is never empty.
    if (c.resource_map->valid(p.x, p.y)) {
        const Ref<Resource> r = c.resource_map->item(p.x, p.y);
        if (r && !r->name.empty()) return r->name;
    }
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

// One part stands alone, two give "A and B", three give "A, B and C"; an empty list gives an empty
// string.
std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += i + 1 == parts.size() ? " and " : ", ";
        out += parts[i];
    }
    return out;
}

// The lines of the text at most width pixels wide, broken between words.
std::vector<std::string> wrapped(const std::string& text, int width) {
    std::vector<std::string> lines;
    // Reading word by word drops leading blanks and shrinks runs of white space to one space. Text
    // without words gives no lines.
    std::istringstream words(text);
    std::string line, word;
    while (words >> word) {
        const std::string longer = line.empty() ? word : line + " " + word;
        // An empty line takes its word whatever its width, so a single word wider than the column
        // stands on its own line and overruns it instead of being cut or looping.
        if (!line.empty() && text_width(longer) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<MapPosition> places_of(const VictoryEvent& e) {
    std::vector<MapPosition> out;
    // Only a list of map positions names places; for any other content, or none, the result is
    // empty and the event counts as having no places.
    if (const Ref<List<MapPosition>> cells = e.list.as<List<MapPosition>>())
        for (const MapPosition& p : *cells) out.push_back(p);
    return out;
}

MapPosition cell_centre(const VictoryMapGeometry& g, const MapPosition& p) {
    // Odd columns sit half a cell lower. With left 20, top 60 and cell 7, the cell 3,2 has its
    // centre at x = 20 + 21 + 3 = 44 and y = 60 + 14 + 3 + 3 = 80.
    return {g.left + p.x * g.cell + g.cell / 2,
            g.top + p.y * g.cell + (p.x % 2 != 0 ? g.cell / 2 : 0) + g.cell / 2};
}

void draw_map(Bitmap& b, const Campaign& c, const VictoryMapGeometry& g) {
    const Map<Ref<Tile>>& tiles = *c.tile_map;
    const int w = tiles.width(), h = tiles.height();
    // The extra half cell in the height takes the lowered odd columns. The frame lies two pixels
    // outside the sea on each side, so it covers no tile.
    frame_rect(b, g.left - 2, g.top - 2, w * g.cell + 4, h * g.cell + g.cell / 2 + 4, kFrame, 2);
    fill_rect(b, g.left, g.top, w * g.cell, h * g.cell + g.cell / 2, kSea);
    for (int32_t x = 0; x < w; ++x) {
        for (int32_t y = 0; y < h; ++y) {
            const Ref<Tile> t = tiles.item(x, y);
            // Missing tiles and those of type 2 are not painted; the sea filled in beforehand
            // shows there.
            if (!t || t->type_id == 2) continue;
            int32_t alignment = 0;
            // The country number is checked before the lookup, and an empty entry is allowed for
            // too; in both cases the land stays neutral.
            if (c.country_array->valid_index(t->country_id))
                if (const Ref<Country> owner = c.country_array->item(t->country_id))
                    alignment = owner->alignment;
            fill_rect(b, g.left + x * g.cell, g.top + y * g.cell + (x % 2 != 0 ? g.cell / 2 : 0), g.cell,
                      g.cell, land_color(alignment));
        }
    }
}

// What the event asks, one sentence a condition.
std::vector<std::string> conditions_of(const Campaign& c, const VictoryEvent& e,
                                       const std::vector<std::string>& names) {
    // The order of the sentences is fixed: places, then national morale, then the date.
    std::vector<std::string> out;
    std::vector<std::string> places;
    for (const MapPosition& p : places_of(e)) places.push_back(place_name(c, p));
    if (!places.empty()) out.push_back("Hold " + joined(places) + ".");
    if (e.national_morale_trigger_list) {
        for (const Ref<NationalMoraleTriggerStruct>& t : *e.national_morale_trigger_list) {
            // An entry for country 0 asks for nothing and gets no sentence.
            if (t->country_id == 0) continue;
            const std::string pct = std::to_string(t->percentage) + "%";
            out.push_back(
                country_name(names, t->country_id) + "'s national morale " +
                (t->above ? "at " + pct + " of its start or more." : "below " + pct + " of its start."));
        }
    }
    // A date on or before the campaign's start restricts nothing, so it is not mentioned.
    if (e.date > c.start_date) out.push_back("From " + long_date_text(e.date) + ".");
    // Keeps the result from being empty, so every victory's name has at least one line under it.
    if (out.empty()) out.push_back("No condition: the first end of turn decides.");
    return out;
}

}  // namespace

// Everything but alignment 1 gets the second colour; unlike the land, markers have no neutral
// shade.
ColorRef victory_marker_color(int32_t alignment) {
    return alignment == 1 ? rgb(34, 46, 96) : rgb(150, 28, 24);
}

VictoryMapGeometry victory_map_geometry(const Campaign& campaign) {
    // At least 1, so that an empty map does not divide by zero below.
    const int w = std::max(1, campaign.tile_map->width());
    const int h = std::max(1, campaign.tile_map->height());
    VictoryMapGeometry g;
    // The height must hold h cells and the half cell of the odd columns, so cell * (2h + 1) / 2
    // may not pass 220. For 40 by 30 tiles the width allows 360 / 40 = 9 and the height 440 / 61 =
    // 7; the cell becomes 7, and the map takes 280 by 213 pixels.
    g.cell = std::max(1, std::min(kMapWidth / w, (kMapHeight * 2) / (2 * h + 1)));
    // Centres the map in its 360 pixels: one 280 wide starts at 20 + 40 = 60.
    g.left = kMargin + (kMapWidth - w * g.cell) / 2;
    g.top = kMapTop;
    return g;
}

namespace {

struct PictureBox {
    int x0, y0, x1, y1;  // right and bottom exclusive
    // As right and bottom are exclusive, boxes that merely touch do not overlap.
    bool overlaps(const PictureBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool inside(const PictureBox& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
};

// One pixel larger on each side than the text, which is exactly the light rectangle painted behind
// a label. Change the two together, or labels may paint over their neighbours.
PictureBox box_of(const VictoryPictureText& t) { return {t.x - 1, t.y - 1, t.x + t.width + 1, t.y + t.height + 1}; }

int map_bottom_of(const Campaign& c, const VictoryMapGeometry& g) {
    // Four pixels below the last cell's edge, which clears the frame. place_labels takes the same
    // 4 off again to get back to the map's own edge.
    return g.top + c.tile_map->height() * g.cell + g.cell / 2 + 4;
}

// A block of lines that stays together in one column: an event's name and its conditions.
struct VictoryBlock {
    std::string name;
    std::vector<std::string> conditions;
    ColorRef color = 0;
    int32_t alignment = 0;
    // The first victory of the second side: its list opens a column of its own where the columns allow.
    bool opens_side = false;
};

// The blocks with the other side's victories first, each side's in its own order: the longer list may fit
// the column beside the map where it does not fit the one under it.
std::vector<VictoryBlock> sides_swapped(const std::vector<VictoryBlock>& blocks) {
    // Works on a copy, because the layout still needs the original order for its other attempts.
    std::vector<VictoryBlock> out = blocks;
    if (out.empty()) return out;
    const int32_t first = out.front().alignment;
    // The partition is stable, which keeps each side's victories in campaign order: alignments 1,
    // 1, 2 become 2, 1, 1.
    std::stable_partition(out.begin(), out.end(), [&](const VictoryBlock& b) { return b.alignment != first; });
    // The copied flags belong to the old order and must be worked out anew. In 2, 1, 1 only the
    // second block opens a side; with a single side no block does.
    for (size_t i = 0; i < out.size(); ++i) out[i].opens_side = i > 0 && out[i].alignment != out[i - 1].alignment;
    return out;
}

// Columns carry no bottom of their own, since pour ends them all at the same height.
struct TextColumn {
    int x, top, width;
};

// The lines of the blocks poured into the columns in turn, each block whole in one column; false when
// they do not fit above bottom.
bool pour(const std::vector<VictoryBlock>& blocks, const std::vector<TextColumn>& columns, int bottom,
          bool sides_apart, std::vector<VictoryPictureText>& out) {
    // The column index and y only move forward, so a short block never goes back to fill room left
    // in an earlier column. On failure out keeps the blocks poured so far; callers pass a fresh
    // vector for each attempt.
    size_t column = 0;
    int y = columns.empty() ? bottom : columns[0].top;
    for (const VictoryBlock& block : blocks) {
        // A column that is still empty is used as it stands; moving on from it would waste it. If
        // the side opens in the last column after other text, the index runs past the end and the
        // pour fails below.
        if (sides_apart && block.opens_side && column < columns.size() && y != columns[column].top) {
            ++column;
            if (column < columns.size()) y = columns[column].top;
        }
        for (;;) {
            // Also ends the loop for a block too tall for every column that is left.
            if (column >= columns.size()) return false;
            const TextColumn& c = columns[column];
            // The lines are wrapped again for each column tried, because the widths differ: 224
            // pixels beside the map, 360 under it.
            std::vector<VictoryPictureText> lines;
            int ly = y;
            for (const std::string& line : wrapped(block.name, c.width - 12)) {
                // The indent of 12 leaves room for the coloured square. lines.empty() is evaluated
                // before the line is added, so it is true for the name's first line alone.
                lines.push_back({c.x + 12, ly, text_width(line), kTextBoxHeight, line, block.color, lines.empty()});
                ly += kLine;
            }
            for (const std::string& condition : block.conditions)
                for (const std::string& line : wrapped(condition, c.width - 12)) {
                    lines.push_back({c.x + 12, ly, text_width(line), kTextBoxHeight, line, kInk});
                    ly += kLine;
                }
            // ly is already one step past the last line, so its box ends at ly - 11 + 10. Three
            // lines from 60 leave ly at 93 and end at 92.
            if (ly - kLine + kTextBoxHeight <= bottom) {
                out.insert(out.end(), lines.begin(), lines.end());
                // Half a line, 5 pixels, separates one block from the next.
                y = ly + kLine / 2;
                break;
            }
            // The whole block is tried again at the top of the next column; the lines built for
            // this one are discarded.
            ++column;
            if (column < columns.size()) y = columns[column].top;
        }
    }
    return true;
}

// The names of the places beside their markers where they cover no other name or marker, else set away
// with a leader line; all inside the map.
void place_labels(const Campaign& c, const VictoryMapGeometry& g, const std::vector<std::string>& names,
                  VictoryPictureLayout& layout) {
    const PictureBox map{g.left, g.top, g.left + c.tile_map->width() * g.cell, map_bottom_of(c, g) - 4};
    // The boxes of all markers are taken before the first name is set, so that a name cannot cover
    // a marker whose own turn comes later. Each box is 15 pixels square, a pixel more all round
    // than the drawn halo of radius 6.
    std::vector<PictureBox> taken;
    for (const VictoryPictureLayout::Marker& m : layout.markers)
        taken.push_back({m.at.x - 7, m.at.y - 7, m.at.x + 8, m.at.y + 8});
    const int h = text_height();
    for (size_t i = 0; i < layout.markers.size(); ++i) {
        VictoryPictureLayout::Marker& m = layout.markers[i];
        const int w = text_width(names[i]);
        // The order is the preference: right, left, then the four corners, all close enough to
        // need no line.
        std::vector<std::pair<MapPosition, bool>> candidates{
            {{m.at.x + 9, m.at.y - h / 2}, false},      {{m.at.x - 9 - w, m.at.y - h / 2}, false},
            {{m.at.x + 6, m.at.y - 8 - h}, false},      {{m.at.x + 6, m.at.y + 8}, false},
            {{m.at.x - 6 - w, m.at.y - 8 - h}, false},  {{m.at.x - 6 - w, m.at.y + 8}, false}};
        // Farther places, above and below by turns and up to eight rows away, at four horizontal
        // offsets each. They are marked to get a leader line.
        for (int step = 1; step <= 8; ++step)
            for (const int dy : {-step * (h + 6), step * (h + 6)})
                for (const int dx : {18, -18 - w, 36, -36 - w})
                    candidates.push_back({{m.at.x + dx, m.at.y + dy - h / 2}, true});
        VictoryPictureText label{candidates[0].first.x, candidates[0].first.y, w, h, names[i], kInk};
        bool placed = false;
        for (const auto& [at, leader] : candidates) {
            VictoryPictureText t{at.x, at.y, w, h, names[i], kInk};
            const PictureBox b = box_of(t);
            // The first candidate wholly inside the map and free of every taken box wins. Names
            // are set in marker order, so earlier markers have the wider choice.
            if (!b.inside(map)) continue;
            if (std::any_of(taken.begin(), taken.end(), [&](const PictureBox& o) { return b.overlaps(o); })) continue;
            label = t;
            m.leader = leader;
            placed = true;
            break;
        }
        // A name without room stops the picture; it is neither dropped nor laid over another.
        if (!placed)
            throw std::runtime_error(c.name + ": no room on the victory conditions map for the name of " + names[i]);
        // The leader ends at the label's side facing the marker, at mid-height. For a marker at x
        // = 100 and a label 40 wide at 42, the label's middle, 62, lies to the left, so the anchor
        // is its right edge, 82.
        m.label_anchor = {label.x + w / 2 < m.at.x ? label.x + w : label.x - 1, label.y + h / 2};
        taken.push_back(box_of(label));
        layout.labels.push_back(label);
    }
}

}  // namespace

// The map hangs from a fixed top, so markers and names are settled once; only the text columns are
// tried at several heights.
VictoryPictureLayout victory_picture_layout(const Campaign& campaign, const std::vector<std::string>& country_names) {
    VictoryPictureLayout layout;
    const VictoryMapGeometry g = victory_map_geometry(campaign);
    const int map_bottom = map_bottom_of(campaign, g);

    // Each place once, however many victories name it.
    std::vector<std::string> place_names;
    std::vector<VictoryBlock> blocks;
    int32_t previous_alignment = 0;
    for (const Ref<VictoryEvent>& e : *campaign.victory_event_list) {
        for (const MapPosition& p : places_of(*e)) {
            // A place outside the map gets no marker, though the event's sentence still lists it.
            if (!campaign.tile_map->valid(p.x, p.y)) continue;
            const MapPosition at = cell_centre(g, p);
            // Different cells have different centres, so comparing pixels is as good as comparing
            // cells. The first event that names a place decides its marker's colour.
            if (std::any_of(layout.markers.begin(), layout.markers.end(),
                            [&](const auto& m) { return m.at.x == at.x && m.at.y == at.y; }))
                continue;
            // markers and place_names grow together, as place_labels pairs them by index. The
            // anchor starts at the marker itself and is set once the label has its place.
            layout.markers.push_back({at, at, e->alignment, false});
            place_names.push_back(place_name(campaign, p));
        }
        // The first block opens no side, since there is nothing before it to be kept apart from.
        const bool opens_side = !blocks.empty() && e->alignment != previous_alignment;
        blocks.push_back({e->name, conditions_of(campaign, *e, country_names), victory_marker_color(e->alignment),
                          e->alignment, opens_side});
        previous_alignment = e->alignment;
    }
    place_labels(campaign, g, place_names, layout);

    const std::vector<std::string> end = wrapped(
        "The first side to meet the conditions of one of its victories wins the war; "
        "otherwise the war ends in a stalemate on " + long_date_text(campaign.end_date) + ".",
        victory_picture_width - 2 * kMargin);
    // Beside the map, then under it and its legend.
    const std::vector<TextColumn> columns{{kTextLeft, kMapTop, victory_picture_width - kTextLeft - kMargin},
                                      {kMargin, map_bottom + 26, kMapWidth}};
    // Each side's victories read down a column of their own, in the campaign's order of the sides or else
    // the other side's beside the map; only lists too long for either run on from one side's into the
    // other's.
    const std::vector<VictoryBlock> swapped = sides_swapped(blocks);
    // Holds references to blocks and swapped, which must both outlive the loop below.
    const struct {
        const std::vector<VictoryBlock>& blocks;
        bool sides_apart;
    } ways[] = {{blocks, true}, {swapped, true}, {blocks, false}};
    // Every height is tried for one arrangement before the next, so a taller picture with the
    // sides apart is preferred to a lower one with them run together. Heights go 440, 451 and on
    // up to 693, the last step within 700.
    for (const auto& way : ways)
        for (int height = victory_picture_height; height <= victory_picture_max_height; height += kLine) {
            // The closing sentence is set upward from the button band. With two lines at height
            // 440 it starts at 440 - 76 - 8 - 22 = 334, and the blocks must end by 328.
            const int end_top = height - kButtonBand - 8 - static_cast<int>(end.size()) * kLine;
            // New for each attempt, as a failed pour leaves lines behind.
            std::vector<VictoryPictureText> lines;
            if (!pour(way.blocks, columns, end_top - 6, way.sides_apart, lines)) continue;
            int ey = end_top;
            for (const std::string& line : end) {
                lines.push_back({kMargin, ey, text_width(line), kTextBoxHeight, line, kInk});
                ey += kLine;
            }
            layout.height = height;
            layout.lines = std::move(lines);
            return layout;
        }
    throw std::runtime_error(campaign.name + ": its victory conditions do not fit a picture of " +
                             std::to_string(victory_picture_max_height) + " pixels");
}

Bitmap victory_conditions_picture(const Campaign& campaign, const std::vector<std::string>& country_names) {
    const VictoryPictureLayout layout = victory_picture_layout(campaign, country_names);
    Bitmap b(victory_picture_width, layout.height, kParchment);
    // Dividing the coordinates by 3 gives nine neighbouring pixels the same noise, so the paper's
    // speckles are 3 by 3 blocks.
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (noise(97, x / 3, y / 3) < 40) b.set_pixel(x, y, shade(kParchment, 96));
    frame_rect(b, 0, 0, b.width(), b.height(), kFrame, 3);
    frame_rect(b, 6, 6, b.width() - 12, b.height() - 12, shade(kFrame, 140), 1);
    draw_text_centered(b, 0, 14, b.width(), 20, "Victory Conditions", kInk, 2);
    draw_text_centered(b, 0, 38, b.width(), 12, campaign.name, kInk);

    // Worked out again from the same campaign, so it equals the geometry the markers were laid out
    // with.
    const VictoryMapGeometry g = victory_map_geometry(campaign);
    draw_map(b, campaign, g);
    const int map_bottom = map_bottom_of(campaign, g);
    // The legend under the map.
    int lx = kMargin;
    for (const auto& [color, text] : {std::pair{kAxisLand, "Axis"}, std::pair{kAlliedLand, "Allied"},
                                      std::pair{kNeutralLand, "Neutral"}}) {
        fill_rect(b, lx, map_bottom + 8, 12, 8, color);
        frame_rect(b, lx, map_bottom + 8, 12, 8, kFrame);
        draw_text(b, lx + 16, map_bottom + 9, text, kInk);
        // 16 pixels for the swatch and its gap, the word itself, and 8 before the next entry.
        lx += 24 + text_width(text);
    }

    // Leaders come first, so that the discs and label boxes painted afterwards cover their ends.
    for (const VictoryPictureLayout::Marker& m : layout.markers)
        if (m.leader) draw_line(b, m.at.x, m.at.y, m.label_anchor.x, m.label_anchor.y, kInk);
    for (const VictoryPictureLayout::Marker& m : layout.markers) {
        // The light disc has to go first: the smaller coloured one on top leaves a ring two pixels
        // wide that sets it off from the land.
        fill_circle(b, m.at.x, m.at.y, 6, kHalo);
        fill_circle(b, m.at.x, m.at.y, 4, victory_marker_color(m.alignment));
    }
    for (const VictoryPictureText& t : layout.labels) {
        fill_rect(b, t.x - 1, t.y - 1, t.width + 2, t.height + 2, kHalo);
        draw_text(b, t.x, t.y, t.text, kInk);
    }
    // The closing lines leave opens_block false and get no square; the square fills the indent
    // that pour left before each name.
    for (const VictoryPictureText& t : layout.lines) {
        // An event's name has its side's square before it.
        if (t.opens_block) fill_rect(b, t.x - 12, t.y + 1, 8, 8, t.color);
        draw_text(b, t.x, t.y, t.text, t.color);
    }
    // The band of the dialog's close button, 58 pixels above the picture's lower edge; the button brings
    // its own caption.
    fill_rect(b, 3, b.height() - kButtonBand, b.width() - 6, kButtonBand - 3, shade(kParchment, 88));
    return b;
}

}  // namespace qz7::assetgen
