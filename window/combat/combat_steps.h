#pragma once
// What one exchange of fire keeps from its start to its end, and the steps that the combat, the
// bombardment and the aftermath share. Only window/combat/combat*.cpp and
// window/combat/bombardment.cpp use it.
#include <optional>
#include <string>

#include "app/main_window.h"
#include "engine/game.h"

namespace qz7 {

struct Fight {
    MapPosition ap, dp;
    bool option_1 = false, option_2 = false, option_3 = false;
    bool interception = false, escort = false, defensive_artillery = false, defensive_anti_air = false;
    Ref<Unit> attacker, defender;
    Ref<Carrier> defender_carrier;
    Ref<Tile> tile;
    Ref<Resource> resource;
    int32_t a0 = 0, a1 = 0, d0 = 0, c0 = 0, carrier_after = 0, r0 = 0;
    // The target tile's resource strength before the fire, whether or not the fire may damage it.
    int32_t resource_before = 0;
    bool attacker_naval = false, defender_naval = false;
    std::string attacker_name, defender_name, resource_name;
    std::optional<MapPosition> retreat_target;
    // The land unit left on the attacker's tile after the exchange (none in the computer's turn).
    Ref<LandUnit> victor;
};

bool bombardment_kind(int32_t id);
// Not a carrier at strength 0, or a carrier at carrier strength 0.
bool destroyed(const Unit& u);
// Name + kind, the kind alone for an unnamed unit; a transport's kind stands in parentheses.
std::string unit_display_name(MainWindow& w, const Unit& u, bool defending);
std::string honour_year(Game& g);

// Shared sub-steps of the shown combat.
void combat_target_cursor(MainWindow& w, const MapPosition& p, int32_t pause);
void combat_attack_sound(MainWindow& w, const Fight& f, int32_t defender_kind, bool artillery_test);
void combat_damage_evaded(MainWindow& w, const MapPosition& p);
// The hit on the defender shown: a carrier's two explosions, or one, or the pause and the notice of a
// hit that did no damage.
void show_defender_hit(MainWindow& w, Fight& f, int32_t strength_after);
void record_combat(MainWindow& w, const std::optional<MapPosition>& start, const std::optional<MapPosition>& end,
                   int32_t v1, int32_t v2, int32_t v4, int32_t type, const Ref<Unit>& unit);

// The aftermath (window/combat/combat_aftermath.cpp).
void defender_destroyed(MainWindow& w, Fight& f);
void attacker_destroyed(MainWindow& w, Fight& f);
// Decides before the fire whether the defender falls back and where to; true when it does.
bool decide_retreat(MainWindow& w, Fight& f);
void retreat_move(MainWindow& w, Fight& f);
void overrun_fortification(MainWindow& w, Fight& f);
void resource_mpp_loss(MainWindow& w, Fight& f);
void losses_summary_and_honours(MainWindow& w, Fight& f, bool attacker_fell, bool defender_fell);
void damage_summary(MainWindow& w, Fight& f);

// The bombardment of a town with a unit in it (window/combat/bombardment.cpp).
void bombard(MainWindow& w, Fight& f);

}  // namespace qz7
