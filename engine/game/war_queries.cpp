// Who is at war with whom. A minor speaks through its parent's belligerence list as well as its own,
// so every test looks at both.
#include <optional>

#include "engine/core/error_log.h"
#include "engine/game.h"

namespace qz7 {

namespace {

// Settles hostility between countries, then between a unit or tile and a country, and finally
// between two units on their cells. The lower layer searches belligerence lists, either for an
// entry of whatever strength or for one at exactly 100, which is what full belligerence means
// here. The unit and tile tests add full mobilization on both sides before they trust that search.
// The combat test combines all of these with alignments and with who holds each cell.
bool list_has_entry(const Ref<Country>& holder, int32_t id, std::optional<int32_t> other_id, bool full) {
    for (const Ref<BelligerenceStruct>& entry : *holder->belligerence_list) {
        if ((entry->id == id || entry->id == other_id) && (!full || entry->belligerence == 100)) return true;
    }
    return false;
}

// The four searches of the war tests, in their order; the first hit decides.
bool belligerence_search(Game& game, int32_t a, int32_t b, bool full) {
    const Ref<Country> country_a = game.country(a);
    const Ref<Country> country_b = game.country(b);
    const int32_t parent_a = country_a->parent_id;
    const int32_t parent_b = country_b->parent_id;
    // An empty optional equals no id, so passing it narrows the search to the single id given.
    constexpr std::optional<int32_t> none;
    if (list_has_entry(game.country(parent_a), parent_b, none, full)) return true;
    // When b is a minor, an entry for its parent also counts: with b = 7 and parent 2, an entry
    // for 7 or for 2 is a hit. The two searches after this one swap the roles, so the order of the
    // arguments does not change the answer.
    if (list_has_entry(country_a, b, Game::is_minor_country_id(b) ? parent_b : none, full)) return true;
    if (list_has_entry(game.country(parent_b), parent_a, none, full)) return true;
    return list_has_entry(country_b, a, Game::is_minor_country_id(a) ? parent_a : none, full);
}

bool has_full_entry(const Ref<Country>& holder) {
    for (const Ref<BelligerenceStruct>& entry : *holder->belligerence_list) {
        if (entry->belligerence == 100) return true;
    }
    return false;
}

}  // namespace

bool Game::in_the_war(int32_t id, bool by_own_army) {
    const Ref<Country> c = country(id);
    // The flag waives only the surrender test; full mobilization is required in both cases.
    return c->mobilization == full_mobilization && (by_own_army || !c->surrendered);
}

bool Game::has_belligerence_entry(int32_t id_a, int32_t id_b) try {
    return belligerence_search(*this, id_a, id_b, false);
} QZ7_ENGINE_GUARD("has_belligerence_entry")

bool Game::at_full_belligerence(int32_t id_a, int32_t id_b) try {
    return belligerence_search(*this, id_a, id_b, true);
} QZ7_ENGINE_GUARD("at_full_belligerence")

bool Game::has_full_belligerence_entry(int32_t id) try {
    return has_full_entry(country(country(id)->parent_id)) || has_full_entry(country(id));
} QZ7_ENGINE_GUARD("has_full_belligerence_entry")

int32_t Game::full_belligerence_entry_count(int32_t id) try {
    int32_t n = 0;
    // Three entries at 100 in the parent's list give 3 and the own list is not read. None there
    // but two in the own list give 1.
    for (const Ref<BelligerenceStruct>& entry : *country(country(id)->parent_id)->belligerence_list) {
        if (entry->belligerence == 100) ++n;
    }
    // The own list only says whether the country is at war itself: it adds at most one.
    if (n == 0 && has_full_entry(country(id))) n = 1;
    return n;
} QZ7_ENGINE_GUARD("full_belligerence_entry_count")

bool Game::valid_minor_belligerence(int32_t id_a, int32_t id_b) try {
    // Each path needs a minor on at least one side, so two majors get false here even at full
    // belligerence.
    if (is_major_country_id(id_a) && is_minor_country_id(id_b) && at_full_belligerence(id_b, id_a))
        return true;
    if (is_major_country_id(id_b) && is_minor_country_id(id_a) && at_full_belligerence(id_a, id_b))
        return true;
    return is_minor_country_id(id_a) && is_minor_country_id(id_b) && at_full_belligerence(id_a, id_b);
} QZ7_ENGINE_GUARD("valid_minor_belligerence")

bool Game::common_belligerent(int32_t id_a, int32_t id_b) try {
    if (country(id_a)->mobilization != full_mobilization || country(id_b)->mobilization != full_mobilization)
        return false;
    // Only the parents' lists are compared, and the shared opponent must stand at 100 in both: 100
    // in one and 60 in the other does not count.
    const auto& list_a = *country(country(id_a)->parent_id)->belligerence_list;
    const auto& list_b = *country(country(id_b)->parent_id)->belligerence_list;
    for (const Ref<BelligerenceStruct>& x : list_a) {
        for (const Ref<BelligerenceStruct>& y : list_b) {
            if (x->id == y->id && x->belligerence == 100 && y->belligerence == 100) return true;
        }
    }
    return false;
} QZ7_ENGINE_GUARD("common_belligerent")

bool Game::enemy_unit_of_country(const Ref<Unit>& a_unit, int32_t id) try {
    return country(a_unit->country_id)->mobilization == full_mobilization &&
           country(id)->mobilization == full_mobilization && at_full_belligerence(a_unit->country_id, id);
} QZ7_ENGINE_GUARD("enemy_unit_of_country")

bool Game::enemy_tile_of_country(const Ref<Tile>& tile, int32_t id) try {
    // Mobilization is asked of the tile's own country, while the belligerence test that follows
    // looks at whoever holds the tile.
    if (country(tile->country_id)->mobilization != full_mobilization ||
        country(id)->mobilization != full_mobilization)
        return false;
    if (at_full_belligerence(tile->control_id, id)) return true;
    // The holder is not at war with the country, but the tile's own country may be. That counts
    // only across alignments and with a minor involved.
    if (alignment_of(tile->control_id) != alignment_of(id))
        return valid_minor_belligerence(tile->country_id, id);
    return false;
} QZ7_ENGINE_GUARD("enemy_tile_of_country")

bool Game::combatable_units(const MapPosition& attacker_position, const MapPosition& defender_position) try {
    const Ref<Tile> ta = tile_at(attacker_position);
    const Ref<Tile> td = tile_at(defender_position);
    const Ref<Resource> ra = resource_at(attacker_position);
    const Ref<Resource> rd = resource_at(defender_position);
    const Ref<Unit> ua = unit_at(attacker_position);
    const Ref<Unit> ud = unit_at(defender_position);
    // A country out of the war (below full mobilization, as after an armistice) fights no one and no
    // one fights it, whatever tiles its units stand on.
    if (country(ua->country_id)->mobilization != full_mobilization ||
        (ud && country(ud->country_id)->mobilization != full_mobilization))
        return false;

    // An attacker in a friendly-held cell may strike a unit of the other side standing in a cell
    // of the defender's own side.
    auto a3 = [&] {
        return ua->type_id == land_type_id && ta->control_id != 0 &&
               alignment_of(ta->control_id) == alignment_of(ud->control_id) &&
               alignment_of(ua->control_id) != alignment_of(ud->control_id);
    };

    bool result = false;
    if (enemy_unit_of_country(ud, ua->country_id)) {
        // a1 judges the defender's cell. It passes when control id 0 holds it, when a naval unit
        // stands there without a resource, when the tile is hostile to the attacker, or when the
        // defender's own controller holds it.
        const bool a1 =
            td->control_id == 0 || (ud->type_id == naval_type_id && rd.is_void()) ||
            enemy_tile_of_country(td, ua->country_id) ||
            (td->control_id == ud->control_id && at_full_belligerence(ud->country_id, ua->country_id));
        // a2 puts the mirrored question to the attacker's cell, with one more way in for a land
        // unit: the cell's own country is at full belligerence with the defender's.
        const bool a2 =
            a1 &&
            (ta->control_id == 0 || (ua->type_id == naval_type_id && ra.is_void()) ||
             enemy_tile_of_country(ta, ud->country_id) ||
             (ta->control_id == ua->control_id && at_full_belligerence(ua->country_id, ud->country_id)) ||
             (ua->type_id == land_type_id && at_full_belligerence(ta->country_id, ud->country_id)));
        result = (a1 && a2) || a3();
    } else {
        // The two units' countries are not at full belligerence, yet the defender's cell can still
        // bring on a fight through its own country or its holder, provided the alignments differ.
        const bool b1 = td->control_id != 0 && alignment_of(ua->country_id) != alignment_of(ud->country_id) &&
                        (at_full_belligerence(td->country_id, ua->country_id) ||
                         at_full_belligerence(td->control_id, ua->country_id));
        if (b1) {
            const bool b2 = ta->control_id == 0 || (ua->type_id == naval_type_id && ra.is_void()) ||
                            enemy_tile_of_country(ta, td->country_id) ||
                            enemy_tile_of_country(ta, td->control_id) || ta->country_id == td->control_id;
            // Hostility comes from the cell alone in this case, so only a land defender can be
            // struck.
            result = (b2 || a3()) && ud->type_id == land_type_id;
        } else {
            // Failing that, a land attacker still qualifies when both cells belong to the same
            // country and the units' alignments differ, unless control id 0 holds the attacker's
            // cell.
            result = alignment_of(ua->country_id) != alignment_of(ud->country_id) &&
                     ua->type_id == land_type_id && ta->control_id != 0 && td->country_id == ta->country_id;
        }
    }
    // An amphibious transport goes through the same tests but may strike land units only.
    if (result && ua->id == amphibious_transport_id) result = !ud.is_void() && ud->type_id == land_type_id;
    return result;
} QZ7_ENGINE_GUARD("combatable_units")

}  // namespace qz7
