#pragma once
// The names a player looks for on the map: every capital's and every victory condition's town that
// the campaign names. In the first turn the view is brought over the West (the armies on Luxembourg,
// Metz and Brussels), the East and the Balkans in turn; at full size and at zoom 2 each such name of
// the view must be written and show whole on the screen, in the picture and again once the units that
// can still act have blinked. A name left out fails as one covered does. Each view's two pictures are
// saved; the view is then put back and the game handed to the driver. One step per tick, numbered
// 300 to 309 in the driver's steps.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/values.h"
#include "platform/gfx/bitmap.h"
#include "tests/smoke/reports_steps.h"
#include "tests/smoke/text_fit.h"

namespace qz7::smoke {

// The towns of the campaign's capitals (its countries' and the map's) and of its victory conditions that
// hold a name on the map, each once.
std::vector<qz7::MapPosition> towns_to_name(const qz7::MainWindow& w);

// Of those towns, the names the view at its zoom must show: the tile two columns and a row or more
// inside the view, the name in letters the zoom writes. Each that the text checks did not see written
// since the names were last forgotten, or that the screen does not show whole, is listed on stderr with
// `who` and `when`; true when there is none. How many names were looked at goes to `looked_at`.
bool town_names_shown(const qz7::MainWindow& w, const TextFit& texts, const plat::gfx::Bitmap& shot,
                      const char* who, const char* when, int* looked_at = nullptr);

class TownNamesSteps {
  public:
    static constexpr int kFirstStep = 300;
    static constexpr int kLastStep = 309;

    // The pictures of the West, the East and the Balkans at full size; those at zoom 2 are saved
    // beside each with "_zoom2" before its extension.
    std::vector<std::string> picture_paths;
    TextFit* texts = nullptr;
    // One notch of the wheel: -1 out, 1 in.
    std::function<void(int notches)> wheel;

    bool wanted() const { return !picture_paths.empty() && !done_; }
    bool ok() const { return picture_paths.empty() || (done_ && ok_); }
    // From the player's screen: true when the run takes over (step set to the first of its own).
    bool start(int& step, qz7::MainWindow& w);
    // One tick of the run; hands the game back to the player's screen when done.
    void drive(qz7::MainWindow& w, plat::ui::Window* modal, int& step, const DriverHands& hands);
    static bool owns(int step) { return step >= kFirstStep && step <= kLastStep; }

  private:
    bool check(qz7::MainWindow& w, const plat::gfx::Bitmap& shot, const char* when);
    std::string picture_path(bool zoomed) const;
    bool done_ = false, ok_ = true;
    size_t view_ = 0;
    int ticks_ = 0;
    int32_t offset_x_ = 0, offset_y_ = 0;
};

}  // namespace qz7::smoke
