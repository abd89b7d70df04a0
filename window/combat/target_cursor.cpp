// The target cursor of an attack: a thin red line from the attacker's tile to the target, then the
// cursor on the target tile, and the unit seen there drawn again over the cursor with its decorations.
// One routine draws on the map surface (zoom 0), its twin into the buffer of the current zoom. Nothing
// is cleared: the cursor stays until the map is painted again.
#include "app/failure_handling.h"
#include "window/map_painting.h"

namespace qz7 {

namespace {

constexpr int32_t kUnitTargetFrame = 4;
constexpr int32_t kTileTargetFrame = 5;
constexpr int32_t kReconFrame = 8;

struct Centre {
    int32_t x, y;
};

// What the cursor decides, the same for both targets.
struct CursorPlan {
    bool in_view = false, fully_in_view = false;
    Ref<Unit> target_unit;
    bool tile_target = false;
    bool unseen = false;
    Ref<Unit> air;  // the attacker when it is an air fleet or a carrier
};

CursorPlan plan_cursor(MainWindow& w, const std::optional<MapPosition>& source, const MapPosition& target) {
    Campaign& c = campaign_of(w);
    const Options& o = *w.game->options;
    CursorPlan plan;
    const int32_t last_column = w.map_offset_x + w.max_visible_horizontal_tiles() - 1;
    const int32_t last_row = w.map_offset_y + w.max_visible_vertical_tiles() - 1;
    plan.in_view = target.x >= w.map_offset_x && target.x <= last_column && target.y >= w.map_offset_y &&
                   target.y <= last_row;
    // Odd columns lie half a tile lower: their tile on the last row is cut off.
    plan.fully_in_view = plan.in_view && !(target.x % 2 != 0 && target.y == last_row);
    Ref<Unit> attacker;
    if (source) {
        attacker = c.unit_map->item(*source);
        if (!w.playing_replay && attacker && (attacker->id == Game::air_fleet_id || attacker->id == Game::carrier_id))
            plan.air = attacker;
    }
    plan.target_unit = c.unit_map->item(target);
    const Ref<Resource> resource = c.resource_map->item(target).as<Resource>();
    plan.unseen = o.fog_of_war && fog_view_map(w).item(target) == 1;
    const auto bombards = [](int32_t id) {
        return id == Game::rail_gun_id || id == Game::airships_id || (id >= Game::strategic_bombers_id && id <= Game::destroyer_id);
    };
    // A bombarding attacker aims at the town, not at the unit in it; so does any attack on a unit unseen.
    plan.tile_target = !plan.target_unit ||
                       (source && resource && resource->id != Game::fortification_id &&
                        ((attacker && bombards(attacker->id)) || plan.unseen));
    return plan;
}

bool escort_covers(MainWindow& w, const Ref<Unit>& air, const MapPosition& p) {
    Game& g = *w.game;
    return w.escort_range_highlights && air && g.edge_list_has_map_position(w.air_fleet_range_list, p) &&
           static_cast<float>(g.return_edge_list_weight(w.air_fleet_range_list, p)) <= air->combat_target_info->sr &&
           weather_shown_at(w, p.x, p.y) == 0;
}

void draw_attack_line(plat::ddraw::Surface& surface, Centre from, Centre to) {
    SurfaceDc dc(surface);
    const plat::gfx::PenRef old = dc.dc().select(plat::gfx::create_pen(plat::gfx::PS_SOLID, 1, red));
    dc.dc().move_to(from.x, from.y);
    dc.dc().line_to(to.x, to.y);
    dc.dc().select(old);
}

// The two targets differ only in where the pieces go: the map surface at zoom 0, or the buffer of the
// current zoom with its own cursor sheet.
struct CursorTarget {
    plat::ddraw::Surface* line_surface;
    const plat::ddraw::SurfaceRef* cursor_surface;
    const std::optional<SpriteArray>* cursor_frames;
    Centre (*centre)(MainWindow&, const MapPosition&);
    void (*place)(MainWindow&, const plat::ddraw::SurfaceRef&, const SpriteFrame&, const MapPosition&);
    bool on_map_surface;
};

enum class Decoration { flag, strength, level, mode, carrier_mode };

void decorate(MainWindow& w, const CursorTarget& t, Decoration k, const MapPosition& p) {
    const int32_t x = p.x, y = p.y;
    const bool z = w.zoom != 0;
    const bool s = t.on_map_surface;
    switch (k) {
        case Decoration::flag: s ? w.draw_unit_flag_on_map_surface(x, y) : w.draw_unit_flag_to_buffer(x, y, 0, 0, z); break;
        case Decoration::strength:
            s ? w.draw_unit_strength_on_map_surface(x, y) : w.draw_unit_strength_to_buffer(x, y, 0, 0, z);
            break;
        case Decoration::level: s ? w.draw_unit_level_on_map_surface(x, y) : w.draw_unit_level_to_buffer(x, y, 0, 0, z); break;
        case Decoration::mode: s ? w.draw_unit_mode_on_map_surface(x, y) : w.draw_unit_mode_to_buffer(x, y, 0, 0, z); break;
        case Decoration::carrier_mode:
            s ? w.draw_carrier_mode_on_map_surface(x, y) : w.draw_carrier_mode_to_buffer(x, y, 0, 0, z);
            break;
    }
}

void draw_cursor(MainWindow& w, const CursorTarget& t, const std::optional<MapPosition>& source,
                 const MapPosition& target, bool recon) {
    const CursorPlan plan = plan_cursor(w, source, target);
    if (w.lost_surfaces()) return;
    if (source) {
        draw_attack_line(*t.line_surface, t.centre(w, *source), t.centre(w, target));
        // The line starts under the attacker's figure: its strength plate stays readable over it.
        if (w.unit_strength_values && campaign_of(w).unit_map->item(*source))
            decorate(w, t, Decoration::strength, *source);
    }
    auto place = [&](const plat::ddraw::SurfaceRef& surface, const std::optional<SpriteArray>& frames, int32_t k) {
        if (const SpriteFrame* f = sheet_frame(frames, k)) t.place(w, surface, *f, target);
    };
    if (recon) {
        if (plan.fully_in_view) place(*t.cursor_surface, *t.cursor_frames, kReconFrame);
        return;
    }
    if (plan.tile_target) {
        if (plan.in_view) place(*t.cursor_surface, *t.cursor_frames, kTileTargetFrame);
        return;
    }
    if (!plan.fully_in_view) return;
    place(*t.cursor_surface, *t.cursor_frames, kUnitTargetFrame);
    // An unseen unit is never drawn.
    if (plan.unseen) return;
    const Unit& u = *plan.target_unit;
    // Here the escort's silhouette lies under the unit, and the weather comes last, over the markers.
    if (escort_covers(w, plan.air, target))
        place(w.unit_silhouettes_surface, w.unit_silhouettes_sprite_array, silhouette_group(w, u) + 3);
    const bool minor_hq = u.id == Game::hq_id && CountryIdConstants::is_minor_country_id(u.country_id);
    if (minor_hq && w.three_d_units) decorate(w, t, Decoration::flag, target);
    if (const auto f = unit_picture_frame(w, u)) place(w.unit_surface, w.unit_sprite_array, *f);
    if (minor_hq && !w.three_d_units) decorate(w, t, Decoration::flag, target);
    if (w.unit_strength_values) decorate(w, t, Decoration::strength, target);
    if (w.research_values && (!w.game->options->fog_of_war || fog_view_map(w).item(target) == 3))
        decorate(w, t, Decoration::level, target);
    if (w.game->friendly_unit(plan.target_unit) && !w.playing_replay) {
        decorate(w, t, Decoration::mode, target);
        decorate(w, t, Decoration::carrier_mode, target);
    }
    if (const int32_t weather = weather_shown_at(w, target.x, target.y))
        place(w.weather_surface, w.weather_sprite_array, weather);
}

}  // namespace

void MainWindow::draw_target_cursor_on_map_surface(const std::optional<MapPosition>& source,
                                                   const MapPosition& target, bool recon) try {
    const CursorTarget t{
        map_surface.get(), &selection_surface, &selection_sprite_array,
        [](MainWindow& w, const MapPosition& p) {
            constexpr int32_t W = TileConstants::map_surface_tile_width, H = TileConstants::map_surface_tile_height;
            return Centre{W + (128 - W) * (p.x - w.map_offset_x),
                          p.x % 2 == 0 ? H + 64 * (p.y - w.map_offset_y) : 64 * (p.y - w.map_offset_y + 1)};
        },
        [](MainWindow& w, const plat::ddraw::SurfaceRef& s, const SpriteFrame& f, const MapPosition& p) {
            w.draw_sprite_on_map_surface(s, f, p.x, p.y);
        },
        true};
    draw_cursor(*this, t, source, target, recon);
}
QZ7_WINDOW_GUARD("draw_target_cursor_on_map_surface")

void MainWindow::draw_target_cursor_to_buffer(const std::optional<MapPosition>& source, const MapPosition& target,
                                              bool recon) try {
    const bool zoomed = zoom != 0;
    const CursorTarget t{
        zoomed ? zoom_buffer_surface.get() : map_buffer_surface.get(),
        zoomed ? &zoom_selection_surface : &selection_surface,
        zoomed ? &zoom_selection_sprite_array : &selection_sprite_array,
        [](MainWindow& w, const MapPosition& p) {
            const TileCorner c = buffer_tile_centre(w, p.x, p.y);
            return Centre{c.px, c.py};
        },
        [](MainWindow& w, const plat::ddraw::SurfaceRef& s, const SpriteFrame& f, const MapPosition& p) {
            w.draw_sprite_to_buffer(s, f, p.x, p.y, 0, 0, w.zoom != 0);
        },
        false};
    draw_cursor(*this, t, source, target, recon);
}
QZ7_WINDOW_GUARD("draw_target_cursor_to_buffer")

}  // namespace qz7
