// The info bar's description of the tile under the mouse: what stands there, where it is with its name
// or weather, who owns it and how, the owner's industry, and what the selected unit pays to get there.
#include "app/main_window.h"
#include "engine/core/numeric.h"
#include "engine/game.h"
#include "turn/turn_guard.h"
#include "window/hud/hud_numbers.h"

namespace qz7 {
namespace {

using namespace plat::gfx;

// Builds four strings for one map tile, type, place, status and industry, and paints them into the
// client buffer before a single copy puts the bar on screen. Later steps overwrite earlier ones:
// ownership fills status first, then a unit, resource, terrain or river may set type and place,
// and a movement cost may replace type last, so the order of the blocks decides what is read.
// draw_hovered_tile_info_bar chooses between this text, a standing fight outcome and a message.
constexpr ColorRef movement_cost_color = rgb(235, 195, 0);

}  // namespace

void MainWindow::draw_info_bar_text_to_screen(int32_t x, int32_t y) try {
    Game& g = *game;
    Campaign& c = *g.campaign;
    const Options& o = *g.options;
    const MapPosition p{x, y};
    draw_info_bar_to_buffer_dc();
    std::string type, status, industry;
    std::string place = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    bool industry_shown = false;
    const Array<std::string> countries = country_names();
    const Array<std::string> alignments = political_alignment_names();

    const Ref<Tile> tile = c.tile_map->item(p);
    const int32_t owner_id = tile->country_id, controller_id = tile->control_id;
    const bool land = owner_id != 0;
    if (land) {
        const Country& owner = *g.country(owner_id);
        const Country& controller = *g.country(controller_id);
        const std::string name = countries[owner_id];
        // The tests run in order and the first match wins. A surrendered owner held by its own
        // alignment reads as liberated; otherwise, without objectives, the text names occupier_id
        // rather than the tile's controller. With objectives on, such an owner falls through to
        // the tests below.
        if (owner.surrendered && owner.alignment == controller.alignment) {
            status = name + " (" + localized_text("#LIBERATED=") + " -> " + countries[controller_id] + ")";
        } else if (owner.surrendered && !c.objectives) {
            status =
                name + " (" + localized_text("#SURRENDERED=") + " -> " + countries[owner.occupier_id] + ")";
        } else if (owner.alignment != 0 && controller_id != 9 && owner.alignment != controller.alignment) {
            // Controller 9 does not count as an occupier here, so an aligned owner's tile under it
            // reaches the last form, with alignment and mobilization.
            status = name + " (" + localized_text("#OCCUPIED=") + " -> " + countries[controller_id] + ")";
        } else if (owner.alignment == 0) {
            status = name + " (" + alignments[0] + ")";
        } else {
            status =
                name + " (" + alignments[owner.alignment] + ":" + std::to_string(owner.mobilization) + "%)";
            // Under fog of war a side learns only its own industry.
            const bool own_side = c.axis_turn ? owner.alignment == 1 : owner.alignment == 2;
            if (Game::is_major_country_id(owner_id) && (!o.fog_of_war || own_side)) {
                const Research& r = *owner.research;
                industry_shown = true;
                // Research adds level times increment to the modifier: a modifier of 100 with
                // level 2 and increment 10 gives 120%.
                industry = general_number_text(static_cast<double>(owner.industrial_modifier) +
                                               r.level_array->item(19) *
                                                   static_cast<double>(r.increment_array->item(19))) +
                           "%";
            }
        }
    } else if (o.weather && c.weather_map->item(p) != 0) {
        // A map value of 0 stands for no zone and is kept from i_th; open water without a zone
        // leaves status empty.
        status = c.weather_zone_list->i_th(c.weather_map->item(p))->name;
    }

    // The weather of the tile in front of its position: the first form for a named place, the second
    // for open ground or sea.
    const auto describe_weather = [&](bool first_form) {
        if (!o.weather || c.weather_map->item(p) == 0) return;
        const Weather& z = *c.weather_zone_list->i_th(c.weather_map->item(p));
        // Each part is put in front of what place already holds, so the secondary weather goes in
        // before the condition: (12, 7) becomes condition (secondary) (12, 7).
        if (z.secondary != 0) place = "(" + weather_names()[z.secondary] + ") " + place;
        std::string condition;
        // Zone 2 always reads as its climate. Zone 1 does so too, except on unnamed open water
        // outside winter, where the state of the sea is told instead.
        if (z.zone == 2 || (z.zone == 1 && (first_form || land || c.season == Campaign::kWinter)))
            condition = climate_names()[z.zone];
        else if (land)
            condition = ground_condition_names()[z.primary];
        else
            condition = first_form ? weather_names()[z.sea] : sea_condition_names()[z.sea];
        place = condition + " " + place;
    };
    const int32_t fog = c.fog_of_war_map->item(p);
    const bool unseen = o.fog_of_war && fog == Game::hidden_fog;
    const bool shown = !temporarily_hiding_units;
    const Ref<Unit> unit = shown ? c.unit_map->item(p) : Ref<Unit>();
    const Ref<Resource> resource = shown ? c.resource_map->item(p) : Ref<Resource>();
    const Ref<Terrain> terrain = shown ? c.terrain_map->item(p) : Ref<Terrain>();
    const Ref<Terrain> river = shown ? c.river_map->item(p).as<Terrain>() : Ref<Terrain>();
    const auto named_object = [&](const Terrain& object, const std::string& kind) {
        if (object.name.empty())
            describe_weather(true);
        else
            place = object.name + " " + place;
        type = kind;
    };
    // One object describes the tile, in the order unit, resource, terrain, river. A unit under
    // hidden fog is passed over, and whatever shares its tile is described.
    if (unit && !unseen) {
        if (!unit->name.empty() && (!o.fog_of_war || fog == 3)) place = unit->name + " " + place;
        int32_t kind = unit->id;
        if (kind == 22 || kind == 23) {
            const Ref<Unit> carried = unit.as<Transport>() ? unit.as<Transport>()->unit : Ref<Unit>();
            // Only a fog value of 3 reveals the cargo; otherwise the type stays the carrier's own,
            // 22 or 23.
            if (fog == 3 && carried) kind = carried->id;
        }
        type = unit_type_names()[kind];
        status = localized_text(g.axis_unit(unit) ? "#AXIS_UNIT=" : "#ALLIED_UNIT=");
        // status now names the unit's side and no longer the owner, so the owner's industry is
        // withdrawn with it.
        industry_shown = false;
    } else if (resource) {
        std::string kind = resource_type_names()[resource->id];
        // A seat of government, present or to come, on another country's soil: the capital says whose.
        if (resource->id == Game::capital_id) {
            // The lowest id whose list holds this position is named, and the search ends there.
            // The owner is skipped, since status already tells it.
            for (int32_t id = 1; id < Game::country_count; ++id) {
                const Country& seat = *g.country(id);
                if (id == owner_id || !seat.capitals_list || !seat.capitals_list->has(p)) continue;
                kind += " (" + countries[id] + ")";
                break;
            }
        }
        named_object(*resource, kind);
    } else if (terrain) {
        named_object(*terrain, terrain_type_names()[terrain->id]);
    } else if (river) {
        named_object(*river, terrain_type_names()[river->id]);
    } else {
        describe_weather(false);
    }
    const bool bare =
        !c.unit_map->item(p) && !c.resource_map->item(p) && !c.terrain_map->item(p) && !c.river_map->item(p);
    if (bare || unseen) type = land_water_names()[tile->type_id];

    ColorRef type_colour = white;
    // A path under control takes precedence even where the tile is out of reach, and type then
    // keeps its earlier text. The weight is rounded before the sum: 3.5 becomes 4, and with 5
    // already on the path the text ends in 9.
    if (!unit_controlled_movement_list->is_empty()) {
        // A tile the range does not reach has no cost to add the controlled path's to.
        if (g.edge_list_has_map_position(unit_movement_list, p)) {
            const int32_t weight = round_half_away(g.return_edge_list_weight(unit_movement_list, p));
            type = localized_text("#MOVEMENT_COST=") + " = " +
                   std::to_string(weight + unit_controlled_movement_weight);
            type_colour = movement_cost_color;
        }
    } else if (unit_position_selected && selected_unit_is_moveable &&
               g.edge_list_has_map_position(unit_movement_list, p)) {
        type = localized_text("#MOVEMENT_COST=") + " = " +
               general_number_text(g.return_edge_list_weight(unit_movement_list, p));
        type_colour = movement_cost_color;
    }

    Dc& buffer = existing_dc(client_buffer_dc, "client_buffer_dc");
    const FontRef& font = Fonts::arial_14_semibold_font();
    DrawingRoutines::draw_outlined_text(buffer, nullptr, type, info_bar_left_text_rect(), TEXT_CENTRED, font,
                                        type_colour, black, false, false, true);
    DrawingRoutines::draw_outlined_text(buffer, nullptr, place, info_bar_middle_text_rect(), TEXT_CENTRED,
                                        font, white, black, false, false, true);
    DrawingRoutines::draw_outlined_text(buffer, nullptr, status, info_bar_right_text_rect(), TEXT_CENTRED,
                                        font, white, black, false, false, true);
    if (industry_shown) {
        DrawingRoutines::draw_outlined_text(buffer, nullptr, industry, info_bar_industry_rect(), TEXT_LEFT,
                                            font, white, black, false, false, true);
        draw_industry_to_buffer_dc();
    }
    draw_timer_text_to_buffer_dc();
    // The bar's lower edge lies 2 pixels above the frame: with frame_rect.top at 700 and a height
    // of 24 the copy runs from 674 to 698. Text drawn into the buffer after this call would not be
    // part of it.
    copy_buffer_area_to_screen(info_bar_left_text_rect().left, frame_rect.top - info_bar_bitmap->height() - 2,
                               info_bar_bitmap->width(), info_bar_bitmap->height());
}
QZ7_TURN_GUARD("draw_info_bar_text_to_screen")

void MainWindow::draw_hovered_tile_info_bar(const MapPosition& position) {
    // A fight's outcome stays while the mouse rests on either of its tiles; elsewhere the box below the
    // map lets go of the defender too.
    if (!fight_outcome_text.empty()) {
        if (position == fight_outcome_attacker || position == fight_outcome_defender) {
            draw_message_text_to_screen(fight_outcome_text);
            return;
        }
        // Cleared on the first move off both tiles, so later moves skip this block until a new
        // outcome is set.
        fight_outcome_text.clear();
        if (!target_cursor_set) {
            if (resource_position_selected)
                draw_resource_text_to_screen(last_resource_position_selected.x, last_resource_position_selected.y);
            else
                draw_resource_box_to_screen();
        }
    }
    // Unloading with the target cursor set, and neither operating nor placing, matches no branch,
    // so the bar keeps what it last showed.
    if (operating_unit || (unloading_unit && !target_cursor_set) || placing_new_unit)
        draw_message_text_to_screen(localized_text("#OPERATIONAL_MOVEMENT_TEXT_3="));
    else if (!unloading_unit && !placing_new_unit)
        draw_info_bar_text_to_screen(position.x, position.y);
}

}  // namespace qz7
