#pragma once
// Tool tips ("tooltips_class32"): rectangles of a window with a text each. With TTF_SUBCLASS the
// control watches that window's mouse messages itself; the tip shows after the initial delay when
// the mouse rests in a rectangle and hides after the automatic-pop time.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/window_system.h"

namespace plat::ui {

constexpr uint32_t TTS_ALWAYSTIP = 0x01;
constexpr uint32_t TTS_NOPREFIX = 0x02;
constexpr uint32_t TTF_SUBCLASS = 0x10;
constexpr int TTDT_AUTOMATIC = 0;
constexpr int TTDT_RESHOW = 1;
constexpr int TTDT_AUTOPOP = 2;
constexpr int TTDT_INITIAL = 3;

struct ToolInfo {
    uint32_t flags = 0;
    Window* window = nullptr;
    gfx::Rect rect;  // client coordinates of `window`
    std::string text;
};

class ToolTip : public Window, private MessageWatcher {
  public:
    ~ToolTip() override;
    // The control, owned by `owner` (id -1: the program never addresses it by id).
    bool create(Window& owner, uint32_t style);
    // TTM_ACTIVATE: an inactive control shows nothing.
    void activate(bool on);
    bool is_active() const { return active_; }
    void set_tip_bk_color(gfx::ColorRef c) { background_ = c; }
    gfx::ColorRef tip_bk_color() const { return background_; }
    // TTM_SETDELAYTIME; a negative time restores the default. TTDT_AUTOMATIC sets all three.
    void set_delay_time(int which, int milliseconds);
    int delay_time(int which) const;
    // TTM_SETMAXTIPWIDTH: with a width set, "\r\n" breaks lines and long lines wrap.
    void set_max_tip_width(int pixels) { max_width_ = pixels; }
    int max_tip_width() const { return max_width_; }
    // TTM_ADDTOOL: rectangle and text are fixed when added.
    bool add_tool(const ToolInfo& tool);
    const std::vector<ToolInfo>& tools() const { return tools_; }
    uint32_t tip_style() const { return tip_style_; }

    bool showing() const { return is_visible(); }
    // The lines of the tip that shows (or would show) for the current tool.
    std::vector<std::string> lines() const;

    void on_timer(int id) override;
    void on_paint() override;

  private:
    void watch(const Msg& m) override;
    void pop();
    void hide();

    uint32_t tip_style_ = 0;
    bool active_ = true;
    gfx::ColorRef background_ = gfx::rgb(255, 255, 225);
    int initial_ = 500, autopop_ = 5000, reshow_ = 100;
    int max_width_ = -1;
    std::vector<ToolInfo> tools_;
    std::vector<Window*> watched_;
    int current_ = -1;
    bool suppressed_ = false;  // popped or clicked: nothing more until the mouse leaves the tool
    gfx::Point anchor_;
};

}  // namespace plat::ui
