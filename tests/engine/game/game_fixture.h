#pragma once
// A game on a small campaign from the CampaignBuilder, with its own program folder for the error log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/game.h"
#include "tests/fixtures/campaign_builder.h"
#include "tests/fixtures/own_temporary_folder.h"

namespace qz7::testing {

// Resource kinds and unit types of the builder's campaign that tests of several folders name.
constexpr int32_t kPort = 0;
constexpr int32_t kCity = 4;
constexpr int32_t army = 3;
constexpr int32_t destroyer = 18;
constexpr int32_t transport = 22;

// A fresh empty program folder, as a game path ending in a separator.
inline std::string fresh_program_folder() {
    static int serial = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path folder =
        qz7::testing::own_temporary_folder() / "qz7_game" /
        (std::string(info->test_suite_name()) + "." + info->name() + "." + std::to_string(++serial));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string() + "/";
}

inline Ref<Game> make_game(const Ref<Campaign>& campaign, Time time_of_day = {10, 20, 30}) {
    auto options = make_ref<Options>();
    return Game::make_at(campaign, options, fresh_program_folder(), time_of_day);
}

// The lines of the game's error log, without their time stamps.
inline std::vector<std::string> error_log_routines(const Game& game) {
    std::vector<std::string> routines;
    std::ifstream in(game.execution_path + "ERROR/errorlog.txt");
    std::string line;
    while (std::getline(in, line)) {
        const auto open = line.find("FAILED(");
        const auto close = line.find("):", open);
        if (open != std::string::npos && close != std::string::npos)
            routines.push_back(line.substr(open + 7, close - open - 7));
    }
    return routines;
}

// A tile that is on no map, owned by one country and held by another.
inline Ref<Tile> loose_tile(int32_t owner, int32_t holder) {
    auto t = make_ref<Tile>();
    t->country_id = owner;
    t->control_id = holder;
    return t;
}

inline Country& country_of(const Game& game, int32_t id) {
    return *game.campaign->country_array->item(id);
}

}  // namespace qz7::testing
