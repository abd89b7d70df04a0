#pragma once
// The player's buying step: the unit the purchase dialog shows, with the levels, the name and (for an
// HQ) the rating chosen there, is copied, queued in its country's production list for its arrival
// date and paid for by the major that controls the country.
#include <cstdint>
#include <string>

#include "engine/core/ref.h"

namespace qz7 {

class Game;
class ProductionStruct;
class Unit;

struct PurchaseOrder {
    int32_t country_id = 0;   // the country that builds the unit
    Ref<Unit> shown_unit;     // the dialog's unit, its cost brought up to date for its levels
    std::string name;         // the chosen or typed name, without the entry's caret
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
