// The authoring rules of a fresh campaign, which the compiler holds a source to and a saved game in
// play need not keep.
#include "engine/records/campaign_checker.h"

namespace qz7::campaign_checks {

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

}  // namespace qz7::campaign_checks
