#pragma once
// An open video of the digital-video device: it shows each frame in the device's window when its
// time comes and, at the end of a play that asked for it, posts the end notice.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/audio/video.h"

namespace plat::ui {
class Window;
}

namespace plat::audio {

class VideoPlayer {
  public:
    VideoPlayer(std::unique_ptr<VideoSource> source, uint32_t device_id);
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;
    ~VideoPlayer();

    gfx::Size size() const;
    void set_window(ui::Window* window);
    // From the current position; `notify_to` gets MM_MCINOTIFY when the video has played to its end.
    void play(ui::Window* notify_to);
    void stop();  // keeps the position
    bool playing();
    // Shows the frames that are due and ends the play after the last one.
    void advance();

  private:
    class Clock;
    void finish();
    void draw(const gfx::Bitmap& frame);
    void start_clock();
    void stop_clock();

    std::unique_ptr<VideoSource> source_;
    uint32_t device_id_;
    ui::Window* window_ = nullptr;
    ui::Window* notify_to_ = nullptr;
    VideoFrame next_;
    bool has_next_ = false;
    std::optional<gfx::Bitmap> shown_;
    uint32_t last_time_ = 0;
    bool playing_ = false;
    uint32_t start_tick_ = 0, start_position_ = 0, position_ms_ = 0;
    std::unique_ptr<Clock> clock_;
};

}  // namespace plat::audio
