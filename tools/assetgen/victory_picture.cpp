#include "tools/assetgen/victory_picture.h"

#include <algorithm>
#include <array>
#include <sstream>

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
constexpr int kMapTop = 60;
constexpr int kMapWidth = 360;
constexpr int kMapHeight = 220;
constexpr int kTextLeft = kMargin + kMapWidth + 16;
constexpr int kButtonBand = 76;
constexpr int kLine = 11;

const std::array<const char*, 12> kMonths{"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};

std::string date_text(const Date& d) {
    return std::to_string(d.day()) + " " + kMonths[static_cast<size_t>(std::clamp(d.month(), 1, 12) - 1)] +
           " " + std::to_string(d.year());
}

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
    if (c.resource_map->valid(p.x, p.y)) {
        const Ref<Resource> r = c.resource_map->item(p.x, p.y);
        if (r && !r->name.empty()) return r->name;
    }
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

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
    std::istringstream words(text);
    std::string line, word;
    while (words >> word) {
        const std::string longer = line.empty() ? word : line + " " + word;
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
    if (const Ref<List<MapPosition>> cells = e.list.as<List<MapPosition>>())
        for (const MapPosition& p : *cells) out.push_back(p);
    return out;
}

MapPosition cell_centre(const VictoryMapGeometry& g, const MapPosition& p) {
    return {g.left + p.x * g.cell + g.cell / 2,
            g.top + p.y * g.cell + (p.x % 2 != 0 ? g.cell / 2 : 0) + g.cell / 2};
}

void draw_map(Bitmap& b, const Campaign& c, const VictoryMapGeometry& g) {
    const Map<Ref<Tile>>& tiles = *c.tile_map;
    const int w = tiles.width(), h = tiles.height();
    frame_rect(b, g.left - 2, g.top - 2, w * g.cell + 4, h * g.cell + g.cell / 2 + 4, kFrame, 2);
    fill_rect(b, g.left, g.top, w * g.cell, h * g.cell + g.cell / 2, kSea);
    for (int32_t x = 0; x < w; ++x) {
        for (int32_t y = 0; y < h; ++y) {
            const Ref<Tile> t = tiles.item(x, y);
            if (!t || t->type_id == 2) continue;
            int32_t alignment = 0;
            if (c.country_array->valid_index(t->country_id))
                if (const Ref<Country> owner = c.country_array->item(t->country_id))
                    alignment = owner->alignment;
            fill_rect(b, g.left + x * g.cell, g.top + y * g.cell + (x % 2 != 0 ? g.cell / 2 : 0), g.cell,
                      g.cell, land_color(alignment));
        }
    }
}

void draw_marker(Bitmap& b, const MapPosition& at, int32_t alignment, const std::string& label) {
    fill_circle(b, at.x, at.y, 6, rgb(240, 232, 200));
    fill_circle(b, at.x, at.y, 4, victory_marker_color(alignment));
    const int tx = at.x + 9, ty = at.y - text_height() / 2;
    for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox)
            if (ox || oy) draw_text(b, tx + ox, ty + oy, label, rgb(240, 232, 200));
    draw_text(b, tx, ty, label, kInk);
}

// What the event asks, one sentence a condition.
std::vector<std::string> conditions_of(const Campaign& c, const VictoryEvent& e,
                                       const std::vector<std::string>& names) {
    std::vector<std::string> out;
    std::vector<std::string> places;
    for (const MapPosition& p : places_of(e)) places.push_back(place_name(c, p));
    if (!places.empty()) out.push_back("Hold " + joined(places) + ".");
    if (e.national_morale_trigger_list) {
        for (const Ref<NationalMoraleTriggerStruct>& t : *e.national_morale_trigger_list) {
            if (t->country_id == 0) continue;
            const std::string pct = std::to_string(t->percentage) + "%";
            out.push_back(
                country_name(names, t->country_id) + "'s national morale " +
                (t->above ? "at " + pct + " of its start or more." : "below " + pct + " of its start."));
        }
    }
    if (e.date > c.start_date) out.push_back("From " + date_text(e.date) + ".");
    if (out.empty()) out.push_back("No condition: the first end of turn decides.");
    return out;
}

}  // namespace

ColorRef victory_marker_color(int32_t alignment) {
    return alignment == 1 ? rgb(34, 46, 96) : rgb(150, 28, 24);
}

VictoryMapGeometry victory_map_geometry(const Campaign& campaign) {
    const int w = std::max(1, campaign.tile_map->width());
    const int h = std::max(1, campaign.tile_map->height());
    VictoryMapGeometry g;
    g.cell = std::max(1, std::min(kMapWidth / w, (kMapHeight * 2) / (2 * h + 1)));
    g.left = kMargin + (kMapWidth - w * g.cell) / 2;
    g.top = kMapTop;
    return g;
}

Bitmap victory_conditions_picture(const Campaign& campaign, const std::vector<std::string>& country_names) {
    Bitmap b(victory_picture_width, victory_picture_height, kParchment);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (noise(97, x / 3, y / 3) < 40) b.set_pixel(x, y, shade(kParchment, 96));
    frame_rect(b, 0, 0, b.width(), b.height(), kFrame, 3);
    frame_rect(b, 6, 6, b.width() - 12, b.height() - 12, shade(kFrame, 140), 1);
    draw_text_centered(b, 0, 14, b.width(), 20, "Victory Conditions", kInk, 2);
    draw_text_centered(b, 0, 38, b.width(), 12, campaign.name, kInk);

    const VictoryMapGeometry g = victory_map_geometry(campaign);
    draw_map(b, campaign, g);
    const int map_bottom = g.top + campaign.tile_map->height() * g.cell + g.cell / 2 + 4;
    // The legend under the map.
    int lx = kMargin;
    for (const auto& [color, text] : {std::pair{kAxisLand, "Axis"}, std::pair{kAlliedLand, "Allied"},
                                      std::pair{kNeutralLand, "Neutral"}}) {
        fill_rect(b, lx, map_bottom + 8, 12, 8, color);
        frame_rect(b, lx, map_bottom + 8, 12, 8, kFrame);
        draw_text(b, lx + 16, map_bottom + 9, text, kInk);
        lx += 24 + text_width(text);
    }

    int y = kMapTop;
    const int text_width_px = victory_picture_width - kTextLeft - kMargin;
    for (const Ref<VictoryEvent>& e : *campaign.victory_event_list) {
        for (const MapPosition& p : places_of(*e))
            if (campaign.tile_map->valid(p.x, p.y))
                draw_marker(b, cell_centre(g, p), e->alignment, place_name(campaign, p));
        fill_rect(b, kTextLeft, y + 1, 8, 8, victory_marker_color(e->alignment));
        for (const std::string& line : wrapped(e->name, text_width_px - 12)) {
            draw_text(b, kTextLeft + 12, y, line, victory_marker_color(e->alignment));
            y += kLine;
        }
        for (const std::string& condition : conditions_of(campaign, *e, country_names)) {
            for (const std::string& line : wrapped(condition, text_width_px - 12)) {
                draw_text(b, kTextLeft + 12, y, line, kInk);
                y += kLine;
            }
        }
        y += kLine / 2;
    }
    const std::string end =
        "The first side to meet the conditions of one of its victories wins the war; "
        "otherwise the war ends in a stalemate on " +
        date_text(campaign.end_date) + ".";
    int ey = std::max(y, map_bottom + 26);
    for (const std::string& line : wrapped(end, victory_picture_width - 2 * kMargin)) {
        draw_text(b, kMargin, ey, line, kInk);
        ey += kLine;
    }
    // The band of the dialog's close button, 58 pixels above the picture's lower edge; the button brings
    // its own caption.
    fill_rect(b, 3, b.height() - kButtonBand, b.width() - 6, kButtonBand - 3, shade(kParchment, 88));
    return b;
}

}  // namespace qz7::assetgen
