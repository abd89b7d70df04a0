#pragma once
// The records a campaign gets for whatever its source leaves out. The compiler starts from these and
// the test fixtures build on them, so a compiled campaign and a hand-built one have the same shape:
// every reference the rules read is present, every per-type and per-category array has its bounds,
// and every list that must hold an entry before the first turn holds it.
#include <cstdint>

#include "engine/records/campaign.h"

namespace qz7::campaign {

inline constexpr int32_t kCountryCount = 66;
inline constexpr int32_t kResearchCategories = 20;
inline constexpr int32_t kUpgradeEntries = 29;  // unit types 0..20, then resource types 0..7
inline constexpr int32_t kCombatTargetEntries = 32;  // unit types 0..23, then 24 + resource type
inline constexpr int32_t kMovementCostEntries = 25;
inline constexpr int32_t kCombatEntries = 21;
inline constexpr int32_t kTerrainDefenceEntries = 23;
inline constexpr int32_t kDamageEntries = 7;

Ref<CombatTargetStruct> default_combat_target(int32_t unit_type);
Ref<Array<Ref<CombatTargetStruct>>> default_combat_target_info();
Ref<Research> default_research();
Ref<Diplomacy> default_diplomacy();
Ref<LossesStruct> default_losses();
Ref<UnitBuildStruct> default_unit_build();
Ref<Country> default_country(int32_t id);
Ref<Economy> default_economy();
Ref<Morale> default_morale();
Ref<GlobalVariableStruct> default_global_variable();
Ref<LinkStruct> default_link();

// A campaign of the given size with every layer, list, table and country present and empty map
// layers (no tiles yet). Dates are 1 January 1900; the caller sets them.
Ref<Campaign> default_campaign(int32_t width, int32_t height);

// The fields every event starts with: active, certain (trigger 100), fires once (type 1), in every
// play mode, global variable 1 over its whole range, no decision link.
void set_default_event_fields(GameEvent& event);

// A new unit of the type: the class the type calls for, type_id by kind, its own kills, honours and
// combat values; strength and supply 10 (a garrison 5), morale from its supply, HQs auto-assisted.
Ref<Unit> make_unit(int32_t unit_type);

// A new terrain piece of a map layer (terrain features 1..13, river 0, road 14, rail 15).
Ref<Terrain> make_terrain(int32_t terrain_id);

// A new resource of the type with the strength it can reach; fortifications and fortresses are
// FORTIFICATION records.
Ref<Resource> make_resource(int32_t resource_id, int32_t strength);

}  // namespace qz7::campaign
