/*
 * Turns a purchase order into a unit waiting in its country's production list and books the price
 * to that country's parent. The caller asks purchase_refusal first; buy_ordered_unit then copies
 * the shown unit, sets its owners, strikes, name and values, works out the arrival date, queues
 * the record and charges last. The steps keep no state of their own: they change the Game passed
 * in, so their effects are found in the country's build lists, production list and MPP.
 */
#include "engine/purchasing/purchased_units.h"

#include "engine/core/deep.h"
#include "engine/core/numeric.h"
#include "engine/purchasing/unit_templates.h"
#include "engine/records/history_steps.h"

namespace qz7 {

namespace {

constexpr int32_t kDaysPerDelay = 30;
constexpr int32_t kFullAirGroup = 10;
constexpr int32_t kFullSupply = 10;

}  // namespace

void set_new_unit_owners(Unit& u, int32_t country_id, int32_t payer_id) {
    u.set_country_id(country_id);
    u.set_control_id(payer_id);
    if (u.id == Game::carrier_id)
        if (auto* carrier = dynamic_cast<Carrier*>(&u)) carrier->set_carrier_strength(kFullAirGroup);
    if (u.type_id == Game::naval_type_id) u.set_supply(kFullSupply);
}

void set_new_unit_strikes(Unit& u) {
    if (u.id == Game::artillery_id || u.id == Game::rail_gun_id) u.set_strikes(u.combat_target_info->srk);
}

std::optional<BuildListName> first_unborne_build_list_name(Game& game, int32_t country_id, int32_t kind) {
    const UnitBuildStruct& build = *game.country(country_id)->unit_build_info;
    if (kind == Game::hq_id) {
        for (const Ref<HqStruct>& entry : *build.hq_list)
            if (!game.has_unit_name(country_id, kind, entry->name))
                return BuildListName{entry->name, entry->rating};
        return std::nullopt;
    }
    // Names are tried in list order and the one found is not reserved, so a second call gives the
    // same name until a unit bears it.
    for (const std::string& name : *build.name_array->item(kind))
        if (!game.has_unit_name(country_id, kind, name)) return BuildListName{name, 0};
    return std::nullopt;
}

Date purchase_arrival_date(Game& game, int32_t country_id, int32_t kind, bool reformed) {
    Date arrival = game.campaign->date;
    if (!game.options->production_delay) return arrival;
    const int32_t delay = game.country(country_id)->unit_build_info->delay_array->item(kind);
    if (reformed) {
        // The list counts from 1 while kinds count from 0, hence kind + 1. The value is a
        // percentage of the full delay: 50 with a delay of 3 gives 50 * 3 * 30 / 100 = 45 days
        // instead of 90.
        const int32_t r = game.campaign->reinforce_reformation_list->i_th(kind + 1)->reformation_delay;
        arrival.add_days(round_half_away(static_cast<double>(r * delay * kDaysPerDelay) / 100.0));
    } else {
        arrival.add_days(delay * kDaysPerDelay);
    }
    return arrival;
}

Ref<ProductionStruct> queue_bought_unit(Game& game, int32_t country_id, const Ref<Unit>& unit,
                                        const Date& arrival, const std::optional<MapPosition>& destination) {
    const Ref<ProductionStruct> record = ProductionStruct::make(unit, arrival, false, destination);
    game.country(country_id)->production_list->extend(record);
    return record;
}

void book_unit_purchase(Game& game, int32_t payer_id, int32_t price) {
    Country& payer = *game.country(payer_id);
    if (price <= payer.mpp) payer.set_mpp(payer.mpp - price);
    history::add_to_last(*payer.losses->mpp_units_spent_list, price);
}

int32_t purchase_price(const PurchaseOrder& order) {
    return order.shown_unit->cost;
}

PurchaseRefusal purchase_refusal(Game& game, const PurchaseOrder& order) {
    if (game.campaign->game_over) return PurchaseRefusal::game_over;
    const int32_t payer = game.country(order.country_id)->parent_id;
    // A price equal to the payer's MPP is accepted: 100 against 100 passes here, and
    // book_unit_purchase then leaves 0.
    if (purchase_price(order) > game.country(payer)->mpp) return PurchaseRefusal::short_of_mpp;
    return PurchaseRefusal::none;
}

Ref<ProductionStruct> buy_ordered_unit(Game& game, const PurchaseOrder& order) {
    const int32_t price = purchase_price(order);
    Country& country = *game.country(order.country_id);
    // The order's unit stays as the dialog shows it, because every later change is made to this
    // copy.
    const Ref<Unit> u = deep_copy(order.shown_unit);
    const int32_t t = u->id;
    set_new_unit_owners(*u, order.country_id, country.parent_id);
    set_new_unit_strikes(*u);

    // A destroyed unit's name is rebuilt: the build list and the unit lose its mark.
    std::string name = order.name;
    if (order.destroyed_name || name.find('*') != std::string::npos) {
        std::string unmarked = name;
        if (const size_t star = unmarked.find('*'); star != std::string::npos) unmarked.erase(star, 1);
        // The list is searched by the name with its mark, so name may be overwritten only after
        // this step.
        if (game.build_list_has_unit_name(order.country_id, t, name))
            game.replace_build_list_name(order.country_id, t, name, unmarked);
        name = unmarked;
    }
    u->set_name(name);
    // The picture set depends on the unit's country, so the owners must be set before the index is
    // worked out.
    u->set_index(unit_sprite_index(game, *u));

    // Research values from the type's base cost; an HQ keeps the price of its rating.
    game.set_updated_unit_research_values(u, false, false, country.unit_build_info->cost_array->item(t));
    if (t == Game::hq_id) u->set_cost(price);

    const Date arrival = purchase_arrival_date(game, order.country_id, t, order.destroyed_name);
    const Ref<ProductionStruct> record = queue_bought_unit(game, order.country_id, u, arrival, std::nullopt);
    // Charging comes after queueing, so an exception in an earlier step leaves the payer's MPP
    // untouched.
    book_unit_purchase(game, country.parent_id, price);
    return record;
}

}  // namespace qz7
