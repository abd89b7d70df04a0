// The quiet move of a unit that makes room for a transport.
#include "ai/sea_transport/ship_aside.h"

#include "ai/naval_combat/naval_combat_pass.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/records/replay_types.h"

namespace qz7 {

MapPosition move_unit_aside_at_sea(MainWindow& w, const MapPosition& from, const MapPosition& aside,
                                   const Ref<List<Ref<MapEdge>>>& range) {
    Game& g = *w.game;
    const Ref<Unit> s = g.unit_at(from);
    const bool fog = g.options->fog_of_war;
    const Ref<PositionList> way =
        g.calculate_shortest_unit_movement_path(s, from, aside, range, fog, w.ai_turn);
    const MapPosition end = way->is_empty() ? from : way->last();
    std::optional<MapPosition> contact;
    if (fog && g.adjacent_hidden_unit(end, s->type_id, 1))
        contact = g.adjacent_hidden_unit_position(end, s->type_id, 1);
    if (end != from) {
        w.replay_list->extend(ReplayStruct::make(from, end, 0, 0, 0, 0, replay_type::move, 0,
                                                 Ref<List<MapPosition>>(), Ref<Unit>(), false, false));
        play_naval_records(w);
    }
    bool struck = false;
    if (contact) {
        show_naval_contact(w, *contact);
        struck = naval_ambush(w, *contact, end, false);
    }
    if (!struck && g.has_unit(end) && g.country(s->country_id)->mobilization == Game::full_mobilization)
        naval_counter_strike(w, end);
    return end;
}

}  // namespace qz7
