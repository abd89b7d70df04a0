/*
 * Feeds voices of constant samples to an SdlMixer and checks the numbers that come out. No device
 * pulls the sound: each mix() call produces the given number of frames and moves the playing
 * voices on by as many.
 */
#include <gtest/gtest.h>

#include "platform/audio/dsound.h"
#include "platform/sdl/sdl_audio.h"

namespace plat::sdl {
namespace {

// 16-bit mono samples of one constant value.
std::shared_ptr<const audio::Pcm> constant(int16_t value, uint32_t frames, uint32_t rate = SdlMixer::kRate) {
    auto pcm = std::make_shared<audio::Pcm>();
    // One channel of 16 bits makes 2 bytes per frame, hence rate * 2 bytes per second.
    pcm->format = {audio::WAVE_FORMAT_PCM, 1, rate, rate * 2, 2, 16, audio::WAVE_FORMAT_PCM};
    for (uint32_t i = 0; i < frames; ++i) {
        // Low byte first: 10000 is 0x2710 and is stored as 0x10, 0x27.
        pcm->bytes.push_back(static_cast<uint8_t>(value & 0xFF));
        pcm->bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    }
    return pcm;
}

std::vector<int16_t> mix(SdlMixer& m, int frames) {
    // Two samples per frame, left then right, so out[6] is the left side of the fourth frame.
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    m.mix(out.data(), frames);
    return out;
}

TEST(SdlMixer, GainFollowsVolumeAndPanInHundredthsOfADecibel) {
    SdlMixer m;  // mixing needs no device
    auto v = m.create_voice(constant(10000, 100), 0);
    v->play(false);
    EXPECT_EQ(mix(m, 1), (std::vector<int16_t>{10000, 10000}));
    v->set_volume(-2000);  // -20 dB: a tenth
    EXPECT_EQ(mix(m, 1), (std::vector<int16_t>{1000, 1000}));
    v->set_volume(0);
    v->set_pan(2000);  // right: the left side drops by 20 dB
    EXPECT_EQ(mix(m, 1), (std::vector<int16_t>{1000, 10000}));
}

TEST(SdlMixer, VoicesAddUpClipAndEndAtTheirLength) {
    SdlMixer m;
    auto a = m.create_voice(constant(20000, 3), 0);
    auto b = m.create_voice(constant(20000, 10), 0);
    a->play(false);
    b->play(false);
    // Frames 0 to 2 add up to 40000 and clip at 32767; frame 3 holds only b. Positions count
    // bytes, so b stands at 4 * 2 = 8, while the finished voice is back at 0.
    std::vector<int16_t> out = mix(m, 4);
    EXPECT_EQ(out[0], 32767) << "clipped";
    EXPECT_EQ(out[6], 20000) << "the short voice ended after three frames";
    EXPECT_FALSE(a->playing());
    EXPECT_EQ(a->position(), 0u);
    EXPECT_TRUE(b->playing());
    EXPECT_EQ(b->position(), 8u);
}

TEST(SdlMixer, InTheBackgroundOnlyGlobalFocusBuffersSound) {
    SdlMixer m;
    auto plain = m.create_voice(constant(100, 50), dsound::DSBCAPS_STATIC);
    auto chat = m.create_voice(constant(1000, 50), dsound::DSBCAPS_STATIC | dsound::DSBCAPS_GLOBALFOCUS);
    plain->play(false);
    chat->play(false);
    m.set_app_active(false);
    EXPECT_EQ(mix(m, 1)[0], 1000);
    EXPECT_EQ(plain->position(), 2u) << "a muted buffer still runs on";
    m.set_app_active(true);
    // Both voices sound again: 100 + 1000.
    EXPECT_EQ(mix(m, 1)[0], 1100);
}

}  // namespace
}  // namespace plat::sdl
