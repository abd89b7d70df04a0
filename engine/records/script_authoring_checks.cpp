/*
 * Walks a campaign's computer script lists and returns one sentence for each value that would
 * leave a script idle or misdirected; the campaign itself is only read. run() takes the lists in a
 * fixed order, each() numbers and labels their entries, and the event's type selects the check()
 * overload. Those overloads share the country, activation and friendly-position tests before
 * adding their own. Findings collect in issues_ in the order met. The campaign's structure must
 * already be sound, because the map, the country array and a country's place lists are
 * dereferenced without a null test.
 */
#include "engine/records/script_authoring_checks.h"

#include <algorithm>

namespace qz7 {
namespace {

// Inclusive upper bound. Besides the range test in acting_country(), it guards the lookups into
// country_array.
constexpr int32_t kScriptLastCountry = 65;
constexpr int32_t kNeutralControlId = 9;
constexpr int32_t kSeaTile = 2;
constexpr int32_t kCoastTile = 3;

std::string at_cell(const MapPosition& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

class ScriptChecks {
  public:
    explicit ScriptChecks(const Campaign& c) : c_(c) {}

    // Good for one call per object: the findings are moved out of issues_ rather than copied.
    std::vector<std::string> run() {
// Passes the member and its own spelling, so the list name in a message stays the same as the
// field name.
#define QZ7_SCRIPT_LIST(f) each(c_.f, #f);
        QZ7_SCRIPT_LIST(master_plan_event_list)
        QZ7_SCRIPT_LIST(master_garrison_event_list)
        QZ7_SCRIPT_LIST(master_fortification_event_list)
        QZ7_SCRIPT_LIST(master_offensive_event_list)
        QZ7_SCRIPT_LIST(master_amphibious_event_list)
        QZ7_SCRIPT_LIST(master_transport_event_list)
        QZ7_SCRIPT_LIST(master_amphibious_minor_event_list)
        QZ7_SCRIPT_LIST(master_transport_minor_event_list)
        QZ7_SCRIPT_LIST(master_fleet_event_list)
        QZ7_SCRIPT_LIST(master_purchase_event_list)
        QZ7_SCRIPT_LIST(master_diplomacy_event_list)
        QZ7_SCRIPT_LIST(master_research_event_list)
#undef QZ7_SCRIPT_LIST
        return std::move(issues_);
    }

  private:
    template <class E>
    void each(const Ref<List<Ref<E>>>& list, const char* name) {
        if (!list) return;
        int32_t n = 0;
        for (const Ref<E>& e : *list) {
            // Counted before the null test, so an empty slot still takes a number: with slot 2
            // null, the third entry is reported as 3, its place in the list.
            ++n;
            if (e) check(*e, std::string(name) + " " + std::to_string(n) + " \"" + e->name + "\"");
        }
    }

    void issue(const std::string& s) {
        issues_.push_back(s);
    }
    // Cells off the map are the structure checks' to report.
    bool on_map(const MapPosition& p) const {
        return p.x >= 0 && p.y >= 0 && p.x < c_.tile_map->width() && p.y < c_.tile_map->height();
    }
    // Off the map this is false while on_water() is true. Callers report on a true at_sea() or a
    // false on_water(), so both stay silent about such a cell, and item(p) is read only after the
    // bounds test.
    bool at_sea(const MapPosition& p) const {
        return on_map(p) && c_.tile_map->item(p)->type_id == kSeaTile;
    }
    // Sea, or a coast cell (land and water), where ships come alongside.
    bool on_water(const MapPosition& p) const {
        return !on_map(p) || c_.tile_map->item(p)->type_id == kSeaTile ||
               c_.tile_map->item(p)->type_id == kCoastTile;
    }

    // Scripts act for a country that can hold units and money: a major or a minor, never the
    // neutral control (9) or no country (0).
    void acting_country(int32_t id, const std::string& what) {
        // So 8, 10 and 65 pass, while 0, 9 and 66 are reported. The caller carries on after a
        // finding, so later tests must cope with a bad id themselves.
        if (id < 1 || id > kScriptLastCountry || id == kNeutralControlId) {
            issue(what + " country_id " + std::to_string(id) +
                  " is not a major 1..8 or a minor 10..65: a script acts for a country");
        }
    }

    // The activation test draws a count between min_units and max_units (never below 0, which the
    // structure checks refuse): above 0 it counts the units of a side, which only the Axis (1) and the
    // Allies (2) have.
    void activation(const Ref<Mobilization2ConditionList>& list, const std::string& what) {
        if (!list) return;
        int32_t n = 0;
        for (const auto& a : *list) {
            ++n;
            if (!a) continue;
            const std::string which = what + " activation condition " + std::to_string(n);
            // min_units 3 with alignment 0 is reported; min_units 0 with alignment 0 is not, since
            // that condition may draw a count of 0.
            if (a->min_units > 0 && a->alignment != 1 && a->alignment != 2) {
                issue(which + " can never be met: it counts units of alignment " +
                      std::to_string(a->alignment) + ", and only the Axis (1) and the Allies (2) have units");
            }
        }
    }

    // Reports each sea cell separately, so a list with two of them yields two issues. Coast cells
    // pass.
    void friendly_positions(const Ref<List<MapPosition>>& list, const std::string& what) {
        if (!list) return;
        for (const MapPosition& p : *list) {
            if (at_sea(p)) {
                issue(what + " friendly position " + at_cell(p) +
                      " is at sea: a sea cell is never held, so the script would never pass its test");
            }
        }
    }

    // The tests below are independent of each other, so one plan can produce several issues.
    void check(const PlanEvent& e, const std::string& what) {
        acting_country(e.country_id, what);
        activation(e.activate_list, what);
        friendly_positions(e.friendly_position_list, what);
        const int32_t kind = e.id;
        // The upkeep removes these kinds once turns_passed reaches length: below 1 a garrison goes in
        // the first plan pass after it activated, an operation in the pass after it matured.
        if (kind != 1 && e.length < 1) {
            issue(what + " of kind " + std::to_string(kind) + " has length " + std::to_string(e.length) +
                  ": below 1 the plan is removed in the first plan pass after it starts");
        }
        // The landing cell is the last goal, whereas the offensive and transport tests further
        // down look at the first one. Emptiness is tested before last() is called.
        const bool lands = kind == 3 || kind == 5 || kind == 10 || kind == 12;
        if (lands && e.goal_position_list && !e.goal_position_list->is_empty() &&
            !on_water(e.goal_position_list->last())) {
            issue(what + " of kind " + std::to_string(kind) + " lands at " +
                  at_cell(e.goal_position_list->last()) +
                  ", which is not on water: an amphibious plan's last goal is where its ships put the troops "
                  "ashore");
        }
        // Null stands for a missing or empty goal list. The pointer refers into that list, which
        // must stay unchanged while it is used.
        const MapPosition* goal =
            e.goal_position_list && !e.goal_position_list->is_empty() ? &e.goal_position_list->first() : nullptr;
        // An offensive takes a place on land; a fleet sails only on water, between its waypoints and to its
        // goal; a transport puts its troops ashore at its goal, a cell of land and water.
        const bool offensive = kind == 2 || kind == 8;
        const bool fleet = kind == 7 || kind == 14;
        const bool transport = kind == 4 || kind == 6 || kind == 11 || kind == 13;
        // Only a pure sea tile is refused, so an offensive may aim at a coast cell.
        if (offensive && goal && at_sea(*goal)) {
            issue(what + " of kind " + std::to_string(kind) + " has its goal " + at_cell(*goal) +
                  " at sea: an offensive takes a place on land");
        }
        // Looks at every waypoint, not just the goal, but stops at the first dry cell so that a
        // plan gets at most one such issue.
        if (fleet && e.goal_position_list) {
            for (const MapPosition& p : *e.goal_position_list) {
                if (!on_water(p)) {
                    issue(what + " of kind " + std::to_string(kind) + " sails to " + at_cell(p) +
                          ", which is not on water: a fleet keeps to the sea");
                    break;
                }
            }
        }
        // Stricter than on_water(): open sea is reported as well as dry land. The explicit
        // on_map() test keeps the tile lookup within bounds.
        if (transport && goal && on_map(*goal) && c_.tile_map->item(*goal)->type_id != kCoastTile) {
            issue(what + " of kind " + std::to_string(kind) + " sails to " + at_cell(*goal) +
                  ", which is no coast: a transport puts its troops ashore at a cell of land and water");
        }
        if (kind == 1 && e.edge_id == 0) {
            issue(what +
                  " fortifies no side (edge_id 0): its engineers would finish a fortification that faces "
                  "nothing");
        }
        if (e.steal < 0 || e.steal > 3) {
            issue(what + " steal " + std::to_string(e.steal) +
                  " is outside 0..3 (none, offensive units, defensive units, both)");
        }
        // Applied whatever the kind: 0, 16 and 20 pass, 15 and 21 are reported.
        if (e.unit_id != 0 && (e.unit_id < 16 || e.unit_id > 20)) {
            issue(what + " unit_id " + std::to_string(e.unit_id) +
                  " is neither 0 (any warship) nor a warship type 16..20: a fleet plan gathers warships");
        }
    }

    void check(const PurchaseEvent& e, const std::string& what) {
        acting_country(e.country_id, what);
        activation(e.activate_list, what);
        friendly_positions(e.friendly_position_list, what);
        // acting_country() has already reported such an id; returning here keeps it from indexing
        // country_array. Id 9 is within the range, so it is reported and still has its destination
        // checked.
        if (e.country_id < 1 || e.country_id > kScriptLastCountry) return;
        const Country& k = *c_.country_array->item(e.country_id);
        const MapPosition p = e.map_position;
        // Only the first entry of the capitals list counts as the capital, while any entry of the
        // industrial centres will do.
        const bool capital = !k.capitals_list->is_empty() && k.capitals_list->first() == p;
        const bool centre = std::find(k.industrial_centers_list->begin(), k.industrial_centers_list->end(),
                                      p) != k.industrial_centers_list->end();
        if (!capital && !centre) {
            issue(what + " delivers to " + at_cell(p) +
                  ", neither the capital nor an industrial centre of country " +
                  std::to_string(e.country_id) + ": the purchase would arrive without that destination");
        }
    }

    void check(const DiplomacyEvent& e, const std::string& what) {
        acting_country(e.country_id, what);
        activation(e.activate_list, what);
        friendly_positions(e.friendly_position_list, what);
        // A target outside the countries is a structure fault, refused before these checks run.
        if (e.diplomacy_id == e.country_id) {
            issue(what + " diplomacy_id " + std::to_string(e.diplomacy_id) +
                  " is the investing country itself");
        }
    }

    void check(const ResearchEvent& e, const std::string& what) {
        acting_country(e.country_id, what);
        activation(e.activate_list, what);
        friendly_positions(e.friendly_position_list, what);
        // The same index guard as for purchases. Without a research array there is nothing to
        // compare.
        if (e.country_id < 1 || e.country_id > kScriptLastCountry || !e.research_array) return;
        const Ref<Research>& r = c_.country_array->item(e.country_id)->research;
        if (!r || !r->cost_array) return;
        // A chit dearer than the funding ceiling is never bought, however long the script runs.
        for (int32_t j = 0; j < Research::kCategories; ++j) {
            // Either array may be shorter than kCategories; a category missing from one of them is
            // skipped.
            if (!e.research_array->valid_index(j) || !r->cost_array->valid_index(j)) continue;
            const Ref<Array<int32_t>>& chance = e.research_array->item(j);
            // A zero in the first slot means the category is not examined, so its price does not
            // matter.
            if (!chance || !chance->valid_index(0) || chance->item(0) == 0) continue;
            const int32_t price = r->cost_array->item(j);
            // The comparison is strict: with max_mpp 100, a chit of 100 passes and one of 101 is
            // reported.
            if (price > r->max_mpp) {
                issue(what + " studies category " + std::to_string(j) + ", whose chit of " + std::to_string(price) +
                      " MPP is above the funding ceiling max_mpp " + std::to_string(r->max_mpp) +
                      " of country " + std::to_string(e.country_id) + ": it is never bought");
            }
        }
    }

    // Borrowed, not owned: the campaign must outlive this object.
    const Campaign& c_;
    std::vector<std::string> issues_;
};

}  // namespace

// The checker is a temporary that lives until the return value has been built, so no state carries
// over between calls.
std::vector<std::string> computer_script_issues(const Campaign& campaign) {
    return ScriptChecks(campaign).run();
}

}  // namespace qz7
