/*
 * Picks one status text for a tile by comparing its owner with its controller; the first matching
 * case wins, so the order of the tests matters.
 */
#include "dialogs/kit/tile_status.h"

#include "app/main_window.h"
#include "dialogs/kit/number_texts.h"
#include "engine/game.h"

namespace qz7 {

namespace {

constexpr int32_t kNeutralCountry = 9;

}  // namespace

std::string tile_status_text(MainWindow& window, const Tile& tile, const Array<std::string>& side_names) {
    Game& game = *window.game;
    if (tile.country_id == 0) return "";
    const Country& owner = *game.country(tile.country_id);
    const Country& controller = *game.country(tile.control_id);
    const Array<std::string> names = window.country_names();
    // Must come before the plain surrender test, which would also match. This case names the
    // controller, the next one the owner's occupier.
    if (owner.surrendered && controller.alignment == owner.alignment)
        return window.localized_text("#LIBERATED=") + " -> " + names.item(tile.control_id);
    if (owner.surrendered) return window.localized_text("#SURRENDERED=") + " -> " + names.item(owner.occupier_id);
    // A tile controlled by country 9 or owned by alignment 0 is never reported as occupied.
    if (tile.control_id != kNeutralCountry && owner.alignment != 0 && controller.alignment != owner.alignment)
        return window.localized_text("#OCCUPIED=") + " -> " + names.item(tile.control_id);
    if (owner.alignment == 0) return side_names.item(0);
    return side_names.item(owner.alignment) + ":" + integer_text(owner.mobilization) + "%";
}

}  // namespace qz7
