// Starting the effects and music pieces, and silencing every effect at once.
#include "engine/core/failure.h"
#include "engine/records/unit.h"
#include "sound/sound.h"

namespace qz7 {

namespace {

using namespace plat::dsound;

// From this first level on, aircraft sound like jets.
constexpr int32_t JET_LEVEL = 5;

}  // namespace

// A null buffer counts as not playing; the null test has to stay first, since the status is read
// through the handle.
bool Sound::playing(const SoundBufferRef& buffer) {
    return buffer && buffer->get_status() == DSBSTATUS_PLAYING;
}

// A missing buffer is passed over only when silent_for accepts its name; otherwise the exception
// goes to the caller, which may or may not have a guard. A lost buffer is skipped without a wait.
// The wait comes after the start, so it holds the caller back while the sound runs; a wait of 0
// returns at once.
void Sound::play_fixed(const SoundBufferRef& buffer, std::string_view name, int32_t wait) {
    if (!buffer) {
        if (silent_for(name)) return;
        throw RuntimeFailure("the sound " + std::string(name) + " is not loaded");
    }
    if (buffer->get_status() == DSBSTATUS_BUFFERLOST) return;
    buffer->play(0);
    if (wait > 0) wait_milliseconds(wait);
}

// The unit's own buffer is checked before its level, so a jet without one is also silent or
// throws, although its own buffer would not be played. With JET_LEVEL at 5, a level 4 unit plays
// its own buffer and waits own_wait, while a level 5 unit goes through the jet method. The unit
// must not be null once the buffer checks are passed.
void Sound::play_for_unit(const SoundBufferRef& own, std::string_view name, const Ref<Unit>& unit,
                          int32_t own_wait, void (Sound::*jet)(), int32_t jet_wait) {
    if (!own) {
        if (silent_for(name)) return;
        throw RuntimeFailure("the sound " + std::string(name) + " is not loaded");
    }
    if (own->get_status() == DSBSTATUS_BUFFERLOST) return;
    if (unit->level_1 < JET_LEVEL) {
        own->play(0);
        if (own_wait > 0) wait_milliseconds(own_wait);
    } else {
        (this->*jet)();
        // This wait is added to whatever the jet method has already waited itself.
        if (jet_wait > 0) wait_milliseconds(jet_wait);
    }
}

// Each entry of the included list becomes one play method, its buffer member and its name in
// failures both formed from the same word. An unguarded entry lets a missing sound's exception out
// to the caller. Only guarded entries can silence the other effects first, and only when their
// name begins with artillery_attack.
#define QZ7_FIXED_SOUND(name, wait, guarded)                                   \
    void Sound::play_##name() {                                                \
        if constexpr (!(guarded)) {                                            \
            play_fixed(name##_buffer, #name, wait);                            \
        } else {                                                               \
            try {                                                              \
                if (std::string_view(#name).starts_with("artillery_attack")) \
                    stop_all_sounds();                                         \
                play_fixed(name##_buffer, #name, wait);                        \
            }                                                                  \
            QZ7_SOUND_GUARD("play_sound")                                      \
        }                                                                      \
    }
#include "sound/fixed_sounds.inc"
#undef QZ7_FIXED_SOUND

// The whole body is a function try block, so the guard line after the closing brace is part of
// this definition and must stay directly behind it.
void Sound::play_media_sound() try {
    play_fixed(sound_buffer, "sound", 0);
}
QZ7_SOUND_GUARD("play_sound")

#define QZ7_UNIT_SOUND(name, own_wait, jet, jet_wait)                                   \
    void Sound::play_##name(const Ref<Unit>& unit) try {                                \
        play_for_unit(name##_buffer, #name, unit, own_wait, &Sound::play_##jet, jet_wait); \
    }                                                                                   \
    QZ7_SOUND_GUARD("play_sound")
#include "sound/unit_sounds.inc"
#undef QZ7_UNIT_SOUND

void Sound::play_carrier_attack(const Ref<Unit>& carrier) try {
    // The checks of play_for_unit are repeated here because a carrier has a third choice, its
    // mode, which that helper cannot express.
    if (!carrier_attack_buffer) {
        if (silent_for("carrier_attack")) return;
        throw RuntimeFailure("the sound carrier_attack is not loaded");
    }
    if (carrier_attack_buffer->get_status() == DSBSTATUS_BUFFERLOST) return;
    // Mode is tested before level: a carrier with a nonzero mode takes the bomber sound even at
    // level 5 or above, and no wait is added here.
    if (carrier.cast<Carrier>()->mode != 0) {
        play_tactical_bomber_attack1(carrier);
    } else if (carrier->level_1 < JET_LEVEL) {
        carrier_attack_buffer->play(0);
        wait_milliseconds(800);
    } else {
        play_jet_attack();
        wait_milliseconds(1000);
    }
}
QZ7_SOUND_GUARD("play_sound")

void Sound::stop_all_sounds() {
    if (!buffer_list) return;
    for (const SoundBufferRef& buffer : *buffer_list) {
        if (!buffer || buffer->get_status() != DSBSTATUS_PLAYING) continue;
        // These three buffers play on; they are recognised by comparing handles with the members,
        // not by name.
        if (buffer == intro_buffer || buffer == theme_buffer || buffer == load_buffer) continue;
        buffer->stop();
        // Stopping a DirectSound buffer keeps its position, so without the rewind the next play
        // would resume in the middle of the effect.
        buffer->set_current_position(0);
    }
}

}  // namespace qz7
