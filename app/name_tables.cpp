/*
 * Builds the tables that turn numeric codes into display texts. Localized tables are made anew
 * from localized_text on each call and returned by value, either from keys listed in place or from
 * a stretch of the program's ordered key list. The compass and plan names are fixed English texts,
 * built once and handed out by reference. In both kinds a text's position is its code, so
 * reordering the entries, or the keys inside a stretch, changes what a code means.
 */
#include "app/main_window.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "app/localization_text.h"
#include "engine/constants.h"

namespace qz7 {

Array<std::string> MainWindow::localized_table(int32_t lower, std::initializer_list<const char*> keys) const {
    // Array bounds are inclusive, hence the minus 1: the twelve month keys with lower 1 fill
    // entries 1 to 12, in the order listed.
    Array<std::string> table(lower, lower + static_cast<int32_t>(keys.size()) - 1);
    int32_t i = lower;
    for (const char* key : keys) table.put(localized_text(key), i++);
    return table;
}

Array<std::string> MainWindow::localized_run(int32_t lower, const std::string& first,
                                             const std::string& last) const {
    const std::vector<std::string>& keys = LocalizationText::localization_keys();
    const auto from = std::find(keys.begin(), keys.end(), first);
    // The search for the last key starts at the first one, so a missing first key, a missing last
    // key or a pair in the wrong order all end at keys.end() and throw.
    const auto to = std::find(from, keys.end(), last);
    if (to == keys.end()) throw std::logic_error("no run of texts from " + first + " to " + last);
    // The last key is included: if it stands 4 places after the first, lower 0 gives bounds 0 to
    // 4, which is five texts.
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

// The unit types stand in the list of texts in the order of their codes up to the partisans; the two
// transports follow there the other way round.
Array<std::string> MainWindow::unit_type_names() const {
    const Array<std::string> run = localized_run(0, "#HQ=", "#PARTISANS=");
    // The table reaches up to the amphibious transport's id, which leaves room beyond the run; the
    // two transports are then put by id, not by key order.
    Array<std::string> table(0, UnitIdConstants::amphibious_transport_id);
    for (int32_t i = run.lower(); i <= run.upper(); ++i) table.put(run[i], i);
    table.put(localized_text("#TRANSPORT="), UnitIdConstants::transport_id);
    table.put(localized_text("#AMPHIBIOUS_TRANSPORT="), UnitIdConstants::amphibious_transport_id);
    return table;
}

Array<std::string> MainWindow::political_alignment_names() const {
    return localized_run(0, "#PA_NEUTRAL=", "#PA_ALLIED=");
}

Array<std::string> MainWindow::land_water_names() const { return localized_run(1, "#LAND=", "#LAND_+_WATER="); }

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
    // Entry 0 uses the same key as entry 0 of the ground conditions, so one text serves both
    // tables.
    return localized_table(0, {"#CLEAR=", "#RAIN_FOG=", "#SNOW=", "#SANDSTORMS="});
}

Array<std::string> MainWindow::sea_condition_names() const {
    return localized_table(0, {"#CALM=", "#STORMS=", "#ICE="});
}

Array<std::string> MainWindow::climate_names() const {
    return localized_table(0, {"#TEMPERATE=", "#FROZEN=", "#DESERT="});
}

Array<std::string> MainWindow::research_category_names() const {
    return localized_run(0, "#INFANTRY_WEAPONS=", "#INDUSTRIAL_TECHNOLOGY=");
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
        // Bit i selects compass_names()[i], so 5 (bits 0 and 2) gives "North + East". Zero gives
        // an empty string, and bits above 7 are ignored.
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
