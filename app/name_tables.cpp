#include "app/main_window.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "app/localization_text.h"

namespace qz7 {

Array<std::string> MainWindow::localized_table(int32_t lower, std::initializer_list<const char*> keys) const {
    Array<std::string> table(lower, lower + static_cast<int32_t>(keys.size()) - 1);
    int32_t i = lower;
    for (const char* key : keys) table.put(localized_text(key), i++);
    return table;
}

Array<std::string> MainWindow::localized_run(int32_t lower, const std::string& first,
                                             const std::string& last) const {
    const std::vector<std::string>& keys = LocalizationText::localization_keys();
    const auto from = std::find(keys.begin(), keys.end(), first);
    const auto to = std::find(from, keys.end(), last);
    if (to == keys.end()) throw std::logic_error("no run of texts from " + first + " to " + last);
    Array<std::string> table(lower, lower + static_cast<int32_t>(to - from));
    int32_t i = lower;
    for (auto key = from; key <= to; ++key) table.put(localized_text(*key), i++);
    return table;
}

// The countries, from the sea (0) to the last vacant slot, and the terrain types stand in the list of
// texts in the order of their numbers.
Array<std::string> MainWindow::country_names() const { return localized_run(0, "#SEA=", "#VACANT_4="); }

Array<std::string> MainWindow::terrain_type_names() const { return localized_run(0, "#RIVER=", "#RAIL="); }

Array<std::string> MainWindow::resource_type_names() const {
    return localized_table(
        0,
        {"#PORT=", "#OIL=", "#MINE=", "#VILLAGE=", "#CITY=", "#CAPITAL=", "#FORTIFICATION=", "#FORTRESS="});
}

Array<std::string> MainWindow::unit_type_names() const {
    return localized_table(0, {"#HQ=",
                               "#GARRISON=",
                               "#CORPS=",
                               "#ARMY=",
                               "#COMMANDO=",
                               "#ENGINEERS=",
                               "#PARATROOPS=",
                               "#CAVALRY=",
                               "#ANTI_AIR=",
                               "#ARTILLERY=",
                               "#RAIL_GUN=",
                               "#AIRSHIPS=",
                               "#TANK_GROUP=",
                               "#AIR_FLEET=",
                               "#TACTICAL_BOMBERS=",
                               "#STRATEGIC_BOMBERS=",
                               "#BATTLESHIP=",
                               "#CRUISER=",
                               "#DESTROYER=",
                               "#CARRIER=",
                               "#SUB=",
                               "#PARTISANS=",
                               "#TRANSPORT=",
                               "#AMPHIBIOUS_TRANSPORT="});
}

Array<std::string> MainWindow::political_alignment_names() const {
    return localized_table(0, {"#PA_NEUTRAL=", "#PA_AXIS=", "#PA_ALLIED="});
}

Array<std::string> MainWindow::land_water_names() const {
    return localized_table(1, {"#LAND=", "#WATER=", "#LAND_+_WATER="});
}

Array<std::string> MainWindow::month_names() const {
    return localized_table(1, {"#JANUARY=", "#FEBRUARY=", "#MARCH=", "#APRIL=", "#MAY=", "#JUNE=", "#JULY=",
                               "#AUGUST=", "#SEPTEMBER=", "#OCTOBER=", "#NOVEMBER=", "#DECEMBER="});
}

Array<std::string> MainWindow::season_names() const {
    return localized_table(0, {"#ALL_SEASONS=", "#SPRING=", "#SUMMER=", "#FALL=", "#WINTER="});
}

Array<std::string> MainWindow::ground_condition_names() const {
    return localized_table(0, {"#CLEAR=", "#MUD=", "#FROZEN="});
}

Array<std::string> MainWindow::weather_names() const {
    return localized_table(0, {"#CLEAR=", "#RAIN_FOG=", "#SNOW=", "#SANDSTORMS="});
}

Array<std::string> MainWindow::sea_condition_names() const {
    return localized_table(0, {"#CALM=", "#STORMS=", "#ICE="});
}

Array<std::string> MainWindow::climate_names() const {
    return localized_table(0, {"#TEMPERATE=", "#FROZEN=", "#DESERT="});
}

Array<std::string> MainWindow::research_category_names() const {
    return localized_table(0,
                           {"#INFANTRY_WEAPONS=",      "#ARMORED_WARFARE=",      "#AERIAL_WARFARE=",
                            "#HEAVY_BOMBERS=",         "#NAVAL_WARFARE=",        "#LONG_RANGE_AIRCRAFT=",
                            "#ADVANCED_SUBS=",         "#ARTILLERY_WEAPONS=",    "#AIRSHIP_IMPROVEMENTS=",
                            "#GROUND_ATTACK_WEAPONS=", "#MOTORIZATION=",         "#ANTI_SUBMARINE_WARFARE=",
                            "#ANTI_AIRCRAFT_RADAR=",   "#AMPHIBIOUS_WARFARE=",   "#TRENCH_WARFARE=",
                            "#SHELL_PRODUCTION=",      "#INTELLIGENCE=",         "#INFRASTRUCTURE=",
                            "#PRODUCTION_TECHNOLOGY=", "#INDUSTRIAL_TECHNOLOGY="});
}

namespace {

Array<std::string> literal_table(std::initializer_list<const char*> texts) {
    Array<std::string> table(0, static_cast<int32_t>(texts.size()) - 1);
    int32_t i = 0;
    for (const char* text : texts) table.put(text, i++);
    return table;
}

}  // namespace

const Array<std::string>& MainWindow::compass_names() {
    static const Array<std::string> names = literal_table(
        {"North", "North East", "East", "South East", "South", "South West", "West", "North West"});
    return names;
}

std::string MainWindow::direction_text(int32_t directions) {
    std::string text;
    for (int32_t i = 0; i <= 7; ++i) {
        if ((directions >> i) & 1) {
            if (!text.empty()) text += " + ";
            text += compass_names()[i];
        }
    }
    return text;
}

const Array<std::string>& MainWindow::plan_type_names() {
    static const Array<std::string> names = literal_table(
        {"Garrison", "Fortify", "Build Up Offensive", "Build Up Amphibious", "Build Up Transport",
         "Build Up Amphibious Minor", "Build Up Transport Minor", "Build Up Fleet", "Offensive", "Defensive",
         "Amphibious", "Transport", "Amphibious Minor", "Transport Minor", "Fleet"});
    return names;
}

}  // namespace qz7
