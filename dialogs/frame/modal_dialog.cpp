/*
 * Each change stores the cursor's id in the member first, then makes that stored id the current
 * cursor.
 */
#include "dialogs/frame/modal_dialog.h"

#include "platform/ui/cursor.h"

namespace qz7 {

void ModalDialog::change_cursor_to_wait() {
    cursor = plat::ui::IDC_WAIT;
    plat::ui::set_cursor(*cursor);
}

void ModalDialog::change_cursor_to_default() {
    cursor = plat::ui::IDC_ARROW;
    plat::ui::set_cursor(*cursor);
}

}  // namespace qz7
