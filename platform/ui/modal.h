#pragma once
// The nested loop behind dialogs, message boxes and popup menus. While it runs, every window keeps
// getting its timers and paints; input to the disabled owner goes nowhere.
#include <functional>

#include "platform/ui/window.h"

namespace plat::ui {

// Disables the owner, shows `modal` and gives it the focus, then handles messages until `ended`
// answers true or the window ends itself (end_modal). Afterwards re-enables the owner, destroys
// the modal window and hands the focus back to the owner. Returns the window's modal result.
// A quit message ends the loop and stays queued for the main loop.
int run_modal_loop(Window& modal, Window* owner, const std::function<bool()>& ended = {});

}  // namespace plat::ui
