/*
 * Mixes the playing voices into one 16-bit stereo stream for SDL. Each voice's state is shared
 * between the handle the program holds and the core's list, which SDL's audio callback walks; the
 * core's mutex guards both list and states. Creating a voice adds its state to the list, and
 * destroying the handle removes it. Handles also share ownership of the core, so they stay usable
 * after the mixer is gone.
 */
#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/audio/dsound.h"

namespace plat::sdl {

struct SdlMixer::VoiceState {
    std::shared_ptr<const audio::Pcm> pcm;
    uint32_t frames = 0;    // whole sample frames in the buffer
    // 64 bits wide, so frame numbers above 65535 still fit over the 16 fraction bits.
    uint64_t position = 0;  // in frames, 16.16 fixed point
    uint32_t frequency = 0;
    bool playing = false, loop = false, global = false;
    float gain_left = 1, gain_right = 1;
    int32_t volume = 0, pan = 0;

    // Call with the core's mutex held, as the mixing reads both gains. A volume of -600 gives
    // about 0.5; a pan of 2000 then takes the left side to about 0.05 and leaves the right at 0.5.
    void update_gain() {
        // Hundredths of a decibel: 10^(v / 2000) of the amplitude. Pan lowers the far side only.
        float g = std::pow(10.0f, static_cast<float>(volume) / 2000.0f);
        gain_left = g * (pan > 0 ? std::pow(10.0f, static_cast<float>(-pan) / 2000.0f) : 1.0f);
        gain_right = g * (pan < 0 ? std::pow(10.0f, static_cast<float>(pan) / 2000.0f) : 1.0f);
    }
    // The frame must be below frames; nothing is checked here. 8-bit samples are unsigned around
    // 128, so 128 becomes 0 and 0 becomes -32768. Mono is copied to both sides.
    void sample(uint32_t frame, float& left, float& right) const {
        const audio::WaveFormat& f = pcm->format;
        const uint8_t* p = pcm->bytes.data() + static_cast<size_t>(frame) * f.block_align;
        auto one = [&](int channel) -> float {
            if (f.bits_per_sample == 8) return static_cast<float>((p[channel] - 128) * 256);
            return static_cast<float>(static_cast<int16_t>(p[2 * channel] | p[2 * channel + 1] << 8));
        };
        left = one(0);
        right = f.channels == 2 ? one(1) : left;
    }
};

class MixerVoice : public audio::Voice {
  public:
    MixerVoice(std::shared_ptr<SdlMixer::Core> core, std::shared_ptr<SdlMixer::VoiceState> state)
        : core_(std::move(core)), s_(std::move(state)) {}
    ~MixerVoice() override {
        std::lock_guard lock(core_->mutex);
        auto& v = core_->voices;
        v.erase(std::remove(v.begin(), v.end(), s_), v.end());
    }
    void play(bool loop) override {
        std::lock_guard lock(core_->mutex);
        s_->loop = loop;
        // The position is left alone, so playing after a stop resumes where it was. An empty
        // buffer never starts, which also keeps the wrap in mix from dividing by zero.
        s_->playing = s_->frames > 0;
    }
    void stop() override {
        std::lock_guard lock(core_->mutex);
        s_->playing = false;
    }
    bool playing() override {
        std::lock_guard lock(core_->mutex);
        return s_->playing;
    }
    bool looping() override {
        std::lock_guard lock(core_->mutex);
        return s_->playing && s_->loop;
    }
    uint32_t position() override {
        std::lock_guard lock(core_->mutex);
        return static_cast<uint32_t>(s_->position >> 16) * s_->pcm->format.block_align;
    }
    void set_position(uint32_t bytes) override {
        std::lock_guard lock(core_->mutex);
        uint32_t frame = bytes / s_->pcm->format.block_align;
        // Rounds down to a whole frame and stops at the last one: with 4-byte frames, byte 10
        // becomes frame 2.
        s_->position = static_cast<uint64_t>(s_->frames ? std::min(frame, s_->frames - 1) : 0) << 16;
    }
    void set_volume(int32_t v) override {
        std::lock_guard lock(core_->mutex);
        s_->volume = v;
        s_->update_gain();
    }
    void set_pan(int32_t p) override {
        std::lock_guard lock(core_->mutex);
        s_->pan = p;
        s_->update_gain();
    }
    void set_frequency(uint32_t f) override {
        std::lock_guard lock(core_->mutex);
        s_->frequency = f;
    }

  private:
    std::shared_ptr<SdlMixer::Core> core_;
    std::shared_ptr<SdlMixer::VoiceState> s_;
};

SdlMixer::~SdlMixer() {
    // Closing the device first ends the callbacks, which use the core through a raw pointer.
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixer::open(bool strict) {
    if (device_) return true;
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlMixer::callback;
    want.userdata = core_.get();
    for (int attempt = 0; attempt < 2 && !device_; ++attempt) {
        if (attempt == 1) {
            // No sound device: play into the silent driver rather than stop the program.
            if (strict) return false;
            // SDL picks its driver when the audio subsystem starts, so it must be shut down before
            // the variable can take effect.
            if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
            subsystem_ = false;
            SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        }
        if (!subsystem_) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) continue;
            subsystem_ = true;
        }
        // No format changes are allowed, so SDL converts where needed and the callback can rely on
        // kRate and 16-bit stereo.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    }
    if (!device_) return false;
    // SDL opens devices paused; callbacks with voices to mix begin here.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

std::unique_ptr<audio::Voice> SdlMixer::create_voice(std::shared_ptr<const audio::Pcm> pcm, uint32_t flags) {
    auto state = std::make_shared<VoiceState>();
    uint32_t align = pcm->format.block_align ? pcm->format.block_align : 1;
    // An incomplete frame at the end is dropped: 10 bytes of 4-byte frames count as 2.
    state->frames = static_cast<uint32_t>(pcm->bytes.size() / align);
    state->frequency = pcm->format.samples_per_sec;
    state->global = (flags & dsound::DSBCAPS_GLOBALFOCUS) != 0;
    state->pcm = std::move(pcm);
    {
        std::lock_guard lock(core_->mutex);
        core_->voices.push_back(state);
    }
    return std::make_unique<MixerVoice>(core_, std::move(state));
}

void SdlMixer::Core::mix(int16_t* out, int frames) {
    accumulator.assign(static_cast<size_t>(frames) * 2, 0.0f);
    bool active = app_active;
    std::lock_guard lock(mutex);
    for (const auto& v : voices) {
        if (!v->playing) continue;
        // A voice that is not audible still advances below, so it keeps its time while the program
        // is inactive.
        bool audible = active || v->global;
        // Source frames per output frame in 16.16: a frequency of half kRate gives 0x8000, so each
        // source frame is heard twice.
        uint64_t step = (static_cast<uint64_t>(v->frequency) << 16) / kRate;
        uint64_t end = static_cast<uint64_t>(v->frames) << 16;
        for (int i = 0; i < frames; ++i) {
            if (v->position >= end) {
                if (!v->loop) {
                    v->playing = false;
                    v->position = 0;
                    break;
                }
                // Keeps the overshoot, so a loop does not drift: at 100.5 of 100 frames it goes on
                // from 0.5.
                v->position %= end;
            }
            if (audible) {
                float l, r;
                v->sample(static_cast<uint32_t>(v->position >> 16), l, r);
                accumulator[2 * i] += l * v->gain_left;
                accumulator[2 * i + 1] += r * v->gain_right;
            }
            v->position += step;
        }
    }
    // Limits the sum only after all voices are added, so loud voices clip instead of wrapping
    // round.
    for (size_t i = 0; i < accumulator.size(); ++i)
        out[i] = static_cast<int16_t>(std::clamp(accumulator[i], -32768.0f, 32767.0f));
}

void SdlMixer::callback(void* core, Uint8* stream, int length) {
    // Two 16-bit channels make 4 bytes a frame, so 4096 bytes are 1024 frames.
    static_cast<Core*>(core)->mix(reinterpret_cast<int16_t*>(stream), length / 4);
}

}  // namespace plat::sdl
