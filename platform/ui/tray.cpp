/*
 * Remembers whether the icon is present and forwards changes to the backend; a second add is
 * refused until remove, and modify and remove are refused before add.
 */
#include "platform/ui/tray.h"

#include "platform/backend.h"
#include "platform/ui/messages.h"

namespace plat::ui {

bool TrayIcon::add(Window& owner, int icon) {
    if (added_) return false;
    owner_ = &owner;
    added_ = true;
    icon_ = icon;
    backend().tray_icon(NIM_ADD, icon);
    return true;
}

bool TrayIcon::modify(int icon) {
    if (!added_) return false;
    icon_ = icon;
    backend().tray_icon(NIM_MODIFY, icon);
    return true;
}

bool TrayIcon::remove() {
    if (!added_) return false;
    added_ = false;
    backend().tray_icon(NIM_DELETE, icon_);
    return true;
}

}  // namespace plat::ui
