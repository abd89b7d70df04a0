#pragma once
// The borderless popup that plays a video in itself, owned by the main window. Clicks and typed
// characters go on to the owner, which decides when the video ends; the end of the playback also
// closes it.
#include <string_view>

#include "platform/ui/window.h"
#include "sound/mci_devices.h"

namespace qz7 {

class WexSplashWindow : public plat::ui::Window {
  public:
    // Made hidden, without a task-bar button; the owner receives its input.
    bool make(plat::ui::Window* owner);
    void pop_up_splash();
    void close_splash();

    bool popped_up = false;

    void on_left_button_down(int keys, int x, int y) override;
    void on_left_button_double_click(int keys, int x, int y) override;
    void on_right_button_down(int keys, int x, int y) override;
    void on_char(int ch, int data) override;
    void on_timer(int id) override;
};

class WexSplashVideoWindow : public WexSplashWindow {
  public:
    ~WexSplashVideoWindow() override;

    bool is_video_opened() const { return video_device.opened; }
    bool is_video_playing() { return video_device.opened && video_device.is_playing(); }
    // Stops and closes an open video; harmless when none is open.
    void close_video();
    // Opens the video while the window stays hidden, sized to the picture and centred on the screen.
    // A file that does not open leaves the device closed and changes nothing else.
    void open_video(std::string_view path);
    // Shows the window on top and plays from the start; the end of the playback closes the window.
    void play_video();
    void center_on_screen();
    void close_video_splash();

    bool on_other_message(const plat::ui::Msg& m) override;

    // One device per window: the main window keeps a single video window for the whole run, and a
    // device that outlived its window would report to a window that is gone.
    WexMciDigitalVideo video_device;
};

}  // namespace qz7
