#pragma once
// How a saved state's kept slots of any layout become the slots of this version.
//
// Every file a version wrote keeps loading in the versions after it. The kept slots change in three
// ways over the versions, and each has its own means here:
//
// - A slot is added to the table of engine/records/kept_slots.h: nothing else. A file without it gets
//   it as a new game's start makes it.
// - A slot is dropped from the table: its name goes to the retired names of its list. Files that hold
//   it (of any layout) read, and its object is left unused.
// - A slot is renamed, or its class or shape changes: that is a new layout. kKeptStateLayout is raised
//   (kProgramVersion with it), and a step for the new layout says which names became which and how an
//   object of the old class becomes one of the new. A file of an older layout is read by its own names,
//   then every step after its layout runs on it in order.
//
// The two positional lists of layout 0 (files written before the slots had names) never change; such
// a file holds their names by position and goes through the steps after layout 1 as a file of layout 1.
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "engine/records/kept_slots.h"

namespace qz7 {

struct KeptSlotRename {
    std::string_view from;  // its name in the layout before
    std::string_view to;    // its name from this layout on
};

// A slot whose object changes class: upgrade makes the stored object (of the class the slot had in
// the layout before) the object the slot holds now, in place; false when it cannot.
struct KeptSlotUpgrade {
    std::string_view name;  // its name in this layout (after the step's renames)
    bool (*upgrade)(Ref<Object>& object);
};

struct KeptSlotChanges {
    std::span<const KeptSlotRename> renamed;
    std::span<const KeptSlotUpgrade> upgraded;
};

// What turns a state of the layout before into one of layout `layout`.
struct KeptLayoutStep {
    int32_t layout = 0;
    KeptSlotChanges game;
    KeptSlotChanges window;
};

// The layouts a version reads.
struct KeptLayouts {
    int32_t current = kKeptStateLayout;
    std::span<const KeptSlot> game_slots;
    std::span<const KeptSlot> window_slots;
    // Slots dropped from the table: read from any file that holds them and left unused.
    std::span<const std::string_view> retired_game_slots;
    std::span<const std::string_view> retired_window_slots;
    // One for each layout from 2 to current, in order.
    std::span<const KeptLayoutStep> steps;
};

// This version's.
const KeptLayouts& program_kept_layouts();

// The slot names a file of that layout may hold in the game's list (window false) or the window's.
std::set<std::string, std::less<>> kept_slot_names(const KeptLayouts& layouts, int32_t layout, bool window);

// A saved state's kept objects by their slot names of layouts.current, whatever layout the file has;
// the retired slots left out. problem says why the state cannot be read.
NamedKeptSlots named_kept_slots(const SavedGameState& state, const KeptLayouts& layouts);

}  // namespace qz7
