// Storms at sea: which ships of the moving side suffer, what they lose, and what it costs their country.
#include <functional>
#include <string>

#include "tests/turn/sea_campaign.h"
#include "tests/turn/turn_test_support.h"

namespace qz7::testing {
namespace {


// A test starts a campaign with start_with_ships, changes whatever its case needs, then calls
// storm. The changes have to come in between, because start_with_ships builds a new game and sets
// the weather, damage and morale values afresh.
class StormTest : public TurnTest {
  protected:
    // German ships given as TOML, a storm over the sea, and every ship kind damaged for certain by l.
    void start_with_ships(const std::string& ships, int32_t l) {
        // trace_draws fills headless.draws, which the draw order test reads back.
        headless.start(campaign_from_toml(std::string(kConvoyCampaign) + ships), HeadlessStart{.trace_draws = true});
        game().options->weather = true;
        campaign().weather_zone_list->i_th(1)->sea = 1;
        // A trigger of 100 makes the roll certain, and equal bounds leave one possible loss, so
        // tests can expect exact strengths.
        for (const auto& row : *campaign().damage_list) {
            row->trigger = 100;
            row->min_strength_loss = l;
            row->max_strength_loss = l;
        }
        country(kGermany).morale = 1000;
        country(kGermany).initial_morale = 1000;
    }
    // The extra text lands inside this unit's own table, so it must hold keys of that table and
    // end in a newline, or the next ship joined to the string would not parse.
    static std::string ship(const char* kind, MapPosition at, const std::string& extra = "") {
        return std::string("[[unit]]\ncountry = \"germany\"\ntype = \"") + kind + "\"\nat = [" + std::to_string(at.x) +
               ", " + std::to_string(at.y) + "]\n" + extra;
    }
    Ref<Unit> unit_at(MapPosition p) { return campaign().unit_map->item(p); }
    void storm() {
        // Recorded sounds and dialogs are dropped first, so later counts belong to this storm
        // alone.
        ui().clear();
        window().sound_effects = true;
        window().messages_popups = true;
        window().handle_naval_damages_at_sea();
    }
};

TEST_F(StormTest, OnlyShipsOnTheOpenStormySeaAwayFromPortsSuffer) {
    struct Case {
        const char* name;
        MapPosition at;
        std::function<void()> edit;
        bool damaged;
    };
    // Each later row differs from the first in one condition, so that condition alone must spare
    // the ship. The last row shows that a cruiser rolls on the second damage entry.
    const Case cases[] = {
        {"open sea in a storm", {7, 3}, [] {}, true},
        {"weather option off", {7, 3}, [this] { game().options->weather = false; }, false},
        {"calm sea", {7, 3}, [this] { campaign().weather_zone_list->i_th(1)->sea = 0; }, false},
        {"coastal water", {7, 3}, [this] { campaign().tile_map->item({7, 3})->country_id = kGermany; },
         false},
        {"on a resource", {7, 3},
         [this] { campaign().resource_map->put(campaign().resource_map->item({12, 3}), {7, 3}); }, false},
        {"beside a friendly port", {4, 2}, [] {}, false},
        {"no chance", {7, 3}, [this] { campaign().damage_list->i_th(2)->trigger = 0; }, false},
    };
    for (const Case& c : cases) {
        // A fresh start for each case keeps one row's edit from reaching the next.
        start_with_ships(ship("cruiser", c.at), 2);
        unit_at(c.at)->strength = 8;
        c.edit();
        storm();
        EXPECT_EQ(unit_at(c.at)->strength, c.damaged ? 6 : 8) << c.name;
        EXPECT_EQ(ui().count("play_storm"), c.damaged ? 1 : 0) << c.name;
    }
}

TEST_F(StormTest, AShipWithTooLittleStrengthLeftSinksAndCounts) {
    // From strength 3, a loss of 2 leaves 1 and the cruiser survives; a loss of 3 leaves 0 and it
    // sinks.
    for (const int32_t l : {2, 3}) {
        start_with_ships(ship("cruiser", {7, 3}), l);
        Unit& u = *unit_at({7, 3});
        u.strength = 3;
        u.cost = 20;
        // Slot 17 is the one that a sunk cruiser adds to.
        const int32_t lost_before = country(kGermany).losses->unit_losses_array->item(17);
        const int32_t mpp_before = country(kGermany).losses->mpp_units_lost_list->last();
        storm();
        const bool sinks = l == 3;
        EXPECT_EQ(game().has_unit({7, 3}), !sinks) << "L " << l;
        // A sunk ship is off the map and the test holds no Ref to it, so u is read only for a
        // survivor.
        if (!sinks) {
            EXPECT_EQ(u.strength, 1);
        }
        EXPECT_EQ(country(kGermany).losses->unit_losses_array->item(17), lost_before + (sinks ? 1 : 0));
        // Cost 20 x the strength lost (all 3 when it sinks) / 10.
        EXPECT_EQ(country(kGermany).losses->mpp_units_lost_list->last(), mpp_before + 2 * (sinks ? 3 : 2));
        // Morale falls by the same amount as the cost booked: to 996 for a loss of 2, to 994 for a
        // loss of 3.
        EXPECT_EQ(country(kGermany).morale, 1000 - 2 * (sinks ? 3 : 2));
        ASSERT_EQ(ui().dialogs.size(), 1u);
        EXPECT_NE(ui().dialogs[0].texts[0].find(sinks ? "lost_at_sea" : "damaged_at_sea"), std::string::npos)
            << ui().dialogs[0].texts[0];
    }
}

TEST_F(StormTest, CarriersLoseCarrierStrengthAndTransportsTakeTheirCargoDown) {
    start_with_ships(ship("carrier", {7, 3}), 2);
    Carrier& carrier = *unit_at({7, 3}).cast<Carrier>();
    carrier.strength = 10;
    carrier.carrier_strength = 5;
    storm();
    // The loss of 2 comes off the carrier strength, 5 to 3, while the hull keeps its 10.
    EXPECT_EQ(carrier.carrier_strength, 3);
    EXPECT_EQ(carrier.strength, 10);

    start_with_ships(ship("transport", {7, 3}, "carries = { type = \"corps\" }\n"), 20);
    const int32_t corps_before = country(kGermany).losses->unit_losses_array->item(2);
    storm();
    EXPECT_FALSE(game().has_unit({7, 3}));
    EXPECT_EQ(country(kGermany).losses->unit_losses_array->item(2), corps_before + 1) << "the corps on board";

    // The computer's transports ride storms out.
    start_with_ships(ship("transport", {7, 3}, "carries = { type = \"corps\" }\n"), 20);
    // Ship and loss are the same as in the sinking above, so only axis_ai can explain the
    // survival.
    game().options->axis_ai = true;
    storm();
    EXPECT_TRUE(game().has_unit({7, 3}));
}

TEST_F(StormTest, TheLossIsDrawnBeforeTheRollAndTheSoundDrawAfterEachEvent) {
    start_with_ships(ship("cruiser", {7, 3}) + ship("destroyer", {8, 3}), 1);
    for (const MapPosition p : {MapPosition{7, 3}, MapPosition{8, 3}}) unit_at(p)->strength = 8;
    // Whatever the start drew is dropped, so index 0 is the storm's first draw.
    headless.draws.clear();
    storm();
    ASSERT_EQ(headless.draws.size(), 6u);
    const std::string kinds = {headless.draws[0].kind, headless.draws[1].kind, headless.draws[2].kind,
                               headless.draws[3].kind, headless.draws[4].kind, headless.draws[5].kind};
    // Three draws for each ship: the loss, the damage roll, then the sound draw.
    EXPECT_EQ(kinds, "ibbibb");
    EXPECT_EQ(headless.draws[2].a, 50);
    // The second event plays the storm only when the first's draw said so.
    EXPECT_EQ(ui().count("play_storm"), headless.draws[2].result ? 1 : 2);
}

}  // namespace
}  // namespace qz7::testing
