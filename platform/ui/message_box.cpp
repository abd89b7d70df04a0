#include "platform/ui/message_box.h"

#include <algorithm>
#include <vector>

#include "platform/backend.h"
#include "platform/screen.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_system.h"

namespace plat::ui {

namespace {

// Until the text renderer arrives, glyphs are the deterministic box font: a filled cell of
// half the height by the height, with a one-pixel gap.
constexpr int kGlyphHeight = 12;
constexpr int kAdvance = kGlyphHeight / 2 + 1;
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

void draw_text(gfx::Bitmap& b, int x, int y, std::string_view text, gfx::ColorRef ink) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) > ' ') b.fill({x, y, x + kAdvance - 1, y + kGlyphHeight}, ink);
        x += kAdvance;
    }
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
    size_t longest = 0;
    for (const auto& l : lines) longest = std::max(longest, l.size());
    int width = std::max({kMargin * 3 + kIcon + static_cast<int>(longest) * kAdvance + kMargin,
                          static_cast<int>(caption.size()) * kAdvance + 2 * kMargin, 200});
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
    draw_text(b, kMargin / 2, (kCaptionHeight - kGlyphHeight) / 2, text(), gfx::rgb(255, 255, 255));
    int top = kCaptionHeight + kMargin;
    b.fill({kMargin, top, kMargin + kIcon, top + kIcon}, type_ & MB_ICONSTOP ? kStop : kInformation);
    int y = top;
    for (const auto& line : split_lines(body_)) {
        draw_text(b, kMargin * 2 + kIcon, y, line, kInk);
        y += kLineHeight;
    }
    gfx::Rect button = ok_button();
    frame(b, button, kFrame);
    draw_text(b, button.left + (button.width() - 2 * kAdvance) / 2,
              button.top + (kButtonHeight - kGlyphHeight) / 2, "OK", kInk);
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
