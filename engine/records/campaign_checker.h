#pragma once
// The checker behind validate_campaign, shared by the files of its checks (by what they check); only
// those files include it.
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

#include "engine/records/campaign_validator.h"
#include "engine/constants.h"
#include "engine/core/pointer_numbers.h"
#include "engine/core/reference_visitor.h"
#include "engine/records/field_ranges.h"
#include "engine/records/script_authoring_checks.h"
#include "engine/records/unit_kinds.h"

namespace qz7::campaign_checks {

using namespace limits;

constexpr int32_t kNeutralControl = 9;
// Entries of the combat list: the experience ceiling, and the percentages the combat rules and the
// computer's estimates read (17 to 21).
constexpr int32_t kExperienceCeilingEntry = 12;
constexpr int32_t kFirstPercentEntry = 17;

inline std::string real_text(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

inline std::string cell(const MapPosition& p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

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

}  // namespace qz7::campaign_checks
