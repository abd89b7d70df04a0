#pragma once
// The start every map benchmark shares: the two majors at war, the Axis to move, and the game's error
// log in a scratch folder of its own.
#include <filesystem>
#include <string>

#include "engine/game.h"

namespace qz7::bench {

inline Ref<Game> start_game_at_war(const Ref<Campaign>& c, const std::string& name, const Ref<Options>& options) {
    c->country_array->item(1)->belligerence_list->extend(BelligerenceStruct::make(2, 100));
    c->country_array->item(2)->belligerence_list->extend(BelligerenceStruct::make(1, 100));
    c->axis_turn = true;
    const std::string folder = (std::filesystem::temp_directory_path() / ("qz7_" + name)).string() + "/";
    return Game::make_at(c, options, folder, Time{10, 0, 0});
}

// With the weather rules on, as most games are played.
inline Ref<Game> start_game_at_war(const Ref<Campaign>& c, const std::string& name) {
    auto options = make_ref<Options>();
    options->weather = true;
    return start_game_at_war(c, name, options);
}

}  // namespace qz7::bench
