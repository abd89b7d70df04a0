#pragma once
// The backend of the real program: one SDL window shows the composed windows, SDL events become
// queued input, and full screen is desktop full screen with the picture scaled.
#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/backend.h"
#include "platform/gfx/bitmap.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/ui/window_system.h"

namespace plat::sdl {

class SdlBackend : public Backend {
  public:
    SdlBackend();
    ~SdlBackend() override;
    // False when there is no display to open.
    bool start();

    void busy_wait_until(uint32_t tick) override;
    void pump_events() override;
    void wait_for_events(const WaitRequest& request) override;
    void present() override;

    void window_changed(ui::Window& w) override;
    void window_destroyed(ui::Window& w) override;
    void minimize_window(ui::Window& w) override;
    void restore_window(ui::Window& w) override;

    ScreenInfo screen() override;
    std::vector<DisplayMode> display_modes() override;
    void set_full_screen(bool on, int width, int height) override;
    gfx::Point cursor_pos() override;
    void set_cursor(int id) override;
    void show_cursor(bool visible) override;
    void tray_icon(int op, int icon) override;
    // DSERR_NODRIVER on a machine without a sound device.
    HResult open_audio() override;
    std::unique_ptr<audio::Voice> create_voice(std::shared_ptr<const audio::Pcm> pcm,
                                               uint32_t flags) override;
    std::unique_ptr<audio::VideoSource> open_video(std::string_view path) override;
    void shutdown() override;

    // The picture as the renderer draws it now (for smoke tests and screenshots).
    gfx::Bitmap screenshot();
    SDL_Window* sdl_window() const { return window_; }
    // The icon resource the SDL window shows (0: none).
    int window_icon() const { return shown_icon_; }
    // Called after each picture reaches the window (a benchmark times the start with it); none by default.
    void set_present_observer(std::function<void()> observer) { present_observer_ = std::move(observer); }

  private:
    // The window the SDL window stands for: the main window while it is visible, else the
    // topmost visible window that is not a control (an error box or the set-up dialog shown before
    // the main window).
    ui::Window* anchor() const;
    void sync_window();
    bool ensure_window(const gfx::Rect& rect);
    void apply_full_screen();
    // The tray icon while there is one (this desktop may have no tray), else the class icon of
    // the main window or of the window shown.
    void show_icon(ui::Window* shown);
    void render();
    void translate(const SDL_Event& e, std::vector<ui::RawInput>& out);

    bool started_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    gfx::Size texture_size_;
    gfx::Rect shown_rect_;
    // False when the texture does not hold the composed picture (new, or its renderer lost it).
    bool frame_valid_ = false;
    gfx::Point frame_origin_;
    uint64_t presented_version_ = ~0ull;
    uint32_t last_present_ = 0;
    std::optional<gfx::Size> full_screen_;
    std::map<int, SDL_Cursor*> cursors_;
    int tray_icon_ = 0;
    int shown_icon_ = 0;
    std::unique_ptr<SdlMixer> mixer_;
    std::function<void()> present_observer_;
};

// Installs the SDL backend; null when no display can be opened.
SdlBackend* use_sdl_backend();

}  // namespace plat::sdl
