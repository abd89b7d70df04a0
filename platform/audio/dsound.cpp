/*
 * Turns a WAV file into a buffer that checks requests against its creation flags and value limits
 * before passing them to a backend voice. direct_sound_create opens the backend's audio first; the
 * DirectSound object then reads the file, cuts or pads the samples and hands them to both the
 * voice and the SoundBuffer. Play state and position are asked of the voice, while volume, pan and
 * frequency are answered from values kept in the buffer.
 */
#include "platform/audio/dsound.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/fs.h"

namespace plat::dsound {

SoundBuffer::SoundBuffer(std::shared_ptr<const audio::Pcm> pcm, uint32_t flags,
                         std::unique_ptr<audio::Voice> voice)
    : pcm_(std::move(pcm)), flags_(flags), voice_(std::move(voice)) {
    // Read through pcm_, because the parameter has already been moved from. Until set_frequency is
    // called, get_frequency reports the file's own rate.
    frequency_ = pcm_->format.samples_per_sec;
}

void SoundBuffer::need(uint32_t capability) const {
    // With flags 0x82 (static, volume control), a request for 0x40 (pan) gives 0 and throws.
    if (!(flags_ & capability)) throw ComError(DSERR_CONTROLUNAVAIL);
}

void SoundBuffer::need_not_lost() {
    if (voice_->lost()) throw ComError(DSERR_BUFFERLOST);
}

uint32_t SoundBuffer::get_status() {
    // Tested first, so that no playing or looping bit joins the lost flag.
    if (voice_->lost()) return DSBSTATUS_BUFFERLOST;
    if (!voice_->playing()) return 0;
    return DSBSTATUS_PLAYING | (voice_->looping() ? DSBSTATUS_LOOPING : 0);
}

void SoundBuffer::play(uint32_t flags) {
    need_not_lost();
    voice_->play((flags & DSBPLAY_LOOPING) != 0);
}

void SoundBuffer::stop() {
    voice_->stop();
}

uint32_t SoundBuffer::get_current_position() {
    need_not_lost();
    return voice_->position();
}

void SoundBuffer::set_current_position(uint32_t bytes) {
    need_not_lost();
    if (bytes > size_bytes()) throw ComError(DSERR_INVALIDPARAM);
    voice_->set_position(bytes);
}

int32_t SoundBuffer::get_volume() {
    need(DSBCAPS_CTRLVOLUME);
    return volume_;
}

void SoundBuffer::set_volume(int32_t volume) {
    need(DSBCAPS_CTRLVOLUME);
    if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) throw ComError(DSERR_INVALIDPARAM);
    // Stored after both checks, so a refused value leaves the kept volume and the voice as they
    // were.
    volume_ = volume;
    voice_->set_volume(volume);
}

int32_t SoundBuffer::get_pan() {
    need(DSBCAPS_CTRLPAN);
    return pan_;
}

void SoundBuffer::set_pan(int32_t pan) {
    need(DSBCAPS_CTRLPAN);
    if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) throw ComError(DSERR_INVALIDPARAM);
    pan_ = pan;
    voice_->set_pan(pan);
}

uint32_t SoundBuffer::get_frequency() {
    need(DSBCAPS_CTRLFREQUENCY);
    return frequency_;
}

void SoundBuffer::set_frequency(uint32_t samples_per_sec) {
    need(DSBCAPS_CTRLFREQUENCY);
    // Replaced before the range check, since the constant is 0 and would fail against
    // DSBFREQUENCY_MIN.
    if (samples_per_sec == DSBFREQUENCY_ORIGINAL) samples_per_sec = pcm_->format.samples_per_sec;
    if (samples_per_sec < DSBFREQUENCY_MIN || samples_per_sec > DSBFREQUENCY_MAX)
        throw ComError(DSERR_INVALIDPARAM);
    frequency_ = samples_per_sec;
    voice_->set_frequency(samples_per_sec);
}

void DirectSound::set_cooperative_level(ui::Window*, uint32_t level) {
    if (level < DSSCL_NORMAL || level > DSSCL_WRITEPRIMARY) throw ComError(DSERR_INVALIDPARAM);
    level_ = level;
}

std::shared_ptr<SoundBuffer> DirectSound::create_sound_buffer_from_file(std::string_view path,
                                                                        const DsBufferDesc& desc,
                                                                        const WaveFormatEx&) {
    if (desc.l_flags & DSBCAPS_PRIMARYBUFFER) throw ComError(DSERR_INVALIDPARAM);
    if (desc.l_buffer_bytes != 0 && (desc.l_buffer_bytes < DSBSIZE_MIN || desc.l_buffer_bytes > DSBSIZE_MAX))
        throw ComError(DSERR_INVALIDPARAM);
    std::optional<audio::WaveFile> wave = audio::read_wave_file(path);
    if (!wave) throw ComError(DSERR_GENERIC, "cannot read the sound file " + fs::display_path(path));
    if (!audio::is_playable_pcm(wave->format)) throw ComError(DSERR_BADFORMAT);
    auto pcm = std::make_shared<audio::Pcm>();
    pcm->format = wave->format;
    pcm->bytes = std::move(wave->data);
    uint32_t frame = pcm->format.block_align;
    if (desc.l_buffer_bytes != 0) {
        // 8-bit PCM is unsigned with its midpoint at 0x80; wider PCM is signed and rests at 0.
        uint8_t silence = pcm->format.bits_per_sample == 8 ? 0x80 : 0;
        // Rounds down to whole frames: with 4-byte frames, a request for 1003 bytes gives 1000.
        pcm->bytes.resize(desc.l_buffer_bytes / frame * frame, silence);
    } else {
        pcm->bytes.resize(pcm->bytes.size() / frame * frame);
    }
    std::shared_ptr<const audio::Pcm> samples = std::move(pcm);
    std::unique_ptr<audio::Voice> voice = backend().create_voice(samples, desc.l_flags);
    return std::make_shared<SoundBuffer>(samples, desc.l_flags, std::move(voice));
}

std::shared_ptr<DirectSound> direct_sound_create(std::string_view) {
    // The device is opened before the object exists, so a failure throws the backend's own code
    // and the caller gets no DirectSound.
    HResult hr = backend().open_audio();
    if (hr != DS_OK) throw ComError(hr);
    return std::make_shared<DirectSound>();
}

}  // namespace plat::dsound
