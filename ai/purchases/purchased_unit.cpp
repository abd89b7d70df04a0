// One unit the computer buys, made from its country's template and tables and queued for its arrival:
// a headquarters or a named unit raised again after its destruction, or a unit of a purchase event.
// A poorer payer may get units below its research levels.
#include "ai/purchases/purchase_rules.h"
#include "app/main_window.h"
#include "engine/core/deep.h"
#include "engine/core/numeric.h"
#include "engine/game.h"
#include "engine/purchasing/purchased_units.h"
#include "engine/purchasing/unit_templates.h"
#include "engine/records/events.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

constexpr int32_t kFullStrength = 10;
constexpr int32_t kGarrisonStrength = 5;
constexpr int32_t kUnratedHq = 5;
constexpr double kRatingSurcharge = 0.05;

int32_t with_rating_surcharge(int32_t rating, int32_t cost) {
    return cost + round_half_away(static_cast<double>(rating) * kRatingSurcharge * cost);
}

enum class Build { hq_rebuild, named_rebuild, event_purchase };

// The summary of the unit's attack and defence values: its ground values, a ship's naval ones, the
// air values of flyers in campaigns that fight with them.
void set_summary_values(const Campaign& c, Build variant, Unit& u) {
    CombatTargetStruct& v = *u.combat_target_info;
    const int32_t t = u.id;
    const bool air = t == Game::anti_air_id || t == Game::air_fleet_id || t == Game::tactical_bombers_id ||
                     t == Game::strategic_bombers_id;
    if (variant != Build::hq_rebuild && u.type_id != Game::land_type_id) {
        v.set_o(static_cast<float>((v.na + v.ca + v.ua) / 3.0));
        v.set_d(static_cast<float>((v.nd + v.cd + v.ud) / 3.0));
    } else if (variant != Build::hq_rebuild && c.tuvo && air) {
        v.set_o(static_cast<float>((v.aa + v.ba) / 2.0));
        v.set_d(static_cast<float>((v.ad + v.bd) / 2.0));
    } else {
        v.set_o(static_cast<float>((v.sa + v.ta) / 2.0));
        v.set_d(static_cast<float>((v.sd + v.td) / 2.0));
    }
}

LandUnit& headquarters(Unit& u) {
    auto* hq = dynamic_cast<LandUnit*>(&u);
    if (hq == nullptr) throw std::runtime_error("the headquarters template is no land unit");
    return *hq;
}

// Where a purchase event's unit is wanted: its position when that is the country's capital or one
// of its industrial centres.
std::optional<MapPosition> event_destination(const Country& c, const PurchaseEvent& e) {
    const bool capital = !c.capitals_list->is_empty() && c.capitals_list->first() == e.map_position;
    if (capital || c.industrial_centers_list->has(e.map_position)) return e.map_position;
    return std::nullopt;
}

}  // namespace

void MainWindow::build_purchased_unit(int32_t country_id, int32_t payer_id, int32_t unit_type,
                                      const Ref<HqStruct>& hq, const std::string& marked_name,
                                      const Ref<PurchaseEvent>& event, int32_t reformation_price,
                                      int32_t price) try {
    Game& g = *game;
    const int32_t c = country_id;
    const int32_t t = unit_type;
    const Country& country = *g.country(c);
    const UnitBuildStruct& build = *country.unit_build_info;
    const Build variant = hq ? Build::hq_rebuild : event ? Build::event_purchase : Build::named_rebuild;

    const Ref<Unit> made = unit_template_copy(g, c, t);
    Unit& u = *made;
    set_new_unit_owners(u, c, payer_id);
    u.set_strength(t == Game::garrison_id ? kGarrisonStrength : kFullStrength);
    u.set_combat_target_info(deep_copy(g.country(u.country_id)->combat_target_info->item(u.id)));
    if (variant != Build::hq_rebuild) set_new_unit_strikes(u);
    set_summary_values(*g.campaign, variant, u);

    switch (variant) {
        case Build::hq_rebuild:
            u.set_cost(with_rating_surcharge(hq->rating, reformation_price));
            u.set_name(hq->name);
            headquarters(u).set_hq_rating(hq->rating);
            break;
        case Build::named_rebuild:
            u.set_cost(reformation_price);
            u.set_name(marked_name);
            break;
        case Build::event_purchase:
            u.set_cost(build.cost_array->item(t));
            // The templates carry a type's name; a bought unit takes the first free one of its
            // country's list and keeps the template's only when every listed name is borne.
            if (const std::optional<BuildListName> free = first_unborne_build_list_name(g, c, t)) {
                u.set_name(free->name);
                if (t == Game::hq_id) headquarters(u).set_hq_rating(free->hq_rating);
            }
            break;
    }

    const bool marked = u.name.find('*') != std::string::npos;
    const Date arrival = purchase_arrival_date(g, c, t, variant != Build::event_purchase || marked);
    if (variant != Build::event_purchase || marked) {
        const std::string unmarked = u.name.substr(0, u.name.size() - 1);
        g.replace_build_list_name(c, t, u.name, unmarked);
        u.set_name(unmarked);
    }
    if (variant == Build::event_purchase && t == Game::hq_id) {
        LandUnit& h = headquarters(u);
        h.set_hq_rating(g.build_list_has_unit_name(c, Game::hq_id, u.name)
                            ? g.build_list_hq_rating(c, Game::hq_id, u.name)
                            : kUnratedHq);
        u.set_cost(with_rating_surcharge(h.hq_rating, u.cost));
    }
    if (g.options->soft_build_limits) {
        const int32_t n = g.number_of_unit_type(c, t);
        const int32_t l = build.limit_array->item(t);
        if (n >= l) u.set_exceeded_builds(n - l + 1);
    }
    if (variant != Build::hq_rebuild) {
        set_unit_levels(made);
        const bool reduced = purchase_payer_below_rich(g, payer_id) &&
                             (variant == Build::event_purchase || g.random_boolean(50));
        if (reduced) {
            u.set_level_1(g.random_integer(0, u.level_1));
            u.set_level_2(g.random_integer(0, u.level_2));
            u.set_level_3(g.random_integer(0, u.level_3));
        }
        u.set_index(u.index + unit_level_picture_offset(t, u.level_1));
    }
    g.set_updated_unit_research_values(made, false, false, build.cost_array->item(t));
    if (t == Game::hq_id) u.set_cost(with_rating_surcharge(headquarters(u).hq_rating, price));

    const std::optional<MapPosition> destination =
        variant == Build::event_purchase ? event_destination(country, *event) : std::nullopt;
    queue_bought_unit(g, c, made, arrival, destination);
}
QZ7_TURN_GUARD("build_purchased_unit")

}  // namespace qz7
