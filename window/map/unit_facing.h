#pragma once
// The unit facing with the searches walking either the whole unit, city and port lists, as the rules
// state them, or only the part of each list within the search's reach (what the window runs: the
// same facings without walking every unit for every unit).
#include "app/main_window.h"

namespace qz7 {

void compute_unit_facing(MainWindow& window, bool whole_lists);

}  // namespace qz7
