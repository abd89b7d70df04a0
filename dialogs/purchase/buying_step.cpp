/*
 * Prices an order from the unit the dialog shows, tells whether it can be bought, and turns it
 * into a production record. The check and the charge both use the mpp of the building country's
 * parent, so the two agree on who pays. buy_ordered_unit makes no check of its own and works on a
 * deep copy, which leaves the dialog's unit as it was while the copy gets its owner, name and
 * cost.
 */
#include "dialogs/purchase/buying_step.h"

#include "dialogs/kit/unit_counter.h"
#include "engine/core/deep.h"
#include "engine/core/numeric.h"
#include "engine/game.h"
#include "engine/records/history_steps.h"

namespace qz7 {

namespace {

constexpr int32_t kDaysPerDelay = 30;

}  // namespace

int32_t purchase_price(const PurchaseOrder& order) {
    return order.shown_unit->cost;
}

PurchaseRefusal purchase_refusal(Game& game, const PurchaseOrder& order) {
    if (game.campaign->game_over) return PurchaseRefusal::game_over;
    const int32_t payer = game.country(order.country_id)->parent_id;
    if (purchase_price(order) > game.country(payer)->mpp) return PurchaseRefusal::short_of_mpp;
    return PurchaseRefusal::none;
}

Ref<ProductionStruct> buy_ordered_unit(Game& game, const PurchaseOrder& order) {
    const int32_t price = purchase_price(order);
    Country& country = *game.country(order.country_id);
    const Ref<Unit> u = deep_copy(order.shown_unit);
    const int32_t t = u->id;
    u->set_country_id(order.country_id);
    u->set_control_id(country.parent_id);
    if (t == Game::carrier_id)
        if (const Ref<Carrier> carrier = u.as<Carrier>()) carrier->set_carrier_strength(10);
    if (u->type_id == 2) u->set_supply(10);
    if (t == Game::artillery_id || t == Game::rail_gun_id) u->set_strikes(u->combat_target_info->srk);

    // A destroyed unit's name is rebuilt: the build list and the unit lose its mark.
    std::string name = order.name;
    // The list entry is renamed before name changes, because the marked name is the key it is
    // found by. One star is removed.
    if (order.destroyed_name || name.find('*') != std::string::npos) {
        std::string unmarked = name;
        if (const size_t star = unmarked.find('*'); star != std::string::npos) unmarked.erase(star, 1);
        if (game.build_list_has_unit_name(order.country_id, t, name))
            game.replace_build_list_name(order.country_id, t, name, unmarked);
        name = unmarked;
    }
    u->set_name(name);
    u->set_index(unit_sprite_index(game, *u));

    // Research values from the type's base cost; an HQ keeps the price of its rating.
    game.set_updated_unit_research_values(u, false, false, country.unit_build_info->cost_array->item(t));
    // The refresh above started from the base cost without the rating, so the HQ's price is put
    // back.
    if (t == Game::hq_id) u->set_cost(price);

    Date arrival = game.campaign->date;
    if (game.options->production_delay) {
        const int32_t delay = country.unit_build_info->delay_array->item(t);
        if (order.destroyed_name) {
            const int32_t r = game.campaign->reinforce_reformation_list->i_th(t + 1)->reformation_delay;
            // The list's value is a percentage of the usual delay: 50 with a delay of 3 gives 50 *
            // 3 * 30 / 100 = 45 days instead of 90.
            arrival.add_days(round_half_away(static_cast<double>(r * delay * kDaysPerDelay) / 100.0));
        } else {
            arrival.add_days(delay * kDaysPerDelay);
        }
    }
    const Ref<ProductionStruct> record = ProductionStruct::make(u, arrival, false, std::nullopt);
    country.production_list->extend(record);

    Country& payer = *game.country(country.parent_id);
    payer.set_mpp(payer.mpp - price);
    history::add_to_last(*payer.losses->mpp_units_spent_list, price);
    return record;
}

}  // namespace qz7
