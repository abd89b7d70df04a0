/*
 * Turns the kept slots of a saved state into a map from current slot names to objects.
 * named_kept_slots first refuses a layout it cannot read, then takes the game list and the window
 * list through the same two stages: read_list pairs each object with the name it had in the file's
 * layout, and bring_up_to_date applies the later steps and drops retired slots. Trouble in the
 * file comes back as a sentence in problem, while a faulty step table throws. The order matters,
 * since the steps look slots up by name.
 */
#include "engine/records/kept_layouts.h"

#include <map>
#include <stdexcept>

#include "engine/records/saved_game.h"

namespace qz7 {
namespace {

// Slots this version no longer keeps. A name goes here when its row leaves the table, and stays.
constexpr std::span<const std::string_view> kRetiredGameSlots{};
constexpr std::span<const std::string_view> kRetiredWindowSlots{};

// The steps of the layouts after 1. Layout 1 is the first with names; there is none yet.
constexpr std::span<const KeptLayoutStep> kLayoutSteps{};

using Slots = std::map<std::string, Ref<Object>, std::less<>>;

const KeptSlotChanges& changes_of(const KeptLayoutStep& step, bool window) {
    return window ? step.window : step.game;
}

// Requires exactly one step for each layout from 2 to current, in order: with current at 3 there
// must be two steps, numbered 2 and 3. A mismatch is an error in the program's own tables and not
// in a file, so it throws.
void check_steps(const KeptLayouts& layouts) {
    if (layouts.current < 1 || layouts.steps.size() != static_cast<size_t>(layouts.current - 1))
        throw std::logic_error("the kept layouts have no step for each layout after 1");
    for (size_t i = 0; i < layouts.steps.size(); ++i)
        if (layouts.steps[i].layout != static_cast<int32_t>(i) + 2)
            throw std::logic_error("the kept layouts' steps are out of order");
}

// One list of a state read by the names of its own layout; false with the problem said when it
// cannot be.
bool read_list(const Ref<List<Ref<Object>>>& objects, const Ref<List<std::string>>& names, int32_t layout,
               const KeptLayouts& layouts, bool window, Slots& into, std::string& problem) {
    const char* what = window ? "window" : "game";
    if (layout == 0) {
        const std::span<const std::string_view> positional =
            window ? positional_window_slots() : positional_game_slots();
        // Position is the only clue to a name here, so one slot too many or too few refuses the
        // whole list.
        if (objects->count() != static_cast<int32_t>(positional.size())) {
            problem = std::string("the kept ") + what + " state holds " + std::to_string(objects->count()) +
                      " slots, not " + std::to_string(positional.size());
            return false;
        }
        for (int32_t i = 1; i <= objects->count(); ++i)
            into.emplace(std::string(positional[static_cast<size_t>(i - 1)]), objects->i_th(i));
        return true;
    }
    // From layout 1 on each object needs its name at the same position of the second list.
    if (!names || names->count() != objects->count()) {
        problem = std::string("the names of the kept ") + what + " state do not match its slots";
        return false;
    }
    const auto known = kept_slot_names(layouts, layout, window);
    for (int32_t i = 1; i <= objects->count(); ++i) {
        const std::string& name = names->i_th(i);
        // An unknown name is refused rather than skipped, so kept state is not lost silently. A
        // slot dropped from the table must therefore be listed as retired for older files to read.
        if (!known.contains(name)) {
            problem = std::string("a kept ") + what + " slot \"" + name + "\" this version does not know";
            return false;
        }
        if (!into.emplace(name, objects->i_th(i)).second) {
            problem = std::string("the kept ") + what + " slot \"" + name + "\" twice";
            return false;
        }
    }
    return true;
}

// The steps after the file's layout, in order, then the retired slots left out.
bool bring_up_to_date(Slots& slots, int32_t layout, const KeptLayouts& layouts, bool window,
                      std::string& problem) {
    const char* what = window ? "window" : "game";
    for (const KeptLayoutStep& step : layouts.steps) {
        // Layout 0 counts as 1 here. A file of layout 2 read by a program at layout 4 skips step 2
        // and runs steps 3 and 4.
        if (step.layout <= std::max(layout, 1)) continue;
        const KeptSlotChanges& changes = changes_of(step, window);
        // Renamed objects wait here until every rename of the step has looked up its old name.
        // With a to b and b to c in one step, the object from a is not picked up again as b and
        // carried on to c.
        Slots renamed;
        for (const KeptSlotRename& r : changes.renamed) {
            const auto it = slots.find(r.from);
            if (it == slots.end()) continue;
            renamed.emplace(std::string(r.to), std::move(it->second));
            slots.erase(it);
        }
        // A new name still held by a slot that was not renamed away is a clash, and the state is
        // refused rather than one object chosen.
        for (auto& [name, object] : renamed)
            if (!slots.emplace(name, std::move(object)).second) {
                problem = std::string("the kept ") + what + " slot \"" + name + "\" twice";
                return false;
            }
        // Upgrades run after the renames and so look slots up by their new names. An absent or
        // void slot has nothing to convert and is passed over.
        for (const KeptSlotUpgrade& u : changes.upgraded) {
            const auto it = slots.find(u.name);
            if (it == slots.end() || it->second.is_void()) continue;
            if (!u.upgrade(it->second)) {
                problem = std::string("the kept ") + what + " slot \"" + std::string(u.name) +
                          "\" of layout " + std::to_string(layout) + " cannot be brought to layout " +
                          std::to_string(step.layout);
                return false;
            }
        }
    }
    // Retired slots go last, after every step has run, so their names must be the ones they bear
    // at that point.
    for (const std::string_view retired :
         window ? layouts.retired_window_slots : layouts.retired_game_slots) {
        const auto it = slots.find(retired);
        if (it != slots.end()) slots.erase(it);
    }
    return true;
}

}  // namespace

const KeptLayouts& program_kept_layouts() {
    // The arguments follow the member order of KeptLayouts. The spans point at static tables, so
    // the result stays valid for the whole run.
    static const KeptLayouts layouts{kKeptStateLayout,  kept_game_slots(),   kept_window_slots(),
                                     kRetiredGameSlots, kRetiredWindowSlots, kLayoutSteps};
    return layouts;
}

std::set<std::string, std::less<>> kept_slot_names(const KeptLayouts& layouts, int32_t layout, bool window) {
    check_steps(layouts);
    std::set<std::string, std::less<>> names;
    // Positional files have a fixed set of names, so neither the current table nor the retired
    // names are added.
    if (layout == 0) {
        for (const std::string_view n : window ? positional_window_slots() : positional_game_slots())
            names.emplace(n);
        return names;
    }
    for (const KeptSlot& s : window ? layouts.window_slots : layouts.game_slots) names.emplace(s.name);
    // Back from the current layout to the file's: each step's new names were its old ones before it.
    for (auto step = layouts.steps.rbegin(); step != layouts.steps.rend() && step->layout > layout; ++step)
        for (const KeptSlotRename& r : changes_of(*step, window).renamed) {
            // Undoes one rename: if step 3 turned a into b, a file of layout 2 may hold a but not
            // b. Slots added without a step keep their names and so are accepted in older named
            // layouts too.
            if (const auto it = names.find(r.to); it != names.end()) names.erase(it);
            names.emplace(r.from);
        }
    for (const std::string_view n : window ? layouts.retired_window_slots : layouts.retired_game_slots)
        names.emplace(n);
    return names;
}

NamedKeptSlots named_kept_slots(const SavedGameState& k) {
    return named_kept_slots(k, program_kept_layouts());
}

NamedKeptSlots named_kept_slots(const SavedGameState& k, const KeptLayouts& layouts) {
    check_steps(layouts);
    NamedKeptSlots named;
    if (k.kept_layout < 0 || k.kept_layout > layouts.current) {
        named.problem =
            "a kept state of layout " + std::to_string(k.kept_layout) +
            (k.kept_layout < 0 ? ", which no version writes"
                               : ", newer than this program's " + std::to_string(layouts.current));
        return named;
    }
    if (k.game_references) {
        named.has_game = true;
        // A failure in the game list returns before the window list is read. The map may already
        // hold some slots by then, so a caller must look at problem before using it.
        if (!read_list(k.game_references, k.game_reference_names, k.kept_layout, layouts, false, named.game,
                       named.problem) ||
            !bring_up_to_date(named.game, k.kept_layout, layouts, false, named.problem))
            return named;
    }
    if (k.window_references) {
        named.has_window = true;
        if (read_list(k.window_references, k.window_reference_names, k.kept_layout, layouts, true,
                      named.window, named.problem))
            bring_up_to_date(named.window, k.kept_layout, layouts, true, named.problem);
    }
    return named;
}

}  // namespace qz7
