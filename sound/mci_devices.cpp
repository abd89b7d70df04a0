/*
 * Drives wave-audio and digital-video devices through MCI commands. Each operation builds a
 * parameter record on its own stack, with the parent window as callback, and passes its address to
 * a sender, which adds the standing flags in `command_flags` and leaves the result in `error`. An
 * open has to succeed first, because it supplies the device id in `item` that later commands are
 * addressed to; a successful close clears it again. Since `error` is overwritten by the next
 * command, a caller has to read it before sending another.
 */
#include "sound/mci_devices.h"

#include "platform/text_encoding.h"

namespace qz7 {

namespace {

using namespace plat::mci;

// Game texts are code-page text; the open records carry UTF-16.
std::u16string to_utf16(std::string_view game_text) {
    std::string utf8 = plat::cp1252_to_utf8(game_text);
    std::u16string out;
    for (size_t i = 0; i < utf8.size();) {
        auto c = static_cast<unsigned char>(utf8[i]);
        uint32_t code = c;
        size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The mask strips the length bits from the lead byte. For the euro sign, E2 82 AC, the
        // length is 3 and the mask 0x0F, so the code runs 0x2, 0x82, 0x20AC.
        if (length > 1) code = c & (0xFF >> (length + 1));
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k)
            code = code << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        // The code page has nothing outside the basic plane.
        out += code > 0xFFFF ? u'?' : static_cast<char16_t>(code);
    }
    return out;
}

}  // namespace

template <class Record>
void WexMciOpenParms<Record>::set_element_name(std::string_view name) {
    // The platform record holds a bare pointer, so the text has to live in the member for as long
    // as the record is used.
    element_name_ = to_utf16(name);
    record.lpstrElementName = element_name_.c_str();
}

// The template's body is visible only here, so each record type used elsewhere needs its
// instantiation.
template class WexMciOpenParms<MCI_WAVE_OPEN_PARMS>;
template class WexMciOpenParms<MCI_DGV_OPEN_PARMS>;

WexMciDevice::~WexMciDevice() {
    // `opened` falls only after a successful close, so a close that was refused is tried once more
    // here.
    if (opened) plat::mci::send_command(item, MCI_CLOSE, MCI_WAIT, nullptr);
}

void WexMciDevice::save_and_disable_notify() {
    // There is one slot for the saved flag: a nested save would store the disabled state and lose
    // the first.
    old_notify_flag = notify_enabled();
    disable_notify();
}

void WexMciDevice::restore_notify() {
    if (old_notify_flag) enable_notify();
}

void WexMciDevice::send_command(uint32_t message, uint32_t flags, void* record) {
    error = plat::mci::send_command(item, message, command_flags | flags, record);
}

template <class Record>
void WexMciDevice::open_device(Record& record, uint32_t flags) {
    // The open has to finish before the call returns, since the device id is read from the record
    // straight after. The wait flag is off afterwards, whatever it was before.
    if (!wait_enabled()) enable_wait();
    send_command(MCI_OPEN, flags, record.item());
    disable_wait();
    if (error == 0) {
        item = record.device_id();
        opened = true;
    }
}

void WexMciDevice::close_device(void* record, uint32_t flags) {
    if (!wait_enabled()) enable_wait();
    send_command(MCI_CLOSE, flags, record);
    disable_wait();
    if (error == 0) {
        item = 0;
        opened = false;
    }
}

void WexMciDevice::status_device(void* record, uint32_t flags) {
    // A status query with the notify flag would post a completion message to the parent window, as
    // if playing had ended.
    save_and_disable_notify();
    send_command(MCI_STATUS, flags, record);
    restore_notify();
}

void WexMciDevice::close() {
    WexMciGenericParms record(parent);
    close_device(record.item(), 0);
}

void WexMciDevice::play_from() {
    WexMciPlayParms record(parent);
    play_device(record.item(), 0);
}

void WexMciDevice::stop() {
    WexMciGenericParms record(parent);
    stop_device(record.item(), 0);
}

uint32_t WexMciDevice::status_item(uint32_t status) {
    WexMciStatusParms record(parent, status);
    status_device(record.item(), MCI_STATUS_ITEM);
    return static_cast<uint32_t>(record.record.dwReturn);
}

bool WexMciDevice::is_playing() {
    // A refused query gives 0, which counts as not playing.
    return status_item(MCI_STATUS_MODE) == MCI_MODE_PLAY;
}

const std::u16string& WexMciWaveAudio::device_type() {
    static const std::u16string type = u"waveaudio";
    return type;
}

void WexMciWaveAudio::open_file(std::string_view path) {
    // The type is named and sent with its flag, so the file's extension does not choose the
    // device.
    WexMciWaveOpenParms record(parent, device_type());
    record.set_element_name(path);
    open_device(record, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT);
}

const std::u16string& WexMciDigitalVideo::device_type() {
    static const std::u16string type = u"digitalvideo";
    return type;
}

void WexMciDigitalVideo::open_video(std::string_view file_name) {
    WexMciDgvOpenParms record(parent, device_type());
    // Filled for completeness; only the element flag is sent, so the file's extension picks the
    // device and the picture reaches its window through set_video_window.
    record.record.dwStyle = 0x40000000;  // WS_CHILD
    record.record.hWndParent = parent;
    record.set_element_name(file_name);
    open_device(record, MCI_OPEN_ELEMENT);
}

void WexMciDigitalVideo::set_video_window(plat::ui::Window* window) {
    current_window = window;
    WexMciDgvWindowParms record(parent);
    record.record.hWnd = window;
    window_device(record.item(), MCI_DGV_WINDOW_HWND);
}

plat::gfx::Rect WexMciDigitalVideo::source_rectangle() {
    WexMciDgvRectParms record(parent);
    where_device(record.item(), MCI_DGV_WHERE_SOURCE);
    const plat::gfx::Rect& rc = record.record.rc;
    // MCI returns width and height in `right` and `bottom`. An answer of 10, 20, 320, 240 becomes
    // the corners 10, 20, 330, 260.
    return {rc.left, rc.top, rc.left + rc.right, rc.top + rc.bottom};
}

void WexMciDigitalVideo::realize_in_background() {
    WexMciGenericParms record(parent);
    realize_device(record.item(), MCI_DGV_REALIZE_BKGD);
}

}  // namespace qz7
