/*
 * Shows a text in a window drawn entirely here and waits until it is closed. message_box measures
 * the text, centres the window over its owner or the screen and runs the modal loop, which the key
 * and mouse handlers end with IDOK. Measuring and painting split the text the same way and share
 * the layout constants, so they must change together.
 */
#include "platform/ui/message_box.h"

#include <algorithm>
#include <vector>

#include "platform/backend.h"
#include "platform/gfx/text.h"
#include "platform/gfx/window_dc.h"
#include "platform/screen.h"
#include "platform/ui/look.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_system.h"

namespace plat::ui {

using namespace look;

namespace {

constexpr int kLineHeight = 16;
constexpr int kMargin = 12;
constexpr int kIcon = 32;
constexpr int kButtonWidth = 75, kButtonHeight = 23;

constexpr gfx::ColorRef kStop = gfx::rgb(200, 0, 0);
constexpr gfx::ColorRef kInformation = gfx::rgb(0, 90, 200);

// Starts with one line, so an empty text still gives one. "a\r\nb" gives "a" and "b"; a newline at
// the end adds an empty line.
std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else if (c != '\r')
            lines.back() += c;
    }
    return lines;
}

}  // namespace

gfx::Size MessageBoxWindow::measure(std::string_view text, std::string_view caption) {
    std::vector<std::string> lines = split_lines(text);
    int longest = 0;
    for (const auto& l : lines) longest = std::max(longest, text_width(l, false));
    // A longest line of 200 gives 36 + 32 + 200 + 12 = 280. The text starts at 56 and may run to
    // 268, which leaves 12 pixels to spare.
    int width =
        std::max({kMargin * 3 + kIcon + longest + kMargin, text_width(caption, true) + 2 * kMargin, 200});
    // One line is lower than the icon, so 32 counts and the box is 20 + 12 + 32 + 12 + 23 + 12 =
    // 111 high; three lines take 48 and make it 127.
    int text_height = std::max(kIcon, static_cast<int>(lines.size()) * kLineHeight);
    int height = kCaptionHeight + kMargin + text_height + kMargin + kButtonHeight + kMargin;
    return {width, height};
}

// Worked out from the client size on each call, so the painted button and the clickable area stay
// the same.
gfx::Rect MessageBoxWindow::ok_button() const {
    gfx::Rect c = client_rect();
    int left = (c.width() - kButtonWidth) / 2;
    int top = c.height() - kMargin - kButtonHeight;
    return {left, top, left + kButtonWidth, top + kButtonHeight};
}

void MessageBoxWindow::on_paint() {
    gfx::Bitmap& b = backing();
    gfx::Rect c = client_rect();
    b.fill(c, kFace);
    b.fill({0, 0, c.right, kCaptionHeight}, kCaption);
    gfx::DcRef dc = gfx::get_dc(*this);
    draw_text(*dc, {kMargin / 2, 0, c.right - kMargin / 2, kCaptionHeight}, text(), gfx::rgb(255, 255, 255),
              true);
    int top = kCaptionHeight + kMargin;
    b.fill({kMargin, top, kMargin + kIcon, top + kIcon}, type_ & MB_ICONSTOP ? kStop : kInformation);
    int y = top;
    for (const auto& line : split_lines(body_)) {
        draw_text(*dc, {kMargin * 2 + kIcon, y, c.right - kMargin, y + kLineHeight}, line, kInk, false);
        y += kLineHeight;
    }
    gfx::Rect button = ok_button();
    frame(b, button, kFrame);
    draw_text(*dc, button, "OK", kInk, false, kLineFormat | gfx::DT_CENTER);
    frame(b, c, kFrame);
    backing_changed();
}

void MessageBoxWindow::on_key_down(int vk, int) {
    // With a single button, Esc gives the same result as Return.
    if (vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_SPACE) end_modal(IDOK);
}

void MessageBoxWindow::on_left_button_up(int, int x, int y) {
    if (ok_button().contains({x, y})) end_modal(IDOK);
}

int message_box(Window* owner, std::string_view text, std::string_view caption, uint32_t type) {
    backend().message_box_shown(text, caption, type);
    gfx::Size size = MessageBoxWindow::measure(text, caption);
    gfx::Rect area{0, 0, system_metrics(SM_CXSCREEN), system_metrics(SM_CYSCREEN)};
    // A hidden or minimized owner gives no useful place, so the box is then centred on the screen.
    if (owner && owner->exists() && owner->is_visible() && !owner->is_minimized())
        area = owner->window_rect();
    int left = area.left + (area.width() - size.cx) / 2;
    int top = area.top + (area.height() - size.cy) / 2;
    MessageBoxWindow box(text, type);
    WindowClass box_class{"message_box", 0, 0, 32512};
    if (!box.create(box_class, caption, owner, WS_POPUP, WS_EX_TOPMOST,
                    {left, top, left + size.cx, top + size.cy}))
        return 0;
    return run_modal_loop(box, owner && owner->exists() ? owner : nullptr);
}

}  // namespace plat::ui
