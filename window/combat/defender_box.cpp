// The defender box: while the mouse rests on a target, the box right of the date box tells what stands
// there. A unit is described like the selected unit in the unit box, always in gold, and with its values
// hidden while it is only seen from afar; a town by its status, value and efficiency. The picture of the
// target follows the lines.
#include <cmath>

#include "turn/turn_guard.h"
#include "window/combat/combat_steps.h"
#include "window/map_painting.h"

namespace qz7 {

namespace {

using namespace plat::gfx;

// Rounds half away from zero, the same for both signs: 2.5 gives 3 and -2.5 gives -3. The morale
// and readiness thresholds below are tested on this rounded value, so a morale of 5.04 becomes 50
// and still counts as low.
int32_t rounded(float v) { return static_cast<int32_t>(std::copysign(std::floor(std::fabs(v) + 0.5f), v)); }

// A frame of a surface copied into the client buffer, transparent on the colour of its first pixel.
void draw_frame_to_buffer(MainWindow& w, const plat::ddraw::SurfaceRef& surface,
                          const std::optional<SpriteArray>& frames, int32_t k, int32_t x, int32_t y) {
    // With no such frame, no surface or lost surfaces nothing is drawn, and the text of the box
    // stands without its picture.
    const SpriteFrame* f = sheet_frame(frames, k);
    if (!f || !surface || w.lost_surfaces()) return;
    Dc& buffer = existing_dc(w.client_buffer_dc, "client_buffer_dc");
    const DcRef memory = create_compatible_dc(&buffer);
    // The bitmap is made to match the buffer, not the new memory context: a fresh memory context
    // holds a one-pixel monochrome bitmap, and a bitmap made to match that would lose the colours.
    memory->select(create_compatible_bitmap(buffer, f->width, f->height));
    const Rect source{f->source_x, f->source_y, f->source_x + f->width, f->source_y + f->height};
    // The frame lands at 0,0 of the memory context, so the pixel read there in the next step is
    // the frame's own top left pixel and serves as the transparent colour.
    surface->blt_to_dc(*memory, &source, {0, 0, f->width, f->height});
    DrawingRoutines::draw_transparent_bitmap(buffer, x, y, f->width, f->height, *memory, 0, 0, memory->get_pixel(0, 0));
}

// Writes into the client buffer only; the text shows once the box is copied to the screen. Each
// line gets one leading space, which text_width does not count.
void line(MainWindow& w, const std::string& text, const Rect& r, ColorRef colour = gold_font_color) {
    DrawingRoutines::draw_outlined_text(existing_dc(w.client_buffer_dc, "client_buffer_dc"), nullptr, " " + text, r,
                                        TEXT_LEFT, Fonts::arial_14_semibold_font(), colour, black, true, false, false);
}

// DT_CALCRECT makes draw_text grow the rectangle to fit the text without drawing it. The result
// holds only for the font selected at that moment, so it has to be the one line() uses.
int32_t text_width(MainWindow& w, const std::string& text) {
    Dc& buffer = existing_dc(w.client_buffer_dc, "client_buffer_dc");
    const FontRef old = buffer.select(Fonts::arial_14_semibold_font());
    Rect r{0, 0, 0, 0};
    draw_text(buffer, text, r, DT_CALCRECT);
    // The buffer context is shared by the painters, so its former font goes back in before
    // returning.
    buffer.select(old);
    return r.width();
}

// Sets the icon 7 pixels after the measured text, which must be the same string that line() wrote.
// In a row 16 high its top comes to 8 - 7 = 1 pixel below the row's top.
void carrier_icon(MainWindow& w, const std::string& text, const Rect& r, int32_t frame) {
    const SpriteFrame* f = sheet_frame(w.interceptor_escort_sprite_array, frame);
    if (!f || !w.interceptor_escort_dc) return;
    DrawingRoutines::draw_sprite_to_dc(existing_dc(w.client_buffer_dc, "client_buffer_dc"),
                                       r.left + text_width(w, text) + 7, r.top + (r.bottom - r.top) / 2 - 7,
                                       *w.interceptor_escort_dc, *f, true);
}

std::string entrenchment_label(MainWindow& w, const MapPosition& p) {
    Game& g = *w.game;
    Campaign& c = *g.campaign;
    if (c.tuvo) return "#FULL_ENTRENCHMENT=";
    const Ref<Resource> r = g.resource_at(p);
    const bool trench = static_cast<bool>(c.trench_map->item(p));
    // A trench counts only on a tile that also has a resource; without one the label is ground
    // cover.
    if (!r || (r->id != Game::fortification_id && r->id != Game::fortress_id && !trench)) return "#GROUND_COVER=";
    const Ref<Fortification> f = r.as<Fortification>();
    const bool razable = r->id == Game::fortification_id && f && f->destroy_on_overrun;
    // Under fog of war, works that an overrun destroys, and trenches, keep the ground cover label
    // until the tile has own_fog. A fortress without a trench is labelled as full entrenchment
    // whatever the fog.
    if ((razable || trench) && g.options->fog_of_war && c.fog_of_war_map->item(p) != Game::own_fog)
        return "#GROUND_COVER=";
    return "#FULL_ENTRENCHMENT=";
}

// Picks whose research level counts: a major country uses its parent_id, a minor one its parent's
// only if upgradeable_minors is set, and otherwise its own.
int32_t research_country(Game& g, const Unit& u) {
    const Country& country = *g.country(u.country_id);
    if (CountryIdConstants::is_major_country_id(u.country_id)) return country.parent_id;
    return country.research->upgradeable_minors ? country.parent_id : u.country_id;
}

// The highest entrenchment the unit can reach on this tile, looked up in order: works, other
// resource, terrain, then entry 1. Only works add the research level, so an entry of 4 with level
// 2 gives 6.
int32_t entrenchment_maximum(Game& g, const Unit& u, const MapPosition& p) {
    Campaign& c = *g.campaign;
    const auto me = [&](int32_t k) { return c.terrain_defence_list->i_th(k)->me; };
    if (const Ref<Resource> r = g.resource_at(p)) {
        const Ref<Object> trench = c.trench_map->item(p);
        // A trench takes precedence over the resource it lies on. If the chosen object is no
        // Fortification, the resource's own entry is used without research.
        const Ref<Fortification> works = trench ? trench.as<Fortification>() : r.as<Fortification>();
        if (works)
            return me(works->id + 16) + g.country(research_country(g, u))->research->level_array->item(14);
        return me(r->id + 16);
    }
    if (const Ref<Terrain> t = c.terrain_map->item(p)) return me(t->id + 2);
    return me(1);
}

// Needs a unit on p, which the caller checks, as the reference is taken without a test. The row
// numbers passed to rect depend on the kind of unit, so moving one line means checking the others
// for a clash.
void draw_unit_target(MainWindow& w, const MapPosition& p) {
    Game& g = *w.game;
    Campaign& c = *g.campaign;
    const Ref<Unit> unit = g.unit_at(p);
    const Unit& u = *unit;
    const auto key = [&](const char* k) { return w.localized_text(k); };
    const auto n = [](int32_t v) { return std::to_string(v); };
    const bool fog = g.options->fog_of_war;
    const int32_t fog_value = c.fog_of_war_map->item(p);
    // Only the spotted state hides the values; the caller has already sent a unit in hidden fog to
    // the resource branch.
    const bool hidden = fog && fog_value == Game::spotted_fog;
    const std::string type = w.unit_type_names().item(u.id);
    const std::string country = w.country_names().item(u.country_id);
    const Ref<Carrier> carrier = unit.as<Carrier>();
    const Ref<LandUnit> land = unit.as<LandUnit>();
    const Ref<Paratroops> para = unit.as<Paratroops>();
    const Ref<Engineers> engineers = unit.as<Engineers>();
    const bool prepared = para && para->prepared;
    const bool building = engineers && engineers->fortification_start_date;
    const CombatTargetStruct& info = *u.combat_target_info;
    const auto rect = [&](int32_t k) { return w.defender_text_rect(k); };

    std::string title;
    // The unit's own name appears only with fog off or on a tile with own_fog; otherwise the title
    // falls back to type and country.
    if (u.name.empty() || (fog && fog_value != Game::own_fog))
        title = type + " (" + country + ")";
    else if (Game::is_transport_id(u.id))
        title = u.name + " (" + country + ")";
    else
        title = u.name + " " + type + " (" + country + ")";
    line(w, title, rect(1));

    // Keeps the label and puts a dash in place of the value, so a hidden unit fills its rows all
    // the same.
    const auto value = [&](const char* k, const std::string& v) { return hidden ? key(k) + " -" : key(k) + " " + v; };
    // A carrier has two strengths: carrier_strength in row 2 and the unit's own in row 3, told
    // apart by the icons behind them. Its supply therefore moves to row 5.
    const std::string strength = value("#STRENGTH=", n(carrier ? carrier->carrier_strength : u.strength));
    line(w, strength, rect(2));
    if (carrier && !hidden) carrier_icon(w, strength.substr(0), rect(2), 3);
    if (carrier) {
        const std::string second = value("#STRENGTH=", n(u.strength));
        line(w, second, rect(3));
        if (!hidden) carrier_icon(w, second, rect(3), 1);
    }
    const std::string supply = value("#SUPPLY=", n(u.supply));
    if (carrier)
        line(w, supply, rect(5));
    else
        line(w, supply, rect(3), !hidden && u.supply <= 5 ? medium_grey_font_color : gold_font_color);

    std::string ap = key("#ACTION_POINTS=") + " " + n(u.action_points);
    // The bracket shows info.ap when the current points differ from it: 3 of 5 reads "3 (5)", 5 of
    // 5 just "5". With supply below 5 and info.ap at 1 it appears even when both are equal. An
    // amphibious transport with more points than info.ap gets none.
    if ((u.id != Game::amphibious_transport_id || u.action_points <= info.ap) && !prepared && !building &&
        (u.action_points != info.ap || (u.supply < 5 && info.ap == 1)))
        ap += " (" + n(info.ap) + ")";
    else if (prepared && u.action_points != info.opr)
        ap += " (" + n(info.opr) + ")";
    else if (building)
        ap = key("#ACTION_POINTS=") + " 0";
    line(w, hidden ? key("#ACTION_POINTS=") + " -" : ap, rect(4));

    const bool hq = land && u.id == Game::hq_id;
    // Readiness is scaled by ten into a percentage: 7.46 becomes 74.6 and shows as 75%.
    const int32_t readiness = rounded(10.0f * g.calculate_unit_readiness(unit, p));
    const std::string ready = hidden ? key("#READINESS=") + " -"
                              : hq   ? key("#RATING=") + " " + n(land->hq_rating)
                                     : key("#READINESS=") + " " + n(readiness) + "%";
    const bool ready_grey = !hidden && !hq && readiness <= 50;
    line(w, ready, rect(land ? 5 : 6), ready_grey ? medium_grey_font_color : gold_font_color);

    const int32_t morale = rounded(10.0f * u.morale);
    const std::string morale_line = value("#MORALE=", n(morale) + "%");
    const ColorRef morale_colour = !hidden && morale <= 50 ? medium_grey_font_color : gold_font_color;
    // A headquarters in view has no morale line, and its entrenchment moves up into row 6. When
    // hidden it keeps the ordinary land layout with dashes.
    if (land && (!hq || hidden))
        line(w, morale_line, rect(6), morale_colour);
    else if (!land)
        line(w, morale_line, rect(7), morale_colour);

    if (land) {
        const std::string label = key(entrenchment_label(w, p).c_str());
        const int32_t e = entrenchment_maximum(g, u, p);
        std::string dug = label + " " + n(land->entrenchment);
        if (land->entrenchment < e) dug += " (" + n(e) + ")";
        line(w, hidden ? label + " -" : dug, rect(hq && !hidden ? 6 : 7));
    }
    // The medals of a unit seen up close are drawn by the unit box's own painter.
    if (hidden)
        line(w, key("#EXPERIENCE=") + " -", rect(8));
    else
        w.draw_unit_experience_medals_to_buffer_dc(rect(8), unit);

    const bool strike_gate = u.id != Game::hq_id && !Game::is_transport_id(u.id) && !prepared && !building;
    if (strike_gate) {
        const bool guns = u.id == Game::artillery_id || u.id == Game::rail_gun_id;
        const char* strike_key = guns ? "#SHELLS=" : "#STRIKES=";
        std::string strikes = key(strike_key) + " " + n(u.strikes);
        // For guns the bracket is taken from intercepts, for other units from info.srk: 2 shells
        // with intercepts at 5 read "2 (5)".
        if (guns && u.strikes < u.intercepts) strikes += " (" + n(u.intercepts) + ")";
        if (!guns && u.strikes < info.srk) strikes += " (" + n(info.srk) + ")";
        std::string intercepts = key("#INTERCEPTS=") + " " + n(u.intercepts);
        if (u.intercepts < info.opr) intercepts += " (" + n(info.opr) + ")";
        const bool intercept_line = (land && u.id == Game::air_fleet_id) || (carrier && c.tuvo);
        const std::string text = hidden ? key(strike_key) + " -" : intercept_line ? intercepts : strikes;
        // Units that are neither land units nor carriers leave row 5 free, so their strikes go
        // there.
        line(w, text, rect(land || carrier ? 9 : 5));
    }

    const int32_t date_box_width = w.date_mini_map_box_bitmap ? w.date_mini_map_box_bitmap->width() : 0;
    const int32_t x = w.frame_rect.left + w.main_window_width / 2 + date_box_width / 2 - w.frame_width_padding;
    const int32_t b = w.frame_rect.bottom;
    const bool minor_hq = u.id == Game::hq_id && CountryIdConstants::is_minor_country_id(u.country_id);
    // Here the flag is painted before the unit and lies beneath it; in the flat view it follows
    // the unit and lies on top.
    if (w.three_d_units && minor_hq)
        draw_frame_to_buffer(w, w.three_d_flag_zoomless_surface, w.three_d_flag_zoomless_sprite_array, u.country_id,
                             x + 6, b + 9);
    std::optional<int32_t> frame = u.index;
    if (w.three_d_units) {
        // Zone number 0 means the tile has no weather zone, and the frame stays as it is.
        if (const int32_t zone_number = c.weather_map->item(p)) {
            const Weather& zone = *c.weather_zone_list->i_th(zone_number);
            // Zones 1 and 2 shift the frame even with the weather option off: index 12 becomes 542
            // or 1072. Elsewhere the shift of 530 needs the option and primary weather 2.
            if (zone.zone == 1 || zone.zone == 2)
                *frame += zone.zone * 530;
            else if (g.options->weather && zone.primary == 2)
                *frame += 530;
        }
    } else {
        frame = unit_picture_frame(w, u);
    }
    if (frame) draw_frame_to_buffer(w, w.unit_zoomless_surface, w.unit_zoomless_sprite_array, *frame, x, b + 10);
    if (!w.three_d_units && minor_hq)
        draw_frame_to_buffer(w, w.military_flag_zoomless_surface, w.military_flag_zoomless_sprite_array, u.country_id,
                             x + 23, b + 24);
}

// Also reached when a unit stands on the tile in hidden fog, so the box then gives no sign of it.
void draw_resource_target(MainWindow& w, const MapPosition& p) {
    Game& g = *w.game;
    Campaign& c = *g.campaign;
    const Ref<Resource> r = g.resource_at(p);
    // Neither a unit seen nor a resource: the bare box.
    if (!r) return;
    const auto key = [&](const char* k) { return w.localized_text(k); };
    const std::string kind = w.resource_type_names().item(r->id);
    line(w, r->name.empty() ? kind : r->name + " (" + kind + ")", w.defender_resource_text_rect(1));
    const Ref<Tile> t = g.tile_at(p);
    // The status compares the country the tile belongs to with the one controlling it. Axis land
    // under Allied control reads as Allied with the occupied note; a neutral owner reads as
    // neutral whoever holds it.
    const int32_t owner = g.country(t->country_id)->alignment;
    const int32_t holder = g.country(t->control_id)->alignment;
    std::string status = key("#STATUS=") + " ";
    if (owner == Game::neutral_alignment)
        status += key("#NEUTRAL=");
    else if (owner == Game::axis_alignment)
        status += holder == Game::axis_alignment ? key("#PA_AXIS=") : key("#PA_ALLIED=") + " (" + key("#OCCUPIED=") + ")";
    else
        status += holder == Game::allied_alignment ? key("#PA_ALLIED=") : key("#PA_AXIS=") + " (" + key("#OCCUPIED=") + ")";
    line(w, status, w.defender_resource_text_rect(2));
    // Resources have a fog map of their own. It hides value and efficiency only; name, status and
    // picture are still drawn.
    const bool hidden = g.options->fog_of_war && c.resource_fog_of_war_map->item(p) != Game::own_fog;
    // Kinds with an id above capital_id are worth 0. For the others strength multiplies the list
    // value: strength 8 at value 2 gives 16.
    const int32_t worth = r->id <= Game::capital_id ? r->strength * c.resource_list->i_th(r->id + 1)->value : 0;
    line(w, key("#VALUE=") + (hidden ? " -" : " " + std::to_string(worth) + " " + key("#MPP=")),
         w.defender_resource_text_rect(3));
    line(w, key("#EFFICIENCY=") + (hidden ? " -" : " " + std::to_string(r->strength * 10) + "%"),
         w.defender_resource_text_rect(4));
    const int32_t wu = plat::gfx::width_of(w.unit_box_bitmap),
                  wd = plat::gfx::width_of(w.date_mini_map_box_bitmap),
                  wr = plat::gfx::width_of(w.resource_box_bitmap);
    // The unit, date and resource boxes form one centred row, and the picture starts 3 pixels
    // inside the third. With widths 300, 200 and 300 in a window 1000 wide, and no frame offset or
    // padding, x is 500 - 400 + 200 + 300 + 3 = 603.
    const int32_t x = w.frame_rect.left + w.main_window_width / 2 - (wu + wd + wr) / 2 - w.frame_width_padding + wd + wu + 3;
    draw_frame_to_buffer(w, w.resource_surface, w.resource_sprite_array, r->index, x, w.frame_rect.bottom + 10);
}

}  // namespace

// Two columns 150 pixels wide with rows 16 high, measured from the date box's right edge. Numbers
// are not in reading order: 8 and 9 lie above 2 and 5. Row 6, for example, starts at b + 67 in the
// right column.
Rect MainWindow::defender_text_rect(int32_t line) const {
    const int32_t dw = date_mini_map_box_bitmap ? date_mini_map_box_bitmap->width() : 0;
    const int32_t dr = frame_rect.left + main_window_width / 2 - frame_width_padding + dw / 2, b = frame_rect.bottom;
    switch (line) {
        case 1: return {dr + 79, b + 7, dr + 379, b + 23};
        case 8: return {dr + 79, b + 23, dr + 229, b + 39};
        case 9: return {dr + 229, b + 35, dr + 379, b + 51};
        case 2:
        case 3:
        case 4: return {dr + 79, b + 51 + 16 * (line - 2), dr + 229, b + 67 + 16 * (line - 2)};
        default: return {dr + 229, b + 51 + 16 * (line - 5), dr + 379, b + 67 + 16 * (line - 5)};
    }
}

Rect MainWindow::defender_resource_text_rect(int32_t line) const {
    const int32_t dw = date_mini_map_box_bitmap ? date_mini_map_box_bitmap->width() : 0;
    const int32_t dr = frame_rect.left + main_window_width / 2 - frame_width_padding + dw / 2, b = frame_rect.bottom;
    if (line == 1) return {dr + 138, b + 11, dr + 438, b + 27};
    // Rows 2 to 4 follow each other every 16 pixels from b + 35, so row 4 starts at b + 67.
    return {dr + 138, b + 35 + 16 * (line - 2), dr + 368, b + 51 + 16 * (line - 2)};
}

void MainWindow::draw_defender_text_to_buffer_dc(int32_t x, int32_t y) try {
    // The box goes into the buffer first, as the lines and the picture are painted over it.
    draw_resource_box_to_buffer_dc();
    const MapPosition p{x, y};
    Game& g = *game;
    const bool unseen = g.options->fog_of_war && g.campaign->fog_of_war_map->item(p) == Game::hidden_fog;
    if (g.has_unit(p) && !unseen)
        draw_unit_target(*this, p);
    else
        draw_resource_target(*this, p);
}
// The guard supplies the handler that the function's try block needs, so it must directly follow
// the closing brace.
QZ7_TURN_GUARD("draw_defender_text_to_buffer_dc")

void MainWindow::draw_defender_text_to_screen(int32_t x, int32_t y) try {
    // The buffer must be complete before the copy, which takes just the box's area; without a box
    // bitmap that area is empty.
    draw_defender_text_to_buffer_dc(x, y);
    copy_buffer_area_to_screen(resource_box_left(), box_row_top(), resource_box_bitmap ? resource_box_bitmap->width() : 0,
                               resource_box_bitmap ? resource_box_bitmap->height() : 0);
}
QZ7_TURN_GUARD("draw_defender_text_to_screen")

}  // namespace qz7
