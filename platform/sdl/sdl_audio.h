#pragma once
// The sound of the real program: one SDL audio device, and a mixer that plays one voice per
// playing buffer, resampled to the device rate, with gain from the buffer's volume and pan.
#include <SDL.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/voice.h"

namespace plat::sdl {

class SdlMixer {
  public:
    static constexpr int kRate = 44100;

    SdlMixer() = default;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;
    ~SdlMixer();

    // Opens the audio device. Without one the silent "dummy" driver stands in, unless `strict`.
    // False when not even that can be opened.
    bool open(bool strict);
    std::unique_ptr<audio::Voice> create_voice(std::shared_ptr<const audio::Pcm> pcm, uint32_t flags);
    // While the program is in the background only buffers with global focus are heard.
    void set_app_active(bool active) { core_->app_active = active; }
    // Writes `frames` stereo frames of every playing voice into `out`.
    void mix(int16_t* out, int frames) { core_->mix(out, frames); }

    struct VoiceState;
    // What the audio thread shares with the voices; the voices keep it alive, so buffers the
    // program still holds after the device is closed stay harmless.
    struct Core {
        std::mutex mutex;
        std::vector<std::shared_ptr<VoiceState>> voices;
        std::vector<float> accumulator;
        std::atomic<bool> app_active{true};
        void mix(int16_t* out, int frames);
    };

  private:
    static void callback(void* core, Uint8* stream, int length);

    std::shared_ptr<Core> core_ = std::make_shared<Core>();
    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
};

}  // namespace plat::sdl
