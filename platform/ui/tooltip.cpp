/*
 * Shows a small text window near the cursor once the mouse has entered a registered rectangle and
 * the initial delay has passed. Mouse messages of the watched windows reach watch(), which finds
 * the tool under the cursor, records it in current_ and starts the first timer. That timer leads
 * to pop(), which sizes, places and paints the tip and starts the second timer, which hides it
 * again. current_ stays set after hiding, and together with suppressed_ it keeps the tip from
 * coming back while the mouse stays in the same tool.
 */
#include "platform/ui/tooltip.h"

#include <algorithm>

#include "platform/gfx/window_dc.h"
#include "platform/screen.h"
#include "platform/ui/look.h"

namespace plat::ui {

namespace {

// pop() computes the height with these values and on_paint() places the lines with them, so both
// must use the same ones.
constexpr int kLineHeight = 15;
constexpr int kPad = 4;
constexpr int kTimerInitial = 1;
constexpr int kTimerAutopop = 2;

// Drops each '&' that has a character after it and keeps that character: "&Open" gives "Open" and
// "A && B" gives "A & B". A lone '&' at the end stays.
std::string strip_prefixes(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

}  // namespace

ToolTip::~ToolTip() {
    // Must happen while the members still exist, because watch() reads tools_.
    windows().remove_watcher(*this);
}

bool ToolTip::create(Window& owner, uint32_t style) {
    tip_style_ = style;
    return Window::create({"tooltips_class32", 0, 0, 32512}, "", &owner, WS_POPUP,
                          WS_EX_TOPMOST | WS_EX_TOOLWINDOW, {0, 0, 1, 1});
}

void ToolTip::activate(bool on) {
    // current_ is kept, so after switching on again a tip needs the mouse to enter another tool or
    // leave this one first.
    active_ = on;
    if (!on) hide();
}

void ToolTip::set_delay_time(int which, int ms) {
    switch (which) {
        case TTDT_AUTOMATIC:
            initial_ = ms < 0 ? 500 : ms;
            // A time of 200 gives 200, 2000 and 40 ms; a negative one gives 500, 5000 and 100.
            autopop_ = initial_ * 10;
            reshow_ = initial_ / 5;
            break;
        case TTDT_RESHOW:
            reshow_ = ms < 0 ? 100 : ms;
            break;
        case TTDT_AUTOPOP:
            autopop_ = ms < 0 ? initial_ * 10 : ms;
            break;
        case TTDT_INITIAL:
            initial_ = ms < 0 ? 500 : ms;
            break;
        default:
            break;
    }
}

int ToolTip::delay_time(int which) const {
    return which == TTDT_AUTOPOP ? autopop_ : which == TTDT_RESHOW ? reshow_ : initial_;
}

bool ToolTip::add_tool(const ToolInfo& tool) {
    if (!exists() || !tool.window || !tool.window->exists()) return false;
    tools_.push_back(tool);
    if ((tool.flags & TTF_SUBCLASS) &&
        std::find(watched_.begin(), watched_.end(), tool.window) == watched_.end()) {
        // Each window is registered once, however many tools it has, so one mouse message does not
        // run watch() several times.
        watched_.push_back(tool.window);
        windows().add_watcher(*tool.window, *this);
    }
    return true;
}

std::vector<std::string> ToolTip::lines() const {
    if (current_ < 0) return {};
    std::string text = tools_[static_cast<size_t>(current_)].text;
    if (!(tip_style_ & TTS_NOPREFIX)) text = strip_prefixes(text);
    // Starts with one empty line, so out.back() is valid from the first character on.
    std::vector<std::string> out(1);
    if (max_width_ < 0) {
        // Without a width the tip is one line; line breaks do not count.
        for (char c : text)
            if (c != '\r' && c != '\n') out.back() += c;
        return out;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out.emplace_back();
            ++i;
            continue;
        }
        std::string next = out.back() + text[i];
        // A blank never causes a wrap itself, and a word without a blank before it stays whole
        // even if it is too wide. If "aaa bb" fits but "aaa bbb" does not, the lines become "aaa"
        // and "bbb".
        if (text[i] != ' ' && look::text_width(next) > max_width_ &&
            out.back().find(' ') != std::string::npos) {
            // Wrap at the last blank of the line.
            size_t blank = out.back().rfind(' ');
            std::string rest = out.back().substr(blank + 1);
            out.back().erase(blank);
            out.push_back(rest + text[i]);
        } else {
            out.back() = next;
        }
    }
    return out;
}

void ToolTip::watch(const Msg& m) {
    if (m.message != WM_MOUSEMOVE && m.message != WM_LBUTTONDOWN && m.message != WM_RBUTTONDOWN) return;
    gfx::Point p{get_x_lparam(m.lparam), get_y_lparam(m.lparam)};
    int hit = -1;
    // The loop runs to the end, so where rectangles overlap the tool added last wins.
    for (size_t k = 0; k < tools_.size(); ++k)
        if (tools_[k].window == m.window && tools_[k].rect.contains(p)) hit = static_cast<int>(k);
    if (m.message != WM_MOUSEMOVE) {
        hide();
        suppressed_ = hit >= 0;
        current_ = hit;
        return;
    }
    // Moves inside one tool do not restart the timer: the delay counts from entering it.
    if (hit == current_) return;
    hide();
    current_ = hit;
    suppressed_ = false;
    if (hit < 0 || !active_) return;
    if (!(tip_style_ & TTS_ALWAYSTIP) && !windows().app_active()) return;
    anchor_ = m.pt;
    if (initial_ <= 0)
        pop();
    else
        set_timer(kTimerInitial, initial_);
}

void ToolTip::pop() {
    kill_timer(kTimerInitial);
    if (current_ < 0 || !active_ || suppressed_) return;
    std::vector<std::string> text = lines();
    int width = 0;
    for (const auto& l : text)
        width = std::max(width, look::text_width(l, false, look::kLineFormat | gfx::DT_NOPREFIX));
    // Two lines with a widest text of 80 pixels need 88 by 38.
    gfx::Size size{width + 2 * kPad, static_cast<int>(text.size()) * kLineHeight + 2 * kPad};
    // Below the cursor, kept on the screen.
    int x = std::clamp(anchor_.x, 0, std::max(0, system_metrics(SM_CXSCREEN) - size.cx));
    int y = anchor_.y + 20;
    // Flips above the cursor: on a screen 1080 high, a 23-pixel tip for y 1070 goes to 1045.
    if (y + size.cy > system_metrics(SM_CYSCREEN)) y = anchor_.y - size.cy - 2;
    set_pos({x, y}, size, SWP_NOACTIVATE);
    show(SW_SHOWNA);
    invalidate(false);
    // Paints only a visible, invalid window, so it has to follow show() and invalidate().
    update();
    if (autopop_ > 0) set_timer(kTimerAutopop, autopop_);
}

void ToolTip::hide() {
    kill_timer(kTimerInitial);
    kill_timer(kTimerAutopop);
    if (is_visible()) show(SW_HIDE);
}

void ToolTip::on_timer(int id) {
    if (id == kTimerInitial) {
        pop();
    } else if (id == kTimerAutopop) {
        hide();
        suppressed_ = true;
    }
}

void ToolTip::on_paint() {
    gfx::Bitmap& b = backing();
    gfx::Rect c = client_rect();
    b.fill(c, background_);
    look::frame(b, c, look::kInk);
    gfx::DcRef dc = gfx::get_dc(*this);
    int y = kPad;
    for (const auto& l : lines()) {
        look::draw_text(*dc, {kPad, y, c.right - kPad, y + kLineHeight}, l, look::kInk, false,
                        look::kLineFormat | gfx::DT_NOPREFIX);
        y += kLineHeight;
    }
    backing_changed();
}

}  // namespace plat::ui
