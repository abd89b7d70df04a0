/*
 * Routes commands to open devices kept in one process-wide table. Opening picks wave or video from
 * the given type or the file's extension, adds an entry and writes its id into the caller's
 * record; later commands find the device by that id. A wave entry holds just the format and data
 * size, enough for status questions, while a video entry owns a player that carries out its
 * commands. Commands finished here may post a notification at once, whereas play hands the
 * callback window to the player.
 */
#include "platform/audio/mci.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/video_player.h"
#include "platform/audio/wave.h"
#include "platform/backend.h"
#include "platform/fs.h"
#include "platform/text_encoding.h"
#include "platform/ui/window_system.h"

namespace plat::mci {

namespace {

// Record texts are UTF-16; game paths are code-page text.
std::string to_game_text(const char16_t* text) {
    std::string utf8;
    // A null text gives an empty string, as does one that starts with the terminator.
    for (const char16_t* p = text; p && *p; ++p) {
        uint32_t c = *p;
        // Each half is replaced separately, so one surrogate pair becomes two question marks.
        if (c >= 0xD800 && c <= 0xDFFF) c = '?';  // no file name of ours needs surrogates
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            // Shifts bind tighter than the bitwise or: U+00E9 gives 0xC3, then 0xA9.
            utf8 += static_cast<char>(0xC0 | c >> 6);
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Three bytes cover the rest of the 16-bit range: U+20AC gives 0xE2, 0x82, 0xAC.
            utf8 += static_cast<char>(0xE0 | c >> 12);
            utf8 += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8_to_cp1252(utf8);
}

std::string extension_of(const std::string& path) {
    size_t dot = path.rfind('.');
    size_t slash = path.find_last_of("\\/");
    // A dot before the last separator belongs to a folder: "v1.2\intro" has no extension, while
    // "a.b.wav" gives "wav".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return path.substr(dot + 1);
}

// A non-null video is what marks the device as digital video; its format and data_bytes then keep
// their defaults. Code that handles a device must test video first.
struct WaveDevice {
    audio::WaveFormat format;
    uint32_t data_bytes = 0;
    // Set for a digital-video device.
    std::shared_ptr<audio::VideoPlayer> video;
};

// Ids start at 1 and count up without reusing those of closed devices, so a stale id does not
// reach a newer device unless the counter wraps.
struct Devices {
    std::map<uint32_t, WaveDevice> open;
    uint32_t next_id = 1;
};

Devices& devices() {
    static Devices d;
    return d;
}

void notify(ui::Window* callback, uint32_t flags, uint32_t device_id, uint32_t code) {
    // Both the flag and an existing window are required; otherwise the command still succeeds,
    // just without a message.
    if (!(flags & MCI_NOTIFY) || !callback || !callback->exists()) return;
    ui::windows().post(*callback, ui::MM_MCINOTIFY, code, static_cast<intptr_t>(device_id));
}

uint32_t open_video(uint32_t flags, MCI_OPEN_PARMS* parms, const std::string& element) {
    if (!(flags & MCI_OPEN_ELEMENT)) return MCIERR_MISSING_PARAMETER;
    if (!fs::exists(element)) return MCIERR_FILE_NOT_FOUND;
    // Without a player for the file (none on the plain system, or a file it cannot decode) the
    // device cannot be opened, and nothing plays.
    std::unique_ptr<audio::VideoSource> source = backend().open_video(element);
    if (!source) return MCIERR_INVALID_DEVICE_NAME;
    Devices& d = devices();
    // The id is drawn once the source is open, so a failed open neither uses up a number nor
    // leaves an entry behind.
    uint32_t id = d.next_id++;
    d.open[id].video = std::make_shared<audio::VideoPlayer>(std::move(source), id);
    parms->wDeviceID = id;
    notify(parms->dwCallback, flags, id, MCI_NOTIFY_SUCCESSFUL);
    return 0;
}

uint32_t open_device(uint32_t flags, MCI_OPEN_PARMS* parms) {
    if (!parms) return MCIERR_NULL_PARAMETER_BLOCK;
    // The name pointer is read only when its flag is set, so callers may leave it unset otherwise.
    std::string element = flags & MCI_OPEN_ELEMENT ? to_game_text(parms->lpstrElementName) : std::string();
    std::string type;
    // An explicit type wins over the extension: "digitalvideo" with a .wav name still goes to
    // open_video.
    if (flags & MCI_OPEN_TYPE) {
        type = to_game_text(parms->lpstrDeviceType);
    } else if (flags & MCI_OPEN_ELEMENT) {
        // Without a type the file's extension names the device.
        std::string ext = extension_of(element);
        if (equal_ignoring_case(ext, "wav"))
            type = "waveaudio";
        else if (equal_ignoring_case(ext, "avi") || equal_ignoring_case(ext, "mpg") ||
                 equal_ignoring_case(ext, "mpeg"))
            type = "digitalvideo";
        else
            return MCIERR_EXTENSION_NOT_FOUND;
    } else {
        return MCIERR_MISSING_PARAMETER;
    }
    if (equal_ignoring_case(type, "digitalvideo")) return open_video(flags, parms, element);
    if (!equal_ignoring_case(type, "waveaudio")) return MCIERR_INVALID_DEVICE_NAME;
    // Reached without an element only when the type was given explicitly, because the extension
    // branch already requires one.
    if (!(flags & MCI_OPEN_ELEMENT)) return MCIERR_MISSING_PARAMETER;
    std::optional<audio::WaveFile> wave = audio::read_wave_file(element);
    // A missing file and a damaged one answer differently, as the wave driver does.
    if (!wave) return fs::exists(element) ? MCIERR_INVALID_FILE : MCIERR_FILE_NOT_FOUND;
    Devices& d = devices();
    uint32_t id = d.next_id++;
    // Only the size of the samples is kept; the samples themselves are released when this function
    // returns.
    d.open[id] = {wave->format, static_cast<uint32_t>(wave->data.size()), nullptr};
    parms->wDeviceID = id;
    notify(parms->dwCallback, flags, id, MCI_NOTIFY_SUCCESSFUL);
    return 0;
}

uint32_t video_status_of(audio::VideoPlayer& video, uint32_t item, uintptr_t& out) {
    switch (item) {
        case MCI_STATUS_MODE:
            out = video.playing() ? MCI_MODE_PLAY : MCI_MODE_STOP;
            return 0;
        case MCI_STATUS_READY:
            out = 1;
            return 0;
        default:
            return MCIERR_UNSUPPORTED_FUNCTION;
    }
}

// The commands of a digital-video device other than open, close and status.
uint32_t video_command(audio::VideoPlayer& video, uint32_t command, uint32_t flags, void* record,
                       ui::Window* callback, uint32_t device_id) {
    switch (command) {
        case MCI_PLAY:
            // Playing a part of the video is refused outright rather than ignoring the range and
            // playing on.
            if (flags & (MCI_FROM | MCI_TO)) return MCIERR_UNSUPPORTED_FUNCTION;
            // No notification is posted here, as the play has only begun; the player receives the
            // window, or null when none was asked for.
            video.play(flags & MCI_NOTIFY ? callback : nullptr);
            return 0;
        case MCI_STOP:
            video.stop();
            notify(callback, flags, device_id, MCI_NOTIFY_SUCCESSFUL);
            return 0;
        case MCI_WINDOW: {
            auto* parms = static_cast<MCI_DGV_WINDOW_PARMS*>(record);
            if (!parms) return MCIERR_NULL_PARAMETER_BLOCK;
            if (!(flags & MCI_DGV_WINDOW_HWND)) return MCIERR_MISSING_PARAMETER;
            video.set_window(parms->hWnd);
            return 0;
        }
        case MCI_WHERE: {
            auto* parms = static_cast<MCI_DGV_RECT_PARMS*>(record);
            if (!parms) return MCIERR_NULL_PARAMETER_BLOCK;
            if (!(flags & MCI_DGV_WHERE_SOURCE)) return MCIERR_MISSING_PARAMETER;
            // The origin, then the width and height in the places of right and bottom.
            gfx::Size size = video.size();
            parms->rc = {0, 0, size.cx, size.cy};
            return 0;
        }
        case MCI_REALIZE:
            // True colour has no palette to realize.
            return 0;
        default:
            return MCIERR_UNRECOGNIZED_COMMAND;
    }
}

// Writes to out only for a supported item, so on an error the caller's dwReturn keeps its earlier
// value.
uint32_t status_of(const WaveDevice& dev, uint32_t item, uintptr_t& out) {
    if (dev.video) return video_status_of(*dev.video, item, out);
    const audio::WaveFormat& f = dev.format;
    switch (item) {
        case MCI_STATUS_MODE:
            // Constant, since a wave device here refuses MCI_PLAY.
            out = MCI_MODE_STOP;
            return 0;
        case MCI_STATUS_READY:
            out = 1;
            return 0;
        // The product is taken in 64 bits: 5,000,000 bytes times 1000 exceeds 32 bits, and at
        // 176,400 bytes per second gives 28,344 ms. A zero byte rate answers 0 instead of dividing
        // by it.
        case MCI_STATUS_LENGTH:
            // Milliseconds, the device's default time format.
            out = f.avg_bytes_per_sec
                      ? static_cast<uintptr_t>(uint64_t{dev.data_bytes} * 1000 / f.avg_bytes_per_sec)
                      : 0;
            return 0;
        case MCI_WAVE_STATUS_FORMATTAG:
            out = f.format_tag;
            return 0;
        case MCI_WAVE_STATUS_CHANNELS:
            out = f.channels;
            return 0;
        case MCI_WAVE_STATUS_SAMPLESPERSEC:
            out = f.samples_per_sec;
            return 0;
        case MCI_WAVE_STATUS_AVGBYTESPERSEC:
            out = f.avg_bytes_per_sec;
            return 0;
        case MCI_WAVE_STATUS_BLOCKALIGN:
            out = f.block_align;
            return 0;
        case MCI_WAVE_STATUS_BITSPERSAMPLE:
            out = f.bits_per_sample;
            return 0;
        default:
            return MCIERR_UNSUPPORTED_FUNCTION;
    }
}

}  // namespace

uint32_t send_command(uint32_t device_id, uint32_t command, uint32_t flags, void* record) {
    // Handled before the lookup, because no device exists yet; device_id is ignored.
    if (command == MCI_OPEN) return open_device(flags, static_cast<MCI_OPEN_PARMS*>(record));
    Devices& d = devices();
    auto it = d.open.find(device_id);
    if (it == d.open.end()) return MCIERR_INVALID_DEVICE_ID;
    // Reads the window through the generic record, which relies on dwCallback being the first
    // field of every record passed here. A new record type must keep that order.
    ui::Window* callback = record ? static_cast<MCI_GENERIC_PARMS*>(record)->dwCallback : nullptr;
    switch (command) {
        case MCI_CLOSE:
            // The player goes after the entry, so that nothing it does reaches a half-erased map.
            {
                // Moved out because erase destroys the entry and invalidates the iterator; this
                // local then drops its share at the end of the block.
                std::shared_ptr<audio::VideoPlayer> video = std::move(it->second.video);
                d.open.erase(it);
            }
            notify(callback, flags, device_id, MCI_NOTIFY_SUCCESSFUL);
            return 0;
        case MCI_STATUS: {
            auto* parms = static_cast<MCI_STATUS_PARMS*>(record);
            if (!parms) return MCIERR_NULL_PARAMETER_BLOCK;
            if (!(flags & MCI_STATUS_ITEM)) return MCIERR_MISSING_PARAMETER;
            uint32_t error = status_of(it->second, parms->dwItem, parms->dwReturn);
            // Success alone is notified; a failed query reports through the return value.
            if (error == 0) notify(callback, flags, device_id, MCI_NOTIFY_SUCCESSFUL);
            return error;
        }
        case MCI_STOP:
            // Leaving the switch means the command goes to the video player below. For a wave
            // device, stopping succeeds at once, as nothing is playing.
            if (it->second.video) break;
            notify(callback, flags, device_id, MCI_NOTIFY_SUCCESSFUL);
            return 0;
        case MCI_PLAY:
        case MCI_REALIZE:
        case MCI_WINDOW:
        case MCI_WHERE:
            if (it->second.video) break;
            // The wave device only answers questions about its file.
            return MCIERR_UNSUPPORTED_FUNCTION;
        default:
            if (it->second.video) break;
            return MCIERR_UNRECOGNIZED_COMMAND;
    }
    // A copy of the pointer, not a reference into the map: should the command lead to this device
    // being closed, the player stays alive until the call returns.
    std::shared_ptr<audio::VideoPlayer> video = it->second.video;
    return video_command(*video, command, flags, record, callback, device_id);
}

int open_device_count() {
    // Counts wave and video devices alike; a refused open adds nothing.
    return static_cast<int>(devices().open.size());
}

}  // namespace plat::mci
