// The scripted events of "Europe 1914" as compiled: the kinds of the war are all there, every event
// can happen inside the campaign, and what they name exists.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "tests/tools/campaign/europe1914_fixture.h"

namespace qz7::testing {
namespace {

struct ScriptedEvent {
    std::string kind;  // the list it sits in, "war_entry_event_list"
    const GameEvent* event = nullptr;
    std::optional<Date> date;
    int32_t decision = 0;  // a decision event's own number
};

std::vector<ScriptedEvent> scripted_events(const Campaign& c) {
    std::vector<ScriptedEvent> out;
    auto take = [&out]([[maybe_unused]] const auto& list, [[maybe_unused]] const char* kind) {
        if constexpr (requires { list->first()->popup; }) {
            using E = std::remove_cvref_t<decltype(*list->first())>;
            if constexpr (std::is_base_of_v<GameEvent, E> && !std::is_same_v<E, PlanEvent> &&
                          !std::is_same_v<E, PurchaseEvent> && !std::is_same_v<E, DiplomacyEvent> &&
                          !std::is_same_v<E, ResearchEvent>) {
                for (const auto& e : *list) {
                    ScriptedEvent s{kind, e.get(), std::nullopt, 0};
                    if constexpr (requires { e->date; }) s.date = e->date;
                    if constexpr (requires { e->decision; }) s.decision = e->decision;
                    out.push_back(s);
                }
            }
        }
    };
#define QZ7_TAKE(Type, f) take(c.f, #f);
    QZ7_CAMPAIGN_RULE_REFERENCES(QZ7_TAKE)
#undef QZ7_TAKE
    return out;
}

TEST_F(Europe1914, EventsOfEveryKindOfTheWar) {
    std::map<std::string, int> kinds;
    for (const ScriptedEvent& s : scripted_events(campaign())) ++kinds[s.kind];
    for (const char* kind :
         {"convoy_event_list", "resource_event_list", "supply_event_list", "strength_event_list", "unit_event_list",
          "free_unit_event_list", "partisan_event_list", "surrender_1_event_list", "surrender_2_event_list",
          "territory_event_list", "war_entry_event_list", "mobilization_1_event_list", "mobilization_2_event_list",
          "mobilization_3_event_list", "belligerence_event_list", "victory_event_list", "popup_event_list",
          "morale_event_list", "decision_event_list"}) {
        EXPECT_GT(kinds[kind], 0) << kind;
    }
}

// What a line of the turn summary shows between its flags (400 pixels), where the opponent's messages
// come back to the player; the message panel itself holds more.
constexpr size_t kSummaryLine = 63;

// An event that fires again tells its story once: its repeats are silent, and the event it repeats
// ("The distant blockade" for "The distant blockade, again") carries the message. A blow on units is told each time it strikes: a player who loses strength sees why.
std::vector<std::string> tellers_of(const std::string& silent) {
    std::vector<std::string> out;
    for (const std::string suffix : {", again"})
        if (silent.size() > suffix.size() && silent.ends_with(suffix))
            out.push_back(silent.substr(0, silent.size() - suffix.size()));
    return out;
}

TEST_F(Europe1914, EveryEventIsNamedTellsItsStoryAndFallsInsideTheWar) {
    std::set<std::string> names;
    std::map<std::string, std::string> popups;  // by event name
    for (const ScriptedEvent& s : scripted_events(campaign())) popups[s.event->name] = s.event->popup;
    for (const ScriptedEvent& s : scripted_events(campaign())) {
        SCOPED_TRACE(s.kind + ": " + s.event->name);
        EXPECT_TRUE(names.insert(s.event->name).second) << "a second event of this name";
        if (s.event->popup.empty()) {
            EXPECT_NE(s.kind, "strength_event_list") << "a blow on units that is not told";
            EXPECT_GE(s.event->type, 2) << "a silent event that fires only once";
            const std::vector<std::string> tellers = tellers_of(s.event->name);
            EXPECT_TRUE(std::any_of(tellers.begin(), tellers.end(), [&](const std::string& t) {
                return popups.count(t) && !popups[t].empty();
            })) << "no event tells what it does";
        }
        // The message panel and the summary show one line; the victory splash and the decision box break
        // theirs.
        if (s.kind != "victory_event_list" && s.kind != "decision_event_list") {
            EXPECT_LE(s.event->popup.size(), kSummaryLine) << s.event->popup;
        }
        if (s.kind == "decision_event_list") {
            const auto& decision = static_cast<const DecisionEvent&>(*s.event);
            EXPECT_FALSE(decision.ai_response_popup.empty());
            EXPECT_LE(decision.ai_response_popup.size(), kSummaryLine);
        }
        EXPECT_TRUE(s.event->flag);
        if (s.date) {
            EXPECT_GE(*s.date, campaign().start_date);
            EXPECT_LT(*s.date, campaign().end_date);
        }
    }
}

TEST_F(Europe1914, LinkedDecisionsAreAskedAndListsHoldTheirCells) {
    std::set<int32_t> asked;
    const std::vector<ScriptedEvent> events = scripted_events(campaign());
    for (const ScriptedEvent& s : events) {
        if (s.decision != 0) asked.insert(s.decision);
    }
    // Unrestricted submarine warfare twice, the Dardanelles, the sealed train and Russia's armistice.
    EXPECT_EQ(asked.size(), 5u);
    for (const ScriptedEvent& s : events) {
        SCOPED_TRACE(s.event->name);
        if (s.event->link->decision != 0) {
            EXPECT_TRUE(asked.contains(s.event->link->decision));
        }
        // Provinces handed over or risen in come from the map's regions: none of them is empty, and
        // each cell is the owner's of the event's country.
        const auto cells = s.event->list.as<List<MapPosition>>();
        if (s.kind == "territory_event_list" || s.kind == "surrender_1_event_list" ||
            s.kind == "partisan_event_list") {
            ASSERT_TRUE(cells);
            EXPECT_FALSE(cells->is_empty());
        }
    }
    // A decision is asked only while the deciding side controls its tile: each starts on its own side.
    for (const Ref<DecisionEvent>& d : *campaign().decision_event_list) {
        const int32_t side = campaign().country_array->item(d->country_id)->alignment;
        EXPECT_EQ(campaign().country_array->item(tile(d->map_position).control_id)->alignment, side) << d->name;
    }
    // Macedonia goes to Bulgaria, starting at Uskub, and northern Serbia to Austria-Hungary; the rest
    // stays Serbian land under occupation, where the insurgents rise once Serbia has fallen, since
    // partisans rise only on their own country's land: in every cell of it but Nis, the seat of the
    // fallen government, where a rising would free the country by itself.
    std::set<std::pair<int32_t, int32_t>> handed_over, risen_in;
    for (const Ref<Surrender1Event>& e : *campaign().surrender_1_event_list) {
        if (e->country_id != 51) continue;
        for (const MapPosition& p : *e->list.cast<List<MapPosition>>()) {
            EXPECT_EQ(tile(p).country_id, 51) << p.x << ", " << p.y;
            handed_over.insert({p.x, p.y});
        }
    }
    for (const Ref<PartisanEvent>& e : *campaign().partisan_event_list) {
        if (e->country_id != 51) continue;
        EXPECT_EQ(e->partisan_flag, 2);
        for (const MapPosition& p : *e->list.cast<List<MapPosition>>()) {
            EXPECT_EQ(tile(p).country_id, 51) << p.x << ", " << p.y;
            EXPECT_FALSE(handed_over.contains({p.x, p.y})) << "insurgents of " << p.x << ", " << p.y;
            risen_in.insert({p.x, p.y});
        }
    }
    EXPECT_FALSE(risen_in.empty());
    int32_t serbian_cells = 0;
    for (int32_t x = 0; x < game->map_width; ++x) {
        for (int32_t y = 0; y < game->map_height; ++y) serbian_cells += tile({x, y}).country_id == 51 ? 1 : 0;
    }
    const MapPosition nis = resource_named("Nis");
    EXPECT_FALSE(risen_in.contains({nis.x, nis.y}));
    EXPECT_FALSE(handed_over.contains({nis.x, nis.y}));
    EXPECT_EQ(static_cast<int32_t>(handed_over.size() + risen_in.size()) + 1, serbian_cells);
    const Ref<Surrender1Event> macedonia = campaign().surrender_1_event_list->first();
    EXPECT_EQ(macedonia->transfer_id, 17);  // Bulgaria
    EXPECT_EQ(macedonia->list.cast<List<MapPosition>>()->first(), resource_named("Uskub"));
}

// The cell a point of the map picture lies well inside, if any: column x lies at x and row y at y, half
// a row lower in odd columns, and each cell is drawn as a diamond twice as wide as it is high (one
// column either side, half a row up and down). A point on or near the edge between two cells is in
// neither, so a line drawn along a coast does not count as over the land.
std::optional<MapPosition> cell_around(double u, double v, int32_t width, int32_t height) {
    for (int32_t x = static_cast<int32_t>(std::floor(u)) - 1; x <= static_cast<int32_t>(std::ceil(u)) + 1; ++x) {
        if (x < 0 || x >= width) continue;
        const double row = v - (x % 2 != 0 ? 0.5 : 0.0);
        for (int32_t y = static_cast<int32_t>(std::floor(row)) - 1; y <= static_cast<int32_t>(std::ceil(row)) + 1; ++y) {
            if (y < 0 || y >= height) continue;
            if (std::abs(x - u) + 2 * std::abs(y - row) < 0.85) return MapPosition{x, y};
        }
    }
    return std::nullopt;
}

// Every route sails again each turn, from a country that sends no other, and each leg between its
// ports and waypoints is drawn over the sea and searched within one sea.
TEST_F(Europe1914, EveryConvoyRepeatsFromItsOwnSenderAlongTheWater) {
    // The ports as they are while their countries are at war: held by their owners, open to the sea.
    for (const Ref<ConvoyEvent>& e : *campaign().convoy_event_list) {
        for (const MapPosition& p : {e->source_position, e->destination_position}) {
            Tile& t = *game->campaign->tile_map->item(p);
            t.control_id = t.country_id;
        }
    }
    game->calculate_naval_connection_map_without_blocking_tiles_and_ports();
    const IntegerMap& seas = *game->naval_connection_map_without_blocking_tiles_and_ports;
    const auto border = [&](const MapPosition& p) {
        return p.x == 0 || p.x == game->map_width - 1 ||
               (p.x % 2 == 0 && (p.y == 0 || p.y == game->map_height - 1));
    };
    std::set<int32_t> senders;
    ASSERT_FALSE(campaign().convoy_event_list->is_empty());
    for (const Ref<ConvoyEvent>& e : *campaign().convoy_event_list) {
        SCOPED_TRACE(e->name);
        EXPECT_GE(e->type, 2);
        EXPECT_TRUE(senders.insert(e->country_id).second) << "a second route of its sender never sails";
        std::vector<MapPosition> points{e->source_position};
        for (const MapPosition& p : *e->list.cast<List<MapPosition>>()) points.push_back(p);
        points.push_back(e->destination_position);
        for (size_t k = 0; k + 1 < points.size(); ++k) {
            const MapPosition a = points[k], b = points[k + 1];
            SCOPED_TRACE(::testing::Message() << "leg " << a.x << "," << a.y << " - " << b.x << "," << b.y);
            EXPECT_EQ(seas.item(a), seas.item(b));
            EXPECT_NE(seas.item(a), 0);
            EXPECT_FALSE(border(a) && border(b));
            const double u0 = a.x, v0 = a.y + (a.x % 2 != 0 ? 0.5 : 0.0);
            const double u1 = b.x, v1 = b.y + (b.x % 2 != 0 ? 0.5 : 0.0);
            const int steps = static_cast<int>(std::max(std::abs(u1 - u0), std::abs(v1 - v0)) * 32) + 1;
            for (int i = 0; i <= steps; ++i) {
                const double t = static_cast<double>(i) / steps;
                const std::optional<MapPosition> around =
                    cell_around(u0 + (u1 - u0) * t, v0 + (v1 - v0) * t, game->map_width, game->map_height);
                if (!around || *around == a || *around == b) continue;
                const MapPosition c = *around;
                EXPECT_NE(tile(c).type_id, Game::land_tile_type_id) << "over land at " << c.x << "," << c.y;
                if (tile(c).type_id == Game::land_tile_type_id) break;
            }
        }
    }
}

}  // namespace
}  // namespace qz7::testing
