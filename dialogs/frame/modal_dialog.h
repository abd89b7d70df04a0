#pragma once
// The program's modal dialog: the window library's dialog with the cursor it last set.
#include <optional>

#include "platform/ui/dialog.h"

namespace qz7 {

class ModalDialog : public plat::ui::Dialog {
  public:
    // Make the system wait or arrow cursor the current one and keep it in `cursor`.
    void change_cursor_to_wait();
    void change_cursor_to_default();

    std::optional<int> cursor;
};

}  // namespace qz7
