#include "dialogs/ai/ai_dialog.h"

#include <cstdint>
#include <string_view>

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "platform/screen.h"
#include "platform/ui/messages.h"

namespace qz7 {

namespace {

// A decimal integer with blanks around it, from `at` on; `at` ends past it. Nothing when the text
// there is no integer or one too large for a map coordinate.
std::optional<int32_t> read_coordinate(std::string_view text, size_t& at) {
    const auto skip_blanks = [&] {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    };
    skip_blanks();
    const bool negative = at < text.size() && text[at] == '-';
    if (negative) ++at;
    const size_t digits = at;
    int64_t value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at++] - '0');
        if (value > INT32_MAX) return std::nullopt;
    }
    if (at == digits) return std::nullopt;
    skip_blanks();
    return static_cast<int32_t>(negative ? -value : value);
}

// The first "(x,y)" of the entry with two integers in it. Town names may hold parentheses and commas
// of their own ("Frankfurt (Oder)"), so a group that is no position is passed over.
std::optional<MapPosition> position_in(std::string_view entry) {
    for (size_t open = entry.find('('); open != std::string_view::npos; open = entry.find('(', open + 1)) {
        size_t at = open + 1;
        const std::optional<int32_t> x = read_coordinate(entry, at);
        if (!x || at >= entry.size() || entry[at] != ',') continue;
        ++at;
        const std::optional<int32_t> y = read_coordinate(entry, at);
        if (y && at < entry.size() && entry[at] == ')') return MapPosition{*x, *y};
    }
    return std::nullopt;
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
    // A line without a position (a heading, the legend) keeps the box open.
    const std::optional<MapPosition> position = position_in(list->get_text(list->get_cur_sel()));
    if (!position) return;
    map_position = position;
    end_dialog(1);
}
QZ7_DIALOG_GUARD("notify")

}  // namespace qz7
