// The events and the computer's scripts: their variables, links, subject lists, media names and
// values, and the scripts reachable outside the event lists.
#include "engine/records/campaign_checker.h"

#include <cstring>

namespace qz7::campaign_checks {

void Checker::variables(GlobalVariableStruct* v, const std::string& what) {
    // The record is marked before the early return, so a plan's variable 0 also counts as seen and
    // unlisted_scripts() does not take it up a second time as a script outside the lists.
    checked_.insert(v);
    // The plans the computer makes for itself name variable 0, none: no rule tests it.
    if (v->v == 0 && untested_.count(v)) return;
    // A 0 reaches this test only when no plan in untested_ owns the record, and it is then refused
    // like 11 or -1. untested_ must therefore be filled before the variable is checked.
    if (v->v < 1 || v->v > kGlobalVariables) issue(what + " global variable " + std::to_string(v->v) + " is not 1..10");
}

void Checker::link(LinkStruct* l, const std::string& what) {
    // Unlike a decision event, which needs 1..1000, a link may hold 0. The mark keeps
    // unlisted_scripts() from reporting the same link again.
    checked_.insert(l);
    // A link to decision 0 is no link at all.
    if (l->decision < 0 || l->decision > kDecisions) issue(what + " links decision " + std::to_string(l->decision) + ", not 0..1000");
}

// Checks what the listed events share, before event() turns to the members of each class. The
// event is marked first, so one that fails further down still counts as listed.
void Checker::common(GameEvent& e, const std::string& what) {
    checked_.insert(&e);
    within(e.trigger, 0, kMostPercent, what, "trigger");
    // The two tests short-circuit: without a variable record the link is not looked at, and
    // without either one the list and the media names go unchecked too. The lines below
    // dereference both records, so they rely on this return.
    if (!present(e.global_variable, what + " global_variable") || !present(e.link, what + " link")) return;
    variables(e.global_variable.get(), what);
    if (e.global_variable->min > e.global_variable->max) issue(what + " global_variable min is above max");
    link(e.link.get(), what);
    // A missing list ends only the list checks; the picture and sound names are still examined.
    if (present(e.list, what + " list")) subject_list(e, what);
    media_names(e, what);
}

// The list holds the records of its kind, each naming countries and cells that exist.
void Checker::subject_list(GameEvent& e, const std::string& what) {
    // The class the list must have follows from the class name of the event. A list of another
    // class is reported once and left alone, because its entries would otherwise be judged by the
    // rules of a kind the event does not use.
    const std::string_view expected = event_list_class(e.class_name());
    if (e.list->class_name() != expected) {
        issue(what + " list is a " + e.list->class_name() + ", not a " + std::string(expected));
        return;
    }
    // From here on each cast yields a list only when it is of that class, so one block at most
    // does its work. A list class with no block here passes on its class name alone.
    if (auto cells = e.list.as<List<MapPosition>>()) positions(cells, what + " cell");
    if (auto conditions = e.list.as<Mobilization2ConditionList>()) condition_positions(conditions, what, "list");
    if (auto conditions = e.list.as<VariableConditionList>()) country_conditions(conditions, what);
    if (auto targets = e.list.as<List<Ref<SupplyEventStruct>>>()) {
        for (const auto& t : *targets) {
            // A missing entry is reported and skipped, and the entries after it are still checked.
            if (!present(t, what + " supply target")) continue;
            position(t->map_position, what + " supply target");
            // The two comparisons also keep max from being negative: 0..3 passes, -1..3 fails on
            // its lower end and 4..2 on its order. No upper limit is set for max here.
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
            // Only the lower end is compared with 0, since an upper end that is not below it
            // cannot be negative either.
            if (a->min_strength_loss < 0 || a->min_strength_loss > a->max_strength_loss) {
                issue(what + " strength loss " + std::to_string(a->min_strength_loss) + ".." +
                      std::to_string(a->max_strength_loss) + " is not a range from 0 up");
            }
            // Morale may fall as well as rise, so the range may lie below 0: -20..-5 passes, while
            // -5..-20 fails because its lower end is the greater.
            if (a->min_morale_adjustment < -100 || a->min_morale_adjustment > a->max_morale_adjustment) {
                issue(what + " morale adjustment " + std::to_string(a->min_morale_adjustment) + ".." +
                      std::to_string(a->max_morale_adjustment) + " is not a range from -100 up");
            }
        }
    }
}

// Picture and sound names are looked up as files of the media folder: one plain name each.
void Checker::media_names(GameEvent& e, const std::string& what) {
    // A victory event may show .bmp, .png or .jpg pictures; other events are held to .bmp. The
    // choice goes by the object's dynamic type, as the parameter is only the base class.
    const bool victory = dynamic_cast<VictoryEvent*>(&e) != nullptr;
    // Takes a field that may hold several names parted by commas and judges each by itself, so one
    // bad name does not hide the next.
    auto check = [&](const std::string& field, const std::string& names, std::initializer_list<std::string_view> endings) {
        size_t start = 0;
        // An empty field is accepted without a pass. Otherwise "a.bmp, b.bmp", 12 characters long,
        // gives "a.bmp" up to the comma at 5, then " b.bmp" from 6, which is trimmed; start
        // becomes 13 and the loop ends. Because start may equal the size, a trailing comma yields
        // one more, empty name, which is reported.
        while (start <= names.size() && !names.empty()) {
            const size_t comma = std::min(names.find(',', start), names.size());
            std::string name = names.substr(start, comma - start);
            while (!name.empty() && name.front() == ' ') name.erase(0, 1);
            while (!name.empty() && name.back() == ' ') name.pop_back();
            std::string lower = name;
            // Endings are compared in lower case, so "MAP.BMP" passes. The character goes through
            // unsigned char because std::tolower is undefined for negative values other than EOF,
            // which bytes above 127 can be where char is signed.
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
            // Slashes, backslashes and colons are refused so that a name cannot carry a folder or
            // a drive. Two dots in a row are refused anywhere in the name, which also rules out a
            // name such as "a..bmp".
            const bool plain = !name.empty() && name != "." && name != ".." &&
                               name.find_first_of("/\\:") == std::string::npos && name.find("..") == std::string::npos;
            // The name must be longer than the ending, so ".bmp" on its own does not count as a
            // picture.
            const bool typed = std::any_of(endings.begin(), endings.end(), [&](std::string_view end) {
                return lower.size() > end.size() && lower.compare(lower.size() - end.size(), end.size(), end) == 0;
            });
            // The message shows the trimmed name in its own spelling, not the lower-case copy, so
            // that it can be found in the script.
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
        // The country is read only once the entry is known to be there; a missing entry gets its
        // own message from present().
        if (present(k, what + " country condition") && !country_id(k->country_id)) {
            issue(what + " country condition names country " + std::to_string(k->country_id));
        }
    }
}

// Serves both the subject list of an event and the separate lists of conditions some events carry;
// name tells them apart in the messages.
void Checker::condition_positions(const Ref<Mobilization2ConditionList>& list, const std::string& what,
                                  const char* name) {
    if (!present(list, what + " " + name)) return;
    int32_t n = 0;
    for (const auto& k : *list) {
        // The number goes up before the entry is tested, so missing entries count too and the
        // number in a message is the entry's place in the list, starting from 1.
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
    // The id is tested first because it indexes the country array in the next branch; an id
    // outside 0..65 must not get that far.
    if (!country_id(id)) {
        issue(what + " names country " + std::to_string(id) + ", outside 0..65");
    } else if (c_.country_array && c_.country_array->item(id)->initial_morale <= 0) {
        issue(what + " weighs the morale of country " + std::to_string(id) + ", whose initial morale is not above 0");
    }
}

// One template serves every event class. A requires test picks the classes that have a member of
// that name, and is_same_v picks one class exactly. A new class with a matching member gets the
// check by itself, but renaming a member in a class makes its requires test false and drops the
// check without a compile error.
template <class E>
void Checker::event(E& e, const std::string& what) {
    common(e, what);
    if constexpr (requires { e.goal_position_list; }) {
        // A missing goal list and an empty one are different issues: the first comes from
        // present(), the second is reported here, and positions() then looks at the goals there
        // are.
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
        // These four are real numbers with no range of their own here; only infinities and NaN are
        // refused. NaN compares false with everything, so an ordinary range comparison could let
        // it through.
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
        // The morale change may go either way, so its range is symmetric about 0, while the number
        // of turns it lasts cannot be negative.
        within(e.nm, -kMostMorale, kMostMorale, what, "nm");
        within(e.nm_turns, 0, kMostTurns, what, "nm_turns");
    }
    if constexpr (std::is_same_v<E, DecisionEvent>) {
        within(e.mpp, -kMostMpp, kMostMpp, what, "mpp");
        within(e.mpp_turns, 0, kMostTurns, what, "mpp_turns");
    }
    if constexpr (requires { e.unit_list; }) {
        // The unit list is optional: neither its absence nor an empty place in it is an issue, and
        // only units that are there have their values checked.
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
        // The member comes in two types. A plain position must be on the map, while an optional
        // one may be absent and is checked only when it holds a value.
        if constexpr (std::is_same_v<decltype(e.map_position), MapPosition>) position(e.map_position, what + " cell");
        if constexpr (std::is_same_v<decltype(e.map_position), std::optional<MapPosition>>) {
            if (e.map_position) position(*e.map_position, what + " control position");
        }
    }
    // Testing for the min inside the member, not just for the member, limits this to events whose
    // mobilization is a record with a range; one that is a plain number does not match.
    if constexpr (requires { e.mobilization->min; }) {
        if (present(e.mobilization, what + " mobilization")) {
            within(e.mobilization->min, -kFullMobilization, kFullMobilization, what + " mobilization", "min");
            within(e.mobilization->max, -kFullMobilization, kFullMobilization, what + " mobilization", "max");
        }
    }
    if constexpr (requires { e.variable_condition_list; }) country_conditions(e.variable_condition_list, what);
    if constexpr (requires { e.condition_position_list; })
        condition_positions(e.condition_position_list, what, "condition_position_list");
    // Only activate_list is tested for. A class that has it must have cancel_list as well, or this
    // block does not compile.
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
        // The country's initial morale matters only for a change that is not 0 and has no turns to
        // run, so other events may name a country whose initial morale is 0.
        if (e.nm != 0 && e.nm_turns == 0) morale_country(e.country_id, what);
    }
    if constexpr (requires { e.national_morale_trigger_list; }) {
        if (present(e.national_morale_trigger_list, what + " national_morale_trigger_list")) {
            for (const auto& t : *e.national_morale_trigger_list) {
                // A trigger with country 0 is passed over, which keeps morale_country() from
                // demanding an initial morale of country 0.
                if (present(t, what + " morale trigger") && t->country_id != 0) morale_country(t->country_id, what + " morale trigger");
            }
        }
    }
    if constexpr (requires { e.source_list; }) {
        if (present(e.source_list, what + " source_list")) {
            for (const auto& k : *e.source_list) {
                // A source may come without a position; only one that is set has to lie on the
                // map.
                if (present(k, what + " source") && k->map_position) position(*k->map_position, what + " source");
            }
        }
    }
    if constexpr (requires { e.finish_list; }) {
        if (e.finish_list) positions(e.finish_list, what + " exit");
    }
    // A territory passes with its first tile centred on and offered as the new capital.
    if constexpr (std::is_same_v<E, TerritoryEvent>) {
        // The cast gives nothing for a list of the wrong class, which subject_list() has already
        // reported, so the emptiness test is guarded by it. The word template is needed because
        // the type of e depends on E.
        if (auto l = e.list.template as<List<MapPosition>>(); l && l->is_empty()) issue(what + " lists no tile");
    }
    // Announcements that centre the map on the first subject need one.
    if constexpr (std::is_same_v<E, ResourceEvent> || std::is_same_v<E, StrengthEvent> || std::is_same_v<E, SupplyEvent>) {
        // Without a pop-up an empty list is acceptable. The class is compared again because
        // subject_list() returns only from itself on a mismatch, and a wrong list should not earn
        // a second message here.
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
            // The country must be valid before it indexes the array; a bad id has already been
            // reported by the general country test above. A country whose parent_id is 0 is
            // refused, since 0 is not one of the majors.
            if (const int32_t parent = c_.country_array->item(e.country_id)->parent_id; parent < 1 || parent > kLastMajor)
                issue(what + " asks country " + std::to_string(e.country_id) + ", whose parent_id " + std::to_string(parent) +
                      " is no major 1..8 with a decision box");
        }
    }
    // The computer's scripted research reads a chance per category, its diplomacy the chits of the
    // country it courts.
    if constexpr (std::is_same_v<E, ResearchEvent>) {
        // The entries are read only when bounds() accepts the outer array. Each category then
        // needs an inner array that is present and has an index 0.
        if (bounds(e.research_array, 0, Research::kCategories - 1, what + " research_array")) {
            for (int32_t j = 0; j < Research::kCategories; ++j) {
                const auto& chance = e.research_array->item(j);
                if (!chance || !chance->valid_index(0))
                    issue(what + " research_array " + std::to_string(j) + " holds no chance at 0");
            }
        }
    }
    if constexpr (std::is_same_v<E, DiplomacyEvent>) {
        // The neutral control id 9 lies inside 1..65 and so needs its own test.
        if (e.diplomacy_id < 1 || e.diplomacy_id > kLastCountry || e.diplomacy_id == kNeutralControl)
            issue(what + " courts country " + std::to_string(e.diplomacy_id) + ", not 1..65 but 9");
    }
    if constexpr (requires { e.decision; }) {
        // Only a number in range is entered in decisions_, so a bad one is reported for its range
        // and not for repetition as well. If two listed events both use 12, the insertion fails
        // for the second and that one is named.
        if (e.decision < 1 || e.decision > kDecisions) issue(what + " decision " + std::to_string(e.decision) + " is not 1..1000");
        else if (!decisions_.insert(e.decision).second) issue(what + " decision " + std::to_string(e.decision) + " is used twice");
    }
}

void Checker::events() {
    // A plan in force was activated from its template, whose variable its activation tested, or the
    // computer made it for itself; none is activated again.
    if (c_.plan_event_list) {
        // This has to come before the walk over the events below, because variables() consults
        // untested_ as soon as it meets a plan's variable.
        for (const Ref<PlanEvent>& p : *c_.plan_event_list)
            if (p && p->global_variable) untested_.insert(p->global_variable.get());
    }
    // These bounds are the ranges the scripts are held to: variables 1..10 here, and decisions
    // 1..1000 in the next array.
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
            // Objects are numbered from 1 in the order they are met. When insert() gives back the
            // number just offered, the object is new; an older number means it was met before, and
            // it is not queued again. This ends the walk even where references form a ring.
            const auto next = static_cast<uint32_t>(order.size() + 1);
            if (seen.insert(o, next) == next) order.push_back(o);
        }
        void reference(RefField& v) override {
            if (Object* target = v.object()) add(target);
        }
    } walk(expected_objects(c_));
    walk.add(&c_);
    // The queue grows while it is being read, so the loop goes by index and asks for the size each
    // time; a push_back may move the storage and would invalidate iterators. Using a queue instead
    // of recursion keeps long chains of references off the call stack.
    for (size_t i = 0; i < walk.order.size(); ++i) walk.order[i]->visit_fields(walk);
    // The four classes are final, so an object is one of them exactly when it has its class name: a
    // map's worth of tiles and units is told apart by a name, not by a cast per object. The names are
    // the classes' own literals, so each is compared as text only the first time its address is met.
    enum Kind : uint32_t { kOther = 1, kPlan, kVariable, kLink, kDecision };
    PointerNumbers kinds(64);
    // Remembers the kind under the address of the class name. If the same text turned up at a
    // second address it would be compared once more and given the same kind, so the result does
    // not depend on literals being shared.
    const auto kind_of = [&](const Object& o) {
        const char* name = o.class_name();
        if (const uint32_t known = kinds.find(name)) return known;
        const auto is = [&](const char* class_name) { return std::strcmp(name, class_name) == 0; };
        const uint32_t k = is(PlanEvent::kClassName)              ? kPlan
                           : is(GlobalVariableStruct::kClassName) ? kVariable
                           : is(LinkStruct::kClassName)           ? kLink
                           : is(DecisionEvent::kClassName)        ? kDecision
                                                                  : kOther;
        kinds.insert(name, k);
        return k;
    };
    for (Object* o : walk.order) {
        const uint32_t kind = kind_of(*o);
        if (kind == kOther) continue;
        if (kind == kPlan) {
            // A plan left only in a cell or on a sea loop is one in force that ended.
            auto* p = static_cast<PlanEvent*>(o);
            // An object enters the queue before its own references are followed, so a plan stands
            // ahead of a variable first reached through it. The variable is thus excused here
            // before the loop comes to it and calls variables().
            if (!checked_.count(o) && p->global_variable) untested_.insert(p->global_variable.get());
        } else if (kind == kVariable) {
            if (!checked_.count(o)) variables(static_cast<GlobalVariableStruct*>(o), "a script outside the event lists");
        } else if (kind == kLink) {
            if (!checked_.count(o)) link(static_cast<LinkStruct*>(o), "a script outside the event lists");
        } else if (kind == kDecision) {
            auto* d = static_cast<DecisionEvent*>(o);
            // Only the range is tested for a decision event outside the lists. Its number is
            // neither compared with decisions_ nor added to it, so sharing a number with a listed
            // event is no issue here.
            if (!checked_.count(o) && (d->decision < 1 || d->decision > kDecisions)) {
                issue("the decision event \"" + d->name + "\" outside the event lists has decision " +
                      std::to_string(d->decision) + ", not 1..1000");
            }
        }
    }
}

// The computer's fortify and build-up plans, and the operations the sea build-ups become, gather
// units around their first friendly position, which must be on the map like every other.
void Checker::plans_gather_from_a_friendly_position() {
    // The visitor is called for every kind of listed event, and the type test reduces it to
    // nothing for all but plans.
    for_each_listed_event([&](const auto& e, const std::string& what) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(*e)>, PlanEvent>) {
            // A missing plan has its message from events(), and a plan with no friendly list at
            // all is accepted; only a list that is there is examined.
            if (!e || !e->friendly_position_list) return;
            positions(e->friendly_position_list, what + " friendly position");
            const int32_t kind = e->id;
            // Kinds 1..7 and 10..13 need at least one position. A plan of kind 8 or 9, for
            // example, may have an empty list, though any positions it does give must still be on
            // the map.
            const bool gathers = (kind >= 1 && kind <= 7) || (kind >= 10 && kind <= 13);
            if (gathers && e->friendly_position_list->is_empty())
                issue(what + " of kind " + std::to_string(kind) + " has no friendly position");
        }
    });
}

}  // namespace qz7::campaign_checks
