#pragma once
// What a running game keeps outside its campaign and options that the next steps of the game read:
// the game's working references and the main window's turn lists, slot by slot as the table of
// engine/records/kept_slots.h names them. A saved game stores them with the campaign in one graph, so
// that what they share stays shared.
#include <map>
#include <string>

#include "engine/core/list.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace qz7 {

class GameEngine;
class MainWindow;

using NamedSlots = std::map<std::string, Ref<Object>, std::less<>>;

// Every reference of the game's state that its turns change, in the table's order: the campaign and
// the options first, then the working grids, lists and arrays. The road, rail and unit sprite lists
// are templates shared with every game and stay out; the resource list does not, since the map's
// trenches and fortifications are its templates themselves.
Ref<List<Ref<Object>>> kept_game_references(GameEngine& g);
// The main window's turn lists, in the table's order, and the plans the computer's last amphibious
// landings met.
Ref<List<Ref<Object>>> kept_window_references(MainWindow& w);
// The names of the slots of those two lists, in the same order.
Ref<List<std::string>> kept_game_slot_names();
Ref<List<std::string>> kept_window_slot_names();

// Puts a list taken by the two above back, in the same order (a snapshot of a running game). False,
// with the slots of the first misfit on left as they were, when the list has another length or an
// object of another class than its slot holds.
bool put_back_kept_game_references(GameEngine& g, const List<Ref<Object>>& list);
bool put_back_kept_window_references(MainWindow& w, const List<Ref<Object>>& list);

// Puts a saved game's slots back by name (engine/records/kept_slots.h reads them from the file and
// checks them): a slot the file does not hold keeps what the new game holds. False, with the slots of
// the first misfit on left as they were, for an object of another class than its slot's.
bool put_back_named_game_slots(GameEngine& g, const NamedSlots& slots);
bool put_back_named_window_slots(MainWindow& w, const NamedSlots& slots);

// The window's turn lists as a new game starts them, whatever a game before left in them: empty where
// the table says a new game fills the slot, void elsewhere; the summaries empty and no towns' holders
// kept. The start of a new game and the load both begin from these.
void fresh_window_lists(MainWindow& w);

}  // namespace qz7
