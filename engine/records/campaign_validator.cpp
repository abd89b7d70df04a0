#include "engine/records/campaign_validator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <concepts>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/constants.h"
#include "engine/core/pointer_numbers.h"
#include "engine/core/reference_visitor.h"
#include "engine/records/field_ranges.h"
#include "engine/records/script_authoring_checks.h"
#include "engine/records/unit_kinds.h"

namespace qz7 {
namespace {

using namespace limits;

constexpr int32_t kNeutralControl = 9;
// Entries of the combat list: the experience ceiling, and the percentages the combat rules and the
// computer's estimates read (17 to 21).
constexpr int32_t kExperienceCeilingEntry = 12;
constexpr int32_t kFirstPercentEntry = 17;

std::string real_text(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

std::string cell(const MapPosition& p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

class Checker {
public:
    explicit Checker(Campaign& c) : c_(c) {}

    std::vector<std::string> run(CampaignCheckLevel level);

    // The list: each step reports its problems; a gate stops the run when it reported any.
    struct Step {
        CampaignCheckInfo info;
        void (Checker::*run)();
        bool gate;
    };
    static const Step kSteps[];

private:
    void issue(const std::string& message) { issues_.push_back(message); }
    // What a check names is a text, or a function that makes it only for a sentence (a name built for
    // each of many values that pass would cost more than the check).
    static const std::string& text(const std::string& what) { return what; }
    template <std::invocable Naming>
    static std::string text(const Naming& what) {
        return what();
    }
    // A value outside the range the rules read it in, reported with the field's name.
    template <class What>
    void within(int64_t value, int64_t low, int64_t high, const What& what, const char* field) {
        if (value < low || value > high)
            issue(text(what) + " " + field + " " + std::to_string(value) + " is outside " + std::to_string(low) +
                  ".." + std::to_string(high));
    }
    // The same for a real, which must also be a number (neither infinite nor NaN).
    template <class What>
    void within_real(float value, float low, float high, const What& what, const char* field) {
        if (!(value >= low && value <= high))
            issue(text(what) + " " + field + " " + real_text(value) + " is outside " + real_text(low) + ".." + real_text(high));
    }
    // A range given by its two ends, each within low..high.
    void span(int32_t first, int32_t last, int32_t low, int32_t high, const std::string& what, const char* first_field,
              const char* last_field) {
        within(first, low, high, what, first_field);
        within(last, low, high, what, last_field);
        if (first > last) issue(what + " " + first_field + " is above " + last_field);
    }

    template <class T, class What>
    bool present(const Ref<T>& r, const What& what) {
        if (!r) issue(text(what) + " is missing");
        return static_cast<bool>(r);
    }
    // The rules index these arrays within the bounds; wider ones are harmless.
    template <class T>
    bool bounds(const Ref<Array<T>>& a, int32_t lower, int32_t upper, const std::string& what) {
        if (!present(a, what)) return false;
        if (a->lower() > lower || a->upper() < upper) {
            issue(what + " must cover " + std::to_string(lower) + ".." + std::to_string(upper));
            return false;
        }
        return true;
    }
    template <class T>
    static bool covers(const Ref<Array<T>>& a, int32_t lower, int32_t upper) {
        return a && a->lower() <= lower && a->upper() >= upper;
    }
    // These arrays are walked whole, so an entry beyond the bounds would be taken for a country or variable.
    template <class T>
    bool exact_bounds(const Ref<Array<T>>& a, int32_t lower, int32_t upper, const std::string& what) {
        if (!present(a, what)) return false;
        if (a->lower() != lower || a->upper() != upper) {
            issue(what + " must run from " + std::to_string(lower) + " to " + std::to_string(upper));
            return false;
        }
        return true;
    }
    static bool country_id(int32_t id) { return id >= 0 && id <= kLastCountry; }
    bool on_map(const MapPosition& p) const { return p.x >= 0 && p.y >= 0 && p.x < w_ && p.y < h_; }
    void position(const MapPosition& p, const std::string& what) {
        if (!on_map(p)) issue(what + " " + cell(p) + " is off the map");
    }
    template <class L>
    void positions(const Ref<L>& list, const std::string& what) {
        if (!present(list, what)) return;
        for (const MapPosition& p : *list) position(p, what);
    }

    template <class T>
    void layer(const Ref<Map<T>>& m, const char* name) {
        if (!present(m, name)) return;
        if (m->width() != w_ || m->height() != h_) {
            issue(std::string(name) + " is " + std::to_string(m->width()) + " x " + std::to_string(m->height()) +
                  ", the tile map " + std::to_string(w_) + " x " + std::to_string(h_));
        }
    }
    template <class T>
    void maybe_layer(const Ref<T>& r, const char* name) {
        if constexpr (requires(T& t) { t.width(); }) layer(r, name);
    }

    // Calls f(event, description) for every event of every event list of the campaign.
    template <class F>
    void for_each_listed_event(F&& f) {
        auto each = [&](const auto& list, const char* name) {
            using L = std::remove_cvref_t<decltype(*list)>;
            if constexpr (requires { typename L::value_type::element_type; }) {
                using E = typename L::value_type::element_type;
                if constexpr (std::is_base_of_v<GameEvent, E>) {
                    if (!list) return;
                    int32_t n = 0;
                    for (const auto& e : *list) {
                        const std::string what = std::string(name) + " " + std::to_string(++n) + (e ? " \"" + e->name + "\"" : "");
                        f(e, what);
                    }
                }
            }
        };
#define QZ7_EACH_EVENT_LIST(Type, f) each(c_.f, #f);
        QZ7_CAMPAIGN_RULE_REFERENCES(QZ7_EACH_EVENT_LIST)
#undef QZ7_EACH_EVENT_LIST
    }

    // Structure.
    void basics();
    void countries();
    void country(int32_t id);
    void upgrade_table(const Ref<List<Ref<Array<int32_t>>>>& list, const std::string& what);
    void research_levels(const Research& r, const std::string& what);
    void tiles();
    template <class T>
    void list_length(const Ref<List<T>>& list, int32_t length, const char* name);
    void rule_tables();
    void movement_costs();
    void seasons(const Ref<Array<Ref<Array<int32_t>>>>& a, int32_t codes, const std::string& what);
    void weather();
    void unit(const Ref<Unit>& u, const std::string& what);
    void unit_values(const Ref<Unit>& u, const std::string& what);
    void units();
    void variables(GlobalVariableStruct* v, const std::string& what);
    void link(LinkStruct* l, const std::string& what);
    void common(GameEvent& e, const std::string& what);
    void subject_list(GameEvent& e, const std::string& what);
    void media_names(GameEvent& e, const std::string& what);
    void country_conditions(const Ref<VariableConditionList>& list, const std::string& what);
    void condition_positions(const Ref<Mobilization2ConditionList>& list, const std::string& what,
                             const char* name);
    void morale_country(int32_t id, const std::string& what);
    template <class E>
    void event(E& e, const std::string& what);
    void events();
    void unlisted_scripts();
    void fallen_countries_lost_their_capital();
    void plans_gather_from_a_friendly_position();
    void declared_ranges();
    void units_in_one_place();

    // Authoring.
    void fresh_start();
    void majors();
    void opening_purses();
    void open_turn_losses();
    void capitals_in_the_war();
    void capital_resources();
    void map_frame();
    template <class E>
    void event_can_fire(E& e, const std::string& what);
    void events_can_fire();
    void computer_scripts_can_work();
    bool in_frame(int32_t x, int32_t y) const { return x == 0 || x == w_ - 1 || y == h_ - 1 || (y == 0 && x % 2 == 0); }

    Campaign& c_;
    int32_t w_ = 0;
    int32_t h_ = 0;
    bool structure_sound_ = false;
    std::set<int32_t> decisions_;
    // Script records already checked as part of a listed event.
    std::unordered_set<const Object*> checked_;
    // The variables of plans in force (or ended), which no rule tests again.
    std::unordered_set<const Object*> untested_;
    std::vector<std::string> issues_;
};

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
        if (s.gate && issues_.size() != before) break;
        if (s.info.level == CampaignCheckLevel::Structure) structure_sound_ = issues_.empty();
    }
    return issues_;
}

void Checker::basics() {
    if (!present(c_.tile_map, "tile_map")) return;
    w_ = c_.tile_map->width();
    h_ = c_.tile_map->height();
    if (w_ < 1 || h_ < 1) {
        issue("tile_map is empty");
        return;
    }
#define QZ7_CHECK_LAYER(Type, f) maybe_layer(c_.f, #f);
    QZ7_CAMPAIGN_REFERENCES(QZ7_CHECK_LAYER)
#undef QZ7_CHECK_LAYER
#define QZ7_CHECK_PRESENT(Type, f) present(c_.f, #f);
    QZ7_CAMPAIGN_RULE_REFERENCES(QZ7_CHECK_PRESENT)
#undef QZ7_CHECK_PRESENT
    exact_bounds(c_.country_array, 0, kLastCountry, "country_array");
}

void Checker::countries() {
    for (int32_t id = 0; id <= kLastCountry; ++id) country(id);
}

void Checker::country(int32_t id) {
    const std::string what = "country " + std::to_string(id);
    const Ref<Country>& k = c_.country_array->item(id);
    if (!present(k, what)) return;
    // Every check runs, so that one report names every missing part.
    const bool parts[] = {present(k->belligerence_list, what + " belligerence_list"),
                          present(k->mpp_turns_list, what + " mpp_turns_list"),
                          present(k->nm_turns_list, what + " nm_turns_list"),
                          present(k->initial_units_list, what + " initial_units_list"),
                          present(k->production_list, what + " production_list"),
                          bounds(k->production_date_array, 0, 23, what + " production_date_array"),
                          bounds(k->combat_target_info, 0, 23, what + " combat_target_info")};
    const bool complete = std::all_of(std::begin(parts), std::end(parts), [](bool b) { return b; });
    if (complete) {
        for (int32_t t = 0; t <= 23; ++t)
            present(k->combat_target_info->item(t), [&] { return what + " combat template " + std::to_string(t); });
    }
    positions(k->capitals_list, what + " capital");
    positions(k->industrial_centers_list, what + " industrial centre");
    positions(k->supply_centers_list, what + " supply centre");
    if (present(k->losses, what + " losses")) {
        const LossesStruct& l = *k->losses;
        bounds(l.unit_losses_array, 0, 23, what + " unit_losses_array");
#define QZ7_CHECK_LOSSES(f) present(l.f, what + " " #f);
        QZ7_LOSSES_LISTS(QZ7_CHECK_LOSSES)
#undef QZ7_CHECK_LOSSES
    }
    if (present(k->unit_build_info, what + " unit_build_info")) {
        const UnitBuildStruct& b = *k->unit_build_info;
        bounds(b.limit_array, 0, 23, what + " limit_array");
        bounds(b.cost_array, 0, 23, what + " cost_array");
        bounds(b.delay_array, 0, 23, what + " delay_array");
        if (bounds(b.name_array, 0, 23, what + " name_array")) {
            for (int32_t t = 0; t <= 23; ++t) present(b.name_array->item(t), [&] { return what + " unit names " + std::to_string(t); });
        }
        present(b.hq_list, what + " hq_list");
    }
    if (present(k->research, what + " research")) {
        const Research& r = *k->research;
        const std::string rw = what + " research ";
        bounds(r.cost_array, 0, 19, rw + "cost_array");
        bounds(r.level_array, 0, 19, rw + "level_array");
        const bool maxima = bounds(r.max_level_array, 0, 19, rw + "max_level_array");
        bounds(r.chit_array, 0, 19, rw + "chit_array");
        bounds(r.max_chits_array, 0, 19, rw + "max_chits_array");
        bounds(r.increment_array, 0, 19, rw + "increment_array");
        bounds(r.combat_target_values_increment_array, 0, 19, rw + "combat_target_values_increment_array");
        if (maxima) {
            // Tanks and aircraft pick their picture by these levels among six; a higher level would
            // show the next unit type's.
            for (int32_t category : {1, 2, 3, 9}) {
                if (r.max_level_array->item(category) > 5) {
                    issue(rw + "max_level_array " + std::to_string(category) + " is " +
                          std::to_string(r.max_level_array->item(category)) + "; tank and aircraft levels go up to 5");
                }
            }
            research_levels(r, rw);
        }
        upgrade_table(r.upgrade_list, rw + "upgrade_list");
        upgrade_table(r.upgrade_disable_list, rw + "upgrade_disable_list");
        if (present(r.progression_array, rw + "progression_array") && maxima) {
            int32_t highest = 0;
            for (int32_t m : *r.max_level_array) highest = std::max(highest, m);
            // Entry L + 1 is read for every level L below the maximum, and by the log at it.
            if (r.progression_array->lower() > 1 || r.progression_array->upper() < highest + 1) {
                issue(rw + "progression_array must cover 1.." + std::to_string(highest + 1) + " for level " +
                      std::to_string(highest));
            }
        }
    }
    if (present(k->diplomacy, what + " diplomacy") &&
        bounds(k->diplomacy->chit_array, 1, kLastCountry, what + " diplomatic chit_array") &&
        k->diplomacy->chit_array->item(kNeutralControl) != 0) {
        issue(what + " places diplomatic chits on the neutral control id 9");
    }
    if (id == kNeutralControl && k->mobilization != 0) issue(what + " is the neutral control and cannot mobilize");

    for (auto [value, name] : {std::pair{k->parent_id, "parent_id"}, std::pair{k->axis_parent_id, "axis_parent_id"},
                               std::pair{k->allied_parent_id, "allied_parent_id"}, std::pair{k->occupier_id, "occupier_id"}}) {
        if (!country_id(value)) issue(what + " " + name + " " + std::to_string(value) + " is not a country id");
    }
    if (k->alignment < 0 || k->alignment > 2) issue(what + " alignment " + std::to_string(k->alignment) + " is not 0, 1 or 2");
    if (k->initial_morale <= 0) issue(what + " initial_morale must be above 0");
    else within(k->initial_morale, 1, kMostMorale, what, "initial_morale");
    within(k->morale, 0, kMostMorale, what, "morale");
    within(k->mpp, -kMostMpp, kMostMpp, what, "mpp");
    within(k->mobilization, 0, kFullMobilization, what, "mobilization");
    within(k->industrial_modifier, 0, kMostIndustry, what, "industrial_modifier");
    within(k->max_occupational_efficiency, 0, kMostPercent, what, "max_occupational_efficiency");
    if (k->unit_build_info && k->unit_build_info->hq_list) {
        for (const auto& hq : *k->unit_build_info->hq_list) {
            if (hq) within(hq->rating, 0, kMostHqRating, what + " commander \"" + hq->name + "\"", "rating");
        }
    }
    if (complete) {
        for (const auto& b : *k->belligerence_list) {
            if (!b || !country_id(b->id)) issue(what + " has a war entry towards no country");
        }
    }
}

// Each category's level lies between none and its maximum; the increments are percent per level, which
// the income and the combat values multiply by the level.
void Checker::research_levels(const Research& r, const std::string& what) {
    for (int32_t j = 0; j < Research::kCategories; ++j) {
        const auto category = [&] { return what + "category " + std::to_string(j); };
        const int32_t most = r.max_level_array->item(j);
        within(most, 0, kMostResearchLevel, category, "max_level");
        if (r.level_array && r.level_array->valid_index(j))
            within(r.level_array->item(j), 0, std::max(most, 0), category, "level");
        for (auto [increments, field] : {std::pair{&r.increment_array, "increment"},
                                         std::pair{&r.combat_target_values_increment_array, "combat_increment"}}) {
            if (*increments && (*increments)->valid_index(j))
                within_real((*increments)->item(j), 0.0f, kMostIncrement, category, field);
        }
    }
}

void Checker::upgrade_table(const Ref<List<Ref<Array<int32_t>>>>& list, const std::string& what) {
    if (!present(list, what)) return;
    if (list->count() < 29) {
        issue(what + " needs 29 entries (unit types 0..20, resource types 0..7)");
        return;
    }
    // The entry that falls short is named, and only that one.
    for (const auto& a : *list) {
        if (!covers(a, 1, 3)) {
            bounds(a, 1, 3, what + " entry");
            return;
        }
    }
}

void Checker::tiles() {
    for (int32_t x = 0; x < w_; ++x) {
        for (int32_t y = 0; y < h_; ++y) {
            const Ref<Tile>& t = c_.tile_map->item(x, y);
            if (!t) {
                issue("cell " + cell({x, y}) + " has no tile");
                continue;
            }
            if (t->type_id < 1 || t->type_id > 3) issue("cell " + cell({x, y}) + " has tile type " + std::to_string(t->type_id));
            if (!country_id(t->country_id) || !country_id(t->control_id)) {
                issue("cell " + cell({x, y}) + " names a country outside 0..65");
            }
            const int32_t zone = c_.weather_map->item(x, y);
            if (zone < 0 || zone > c_.weather_zone_list->count()) {
                issue("cell " + cell({x, y}) + " is in weather zone " + std::to_string(zone) + ", which is not defined");
            }
            if (const Ref<Resource>& r = c_.resource_map->item(x, y); r && (r->id < 0 || r->id > 7)) {
                issue("cell " + cell({x, y}) + " holds a resource of type " + std::to_string(r->id));
            } else if (r) {
                within(r->edge_id, 0, kAllSides, "the resource at " + cell({x, y}), "edge_id");
                within(r->level, 0, kMostResearchLevel, "the resource at " + cell({x, y}), "level");
            }
        }
    }
}

template <class T>
void Checker::list_length(const Ref<List<T>>& list, int32_t length, const char* name) {
    if (list->count() < length) issue(std::string(name) + " needs at least " + std::to_string(length) + " entries");
    for (const auto& e : *list) {
        if constexpr (is_ref_v<T>) {
            if (!e) issue(std::string(name) + " has a missing entry");
        }
    }
}

// The movement searches add these costs up step by step and take a position again whenever a
// cheaper way reaches it; a step that costs less than nothing would let a ring of steps cheapen itself
// for ever. Terrain may be marked impassable with -1; a road takes a hundredth off its tile's cost,
// and the searches that add terrain add the -1 as well, so such a tile must cost at least one.
void Checker::movement_costs() {
    constexpr int32_t impassable = MovementCostConstants::impassable_movement_cost;
    const std::string negative = "; a movement cost must not be negative";
    for (int32_t x = 0; x < w_; ++x) {
        for (int32_t y = 0; y < h_; ++y) {
            const Ref<Tile>& t = c_.tile_map->item(x, y);
            if (!t) continue;
            const auto where = [&] { return "cell " + cell({x, y}); };
            const Ref<Terrain>& terrain = c_.terrain_map->item(x, y);
            if (t->movement_cost < 0) {
                issue(where() + " has movement cost " + std::to_string(t->movement_cost) + negative);
            } else if (terrain && terrain->movement_cost < impassable) {
                issue(where() + " has terrain of movement cost " + std::to_string(terrain->movement_cost) +
                      "; only -1, impassable, may be below 0");
            } else if (t->movement_cost == 0 && c_.road_map->item(x, y)) {
                issue(where() + " has movement cost 0 under a road; it must cost at least 1 there");
            } else if (t->movement_cost == 0 && terrain && terrain->movement_cost == impassable) {
                issue(where() + " has movement cost 0 under impassable terrain; it must cost at least 1 there");
            }
        }
    }
    int32_t entry = 0;
    for (int32_t v : *c_.movement_cost_list) {
        ++entry;
        if (v < 0) issue("movement_cost_list entry " + std::to_string(entry) + " is " + std::to_string(v) + negative);
    }
}

void Checker::rule_tables() {
    list_length(c_.movement_cost_list, 25, "movement_cost_list");
    list_length(c_.combat_list, 21, "combat_list");
    list_length(c_.terrain_defence_list, 23, "terrain_defence_list");
    list_length(c_.resource_list, 8, "resource_list");
    list_length(c_.damage_list, 7, "damage_list");
    int32_t row = 0;
    for (const auto& d : *c_.damage_list) {
        ++row;
        // A storm draws a loss between the two bounds, by a chance in percent.
        if (d && (d->min_strength_loss < 0 || d->min_strength_loss > d->max_strength_loss)) {
            issue("damage_list row " + std::to_string(row) + " needs 0 <= min_strength_loss <= max_strength_loss");
        }
        if (d) within(d->trigger, 0, kMostPercent, "damage_list row " + std::to_string(row), "trigger");
    }
    // The combat rules round what they compute from these to whole numbers.
    int32_t entry = 0;
    for (const float v : *c_.combat_list) {
        const std::string what = "combat_list entry " + std::to_string(++entry);
        if (entry == kExperienceCeilingEntry) {
            within_real(v, 0.0f, kMostExperience, what, "(the experience ceiling)");
        } else if (entry >= kFirstPercentEntry) {
            within_real(v, 0.0f, static_cast<float>(kMostPercent), what, "(a percentage)");
        } else if (!std::isfinite(v)) {
            issue(what + " " + real_text(v) + " is not a number");
        }
    }
    row = 0;
    for (const auto& r : *c_.resource_list) {
        const std::string what = "resource_list row " + std::to_string(++row);
        if (!r) continue;
        within(r->value, 0, kMostResourceValue, what, "value");
        within(r->max_strength, 0, kMostUnitStrength, what, "max_strength");
    }
    list_length(c_.reinforce_reformation_list, 24, "reinforce_reformation_list");
    const Economy& e = *c_.economy;
    // A turn of no days never moves the date on, and the count of turns left never ends.
    if (e.seasonal) {
        for (auto [days, name] : {std::pair{e.spring_length, "spring_length"}, std::pair{e.summer_length, "summer_length"},
                                  std::pair{e.fall_length, "fall_length"}, std::pair{e.winter_length, "winter_length"}}) {
            within(days, 1, kLongestTurn, "economy", name);
        }
    } else {
        within(e.turn_length, 1, kLongestTurn, "economy", "turn_length");
    }
    if (e.normalized && e.normalization_period <= 0) issue("economy normalization_period must be above 0");
}

void Checker::seasons(const Ref<Array<Ref<Array<int32_t>>>>& a, int32_t codes, const std::string& what) {
    if (!bounds(a, 1, 4, what)) return;
    for (int32_t s = a->lower(); s <= a->upper(); ++s) {
        if (s == 0) continue;
        const auto& row = a->item(s);
        if (!row || row->lower() > 0 || row->upper() < codes - 1) {
            issue(what + " row " + std::to_string(s) + " needs " + std::to_string(codes) + " percentages from 0");
        }
    }
}

void Checker::weather() {
    const int32_t zones = c_.weather_zone_list->count();
    int32_t n = 0;
    for (const auto& z : *c_.weather_zone_list) {
        const std::string what = "weather zone " + std::to_string(++n);
        if (!present(z, what)) continue;
        seasons(z->primary_seasonal_array, 3, what + " ground");
        seasons(z->secondary_seasonal_array, 4, what + " weather");
        seasons(z->sea_seasonal_array, 3, what + " sea");
        if (z->zone < 0 || z->zone > 2) issue(what + " climate " + std::to_string(z->zone) + " is not 0, 1 or 2");
        if (!present(z->adjacent_zone_list, what + " adjacent_zone_list")) continue;
        std::set<int32_t> seen;
        for (int32_t a : *z->adjacent_zone_list) {
            if (a < 1 || a > zones || a == n || !seen.insert(a).second) {
                issue(what + " lists adjacent zone " + std::to_string(a) + ", not another zone given once");
            }
        }
    }
}

void Checker::unit(const Ref<Unit>& u, const std::string& what) {
    if (u->id < 0 || u->id > 23) {
        issue(what + " has unit type " + std::to_string(u->id));
        return;
    }
    const UnitKind& kind = kUnitKinds[static_cast<size_t>(u->id)];
    if (kind.class_name != u->class_name()) {
        issue(what + " is a " + u->class_name() + "; a " + std::string(kind.name) + " is a " + std::string(kind.class_name));
    }
    if (!country_id(u->country_id) || !country_id(u->control_id)) issue(what + " names a country outside 0..65");
    unit_values(u, what);
    present(u->combat_target_info, what + " combat_target_info");
    present(u->kills, what + " kills");
    present(u->battle_honours, what + " battle_honours");
    if (auto hq = u.as<Hq>()) {
        present(hq->attached_unit_list, what + " attached_unit_list");
        present(hq->attachment_range_list, what + " attachment_range_list");
    }
}

void Checker::unit_values(const Ref<Unit>& u, const std::string& what) {
    within(u->strength, 0, kMostUnitStrength, what, "strength");
    if (auto carrier = u.as<Carrier>())
        within(carrier->carrier_strength, 0, kMostUnitStrength, what, "carrier_strength");
    within_real(u->experience, 0.0f, kMostExperience, what, "experience");
    if (!std::isfinite(u->morale)) issue(what + " morale " + real_text(u->morale) + " is not a number");
    if (auto land = u.as<LandUnit>()) within(land->hq_rating, 0, kMostHqRating, what, "hq_rating");
}

void Checker::units() {
    for (int32_t x = 0; x < w_; ++x) {
        for (int32_t y = 0; y < h_; ++y) {
            if (const Ref<Unit>& u = c_.unit_map->item(x, y)) unit(u, "the unit at " + cell({x, y}));
            if (const Ref<Unit>& u = c_.raider_map->item(x, y)) unit(u, "the raider at " + cell({x, y}));
        }
    }
    for (int32_t id = 0; id <= kLastCountry; ++id) {
        const Country& k = *c_.country_array->item(id);
        int32_t n = 0;
        for (const auto& e : *k.initial_units_list) {
            const std::string what = "country " + std::to_string(id) + " initial unit " + std::to_string(++n);
            auto u = e ? e->object.as<Unit>() : Ref<Unit>();
            if (!u) {
                issue(what + " has no unit");
                continue;
            }
            unit(u, what);
            position({e->x, e->y}, what + " at");
        }
        for (const auto& p : *k.production_list) {
            if (!p || !p->unit) issue("country " + std::to_string(id) + " has a production entry without a unit");
        }
    }
}

void Checker::variables(GlobalVariableStruct* v, const std::string& what) {
    checked_.insert(v);
    // The plans the computer makes for itself name variable 0, none: no rule tests it.
    if (v->v == 0 && untested_.count(v)) return;
    if (v->v < 1 || v->v > kGlobalVariables) issue(what + " global variable " + std::to_string(v->v) + " is not 1..10");
}

void Checker::link(LinkStruct* l, const std::string& what) {
    checked_.insert(l);
    // A link to decision 0 is no link at all.
    if (l->decision < 0 || l->decision > kDecisions) issue(what + " links decision " + std::to_string(l->decision) + ", not 0..1000");
}

void Checker::common(GameEvent& e, const std::string& what) {
    checked_.insert(&e);
    within(e.trigger, 0, kMostPercent, what, "trigger");
    if (!present(e.global_variable, what + " global_variable") || !present(e.link, what + " link")) return;
    variables(e.global_variable.get(), what);
    if (e.global_variable->min > e.global_variable->max) issue(what + " global_variable min is above max");
    link(e.link.get(), what);
    if (present(e.list, what + " list")) subject_list(e, what);
    media_names(e, what);
}

// The list holds the records of its kind, each naming countries and cells that exist.
void Checker::subject_list(GameEvent& e, const std::string& what) {
    const std::string_view expected = event_list_class(e.class_name());
    if (e.list->class_name() != expected) {
        issue(what + " list is a " + e.list->class_name() + ", not a " + std::string(expected));
        return;
    }
    if (auto cells = e.list.as<List<MapPosition>>()) positions(cells, what + " cell");
    if (auto conditions = e.list.as<Mobilization2ConditionList>()) condition_positions(conditions, what, "list");
    if (auto conditions = e.list.as<VariableConditionList>()) country_conditions(conditions, what);
    if (auto targets = e.list.as<List<Ref<SupplyEventStruct>>>()) {
        for (const auto& t : *targets) {
            if (!present(t, what + " supply target")) continue;
            position(t->map_position, what + " supply target");
            if (t->min < 0 || t->min > t->max) issue(what + " supply target loses " + std::to_string(t->min) + ".." + std::to_string(t->max));
        }
    }
    if (auto areas = e.list.as<List<Ref<StrengthEventStruct>>>()) {
        for (const auto& a : *areas) {
            if (!present(a, what + " strength area")) continue;
            position(a->map_position, what + " strength area");
            if (!country_id(a->country_id)) issue(what + " strength area names country " + std::to_string(a->country_id));
            span(a->min_distance, a->max_distance, 0, kMostDistance, what + " strength area", "min_distance",
                 "max_distance");
            if (a->min_strength_loss < 0 || a->min_strength_loss > a->max_strength_loss) {
                issue(what + " strength loss " + std::to_string(a->min_strength_loss) + ".." +
                      std::to_string(a->max_strength_loss) + " is not a range from 0 up");
            }
            if (a->min_morale_adjustment < -100 || a->min_morale_adjustment > a->max_morale_adjustment) {
                issue(what + " morale adjustment " + std::to_string(a->min_morale_adjustment) + ".." +
                      std::to_string(a->max_morale_adjustment) + " is not a range from -100 up");
            }
        }
    }
}

// Picture and sound names are looked up as files of the media folder: one plain name each.
void Checker::media_names(GameEvent& e, const std::string& what) {
    const bool victory = dynamic_cast<VictoryEvent*>(&e) != nullptr;
    auto check = [&](const std::string& field, const std::string& names, std::initializer_list<std::string_view> endings) {
        size_t start = 0;
        while (start <= names.size() && !names.empty()) {
            const size_t comma = std::min(names.find(',', start), names.size());
            std::string name = names.substr(start, comma - start);
            while (!name.empty() && name.front() == ' ') name.erase(0, 1);
            while (!name.empty() && name.back() == ' ') name.pop_back();
            std::string lower = name;
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
            const bool plain = !name.empty() && name != "." && name != ".." &&
                               name.find_first_of("/\\:") == std::string::npos && name.find("..") == std::string::npos;
            const bool typed = std::any_of(endings.begin(), endings.end(), [&](std::string_view end) {
                return lower.size() > end.size() && lower.compare(lower.size() - end.size(), end.size(), end) == 0;
            });
            if (!plain || !typed) issue(what + " " + field + " \"" + name + "\" is not a plain file name of its kind");
            start = comma + 1;
        }
    };
    if (victory) check("image", e.image, {".bmp", ".png", ".jpg"});
    else check("image", e.image, {".bmp"});
    check("sound", e.sound, {".wav"});
}

void Checker::country_conditions(const Ref<VariableConditionList>& list, const std::string& what) {
    if (!present(list, what + " country conditions")) return;
    for (const auto& k : *list) {
        if (present(k, what + " country condition") && !country_id(k->country_id)) {
            issue(what + " country condition names country " + std::to_string(k->country_id));
        }
    }
}

void Checker::condition_positions(const Ref<Mobilization2ConditionList>& list, const std::string& what,
                                  const char* name) {
    if (!present(list, what + " " + name)) return;
    int32_t n = 0;
    for (const auto& k : *list) {
        const std::string which = what + " " + name + " " + std::to_string(++n);
        if (!present(k, which)) continue;
        position(k->map_position, which);
        if (!country_id(k->country_id)) issue(which + " names country " + std::to_string(k->country_id));
        // The test draws a distance and a count between the two ends of each.
        span(k->min_distance, k->max_distance, 0, kMostDistance, which, "min_distance", "max_distance");
        span(k->min_units, k->max_units, 0, kMostUnits, which, "min_units", "max_units");
    }
}

// Morale is weighed against the initial morale, which must not be 0.
void Checker::morale_country(int32_t id, const std::string& what) {
    if (!country_id(id)) {
        issue(what + " names country " + std::to_string(id) + ", outside 0..65");
    } else if (c_.country_array && c_.country_array->item(id)->initial_morale <= 0) {
        issue(what + " weighs the morale of country " + std::to_string(id) + ", whose initial morale is not above 0");
    }
}

template <class E>
void Checker::event(E& e, const std::string& what) {
    common(e, what);
    if constexpr (requires { e.goal_position_list; }) {
        if (present(e.goal_position_list, what + " goal_position_list")) {
            if (e.goal_position_list->is_empty()) issue(what + " has no goal");
            positions(e.goal_position_list, what + " goal");
        }
        // The size search tries the sizes from max_size down to min_size.
        span(e.min_size, e.max_size, 0, kMostUnits, what, "min_size", "max_size");
    }
    if constexpr (std::is_same_v<E, PlanEvent>) {
        // The kind indexes the plan names and every rule of the computer's plans.
        within(e.id, 0, kLastPlanKind, what, "id");
        within(e.length, 0, kMostTurns, what, "length");
        within(e.build_length, 0, kMostTurns, what, "build_length");
        within(e.edge_id, 0, kAllSides, what, "edge_id");
        within(e.turns_passed, 0, kMostTurns, what, "turns_passed");
        for (auto [v, field] : {std::pair{e.start_ratio, "start_ratio"}, std::pair{e.cancel_ratio, "cancel_ratio"},
                                std::pair{e.tactical_defence, "tactical_defence"},
                                std::pair{e.tactical_threat, "tactical_threat"}}) {
            if (!std::isfinite(v)) issue(what + " " + field + " " + real_text(v) + " is not a number");
        }
    }
    if constexpr (std::is_same_v<E, ConvoyEvent>) {
        span(e.percentage, e.max_percentage, 0, kMostPercent, what, "percentage", "max_percentage");
    }
    if constexpr (std::is_same_v<E, FreeUnitEvent>) {
        within(e.land_percentage, 0, kMostPercent, what, "land_percentage");
        within(e.naval_percentage, 0, kMostPercent, what, "naval_percentage");
    }
    if constexpr (std::is_same_v<E, PartisanEvent>) within(e.range, 0, kMostDistance, what, "range");
    if constexpr (std::is_same_v<E, LoopEvent>) {
        within(e.delay, 0, kMostTurns, what, "delay");
        within(e.failed_delay, 0, kMostTurns, what, "failed_delay");
    }
    if constexpr (std::is_same_v<E, MoraleEvent>) {
        within(e.nm, -kMostMorale, kMostMorale, what, "nm");
        within(e.nm_turns, 0, kMostTurns, what, "nm_turns");
    }
    if constexpr (std::is_same_v<E, DecisionEvent>) {
        within(e.mpp, -kMostMpp, kMostMpp, what, "mpp");
        within(e.mpp_turns, 0, kMostTurns, what, "mpp_turns");
    }
    if constexpr (requires { e.unit_list; }) {
        if (e.unit_list) {
            int32_t n = 0;
            for (const auto& u : *e.unit_list) {
                if (u) unit_values(u, what + " unit_list " + std::to_string(++n));
            }
        }
    }
    if constexpr (requires { e.source_position; }) {
        position(e.source_position, what + " source");
        position(e.destination_position, what + " destination");
    }
    if constexpr (std::is_same_v<E, ConvoyEvent>) {
        // The share a convoy loses is read by the season, 1..4.
        bounds(e.season_decrease_array, 1, 4, what + " season_decrease_array");
        // The convoy's goods go to a major's purse.
        if (e.transfer_id < 1 || e.transfer_id > kLastMajor) {
            issue(what + " transfers to country " + std::to_string(e.transfer_id) + ", not a major 1..8");
        }
        if (!country_id(e.country_id)) issue(what + " names country " + std::to_string(e.country_id) + ", outside 0..65");
    }
    if constexpr (requires { e.map_position; }) {
        if constexpr (std::is_same_v<decltype(e.map_position), MapPosition>) position(e.map_position, what + " cell");
        if constexpr (std::is_same_v<decltype(e.map_position), std::optional<MapPosition>>) {
            if (e.map_position) position(*e.map_position, what + " control position");
        }
    }
    if constexpr (requires { e.mobilization->min; }) {
        if (present(e.mobilization, what + " mobilization")) {
            within(e.mobilization->min, -kFullMobilization, kFullMobilization, what + " mobilization", "min");
            within(e.mobilization->max, -kFullMobilization, kFullMobilization, what + " mobilization", "max");
        }
    }
    if constexpr (requires { e.variable_condition_list; }) country_conditions(e.variable_condition_list, what);
    if constexpr (requires { e.condition_position_list; })
        condition_positions(e.condition_position_list, what, "condition_position_list");
    if constexpr (requires { e.activate_list; }) {
        condition_positions(e.activate_list, what, "activate_list");
        condition_positions(e.cancel_list, what, "cancel_list");
    }
    if constexpr (requires { e.country_id; }) {
        if (!country_id(e.country_id)) issue(what + " names country " + std::to_string(e.country_id) + ", outside 0..65");
    }
    if constexpr (requires { e.flag_id; }) {
        if (!country_id(e.flag_id)) issue(what + " shows the flag of country " + std::to_string(e.flag_id));
    }
    if constexpr (requires { e.alignment_position; }) {
        if (present(e.alignment_position, what + " alignment_position")) position(e.alignment_position->map_position, what + " key position");
        if (e.nm != 0 && e.nm_turns == 0) morale_country(e.country_id, what);
    }
    if constexpr (requires { e.national_morale_trigger_list; }) {
        if (present(e.national_morale_trigger_list, what + " national_morale_trigger_list")) {
            for (const auto& t : *e.national_morale_trigger_list) {
                if (present(t, what + " morale trigger") && t->country_id != 0) morale_country(t->country_id, what + " morale trigger");
            }
        }
    }
    if constexpr (requires { e.source_list; }) {
        if (present(e.source_list, what + " source_list")) {
            for (const auto& k : *e.source_list) {
                if (present(k, what + " source") && k->map_position) position(*k->map_position, what + " source");
            }
        }
    }
    if constexpr (requires { e.finish_list; }) {
        if (e.finish_list) positions(e.finish_list, what + " exit");
    }
    // A territory passes with its first tile centred on and offered as the new capital.
    if constexpr (std::is_same_v<E, TerritoryEvent>) {
        if (auto l = e.list.template as<List<MapPosition>>(); l && l->is_empty()) issue(what + " lists no tile");
    }
    // Announcements that centre the map on the first subject need one.
    if constexpr (std::is_same_v<E, ResourceEvent> || std::is_same_v<E, StrengthEvent> || std::is_same_v<E, SupplyEvent>) {
        if (!e.popup.empty() && e.list && e.list->class_name() == event_list_class(e.class_name())) {
            bool empty = false;
            if (auto l = e.list.template as<List<MapPosition>>()) empty = l->is_empty();
            if (auto l = e.list.template as<List<Ref<StrengthEventStruct>>>()) empty = l->is_empty();
            if (auto l = e.list.template as<List<Ref<SupplyEventStruct>>>()) empty = l->is_empty();
            if (empty) issue(what + " has a pop-up but no position in its list to centre it on");
        }
    }
    if constexpr (std::is_same_v<E, DecisionEvent>) {
        // The question is asked in the box of the country's major; only majors 1..8 have one.
        if (country_id(e.country_id)) {
            if (const int32_t parent = c_.country_array->item(e.country_id)->parent_id; parent < 1 || parent > kLastMajor)
                issue(what + " asks country " + std::to_string(e.country_id) + ", whose parent_id " + std::to_string(parent) +
                      " is no major 1..8 with a decision box");
        }
    }
    // The computer's scripted research reads a chance per category, its diplomacy the chits of the
    // country it courts.
    if constexpr (std::is_same_v<E, ResearchEvent>) {
        if (bounds(e.research_array, 0, Research::kCategories - 1, what + " research_array")) {
            for (int32_t j = 0; j < Research::kCategories; ++j) {
                const auto& chance = e.research_array->item(j);
                if (!chance || !chance->valid_index(0))
                    issue(what + " research_array " + std::to_string(j) + " holds no chance at 0");
            }
        }
    }
    if constexpr (std::is_same_v<E, DiplomacyEvent>) {
        if (e.diplomacy_id < 1 || e.diplomacy_id > kLastCountry || e.diplomacy_id == kNeutralControl)
            issue(what + " courts country " + std::to_string(e.diplomacy_id) + ", not 1..65 but 9");
    }
    if constexpr (requires { e.decision; }) {
        if (e.decision < 1 || e.decision > kDecisions) issue(what + " decision " + std::to_string(e.decision) + " is not 1..1000");
        else if (!decisions_.insert(e.decision).second) issue(what + " decision " + std::to_string(e.decision) + " is used twice");
    }
}

void Checker::events() {
    // A plan in force was activated from its template, whose variable its activation tested, or the
    // computer made it for itself; none is activated again.
    if (c_.plan_event_list) {
        for (const Ref<PlanEvent>& p : *c_.plan_event_list)
            if (p && p->global_variable) untested_.insert(p->global_variable.get());
    }
    exact_bounds(c_.global_variables_array, 1, kGlobalVariables, "global_variables_array");
    exact_bounds(c_.decision_variables_array, 1, kDecisions, "decision_variables_array");
    present(c_.ai_script_stamp_array, "ai_script_stamp_array");
    present(c_.event_script_stamp_array, "event_script_stamp_array");
    position(c_.center_position, "center_position");
    for_each_listed_event([&](const auto& e, const std::string& what) {
        if (present(e, what)) event(*e, what);
    });
}

// Scripts reachable elsewhere (a loop circuit's event, a plan in a cell only) name variables too.
void Checker::unlisted_scripts() {
    struct Walk final : ReferenceVisitor {
        explicit Walk(size_t expected) : seen(expected) { order.reserve(expected); }
        PointerNumbers seen;
        std::vector<Object*> order;
        void add(Object* o) {
            const auto next = static_cast<uint32_t>(order.size() + 1);
            if (seen.insert(o, next) == next) order.push_back(o);
        }
        void reference(RefField& v) override {
            if (Object* target = v.object()) add(target);
        }
    } walk(expected_objects(c_));
    walk.add(&c_);
    for (size_t i = 0; i < walk.order.size(); ++i) walk.order[i]->visit_fields(walk);
    for (Object* o : walk.order) {
        if (checked_.count(o)) continue;
        // A plan left only in a cell or on a sea loop is one in force that ended.
        if (auto* p = dynamic_cast<PlanEvent*>(o); p && p->global_variable) untested_.insert(p->global_variable.get());
        if (auto* v = dynamic_cast<GlobalVariableStruct*>(o)) variables(v, "a script outside the event lists");
        if (auto* l = dynamic_cast<LinkStruct*>(o)) link(l, "a script outside the event lists");
        if (auto* d = dynamic_cast<DecisionEvent*>(o); d && (d->decision < 1 || d->decision > kDecisions)) {
            issue("the decision event \"" + d->name + "\" outside the event lists has decision " + std::to_string(d->decision) +
                  ", not 1..1000");
        }
    }
}

// A fresh campaign gives every major on a side (neither surrendered nor annexed) a capital, the place
// its supply and morale hang on. In play a major may come to the war without one (a declaration of
// war on a neutral major that holds land but no capital, or a transfer that takes its seat): the rules
// go on without the capital, and a save of that state reads.
void Checker::capitals_in_the_war() {
    for (int32_t id = 1; id <= kLastMajor; ++id) {
        const Country& k = *c_.country_array->item(id);
        if (k.alignment != 0 && !k.surrendered && !k.annexed && k.capitals_list->is_empty()) {
            issue("country " + std::to_string(id) + " is a major in the war without a capital");
        }
    }
}

// A country surrenders or is annexed when its capital falls, and the one that took it becomes its
// occupier. A fallen country that holds its own capital with no occupier never fell: the rules would
// hand its land to someone and take it back at the next end of turn.
void Checker::fallen_countries_lost_their_capital() {
    for (int32_t id = 1; id <= kLastCountry; ++id) {
        const Country& k = *c_.country_array->item(id);
        if ((!k.surrendered && !k.annexed) || k.occupier_id != 0 || k.capitals_list->is_empty()) continue;
        const MapPosition p = k.capitals_list->first();
        if (!on_map(p)) continue;
        const Ref<Tile>& t = c_.tile_map->item(p);
        if (t && t->country_id == id && t->control_id == id) {
            issue("country " + std::to_string(id) + " is " + (k.surrendered ? "surrendered" : "annexed") +
                  " but holds its own capital " + cell(p) + " and has no occupier");
        }
    }
}

// The computer's fortify and build-up plans, and the operations the sea build-ups become, gather
// units around their first friendly position, which must be on the map like every other.
void Checker::plans_gather_from_a_friendly_position() {
    for_each_listed_event([&](const auto& e, const std::string& what) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(*e)>, PlanEvent>) {
            if (!e || !e->friendly_position_list) return;
            positions(e->friendly_position_list, what + " friendly position");
            const int32_t kind = e->id;
            const bool gathers = (kind >= 1 && kind <= 7) || (kind >= 10 && kind <= 13);
            if (gathers && e->friendly_position_list->is_empty())
                issue(what + " of kind " + std::to_string(kind) + " has no friendly position");
        }
    });
}

// The whole table of ranges. A value the checks above already refused, in a sentence of their own
// about the same record, is not named twice.
void Checker::declared_ranges() {
    const size_t earlier = issues_.size();
    for (OutOfRange& o : out_of_range_values(c_)) {
        const bool told = std::any_of(issues_.begin(), issues_.begin() + static_cast<std::ptrdiff_t>(earlier),
                                      [&](const std::string& i) {
                                          if (o.record.empty() || !i.starts_with(o.record + " ")) return false;
                                          // The value as a word of its own.
                                          for (size_t at = i.find(" " + o.value); at != std::string::npos;
                                               at = i.find(" " + o.value, at + 1)) {
                                              const size_t end = at + 1 + o.value.size();
                                              if (end == i.size() || i[end] == ' ' || i[end] == ',' || i[end] == ';' || i.compare(end, 2, "..") == 0)
                                                  return true;
                                          }
                                          return false;
                                      });
        if (!told) issue(o.message);
    }
}

// A unit object stands in one place: one cell of the map, one transport's hold, one entry of a
// country's arrivals (the same unit as in play, once it arrived) or one production entry. The raider layer marks units of the map, so it is
// counted on its own. Records the design shares (a fortification template, a plan) are no units.
void Checker::units_in_one_place() {
    std::unordered_map<const Unit*, std::string> placed;
    std::unordered_map<const Unit*, std::string> raiders;
    const auto place = [&](std::unordered_map<const Unit*, std::string>& where, const Ref<Unit>& u, const std::string& what) {
        // A transport's cargo and its cargo's, as far as the chain goes.
        Ref<Unit> at = u;
        for (bool carried = false; at; carried = true) {
            const std::string here = carried ? what + " carried" : what;
            const auto [it, fresh] = where.emplace(at.get(), here);
            if (!fresh) {
                issue(here + " is the unit object already placed as " + it->second);
                return;
            }
            auto t = at.as<Transport>();
            if (!t) return;
            at = t->unit;
        }
    };
    for (int32_t y = 0; y < h_; ++y) {
        for (int32_t x = 0; x < w_; ++x) {
            if (const Ref<Unit>& u = c_.unit_map->item(x, y)) place(placed, u, "the unit at " + cell({x, y}));
            if (const Ref<Unit>& u = c_.raider_map->item(x, y)) place(raiders, u, "the raider at " + cell({x, y}));
        }
    }
    // A country's starting units arrive as themselves when it joins the war, and its list keeps them:
    // an arrival of its own may be the very unit in play, on a tile or aboard a transport, once.
    const std::unordered_map<const Unit*, std::string> in_play = placed;
    std::unordered_map<const Unit*, std::string> arrived;
    for (int32_t id = 0; id <= kLastCountry; ++id) {
        const Country& k = *c_.country_array->item(id);
        int32_t n = 0;
        for (const auto& e : *k.initial_units_list) {
            ++n;
            if (!e) continue;
            const Ref<Unit> u = e->object.as<Unit>();
            const std::string what = "country " + std::to_string(id) + " initial unit " + std::to_string(n);
            if (!u || u->country_id != id || !in_play.count(u.get())) {
                place(placed, u, what);
                continue;
            }
            const auto [it, fresh] = arrived.emplace(u.get(), what);
            if (!fresh) issue(what + " is the unit object already listed as " + it->second);
        }
    }
    for (int32_t id = 0; id <= kLastCountry; ++id) {
        const Country& k = *c_.country_array->item(id);
        int32_t n = 0;
        for (const auto& p : *k.production_list) {
            ++n;
            if (p) place(placed, p->unit, "country " + std::to_string(id) + " production entry " + std::to_string(n));
        }
    }
}

void Checker::fresh_start() {
    if (c_.date != c_.start_date) issue("date must equal start_date in a fresh campaign");
    if (!(c_.start_date < c_.end_date)) issue("end_date must come after start_date");
    if (c_.season != Campaign::season_of(c_.date)) issue("season does not match date");
    if (c_.t) issue("flag t is set: the computer side would never end its turn");
}

void Checker::majors() {
    for (int32_t id = 1; id <= kLastMajor; ++id) {
        const Country& k = *c_.country_array->item(id);
        if (k.parent_id != id) issue("country " + std::to_string(id) + " is a major; its parent_id must be itself");
    }
}

// The rules may leave a purse below nothing in play (a convoy's sender, a resource upgraded for
// another country's price), but a campaign starts with what a country has saved.
void Checker::opening_purses() {
    for (int32_t id = 0; id <= kLastCountry; ++id) {
        const int32_t mpp = c_.country_array->item(id)->mpp;
        if (mpp < 0) issue("country " + std::to_string(id) + " mpp " + std::to_string(mpp) + " is below 0: a campaign starts with 0..9999");
    }
}

void Checker::open_turn_losses() {
    for (int32_t id = 0; id <= kLastCountry; ++id) {
        const LossesStruct& l = *c_.country_array->item(id)->losses;
        const std::string what = "country " + std::to_string(id);
#define QZ7_CHECK_OPEN_TURN(f) \
    if (l.f->count() != 1) issue(what + " " #f " must hold the one entry of the open turn");
        QZ7_LOSSES_LISTS(QZ7_CHECK_OPEN_TURN)
#undef QZ7_CHECK_OPEN_TURN
    }
}

void Checker::capital_resources() {
    for (int32_t id = 0; id <= kLastCountry; ++id) {
        const Country& k = *c_.country_array->item(id);
        if (k.capitals_list->is_empty()) continue;
        const MapPosition p = k.capitals_list->first();
        const auto& r = c_.resource_map->item(p);
        if (!r || r->id != 5) issue("country " + std::to_string(id) + " capital " + cell(p) + " holds no capital resource");
    }
}

void Checker::map_frame() {
    for (int32_t x = 0; x < w_; ++x) {
        for (int32_t y = 0; y < h_; ++y) {
            const Tile& t = *c_.tile_map->item(x, y);
            const Ref<Unit>& u = c_.unit_map->item(x, y);
            const Ref<Resource>& r = c_.resource_map->item(x, y);
            if (in_frame(x, y) && (t.type_id != 2 || u || r)) {
                issue("cell " + cell({x, y}) + " is in the map frame and must be plain sea");
            }
            if (u && ((u->type_id == 1 && t.type_id == 2) || (u->type_id == 2 && t.type_id == 1))) {
                issue("the unit at " + cell({x, y}) + " stands on the wrong surface");
            }
            if (auto tr = u.as<Transport>(); tr && !tr->unit) issue("the transport at " + cell({x, y}) + " carries no unit");
            if (r && r->id < c_.resource_list->count() && r->strength > c_.resource_list->i_th(r->id + 1)->max_strength) {
                issue("the resource at " + cell({x, y}) + " is stronger than its type allows");
            }
        }
    }
}

// Lists of which one entry must hold before the event can fire: an empty one never fires.
template <class E>
void Checker::event_can_fire(E& e, const std::string& what) {
    constexpr bool any_of_list = std::is_same_v<E, BelligerenceEvent> || std::is_same_v<E, UnitEvent> ||
                                 std::is_same_v<E, MoraleEvent> || std::is_same_v<E, PopupEvent> ||
                                 std::is_same_v<E, DecisionEvent> || std::is_same_v<E, Mobilization2Event>;
    if constexpr (any_of_list) {
        auto conditions = e.list.template as<Mobilization2ConditionList>();
        if (!conditions || conditions->is_empty()) issue(what + " has an empty condition list and can never fire");
    }
    if constexpr (requires { e.activate_list; }) {
        if (!e.activate_list || e.activate_list->is_empty()) issue(what + " has no activation condition and can never fire");
    }
    if constexpr (requires { e.condition_position_list; }) {
        if (!e.condition_position_list || e.condition_position_list->is_empty()) {
            issue(what + " has an empty condition_position_list and can never fire");
        }
    }
    if constexpr (std::is_same_v<E, ConvoyEvent>) {
        for (const MapPosition& p : {e.source_position, e.destination_position}) {
            const auto& r = c_.resource_map->item(p);
            if (!r || r->id != 0) issue(what + " convoy end " + cell(p) + " holds no port");
        }
    }
}

void Checker::events_can_fire() {
    for_each_listed_event([&](const auto& e, const std::string& what) { event_can_fire(*e, what); });
}

// The computer's scripts: values the rules accept but that keep a script from doing its work.
void Checker::computer_scripts_can_work() {
    for (std::string& i : computer_script_issues(c_)) issue(i);
}

}  // namespace

std::span<const CampaignCheckInfo> campaign_check_list() {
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
