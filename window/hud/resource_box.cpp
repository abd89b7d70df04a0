// The resource box right of the date box: a selected resource's name and kind, its political status,
// the national morale it is worth, its value and the supply it gives, with a picture of its tile. The
// side to move reads its own resources, and those of minors not yet fully mobilized, in white; the rest
// in yellow, their figures hidden under fog of war until the tile has been seen in full.
#include "app/main_window.h"
#include "dialogs/kit/frame_copy.h"
#include "engine/game.h"
#include "turn/turn_guard.h"

namespace qz7 {
namespace {

using namespace plat::gfx;

}  // namespace

Rect MainWindow::resource_text_rect(int32_t k) const {
    const int32_t dr = resource_box_left() + 7, b = frame_rect.bottom;
    if (k == 1) return {dr + 138, b + 11, dr + 438, b + 27};
    if (k < 2 || k > 5) throw RuntimeFailure("The resource box has no line " + std::to_string(k));
    return {dr + 138, b + 35 + 16 * (k - 2), dr + 368, b + 51 + 16 * (k - 2)};
}

void MainWindow::draw_box_picture(const plat::ddraw::SurfaceRef& surface,
                                  const std::optional<SpriteArray>& sprites, int32_t frame, int32_t x,
                                  int32_t y) {
    if (!surface || !sprites || frame < 1 || frame > sprites->count()) return;
    const SpriteFrame& f = sprites->item(frame);
    copy_sheet_frame(*this, *surface, *sprites, frame, f.width, f.height,
                     existing_dc(client_buffer_dc, "client_buffer_dc"), x, y);
}

void MainWindow::draw_resource_text_to_buffer_dc(int32_t x, int32_t y) try {
    draw_resource_box_to_buffer_dc();
    Game& g = *game;
    Campaign& c = *g.campaign;
    const MapPosition p{x, y};
    const Ref<Tile> tile = c.tile_map->item(p);
    const Ref<Resource> resource = c.resource_map->item(p);
    // The callers name a resource's tile; any other keeps the bare box.
    if (!resource) return;
    const Country& owner = *g.country(tile->country_id);
    const Country& controller = *g.country(tile->control_id);
    const bool friendly = g.friendly_resource(resource, p);
    // A fallen country reads by the side that holds it, whatever its mobilization was when it fell (the
    // Grand Duchy was overrun before it ever mobilized).
    const bool mobilizing = owner.mobilization != 100 && !owner.surrendered;
    const bool mobilizing_minor = Game::is_minor_country_id(tile->country_id) && mobilizing;
    const bool open_view = friendly || mobilizing_minor;
    const bool values_hidden =
        g.options->fog_of_war && !friendly && c.resource_fog_of_war_map->item(p) != 3 && !mobilizing_minor;
    const auto key = [&](const char* k) { return localized_text(k); };
    const std::string kind = resource_type_names()[resource->id];
    const ResourceStruct& rules = *c.resource_list->i_th(resource->id + 1);

    const std::string name_line = resource->name.empty() ? kind : resource->name + " (" + kind + ")";
    const std::string status = key("#STATUS=") + " ";
    std::string status_line;
    if (owner.alignment == 0)
        status_line = status + key("#NEUTRAL=");
    else if (mobilizing)
        status_line = status + political_alignment_names()[owner.alignment] + " (" +
                      std::to_string(owner.mobilization) + "%)";
    else if (owner.alignment == 1)
        status_line = controller.alignment == 1
                          ? status + key("#PA_AXIS=")
                          : status + key("#PA_ALLIED=") + " (" + key("#OCCUPIED=") + ")";
    else
        status_line = controller.alignment == 2 ? status + key("#PA_ALLIED=")
                                                : status + key("#PA_AXIS=") + " (" + key("#OCCUPIED=") + ")";
    const std::string morale_line =
        key("#NATIONAL_MORALE_VALUE=") + " " +
        std::to_string(Game::is_major_country_id(tile->country_id) ? rules.national_morale_value : 0);
    std::string value_line, supply_line;
    if (values_hidden) {
        value_line = key("#VALUE=") + " -";
        supply_line = key("#SUPPLY=") + " -";
    } else {
        const int32_t value = resource->id <= 5 ? resource->strength * rules.value : 0;
        value_line = key("#VALUE=") + " " + std::to_string(value) + " " + key("#MPP=");
        supply_line = key("#SUPPLY=") + " " + std::to_string(resource->strength);
    }

    // A fortification yields nothing, so it has no value or supply to tell.
    const bool yields = resource->id != 6;
    const ColorRef colour = open_view ? white : gold_font_color;
    draw_box_line(name_line, resource_text_rect(1), colour);
    draw_box_line(status_line, resource_text_rect(2), colour);
    if (open_view || owner.alignment != 0) {
        draw_box_line(morale_line, resource_text_rect(3), colour);
        if (yields) {
            draw_box_line(value_line, resource_text_rect(4), colour);
            draw_box_line(supply_line, resource_text_rect(5), colour);
        }
    }

    const int32_t left = resource_box_left() + 10;
    if (zoom == 0)
        draw_box_picture(tile_surface, tile_sprite_array, tile->index, left, frame_rect.bottom + 20);
    if (national_colors)
        draw_box_picture(national_tile_surface, national_tile_sprite_array,
                         (tile->control_id - 1) * 72 + tile->index, left, frame_rect.bottom + 20);
    draw_box_picture(resource_surface, resource_sprite_array, resource->index, left, frame_rect.bottom + 7);
}
QZ7_TURN_GUARD("draw_resource_text_to_buffer_dc")

}  // namespace qz7
