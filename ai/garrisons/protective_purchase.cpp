// The corps the computer buys for an uncovered garrison position or a threatened town.
#include "ai/garrisons/protective_purchase.h"

#include <algorithm>

#include "ai/regrouping/move_kernel.h"
#include "app/main_window.h"
#include "engine/core/deep.h"
#include "engine/core/numeric.h"
#include "engine/game.h"
#include "engine/purchasing/purchased_units.h"
#include "engine/purchasing/unit_templates.h"

namespace qz7 {

namespace {

constexpr int32_t kCorps = Game::corps_id;
constexpr int32_t kProductionTechnology = 18;
constexpr int32_t kFullStrength = 10;
constexpr int32_t kAnnouncementMs = 1000;
constexpr int32_t kShownMs = 250;
constexpr int32_t kCentredMs = 500;

int32_t listed_cost(const Country& c) {
    return c.unit_build_info->cost_array->item(kCorps);
}
int32_t build_limit(const Country& c) {
    return c.unit_build_info->limit_array->item(kCorps);
}

// The owner's production technology lowers the listed cost, each step held in single precision.
int32_t discounted_cost(const Country& owner) {
    const int32_t cost = listed_cost(owner);
    const Research& r = *owner.research;
    const float a = r.increment_array->item(kProductionTechnology) * static_cast<float>(cost);
    const float b = a / 100.0f;
    const float reduction = b * static_cast<float>(r.level_array->item(kProductionTechnology));
    return cost - round_half_away(reduction);
}

bool hard_limit_allows(Game& g, int32_t country_id) {
    return build_limit(*g.country(country_id)) - g.number_of_unit_type(country_id, kCorps) >= 1;
}

// Soft limits let a country build up to half again its limit; past that, and without them, the limit
// holds.
bool build_allowed(Game& g, int32_t soft_id, int32_t hard_id) {
    if (g.options->soft_build_limits) {
        const int32_t limit = build_limit(*g.country(soft_id));
        if (limit > 0 && static_cast<double>(g.number_of_unit_type(soft_id, kCorps)) / limit < 1.5)
            return true;
    }
    return hard_limit_allows(g, hard_id);
}

// A minor of the other side than the town's holder: its corps would fight for the enemy, so the holder
// buys its own.
bool enemy_minor(const Country& owner, const Country& controller) {
    return (owner.alignment == Game::axis_alignment || owner.alignment == Game::allied_alignment) &&
           owner.alignment != controller.alignment;
}

struct Nationality {
    int32_t country = 0;  // whose corps it is
    int32_t control = 0;  // who commands it
    int32_t block = 0;    // whose template it is made from
};

// A major's tile gets the major's corps; a minor's the minor's, commanded by its major, when the
// controller could buy it at its listed cost and the minor is not its enemy; else the controller's own.
Nationality nationality(Game& g, int32_t owner_id, int32_t controller_id) {
    const Country& owner = *g.country(owner_id);
    // A major of the other side that lost the town gets no corps from its occupier.
    if (Game::is_major_country_id(owner_id))
        return owner.alignment == g.country(controller_id)->alignment
                   ? Nationality{owner_id, owner_id, owner_id}
                   : Nationality{controller_id, controller_id, controller_id};
    if (!owner.surrendered && !enemy_minor(owner, *g.country(controller_id)) &&
        g.country(controller_id)->mpp >= listed_cost(owner) &&
        (g.options->soft_build_limits || hard_limit_allows(g, owner_id))) {
        // A minor on no side has no templates of its own: the controller's serve.
        const int32_t block = owner.alignment == 1 || owner.alignment == 2 ? owner_id : controller_id;
        return {owner_id, owner.parent_id, block};
    }
    return {controller_id, controller_id, controller_id};
}

void announce_and_show(MainWindow& w, const MapPosition& p, int32_t country_id) {
    if (w.game->options->fog_of_war) return;
    TurnUi& ui = w.turn_ui();
    if (w.messages_ai_turn) {
        if (!w.quick_animation)
            ui.splash_message(kAnnouncementMs, w.localized_text("#PURCHASING=") + "...", country_id, "", "");
        ui.draw_map_to_screen();
        ui.wait_milliseconds(kShownMs);
    }
    const int32_t columns = ui.max_visible_horizontal_tiles();
    const int32_t rows = ui.max_visible_vertical_tiles();
    if (p.x <= w.map_offset_x + 1 || p.x >= w.map_offset_x + columns - 2 || p.y <= w.map_offset_y + 1 ||
        p.y >= w.map_offset_y + rows - 2) {
        ui.center_map_on_map_position(p, true);
        ui.wait_milliseconds(kCentredMs);
    }
}

}  // namespace

Ref<LandUnit> purchase_protective_corps(MainWindow& w, const MapPosition& position,
                                        const ProtectivePurchase& purchase) {
    Game& g = *w.game;
    const Ref<Tile> tile = g.tile_at(position);
    if (!tile) throw RuntimeFailure("a protective purchase off the map");
    const int32_t owner_id = tile->country_id;
    const int32_t controller_id = tile->control_id;
    const Country& owner = *g.country(owner_id);
    Country& controller = *g.country(controller_id);

    const Ref<Unit> probe = unit_template_copy(g, controller_id, kCorps);
    if (!probe.as<LandUnit>()) throw RuntimeFailure("the corps template is no land unit");
    const int32_t price = discounted_cost(owner);
    w.unit_purchase_placement_list = g.calculate_unit_purchase_placement_list(probe);
    const Ref<Resource> resource = g.resource_at(position);
    const PositionList& places = *w.unit_purchase_placement_list;
    const bool placeable = resource && resource->id != Game::fortification_id && !places.is_empty() &&
                           places.has(position) && controller.mpp >= price;
    const bool minors_own = placeable && Game::is_minor_country_id(owner_id) && !owner.surrendered &&
                            !enemy_minor(owner, controller) && build_allowed(g, controller_id, owner_id);
    if (!minors_own && !(placeable && build_allowed(g, controller_id, controller_id))) return {};

    const Nationality n = nationality(g, owner_id, controller_id);
    const Ref<LandUnit> u = unit_template_copy(g, n.block, kCorps).as<LandUnit>();
    if (!u) throw RuntimeFailure("the corps template is no land unit");
    const Country& nation = *g.country(n.country);
    u->set_country_id(n.country);
    u->set_control_id(n.control);
    u->set_strength(kFullStrength);
    u->set_experience(0.0f);
    u->set_morale(static_cast<float>(g.campaign->morale->initial_morale) / 10.0f);
    u->set_combat_target_info(deep_copy(nation.combat_target_info->item(kCorps)));
    CombatTargetStruct& v = *u->combat_target_info;
    v.set_o(static_cast<float>((v.sa + v.ta) / 2.0f));
    v.set_d(static_cast<float>((v.sd + v.td) / 2.0f));
    u->set_cost(listed_cost(nation));
    // The templates carry their type's name: the corps takes the first free name of its country's list
    // and keeps the template's only when every listed name is borne.
    if (const std::optional<BuildListName> free = first_unborne_build_list_name(g, n.country, kCorps))
        u->set_name(free->name);
    if (u->name.find('*') != std::string::npos) {
        const std::string unmarked = u->name.substr(0, u->name.size() - 1);
        g.replace_build_list_name(n.country, kCorps, u->name, unmarked);
        u->set_name(unmarked);
    }
    if (g.options->soft_build_limits) {
        const int32_t count = g.number_of_unit_type(n.country, kCorps);
        const int32_t limit = build_limit(nation);
        if (limit - count <= 0) u->set_exceeded_builds(count - limit + 1);
    }
    w.set_unit_levels(u);
    g.set_updated_unit_research_values(u, false, false, listed_cost(nation));
    if (purchase.level_counter) u->set_index(u->index + std::min(u->level_1, 2));

    MoveVariant line;
    line.action_key = purchase.key;
    line.step_label = purchase.label;
    draw_action_line(w, line, *u, position, position, position);
    announce_and_show(w, position, n.country);

    w.add_unit_and_update_fog_of_war_map(u, position);
    w.turn_ui().draw_map_layers_on_background();
    w.turn_ui().draw_map_to_screen();
    controller.set_mpp(controller.mpp - price);
    w.turn_ui().draw_mpp_text_to_screen();
    return u;
}

}  // namespace qz7
