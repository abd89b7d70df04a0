#pragma once
// What a convoy carries this turn, shared by the end of turn's raids and the computer's estimate of them.
#include <array>
#include <cstdint>

namespace qz7 {

class Game;
class ConvoyEvent;

// Production already delivered to each major country (1..8) by the convoys before this one in list
// order; a major forwards part of what it receives with the convoys it sends itself.
using ReceivedProduction = std::array<int32_t, 9>;

// The convoy's share of its sender's production (a minor's counted for its controller, a surrendered
// sender's for its occupier), cut by the convoy's factor for the campaign's season.
int32_t convoy_value(Game& game, const ConvoyEvent& convoy, const ReceivedProduction& received);

}  // namespace qz7
