// Replayed changes of whole countries: a declaration of war and a country joining a side are made
// again through their own handlers; an annexation hands all of a country's land to another; a
// territory transfer hands listed tiles over and moves, keeps or takes off the units standing on them.
#include "app/vorn_timer.h"
#include "turn/scripts/event_units.h"
#include "window/map_painting.h"
#include "window/replay/replay_steps.h"

namespace qz7 {

namespace {

// The handlers of a war entry record what they do for the other player; played again here they
// would add the same records behind the ones being played, and the list would never end.
class NoRecordsAdded {
  public:
    // Only the count is noted here, at entry. The cursor is read in the destructor instead, so the
    // object has to be made before the handler runs and go out of scope after it.
    explicit NoRecordsAdded(MainWindow& w) : list_(*w.replay_list), count_(list_.count()) {}
    ~NoRecordsAdded() {
        // The cursor is saved before the removals and set again after them. With 5 records, the
        // cursor on 3 and 2 appended, records 7 and 6 go and the cursor is back on 3, where
        // animate_replay_list steps on from.
        const int32_t cursor = list_.index();
        while (list_.count() > count_) list_.remove_i_th(list_.count());
        // The list counts from 1, so count + 1 is the place behind the last record; a cursor
        // beyond that is pulled back to it.
        list_.go_i_th(std::min(cursor, list_.count() + 1));
    }
    // A copy would trim the same list a second time from its own destructor.
    NoRecordsAdded(const NoRecordsAdded&) = delete;
    NoRecordsAdded& operator=(const NoRecordsAdded&) = delete;

  private:
    // Must stay declared before count_, which is initialised by reading through it.
    List<Ref<ReplayStruct>>& list_;
    int32_t count_;
};

// Gives the position by value, so it stays usable after the capitals list has been emptied, as
// replay_annexation does.
std::optional<MapPosition> capital_of(Game& g, int32_t country_id) {
    const List<MapPosition>& capitals = *g.country(country_id)->capitals_list;
    if (capitals.is_empty()) return std::nullopt;
    return capitals.first();
}

// Only drawing and waiting depend on the step being shown; the callers have changed the game by
// then in either case.
void closing_redraw(MainWindow& w) {
    if (!w.replay_step_shown()) return;
    w.turn_ui().draw_map_layers_on_background();
    w.turn_ui().draw_map_to_screen();
    if (!w.quick_animation) VornDelay::wait_milliseconds(300);
}

// With none and stays the unit keeps its tile, and stays also marks that tile as spotted in the
// mover's view. With moves and sails the unit leaves the tile, whether or not a new place is
// found.
enum class Fate { none, moves, stays, sails };

// What becomes of the unit on a tile passing from country l to country r.
Fate fate_on_transfer(Game& g, const Unit& u, bool has_resource, int32_t l, int32_t r) {
    // The outcome turns first on which of the two countries is fully mobilized, and then on the
    // side of the unit's own country, which need be neither l nor r.
    const bool r_ready = g.country(r)->mobilization == Game::full_mobilization;
    const bool l_ready = g.country(l)->mobilization == Game::full_mobilization;
    const int32_t side = g.country(u.country_id)->alignment;
    const int32_t r_side = g.country(r)->alignment;
    const bool l_major = Game::is_major_country_id(l);
    if (u.type_id == Game::land_type_id) {
        if (r_ready && l_ready) {
            if (side == r_side && !g.common_belligerent(u.country_id, r)) return Fate::moves;
            if (side != r_side && !g.at_full_belligerence(u.country_id, r)) return Fate::stays;
            return Fate::none;
        }
        // At most one of the two is fully mobilized here. This line takes the cases where that is
        // r or neither; what is left for the next line is l mobilized and r not.
        if (r_ready || !l_ready) return l_major ? Fate::moves : Fate::none;
        return side == g.country(l)->alignment ? Fate::moves : Fate::stays;
    }
    // A ship is affected only on a tile with a resource; units that are neither land nor naval are
    // left as they are.
    if (u.type_id != Game::naval_type_id || !has_resource) return Fate::none;
    if (r_ready && l_ready)
        return (side == r_side && !g.common_belligerent(u.country_id, r)) ||
                       (side != r_side && !g.at_full_belligerence(u.country_id, r))
                   ? Fate::sails
                   : Fate::none;
    if (!r_ready && l_ready) return Fate::sails;
    return l_major ? Fate::sails : Fate::none;
}

}  // namespace

// value_1 is the country that declares and country_id the one it declares on, so the view goes to
// the capital of the country declared on.
void MainWindow::replay_declaration_of_war(const ReplayStruct& r) {
    Game& g = *game;
    // A country without a capital has nothing to centre on; the declaration stands all the same.
    if (const std::optional<MapPosition> capital = capital_of(g, r.country_id)) center_if_near_edge(*capital);
    if (replay_step_shown() && replay_messages_shown()) {
        if (Sound* snd = replay_sound(*this)) snd->play_war();
        const Array<std::string> names = country_names();
        // The pop-up throws ReplayEnded when the player has left the game; as it comes before the
        // handler, the war is then not entered.
        replay_popup(1500,
                     names.item(r.value_1) + " " + localized_text("#DECLARES_WAR_ON=") + " " +
                         names.item(r.country_id),
                     r.country_id);
    }
    {
        // The inner block ends before the redraw, so the list is trimmed by then, and also when
        // the handler throws.
        const NoRecordsAdded kept(*this);
        handle_declaration_of_war(r.country_id, r.value_1, false, false, false, false);
    }
    closing_redraw(*this);
}

void MainWindow::replay_country_join(const ReplayStruct& r) {
    const std::optional<MapPosition> capital = capital_of(*game, r.country_id);
    // Unlike a declaration of war, a join without a capital is passed over entirely: the handler
    // is not called.
    if (!capital) return;
    center_if_near_edge(*capital);
    {
        const NoRecordsAdded kept(*this);
        handle_country_join(r.country_id, r.value_1);
    }
    closing_redraw(*this);
}

void MainWindow::replay_annexation(const ReplayStruct& r) {
    Game& g = *game;
    const int32_t l = r.country_id, receiver = r.value_1;
    Country& lost = *g.country(l);
    // Has to be read before the capitals list is wiped below, as both the centring and the change
    // of the capital's resource to a city need it.
    const std::optional<MapPosition> capital = capital_of(g, l);
    if (capital) center_if_near_edge(*capital);
    lost.set_annexed(true);
    lost.set_occupier_id(receiver);
    if (capital)
        if (const Ref<Resource> seat = g.resource_at(*capital)) seat->set_id(Game::city_id);
    lost.capitals_list->wipe_out();
    lost.industrial_centers_list->wipe_out();
    // The record names no tiles, so the whole map is searched. Ownership decides, not control: a
    // tile of l held by someone else passes too, and its controller is overwritten.
    for (int32_t x = 0; x < map_width; ++x) {
        for (int32_t y = 0; y < map_height; ++y) {
            const MapPosition p{x, y};
            if (g.tile_at(p)->country_id != l) continue;
            g.set_new_tile_country_id(p, receiver);
            g.set_new_tile_control(p, receiver);
            turn_ui().draw_update_mini_map_dc(p);
            if (const Ref<Resource> res = g.resource_at(p)) res->set_strength(10);
        }
    }
    closing_redraw(*this);
}

void MainWindow::replay_territory_transfer(const ReplayStruct& r) {
    Game& g = *game;
    const int32_t l = r.country_id, receiver = r.value_1;
    Country& lost = *g.country(l);
    const Country& taker = *g.country(receiver);
    // The conditional yields a temporary that the reference keeps alive to the end of the
    // function. A record without a list gives an empty one, so only the closing redraw is left.
    const List<MapPosition>& cells = r.list ? *r.list : List<MapPosition>();
    // The view goes to the land that changes hands, when that lies near its edge.
    if (!cells.is_empty()) center_if_near_edge(cells.first());
    for (const MapPosition& p : cells) {
        const Ref<Tile> tile = g.tile_at(p);
        // A tile that l does not own at this point is only redrawn on the mini map; its unit,
        // owner and controller stay untouched.
        if (tile->country_id != l) {
            turn_ui().draw_update_mini_map_dc(p);
            continue;
        }
        const Ref<Resource> resource = g.resource_at(p);
        // The reference keeps the unit at hand after it is taken off the tile; its side is still
        // asked for further down.
        const Ref<Unit> u = g.unit_at(p);
        const Fate fate = u ? fate_on_transfer(g, *u, static_cast<bool>(resource), l, receiver) : Fate::none;
        std::optional<MapPosition> to;
        if (fate == Fate::moves) {
            unit_operate_list = g.calculate_unit_event_operate_list(p);
            to = nearest_position_of(g, p, *unit_operate_list, 1000.0f, &cells);
            // The purchase placement list is a fallback, worked out only when the unit's own
            // operating list offers no place. Both results replace what the window's members held
            // before.
            if (!to) {
                unit_purchase_placement_list = g.calculate_unit_purchase_placement_list(u);
                to = nearest_position_of(g, p, *unit_purchase_placement_list, 10000.0f, nullptr);
            }
        } else if (fate == Fate::sails) {
            to = free_sea_position_near(g, p);
        } else if (fate == Fate::stays) {
            spot_in_replay_view(*this, ReplayView::mover, p);
        }
        if (fate == Fate::moves || fate == Fate::sails) {
            // Without a destination only the removal runs, and the unit is gone from the map.
            if (to) add_unit_and_update_fog_of_war_map(u, *to);
            remove_unit_and_update_fog_of_war_map(p);
        }
        g.set_new_tile_country_id(p, receiver);
        if (Game::is_major_country_id(receiver) || taker.mobilization == Game::full_mobilization) {
            // Control goes to the taker's parent, or to its occupier once the taker has
            // surrendered, and so not necessarily to the receiver that now owns the tile.
            const int32_t holder = taker.surrendered ? taker.occupier_id : taker.parent_id;
            const Ref<Resource> now = g.resource_at(p);
            const bool guarded = now && now->id == Game::port_id &&
                                 g.adjacent_units(1, p, 2, Game::land_type_id, holder, true, true, true);
            int32_t controller = holder;
            // Asked anew because the unit may have been moved off above; an emptied tile simply
            // goes to the holder.
            const bool standing = g.has_unit(p);
            const bool same_side = u && g.country(u->country_id)->alignment == g.country(holder)->alignment;
            // A unit of another side still on the tile keeps control from the holder, unless the
            // tile is water without a resource. Control then follows that unit, or, at a port with
            // a matching land unit beside it, the first such neighbour.
            if (standing && !(tile->type_id == Game::water_tile_type_id && !now) && !same_side) {
                controller = guarded ? g.unit_at(g.adjacent_unit_position_list(p, 2, Game::land_type_id,
                                                                               holder, true, true, true)
                                                     ->first())
                                           ->control_id
                                     : u->control_id;
            }
            g.set_new_tile_control(p, controller);
            if (now) now->set_strength(5);
        } else {
            g.set_new_tile_control(p, Game::neutral_country_id);
        }
        // index_of gives 0 for a position that is not in the list, as positions count from 1; that
        // value must not reach remove_i_th.
        for (List<MapPosition>* centres :
             {lost.capitals_list.get(), lost.industrial_centers_list.get(), lost.supply_centers_list.get()})
            if (const int32_t i = centres->index_of(p); i != 0) centres->remove_i_th(i);
        turn_ui().draw_update_mini_map_dc(p);
    }
    closing_redraw(*this);
}

}  // namespace qz7
