#include "engine/store/graph_checks.h"

#include "engine/records/campaign.h"
#include "engine/records/campaign_validator.h"
#include "engine/records/kept_slots.h"
#include "engine/records/saved_game.h"
#include "engine/store/saved_game_checks.h"

namespace qz7 {

const GraphChecks& GraphChecks::instance() {
    static const GraphChecks checks = [] {
        GraphChecks c;
        register_graph_checks(c);
        return c;
    }();
    return checks;
}

void GraphChecks::add(std::string_view root_class, Check check) { checks_.emplace(std::string(root_class), check); }

std::vector<std::string> GraphChecks::problems(Object& root) const {
    auto [first, last] = checks_.equal_range(std::string_view(root.class_name()));
    for (auto it = first; it != last; ++it) {
        if (auto found = it->second(root); !found.empty()) return found;
    }
    return {};
}

void register_graph_checks(GraphChecks& checks) {
    // What the rules take for granted about a campaign, so that a file breaking it is refused on reading
    // instead of failing (or indexing out of range) somewhere in the middle of a turn. The authoring
    // checks stay with the compiler: a saved state may be past its first date or hold land at the edge.
    checks.add(Campaign::kClassName, [](Object& root) {
        return validate_campaign(static_cast<Campaign&>(root), CampaignCheckLevel::Structure);
    });
    // A tile belongs to one cell: its owner and controller change with that cell alone.
    checks.add(Campaign::kClassName, [](Object& root) { return shared_tile_problems(static_cast<Campaign&>(root)); });
    // A saved game's campaign is held to the same, and it must have one, with its options; then the
    // record's own part (engine/store/saved_game_checks.h).
    checks.add(SavedGame::kClassName, [](Object& root) -> std::vector<std::string> {
        auto& saved = static_cast<SavedGame&>(root);
        if (!saved.campaign) return {"the saved game holds no campaign"};
        if (!saved.options) return {"the saved game holds no options"};
        auto problems = validate_campaign(*saved.campaign, CampaignCheckLevel::Structure);
        if (!problems.empty()) return problems;
        return saved_game_problems(saved);
    });
    // Its kept state holds what the rules index, for the campaign it goes with (kept_slots.h).
    checks.add(SavedGame::kClassName, [](Object& root) { return kept_state_problems(static_cast<SavedGame&>(root)); });
}

}  // namespace qz7
