// Creation of the sound object and the loading and releasing of its buffers.
#include <cstdint>

#include "app/failure_handling.h"
#include "engine/core/failure.h"
#include "platform/errors.h"
#include "platform/ui/window.h"
#include "sound/mci_devices.h"
#include "sound/sound.h"

namespace qz7 {

namespace {

using namespace plat::dsound;

constexpr uint32_t STATIC_WITH_VOLUME = DSBCAPS_STATIC | DSBCAPS_CTRLVOLUME;
constexpr uint32_t STATIC_WITH_GLOBAL_FOCUS = DSBCAPS_STATIC | DSBCAPS_GLOBALFOCUS;

// The main window's own window, when the main window is one: the cooperative level and the MCI
// devices need a window to name.
plat::ui::Window* window_of(MainWindow* window) {
    return dynamic_cast<plat::ui::Window*>(window);
}

// What a damaged or unplayable file makes the buffer creation answer; other results are the
// device's, and stay failures.
bool is_damaged_file_result(plat::HResult hr) {
    return hr == DSERR_GENERIC || hr == DSERR_BADFORMAT || hr == DSERR_INVALIDPARAM;
}

}  // namespace

const std::vector<Sound::BufferRow>& Sound::buffer_rows() {
    static const std::vector<BufferRow> rows = [] {
        std::vector<BufferRow> r;
#define QZ7_SOUND_NAME(name) r.push_back({#name, #name ".wav"});
#include "sound/sound_names.inc"
#undef QZ7_SOUND_NAME
        for (BufferRow& row : r) {
            if (row.name == "explosion1" || row.name == "explosion2") row.two_seconds = true;
            // There is no third explosion file: the third buffer sounds the first file again.
            if (row.name == "explosion3") row.two_seconds = true, row.file_name = "explosion1.wav";
            if (row.name == "intro" || row.name == "load" || row.name == "theme" || row.name == "timer")
                row.flags = STATIC_WITH_VOLUME;
            if (row.name == "chat" || row.name == "notify") row.flags = STATIC_WITH_GLOBAL_FOCUS;
        }
        return r;
    }();
    return rows;
}

std::shared_ptr<Sound> Sound::make(MainWindow* window, const std::string& execution_path) {
    std::shared_ptr<Sound> sound(new Sound());
    try {
        sound->parent_window = window;
        sound->execution_path = execution_path;
        try {
            sound->ds = plat::dsound::direct_sound_create("");
        } catch (const plat::ComError& e) {
            // No sound device: the object stays silent rather than ending the program, and the
            // settings switches read as off.
            if (e.hr() != DSERR_NODRIVER) throw;
            return sound;
        }
        sound->ds->set_cooperative_level(window_of(window), DSSCL_PRIORITY);
        sound->enabled_ = true;
    } catch (...) {
        sound->report_failure("sound: make");
    }
    return sound;
}

Sound::~Sound() = default;

void Sound::report_failure(std::string_view routine) {
    std::exception_ptr failure = std::current_exception();
    try {
        throw;
    } catch (const plat::ComError& e) {
        // The failure handler tells DirectSound results by their code.
        failure = std::make_exception_ptr(ComFailure(e.hr(), e.description()));
    } catch (...) {
    }
    if (parent_window) handle_routine_failure(*parent_window, routine, failure);
    std::rethrow_exception(failure);
}

bool Sound::silent_for(std::string_view name) const {
    return !ds || skipped_.count(name) != 0;
}

void Sound::load_buffer_from(SoundBufferRef& buffer, std::string_view name, const std::string& path,
                             uint32_t flags, bool two_seconds) {
    buffer.reset();
    if (!ds) return;
    WexMciWaveAudio device;
    device.set_parent(window_of(parent_window));
    device.open_file(path);
    WaveFormatEx format;
    format.n_format_tag = 1;  // PCM, whatever the file holds
    format.n_channels = static_cast<int16_t>(device.channels());
    format.l_samples_per_sec = static_cast<int32_t>(device.samples_per_second());
    format.n_bits_per_sample = static_cast<int16_t>(device.bits_per_sample());
    format.n_block_align = static_cast<int16_t>(device.block_alignment());
    format.l_avg_bytes_per_sec = static_cast<int32_t>(device.average_bytes_per_second());
    device.close();
    DsBufferDesc desc;
    desc.l_size = 20;
    desc.l_flags = flags;
    if (two_seconds) {
        // A damaged header may claim any rate: a size past the buffer limit is refused below
        // rather than wrapped into a small one.
        uint64_t bytes = uint64_t{static_cast<uint32_t>(format.l_avg_bytes_per_sec)} * 2;
        desc.l_buffer_bytes = bytes > DSBSIZE_MAX ? DSBSIZE_MAX + 1 : static_cast<uint32_t>(bytes);
    }
    try {
        buffer = ds->create_sound_buffer_from_file(path, desc, format);
        skipped_.erase(std::string(name));
    } catch (const plat::ComError& e) {
        if (!is_damaged_file_result(e.hr())) throw;
        // One damaged file must not end the game: the sound is left out, and said so once.
        skipped_.insert(std::string(name));
        if (reported_files_.insert(path).second && parent_window) {
            try {
                append_window_log_line(*parent_window, "FAILED(sound: initialize_" + std::string(name) +
                                                           "_buffer):  " + com_failure_message(e.hr(), e.description()));
            } catch (...) {
            }
        }
    }
}

void Sound::load_named(SoundBufferRef& buffer, std::string_view name) {
    for (const BufferRow& row : buffer_rows()) {
        if (row.name != name) continue;
        buffer.reset();
        if (!ds) return;
        std::optional<std::string> relative = parent_window ? parent_window->sound_path(row.file_name) : std::nullopt;
        if (!relative) throw RuntimeFailure("no sound path for " + row.file_name);
        load_buffer_from(buffer, name, execution_path + *relative, row.flags, row.two_seconds);
        return;
    }
}

#define QZ7_SOUND_NAME(name)                            \
    void Sound::initialize_##name##_buffer() try {      \
        load_named(name##_buffer, #name);               \
    }                                                   \
    QZ7_SOUND_GUARD("sound: initialize_" #name "_buffer")
#include "sound/sound_names.inc"
#undef QZ7_SOUND_NAME

void Sound::initialize_sound_buffer(const std::string& path) try {
    load_buffer_from(sound_buffer, "sound", path, DSBCAPS_STATIC, false);
}
QZ7_SOUND_GUARD("sound: initialize_sound_buffer")

void Sound::initialize_menu_sounds() {
    initialize_button_click_buffer();
    initialize_click_buffer();
    initialize_hover_click_buffer();
    initialize_intro_buffer();
    initialize_theme_buffer();
    initialize_load_buffer();
    initialize_menu_selection_buffer();
    build_buffer_list();
}

void Sound::initialize_game_sounds() {
#define QZ7_SOUND_NAME(name) \
    if (std::string_view(#name) != "credits" && std::string_view(#name) != "intro" && std::string_view(#name) != "load") \
        initialize_##name##_buffer();
#include "sound/sound_names.inc"
#undef QZ7_SOUND_NAME
    build_buffer_list();
}

void Sound::release_named(SoundBufferRef& buffer) {
    if (!buffer) return;
    if (buffer->get_status() == DSBSTATUS_PLAYING) buffer->stop();
    buffer.reset();
    build_buffer_list();
}

void Sound::release_credits_buffer() {
    release_named(credits_buffer);
}
void Sound::release_intro_buffer() {
    release_named(intro_buffer);
}
void Sound::release_theme_buffer() {
    release_named(theme_buffer);
}
void Sound::release_load_buffer() {
    release_named(load_buffer);
}

void Sound::build_buffer_list() {
    std::vector<SoundBufferRef> list;
    list.reserve(117);
#define QZ7_SOUND_NAME(name) list.push_back(name##_buffer);
#include "sound/sound_names.inc"
#undef QZ7_SOUND_NAME
    buffer_list = std::move(list);
}

}  // namespace qz7
