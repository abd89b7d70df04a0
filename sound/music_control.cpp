// Stopping, fading and asking after the music pieces, and letting go of a media sound.
#include <algorithm>

#include "sound/sound.h"

namespace qz7 {

namespace {

using namespace plat::dsound;

void stop_and_rewind(const SoundBufferRef& buffer) {
    buffer->stop();
    buffer->set_current_position(0);
}

}  // namespace

void Sound::stop_intro() {
    if (playing(intro_buffer)) stop_and_rewind(intro_buffer);
}

void Sound::stop_theme() {
    if (playing(theme_buffer)) stop_and_rewind(theme_buffer);
}

void Sound::fade_out_load() {
    if (!playing(load_buffer)) return;
    // Half the loudness in fine steps, then the rest in coarse ones. A buffer faded before starts
    // lower than the first target; the steps stop at each target instead of passing the lowest
    // volume, so the fade still ends.
    for (int32_t volume = load_buffer->get_volume(); volume > -5000; volume = load_buffer->get_volume()) {
        load_buffer->set_volume(std::max(volume - 50, -5000));
        wait_milliseconds(1);
    }
    for (int32_t volume = load_buffer->get_volume(); volume > DSBVOLUME_MIN; volume = load_buffer->get_volume()) {
        load_buffer->set_volume(std::max(volume - 500, DSBVOLUME_MIN));
        wait_milliseconds(1);
    }
    stop_and_rewind(load_buffer);
}

void Sound::stop_music() {
    stop_intro();
    stop_theme();
    fade_out_load();
}

void Sound::release_media_sound() {
    if (!sound_buffer) return;
    if (playing(sound_buffer)) sound_buffer->stop();
    sound_buffer.reset();
}

bool Sound::intro_playing() const {
    return playing(intro_buffer);
}
bool Sound::theme_playing() const {
    return playing(theme_buffer);
}
bool Sound::load_playing() const {
    return playing(load_buffer);
}
bool Sound::timer_playing() const {
    return playing(timer_buffer);
}

}  // namespace qz7
