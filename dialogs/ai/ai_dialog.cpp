#include "dialogs/ai/ai_dialog.h"

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "engine/core/failure.h"
#include "platform/screen.h"
#include "platform/ui/messages.h"

namespace qz7 {

namespace {

int32_t read_coordinate(const std::string& text) {
    size_t used = 0;
    const int value = std::stoi(text, &used);
    if (text.find_first_not_of(" \t", used) != std::string::npos)
        throw RuntimeFailure("\"" + text + "\" is not a map coordinate");
    return value;
}

}  // namespace

int AiDialog::activate_dialog(const std::string& text) try {
    message = text;
    return run_modal(&main_, kTemplate);
}
QZ7_DIALOG_GUARD("activate_dialog")

void AiDialog::setup_dialog() try {
    const plat::gfx::Rect r = window_rect();
    const int32_t x = plat::system_metrics(plat::SM_CXSCREEN) / 2 - r.width() / 2;
    const int32_t y = plat::system_metrics(plat::SM_CYSCREEN) / 2 - r.height() / 2;
    set_pos({x, y}, {r.width(), r.height()},
            plat::ui::SWP_NOSIZE | plat::ui::SWP_NOZORDER | plat::ui::SWP_NOACTIVATE);
    map_position.reset();
    plat::ui::ListBox& list = *list_box(kList);
    // Each line goes after the last entry, so the list keeps the text's order.
    size_t start = 0;
    while (start < message.size()) {
        const size_t feed = message.find('\n', start);
        const size_t end = feed == std::string::npos ? message.size() : feed;
        list.insert_string(list.get_count(), std::string_view(message).substr(start, end - start));
        if (feed == std::string::npos) break;
        start = feed + 1;
    }
}
QZ7_DIALOG_GUARD("setup_dialog")

void AiDialog::notify(plat::ui::Control& control, int) try {
    plat::ui::ListBox* list = list_box(kList);
    if (&control != list || list->get_cur_sel() == -1) return;
    const std::string entry = list->get_text(list->get_cur_sel());
    const size_t open = entry.find('('), comma = entry.find(','), close = entry.find(')');
    if (open == std::string::npos || comma == std::string::npos || close == std::string::npos) return;
    if (comma < open || close < comma) throw RuntimeFailure("\"" + entry + "\" holds no map position");
    map_position = MapPosition{read_coordinate(entry.substr(open + 1, comma - open - 1)),
                               read_coordinate(entry.substr(comma + 1, close - comma - 1))};
    end_dialog(1);
}
QZ7_DIALOG_GUARD("notify")

}  // namespace qz7
