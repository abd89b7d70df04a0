// The game in a real X server: start-up from a copy of a generated program folder, the opening splash
// images skipped by key presses, the main screen checked by its pixels and saved as a PNG, the quit
// question asked over the main screen and answered "no" with the mouse (its skin checked by pixels and
// saved as a PNG), the quit button clicked (the credits start), then the credits and the closing
// splash left by mouse clicks, which ends the program. Exits 0 when every step was seen, 1 when not,
// 77 without a display.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/application.h"
#include "dialogs/messages/message_boxes.h"
#include "platform/clock.h"
#include "platform/gfx/bitmap.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/ui/window_system.h"
#include "sound/sound.h"
#include "tools/assetgen/output.h"

namespace {

namespace fs = std::filesystem;
using namespace plat;

void copy_program_folder(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_directory())
            fs::create_directories(target);
        else
            fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
    }
}

// Drives the program through SDL's own event queue, as a player would, from a hidden window's timer.
class Driver : public ui::Window {
  public:
    sdl::SdlBackend* backend = nullptr;
    std::string screenshot_path;
    std::string question_screenshot_path;
    gfx::Bitmap main_screen_picture;
    // The quit question: opened from here, since no player action opens it over the main screen yet.
    bool question_open = false, question_ok = false;
    int question_step = 0, question_result = 0;
    bool main_screen_checked = false, main_screen_ok = false, credits_seen = false, closing_seen = false;
    uint32_t started = 0;
    uint32_t shown_at = 0, main_screen_at = 0;

    void on_timer(int) override {
        auto* w = dynamic_cast<qz7::MainWindow*>(ui::windows().main_window());
        if (!w || !w->is_visible() || !backend->sdl_window()) return;
        if (!shown_at) shown_at = tick_count();
        if (tick_count() - started > 40000) {
            std::fprintf(stderr, "the smoke run did not finish\n");
            if (question_open)
                w->question_message_main_dialog().end_dialog(0);
            else
                w->destroy();
            return;
        }
        // The box runs its own loop inside ask_question; these ticks come from there.
        if (question_open) {
            drive_question(*w);
            return;
        }
        if (w->show_splash_1 || w->show_splash_2) {
            key(SDLK_SPACE, SDL_SCANCODE_SPACE);
        } else if (w->show_main_screen && w->main_screen_shown && !main_screen_checked) {
            main_screen_at = tick_count();
            check_main_screen(*w);
            ask_question(*w);
            const gfx::Rect b = w->main_screen_button_rects()[6];
            click((b.left + b.right) / 2, (b.top + b.bottom) / 2);
        } else if (w->show_credits && !credits_seen) {
            credits_seen = w->has_timer(7) && w->credits_y > 0;
            click(20, 20);
        } else if (w->show_demo_splash && !closing_seen) {
            // A click away from the website link ends the program.
            closing_seen = true;
            click(20, 20);
        }
    }

  private:
    void check_main_screen(qz7::MainWindow& w) {
        main_screen_checked = true;
        const gfx::Bitmap shot = backend->screenshot();
        if (!screenshot_path.empty()) {
            const auto bytes = qz7::assetgen::encode_png_file(shot);
            std::ofstream(screenshot_path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        const int cx = w.client_rect().width() / 2 - main_screen_picture.width() / 2;
        const int cy = w.client_rect().height() / 2 - main_screen_picture.height() / 2;
        main_screen_ok = shot.width() == w.client_rect().width();
        for (auto [x, y] : {std::pair{60, 60}, std::pair{900, 200}, std::pair{300, 700}, std::pair{700, 400}}) {
            const gfx::ColorRef want = main_screen_picture.pixel(x, y) & 0xFFFFFF;
            const gfx::ColorRef got = shot.pixel(cx + x, cy + y) & 0xFFFFFF;
            if (want != got) {
                std::fprintf(stderr, "main screen at (%d,%d): 0x%06x, expected 0x%06x\n", x, y, got, want);
                main_screen_ok = false;
            }
        }
    }
    void ask_question(qz7::MainWindow& w) {
        question_open = true;
        qz7::QuestionMessageMainDialog& box = w.question_message_main_dialog();
        box.activate_dialog(w, qz7::white, w.localized_text("#QUIT_TEXT_1="), "", "", w.localized_text("#QUIT_TEXT_2="));
        question_open = false;
        question_result = box.result_id();
        if (question_result != 7) {
            std::fprintf(stderr, "the quit question ended with %d, expected 7 (no)\n", question_result);
            question_ok = false;
        }
    }
    void drive_question(qz7::MainWindow& w) {
        qz7::QuestionMessageMainDialog& box = w.question_message_main_dialog();
        if (!box.client_dc || box.client_width() <= 1 || !box.dialog_bitmap) return;  // not painted yet
        const gfx::Rect no = box.no_button_rect();
        const int cx = (no.left + no.right) / 2, cy = (no.top + no.bottom) / 2;
        if (question_step == 0) {
            move(cx, cy);
            question_step = 1;
        } else if (question_step == 1 && box.last_button_highlighted == 1) {
            check_question(box, cx, cy);
            click(cx, cy);
            question_step = 2;
        }
    }
    // Three pixels of the skin's frame and the highlighted look of "no", against the program's files.
    void check_question(qz7::QuestionMessageMainDialog& box, int cx, int cy) {
        const gfx::Bitmap shot = backend->screenshot();
        save_png(question_screenshot_path, shot);
        const gfx::Bitmap skin = gfx::load_image_file("Interface\\yes_no_message_dialog_1.bmp");
        const gfx::Bitmap sheet = gfx::load_image_file("Interface\\small_menu_buttons.bmp");
        question_ok = skin.width() == box.skin_width() && skin.height() == box.skin_height();
        const int w = skin.width(), h = skin.height();
        struct Probe {
            int x, y;
            gfx::ColorRef want;
        } probes[] = {{box.x0() + 4, box.y0() + 4, skin.pixel(4, 4)},
                      {box.x0() + w - 5, box.y0() + 4, skin.pixel(w - 5, 4)},
                      {box.x0() + 4, box.y0() + h - 5, skin.pixel(4, h - 5)},
                      {cx, cy, sheet.pixel(100 + 50, 18)}};  // frame 2, the button under the mouse
        for (const Probe& p : probes) {
            const gfx::ColorRef got = shot.pixel(p.x, p.y) & 0xFFFFFF;
            if (got != (p.want & 0xFFFFFF)) {
                std::fprintf(stderr, "question box at (%d,%d): 0x%06x, expected 0x%06x\n", p.x, p.y, got,
                             p.want & 0xFFFFFF);
                question_ok = false;
            }
        }
    }
    static void save_png(const std::string& path, const gfx::Bitmap& shot) {
        if (path.empty()) return;
        const auto bytes = qz7::assetgen::encode_png_file(shot);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void move(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(backend->sdl_window());
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    void key(SDL_Keycode code, SDL_Scancode scancode) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.windowID = SDL_GetWindowID(backend->sdl_window());
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = code;
            e.key.keysym.scancode = scancode;
            SDL_PushEvent(&e);
        }
    }
    void click(int x, int y) {
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.windowID = SDL_GetWindowID(backend->sdl_window());
        move.motion.x = x;
        move.motion.y = y;
        SDL_PushEvent(&move);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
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
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: qz7_smoke <program folder> [screenshot.png [question.png]]\n");
        return 2;
    }
    const fs::path source = fs::absolute(argv[1]);
    const std::string screenshot = argc > 2 ? fs::absolute(argv[2]).string() : std::string();
    const std::string question_screenshot = argc > 3 ? fs::absolute(argv[3]).string() : std::string();
    const fs::path folder = fs::temp_directory_path() / ("qz7_smoke_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    copy_program_folder(source, folder);
    fs::current_path(folder);

    sdl::SdlBackend* backend = sdl::use_sdl_backend();
    if (!backend) {
        std::fprintf(stderr, "no display: %s\n", SDL_GetError());
        fs::current_path(fs::temp_directory_path());
        fs::remove_all(folder);
        return 77;
    }
    qz7::MainWindow::sound_factory() = [](qz7::MainWindow& window, plat::ddraw::DirectX7&, const std::string& path) {
        return std::static_pointer_cast<qz7::SoundControl>(qz7::Sound::make(&window, path));
    };
    const uint32_t launched = tick_count();
    Driver driver;
    driver.backend = backend;
    driver.screenshot_path = screenshot;
    driver.question_screenshot_path = question_screenshot;
    driver.started = launched;
    driver.main_screen_picture = gfx::load_image_file("Interface\\main_screen.bmp");
    driver.create({"qz7_smoke_driver", 0, 0, 32512}, "", nullptr, ui::WS_POPUP, 0, {0, 0, 1, 1});
    driver.set_timer(1, 100);
    {
        qz7::Application application;
        application.make();
        std::fprintf(stderr, "start-up checks: %s\n", application.main_window().runable ? "passed" : "failed");
    }
    driver.destroy();
    std::fprintf(stderr, "window shown %u ms after launch, main screen (splash images skipped) after %u ms\n",
                 driver.shown_at - launched, driver.main_screen_at - launched);
    backend->shutdown();
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder);
    const bool ok = driver.main_screen_checked && driver.main_screen_ok && driver.question_ok &&
                    driver.question_result == 7 && driver.credits_seen && driver.closing_seen;
    if (!ok)
        std::fprintf(stderr, "main screen checked %d ok %d, question ok %d result %d, credits %d, closing splash %d\n",
                     driver.main_screen_checked, driver.main_screen_ok, driver.question_ok, driver.question_result,
                     driver.credits_seen, driver.closing_seen);
    return ok ? 0 : 1;
}
