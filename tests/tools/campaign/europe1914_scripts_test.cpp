// The computer opponent's scripts of the shipped campaign: what each major is given, and that each
// script can do its work on this map.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/hex/hex_grid.h"
#include "tests/tools/campaign/europe1914_fixture.h"
#include "tools/campaign/campaign_defaults.h"

namespace qz7::testing {
namespace {

constexpr int32_t kLandSurface = 1;
constexpr int32_t kSeaSurface = 2;
constexpr int32_t kCoastSurface = 3;

class Europe1914Scripts : public Europe1914 {
  protected:
    // Every plan script, whichever list the compiler put it in.
    std::vector<Ref<PlanEvent>> plans() const {
        std::vector<Ref<PlanEvent>> out;
        const Campaign& c = campaign();
        for (const auto* list :
             {&c.master_plan_event_list, &c.master_garrison_event_list, &c.master_fortification_event_list,
              &c.master_offensive_event_list, &c.master_amphibious_event_list, &c.master_transport_event_list,
              &c.master_amphibious_minor_event_list, &c.master_transport_minor_event_list,
              &c.master_fleet_event_list}) {
            for (const Ref<PlanEvent>& p : **list) out.push_back(p);
        }
        return out;
    }
    int32_t surface(const MapPosition& p) const { return tile(p).type_id; }
    // An activation list that always passes: a condition on no side with no units.
    static bool holds_always(const Ref<Mobilization2ConditionList>& list) {
        for (const auto& a : *list) {
            if (a->min_units == 0 && a->max_units == 0 && a->alignment == 0) return true;
        }
        return false;
    }
};

TEST_F(Europe1914Scripts, EveryMajorBuysStudiesHoldsItsCapitalAndAttacks) {
    const std::vector<Ref<PlanEvent>> all = plans();
    for (int32_t major = 1; major <= 8; ++major) {
        SCOPED_TRACE(major);
        int32_t purchases = 0;
        for (const auto& e : *campaign().master_purchase_event_list)
            purchases += e->country_id == major && e->type > 1;
        EXPECT_GE(purchases, 2);
        int32_t research = 0;
        for (const auto& e : *campaign().master_research_event_list)
            research += e->country_id == major && e->type > 1;
        EXPECT_GE(research, 1);
        bool capital_held = false;
        int32_t build_ups = 0;
        for (const Ref<PlanEvent>& p : all) {
            if (p->country_id != major) continue;
            capital_held =
                capital_held || (p->id == 0 && p->hold && p->goal() == capital(major) && p->length >= 999);
            build_ups += p->id == 2;
        }
        EXPECT_TRUE(capital_held);
        EXPECT_GE(build_ups, 1);
    }
    // Italy, the Ottoman Empire and the United States come in by the war entries, not by diplomacy.
    for (const auto& d : *campaign().master_diplomacy_event_list) {
        EXPECT_GT(d->diplomacy_id, 8) << d->name;
    }
}

// The cells where the United Kingdom may set down a corps it buys.
Ref<PositionList> british_corps_placements(Game& game) {
    const Ref<LandUnit> corps = make_ref<LandUnit>();
    corps->id = Game::corps_id;
    corps->type_id = 1;
    corps->country_id = 1;
    corps->control_id = 1;
    return game.calculate_unit_purchase_placement_list(corps);
}

// Egypt's capital: the United Kingdom cannot set a bought corps down in Cairo (its purchases are placed
// from London), so nothing could be put there once the city stood empty, and Egypt surrendered to the
// first Ottoman unit that walked in. Cairo starts with its British garrison, a corps of the line that a
// garrison plan holds for the war from the first turn, and the Canal corps stands on the Canal at Port
// Said, off the city's cell.
TEST_F(Europe1914Scripts, CairoHasAStandingGarrisonAndTheCanalItsCorps) {
    const MapPosition cairo = resource_named("Cairo");
    const int32_t egypt = tile(cairo).country_id;
    ASSERT_EQ(game->country(egypt)->capitals_list->first(), cairo);
    EXPECT_EQ(game->country(egypt)->parent_id, 1);
    EXPECT_FALSE(british_corps_placements(*game)->has(cairo));

    const Ref<Unit> garrison = campaign().unit_map->item(cairo);
    ASSERT_TRUE(garrison);
    EXPECT_EQ(garrison->id, 2);
    EXPECT_EQ(garrison->name, "Cairo");
    EXPECT_EQ(garrison->country_id, 1);
    bool held = false;
    for (const Ref<PlanEvent>& p : plans())
        held = held || (p->id == 0 && p->country_id == 1 && p->hold && p->goal() == cairo && p->length >= 999 &&
                        (!p->activate_list || p->activate_list->is_empty() || holds_always(p->activate_list)) &&
                        p->date <= campaign().start_date);
    EXPECT_TRUE(held);

    const Ref<Unit> suez = campaign().unit_map->item(resource_named("Port Said"));
    ASSERT_TRUE(suez);
    EXPECT_EQ(suez->name, "Suez");
    EXPECT_EQ(suez->id, 2);
}

// Port Said and the Canal cell are the cells beside Cairo that an army coming over the Sinai must take.
// A garrison that waited for the enemy to come near took only the unit standing on its goal when it came
// in force, and by then the Suez corps had stepped out into the desert: the Ottomans walked into Port
// Said and besieged Cairo from it, or came by the empty Canal cell once the Expeditionary Force had been
// spent against Gaza. Each is held for the war by a British garrison, Port Said by the corps that stands
// on it from the first turn, the Canal from the day the Expeditionary Force forms on it.
TEST_F(Europe1914Scripts, PortSaidAndTheCanalBesideCairoAreHeldForTheWar) {
    const MapPosition cairo = resource_named("Cairo");
    const int32_t egypt = tile(cairo).country_id;
    std::optional<MapPosition> canal;
    Date formed;
    for (const Ref<UnitEvent>& e : *campaign().unit_event_list) {
        if (e->country_id != 1 || tile(e->map_position).country_id != egypt) continue;
        for (const Ref<Unit>& u : *e->unit_list) {
            if (u->id != Game::army_id) continue;
            canal = e->map_position;
            formed = e->date;
        }
    }
    ASSERT_TRUE(canal);
    const struct {
        const char* place;
        MapPosition at;
        Date from;
    } cases[] = {{"Port Said", resource_named("Port Said"), campaign().start_date}, {"the Canal", *canal, formed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        EXPECT_TRUE(neighbour_direction(cairo, c.at));
        EXPECT_EQ(tile(c.at).country_id, egypt);
        bool held = false;
        for (const Ref<PlanEvent>& p : plans())
            held = held || (p->id == 0 && p->country_id == 1 && p->hold && p->goal() == c.at && p->length >= 999 &&
                            (!p->activate_list || p->activate_list->is_empty() || holds_always(p->activate_list)) &&
                            p->date <= c.from);
        EXPECT_TRUE(held);
    }
}

// Egypt's two corps are all the British army there, and nothing bought replaces them (a UK corps cannot
// be set down in Egypt). A British transport that gathered at Alexandria took the Canal corps off for
// Salonika, or held it, never shipped, on a town it could not leave, and left the Cairo corps to be
// besieged alone. No British transport gathers in Egypt; Britain's Salonika army comes with Greece's
// entry, and the French transport gathers at Marseille.
TEST_F(Europe1914Scripts, NoBritishTransportGathersInEgypt) {
    const MapPosition cairo = resource_named("Cairo");
    const int32_t egypt = tile(cairo).country_id;
    const Ref<PositionList> placeable = british_corps_placements(*game);
    for (const MapPosition& p : *placeable) EXPECT_NE(tile(p).country_id, egypt);
    int32_t transports = 0;
    for (const Ref<PlanEvent>& p : plans()) {
        if ((p->id != 4 && p->id != 6) || p->country_id != 1) continue;
        SCOPED_TRACE(p->name);
        ++transports;
        for (const MapPosition& f : *p->friendly_position_list) EXPECT_NE(tile(f).country_id, egypt);
    }
    EXPECT_GE(transports, 1);
}

// The Egyptian Expeditionary Force: after Gallipoli the divisions gathered in Egypt were formed into
// Murray's army (March 1916), which held the Canal and crossed the Sinai. Nothing bought can be set
// down in Egypt, so without an event Egypt's two corps of 1914 were the whole British army there and
// were besieged in Cairo in 1918. A British army and a second unit of the line come to an Egyptian
// cell in the first half of 1916, in every mode of play, while the Ottoman Empire fights, and never
// while it is neutral.
TEST_F(Europe1914Scripts, TheEgyptianExpeditionaryForceFormsInEgyptIn1916) {
    const int32_t egypt = tile(resource_named("Cairo")).country_id;
    const Ref<PositionList> placeable = british_corps_placements(*game);
    for (const MapPosition& p : *placeable) ASSERT_NE(tile(p).country_id, egypt);
    const int32_t ottoman = tile(resource_named("Constantinople")).country_id;
    int32_t forces = 0;
    for (const Ref<UnitEvent>& e : *campaign().unit_event_list) {
        if (e->country_id != 1 || tile(e->map_position).country_id != egypt) continue;
        if (e->date < Date::make(1916, 1, 1) || e->date > Date::make(1916, 6, 30)) continue;
        SCOPED_TRACE(e->name);
        int32_t armies = 0, line = 0;
        for (const Ref<Unit>& u : *e->unit_list) {
            armies += u->id == Game::army_id;
            line += u->id == Game::army_id || u->id == Game::corps_id;
        }
        if (armies == 0) continue;
        ++forces;
        EXPECT_GE(line, 2);
        EXPECT_EQ(e->ai, 0);
        bool while_ottomans_fight = false;
        if (e->variable_condition_list)
            for (const auto& v : *e->variable_condition_list)
                while_ottomans_fight = while_ottomans_fight || (v->country_id == ottoman && v->alignment == Game::axis_alignment);
        EXPECT_TRUE(while_ottomans_fight);
    }
    EXPECT_EQ(forces, 1);
}

// Every goal and friendly position lies on the surface its plan needs: friendly positions, garrisons,
// fortifications and offensives on land; a fleet's goal and waypoints at sea; a landing's last goal on
// water; a transport's goal in a port; a defensive plan's goal on land proper, since the computer
// places its new land units nearest a defensive plan's goal only where that goal's surface is theirs
// (a goal on a port's coast cell would send the Isonzo its units and never a purchase).
TEST_F(Europe1914Scripts, EveryPositionIsOnTheSurfaceItsKindNeeds) {
    for (const Ref<PlanEvent>& p : plans()) {
        SCOPED_TRACE(p->name);
        for (const MapPosition& f : *p->friendly_position_list) EXPECT_NE(surface(f), kSeaSurface);
        const List<MapPosition>& goals = *p->goal_position_list;
        switch (p->id) {
            case 0:
            case 1:
            case 2:
                for (const MapPosition& g : goals) EXPECT_NE(surface(g), kSeaSurface);
                break;
            case 3:
            case 5:
                EXPECT_NE(surface(goals.first()), kSeaSurface);
                EXPECT_TRUE(surface(goals.last()) == kSeaSurface || surface(goals.last()) == kCoastSurface);
                break;
            case 4:
            case 6:
                EXPECT_EQ(surface(goals.first()), kCoastSurface);
                break;
            case 7:
                for (const MapPosition& g : goals) EXPECT_EQ(surface(g), kSeaSurface);
                break;
            case 9:
                EXPECT_EQ(surface(goals.first()), kLandSurface);
                break;
            default:
                ADD_FAILURE() << "plan kind " << p->id;
        }
    }
}

// The plans of the western front dig and hold on the ground where the war put them, as this map's towns
// give it: the Hindenburg Line of 1917 and the Sambre garrison on the cell between Cambrai (in Lille's
// cell) and Saint-Quentin (in the Lens mine's); the French Somme and Artois lines beside Amiens facing
// the Lens basin, the Artois north of the Somme. Each fortification faces the town across the line
// with one of the sides it digs, and none stands on a town, which no engineer digs. Taken in the map
// generator's order, the Artois stood on the Marne east of Paris and the Hindenburg Line beside Reims.
TEST_F(Europe1914Scripts, TheWesternPlansStandWhereTheWarPutThem) {
    struct Case {
        const char* plan;
        std::vector<const char*> beside;
        const char* faces;  // the town across the line, or none for a garrison
    };
    const Case cases[] = {
        {"Fortify Hindenburg Line", {"Lille", "Lens"}, "Amiens"},
        {"Garrison the Sambre", {"Lille", "Lens", "Charleroi"}, nullptr},
        {"Fortify Somme", {"Amiens", "Lens"}, "Lens"},
        {"Fortify Artois", {"Amiens", "Lens"}, "Lens"},
    };
    std::map<std::string, MapPosition> goal;
    for (const Ref<PlanEvent>& p : plans()) goal.emplace(p->name, p->goal());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan);
        ASSERT_TRUE(goal.contains(c.plan));
        const MapPosition at = goal.at(c.plan);
        EXPECT_FALSE(campaign().resource_map->item(at)) << "on a town";
        for (const char* town : c.beside)
            EXPECT_TRUE(neighbour_direction(at, resource_named(town)).has_value()) << "not beside " << town;
        if (!c.faces) continue;
        const std::optional<Direction> d = neighbour_direction(at, resource_named(c.faces));
        ASSERT_TRUE(d.has_value()) << "not beside " << c.faces;
        int32_t edges = 0;
        for (const Ref<PlanEvent>& p : plans())
            if (p->name == c.plan) edges = p->edge_id;
        EXPECT_NE(edges & (1 << compass_of(*d)), 0) << "its trenches turn from " << c.faces;
    }
    auto height = [](const MapPosition& p) { return 2 * p.y + p.x % 2; };
    EXPECT_LT(height(goal.at("Fortify Artois")), height(goal.at("Fortify Somme")));
}

// The Allied drives that took Brussels in 1917 came from Ghent, Lille, Charleroi and Namur, and met
// the city's one garrison with at most a unit or two beside it. From 1917 a German defence of the city
// draws the units no other plan holds, and Germany's new units, which the computer sets down by a
// defence whose goal is on land: it must start as soon as an Allied corps stands on any of those
// towns, and stay out while the ground around the city is clear.
TEST_F(Europe1914Scripts, GermanyDefendsBrusselsOnceTheAlliesStandInFlandersIn1917) {
    const MapPosition brussels = resource_named("Brussels");
    const int32_t germany = tile(resource_named("Berlin")).country_id;
    const int32_t uk = tile(resource_named("London")).country_id;
    Ref<PlanEvent> defence;
    for (const Ref<PlanEvent>& p : plans())
        if (p->id == Game::defensive_plan_id && p->country_id == germany && p->goal() == brussels) defence = p;
    ASSERT_TRUE(defence);
    EXPECT_LE(defence->date, Date::make(1917, 1, 1));
    EXPECT_GE(defence->min_size, 1);
    EXPECT_EQ(surface(brussels), kLandSurface);

    for (int32_t x = brussels.x - 4; x <= brussels.x + 4; ++x)
        for (int32_t y = brussels.y - 4; y <= brussels.y + 4; ++y) {
            campaign().unit_map->put(Ref<Unit>(), MapPosition{x, y});
            game->movement_state_changed_at({x, y});
        }
    EXPECT_TRUE(game->plan_position_activate_failure(defence)) << "with no Allied unit near";
    for (const char* town : {"Ghent", "Lille", "Charleroi", "Namur"}) {
        SCOPED_TRACE(town);
        const MapPosition at = resource_named(town);
        Ref<Unit> corps = campaign::make_unit(Game::corps_id);
        corps->country_id = uk;
        corps->control_id = uk;
        campaign().unit_map->put(corps, at);
        game->movement_state_changed_at(at);
        EXPECT_FALSE(game->plan_position_activate_failure(defence));
        campaign().unit_map->put(Ref<Unit>(), at);
        game->movement_state_changed_at(at);
    }
}

// Only the first passing purchase of a country fires in a turn: a repeating purchase that always
// passes hides every later one of its country that is not due before it.
TEST_F(Europe1914Scripts, NoPurchaseIsHiddenForEver) {
    std::map<int32_t, std::vector<Ref<PurchaseEvent>>> earlier;
    for (const Ref<PurchaseEvent>& e : *campaign().master_purchase_event_list) {
        for (const Ref<PurchaseEvent>& before : earlier[e->country_id]) {
            const GlobalVariableStruct& v = *before->global_variable;
            const bool unconditional =
                before->type > 1 && before->trigger >= 100 &&
                before->list.cast<VariableConditionList>()->is_empty() &&
                before->friendly_position_list->is_empty() && before->tactical_condition_list->is_empty() &&
                before->cancel_list->is_empty() && holds_always(before->activate_list) &&
                before->link->decision == 0 && v.min <= 1 && v.max >= 100;
            EXPECT_FALSE(unconditional && !(e->date < before->date))
                << e->name << " is hidden by " << before->name;
        }
        earlier[e->country_id].push_back(e);
    }
}

// A build-up against a country at peace would declare war on it: every build-up offensive and landing
// waits for its goal's owner to be at war, on the side the owner fights on.
TEST_F(Europe1914Scripts, BuildUpsWaitForTheirGoalsOwnerToBeAtWar) {
    for (const Ref<PlanEvent>& p : plans()) {
        if (p->id != 2 && p->id != 3 && p->id != 5) continue;
        SCOPED_TRACE(p->name);
        const int32_t owner = tile(p->goal()).country_id;
        const int32_t side = campaign().country_array->item(owner)->alignment;
        bool named = false;
        for (const auto& k : *p->list.cast<VariableConditionList>()) {
            const bool on_a_side = k->alignment == 1 || k->alignment == 2;
            // A country neutral at the start may be met on the side it joins.
            named = named || (k->country_id == owner && on_a_side && (side == 0 || k->alignment == side) &&
                              k->mobilization == 100 && !k->flag);
        }
        EXPECT_TRUE(named) << "goal owner " << owner;
    }
}

// Global variables 9 and 10 choose between alternative plans; the event files leave them alone.
TEST_F(Europe1914Scripts, VariablesNineAndTenBelongToTheScripts) {
    std::set<int32_t> used;
    for (const Ref<PlanEvent>& p : plans()) used.insert(p->global_variable->v);
    EXPECT_TRUE(used.contains(9));
    EXPECT_TRUE(used.contains(10));
    const Campaign& c = campaign();
    auto events = [&](const auto& list, const char* name) {
        using L = std::remove_cvref_t<decltype(*list)>;
        if constexpr (requires { typename L::value_type::element_type; }) {
            using E = typename L::value_type::element_type;
            if constexpr (std::is_base_of_v<GameEvent, E> && !std::is_same_v<E, PlanEvent>) {
                if (std::string_view(name).starts_with("master_")) return;
                for (const auto& e : *list) {
                    EXPECT_NE(e->global_variable->v, 9) << name << " " << e->name;
                    EXPECT_NE(e->global_variable->v, 10) << name << " " << e->name;
                }
            }
        }
    };
#define QZ7_SCRIPT_VARIABLES(Type, f) events(c.f, #f);
    QZ7_CAMPAIGN_RULE_REFERENCES(QZ7_SCRIPT_VARIABLES)
#undef QZ7_SCRIPT_VARIABLES
}

}  // namespace
}  // namespace qz7::testing
