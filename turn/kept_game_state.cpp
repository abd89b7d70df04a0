/*
 * Reads and writes the references a game and its window keep, through one walk over the slot
 * tables, so that taking, putting back and naming share the same order. The macros turn each table
 * row into a call of SlotWalk::walk, which either collects the slot or fills it from a list or a
 * map. The small templates take, give and give_named set up the walk for its mode and judge the
 * result; the public functions pair them with the game's or the window's walker. Position is all
 * that ties a list to its slots, so a list must be put back with the table order it was taken
 * with.
 */
#include "turn/kept_game_state.h"

#include <type_traits>

#include "app/main_window.h"
#include "engine/game.h"
#include "engine/records/kept_slots.h"

namespace qz7 {
namespace {

// Walks the slots in the table's order: taking them into a list, putting a list's objects back into
// them, or putting back the ones a map names.
struct SlotWalk {
    // One of these three pointers is set for a walk, and it decides what walk does with each slot.
    List<Ref<Object>>* taken = nullptr;
    const List<Ref<Object>>* given = nullptr;
    const NamedSlots* named = nullptr;
    // Position in given of the next object, counted from 1; the other two modes leave it alone.
    int32_t next = 1;
    bool fits = true;

    template <class Expected, class T>
    void walk(std::string_view name, Ref<T>& slot) {
        // Expected comes from the table and T from the member itself, so a row that disagrees with
        // its member stops the build.
        static_assert(std::is_same_v<Expected, T>, "a kept slot of another class than the table gives it");
        if (taken) {
            // Null slots are taken as well; leaving them out would shift every later object to the
            // wrong slot.
            taken->extend(Ref<Object>(slot));
            return;
        }
        // After the first misfit the remaining slots are not touched, but those already written
        // keep their new objects.
        if (!fits) return;
        Ref<Object> object;
        if (named) {
            const auto it = named->find(name);
            // A name the map lacks is no misfit: the slot keeps its object.
            if (it == named->end()) return;
            object = it->second;
        } else {
            if (next > given->count()) {
                fits = false;
                return;
            }
            object = given->i_th(next++);
        }
        const Ref<T> typed = object.template as<T>();
        // A null object fits any slot and empties it; only an object that fails the cast is a
        // misfit.
        if (object && !typed) {
            fits = false;
            return;
        }
        slot = typed;
    }
};

void walk_game(GameEngine& g, SlotWalk& f) {
#define QZ7_WALK_GAME_SLOT(name, Type, shape, contents, filled) f.walk<Type>(#name, g.name);
    QZ7_KEPT_GAME_SLOTS(QZ7_WALK_GAME_SLOT)
#undef QZ7_WALK_GAME_SLOT
}

void walk_window(MainWindow& w, SlotWalk& f) {
#define QZ7_WALK_WINDOW_SLOT(name, Type, shape, contents, filled) f.walk<Type>(#name, w.name);
    QZ7_KEPT_WINDOW_SLOTS(QZ7_WALK_WINDOW_SLOT)
#undef QZ7_WALK_WINDOW_SLOT
}

template <class Owner>
Ref<List<Ref<Object>>> take(Owner& owner, void (*walker)(Owner&, SlotWalk&)) {
    auto list = make_ref<List<Ref<Object>>>();
    SlotWalk w;
    w.taken = list.get();
    walker(owner, w);
    return list;
}

template <class Owner>
bool give(Owner& owner, const List<Ref<Object>>& list, void (*walker)(Owner&, SlotWalk&)) {
    SlotWalk w;
    w.given = &list;
    walker(owner, w);
    // The count must match exactly. Three slots and three objects leave next at 4, which is 3 + 1;
    // a fourth object would need 5, so the result is false although all three slots have been set.
    return w.fits && w.next == list.count() + 1;
}

template <class Owner>
bool give_named(Owner& owner, const NamedSlots& slots, void (*walker)(Owner&, SlotWalk&)) {
    SlotWalk w;
    w.named = &slots;
    walker(owner, w);
    return w.fits;
}

Ref<List<std::string>> names_of(std::span<const KeptSlot> table) {
    auto names = make_ref<List<std::string>>();
    for (const KeptSlot& s : table) names->extend(std::string(s.name));
    return names;
}

}  // namespace

Ref<List<Ref<Object>>> kept_game_references(GameEngine& g) { return take(g, walk_game); }
Ref<List<Ref<Object>>> kept_window_references(MainWindow& w) { return take(w, walk_window); }
Ref<List<std::string>> kept_game_slot_names() { return names_of(kept_game_slots()); }
Ref<List<std::string>> kept_window_slot_names() { return names_of(kept_window_slots()); }

bool put_back_kept_game_references(GameEngine& g, const List<Ref<Object>>& list) { return give(g, list, walk_game); }
bool put_back_kept_window_references(MainWindow& w, const List<Ref<Object>>& list) {
    return give(w, list, walk_window);
}
bool put_back_named_game_slots(GameEngine& g, const NamedSlots& slots) { return give_named(g, slots, walk_game); }
bool put_back_named_window_slots(MainWindow& w, const NamedSlots& slots) {
    return give_named(w, slots, walk_window);
}

void fresh_window_lists(MainWindow& w) {
// The filled column decides between a new empty object and a null reference.
#define QZ7_FRESH_WINDOW_SLOT(name, Type, shape, contents, filled) w.name = filled ? make_ref<Type>() : Ref<Type>();
    QZ7_KEPT_WINDOW_SLOTS(QZ7_FRESH_WINDOW_SLOT)
#undef QZ7_FRESH_WINDOW_SLOT
    // The summaries, and the towns' holders the next summary compares with, are of this game alone.
    for (SummaryList* list : {&w.losses_summary_list, &w.activity_summary_list, &w.research_summary_list,
                              &w.missed_splash_list, &w.old_losses_summary_list, &w.old_activity_summary_list,
                              &w.old_research_summary_list})
        list->clear();
    w.victory_summary_list.clear();
    w.victory_event_image.clear();
    w.victory_event_sound.clear();
    w.town_holders_at_computer_turn.clear();
}

}  // namespace qz7
