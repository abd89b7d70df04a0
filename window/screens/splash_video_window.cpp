// The borderless popup that plays a video in itself: made, shown over its owner and closed again,
// handing the focus back to the owner.
#include "window/screens/splash_video_window.h"

#include "platform/screen.h"
#include "platform/ui/window_system.h"

namespace qz7 {

namespace {
constexpr uint32_t kSplashStyle = plat::ui::WS_POPUP | plat::ui::WS_BORDER | plat::ui::WS_SYSMENU;
}

bool WexSplashWindow::make(plat::ui::Window* owner) {
    // The 1 by 1 size is only a start: open_video resizes the window once it knows the picture's
    // size.
    return create({"WexSplashWindow", 0, 0, 32512}, "", owner, kSplashStyle, plat::ui::WS_EX_TOOLWINDOW,
                  {0, 0, 1, 1});
}

void WexSplashWindow::pop_up_splash() {
    // The zero position and size are ignored under SWP_NOMOVE and SWP_NOSIZE, so this call can
    // change only the stacking order and the size set by open_video stays.
    set_pos({0, 0}, {0, 0}, plat::ui::SWP_NOACTIVATE | plat::ui::SWP_NOMOVE | plat::ui::SWP_NOSIZE);
    show(plat::ui::SW_SHOW);
    update();
    popped_up = true;
}

void WexSplashWindow::close_splash() {
    // The focus is read before the hide, because hiding the window can itself move the focus and
    // the test below would then miss it.
    const bool had_focus = plat::ui::windows().focus() == this;
    show(plat::ui::SW_HIDE);
    // A hidden window keeps no focus: it goes back to the owner, which repaints the screen behind.
    if (had_focus && owner()) plat::ui::windows().set_focus(owner());
    popped_up = false;
}

void WexSplashWindow::on_left_button_down(int keys, int x, int y) {
    if (owner()) owner()->on_left_button_down(keys, x, y);
}

void WexSplashWindow::on_left_button_double_click(int keys, int x, int y) {
    if (owner()) owner()->on_left_button_double_click(keys, x, y);
}

void WexSplashWindow::on_right_button_down(int keys, int x, int y) {
    if (owner()) owner()->on_right_button_down(keys, x, y);
}

void WexSplashWindow::on_char(int ch, int data) {
    if (owner()) owner()->on_char(ch, data);
}

void WexSplashWindow::on_timer(int id) {
    if (id != 1) return;
    // Window timers repeat until they are killed, so this one is stopped first and closes the
    // splash only once.
    kill_timer(1);
    close_splash();
}

WexSplashVideoWindow::~WexSplashVideoWindow() {
    close_video();
}

void WexSplashVideoWindow::close_video() {
    if (!video_device.opened) return;
    if (video_device.is_playing()) video_device.stop();
    video_device.close();
}

void WexSplashVideoWindow::open_video(std::string_view path) {
    close_video();
    video_device.set_parent(this);
    video_device.open_video(path);
    // A failed open returns before any resizing, so the window keeps its former size and place.
    if (!video_device.opened) return;
    const plat::gfx::Rect source = video_device.source_rectangle();
    set_pos({0, 0}, {source.width(), source.height()},
            plat::ui::SWP_NOMOVE | plat::ui::SWP_NOZORDER | plat::ui::SWP_NOACTIVATE);
    // Centring reads window_rect, so it has to follow the resize. For a 640 by 480 window and a
    // 1920 by 1040 full-screen area it gives x = (1920 - 640) / 2 = 640 and y = (1040 - 480) / 2 =
    // 280.
    center_on_screen();
    video_device.set_video_window(this);
}

void WexSplashVideoWindow::center_on_screen() {
    const plat::gfx::Rect r = window_rect();
    const int x = (plat::system_metrics(plat::SM_CXFULLSCREEN) - r.width()) / 2;
    const int y = (plat::system_metrics(plat::SM_CYFULLSCREEN) - r.height()) / 2;
    set_pos({x, y}, {r.width(), r.height()},
            plat::ui::SWP_NOSIZE | plat::ui::SWP_NOZORDER | plat::ui::SWP_NOACTIVATE);
}

void WexSplashVideoWindow::play_video() {
    if (popped_up) close_video_splash();
    video_device.enable_notify();
    pop_up_splash();
    video_device.play_from();
    video_device.disable_notify();
}

void WexSplashVideoWindow::close_video_splash() {
    close_splash();
    close_video();
}

bool WexSplashVideoWindow::on_other_message(const plat::ui::Msg& m) {
    if (m.message == plat::ui::WM_QUERYNEWPALETTE) {
        video_device.realize_in_background();
        return true;
    }
    // The status carried by the notification is not examined: whichever one arrives hides the
    // window and then closes the device.
    if (m.message != plat::ui::MM_MCINOTIFY) return false;
    close_video_splash();
    return true;
}

}  // namespace qz7
