// Whether the unit holding a garrison position could be relieved by a weaker one this turn: a
// garrison, corps or army below its own kind that marches or goes by rail there, of the plan's
// country first, then of the side's minor countries.
#include "ai/garrisons/protective_move.h"
#include "ai/regrouping/move_kernel.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/game/unit_map_guard.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

enum class Relief { plans_country, minor_countries };

// What both searches share for one target. The candidates' move and rail lists are written into
// the window's own unit_movement_list and unit_operate_list, so a search overwrites whatever those
// held.
struct ReliefSearch {
    MainWindow& w;
    MapPosition target;
    int32_t country_id;
    int32_t garrison_kind;
    bool mobilized;
    PhaseProgress& progress;
};

// Doubles as the loop bound, since kinds are tried upwards from garrison_id. An army on the
// position is searched for kinds up to the one before army_id; a unit of kind garrison_id ends the
// loop at once, so nothing can relieve it. A headquarters is the exception: each kind up to and
// including army_id may take its place.
bool kind_searched(const ReliefSearch& s, int32_t kind) {
    return kind <= Game::army_id && (s.garrison_kind == Game::hq_id || kind < s.garrison_kind);
}

bool relief_of_country(const ReliefSearch& s, const Unit& u, Relief who) {
    return who == Relief::plans_country ? u.country_id == s.country_id
                                        : Game::is_minor_country_id(u.country_id);
}

bool marches_in(ReliefSearch& s, Relief who) {
    Game& g = *s.w.game;
    for (int32_t kind = Game::garrison_id; kind_searched(s, kind); ++kind) {
        // Asked first so that a kind with nobody in range costs neither a progress step nor a
        // position list.
        if (!g.friendly_units_within_range_of_position(1, s.target, kind, 1.0f, s.mobilized, false)) continue;
        s.progress.unit_taken_up();
        const Ref<PositionList> near =
            g.friendly_unit_position_within_range_of_position(s.target, kind, 1.0f, s.mobilized, false);
        for (int32_t i = 1; i <= near->count(); ++i) {
            const MapPosition p = near->i_th(i);
            const Ref<LandUnit> u = g.unit_at(p).as<LandUnit>();
            if (!u) continue;
            s.w.unit_movement_list = g.calculate_unit_movement_range_list(u, p, make_ref<PositionList>());
            if (u->action_points == 0 || u->strength < 5 || !relief_of_country(s, *u, who)) continue;
            if (!g.edge_list_has_map_position(s.w.unit_movement_list, s.target)) continue;
            // A unit that already holds a plan's position or a threatened place is passed over, so
            // that one gap is not filled by opening another.
            if (held_by_plan(g, p) || holds_threatened_place(g, *u, p)) continue;
            return true;
        }
    }
    return false;
}

// Has no range test: for each kind it walks the whole unit position list, and the rail list of a
// candidate decides whether the target can be reached.
bool goes_in_by_rail(ReliefSearch& s, Relief who) {
    Game& g = *s.w.game;
    for (int32_t kind = Game::garrison_id; kind_searched(s, kind); ++kind) {
        s.progress.unit_taken_up();
        const Ref<PositionList> units = g.unit_position_list();
        for (int32_t i = 1; i <= units->count(); ++i) {
            const MapPosition p = units->i_th(i);
            // Emptied for each position, so a candidate turned down below does not leave the
            // previous unit's destinations in the window.
            s.w.unit_operate_list = make_ref<PositionList>();
            const Ref<LandUnit> u = g.unit_at(p).as<LandUnit>();
            if (!u || u->action_points == 0 || u->strength < 5) continue;
            if (!g.friendly_unit(u) || u->id != kind || !relief_of_country(s, *u, who)) continue;
            if (held_by_plan(g, p) || holds_threatened_place(g, *u, p) || !may_operate_by_land(s.w, *u, p))
                continue;
            s.w.unit_operate_list = g.calculate_unit_operate_list(p);
            if (s.w.unit_operate_list->has(s.target)) return true;
        }
    }
    return false;
}

}  // namespace

// Only answers the question and orders no move. The garrison itself must still have action points;
// an empty or unfriendly position gives false.
bool MainWindow::bumpable_land_garrison_position(const MapPosition& position, int32_t country_id,
                                                 bool operational) try {
    Game& g = *game;
    PhaseProgress progress(*this, localized_text("#THINKING=") + " (Bumpable Garrison)");
    // A copy, so the target stays valid even if the caller's reference points into a list that the
    // searches replace.
    const MapPosition target = position;
    const Ref<Tile> tile = g.tile_at(target);
    const Ref<LandUnit> garrison = g.unit_at(target).as<LandUnit>();
    if (!tile || !g.friendly_tile(tile) || !garrison || garrison->action_points == 0) return false;
    // The searches must see the position free for the relief.
    UnitMapGuard lifted(g);
    lifted.lift(target);
    ReliefSearch s{*this,
                   target,
                   country_id,
                   garrison->id,
                   g.country(tile->country_id)->mobilization == Game::full_mobilization,
                   progress};
    // The first success ends the search, so minor countries are tried only after the plan's
    // country has failed by march and, if operational is set, by rail.
    const bool found = marches_in(s, Relief::plans_country) ||
                       (operational && goes_in_by_rail(s, Relief::plans_country)) ||
                       marches_in(s, Relief::minor_countries) ||
                       (operational && goes_in_by_rail(s, Relief::minor_countries));
    lifted.restore();
    return found;
}
QZ7_TURN_GUARD("bumpable_land_garrison_position")

}  // namespace qz7
