#pragma once
// Making and queueing a bought unit, for the player's buying step and the computer's purchases: the
// steps both take, and the player's step itself. A bought unit waits in its country's production
// list, ordered by arrival date, and its price is booked to the country that pays: a minor's major.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/game.h"

namespace qz7 {

// ---- Steps of every bought unit
// Owned by the country, commanded by the payer; a carrier's air group and a ship's supply full.
void set_new_unit_owners(Unit& unit, int32_t country_id, int32_t payer_id);
// Artillery and rail guns fire as often as their combat table allows.
void set_new_unit_strikes(Unit& unit);
// The first name of the country's build list of the kind (its HQ list for headquarters) that no unit
// bears, with the HQ's rating; none when every name is borne.
struct BuildListName {
    std::string name;
    int32_t hq_rating = 0;
};
std::optional<BuildListName> first_unborne_build_list_name(Game& game, int32_t country_id, int32_t kind);
// Today, or with production delay the day the kind's delay (30 days a step) brings; a destroyed unit
// raised again waits its kind's share of that delay.
Date purchase_arrival_date(Game& game, int32_t country_id, int32_t kind, bool reformed);
// Into the country's production list, before the first entry due the same day or later.
Ref<ProductionStruct> queue_bought_unit(Game& game, int32_t country_id, const Ref<Unit>& unit,
                                        const Date& arrival, const std::optional<MapPosition>& destination);
// The payer's MPP fall by the price when they cover it; the spending statistics count it either way.
void book_unit_purchase(Game& game, int32_t payer_id, int32_t price);

// ---- The player's buying step
struct PurchaseOrder {
    int32_t country_id = 0;  // the country that builds the unit
    Ref<Unit> shown_unit;    // the dialog's unit, its cost brought up to date for its levels
    std::string name;        // the chosen or typed name, without the entry's caret
    bool destroyed_name = false;
};

enum class PurchaseRefusal { none, game_over, short_of_mpp };

// The price of the order: the cost of the unit as shown.
int32_t purchase_price(const PurchaseOrder& order);
// Why the order cannot be bought now, or none.
PurchaseRefusal purchase_refusal(Game& game, const PurchaseOrder& order);
// Queues the unit and charges its price; the production record made. The caller has checked
// purchase_refusal.
Ref<ProductionStruct> buy_ordered_unit(Game& game, const PurchaseOrder& order);

}  // namespace qz7
