// The connection windows: the variant installed on entry, the standing one on every way out.
#include "engine/paths/connection_windows.h"

#include <string>

#include "engine/core/failure.h"
#include "engine/game.h"

namespace qz7 {

LandConnectionWindow::LandConnectionWindow(Game& game)
    : LandConnectionWindow(game, game.land_connection_map_with_neutral_tiles) {}

LandConnectionWindow::LandConnectionWindow(Game& game, const Ref<Map<int32_t>>& variant) : game_(game) {
    game_.set_land_connection_map(variant);
    // Counted only once the map is installed: if the call above throws, the destructor does not
    // run, and a count raised earlier would never come down.
    ++game_.open_land_connection_windows;
}

// The map found on entry is not remembered, so windows must not be nested: the end of an inner one
// also takes the outer one's variant away.
LandConnectionWindow::~LandConnectionWindow() {
    --game_.open_land_connection_windows;
    // A plain assignment: nothing here can fail.
    game_.land_connection_map = game_.land_connection_map_without_neutral_tiles;
}

NavalConnectionWindow::NavalConnectionWindow(Game& game, const Ref<Map<int32_t>>& variant,
                                             const Ref<Map<int32_t>>& on_the_way_out)
    : game_(game), on_the_way_out_(on_the_way_out) {
    game_.set_naval_connection_map(variant);
}

// Installs the map named on entry, even if the game has replaced its own since; the land window
// reads the game's field at closing.
NavalConnectionWindow::~NavalConnectionWindow() {
    game_.naval_connection_map = on_the_way_out_;
}

void check_outside_land_connection_window(const Game& game, const char* routine) {
#ifndef NDEBUG
    if (game.open_land_connection_windows > 0)
        throw RuntimeFailure(std::string(routine) +
                             " started inside a land connection window, which it would close");
#else
    (void)game;
    (void)routine;
#endif
}

}  // namespace qz7
