// The frame rules of the markers around units and resources, shared by both targets.
#include "window/map/decoration_frames.h"

#include "app/failure_handling.h"
#include "engine/core/failure.h"

namespace qz7 {

// Maps the state of a unit or resource to sheets, frame indices, texts and pixel offsets, and
// leaves the placing to the caller. The exceptions are the last three functions, which put a digit
// or a text on a surface. The map_surface flag marks where the targets differ: prepared paratroops
// and fortifying engineers are marked on the map surface only. unit_mode_frames and
// mode_value_texts decide separately on marker and text, so a change to the modes of one must be
// matched in the other.
std::optional<MarkerFrame> counter_frame(const MainWindow& w, const Unit& u) {
    int32_t style;
    if (u.type_id == 1 && w.land_counter_style <= 1)
        style = w.land_counter_style;
    else if (u.type_id == 2 && w.naval_counter_style <= 1)
        style = w.naval_counter_style;
    else
        return std::nullopt;
    // The second style's frames start nine after the first's: style 1 with control_id 3 is frame
    // 12.
    return MarkerFrame{&w.counter_surface, &w.counter_sprite_array, 9 * style + u.control_id};
}

// The flag follows country_id, while counter, strength plate and level frames follow control_id.
// Where the two ids differ, the unit keeps its own flag among the controller's markers.
MarkerFrame unit_flag_frame(const MainWindow& w, const Unit& u) {
    if (!w.three_d_units) return {&w.military_flag_surface, &w.military_flag_sprite_array, u.country_id};
    // Only the three-dimensional flags have mirrored frames, used so that the flag fits a unit
    // that faces left.
    return {&w.three_d_flag_surface, &w.three_d_flag_sprite_array,
            faces_left(u) ? mirrored_flag_frame(u.country_id) : u.country_id};
}

MarkerFrame unit_strength_frame(const MainWindow& w, const Unit& u) {
    if (u.id == 19) return {&w.carrier_strength_surface, &w.carrier_strength_sprite_array, u.control_id};
    return {&w.strength_surface, &w.strength_sprite_array, u.control_id};
}

std::vector<int32_t> unit_level_frames(MainWindow& w, const Unit& u) {
    std::vector<int32_t> frames;
    const int32_t c = u.control_id;
    // A copy, so that the researched level put in its place below never reaches the unit itself.
    int32_t level_1 = u.level_1;
    if (level_1 < 1 && u.id == 23) {
        // Amphibious transports show their country's amphibious warfare level.
        const Array<int32_t>& levels = *country_of(w, u.country_id).research->level_array;
        level_1 = levels.item(13);
    }
    // The sheet has ten frames per level, with level_1 from 0, level_2 from 50 and level_3 from
    // 100. For control_id 2, level_1 = 3 gives 22, level_2 = 1 gives 52 and level_3 = 1 gives 102.
    if (level_1 >= 1) frames.push_back(c + 10 * level_1 - 10);
    if (u.level_2 > 0) frames.push_back(c + 10 * (u.level_2 + 4));
    if (u.level_3 > 0) frames.push_back(c + 10 * (u.level_3 + 9));
    return frames;
}

std::optional<int32_t> carrier_mode_frame(const Unit& u) {
    const auto* carrier = dynamic_cast<const Carrier*>(&u);
    if (!carrier) return std::nullopt;
    // Mode 0 is frame 1, mode 1 is frame 2, and any other mode is frame 3.
    return carrier->mode == 0 ? 1 : carrier->mode == 1 ? 2 : 3;
}

// The tile must hold a resource: it is dereferenced before the test for the outer columns.
std::optional<int32_t> resource_strength_frame(MainWindow& w, int32_t x, int32_t y) {
    Campaign& c = campaign_of(w);
    const Tile& t = *c.tile_map->item(x, y);
    const Resource& r = *c.resource_map->item(x, y);
    // The first and last columns of the map never show the marker.
    if (x == 0 || x == w.map_width - 1) return std::nullopt;
    // In each pair of frames the weak one lies three after the strong one. Strength 5 still counts
    // as weak: under a controller of alignment 1 it gives frame 5, and strength 6 gives frame 2.
    const bool strong = r.strength > 5;
    // Once the tile's own country is at mobilization 100, the controller's alignment picks the
    // frame, and an alignment other than 1 or 2 shows none. Below 100 only major countries are
    // marked, whoever controls the tile.
    if (country_of(w, t.country_id).mobilization == 100) {
        const int32_t controller = country_of(w, t.control_id).alignment;
        if (controller == 2) return strong ? 1 : 4;
        if (controller == 1) return strong ? 2 : 5;
        return std::nullopt;
    }
    if (CountryIdConstants::is_major_country_id(t.country_id)) return strong ? 3 : 6;
    return std::nullopt;
}

// The first matching branch wins, so a unit has at most one mode frame; the raider frame is added
// after it, which makes two at most.
std::vector<int32_t> unit_mode_frames(MainWindow& w, const Unit& u, bool map_surface) {
    std::optional<int32_t> k;
    const auto* para = dynamic_cast<const Paratroops*>(&u);
    const auto* engineers = dynamic_cast<const Engineers*>(&u);
    if (const auto* sub = dynamic_cast<const Sub*>(&u); sub && sub->mode == 1) {
        k = 4;
    } else if (const auto* air = dynamic_cast<const AirFleet*>(&u); air && air->mode != 0) {
        // The modes of air fleets, and the cap modes of carriers below, serve directly as frame
        // indices.
        k = air->mode;
    } else if (const auto* carrier = dynamic_cast<const Carrier*>(&u);
               carrier && carrier->cap_mode != 0 && carrier->mode != 1) {
        k = carrier->cap_mode;
    } else if (map_surface && para && para->prepared && !para->unloaded) {
        // A paratroop template of its own block (index 53 x o) is never marked.
        int32_t o = u.country_id;
        // Major countries use their own id as block number, the others share one by alignment.
        // With alignment 2 the block is 9, so the unit with index 53 x 9 = 477 stays unmarked.
        if (!CountryIdConstants::is_major_country_id(o)) {
            const int32_t alignment = country_of(w, o).alignment;
            o = alignment == 2 ? 9 : alignment == 1 ? 10 : 0;
        }
        if (u.index != 53 * o) k = 3;
    } else if (map_surface && engineers && engineers->fortification_start_date) {
        k = 3;
    } else if (const auto* hq = dynamic_cast<const Hq*>(&u); hq && (hq->mode == 1 || hq->mode == 2)) {
        k = hq->mode == 1 ? 5 : 3;
    } else if (const auto* artillery = dynamic_cast<const Artillery*>(&u); artillery && artillery->mode == 1) {
        k = 4;
    }
    std::vector<int32_t> frames;
    if (k) frames.push_back(*k);
    // Independent of the chain above: a raider without a mode still gets this frame.
    if (u.raider) frames.push_back(5);
    return frames;
}

std::vector<MarkerText> mode_value_texts(MainWindow& w, const Unit& u, bool map_surface) {
    std::vector<MarkerText> texts;
    const auto* carrier = dynamic_cast<const Carrier*>(&u);
    const bool is_carrier = u.id == 19;
    const bool mirrored = faces_left(u);
    // The same condition as the carrier branch in unit_mode_frames. It means that a cap mode
    // marker is shown, so a raiding carrier needs room for two texts.
    const bool alt = carrier && carrier->cap_mode != 0 && carrier->mode != 1;
    auto marker_y = [&](int32_t carrier_y) {
        int32_t dy = is_carrier ? carrier_y : w.mode_y_offset();
        // Without three-dimensional units the text sits 7 pixels higher, or 6 at zoom 2 for units
        // other than carriers.
        if (!w.three_d_units) {
            dy -= 7;
            if (!is_carrier && w.zoom == 2) dy += 1;
        }
        return dy;
    };
    // A raider's own text replaces the mode text, except on a carrier with a cap mode, which shows
    // both.
    if (!u.raider || alt) {
        const int32_t dx = mirrored ? (is_carrier ? w.carrier_mode_alternate_x_offset() : w.mode_alternate_x_offset())
                                    : (is_carrier ? w.carrier_mode_x_offset() : w.mode_x_offset());
        // Mode 0 also falls to the last key. That text is not drawn in the buffer, as a mode of 0
        // gives no frame there and the painter asks for texts only per frame.
        auto air_key = [](int32_t mode) {
            return mode == 1   ? "#INTERCEPT_MODE_INDICATOR="
                   : mode == 2 ? "#ESCORT_MODE_INDICATOR="
                               : "#GROUND_MODE_INDICATOR=";
        };
        const char* key = nullptr;
        if (dynamic_cast<const Sub*>(&u) || dynamic_cast<const Artillery*>(&u))
            key = "#SILENT_MODE_INDICATOR=";
        else if (const auto* air = dynamic_cast<const AirFleet*>(&u))
            key = air_key(air->mode);
        else if (carrier)
            key = air_key(carrier->cap_mode);
        else if (map_surface && dynamic_cast<const Paratroops*>(&u))
            key = "#PREPARATION_INDICATOR=";
        else if (map_surface && dynamic_cast<const Engineers*>(&u))
            key = "#FORTIFICATION_INDICATOR=";
        else if (const auto* hq = dynamic_cast<const Hq*>(&u); hq && (hq->mode == 1 || hq->mode == 2))
            key = hq->mode == 1 ? "#HQ_AUTO_ASSISTED_INDICATOR=" : "#HQ_MANUAL_INDICATOR=";
        // An HQ without a mode has no text; its painter never asks for one.
        if (key) texts.push_back({w.localized_text(key), dx, marker_y(w.carrier_mode_y_offset())});
    }
    if (u.raider) {
        // When the mode text already holds the first carrier position, the raider text moves to
        // the second set of offsets.
        const int32_t dx =
            mirrored ? (is_carrier ? (alt ? w.carrier_mode_alternate_x_offset_2() : w.carrier_mode_alternate_x_offset())
                                   : w.mode_alternate_x_offset())
                     : (is_carrier ? (alt ? w.carrier_mode_x_offset_2() : w.carrier_mode_x_offset()) : w.mode_x_offset());
        texts.push_back({w.localized_text("#RAIDER_INDICATOR="), dx,
                         marker_y(alt ? w.carrier_mode_y_offset_2() : w.carrier_mode_y_offset())});
    }
    return texts;
}

// Returns one digit, or two for a carrier: its carrier_strength first, then its own strength 16
// pixels to the right.
std::vector<StrengthDigit> strength_digits(MainWindow& w, int32_t x, int32_t y) {
    const Unit& u = *campaign_of(w).unit_map->item(x, y);
    const int32_t dx = u.id == 19 ? w.carrier_strength_x_offset() : w.strength_x_offset();
    const int32_t dy = w.strength_y_offset() - (w.three_d_units ? 0 : 6);
    const Options& o = *w.game->options;
    // A unit spotted from afar shows a blank digit, unless the developer watches the computer play.
    const bool hidden = !(o.ai && w.debug_ai) && o.fog_of_war && fog_view_map(w).item(x, y) == 2;
    // The sheet holds two runs of digits, chosen by morale. Strength 7 is frame 9 at morale 5 or
    // more and frame 27 below that; a hidden unit gets frame 1 whatever its strength, so neither
    // value shows.
    auto digit = [&](int32_t v) { return hidden ? 1 : v + (10.0f * u.morale >= 50.0f ? 2 : 20); };
    if (const auto* carrier = dynamic_cast<const Carrier*>(&u); carrier && u.id == 19)
        return {{digit(carrier->carrier_strength), dx, dy}, {digit(u.strength), dx + 16, dy}};
    return {{digit(u.strength), dx, dy}};
}

void blit_strength_digit(MainWindow& w, const plat::ddraw::SurfaceRef& target, int32_t k, int32_t px, int32_t py,
                         const char* routine) {
    const SpriteFrame* f = sheet_frame(w.strength_values_sprite_array, k);
    if (!f) return;
    // This has to precede the edge test, which reads the target's size.
    if (!w.strength_values_surface || !target) raise_void_call();
    // A digit that would reach past the target's edge is left out, not copied outside it.
    if (px < 0 || py < 0 || px + f->width > target->width() || py + f->height > target->height()) return;
    log_directx_failure(w, routine,
                        DrawingRoutines::draw_sprite_to_surface(*target, px, py, *w.strength_values_surface, *f, true,
                                                                true));
}

void write_marker_text(MainWindow& w, plat::ddraw::Surface& surface, const std::string& text, int32_t xp,
                       int32_t yp) {
    // A lost DirectDraw surface gives no device context, so the text is skipped before one is
    // asked for.
    if (w.lost_surfaces() || surface.is_lost() == plat::ddraw::DDERR_SURFACELOST) return;
    SurfaceDc dc(surface);
    DrawingRoutines::draw_outlined_text(dc.dc(), &dc.dc(), text, marker_text_box(xp, yp), TEXT_CENTRED,
                                        Fonts::arial_14_semibold_font(), white, black, false, false, false);
}

void write_map_marker_text(MainWindow& w, const std::string& text, int32_t xp, int32_t yp) {
    // On the map surface a text whose box is not shown whole is left out; the buffer painters call
    // write_marker_text directly, without this test.
    if (!shown_whole(w, marker_text_box(xp, yp))) return;
    write_marker_text(w, *w.map_surface, text, xp, yp);
}

}  // namespace qz7
