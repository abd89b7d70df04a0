#pragma once
// The names a campaign source may use in place of numeric codes: countries, unit types, terrain,
// resources, research categories, alignments, climates. Each is the lower-case form of the game's
// own name key ("#AUSTRIA_HUNGARY=" -> "austria_hungary"), so a source reads like the game's texts.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "tools/campaign/source_node.h"

namespace qz7::campaign {

std::span<const std::string_view> country_names();          // 0 .. 65
std::span<const std::string_view> terrain_names();          // 0 .. 15
std::span<const std::string_view> resource_names();         // 0 .. 7
std::span<const std::string_view> research_category_names(); // 0 .. 19
std::span<const std::string_view> alignment_names();        // 0 neutral, 1 axis, 2 allied
std::span<const std::string_view> climate_names();          // 0 temperate, 1 frozen, 2 desert
std::span<const std::string_view> target_type_names();      // 0 soft .. 6 submarine

std::optional<int32_t> find_name(std::span<const std::string_view> names, std::string_view name);

// A code given either as a number in low..high or as one of the names (whose index is the code).
int32_t code_of(const Node& n, std::span<const std::string_view> names, std::string_view what);
int32_t country_of(const Node& n);
int32_t unit_type_of(const Node& n);
int32_t unit_type_of_name(const Node& where, std::string_view name);
int32_t research_category_of_name(const Node& where, std::string_view name);

}  // namespace qz7::campaign
