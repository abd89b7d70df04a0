/*
 * Keeps the time of a sound without playing it. While playing, the position follows from a start
 * tick, a start position and the frequency; settle stores it and ends a sound that has run out.
 * Each operation settles first, so it works on the present state.
 */
#include "platform/audio/voice.h"

#include <algorithm>

#include "platform/clock.h"

namespace plat::audio {

Voice::~Voice() = default;

ClockVoice::ClockVoice(std::shared_ptr<const Pcm> pcm) : pcm_(std::move(pcm)) {
    frame_ = pcm_->format.block_align ? pcm_->format.block_align : 1;
    size_ = static_cast<uint32_t>(pcm_->bytes.size() / frame_ * frame_);
    frequency_ = pcm_->format.samples_per_sec;
}

void ClockVoice::settle() {
    if (!playing_) return;
    uint64_t elapsed = static_cast<uint32_t>(tick_count() - start_tick_);
    // At 44100 Hz with 4-byte frames, 500 ms give 22050 frames, or 88200 bytes. Multiplying by
    // frame_ last keeps the position on a whole frame.
    uint64_t at = start_position_ + elapsed * frequency_ / 1000 * frame_;
    if (size_ == 0 || (!loop_ && at >= size_)) {
        // A sound that played to its end stops there and starts from the beginning next time.
        playing_ = false;
        position_ = 0;
        return;
    }
    position_ = static_cast<uint32_t>(loop_ ? at % size_ : at);
}

void ClockVoice::play(bool loop) {
    settle();
    if (playing_ && loop_ == loop) return;  // going on undisturbed keeps the exact timing
    playing_ = true;
    loop_ = loop;
    start_tick_ = tick_count();
    start_position_ = position_;
}

void ClockVoice::stop() {
    settle();
    playing_ = false;
}

bool ClockVoice::playing() {
    settle();
    return playing_;
}

uint32_t ClockVoice::position() {
    settle();
    return position_;
}

void ClockVoice::set_position(uint32_t bytes) {
    settle();
    // Rounds down to a frame and stops at the last one: with 100 bytes in 4-byte frames, 103 gives
    // 96.
    position_ = size_ ? std::min(bytes / frame_ * frame_, size_ - frame_) : 0;
    if (playing_) start_tick_ = tick_count(), start_position_ = position_;
}

void ClockVoice::set_frequency(uint32_t samples_per_sec) {
    settle();
    frequency_ = samples_per_sec ? samples_per_sec : pcm_->format.samples_per_sec;
    // Restarting the count here keeps the time already played from being counted again at the new
    // rate.
    if (playing_) start_tick_ = tick_count(), start_position_ = position_;
}

}  // namespace plat::audio
