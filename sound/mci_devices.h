#pragma once
// The multimedia devices: a wave-audio device that reads a WAV file's format, and a digital-video
// device that plays a video into a window. Every command's result stays in the device's `error`;
// nothing here throws, logs or shows a refused command.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/audio/mci.h"
#include "platform/gfx/geometry.h"

namespace plat::ui {
class Window;
}

namespace qz7 {

// The parameter records: each owns a zero-filled platform record whose callback is its window.
class WexMciGenericParms {
  public:
    explicit WexMciGenericParms(plat::ui::Window* parent) { record.dwCallback = parent; }
    void* item() { return &record; }
    plat::mci::MCI_GENERIC_PARMS record;
};

class WexMciPlayParms {
  public:
    explicit WexMciPlayParms(plat::ui::Window* parent) { record.dwCallback = parent; }
    void* item() { return &record; }
    plat::mci::MCI_PLAY_PARMS record;
};

class WexMciStatusParms {
  public:
    WexMciStatusParms(plat::ui::Window* parent, uint32_t item_code) {
        record.dwCallback = parent;
        record.dwItem = item_code;
    }
    void* item() { return &record; }
    plat::mci::MCI_STATUS_PARMS record;
};

class WexMciDgvRectParms {
  public:
    explicit WexMciDgvRectParms(plat::ui::Window* parent) { record.dwCallback = parent; }
    void* item() { return &record; }
    plat::mci::MCI_DGV_RECT_PARMS record;
};

class WexMciDgvWindowParms {
  public:
    explicit WexMciDgvWindowParms(plat::ui::Window* parent) { record.dwCallback = parent; }
    void* item() { return &record; }
    plat::mci::MCI_DGV_WINDOW_PARMS record;
};

// What the two open records share: the device type and element name, as UTF-16 texts the record
// owns until it is dropped.
template <class Record>
class WexMciOpenParms {
  public:
    WexMciOpenParms(plat::ui::Window* parent, std::u16string_view device_type) : device_type_(device_type) {
        record.dwCallback = parent;
        record.lpstrDeviceType = device_type_.c_str();
    }
    void set_element_name(std::string_view name);
    uint32_t device_id() const { return record.wDeviceID; }
    void* item() { return &record; }
    Record record;

  private:
    std::u16string device_type_;
    std::u16string element_name_;
};
using WexMciWaveOpenParms = WexMciOpenParms<plat::mci::MCI_WAVE_OPEN_PARMS>;
using WexMciDgvOpenParms = WexMciOpenParms<plat::mci::MCI_DGV_OPEN_PARMS>;

class WexMciDevice {
  public:
    WexMciDevice() = default;
    WexMciDevice(const WexMciDevice&) = delete;
    WexMciDevice& operator=(const WexMciDevice&) = delete;
    // Closes a device that is still open, without its standing flags and without a record.
    virtual ~WexMciDevice();

    plat::ui::Window* parent = nullptr;
    uint32_t item = 0;
    bool opened = false;
    uint32_t error = 0;
    uint32_t command_flags = 0;
    bool old_notify_flag = false;

    // ---- Standing flags ----
    void set_parent(plat::ui::Window* window) { parent = window; }
    void enable_notify() { command_flags |= plat::mci::MCI_NOTIFY; }
    void disable_notify() { command_flags &= ~plat::mci::MCI_NOTIFY; }
    bool notify_enabled() const { return (command_flags & plat::mci::MCI_NOTIFY) != 0; }
    void enable_wait() { command_flags |= plat::mci::MCI_WAIT; }
    void disable_wait() { command_flags &= ~plat::mci::MCI_WAIT; }
    bool wait_enabled() const { return (command_flags & plat::mci::MCI_WAIT) != 0; }
    void save_and_disable_notify();
    void restore_notify();

    // ---- Command senders ----
    void send_command(uint32_t message, uint32_t flags, void* record);
    template <class Record>
    void open_device(Record& record, uint32_t flags);
    void close_device(void* record, uint32_t flags);
    void play_device(void* record, uint32_t flags) { send_command(plat::mci::MCI_PLAY, flags, record); }
    void stop_device(void* record, uint32_t flags) { send_command(plat::mci::MCI_STOP, flags, record); }
    void status_device(void* record, uint32_t flags);

    // ---- Operations ----
    void close();
    // From the current position (the beginning after an open) to the end; returns while it plays.
    void play_from();
    void stop();
    // The status value; 0 when the device does not answer (`error` tells it from a true 0).
    uint32_t status_item(uint32_t status);
    bool is_playing();
};

class WexMciWaveAudio : public WexMciDevice {
  public:
    static const std::u16string& device_type();
    void open_file(std::string_view path);
    uint32_t channels() { return status_item(plat::mci::MCI_WAVE_STATUS_CHANNELS); }
    uint32_t samples_per_second() { return status_item(plat::mci::MCI_WAVE_STATUS_SAMPLESPERSEC); }
    uint32_t average_bytes_per_second() { return status_item(plat::mci::MCI_WAVE_STATUS_AVGBYTESPERSEC); }
    uint32_t block_alignment() { return status_item(plat::mci::MCI_WAVE_STATUS_BLOCKALIGN); }
    uint32_t bits_per_sample() { return status_item(plat::mci::MCI_WAVE_STATUS_BITSPERSAMPLE); }
};

class WexMciDigitalVideo : public WexMciDevice {
  public:
    static const std::u16string& device_type();
    plat::ui::Window* current_window = nullptr;

    void realize_device(void* record, uint32_t flags) { send_command(plat::mci::MCI_REALIZE, flags, record); }
    void window_device(void* record, uint32_t flags) { send_command(plat::mci::MCI_WINDOW, flags, record); }
    void where_device(void* record, uint32_t flags) { send_command(plat::mci::MCI_WHERE, flags, record); }

    void open_video(std::string_view file_name);
    void set_video_window(plat::ui::Window* window);
    // The picture's rectangle: its origin and its size; empty when the device does not answer.
    plat::gfx::Rect source_rectangle();
    void realize_in_background();
};

}  // namespace qz7
