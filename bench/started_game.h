#pragma once
// The main window after a real start of Europe 1914 (the start command's steps, the player on the
// first side) on the null backend, at the window size given: the whole game screen with its HUD.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/main_window.h"
#include "app/platform_bridge.h"
#include "bench/program_folder.h"
#include "engine/core/deep.h"
#include "engine/game.h"
#include "platform/null/null_backend.h"
#include "tools/campaign/compiler.h"

namespace qz7::bench {

inline Ref<Campaign> compiled_europe() {
    static const Ref<Campaign> compiled = campaign::compile_campaign_file(QZ7_DATA_DIR "/campaigns/europe1914/main.toml");
    return deep_copy(compiled);
}

// The settings file asks for a window of the size given.
inline void ask_for_window(int32_t width, int32_t height) {
    std::ifstream in("qz7.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    const auto set = [&](const std::string& key, int32_t value) {
        const size_t at = s.find(key);
        s.replace(at, s.find("\r\n", at) - at, key + " " + std::to_string(value));
    };
    set("#ORIGINAL_SCREEN_WIDTH=", width);
    set("#ORIGINAL_SCREEN_HEIGHT=", height);
    set("#WINDOW_WIDTH=", width);
    set("#WINDOW_HEIGHT=", height);
    std::ofstream("qz7.ini", std::ios::binary) << s;
}

class GameWindow {
  public:
    GameWindow(int32_t width, int32_t height) {
        program_folder();
        ask_for_window(width, height);
        auto& nb = plat::test::use_null_backend();
        nb.screen_info = {width, height, 32, false};
        nb.modes = {{width, height, 32}};
        backend = &nb;
        set_platform_bridge(make_host_platform_bridge());
        window = std::make_unique<MainWindow>();
        MainWindow& w = *window;
        w.make();
        w.start_game_create(compiled_europe(), Time{10, 0, 0});
        w.start_game_after_side();
        w.start_game_window_steps();
    }
    ~GameWindow() {
        window.reset();
        set_platform_bridge(nullptr);
    }
    std::unique_ptr<MainWindow> window;
    plat::test::NullBackend* backend = nullptr;
};

}  // namespace qz7::bench
