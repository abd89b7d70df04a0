#pragma once
// The synthesised sounds of "Sound\": short effects and two small pieces of music.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace qz7::assetgen {

// The samples of a sound file by its name ("battle1.wav"); nullopt for a name without a recipe.
std::optional<std::vector<int16_t>> synthesize_sound(std::string_view file_name);
// The longest an effect may last: the game holds after most effects, so they must end by then.
constexpr double longest_effect_seconds = 1.5;
bool is_music(std::string_view file_name);

}  // namespace qz7::assetgen
