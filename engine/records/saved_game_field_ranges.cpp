// The ranges of the records of the turn and of saved games, and of the options.
#include "engine/records/field_range_table.h"

#include "engine/core/random.h"
#include "engine/records/kept_slots.h"
#include "engine/records/options.h"
#include "engine/records/small_records.h"

namespace qz7::field_range_table {

namespace {

// The numbers of the kept slots themselves, each under its slot's name: the lengths of the lists and
// of the paths they hold, the arrays' bounds by their shapes, and what the lists of numbers count. The
// grids are left out (the rules' own sums, sized by the slot checks), and so are the campaign and the
// options, which are the record's own.
std::vector<FieldRange> kept_slot_ranges() {
    static std::deque<std::string> names;
    const auto named = [](std::string_view slot, const char* part) -> std::string_view {
        names.push_back(std::string(slot) + "." + part);
        return names.back();
    };
    // What the lists of numbers hold: indices into the active convoys, the decisions run, the craft a
    // landing waits for, countries.
    const std::pair<std::string_view, FieldRange> numbers[] = {
        {"sub_to_be_moved_convoy_list", {"", 1, kMostEntries}},
        {"maxed_out_convoy_list", {"", 1, kMostEntries}},
        {"end_of_turn_decision_events_run", {"", 1, kDecisions}},
        {"plan_size_list", {"", 0, kMostUnits}},
        {"surrender_list", {"", 0, kLastCountry}},
    };
    std::vector<FieldRange> out;
    for (const auto slots : {kept_game_slots(), kept_window_slots()})
        for (const KeptSlot& slot : slots) {
            if (slot.shape == KeptShape::map || slot.name == "campaign" || slot.name == "options") continue;
            if (slot.shape == KeptShape::free) {
                out.push_back(entries(named(slot.name, "count")));
            } else {
                const int32_t upper = slot.shape == KeptShape::countries ? kLastCountry : kLastMajor;
                out.push_back({named(slot.name, "lower"), 1, 1});
                out.push_back({named(slot.name, "count"), static_cast<double>(upper), static_cast<double>(upper)});
            }
            if (slot.contents == KeptContents::position_lists) out.push_back(entries(named(slot.name, "item.count")));
            for (const auto& [list, range] : numbers)
                if (list == slot.name) out.push_back({named(slot.name, "item"), range.low, range.high});
        }
    return out;
}

}  // namespace

void add_saved_game_ranges(const RangeAdder& add) {
    // Records of the turn and of saved games, which a campaign's untyped slots could name.
    add("MAP_PATH_POSITION", "", {{"x", 0, kMostMapSide - 1}, {"y", 0, kMostMapSide - 1}, {"distance", 0, kMostEntries}});
    add("MAP_EDGE", "", {{"weight", 0, kMostEntries}});
    add("RAIDER_EDGE", "", {});
    add("REPLAY_STRUCT", "",
        joined({lists({"list"}),
                {{"value_1", -kMostEntries, kMostEntries}, {"value_2", -kMostEntries, kMostEntries},
                 {"value_3", -kMostEntries, kMostEntries}, {"value_4", -kMostEntries, kMostEntries}, {"type", 0, 99},
                 country("country_id")}}));
    add("PRODUCTION_STRUCT", "", {});
    add("NORMALIZATION_STRUCT", "", {{"level", 0, kMostResearchLevel}, {"intelligence", 0, kMostResearchLevel}});
    add("CONVOY_ENTRY", "", {country("country_id"), country("transfer_id"), {"x", 0, kMostMapSide - 1},
                             {"y", 0, kMostMapSide - 1}});
    {
        std::vector<FieldRange> m;
        std::vector<FieldRange> r;
#define QZ7_STRENGTH_RANGE(f) m.push_back({#f, 0, kMostEntries});
#define QZ7_RESOURCE_COUNT_RANGE(f) r.push_back({#f, 0, kMostEntries});
        QZ7_MILITARY_STRENGTH_FIELDS(QZ7_STRENGTH_RANGE)
        QZ7_RESOURCE_DATA_FIELDS(QZ7_RESOURCE_COUNT_RANGE)
#undef QZ7_STRENGTH_RANGE
#undef QZ7_RESOURCE_COUNT_RANGE
        add("MILITARY_STRENGTH_STRUCT", "", m);
        add("RESOURCE_DATA", "", r);
    }
    add("VERIFICATION", "", {{"size", 0, 0x7fffffff}, {"date_stamp", -0x7fffffff, 0x7fffffff}});
    add("SPRITE", "", {{"width", 0, 65535}, {"height", 0, 65535}, {"source_x", 0, 65535}, {"source_y", 0, 65535}});
    // The options as the side dialog, the settings and the campaign's flags set them.
    add("OPTIONS", "", {{"difficulty", Options::kLowestDifficulty, Options::kHighestDifficulty},
                        {"computer_experience_bonus", 0, Options::kMostComputerExperienceBonus}});
    add("SAVED_GAME", "",
        joined({lists({"losses_summary_list", "activity_summary_list", "research_summary_list", "victory_summary_list",
                       "replay_list"}),
                {{"reloads_count", 0, 0x7fffffff}}}));
    add("TIME", "", {{"hour", 0, 23}, {"minute", 0, 59}, {"second", 0, 59}});
    // The computer's weighing of a major's units by kind: sums of strengths and factors, any finite value.
    add("OFFENSIVE_DEFENSIVE_POWER_STRUCT", "",
        {{"land", -kMostQuotient, kMostQuotient}, {"air", -kMostQuotient, kMostQuotient},
         {"naval", -kMostQuotient, kMostQuotient}});
    // What a saved game keeps outside its campaign. The load holds the view and the game menu's page to
    // the map and the menu it comes to; here they are held to what any map or menu could take.
    add("SAVED_GAME_STATE", "",
        joined({lists({"game_references", "window_references", "game_reference_names", "window_reference_names",
                       "missed_splash_texts", "old_losses_summary_texts",
                       "old_activity_summary_texts", "old_research_summary_texts", "losses_summary_countries",
                       "activity_summary_countries", "research_summary_countries", "missed_splash_countries",
                       "old_losses_summary_countries", "old_activity_summary_countries",
                       "old_research_summary_countries", "game_menu_button_states", "convoy_mpp_sent_array",
                       "convoy_mpp_lost_array"}),
                {entries("game_references.item.count"), entries("window_references.item.count"),
                 country("losses_summary_countries.item"), country("activity_summary_countries.item"),
                 country("research_summary_countries.item"), country("missed_splash_countries.item"),
                 country("old_losses_summary_countries.item"), country("old_activity_summary_countries.item"),
                 country("old_research_summary_countries.item"),
                 // The random stream's value is a residue of its modulus other than 0; the draws taken are
                 // a 64-bit count in two halves, the low one any 32 bits.
                 {"random_value", 1, static_cast<double>(RandomGenerator::kModulus - 1)}, {"random_steps_low", -2147483648.0, 2147483647},
                 {"random_steps_high", 0, 2147483647}, {"combat_mode", 0, kMostEntries},
                 // A layout newer than the program's is refused by the kept state's own checks, by name.
                 {"kept_layout", 0, 2147483647},
                 {"attacker_type_value", -kMostQuotient, kMostQuotient},
                 {"defender_type_value", -kMostQuotient, kMostQuotient}, {"map_offset_x", 0, kMostMapSide - 1},
                 {"map_offset_y", 0, kMostMapSide - 1}, {"game_menu_buttons_offset", 0, 5},
                 {"last_game_menu_buttons_offset", 0, 5}, {"unit_controlled_movement_weight", 0, 1 << 20},
                 {"game_menu_button_states.lower", 0, 1}, {"game_menu_button_states.item", 0, 99},
                 {"convoy_mpp_sent_array.lower", 0, 1}, {"convoy_mpp_sent_array.item", 0, kMostCost},
                 {"convoy_mpp_lost_array.lower", 0, 1}, {"convoy_mpp_lost_array.item", 0, kMostCost}},
                kept_slot_ranges()}));
}

}  // namespace qz7::field_range_table
