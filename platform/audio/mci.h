#pragma once
// The multimedia command interface: one call, send_command, addressed to a device id with a
// command, flags and a parameter record. Here the wave-audio device reads WAV headers, and the
// digital-video device plays a video into a window through the backend's decoder; where the
// backend has none, opening a video fails like a missing driver. Results are MCI error codes
// (0 on success); nothing is thrown.
#include <cstdint>

#include "platform/gfx/geometry.h"

namespace plat::ui {
class Window;
}

namespace plat::mci {

// Commands.
constexpr uint32_t MCI_OPEN = 0x0803;
constexpr uint32_t MCI_CLOSE = 0x0804;
constexpr uint32_t MCI_PLAY = 0x0806;
constexpr uint32_t MCI_STOP = 0x0808;
constexpr uint32_t MCI_STATUS = 0x0814;
constexpr uint32_t MCI_REALIZE = 0x0840;
constexpr uint32_t MCI_WINDOW = 0x0841;
constexpr uint32_t MCI_WHERE = 0x0843;

// Flags.
constexpr uint32_t MCI_NOTIFY = 0x1;
constexpr uint32_t MCI_WAIT = 0x2;
constexpr uint32_t MCI_FROM = 0x4;
constexpr uint32_t MCI_TO = 0x8;
constexpr uint32_t MCI_OPEN_ELEMENT = 0x200;
constexpr uint32_t MCI_OPEN_TYPE = 0x2000;
constexpr uint32_t MCI_STATUS_ITEM = 0x100;
constexpr uint32_t MCI_DGV_OPEN_WS = 0x10000;
constexpr uint32_t MCI_DGV_OPEN_PARENT = 0x20000;
constexpr uint32_t MCI_DGV_WINDOW_HWND = 0x10000;
constexpr uint32_t MCI_DGV_WHERE_SOURCE = 0x20000;
constexpr uint32_t MCI_DGV_REALIZE_BKGD = 0x20000;

// Status items.
constexpr uint32_t MCI_STATUS_LENGTH = 1;
constexpr uint32_t MCI_STATUS_MODE = 4;
constexpr uint32_t MCI_STATUS_READY = 7;
constexpr uint32_t MCI_WAVE_STATUS_FORMATTAG = 0x4001;
constexpr uint32_t MCI_WAVE_STATUS_CHANNELS = 0x4002;
constexpr uint32_t MCI_WAVE_STATUS_SAMPLESPERSEC = 0x4003;
constexpr uint32_t MCI_WAVE_STATUS_AVGBYTESPERSEC = 0x4004;
constexpr uint32_t MCI_WAVE_STATUS_BLOCKALIGN = 0x4005;
constexpr uint32_t MCI_WAVE_STATUS_BITSPERSAMPLE = 0x4006;

// Modes.
constexpr uint32_t MCI_MODE_NOT_READY = 524;
constexpr uint32_t MCI_MODE_STOP = 525;
constexpr uint32_t MCI_MODE_PLAY = 526;
constexpr uint32_t MCI_MODE_PAUSE = 529;
constexpr uint32_t MCI_MODE_OPEN = 530;

// The notification message's wparam.
constexpr uint32_t MCI_NOTIFY_SUCCESSFUL = 1;
constexpr uint32_t MCI_NOTIFY_SUPERSEDED = 2;
constexpr uint32_t MCI_NOTIFY_ABORTED = 4;
constexpr uint32_t MCI_NOTIFY_FAILURE = 8;

// Errors.
constexpr uint32_t MCIERR_BASE = 256;
constexpr uint32_t MCIERR_INVALID_DEVICE_ID = MCIERR_BASE + 1;
constexpr uint32_t MCIERR_UNRECOGNIZED_COMMAND = MCIERR_BASE + 5;
constexpr uint32_t MCIERR_INVALID_DEVICE_NAME = MCIERR_BASE + 7;
constexpr uint32_t MCIERR_MISSING_PARAMETER = MCIERR_BASE + 17;
constexpr uint32_t MCIERR_UNSUPPORTED_FUNCTION = MCIERR_BASE + 18;
constexpr uint32_t MCIERR_FILE_NOT_FOUND = MCIERR_BASE + 19;
constexpr uint32_t MCIERR_EXTENSION_NOT_FOUND = MCIERR_BASE + 25;
constexpr uint32_t MCIERR_INVALID_FILE = MCIERR_BASE + 40;
constexpr uint32_t MCIERR_NULL_PARAMETER_BLOCK = MCIERR_BASE + 41;

// Parameter records, with the platform's field names. dwCallback is the window that receives
// MM_MCINOTIFY when a command carries MCI_NOTIFY.
struct MCI_GENERIC_PARMS {
    ui::Window* dwCallback = nullptr;
};

struct MCI_OPEN_PARMS {
    ui::Window* dwCallback = nullptr;
    uint32_t wDeviceID = 0;
    const char16_t* lpstrDeviceType = nullptr;
    const char16_t* lpstrElementName = nullptr;
    const char16_t* lpstrAlias = nullptr;
};

struct MCI_WAVE_OPEN_PARMS : MCI_OPEN_PARMS {
    uint32_t dwBufferSeconds = 0;
};

struct MCI_DGV_OPEN_PARMS : MCI_OPEN_PARMS {
    uint32_t dwStyle = 0;
    ui::Window* hWndParent = nullptr;
};

struct MCI_PLAY_PARMS {
    ui::Window* dwCallback = nullptr;
    uint32_t dwFrom = 0;
    uint32_t dwTo = 0;
};

struct MCI_STATUS_PARMS {
    ui::Window* dwCallback = nullptr;
    uintptr_t dwReturn = 0;
    uint32_t dwItem = 0;
    uint32_t dwTrack = 0;
};

struct MCI_DGV_RECT_PARMS {
    ui::Window* dwCallback = nullptr;
    gfx::Rect rc;
};

struct MCI_DGV_WINDOW_PARMS {
    ui::Window* dwCallback = nullptr;
    ui::Window* hWnd = nullptr;
    uint32_t nCmdShow = 0;
    const char16_t* lpstrText = nullptr;
};

// `record` points to the record the command takes (the open record's type decides nothing: the
// flags and device type do). MCI_CLOSE accepts a null record.
uint32_t send_command(uint32_t device_id, uint32_t command, uint32_t flags, void* record);

// Devices still open (for tests and shut-down checks).
int open_device_count();

}  // namespace plat::mci
