/*
 * Runs the table of campaign checks in order and returns the problems found as sentences.
 * validate_campaign makes a Checker for one campaign and calls run, which walks kSteps, calls each
 * check through its member pointer and tells whether it failed by whether issues_ grew.
 * campaign_check_list copies its entries from the same table, so a tool that reports the checks
 * shows the order that run follows.
 */
#include "engine/records/campaign_validator.h"

// The list of campaign checks in the order they run. Each check lives in the file named by what it
// looks at: campaign_structure_checks.cpp, campaign_place_checks.cpp, campaign_script_checks.cpp and
// fresh_campaign_checks.cpp (the rules of a fresh campaign).
#include "engine/records/campaign_checker.h"

namespace qz7 {
namespace campaign_checks {

// Each row holds the reported name and level, the check to call and the gate flag. Keep the
// structure rows ahead of the first authoring row: run leaves the loop at that row when only
// structure is wanted, so a structure row placed after it would be skipped.
const Checker::Step Checker::kSteps[] = {
    {{"map, layers and lists present", CampaignCheckLevel::Structure}, &Checker::basics, true},
    {{"countries 0..65 complete", CampaignCheckLevel::Structure}, &Checker::countries, true},
    {{"tiles, owners and weather zones of the cells", CampaignCheckLevel::Structure}, &Checker::tiles, false},
    {{"rule tables and turn lengths", CampaignCheckLevel::Structure}, &Checker::rule_tables, false},
    {{"no step cheaper than free", CampaignCheckLevel::Structure}, &Checker::movement_costs, false},
    {{"weather zones", CampaignCheckLevel::Structure}, &Checker::weather, false},
    {{"units on the map and in waiting", CampaignCheckLevel::Structure}, &Checker::units, false},
    {{"events and their variables", CampaignCheckLevel::Structure}, &Checker::events, false},
    {{"variables of scripts outside the event lists", CampaignCheckLevel::Structure}, &Checker::unlisted_scripts, false},
    {{"no country fallen while it holds its own capital", CampaignCheckLevel::Structure},
     &Checker::fallen_countries_lost_their_capital, false},
    {{"plans that gather by a friendly position name one", CampaignCheckLevel::Structure},
     &Checker::plans_gather_from_a_friendly_position, false},
    {{"every number within its declared range", CampaignCheckLevel::Structure}, &Checker::declared_ranges, false},
    {{"each unit in one place", CampaignCheckLevel::Structure}, &Checker::units_in_one_place, false},
    {{"starts on its first date", CampaignCheckLevel::Authoring}, &Checker::fresh_start, false},
    {{"majors are their own parents", CampaignCheckLevel::Authoring}, &Checker::majors, false},
    {{"no country starts in debt", CampaignCheckLevel::Authoring}, &Checker::opening_purses, false},
    {{"losses hold the open turn", CampaignCheckLevel::Authoring}, &Checker::open_turn_losses, false},
    {{"a capital for every major in the war", CampaignCheckLevel::Authoring}, &Checker::capitals_in_the_war, false},
    {{"capitals hold capital resources", CampaignCheckLevel::Authoring}, &Checker::capital_resources, false},
    {{"map frame, surfaces and resource strengths", CampaignCheckLevel::Authoring}, &Checker::map_frame, false},
    {{"every event can fire", CampaignCheckLevel::Authoring}, &Checker::events_can_fire, false},
    {{"the computer's scripts can do their work", CampaignCheckLevel::Authoring}, &Checker::computer_scripts_can_work, false},
};

std::vector<std::string> Checker::run(CampaignCheckLevel level) {
    for (const Step& s : kSteps) {
        // Authoring checks read the campaign freely, so they need a sound structure.
        if (s.info.level == CampaignCheckLevel::Authoring && (level != CampaignCheckLevel::Authoring || !structure_sound_)) break;
        const size_t before = issues_.size();
        (this->*s.run)();
        // Only growth during this step counts. A failed gate ends the run at once, while a failed
        // step without the flag lets the next ones go on, so one run can report the problems of
        // several checks.
        if (s.gate && issues_.size() != before) break;
        // Taken again after each structure step from the whole of issues_, so a problem found by
        // an early step still counts at the first authoring row. Authoring steps leave the flag
        // alone, and so a problem in one of them does not stop the rest.
        if (s.info.level == CampaignCheckLevel::Structure) structure_sound_ = issues_.empty();
    }
    return issues_;
}

}  // namespace campaign_checks

using campaign_checks::Checker;

std::span<const CampaignCheckInfo> campaign_check_list() {
    // Built on the first call and kept until the program ends, so the returned span stays valid.
    // The copy is needed because in kSteps each info sits beside a member pointer and a flag, and
    // a span needs the infos next to each other.
    static const std::vector<CampaignCheckInfo> list = [] {
        std::vector<CampaignCheckInfo> l;
        for (const auto& s : Checker::kSteps) l.push_back(s.info);
        return l;
    }();
    return list;
}

std::vector<std::string> validate_campaign(Campaign& campaign, CampaignCheckLevel level) {
    return Checker(campaign).run(level);
}

}  // namespace qz7
