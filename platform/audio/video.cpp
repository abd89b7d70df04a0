/*
 * Plays a video into a window in step with the tick counter. One frame is read ahead into next_;
 * advance moves it to shown_ and draws it once its time has come. The position is worked out from
 * the tick at which play began, so late calls don't slow the video down. The hidden clock window
 * calls advance, and so do play, stop and playing, which then act on the current state.
 */
#include "platform/audio/video_player.h"

#include <algorithm>

#include "platform/audio/mci.h"
#include "platform/clock.h"
#include "platform/ui/window_system.h"

namespace plat::audio {

VideoSource::~VideoSource() = default;

// A hidden window whose timer moves a playing video on while the program waits for messages.
class VideoPlayer::Clock : public ui::Window {
  public:
    explicit Clock(VideoPlayer& player) : player_(player) {}
    void on_timer(int) override { player_.advance(); }

  private:
    VideoPlayer& player_;
};

VideoPlayer::VideoPlayer(std::unique_ptr<VideoSource> source, uint32_t device_id)
    : source_(std::move(source)), device_id_(device_id) {
    has_next_ = source_->next_frame(next_);
}

VideoPlayer::~VideoPlayer() {
    stop_clock();
}

gfx::Size VideoPlayer::size() const {
    return source_->size();
}

void VideoPlayer::set_window(ui::Window* window) {
    window_ = window;
    // A new window gets the current picture at once, because advance draws only when another frame
    // falls due.
    if (window_ && shown_) draw(*shown_);
}

void VideoPlayer::play(ui::Window* notify_to) {
    advance();
    notify_to_ = notify_to;
    // A play during a play changes only who is notified; the start values stay, so the picture
    // doesn't jump.
    if (!playing_) {
        playing_ = true;
        start_tick_ = tick_count();
        start_position_ = position_ms_;
    }
    start_clock();
    advance();
}

void VideoPlayer::stop() {
    advance();
    playing_ = false;
    // A play that is cut short sends no end notice: whoever stopped it knows.
    notify_to_ = nullptr;
    stop_clock();
}

bool VideoPlayer::playing() {
    advance();
    return playing_;
}

void VideoPlayer::advance() {
    if (!playing_) return;
    position_ms_ = start_position_ + (tick_count() - start_tick_);
    bool drawn = false;
    // Catches up after a delay: at position 90 with frames at 0, 40 and 80, all three are taken
    // but only the last is drawn. If that was the final frame and frames last 40 ms, the play ends
    // at 120.
    while (has_next_ && next_.time_ms <= position_ms_) {
        shown_ = std::move(next_.picture);
        last_time_ = next_.time_ms;
        drawn = true;
        has_next_ = source_->next_frame(next_);
    }
    if (drawn) draw(*shown_);
    if (!has_next_ && position_ms_ >= last_time_ + source_->frame_ms()) finish();
}

void VideoPlayer::finish() {
    playing_ = false;
    stop_clock();
    ui::Window* to = notify_to_;
    notify_to_ = nullptr;
    if (to && to->exists())
        ui::windows().post(*to, ui::MM_MCINOTIFY, mci::MCI_NOTIFY_SUCCESSFUL, static_cast<intptr_t>(device_id_));
}

void VideoPlayer::draw(const gfx::Bitmap& frame) {
    if (!window_ || !window_->exists()) return;
    gfx::Bitmap& target = window_->backing();
    const int w = target.width(), h = target.height();
    if (w <= 0 || h <= 0 || frame.width() <= 0 || frame.height() <= 0) return;
    // The picture fills the window, stretched when the window is not the video's size.
    for (int y = 0; y < h; ++y) {
        // Takes the nearest source row at or above: with 200 window rows and 100 frame rows, row
        // 199 reads row 99.
        const uint32_t* src = frame.row(static_cast<int>(int64_t{y} * frame.height() / h));
        uint32_t* dst = target.row(y);
        for (int x = 0; x < w; ++x) dst[x] = src[int64_t{x} * frame.width() / w] & 0x00FFFFFFu;
    }
    target.touch();
    window_->backing_changed();
}

// If the window can't be created, clock_ stays empty and the video moves on only through calls to
// the player itself.
void VideoPlayer::start_clock() {
    if (clock_) return;
    auto clock = std::make_unique<Clock>(*this);
    if (!clock->create({"video_clock", 0, 0, 32512}, "", nullptr, ui::WS_POPUP, 0, {0, 0, 1, 1})) return;
    // About the frame rate, so each frame shows near its time.
    clock->set_timer(1, static_cast<int>(std::clamp<uint32_t>(source_->frame_ms() / 2, 5, 100)));
    clock_ = std::move(clock);
}

void VideoPlayer::stop_clock() {
    if (!clock_) return;
    if (clock_->exists()) clock_->destroy();
    clock_.reset();
}

}  // namespace plat::audio
