#pragma once
// What a running game keeps outside its campaign and options that the next steps of the game read:
// the game's working references and the main window's turn lists. A saved game stores them with the
// campaign in one graph, so that what they share stays shared.
#include <functional>

#include "engine/core/list.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace qz7 {

class GameEngine;
class MainWindow;

// Every reference of the game's state that its turns change, in one fixed order: the campaign and
// the options first, then the working grids, lists and arrays. The road, rail and unit sprite lists
// are templates shared with every game and stay out; the resource list does not, since the map's
// trenches and fortifications are its templates themselves.
Ref<List<Ref<Object>>> kept_game_references(GameEngine& g);
// The main window's turn lists, in one fixed order, and the plans the computer's last amphibious
// landings met.
Ref<List<Ref<Object>>> kept_window_references(MainWindow& w);

// Puts such a list back, in the same order. False, with the slots of the first misfit on left as they
// were, when the list has another length or an object of another class than its slot holds; with
// keep_filled, also when a slot that holds an object would get a void one, or a grid or an array of
// another shape (putting a saved game's state into a fresh game, whose slots hold what the rules
// index).
bool put_back_kept_game_references(GameEngine& g, const List<Ref<Object>>& list, bool keep_filled = false);
bool put_back_kept_window_references(MainWindow& w, const List<Ref<Object>>& list, bool keep_filled = false);

}  // namespace qz7
