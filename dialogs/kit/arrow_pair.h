#pragma once
// The small up/down arrow pairs of the dialogs: a picture of the pair at rest ("small_arrows.bmp"),
// one with the upper arrow idle ("a") and one with the lower arrow idle ("b"), and the two pressed
// arrows. The pair is split at the height of the pressed upper arrow.
#include <cstdint>

#include "dialogs/kit/skins.h"

namespace qz7 {

enum class ArrowHalf { none, up, down };
// Which picture a pair shows: both arrows act (or neither), the upper one cannot, the lower one cannot.
enum class ArrowLook { both, upper_idle, lower_idle };

struct ArrowPair {
    plat::gfx::BitmapRef small_arrows;
    plat::gfx::BitmapRef small_arrowsa;
    plat::gfx::BitmapRef small_arrowsb;
    plat::gfx::BitmapRef small_down_arrowa;
    plat::gfx::BitmapRef small_down_arrowb;

    static ArrowPair load(const MainWindow& window, const std::string& execution_path,
                          const plat::gfx::Dc& compatible_with, SkinList list = SkinList::by_side);
    void release();

    // The pair with its top-left corner at `corner`, the size of small_arrows.
    plat::gfx::Rect pair_rect(plat::gfx::Point corner) const;
    plat::gfx::Rect up_rect(plat::gfx::Point corner) const;
    plat::gfx::Rect down_rect(plat::gfx::Point corner) const;
    // The half strictly under (x, y).
    ArrowHalf half_at(plat::gfx::Point corner, int x, int y) const;

    // Draws the pair's picture at its own size at `corner`.
    void draw(plat::gfx::Dc& target, plat::gfx::Point corner, ArrowLook look) const;
    // Shows the pressed arrow of that half at the half's corner and sets its flag; none draws nothing.
    void press(plat::gfx::Dc& screen, plat::gfx::Point corner, ArrowHalf half, bool& up_down, bool& down_down) const;
};

}  // namespace qz7
