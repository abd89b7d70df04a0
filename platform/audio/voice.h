#pragma once
// One playing sound as the backend sees it. A sound buffer owns one voice; the real backend mixes
// voices into its audio device, the others only keep time.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/wave.h"

namespace plat::audio {

// The samples of a buffer, fixed once the buffer is made.
struct Pcm {
    WaveFormat format;
    std::vector<uint8_t> bytes;
};

class Voice {
  public:
    virtual ~Voice();
    virtual void play(bool loop) = 0;  // from the current position; keeps playing if it already does
    virtual void stop() = 0;           // keeps the position
    virtual bool playing() = 0;
    virtual bool looping() = 0;
    virtual uint32_t position() = 0;  // bytes from the start, a whole number of sample frames
    virtual void set_position(uint32_t bytes) = 0;
    virtual void set_volume(int32_t hundredths_of_db) = 0;  // -10000 .. 0
    virtual void set_pan(int32_t pan) = 0;                  // -10000 (left) .. 10000 (right)
    virtual void set_frequency(uint32_t samples_per_sec) = 0;
    // A lost buffer can neither play nor report a position (never the case on this system unless
    // a test says so).
    virtual bool lost() { return false; }
};

// A voice without a sound device: its position follows the tick count exactly as if it played,
// so the program sees sounds start, run for their length and end.
class ClockVoice : public Voice {
  public:
    explicit ClockVoice(std::shared_ptr<const Pcm> pcm);
    void play(bool loop) override;
    void stop() override;
    bool playing() override;
    bool looping() override { return playing() && loop_; }
    uint32_t position() override;
    void set_position(uint32_t bytes) override;
    void set_volume(int32_t) override {}
    void set_pan(int32_t) override {}
    void set_frequency(uint32_t samples_per_sec) override;

  private:
    // Brings the stored position up to now.
    void settle();

    std::shared_ptr<const Pcm> pcm_;
    uint32_t size_ = 0, frame_ = 1;
    uint32_t frequency_ = 0;
    bool playing_ = false, loop_ = false;
    uint32_t start_tick_ = 0;
    uint32_t start_position_ = 0;
    uint32_t position_ = 0;
};

}  // namespace plat::audio
