#pragma once
// The war map in the real window: Ctrl+M opens the map overview, its war map button the war map; a
// country of the other side is selected by its flag, the picture checked and saved, and both dialogs
// closed by their buttons.
#include <string>

#include "tests/smoke/map_overview_steps.h"

namespace qz7::smoke {

class WarMapSteps : public PictureSteps {
  public:
    static constexpr int kFirstStep = 130;
    static constexpr int kLastStep = 139;

    // One step per tick from kFirstStep; returns the next step.
    int step(qz7::MainWindow& w, int current, const DriverHooks& hooks);

  private:
    int selected_ = -1;
};

}  // namespace qz7::smoke
