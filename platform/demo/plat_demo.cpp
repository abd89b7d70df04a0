// A small program of the platform layer (not the game): a window with timers and a modal message
// box under the SDL backend. With --smoke it checks its own picture while the box is up and exits
// 0 when the pixels are right, 1 when not, 77 when there is no display.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/screen.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_system.h"

namespace {

using namespace plat;
using namespace plat::ui;

constexpr gfx::ColorRef kBackground = gfx::rgb(30, 90, 160);
constexpr gfx::ColorRef kBlock = gfx::rgb(250, 200, 40);
constexpr int kWidth = 640, kHeight = 480;

class DemoWindow : public Window {
  public:
    bool smoke = false;
    std::string screenshot_path;
    sdl::SdlBackend* backend = nullptr;
    int block_x = 0;
    int ticks = 0;
    bool pixels_ok = false;
    bool checked = false;
    bool clicked = false;
    bool box_closed = false;

    void on_paint() override {
        backing().fill(client_rect(), kBackground);
        backing().fill({block_x, 200, block_x + 40, 240}, kBlock);
        backing_changed();
    }
    void on_timer(int id) override {
        if (id == 1) {
            block_x = (block_x + 8) % (kWidth - 40);
            invalidate(false);
            ++ticks;
        } else if (id == 2) {
            kill_timer(2);
            message_box(this, "The platform layer works.\nPress Enter.", "Demo", MB_ICONINFORMATION);
            box_closed = true;
            if (smoke) {
                // Real input through SDL: a click on this window, then Esc ends the program.
                push_button(SDL_MOUSEBUTTONDOWN, 10, 10);
                push_button(SDL_MOUSEBUTTONUP, 10, 10);
                push_key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
            }
        } else if (id == 3 && modal_is_up()) {
            kill_timer(3);
            check_picture();
            push_key(SDLK_RETURN, SDL_SCANCODE_RETURN);  // closes the box through the queue
        } else if (id == 4) {
            std::fprintf(stderr, "the demo did not end by itself\n");
            destroy();
        }
    }
    void on_left_button_down(int, int x, int y) override { clicked = clicked || (x == 10 && y == 10); }
    void on_key_down(int vk, int) override {
        if (vk == VK_ESCAPE) destroy();
        if (vk == 'M') message_box(this, "A message box.", "Demo", MB_ICONSTOP);
    }

  private:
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
    void push_button(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(backend->sdl_window());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }

    bool modal_is_up() const { return windows().modal() != nullptr; }

    void check_picture() {
        checked = true;
        gfx::Bitmap shot = backend->screenshot();
        if (!screenshot_path.empty()) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(shot.row(0), shot.width(), shot.height(), 32,
                                                                shot.width() * 4, SDL_PIXELFORMAT_XBGR8888);
            if (s) {
                SDL_SaveBMP(s, screenshot_path.c_str());
                SDL_FreeSurface(s);
            }
        }
        Window* box = windows().modal();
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
        for (const auto& p : probes) {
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
    int left = system_metrics(SM_CXSCREEN) / 2 - kWidth / 2;
    int top = system_metrics(SM_CYSCREEN) / 2 - kHeight / 2;
    if (!main.create({"demo_window", CS_DBLCLKS, 101, 32512}, "Platform demo", nullptr, WS_POPUP, 0,
                     {left, top, left + kWidth, top + kHeight})) {
        return 77;
    }
    windows().set_main_window(&main);
    main.show(SW_SHOWNORMAL);
    main.update();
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
        return main.checked && main.pixels_ok && main.box_closed && main.clicked && code == 0 ? 0 : 1;
    }
    return code;
}
