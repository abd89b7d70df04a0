// What the player sees of the computer's turn, read from the computer side's fog layer.
#include "engine/fog/computer_visibility.h"

#include "engine/game.h"

namespace qz7 {

bool computer_action_shown(const Game& game, const MapPosition& position) {
    return !game.options->fog_of_war || game.campaign->ai_fog_of_war_map->item(position) == Game::own_fog;
}

bool computer_move_hidden(const Game& game, const MapPosition& from, const MapPosition& to) {
    const Map<int32_t>& fog = *game.campaign->ai_fog_of_war_map;
    return game.options->fog_of_war && fog.item(from) == Game::hidden_fog && fog.item(to) == Game::hidden_fog;
}

}  // namespace qz7
