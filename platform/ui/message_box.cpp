#include "platform/ui/message_box.h"

#include <algorithm>
#include <vector>

#include "platform/backend.h"
#include "platform/gfx/text.h"
#include "platform/gfx/window_dc.h"
#include "platform/screen.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_system.h"

namespace plat::ui {

namespace {

constexpr int kLineHeight = 16;
constexpr int kCaptionHeight = 20;
constexpr int kMargin = 12;
constexpr int kIcon = 32;
constexpr int kButtonWidth = 75, kButtonHeight = 23;

constexpr gfx::ColorRef kFace = gfx::rgb(240, 240, 240);
constexpr gfx::ColorRef kCaption = gfx::rgb(0, 0, 128);
constexpr gfx::ColorRef kFrame = gfx::rgb(100, 100, 100);
constexpr gfx::ColorRef kInk = gfx::rgb(0, 0, 0);
constexpr gfx::ColorRef kStop = gfx::rgb(200, 0, 0);
constexpr gfx::ColorRef kInformation = gfx::rgb(0, 90, 200);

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

// The dialog font of the system; the caption is bold.
gfx::FontRef dialog_font(bool bold) {
    static const gfx::FontRef regular =
        gfx::create_font({13, 0, gfx::FW_NORMAL, false, false, 1, 0, "MS Shell Dlg"});
    static const gfx::FontRef heavy =
        gfx::create_font({13, 0, gfx::FW_BOLD, false, false, 1, 0, "MS Shell Dlg"});
    return bold ? heavy : regular;
}

constexpr uint32_t kLineFormat = gfx::DT_SINGLELINE | gfx::DT_VCENTER | gfx::DT_NOPREFIX | gfx::DT_EXPANDTABS;

int text_width(std::string_view text, bool bold) {
    gfx::DcRef dc = gfx::create_compatible_dc(nullptr);
    dc->select(dialog_font(bold));
    gfx::Rect r{0, 0, 32767, 32767};
    gfx::draw_text(*dc, text, r, kLineFormat | gfx::DT_CALCRECT);
    return r.width();
}

void draw_text(gfx::Dc& dc, gfx::Rect r, std::string_view text, gfx::ColorRef ink, bool bold,
               uint32_t format = kLineFormat) {
    const gfx::FontRef previous = dc.select(dialog_font(bold));
    dc.set_bk_mode(gfx::TRANSPARENT);
    dc.set_text_color(ink);
    gfx::draw_text(dc, text, r, format);
    dc.select(previous);
}

void frame(gfx::Bitmap& b, const gfx::Rect& r, gfx::ColorRef c) {
    b.fill({r.left, r.top, r.right, r.top + 1}, c);
    b.fill({r.left, r.bottom - 1, r.right, r.bottom}, c);
    b.fill({r.left, r.top, r.left + 1, r.bottom}, c);
    b.fill({r.right - 1, r.top, r.right, r.bottom}, c);
}

}  // namespace

gfx::Size MessageBoxWindow::measure(std::string_view text, std::string_view caption) {
    std::vector<std::string> lines = split_lines(text);
    int longest = 0;
    for (const auto& l : lines) longest = std::max(longest, text_width(l, false));
    int width =
        std::max({kMargin * 3 + kIcon + longest + kMargin, text_width(caption, true) + 2 * kMargin, 200});
    int text_height = std::max(kIcon, static_cast<int>(lines.size()) * kLineHeight);
    int height = kCaptionHeight + kMargin + text_height + kMargin + kButtonHeight + kMargin;
    return {width, height};
}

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
    if (vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_SPACE) end_modal(IDOK);
}

void MessageBoxWindow::on_left_button_up(int, int x, int y) {
    if (ok_button().contains({x, y})) end_modal(IDOK);
}

int message_box(Window* owner, std::string_view text, std::string_view caption, uint32_t type) {
    backend().message_box_shown(text, caption, type);
    gfx::Size size = MessageBoxWindow::measure(text, caption);
    gfx::Rect area{0, 0, system_metrics(SM_CXSCREEN), system_metrics(SM_CYSCREEN)};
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
