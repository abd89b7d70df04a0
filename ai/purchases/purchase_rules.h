#pragma once
// What the computer's buying and building share: who pays for a country's units, and whether the
// payer is rich, holding more than four turns of its income.
#include <cstdint>

namespace qz7 {

class Game;

// A major pays for itself, a minor's major for the minor.
int32_t purchase_payer(Game& g, int32_t country_id);
// MPP above four times the payer's income: eleven passes over each purchase event.
bool purchase_payer_is_rich(Game& g, int32_t payer_id);
// MPP below four times the payer's income: bought units may come with lower research levels.
bool purchase_payer_below_rich(Game& g, int32_t payer_id);

}  // namespace qz7
