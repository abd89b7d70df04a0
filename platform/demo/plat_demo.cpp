// A small program of the platform layer (not the game): a window with timers and a modal message
// box under the SDL backend. With --smoke it checks its own picture while the box is up and exits
// 0 when the pixels are right, 1 when not, 77 when there is no display.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/audio/dsound.h"
#include "platform/clock.h"
#include "platform/demo/graphics_sample.h"
#include "platform/screen.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_system.h"

namespace {

using namespace plat;
using namespace plat::ui;

// Painted by on_paint and expected again by check_picture, so one constant serves both sides.
constexpr gfx::ColorRef kBackground = gfx::rgb(30, 90, 160);
constexpr gfx::ColorRef kBlock = gfx::rgb(250, 200, 40);
// Size of the window, and the size a screenshot must have exactly to pass check_picture.
constexpr int kWidth = 640, kHeight = 480;

// A quarter second of a 440 Hz tone, 16-bit mono, written as a WAV file.
std::string write_tone(const std::string& path) {
    // Integer division gives 5512 frames, so the sample data takes 11024 bytes.
    const uint32_t rate = 22050, frames = rate / 4;
    std::string data;
    for (uint32_t i = 0; i < frames; ++i) {
        // The product is a double before it reaches i, so dividing by rate keeps its fraction. For
        // i = 1 the sine is about 0.125, which gives 1000.
        auto v = static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / rate));
        // Low byte first, as WAV wants it: 1000 is 0x03E8 and is stored as E8 03.
        data += static_cast<char>(v & 0xFF);
        data += static_cast<char>((v >> 8) & 0xFF);
    }
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint32_t v) { return std::string{char(v), char(v >> 8)}; };
    // These fields add up to 16 bytes (2 + 2 + 4 + 4 + 2 + 2), the chunk length written before
    // them in body. A changed field has to change that number too.
    std::string fmt = u16(1) + u16(1) + u32(rate) + u32(rate * 2) + u16(2) + u16(16);
    // The RIFF size counts everything after itself: 36 bytes of headers plus 11024 of samples make
    // 11060.
    std::string body = "WAVEfmt " + u32(16) + fmt + "data" + u32(static_cast<uint32_t>(data.size())) + data;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // when the caller gets its path.
    std::ofstream(path, std::ios::binary) << "RIFF" << u32(static_cast<uint32_t>(body.size())) << body;
    return path;
}

// Ids the popup menu is built with in main and that come back through on_menu_command.
constexpr int kMenuName = 1001, kMenuQuit = 1002;

// A dialog with a caption, an edit and OK, made from a template of the demo's own.
class NameDialog : public Dialog {
  public:
    // Refreshed at every change of the edit, so the caller can read it from the object after
    // run_modal has returned.
    std::string typed;
    static const DialogTemplate& layout() {
        // Built once, at the first call. The edit's id 100 is repeated in setup_dialog and notify
        // and has to stay the same in all three.
        static const DialogTemplate t{0,
                                      WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                                      0,
                                      {0, 0, 130, 50},
                                      "Name",
                                      "MS Shell Dlg",
                                      8,
                                      {{100,
                                        "edit",
                                        "",
                                        WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                                        {8, 6, 122, 18}},
                                       {IDOK,
                                        "button",
                                        "OK",
                                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                                        {40, 26, 90, 40}}}};
        return t;
    }
    std::string class_name() const override { return "name_dialog"; }
    void setup_dialog() override {
        edit(100)->limit_text(20);
        // Typing goes to the control with the focus; the smoke run's "hi" relies on the edit
        // having it from the start.
        windows().set_focus(edit(100));
    }
    void notify(Control& c, int code) override {
        if (c.id() == 100 && code == EN_CHANGE) typed = edit(100)->get_text();
    }
};

// The demo's window, which also drives the smoke run: its timers open the message box, look at the
// picture and push SDL events, and its handlers note what arrived. main reads those notes once the
// message loop has ended.
class DemoWindow : public Window {
  public:
    bool smoke = false;
    std::string screenshot_path;
    sdl::SdlBackend* backend = nullptr;
    // Moves in steps of 8 from 0 to 592, then (592 + 8) % 600 takes it back to 0. The block's
    // right edge therefore stays at 632 or less, inside the window.
    int block_x = 0;
    // Counts the runs of timer 1; check_picture wants at least one, as proof that timers fire.
    int ticks = 0;
    bool pixels_ok = false;
    // Tells a picture that was never looked at from one that was looked at and found wrong.
    bool checked = false;
    bool clicked = false;
    bool box_closed = false;
    MenuRef menu;
    int menu_choice = 0, dialog_result = 0;
    std::string typed;
    std::shared_ptr<dsound::SoundBuffer> tone;
    bool tone_started = false, tone_ended = false;
    demo::GraphicsSample graphics;

    void on_paint() override {
        // The background goes first because it covers the whole client area and would wipe out
        // anything drawn before it.
        backing().fill(client_rect(), kBackground);
        backing().fill({block_x, 200, block_x + 40, 240}, kBlock);
        graphics.paint(*this, kBackground);
        backing_changed();
    }
    // Timer 1 animates, timer 2 opens the message box, timer 3 checks the picture under the open
    // box and timer 4 ends a smoke run that hangs. Timer 3 fires while timer 2's handler is still
    // waiting inside message_box, so the two calls are nested.
    void on_timer(int id) override {
        if (id == 1) {
            block_x = (block_x + 8) % (kWidth - 40);
            invalidate(false);
            ++ticks;
        } else if (id == 2) {
            // Stopped before the box opens: message_box handles timers while it waits, and a
            // second firing would open another box.
            kill_timer(2);
            message_box(this, "The platform layer works.\nPress Enter.", "Demo", MB_ICONINFORMATION);
            // Reached only after the box has closed, which in a smoke run is the work of the Enter
            // pushed by timer 3.
            box_closed = true;
            if (smoke) {
                // Real input through SDL: a click on this window, then a right click opens the
                // popup menu, where Down and Enter choose its first item (the name dialog).
                push_button(SDL_MOUSEBUTTONDOWN, 10, 10);
                push_button(SDL_MOUSEBUTTONUP, 10, 10);
                push_button(SDL_MOUSEBUTTONDOWN, 20, 20, SDL_BUTTON_RIGHT);
                push_button(SDL_MOUSEBUTTONUP, 20, 20, SDL_BUTTON_RIGHT);
                push_key(SDLK_DOWN, SDL_SCANCODE_DOWN);
                push_key(SDLK_RETURN, SDL_SCANCODE_RETURN);
            }
        } else if (id == 3 && modal_is_up()) {
            // Killed only once a modal window is found, so a firing that comes too early is simply
            // followed by another, and the check runs once.
            kill_timer(3);
            // The tone is a quarter second long: the mixer has played it to its end by now.
            tone_ended = tone && tone->get_status() == 0;
            check_picture();
            push_key(SDLK_RETURN, SDL_SCANCODE_RETURN);  // closes the box through the queue
        } else if (id == 4) {
            std::fprintf(stderr, "the demo did not end by itself\n");
            destroy();
        }
    }
    // Stays true once set. The exact match with the pushed position also shows that coordinates
    // arrive unshifted and unscaled.
    void on_left_button_down(int, int x, int y) override { clicked = clicked || (x == 10 && y == 10); }
    void on_right_button_down(int, int x, int y) override {
        // The menu is placed in screen coordinates, while the click comes in client coordinates.
        gfx::Point p = client_to_screen({x, y});
        track_popup_menu(menu, TPM_RIGHTBUTTON, p.x, p.y, *this);
        windows().post(*this, WM_NULL);
    }
    void on_menu_command(int id) override {
        // Noted before anything else, so main can report the choice even when it is not the
        // expected one.
        menu_choice = id;
        if (id == kMenuQuit) destroy();
        if (id != kMenuName) return;
        NameDialog dialog;
        if (smoke) {
            // Typed into the dialog's edit; Enter is the OK button's.
            SDL_Event e{};
            e.type = SDL_TEXTINPUT;
            e.text.windowID = SDL_GetWindowID(backend->sdl_window());
            std::strcpy(e.text.text, "hi");
            SDL_PushEvent(&e);
            push_key(SDLK_RETURN, SDL_SCANCODE_RETURN);
        }
        dialog_result = dialog.run_modal(this, NameDialog::layout());
        // Copied out because the dialog object dies with this function.
        typed = dialog.typed;
        if (smoke) push_key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);  // ends the demo
    }
    void on_key_down(int vk, int) override {
        if (vk == VK_ESCAPE) destroy();
        if (vk == 'M') message_box(this, "A message box.", "Demo", MB_ICONSTOP);
    }

  private:
    // Queues a press and then its release, as a real key would give, so the input passes through
    // the backend's translation instead of calling the handlers directly.
    void push_key(SDL_Keycode key, SDL_Scancode code) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.windowID = SDL_GetWindowID(backend->sdl_window());
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = key;
            e.key.keysym.scancode = code;
            SDL_PushEvent(&e);
        }
    }
    void push_button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(backend->sdl_window());
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        // Marks a single click; the window class asks for double clicks, so the count matters.
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }

    bool modal_is_up() const { return windows().modal() != nullptr; }

    // Needs an open modal window, since it takes the caption's place from it; on_timer tests
    // modal_is_up first. Problems are printed as they are found and do not stop the check, so one
    // run shows them all.
    void check_picture() {
        checked = true;
        gfx::Bitmap shot = backend->screenshot();
        // Saved before any test, so a failing run leaves its picture too.
        if (!screenshot_path.empty()) {
            // The surface borrows the pixels of shot without copying them, so shot has to outlive
            // it. Rows are width * 4 bytes apart, and the format has red in the lowest byte.
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(shot.row(0), shot.width(), shot.height(), 32,
                                                                shot.width() * 4, SDL_PIXELFORMAT_XBGR8888);
            if (s) {
                SDL_SaveBMP(s, screenshot_path.c_str());
                SDL_FreeSurface(s);
            }
        }
        Window* box = windows().modal();
        // A point 4 pixels inside the box's top left corner, turned into client coordinates
        // because the screenshot shows the client area.
        gfx::Point caption = screen_to_client({box->window_rect().left + 4, box->window_rect().top + 4});
        struct Probe {
            const char* what;
            gfx::Point at;
            gfx::ColorRef expected;
        } probes[] = {{"background", {4, 4}, kBackground},
                      {"background far corner", {kWidth - 5, kHeight - 5}, kBackground},
                      {"message box caption", caption, gfx::rgb(0, 0, 128)}};
        pixels_ok = shot.width() == kWidth && shot.height() == kHeight && ticks > 0;
        if (!pixels_ok)
            std::fprintf(stderr, "picture %dx%d after %d ticks\n", shot.width(), shot.height(), ticks);
        for (const std::string& problem : graphics.check(shot, kBackground)) {
            std::fprintf(stderr, "graphics: %s\n", problem.c_str());
            pixels_ok = false;
        }
        for (const auto& p : probes) {
            // Only the 24 colour bits are compared; the top byte is ignored.
            gfx::ColorRef got = shot.pixel(p.at.x, p.at.y) & 0xFFFFFF;
            if (got != p.expected) {
                std::fprintf(stderr, "%s at (%d,%d): 0x%06x, expected 0x%06x\n", p.what, p.at.x, p.at.y, got,
                             p.expected);
                pixels_ok = false;
            }
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    bool smoke = false;
    std::string screenshot;
    // Unknown arguments are skipped, and so is a --screenshot with no path after it.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0)
            smoke = true;
        else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc)
            screenshot = argv[++i];
    }
    sdl::SdlBackend* backend = sdl::use_sdl_backend();
    if (!backend) {
        std::fprintf(stderr, "no display: %s\n", SDL_GetError());
        return 77;
    }
    DemoWindow main;
    main.smoke = smoke;
    main.screenshot_path = screenshot;
    main.backend = backend;
    main.menu = Menu::create_popup_menu();
    main.menu->append(MF_STRING, kMenuName, "&Name...");
    main.menu->append(MF_SEPARATOR, 0, "");
    main.menu->append(MF_STRING, kMenuQuit, "&Quit");
    // Centres the window: on a screen 1920 wide, 960 - 320 puts the left edge at 640.
    int left = system_metrics(SM_CXSCREEN) / 2 - kWidth / 2;
    int top = system_metrics(SM_CYSCREEN) / 2 - kHeight / 2;
    if (!main.create({"demo_window", CS_DBLCLKS, 101, 32512}, "Platform demo", nullptr, WS_POPUP, 0,
                     {left, top, left + kWidth, top + kHeight})) {
        return 77;
    }
    windows().set_main_window(&main);
    main.show(SW_SHOWNORMAL);
    main.update();
    // Sound through the SDL mixer (silent under the dummy driver, but played all the same).
    std::string tone_path = "/tmp/plat_demo_tone_" + std::to_string(SDL_GetTicks()) + ".wav";
    // Declared outside the try block so that the device lives on through the message loop.
    std::shared_ptr<dsound::DirectSound> sound;
    // No sound device is no reason to stop, but a smoke run then ends with 1, because tone_started
    // stays false.
    try {
        sound = dsound::direct_sound_create("");
    } catch (const ComError&) {
        std::fprintf(stderr, "no sound device: the demo stays silent\n");
    }
    if (sound) {
        sound->set_cooperative_level(&main, dsound::DSSCL_PRIORITY);
        dsound::DsBufferDesc desc;
        desc.l_flags = dsound::DSBCAPS_STATIC;
        main.tone = sound->create_sound_buffer_from_file(write_tone(tone_path), desc, {});
        // Deleted as soon as the buffer has been made, so that runs do not pile up files in /tmp.
        std::remove(tone_path.c_str());
        main.tone->play(0);
        // Read straight after play, while the tone is still sounding; timer 3 later looks for
        // status 0.
        main.tone_started = main.tone->get_status() == dsound::DSBSTATUS_PLAYING;
    }
    // Set after the tone has started, which gives it time to end before timer 3 looks at it.
    main.set_timer(1, 50);
    main.set_timer(2, 300);
    if (smoke) {
        main.set_timer(3, 600);
        main.set_timer(4, 10000);
    }
    int code = windows().run_message_loop();
    backend->shutdown();
    if (smoke) {
        if (!main.clicked) std::fprintf(stderr, "the click did not arrive\n");
        if (!main.tone_started || !main.tone_ended)
            std::fprintf(stderr, "the tone started: %d, ended: %d\n", main.tone_started, main.tone_ended);
        bool sound_ok = main.tone_started && main.tone_ended;
        bool dialogs_ok = main.menu_choice == kMenuName && main.dialog_result == IDOK && main.typed == "hi";
        if (!dialogs_ok)
            std::fprintf(stderr, "menu choice %d, dialog result %d, typed \"%s\"\n", main.menu_choice,
                         main.dialog_result, main.typed.c_str());
        // The smoke run passes only when every step left its note and the loop itself returned 0;
        // one failure is enough for 1.
        return main.checked && main.pixels_ok && main.box_closed && main.clicked && sound_ok && dialogs_ok &&
                       code == 0
                   ? 0
                   : 1;
    }
    return code;
}
