/*
 * Shows the program's composed windows through one SDL window and turns SDL events into queued
 * input. Window changes lead to sync_window(), which picks the window to stand for the picture
 * with anchor(), fits the SDL window to it and voids presented_version_. present() compares that
 * version with the window system's and, when they differ, has render() bring the texture up to
 * date. In the other direction pump_events() gathers translated events in a batch and then queues
 * them, using shown_rect_ to turn mouse positions into screen positions. start() has to succeed
 * first; shutdown() undoes it and leaves the object ready for another start().
 */
#include "platform/sdl/sdl_backend.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <memory>
#include <optional>

#include "platform/audio/dsound.h"
#include "platform/clock.h"
#include "platform/gfx/freetype_fonts.h"
#include "platform/sdl/ffmpeg_video.h"
#include "platform/text_encoding.h"
#include "platform/ui/cursor.h"
#include "platform/ui/icons.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

namespace plat::sdl {

namespace {

// The key symbol is tried first, so letters and digits follow the keyboard layout; only what is
// left over goes by scancode. Zero means the key has no counterpart, and translate() then drops
// the event.
int virtual_key(const SDL_Keysym& k) {
    SDL_Keycode c = k.sym;
    // SDL's letter symbols are the lower-case ASCII codes while virtual keys use the capitals:
    // SDLK_c is two past SDLK_a and gives 'A' + 2, 'C'.
    if (c >= SDLK_a && c <= SDLK_z) return 'A' + (c - SDLK_a);
    if (c >= SDLK_0 && c <= SDLK_9) return '0' + (c - SDLK_0);
    if (c >= SDLK_F1 && c <= SDLK_F12) return ui::VK_F1 + (c - SDLK_F1);
    // SDL numbers the keypad from 1 to 9 with 0 after them, so 0 has its own case below. SDLK_KP_3
    // gives VK_NUMPAD0 + 1 + 2.
    if (c >= SDLK_KP_1 && c <= SDLK_KP_9) return ui::VK_NUMPAD0 + 1 + (c - SDLK_KP_1);
    switch (c) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return ui::VK_RETURN;
        case SDLK_TAB:
            return ui::VK_TAB;
        case SDLK_ESCAPE:
            return ui::VK_ESCAPE;
        case SDLK_BACKSPACE:
            return ui::VK_BACK;
        case SDLK_SPACE:
            return ui::VK_SPACE;
        case SDLK_PAUSE:
            return ui::VK_PAUSE;
        case SDLK_CAPSLOCK:
            return ui::VK_CAPITAL;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return ui::VK_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return ui::VK_CONTROL;
        case SDLK_LALT:
        case SDLK_RALT:
            return ui::VK_MENU;
        case SDLK_LEFT:
            return ui::VK_LEFT;
        case SDLK_RIGHT:
            return ui::VK_RIGHT;
        case SDLK_UP:
            return ui::VK_UP;
        case SDLK_DOWN:
            return ui::VK_DOWN;
        case SDLK_HOME:
            return ui::VK_HOME;
        case SDLK_END:
            return ui::VK_END;
        case SDLK_PAGEUP:
            return ui::VK_PRIOR;
        case SDLK_PAGEDOWN:
            return ui::VK_NEXT;
        case SDLK_INSERT:
            return ui::VK_INSERT;
        case SDLK_DELETE:
            return ui::VK_DELETE;
        case SDLK_KP_0:
            return ui::VK_NUMPAD0;
        case SDLK_KP_PLUS:
            return ui::VK_ADD;
        case SDLK_KP_MINUS:
            return ui::VK_SUBTRACT;
        case SDLK_KP_MULTIPLY:
            return ui::VK_MULTIPLY;
        case SDLK_KP_DIVIDE:
            return ui::VK_DIVIDE;
        case SDLK_KP_PERIOD:
            return ui::VK_DECIMAL;
        default:
            break;
    }
    // Punctuation keys are named by their place on the keyboard, whatever they print.
    switch (k.scancode) {
        case SDL_SCANCODE_EQUALS:
            return ui::VK_OEM_PLUS;
        case SDL_SCANCODE_MINUS:
            return ui::VK_OEM_MINUS;
        case SDL_SCANCODE_GRAVE:
            return ui::VK_OEM_3;
        case SDL_SCANCODE_COMMA:
            return ui::VK_OEM_COMMA;
        case SDL_SCANCODE_PERIOD:
            return ui::VK_OEM_PERIOD;
        case SDL_SCANCODE_SLASH:
            return ui::VK_OEM_2;
        case SDL_SCANCODE_SEMICOLON:
            return ui::VK_OEM_1;
        case SDL_SCANCODE_APOSTROPHE:
            return ui::VK_OEM_7;
        case SDL_SCANCODE_LEFTBRACKET:
            return ui::VK_OEM_4;
        case SDL_SCANCODE_RIGHTBRACKET:
            return ui::VK_OEM_6;
        case SDL_SCANCODE_BACKSLASH:
            return ui::VK_OEM_5;
        default:
            return 0;
    }
}

// A termination signal asks the program to close, as the window's close box does; the alarm ends a
// program that does not manage it in time, whatever it is stuck in.
constexpr unsigned kSecondsToCloseAfterASignal = 5;
// Written by the signal handler and polled by pump_events(); a volatile sig_atomic_t is what a
// handler may set without tearing.
volatile std::sig_atomic_t termination_requested = 0;

// Runs in signal context, so it does nothing but set the flag and call alarm(), both allowed
// there. SIGALRM keeps its default action, which kills the process. A second signal starts the
// count again, as a new alarm replaces the pending one.
extern "C" void on_termination_signal(int) {
    termination_requested = 1;
    ::alarm(kSecondsToCloseAfterASignal);
}

void handle_termination_signals() {
    // Zeroed, so sa_flags holds no SA_RESTART: a blocking system call may return early with EINTR
    // when the signal comes.
    struct sigaction action {};
    action.sa_handler = on_termination_signal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT}) ::sigaction(signal, &action, nullptr);
}

// When the X server goes away, Xlib's own handler calls exit(), whose clean-up then shuts SDL down
// over the dead connection and never returns. Nothing of the display can be saved: the program says
// so and ends at once.
extern "C" int on_display_lost(void*) {
    static const char text[] = "qz7-tuv: the connection to the display was lost\n";
    (void)!::write(STDERR_FILENO, text, sizeof text - 1);
    ::_exit(1);
}

// SDL loads Xlib itself; the handler is set in the library it loaded, without linking it here.
void handle_display_loss() {
    // Null until SDL's video part is initialised, so this has to run after SDL_Init(). With
    // another driver, such as Wayland, there is no Xlib handler to replace.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) != "x11") return;
    // RTLD_NOLOAD gives a handle only when the library is already in the process and never loads
    // it anew. The dlclose() below drops just this extra reference; SDL's own keeps the library,
    // and the handler set in it, in place.
    void* xlib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib) return;
    using Handler = int (*)(void*);
    using SetHandler = Handler (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(::dlsym(xlib, "XSetIOErrorHandler"))) set(on_display_lost);
    ::dlclose(xlib);
}

// Reached from set_cursor() when no cursor of the program's own could be made for the id; ids not
// listed become the arrow.
SDL_SystemCursor system_cursor(int id) {
    switch (id) {
        case ui::IDC_WAIT:
            return SDL_SYSTEM_CURSOR_WAIT;
        case ui::IDC_NO:
            return SDL_SYSTEM_CURSOR_NO;
        case ui::IDC_HAND:
            return SDL_SYSTEM_CURSOR_HAND;
        default:
            return SDL_SYSTEM_CURSOR_ARROW;
    }
}

}  // namespace

SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend() {
    // The pointers are null and the containers empty after a shutdown, so an earlier explicit call
    // leaves nothing to be freed twice here.
    shutdown();
}

bool SdlBackend::start() {
    if (started_) return true;
    // A full-screen window stays up when another window takes the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Has to be set before SDL_Init(), or SDL would catch SIGINT and SIGTERM itself and report
    // them as SDL_QUIT.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    started_ = true;
    // Only after SDL_Init() is the video driver chosen and Xlib loaded.
    handle_display_loss();
    handle_termination_signals();
    gfx::set_font_engine(gfx::make_freetype_font_engine());  // the box font stays when no font loads
    // Makes SDL send SDL_TEXTINPUT, from which translate() takes the characters that key events
    // lack.
    SDL_StartTextInput();
    return true;
}

HResult SdlBackend::open_audio() {
    if (mixer_) return S_OK;
    // A machine without a sound device answers as DirectSound does; the sound object then stays
    // silent and its switches read as off. SDL_AUDIODRIVER=dummy counts as a device.
    auto mixer = std::make_unique<SdlMixer>();
    if (!mixer->open(true)) return dsound::DSERR_NODRIVER;
    // Stored only once it is open: after a failure mixer_ stays null, create_voice() goes on using
    // the base class, and a later call tries again.
    mixer_ = std::move(mixer);
    return S_OK;
}

std::unique_ptr<audio::Voice> SdlBackend::create_voice(std::shared_ptr<const audio::Pcm> pcm,
                                                       uint32_t flags) {
    if (mixer_) return mixer_->create_voice(std::move(pcm), flags);
    return Backend::create_voice(std::move(pcm), flags);
}

std::unique_ptr<audio::VideoSource> SdlBackend::open_video(std::string_view path) {
    return open_ffmpeg_video(path);
}

// The order matters: the audio device, cursors, texture, renderer and window all belong to SDL and
// go before SDL_Quit(), with the texture before the renderer that made it and the renderer before
// its window. The full-screen wish and the tray icon are kept.
void SdlBackend::shutdown() {
    mixer_.reset();
    for (auto& [id, c] : cursors_) SDL_FreeCursor(c);
    cursors_.clear();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    // show_icon() skips an id that is already shown, so without this a window created later would
    // get no icon.
    shown_icon_ = 0;
    if (started_) SDL_Quit();
    started_ = false;
}

// Null means that nothing is visible, and sync_window() then hides the SDL window.
ui::Window* SdlBackend::anchor() const {
    ui::WindowSystem& ws = ui::windows();
    ui::Window* main = ws.main_window();
    if (main && main->is_visible()) return main;
    // Controls are drawn with their dialog; only a window of its own can stand for the picture.
    auto top_level = [](const ui::Window* w) { return w->is_visible() && !(w->style() & ui::WS_CHILD); };
    const auto& order = ws.z_order();
    // The order is walked from its end, where the topmost window is. Windows with an owner are
    // passed over at first: with a visible frame and a box that it owns above it, the frame is
    // taken although the box is higher.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (top_level(*it) && !(*it)->owner()) return *it;
    // Reached when each visible top-level window has an owner, for example an error box whose
    // owner is hidden.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (top_level(*it)) return *it;
    return nullptr;
}

bool SdlBackend::ensure_window(const gfx::Rect& rect) {
    if (!window_) {
        // Created hidden, so that sync_window() can set title, icon and place before it is seen.
        // An empty rectangle still gives a window of 1 by 1.
        window_ = SDL_CreateWindow("", rect.left, rect.top, std::max(rect.width(), 1),
                                   std::max(rect.height(), 1), SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
        if (!window_) return false;
        // With no flags SDL picks the driver itself, preferring an accelerated one; the software
        // renderer is the second try.
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) return false;
        // The program may have asked for full screen before it had anything to show.
        apply_full_screen();
    }
    return true;
}

void SdlBackend::apply_full_screen() {
    const bool on = full_screen_.has_value();
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // The logical size makes SDL scale the picture and keep its proportions: 1024x768 on a
    // 1920x1080 desktop grows by 1080/768 to 1440x1080, leaving bars of 240 on both sides. A size
    // of 0 by 0 turns the scaling off.
    if (renderer_) SDL_RenderSetLogicalSize(renderer_, on ? full_screen_->cx : 0, on ? full_screen_->cy : 0);
    // Forgets the placement, so that the next sync_window() outside full screen sets position and
    // size again even if the anchor has not moved.
    shown_rect_ = {};
}

void SdlBackend::sync_window() {
    if (!started_) return;
    ui::Window* a = anchor();
    if (!a) {
        if (window_) SDL_HideWindow(window_);
        return;
    }
    gfx::Rect r = a->window_rect();
    if (!ensure_window(r)) return;
    ui::Window* main = ui::windows().main_window();
    // The title is the main window's even while a dialog stands for the picture. Window texts are
    // in code page 1252 and SDL wants UTF-8.
    std::string title = cp1252_to_utf8(main ? main->text() : a->text());
    SDL_SetWindowTitle(window_, title.c_str());
    show_icon(main ? main : a);
    // In full screen the desktop decides the placement; otherwise the window manager is asked only
    // when the rectangle has changed.
    if (!full_screen_ && !(r == shown_rect_)) {
        SDL_SetWindowPosition(window_, r.left, r.top);
        SDL_SetWindowSize(window_, std::max(r.width(), 1), std::max(r.height(), 1));
    }
    // Recorded in full screen too, because translate() adds this corner to mouse positions.
    shown_rect_ = r;
    Uint32 flags = SDL_GetWindowFlags(window_);
    // An iconified window is hidden too; only the window manager gives it back.
    if ((flags & SDL_WINDOW_HIDDEN) && !(flags & SDL_WINDOW_MINIMIZED)) SDL_ShowWindow(window_);
    // Stands for "nothing presented yet", so that the next present() draws even when the picture
    // itself has not changed.
    presented_version_ = ~0ull;
}

void SdlBackend::minimize_window(ui::Window& w) {
    // Whether it happens is the window manager's to say: SDL_WINDOWEVENT_MINIMIZED tells.
    if (started_ && window_ && anchor() == &w) SDL_MinimizeWindow(window_);
}

void SdlBackend::restore_window(ui::Window& w) {
    if (started_ && window_ && anchor() == &w && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED))
        SDL_RestoreWindow(window_);
}

// The id is recorded only at the end, so an icon that fails to load is tried again at the next
// sync_window().
void SdlBackend::show_icon(ui::Window* shown) {
    const int id = tray_icon_ ? tray_icon_ : shown->window_class().icon;
    if (id == shown_icon_) return;
    std::optional<gfx::Bitmap> picture = ui::load_icon(id);
    if (!picture) return;
    // The surface borrows the bitmap's pixels and does not copy them, so `picture` has to outlive
    // it. The pitch is in bytes: a row of 32 pixels takes 128.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(picture->row(0), picture->width(), picture->height(), 32,
                                                              picture->width() * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
    shown_icon_ = id;
}

// The window passed in does not matter, as any change may alter which window is the anchor; all is
// worked out afresh.
void SdlBackend::window_changed(ui::Window&) {
    sync_window();
}

void SdlBackend::window_destroyed(ui::Window&) {
    sync_window();
}

void SdlBackend::render() {
    ui::Window* a = anchor();
    if (!a || !renderer_) return;
    gfx::Rect r = a->window_rect();
    gfx::Size size{std::max(r.width(), 1), std::max(r.height(), 1)};
    // A texture cannot be resized, so a new size means a new texture, which holds no picture yet
    // and has to be composed whole.
    if (!texture_ || !(texture_size_ == size)) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XBGR8888, SDL_TEXTUREACCESS_STREAMING,
                                     size.cx, size.cy);
        texture_size_ = size;
        frame_valid_ = false;
        // The anchor may differ in size from the mode that was asked for; the scaling follows the
        // picture actually drawn.
        if (full_screen_) SDL_RenderSetLogicalSize(renderer_, size.cx, size.cy);
    }
    if (!texture_) return;
    // The texture keeps the last picture: only the box drawn since is composed again, straight into
    // the texture's pixels.
    const bool everything = !frame_valid_ || frame_origin_.x != r.left || frame_origin_.y != r.top;
    // Set before the two calls below, which both work relative to the new origin. An anchor that
    // moved from (0, 0) to (10, 0) keeps its texture, but all of it is composed again.
    frame_origin_ = {r.left, r.top};
    ui::WindowSystem& ws = ui::windows();
    const gfx::Rect area = ws.take_changes(size, frame_origin_, everything);
    // Taken back below if the lock fails, since the changes have by then been taken from the
    // window system and would not be reported again.
    frame_valid_ = true;
    if (!area.empty()) {
        const SDL_Rect box{area.left, area.top, area.width(), area.height()};
        void* pixels = nullptr;
        int pitch = 0;
        // The locked memory need not hold the old pixels, so compose_area() has to fill the whole
        // box. `pixels` points at the box's own corner, and the pitch in bytes is divided by 4 to
        // give pixels: 4096 becomes 1024.
        if (SDL_LockTexture(texture_, &box, &pixels, &pitch) == 0) {
            ws.compose_area(area, static_cast<uint32_t*>(pixels), pitch / 4, frame_origin_);
            SDL_UnlockTexture(texture_);
        } else {
            // The last picture is shown once more; the next frame composes everything.
            frame_valid_ = false;
        }
    }
    // The texture covers the whole window; in full screen it is scaled onto the desktop between black
    // bars.
    if (full_screen_) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
}

void SdlBackend::present() {
    if (!window_) return;
    // Read before drawing: a change made meanwhile has a newer version and is shown by the next
    // call.
    uint64_t version = ui::windows().picture_version();
    if (version == presented_version_) return;
    render();
    SDL_RenderPresent(renderer_);
    presented_version_ = version;
    // pump_events() measures its 16 ms from here.
    last_present_ = tick_count();
    if (present_observer_) present_observer_();
}

gfx::Bitmap SdlBackend::screenshot() {
    gfx::Bitmap shot;
    if (!window_ || !renderer_) return shot;
    // Drawn anew and read before SDL_RenderPresent(), after which the back buffer's content is
    // undefined. presented_version_ is left alone, so a picture still due is presented in its
    // turn.
    render();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    shot = gfx::Bitmap(w, h);
    if (w > 0 && h > 0)
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_XBGR8888, shot.row(0), w * 4);
    SDL_RenderPresent(renderer_);
    return shot;
}

void SdlBackend::translate(const SDL_Event& e, std::vector<ui::RawInput>& out) {
    // SDL reports the mouse relative to its window. With the anchor at (200, 100), a pointer at
    // (15, 20) becomes (215, 120) on the screen.
    gfx::Point origin{shown_rect_.left, shown_rect_.top};
    ui::RawInput in;
    in.time = tick_count();
    switch (e.type) {
        case SDL_MOUSEMOTION:
            in.kind = ui::RawInput::Kind::mouse_move;
            in.screen = {origin.x + e.motion.x, origin.y + e.motion.y};
            out.push_back(in);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            in.kind = e.type == SDL_MOUSEBUTTONDOWN ? ui::RawInput::Kind::button_down
                                                    : ui::RawInput::Kind::button_up;
            in.screen = {origin.x + e.button.x, origin.y + e.button.y};
            // Other buttons leave the switch without queuing anything.
            if (e.button.button == SDL_BUTTON_LEFT)
                in.button = ui::RawInput::left;
            else if (e.button.button == SDL_BUTTON_RIGHT)
                in.button = ui::RawInput::right;
            else if (e.button.button == SDL_BUTTON_MIDDLE)
                in.button = ui::RawInput::middle;
            else
                break;
            out.push_back(in);
            break;
        case SDL_MOUSEWHEEL: {
            // A flipped direction means the system has reversed the wheel, and the sign is turned
            // back. Purely sideways scrolling has no steps here and is dropped.
            int steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            if (steps == 0) break;
            in.kind = ui::RawInput::Kind::wheel;
            in.wheel_delta = steps * ui::WHEEL_DELTA;
            int x = 0, y = 0;
            SDL_GetGlobalMouseState(&x, &y);
            in.screen = {x, y};
            out.push_back(in);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            in.kind = e.type == SDL_KEYDOWN ? ui::RawInput::Kind::key_down : ui::RawInput::Kind::key_up;
            in.vk = virtual_key(e.key.keysym);
            in.alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            if (in.vk) out.push_back(in);
            break;
        case SDL_TEXTINPUT: {
            // The text belongs to the key pressed just before it; the rest arrives as characters.
            std::string text = utf8_to_cp1252(e.text.text);
            // A negative layout_char marks a key press that has no character yet. If one press
            // yields two characters, the first goes to the key and the second follows as a
            // character of its own. Only a key in the same batch can be matched.
            for (char c : text) {
                if (!out.empty() && out.back().kind == ui::RawInput::Kind::key_down &&
                    out.back().layout_char < 0) {
                    // The cast keeps codes above 127 positive: 0xE9 becomes 233, where a signed
                    // char would give -23 and read as no character.
                    out.back().layout_char = static_cast<unsigned char>(c);
                } else {
                    in.kind = ui::RawInput::Kind::character;
                    in.layout_char = static_cast<unsigned char>(c);
                    out.push_back(in);
                }
            }
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    in.kind = ui::RawInput::Kind::activate;
                    out.push_back(in);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    in.kind = ui::RawInput::Kind::deactivate;
                    out.push_back(in);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    in.kind = ui::RawInput::Kind::minimized;
                    out.push_back(in);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    // X11 reports every map of the window as a restore, also the first one.
                    presented_version_ = ~0ull;
                    in.kind = ui::RawInput::Kind::restored;
                    out.push_back(in);
                    // A window given back is the active one, whether or not a focus event follows.
                    in.kind = ui::RawInput::Kind::activate;
                    out.push_back(in);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    // The window lost its content but the texture did not, so the next present()
                    // mainly has to copy it again.
                    presented_version_ = ~0ull;
                    break;
                default:
                    break;
            }
            break;
        case SDL_QUIT:
            // Posted as a message, so the program can run its own closing steps; without a main
            // window the request is dropped.
            if (ui::Window* main = ui::windows().main_window()) ui::windows().post(*main, ui::WM_CLOSE);
            break;
        default:
            break;
    }
}

void SdlBackend::pump_events() {
    if (!started_) return;
    // Events are collected before any is queued, because translate() may still add a character to
    // a key press already in the batch.
    std::vector<ui::RawInput> batch;
    SDL_Event e;
    while (SDL_PollEvent(&e)) translate(e, batch);
    if (termination_requested) {
        // Cleared so that one signal posts one close message; the alarm set by the handler keeps
        // running.
        termination_requested = 0;
        if (ui::Window* main = ui::windows().main_window()) {
            ui::windows().post(*main, ui::WM_CLOSE);
        } else {
            // Nothing yet to ask: the signal ends the program as it would have.
            std::signal(SIGTERM, SIG_DFL);
            // With the default action back in place this ends the process at once, and its parent
            // sees a death by SIGTERM.
            std::raise(SIGTERM);
        }
    }
    for (const auto& in : batch) ui::windows().queue_input(in);
    if (mixer_) mixer_->set_app_active(ui::windows().app_active());
    // Long work that draws and pumps one message at a time stays visible.
    if (window_ && tick_reached(tick_count(), last_present_ + 16)) present();
}

void SdlBackend::wait_for_events(const WaitRequest& request) {
    // Shown before sleeping, or the last changes would stay unseen until the wait is over.
    present();
    // Without a nearer deadline the wait lasts at most 100 ms, so the termination flag is looked
    // at even when no event arrives.
    int timeout = 100;
    if (request.deadline) {
        // The signed difference survives the wrap of the 32-bit counter: a deadline of 5 at tick
        // 0xFFFFFFFB leaves 10 ms. A deadline already past is negative and is clamped to no wait.
        int32_t left = static_cast<int32_t>(*request.deadline - tick_count());
        timeout = std::clamp(left, 0, 100);
    }
    // The null pointer leaves the event in SDL's queue for pump_events() to fetch.
    if (timeout > 0) SDL_WaitEventTimeout(nullptr, timeout);
    pump_events();
}

void SdlBackend::busy_wait_until(uint32_t tick) {
    present();
    while (!tick_reached(tick_count(), tick)) {
        // OS events wait in the queue and are handled after the wait, as the program expects.
        pump_events();
        // Gives the processor away for about a millisecond instead of spinning.
        SDL_Delay(1);
    }
}

ScreenInfo SdlBackend::screen() {
    ScreenInfo info;
    SDL_DisplayMode mode;
    if (started_ && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        info.width = mode.w;
        info.height = mode.h;
        int bpp = static_cast<int>(SDL_BITSPERPIXEL(mode.format));
        // Formats with 24 colour bits are reported as 32; a 16-bit desktop stays at 16.
        info.bits_per_pixel = bpp >= 24 ? 32 : bpp;
    }
    // In full screen the program sees the size it asked for, not the desktop's, as the picture is
    // only scaled.
    if (full_screen_) info.width = full_screen_->cx, info.height = full_screen_->cy;
    return info;
}

std::vector<DisplayMode> SdlBackend::display_modes() {
    ScreenInfo desktop = screen();
    // These sizes are offered even if the display does not list them: full screen scales the
    // picture and switches no mode.
    std::vector<std::pair<int, int>> sizes = {
        {1024, 768}, {1152, 864}, {1280, 720},  {1280, 800},  {1280, 960},  {1280, 1024}, {1366, 768},
        {1440, 900}, {1600, 900}, {1600, 1200}, {1680, 1050}, {1920, 1080}, {1920, 1200}};
    int count = started_ ? SDL_GetNumDisplayModes(0) : 0;
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(0, i, &m) == 0) sizes.emplace_back(m.w, m.h);
    }
    // The screen's own size passes the filter below, so the list is never empty.
    sizes.emplace_back(desktop.width, desktop.height);
    std::vector<DisplayMode> modes;
    for (auto [w, h] : sizes)
        if (w <= desktop.width && h <= desktop.height)
            for (int bpp : {16, 32}) modes.push_back({w, h, bpp});
    std::sort(modes.begin(), modes.end(), [](const DisplayMode& a, const DisplayMode& b) {
        return std::tie(a.width, a.height, a.bits_per_pixel) < std::tie(b.width, b.height, b.bits_per_pixel);
    });
    // unique() drops only neighbours, hence the sort over all three fields. A size found in the
    // table, in SDL's list and as the desktop comes in three times and leaves one entry for each
    // depth.
    modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
    return modes;
}

void SdlBackend::set_full_screen(bool on, int width, int height) {
    if (on)
        full_screen_ = gfx::Size{width, height};
    else
        full_screen_.reset();
    // Before there is a window only the wish is kept; ensure_window() applies it on creation.
    if (!window_) return;
    apply_full_screen();
    sync_window();
}

gfx::Point SdlBackend::cursor_pos() {
    int x = 0, y = 0;
    if (started_) SDL_GetGlobalMouseState(&x, &y);
    return {x, y};
}

void SdlBackend::set_cursor(int id) {
    if (!started_) return;
    // Each id's cursor is made once and kept until shutdown(), since SDL needs it alive while it
    // is shown. A null entry, new or left by a failure, is tried again.
    SDL_Cursor*& c = cursors_[id];
    if (!c) {
        if (const std::optional<ui::MonochromeCursor> own = ui::program_cursor(id)) {
            // SDL takes the rows as bytes, the leftmost pixel in the high bit of the first.
            constexpr int n = ui::MonochromeCursor::kSize;
            // One bit a pixel; the loops below count on four bytes, 32 pixels, to a row.
            std::array<Uint8, n * n / 8> data{}, mask{};
            for (int y = 0; y < n; ++y)
                for (int b = 0; b < 4; ++b) {
                    // Shifting by 24, 16, 8 and 0 sends the high byte first: a row of 0x80000001
                    // gives 0x80, 0, 0, 0x01.
                    data[static_cast<size_t>(y * 4 + b)] = static_cast<Uint8>(own->data[static_cast<size_t>(y)] >> (24 - 8 * b));
                    mask[static_cast<size_t>(y * 4 + b)] = static_cast<Uint8>(own->mask[static_cast<size_t>(y)] >> (24 - 8 * b));
                }
            c = SDL_CreateCursor(data.data(), mask.data(), n, n, own->hot_spot.x, own->hot_spot.y);
        }
        if (!c) c = SDL_CreateSystemCursor(system_cursor(id));
    }
    if (c) SDL_SetCursor(c);
}

void SdlBackend::show_cursor(bool visible) {
    if (started_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlBackend::tray_icon(int op, int icon) {
    // No notification area to rely on: a change of icon draws attention to the window instead.
    if (op == ui::NIM_MODIFY && icon != tray_icon_ && window_) SDL_FlashWindow(window_, SDL_FLASH_BRIEFLY);
    // Stored after the comparison above, which needs the old icon. Zero sends show_icon() back to
    // the class icon.
    tray_icon_ = op == ui::NIM_DELETE ? 0 : icon;
    sync_window();
}

SdlBackend* use_sdl_backend() {
    static std::unique_ptr<SdlBackend> current;
    // Uninstalled first, so that the old backend is not still in use when the assignment below
    // destroys it.
    set_backend(nullptr);
    // The old object's shutdown, with its SDL_Quit(), happens here, before the new one starts SDL.
    current = std::make_unique<SdlBackend>();
    if (!current->start()) {
        current.reset();
        return nullptr;
    }
    set_backend(current.get());
    return current.get();
}

}  // namespace plat::sdl
