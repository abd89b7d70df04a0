#pragma once
// The type codes of the replay records (ReplayStruct's `type`), part of the saved-game format.
#include <cstdint>

namespace qz7 {

namespace replay_type {
constexpr int32_t combat = 0;
constexpr int32_t dive = 1;
constexpr int32_t interception = 2;
constexpr int32_t escort = 3;
constexpr int32_t move = 4;
constexpr int32_t unloading = 5;
constexpr int32_t relocation = 6;
constexpr int32_t departure = 7;
constexpr int32_t reinforcement = 8;
constexpr int32_t boarding = 9;
constexpr int32_t amphibious_boarding = 10;
constexpr int32_t declaration_of_war = 11;
constexpr int32_t country_join = 12;
constexpr int32_t arrival = 13;
constexpr int32_t defensive_artillery = 14;
constexpr int32_t defensive_anti_air = 15;
constexpr int32_t annexation = 16;
constexpr int32_t territory_transfer = 17;
constexpr int32_t unit_update = 19;
constexpr int32_t placement = 20;
constexpr int32_t recon = 21;
}  // namespace replay_type

}  // namespace qz7
