#pragma once
// DirectSound-like sound buffers: one static buffer per sound, made from a WAV file, played once or
// in a loop, with status, position, volume, pan and frequency. Failures throw ComError with the
// documented result codes.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/audio/voice.h"
#include "platform/errors.h"

namespace plat::ui {
class Window;
}

namespace plat::dsound {

constexpr uint32_t DSSCL_NORMAL = 1;
constexpr uint32_t DSSCL_PRIORITY = 2;
constexpr uint32_t DSSCL_EXCLUSIVE = 3;
constexpr uint32_t DSSCL_WRITEPRIMARY = 4;

constexpr uint32_t DSBCAPS_PRIMARYBUFFER = 0x1;
constexpr uint32_t DSBCAPS_STATIC = 0x2;
constexpr uint32_t DSBCAPS_CTRLFREQUENCY = 0x20;
constexpr uint32_t DSBCAPS_CTRLPAN = 0x40;
constexpr uint32_t DSBCAPS_CTRLVOLUME = 0x80;
constexpr uint32_t DSBCAPS_GLOBALFOCUS = 0x8000;

constexpr uint32_t DSBSTATUS_PLAYING = 0x1;
constexpr uint32_t DSBSTATUS_BUFFERLOST = 0x2;
constexpr uint32_t DSBSTATUS_LOOPING = 0x4;

constexpr uint32_t DSBPLAY_LOOPING = 0x1;

constexpr int32_t DSBVOLUME_MIN = -10000;
constexpr int32_t DSBVOLUME_MAX = 0;
constexpr int32_t DSBPAN_LEFT = -10000;
constexpr int32_t DSBPAN_RIGHT = 10000;
constexpr uint32_t DSBFREQUENCY_ORIGINAL = 0;
constexpr uint32_t DSBFREQUENCY_MIN = 100;
constexpr uint32_t DSBFREQUENCY_MAX = 100000;
constexpr uint32_t DSBSIZE_MIN = 4;
constexpr uint32_t DSBSIZE_MAX = 0x0FFFFFFF;

constexpr HResult DS_OK = 0;
constexpr HResult DSERR_ALLOCATED = static_cast<HResult>(0x8878000Au);
constexpr HResult DSERR_CONTROLUNAVAIL = static_cast<HResult>(0x8878001Eu);
constexpr HResult DSERR_INVALIDPARAM = E_INVALIDARG;
constexpr HResult DSERR_INVALIDCALL = static_cast<HResult>(0x88780032u);
constexpr HResult DSERR_GENERIC = E_FAIL;
constexpr HResult DSERR_PRIOLEVELNEEDED = static_cast<HResult>(0x88780046u);
constexpr HResult DSERR_OUTOFMEMORY = E_OUTOFMEMORY;
constexpr HResult DSERR_BADFORMAT = static_cast<HResult>(0x88780064u);
constexpr HResult DSERR_UNSUPPORTED = E_NOTIMPL;
constexpr HResult DSERR_NODRIVER = static_cast<HResult>(0x88780078u);
constexpr HResult DSERR_ALREADYINITIALIZED = static_cast<HResult>(0x88780082u);
constexpr HResult DSERR_BUFFERLOST = static_cast<HResult>(0x88780096u);
constexpr HResult DSERR_OTHERAPPHASPRIO = static_cast<HResult>(0x887800A0u);
constexpr HResult DSERR_UNINITIALIZED = static_cast<HResult>(0x887800AAu);

// The buffer description and wave format records the program fills.
struct DsBufferDesc {
    int32_t l_size = 20;
    uint32_t l_flags = 0;
    uint32_t l_buffer_bytes = 0;  // 0: as long as the file's sound
    int32_t l_reserved = 0;
};

struct WaveFormatEx {
    int16_t n_format_tag = 0;
    int16_t n_channels = 0;
    int32_t l_samples_per_sec = 0;
    int32_t l_avg_bytes_per_sec = 0;
    int16_t n_block_align = 0;
    int16_t n_bits_per_sample = 0;
    int16_t n_size = 0;
    int32_t l_extra = 0;
};

class SoundBuffer {
  public:
    SoundBuffer(std::shared_ptr<const audio::Pcm> pcm, uint32_t flags, std::unique_ptr<audio::Voice> voice);

    // DSBSTATUS_* flags; exactly DSBSTATUS_BUFFERLOST for a lost buffer.
    uint32_t get_status();
    // Plays from the current position; a playing buffer goes on where it is. DSBPLAY_LOOPING repeats.
    void play(uint32_t flags);
    void stop();  // keeps the position
    uint32_t get_current_position();
    void set_current_position(uint32_t bytes);
    // Hundredths of a decibel, DSBVOLUME_MIN .. DSBVOLUME_MAX; needs DSBCAPS_CTRLVOLUME.
    int32_t get_volume();
    void set_volume(int32_t volume);
    int32_t get_pan();  // needs DSBCAPS_CTRLPAN
    void set_pan(int32_t pan);
    uint32_t get_frequency();  // needs DSBCAPS_CTRLFREQUENCY; DSBFREQUENCY_ORIGINAL restores
    void set_frequency(uint32_t samples_per_sec);

    uint32_t flags() const { return flags_; }
    uint32_t size_bytes() const { return static_cast<uint32_t>(pcm_->bytes.size()); }
    const audio::WaveFormat& format() const { return pcm_->format; }

  private:
    void need(uint32_t capability) const;
    void need_not_lost();

    std::shared_ptr<const audio::Pcm> pcm_;
    uint32_t flags_;
    std::unique_ptr<audio::Voice> voice_;
    int32_t volume_ = 0, pan_ = 0;
    uint32_t frequency_ = 0;
};

class DirectSound {
  public:
    void set_cooperative_level(ui::Window* window, uint32_t level);
    uint32_t cooperative_level() const { return level_; }
    // The file's own format decides how it sounds; `format` is what the caller read beforehand and
    // is not needed. A non-zero l_buffer_bytes cuts the sound or pads it with silence.
    std::shared_ptr<SoundBuffer> create_sound_buffer_from_file(std::string_view path,
                                                               const DsBufferDesc& desc,
                                                               const WaveFormatEx& format);

  private:
    uint32_t level_ = 0;
};

// The default device for an empty GUID text. Throws ComError(DSERR_NODRIVER) when the machine has
// no sound device (the plain system answers with silent buffers that keep time).
std::shared_ptr<DirectSound> direct_sound_create(std::string_view guid);

}  // namespace plat::dsound
