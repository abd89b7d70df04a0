/*
 * Gives each test a fresh program folder, a null backend and a platform bridge. SetUp empties the
 * working folder and fills it from the generated one; a test then edits files or backend state,
 * calls start(), and reads boxes, log lines and files back through the helpers. Edits meant to
 * affect start-up have to come before start(), which runs it to the end. TearDown drops the window
 * before the window system and the bridge.
 */
#include "tests/app/startup_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/execution_path.h"
#include "app/platform_bridge.h"
#include "platform/backend.h"
#include "platform/gfx/ddraw.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_system.h"

namespace qz7::test {
namespace {

namespace fs = std::filesystem;

// Hard links keep the copy cheap; the texts that tests rewrite are real copies, and the program itself
// replaces files through a rename, which never writes through a link.
void copy_program_folder(const fs::path& from, const fs::path& to) {
    // A folder is visited before what it holds, so its target exists by the time its files arrive.
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / entry.path().lexically_relative(from);
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else if (entry.path().extension() == ".ini" || entry.path().extension() == ".txt") {
            fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
        } else {
            // Linking fails if the target already exists, so the destination has to be empty
            // beforehand.
            fs::create_hard_link(entry.path(), target);
        }
    }
}

}  // namespace

void StartUp::SetUp() {
    nb = &plat::test::use_null_backend();
    nb->screen_info = {1024, 768, 32, false};
    nb->modes = {{800, 600, 32}, {1024, 768, 16}, {1024, 768, 32}, {1280, 1024, 32}};
    set_platform_bridge(make_host_platform_bridge());
    // Everything in the working folder is deleted, so the test program has to run in a folder of
    // its own.
    for (const auto& entry : fs::directory_iterator(fs::current_path())) fs::remove_all(entry.path());
    ASSERT_TRUE(fs::exists(QZ7_GAME_DIR "/qz7.ini")) << "the program folder " QZ7_GAME_DIR " was not generated";
    copy_program_folder(QZ7_GAME_DIR, fs::current_path());
    fs::remove(fs::current_path() / "qz7-tuv");
}

void StartUp::TearDown() {
    // The window system lets go of the window before the object is destroyed.
    if (window) {
        plat::ui::windows().set_main_window(nullptr);
        window.reset();
    }
    plat::ui::windows().reset();
    set_platform_bridge(nullptr);
    plat::ddraw::fail_directx_create(0, 0);
}

const std::string& StartUp::exec() const {
    return program_execution_path();
}

std::string StartUp::host(const std::string& relative) const {
    std::string path = relative;
    for (char& c : path)
        if (c == '\\') c = '/';
    return (fs::current_path() / path).string();
}

void StartUp::write(const std::string& relative, const std::string& content) {
    const fs::path path = host(relative);
    fs::create_directories(path.parent_path());
    // The old file may be a hard link; opening it for writing would change the generated folder as
    // well.
    fs::remove(path);
    std::ofstream(path, std::ios::binary) << content;
}

std::string StartUp::read(const std::string& relative) const {
    // A missing file reads as an empty string, so an absent error log counts as no lines.
    std::ifstream in(host(relative), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void StartUp::remove(const std::string& relative) {
    fs::remove(host(relative));
}

void StartUp::set_setting(const std::string& key, const std::string& value) {
    std::istringstream in(read("qz7.ini"));
    std::string out;
    bool found = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // With the key "#GRID=", the line "#GRID= 1" matches but "#GRID=1" does not; if nothing
        // matches, the file is left unwritten.
        if (line.rfind(key + " ", 0) == 0 || line == key) {
            line = key + " " + value;
            found = true;
        }
        out += line + "\r\n";
    }
    ASSERT_TRUE(found) << key;
    write("qz7.ini", out);
}

std::vector<std::string> StartUp::box_texts() const {
    std::vector<std::string> texts;
    for (const auto& box : nb->message_boxes) texts.push_back(box.text);
    return texts;
}

std::vector<std::string> StartUp::error_log() const {
    std::istringstream in(read("ERROR\\errorlog.txt"));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

MainWindow& StartUp::start() {
    window = std::make_unique<MainWindow>();
    window->make();
    return *window;
}

MainWindow& StartUp::start_on_main_screen() {
    MainWindow& w = start();
    w.show_splash_1 = false;
    w.show_main_screen = true;
    w.show(plat::ui::SW_SHOWNORMAL);
    return w;
}

}  // namespace qz7::test
