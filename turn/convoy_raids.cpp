// The convoys at sea: each carries its share of the sender's production, and enemy raiders near its
// path (surface ships, submarines, strategic bombers) sink part of it unless the sea, the weather, a
// friendly warship or an interceptor keeps them off.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "engine/core/numeric.h"
#include "engine/game.h"
#include "engine/positions/convoy_value.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// The numbers are compared as a range: ids 15 to 20 can raid, and 15 to 19 are those the computer
// flags for it, so their order matters.
constexpr int32_t kStrategicBomber = 15;
constexpr int32_t kCarrier = 19;
constexpr int32_t kSub = 20;
constexpr int32_t kAntiSubmarineWarfare = 11;

// Days of the season the date falls in, for economies that normalise by season length.
int32_t season_length(const Economy& e, const Date& d) {
    // Seasons turn after the 20th: 20 March is still winter and 21 March is spring. From 21
    // December no test holds, and the last return gives winter again.
    const int32_t m = d.month();
    const int32_t day = d.day();
    auto before = [&](int32_t month) { return m < month || (m == month && day <= 20); };
    if (before(3)) return e.winter_length;
    if (before(6)) return e.spring_length;
    if (before(9)) return e.summer_length;
    if (before(12)) return e.fall_length;
    return e.winter_length;
}

// A zone's weather record, or none for tiles outside every zone.
const Weather* zone_of(const Campaign& c, const MapPosition& p) {
    // Zones count from 1, so 0 or a number past the list gives null, which callers must allow for.
    const int32_t z = c.weather_map->item(p);
    if (z < 1 || z > c.weather_zone_list->count()) return nullptr;
    return c.weather_zone_list->i_th(z).get();
}

}  // namespace

bool MainWindow::has_position_on_convoy_entry_list(const MapPosition& position,
                                                   List<Ref<ConvoyEntry>>& list) try {
    // Walks with the list's own cursor and leaves it one past the match, so it must not be called
    // on a list that is being walked with that cursor.
    for (list.start(); !list.after(); list.forth()) {
        const ConvoyEntry& e = *list.item();
        if (e.x == position.x && e.y == position.y) {
            list.forth();
            return true;
        }
    }
    return false;
} QZ7_TURN_GUARD("has_position_on_convoy_entry_list")

int32_t MainWindow::position_on_convoy_entry_list_index(const MapPosition& position,
                                                        List<Ref<ConvoyEntry>>& list) try {
    // Gives the place counted from 1, or 0 when the position is not there. The index is read
    // before the cursor moves on.
    for (list.start(); !list.after(); list.forth()) {
        const ConvoyEntry& e = *list.item();
        if (e.x == position.x && e.y == position.y) {
            const int32_t index = list.index();
            list.forth();
            return index;
        }
    }
    return 0;
} QZ7_TURN_GUARD("position_on_convoy_entry_list_index")

void MainWindow::handle_convoy_scripts() try {
    turn_ui().handler_called("handle_convoy_scripts", 0);
    Game& g = *game;
    Campaign& c = *g.campaign;
    const Options& options = *g.options;
    // Set by hand and put back by the last statement, so a return added in between must put it
    // back too.
    g.set_naval_connection_map(g.naval_connection_map_without_blocking_tiles_and_ports);

    // Marks of raiders of the side that waits are from its last attacks on our convoys: they go now.
    for (int32_t x = 0; x < map_width; ++x)
        for (int32_t y = 0; y < map_height; ++y)
            if (const Ref<Unit>& u = c.raider_map->item(x, y); !u.is_void() && g.enemy_unit(u))
                c.raider_map->put(Ref<Unit>(), x, y);

    List<MapPosition> raiders;
    for (int32_t x = 0; x < map_width; ++x) {
        for (int32_t y = 0; y < map_height; ++y) {
            const MapPosition pos{x, y};
            if (!g.has_unit(pos)) continue;
            const Ref<Resource>& resource = c.resource_map->item(pos);
            const Ref<Unit> u = c.unit_map->item(pos);
            const Ref<Sub> sub = u.as<Sub>();
            // The computer sends its strong ships raiding when no friendly port is beside them.
            const bool computers = options.axis_ai ? g.axis_unit(u) : g.allied_unit(u);
            // The flag is set or cleared afresh here, so a ship down to strength 5 or lying on a
            // resource tile stops raiding. Submarines are outside the range because they need no
            // flag to be gathered below.
            if (ai_turn && computers && u->id >= kStrategicBomber && u->id <= kCarrier &&
                u->combat_target_info->rm != 0) {
                u->set_raider(u->strength > 5 &&
                              (u->id == kStrategicBomber ||
                               (resource.is_void() && !g.adjacent_resource_type(pos, 2, 0, 0, false))));
            }
            if (u->id < kStrategicBomber || u->id > kSub || u->combat_target_info->rm == 0) continue;
            if (sub.is_void() && !u->raider) continue;
            if (g.country(u->country_id)->mobilization != 100) continue;
            // Only units of the side not on turn are gathered: allied ones on an axis turn, axis
            // ones otherwise.
            if (!(c.axis_turn ? g.allied_unit(u) : g.axis_unit(u))) continue;
            if (!sub.is_void() && sub->mode != 0) continue;
            raiders.extend(pos);
        }
    }

    // Running totals by major receiver, handed to convoy_value for each convoy. A convoy's amount
    // is added before its raids and its losses taken off after them, so later convoys are valued
    // on the net sum and the order of the list matters.
    ReceivedProduction received{};
    // Both arrays outlast the call: handle_dynamic_convoy_adjustment compares them, so it needs
    // this handler to have run first. They hold one number per sender, which suffices because the
    // active list is built with one route per sender.
    convoy_mpp_sent_array = Array<int32_t>(1, 65);
    convoy_mpp_lost_array = Array<int32_t>(1, 65);
    std::vector<std::string> raid_texts;
    std::vector<int32_t> raid_ids;
    auto interceptions = make_ref<List<Ref<ConvoyEntry>>>();
    const Array<std::string> countries = country_names();
    const Array<std::string> unit_names = unit_type_names();
    const std::string route_tail = " " + localized_text("#CONVOY_TEXT_3=");

    const List<Ref<ConvoyEvent>>& convoys = *g.active_convoy_event_list;
    for (int32_t index = 1; index <= convoys.count(); ++index) {
        const ConvoyEvent& e = *convoys.i_th(index);
        int32_t lost = 0;
        const int32_t sender = e.country_id;
        const int32_t to = e.transfer_id;
        // The season's percentage for this route. It scales the losses, and at 0 no raider
        // attacks.
        const int32_t f = e.season_decrease_array->item(c.season);
        const Country& from = *g.country(sender);
        const int32_t amount = convoy_value(g, e, received);
        if (Game::is_major_country_id(to)) received[size_t(to)] += amount;
        convoy_mpp_sent_array.item(sender) = amount;

        std::vector<MapPosition> raided;
        const PositionList& path = *g.active_convoy_event_path_list->i_th(index);
        // The path is walked from the source port, and at each tile the raiders still unspent are
        // tried in the order they were gathered. A raider therefore strikes the first convoy it
        // can reach, and is gone for the convoys after it.
        for (const MapPosition& q : path) {
            raiders.start();
            while (!raiders.after()) {
                const MapPosition r = raiders.item();
                const Ref<Unit> u = c.unit_map->item(r);
                const Ref<Sub> sub = u.as<Sub>();
                const bool bomber = u->id == kStrategicBomber;
                int32_t range = 0;
                bool intercepted = false;
                if (bomber) {
                    // Only whole tiles of range count: 4.9 gives 4. A range of 0 then means that
                    // the bomber cannot fly to this tile.
                    range = checked_to_int(std::floor(u->combat_target_info->sr));
                    if (options.weather && c.weather_map->item(r) != 0) {
                        const Weather* here = zone_of(c, r);
                        const Weather* there = zone_of(c, q);  // outside every zone: clear
                        auto bad = [](const Weather* w) { return w && w->grounds_aircraft(); };
                        // Grounding weather at either end is enough. Where the bomber's own tile
                        // has weather number 0, the weather over the path tile is not looked at
                        // either.
                        if (bad(here) || bad(there)) range = 0;
                    }
                    if (range != 0 && g.calculate_distance_between_positions(r, q) <= static_cast<float>(range)) {
                        // Asked anew for each path tile, so a bomber intercepted at one tile may
                        // still get through at a later one.
                        intercepted = g.friendly_air_fleet_within_range_of_position(q, u->country_id, to, false, false,
                                                                                    true, false, false);
                        // One entry per bomber position for the whole turn, naming the first
                        // convoy it was kept from.
                        if (intercepted && !has_position_on_convoy_entry_list(r, *interceptions))
                            interceptions->extend(ConvoyEntry::make(sender, to, r.x, r.y));
                    }
                }
                const int32_t raider_side = g.alignment_of(u->country_id);
                // A surrendered sender sails for its occupier, who is on the receiver's side (see
                // Route::status), so the test turns round: raiders of the sender's own alignment
                // are then the hostile ones.
                const bool hostile = from.surrendered ? raider_side == from.alignment : raider_side != from.alignment;
                bool contact = false;
                if (hostile) {
                    // Any raider makes contact close by; a bomber may also do so at its own range,
                    // and weather and interceptors bear on that second way only.
                    contact = g.position_within_range_of_other_position(r, q, 1, 2) ||
                              (bomber && range != 0 &&
                               g.calculate_distance_between_positions(r, q) <= static_cast<float>(range) &&
                               !intercepted);
                }
                const Weather* raider_zone = zone_of(c, r);
                // Once the cargo is gone (lost equals amount) further raiders are not spent on
                // this convoy, and a convoy worth 0 draws none. The sea is that of the raider's
                // zone, not of the path tile; a raider outside every zone is not held back by it.
                const bool attacks = contact && !g.adjacent_capital_ship(r, 2, u->country_id, false, true, false) &&
                                     f != 0 && (c.weather_map->item(r) == 0 || !raider_zone || raider_zone->sea != 2) &&
                                     lost < amount && g.enemy_unit_of_country(u, to);
                if (!attacks) {
                    raiders.forth();
                    continue;
                }
                c.raider_map->put(u, r);
                if (bomber) {
                    // A bomber that strikes after being intercepted earlier on the way loses its
                    // entry, so that it is reported as a raid and not as an interception too.
                    const int32_t at = position_on_convoy_entry_list_index(r, *interceptions);
                    if (at != 0) interceptions->remove_i_th(at);
                }
                int32_t a = 0;
                if (!sub.is_void()) {
                    // The better of the receiver's and the sender's levels protects the convoy,
                    // but the sender's counts only when it is fully mobilized.
                    a = g.country(to)->research->level_array->item(kAntiSubmarineWarfare);
                    const int32_t own = from.research->level_array->item(kAntiSubmarineWarfare);
                    if (from.mobilization == 100 && a < own) a = own;
                }
                int32_t factor = 0;
                // Each level above the defence moves the draw up by half the strength. With
                // strength 10, level 3 against 1 gives factor 3 and a draw from 20 to 25; a level
                // not above the defence gives factor 1 and 10 to 15, the same as a surface ship of
                // that strength.
                if (!sub.is_void()) factor = u->level_1 > a ? 1 + u->level_1 - a : 1;
                const int32_t s = u->strength;
                const int32_t x = sub.is_void() ? g.random_integer(s, s + s / 2)
                                                : g.random_integer(s + (s * (factor - 1)) / 2, s + (s * factor) / 2);
                // The draw counts in tenths: x 12, rm 5 and f 50 give 1.2 * 5 * 50 / 100 = 3.
                const double raw = ((x / 10.0) * u->combat_target_info->rm * f) / 100.0;
                float loss = static_cast<float>(raw);
                const Economy& economy = *c.economy;
                // The loss is scaled to the time a turn covers: 3 with a turn length of 14 and a
                // period of 28 becomes 1.5. The seasonal setting matters only together with
                // normalized; without normalized the loss stays as drawn.
                if (economy.seasonal && economy.normalized)
                    loss = (static_cast<float>(season_length(economy, c.date)) * loss) /
                           static_cast<float>(economy.normalization_period);
                else if (economy.normalized)
                    loss = (static_cast<float>(economy.turn_length) * loss) /
                           static_cast<float>(economy.normalization_period);
                // Held to what is left: with amount 20 and 18 lost, a loss of 3.4 becomes 2. The
                // limit is a whole number, so the rounding after it cannot carry lost past amount.
                if (static_cast<float>(amount) < static_cast<float>(lost) + loss)
                    loss = static_cast<float>(amount - lost);
                const int32_t sunk = round_half_away(loss);
                lost += sunk;
                if (u->id == kSub)
                    u->set_experience(std::min(u->experience + c.combat_list->i_th(5), c.combat_list->i_th(12)));
                // A raider with no supply left still strikes; its supply just does not go below 0.
                if (u->supply >= 1) u->set_supply(u->supply - 1);
                const std::string name = u->name.empty() ? unit_names.item(u->id) : u->name;
                activity_summary_list.push_back(
                    {name + " (" + std::to_string(r.x) + "," + std::to_string(r.y) + ") " +
                         localized_text("#CONVOY_TEXT_2=") + " " + countries.item(sender) + " -> " +
                         countries.item(to) + route_tail + ".  " + countries.item(to) + " " +
                         localized_text("#LOST=") + " " + std::to_string(sunk) + " " + localized_text("#MPP="),
                     u->country_id});
                raided.push_back(r);
                // No forth follows: the loop counts on the removal leaving the cursor at the next
                // raider. Stepping here as well would pass one over.
                raiders.remove();  // a raider strikes once per turn
            }
        }
        // Must follow the whole path, when lost is final, and come before the next convoy is
        // valued.
        if (Game::is_major_country_id(to)) received[size_t(to)] -= lost;
        convoy_mpp_lost_array.item(sender) = lost;
        // Hits that all rounded to 0 still stand in the activity summary but give no raid message.
        if (lost > 0) {
            for (const MapPosition& r : raided) {
                const Ref<Unit>& u = c.unit_map->item(r);
                const std::string text = localized_text(g.axis_unit(u) ? "#CONVOY_TEXT_1a=" : "#CONVOY_TEXT_1b=") +
                                         " " + countries.item(sender) + " -> " + countries.item(to) + route_tail;
                // One message per sender, however many raiders struck. The raiders are all of one
                // side, so the first one's text serves for the rest; texts and ids must stay in
                // step for the splash.
                if (std::find(raid_ids.begin(), raid_ids.end(), sender) == raid_ids.end()) {
                    raid_texts.push_back(text);
                    raid_ids.push_back(sender);
                }
            }
        }
    }

    std::vector<std::string> interception_texts;
    std::vector<int32_t> interception_ids;
    for (const Ref<ConvoyEntry>& e : *interceptions) {
        const std::string text = localized_text("#CONVOY_TEXT_4=") + " " + countries.item(e->country_id) + " -> " +
                                 countries.item(e->transfer_id) + route_tail;
        // Two bombers kept from the same convoy give the same text and are reported once.
        if (std::find(interception_texts.begin(), interception_texts.end(), text) != interception_texts.end()) continue;
        interception_texts.push_back(text);
        interception_ids.push_back(e->country_id);
        activity_summary_list.push_back({text, e->country_id});
    }

    // The settings decide only what is shown on screen, with one setting for the player's turn and
    // another for the computer's; the activity summary is filled either way.
    const bool messages = (!ai_turn && messages_popups) || (ai_turn && messages_ai_turn);
    if (!raid_texts.empty() && messages) {
        if (sound_effects) turn_ui().play_surface_raiders();
        turn_ui().splash_raider_summary(5000, raid_texts, raid_ids);
        turn_ui().draw_map_to_screen();
    }
    if (!interception_texts.empty() && messages) {
        if (sound_effects) turn_ui().play_interceptors1();
        turn_ui().splash_raider_summary(5000, interception_texts, interception_ids);
        turn_ui().draw_map_to_screen();
    }
    g.set_naval_connection_map(g.naval_connection_map_with_blocking_tiles_and_ports);
} QZ7_TURN_GUARD("handle_convoy_scripts")

}  // namespace qz7
