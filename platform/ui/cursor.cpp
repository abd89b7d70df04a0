#include "platform/ui/cursor.h"

#include "platform/ui/window_system.h"

namespace plat::ui {

int set_cursor(int id) {
    int previous = windows().current_cursor();
    windows().apply_cursor(id);
    return previous;
}

int current_cursor() {
    return windows().current_cursor();
}

int show_cursor(bool show) {
    return windows().show_cursor(show);
}

}  // namespace plat::ui
