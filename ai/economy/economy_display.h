#pragma once
// What the economy passes share: how an action is shown to the player, how a unit or resource is named
// in its line, and membership of a position in one of the assessment's lists.
#include <string>

#include "engine/core/list.h"
#include "engine/core/ref.h"
#include "engine/records/small_records.h"

namespace qz7 {

class MainWindow;
class Unit;
class Resource;

// Every pass of the economy first shows "#THINKING=" and three dots.
void show_economy_thinking(MainWindow& w);

// The unit's own name, or the name of its kind when it has none.
std::string economy_unit_name(MainWindow& w, const Unit& u);
std::string economy_resource_name(MainWindow& w, const Resource& r);

// Equal x and y, whatever the list's own comparison.
bool economy_listed(const Ref<List<MapPosition>>& list, const MapPosition& p);

// A shown action at p, unless the animation is quick: the map brought round to p when p lies in the
// border band of the view, then the highlight on the unit (or the resource) and a pause.
void show_economy_action(MainWindow& w, const MapPosition& p, bool on_resource);

}  // namespace qz7
