#pragma once
// The backend of the tests: a fake clock that moves only when the program waits, a configurable
// screen, memory windows composed on demand, and recorders of what the program asked of the system.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/text.h"
#include "platform/null/script.h"

namespace plat::test {

// One operation on a sound buffer; buffers are numbered from 1 in the order they were made.
struct SoundOperation {
    uint32_t time = 0;
    int buffer = 0;
    std::string op;  // "create", "play", "loop", "stop", "position", "volume", "pan", "frequency"
    int64_t value = 0;
    friend bool operator==(const SoundOperation&, const SoundOperation&) = default;
};

struct MessageBoxRecord {
    std::string text, caption;
    uint32_t type = 0;
};

class NullBackend : public Backend {
  public:
    NullBackend();
    ~NullBackend() override;

    // Fake clock.
    uint32_t now() const { return tick_; }
    void advance(uint32_t milliseconds);
    void set_tick(uint32_t tick) { tick_ = start_tick_ = local_base_tick_ = tick; }
    void set_local_time(const LocalTime& t) { local_base_ = t, local_base_tick_ = tick_; }
    // Fake time the whole test may spend waiting before it counts as hung.
    uint32_t time_budget = 10 * 60 * 1000;

    // Screen.
    ScreenInfo screen_info;
    std::vector<DisplayMode> modes;
    gfx::Point cursor;
    gfx::Bitmap screen_pixels() const;

    // Scripting.
    Script script;
    Input input{*this};

    // Recorders.
    std::vector<std::vector<std::string>> processes;  // argv of every started program
    std::vector<std::string> opened;                  // documents and addresses
    std::vector<int> cursors;                         // every cursor change
    std::vector<bool> cursor_visibility;
    std::vector<std::pair<int, int>> tray;  // (NIM_* operation, icon)
    std::vector<MessageBoxRecord> message_boxes;
    std::vector<std::pair<bool, gfx::Size>> full_screen;
    std::vector<uint32_t> waits;      // lengths of plain waits
    std::vector<std::string> titles;  // every new text of a window
    std::vector<SoundOperation> sound_log;
    std::vector<gfx::TextDrawn> texts;  // every DrawText that drew, in order
    std::vector<gfx::ShapeDrawn> shapes;  // every line and polygon, in order

    // Fault injection and scripted answers.
    int process_exit_status = 0;  // -1: the program is missing
    int refuse_forks = 0;         // the next n copies of the process cannot be made (EAGAIN)
    std::set<std::string> missing_registry_keys;
    int refuse_windows = 0;  // the next n window creations fail
    bool no_document_handler = false;  // every document or address handed to the desktop fails
    // A window manager that iconifies a window at once when asked; without one (false) a request
    // to minimize changes nothing, as on a bare X server.
    bool iconifies = true;
    std::vector<const ui::Window*> minimize_requests;
    std::string version_text = "6.1.0";
    HResult audio_result = S_OK;      // e.g. DSERR_NODRIVER: the device that must be there is not
    bool sound_buffers_lost = false;  // every buffer reports itself lost
    std::set<int> lost_sound_buffers;  // these buffers (numbered as in sound_log) report themselves lost
    // Videos the fake player opens, by the path as the program names it; frame k is filled with
    // fake_video_color(k). Any other video cannot be opened.
    struct ScriptedVideo {
        gfx::Size size{160, 120};
        int frames = 10;
        uint32_t frame_ms = 100;
    };
    std::map<std::string, ScriptedVideo> videos;
    static gfx::ColorRef fake_video_color(int frame);

    // Backend.
    uint32_t tick_count() override { return tick_; }
    LocalTime local_time() override;
    void busy_wait_until(uint32_t tick) override;
    void wait_for_events(const WaitRequest& request) override;
    bool window_creation_allowed(ui::Window&) override;
    void window_changed(ui::Window& w) override;
    void window_destroyed(ui::Window& w) override { last_title_.erase(&w); }
    void minimize_window(ui::Window& w) override;
    void modal_started(ui::Window& w) override { script.modal_started(w); }
    void modal_ended(ui::Window& w) override { script.modal_ended(w); }
    void message_box_shown(std::string_view text, std::string_view caption, uint32_t type) override;
    ScreenInfo screen() override;
    std::vector<DisplayMode> display_modes() override { return modes; }
    void set_full_screen(bool on, int width, int height) override;
    gfx::Point cursor_pos() override { return cursor; }
    void set_cursor(int id) override { cursors.push_back(id); }
    void show_cursor(bool visible) override { cursor_visibility.push_back(visible); }
    void tray_icon(int op, int icon) override { tray.emplace_back(op, icon); }
    int run_and_wait(const std::vector<std::string>& argv) override;
    int fork_process() override;
    int spawn_own_program(const std::vector<std::string>& arguments, const std::vector<int>& kept) override;
    void open_with_default(const std::string& target) override;
    bool default_handler_failed() override;
    std::string os_version_text() override { return version_text; }
    bool registry_key_exists(registry::Root root, std::string_view subkey) override;
    HResult open_audio() override { return audio_result; }
    std::unique_ptr<audio::Voice> create_voice(std::shared_ptr<const audio::Pcm> pcm,
                                               uint32_t flags) override;
    std::unique_ptr<audio::VideoSource> open_video(std::string_view path) override;

  private:
    void move_clock_to(uint32_t tick);
    std::map<const ui::Window*, std::string> last_title_;
    uint32_t tick_ = 1000;
    uint32_t start_tick_ = 1000;
    LocalTime local_base_{2026, 1, 1, 12, 0, 0, 0};
    uint32_t local_base_tick_ = 1000;
    int voices_made_ = 0;
    int handler_failures_ = 0;
};

// Installs a fresh null backend and an empty window system, and returns it. The backend lives
// until the next call.
NullBackend& use_null_backend();

}  // namespace plat::test
