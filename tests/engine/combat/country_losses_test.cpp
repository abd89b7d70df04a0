// What the countries pay for a combat: production-point values of lost strength, national morale,
// strategic bombing with its turn-wide production correction, and raider losses near convoys.
#include "tests/engine/combat/combat_fixture.h"

namespace qz7::testing {
namespace {

// Feeds ready-made loss numbers straight into the booking routine, so no combat is resolved and no
// random number is drawn. Each test places units, sets their cost, calls charge and then reads the
// last entry of the loss histories and the morale of the countries. Bookings pile up in that last
// entry, so a test with several charges expects running totals unless it calls reset in between.
class CountryLosses : public CombatGame {
  public:
    // The losses come first here, while the game's routine takes resource_attack before them. The
    // last three arguments matter only to carriers and raids on resources. The losses are only
    // reported: a test that needs a weakened city sets its strength itself before the call.
    void charge(int32_t attacker_loss, int32_t defender_loss, bool resource_attack = false,
                int32_t carrier_ship_loss = 0, int32_t resource_loss = 0, int32_t strength_before = 0) {
        game->charge_combat_losses_to_countries(kAttacker, kDefender, resource_attack, attacker_loss, defender_loss,
                                                carrier_ship_loss, resource_loss, strength_before);
    }
    LossesStruct& losses(int32_t id) { return *country(id).losses; }
    static int32_t last(const Ref<List<int32_t>>& list) { return list->last(); }

    // A convoy sent by one country to another along a route.
    void convoy(int32_t sender, int32_t receiver, std::initializer_list<P> route) {
        // The event and its route sit in two parallel lists, matched by index, so both must grow
        // together here and shrink together when a test removes a convoy.
        auto e = make_ref<ConvoyEvent>();
        e->country_id = sender;
        e->transfer_id = receiver;
        game->active_convoy_event_list->extend(e);
        game->active_convoy_event_path_list->extend(positions(route));
    }
};

// The value is cost * points / 10, with halves rounded up: 25 * 3 / 10 = 7.5 books 8, and 25 * 1 /
// 10 = 2.5 books 3. Morale falls by the same value from 1000, and the morale history gets the
// whole percentage, so 992 is recorded as 99.
TEST_F(CountryLosses, LostStrengthIsValuedFromTheUnitsCost) {
    const struct {
        int32_t cost;
        int32_t points;
        int32_t value;
    } cases[] = {{60, 3, 18}, {25, 3, 8}, {25, 1, 3}, {60, 0, 0}};
    for (const auto& c : cases) {
        reset();
        attacker(2)->cost = 100;
        defender(3)->cost = c.cost;
        charge(0, c.points);
        EXPECT_EQ(last(losses(2).mpp_units_lost_list), c.value);
        EXPECT_EQ(country(2).morale, 1000 - c.value);
        EXPECT_EQ(last(losses(2).national_morale_list), (1000 - c.value) / 10);
        EXPECT_EQ(last(losses(1).mpp_units_lost_list), 0);
    }
}

TEST_F(CountryLosses, AMinorsUnitBooksToTheMajorThatControlsIt) {
    attacker(2)->cost = 100;
    const Ref<LandUnit> minor = defender(3);
    minor->cost = 100;
    // Only the owner changes; the tile is still held by country 2, which is the one that pays.
    minor->country_id = 20;  // owned by a minor, fighting for major 2
    // The count is taken before the charge to show that the minor's history gains no entry,
    // besides its last one staying 0.
    const int32_t minor_steps = losses(20).mpp_units_lost_list->count();
    charge(0, 2);
    EXPECT_EQ(last(losses(2).mpp_units_lost_list), 20);
    EXPECT_EQ(country(2).morale, 980);
    EXPECT_EQ(losses(20).mpp_units_lost_list->count(), minor_steps);
    EXPECT_EQ(last(losses(20).mpp_units_lost_list), 0);
}

TEST_F(CountryLosses, MoraleStopsAtZeroAndItsRatioIsRecorded) {
    attacker(2)->cost = 100;
    defender(3)->cost = 100;
    country(2).morale = 30;
    // The defender's 4 points at cost 100 are worth 40, more than the 30 morale left, so the
    // result is held at 0 instead of -10. The attacker's 2 points take 20.
    charge(2, 4);
    EXPECT_EQ(country(2).morale, 0);
    EXPECT_EQ(country(1).morale, 980);
    country(1).morale = 75;
    country(1).initial_morale = 150;
    // Nothing is lost, yet the ratio is written anew from the values just set: 75 of 150 is 50
    // percent.
    charge(0, 0);
    EXPECT_EQ(last(losses(1).national_morale_list), 50);  // rewritten even for a loss of nothing
    // A zero here would be a division by zero in the ratio, so morale still drops by 10 but the
    // recorded 50 stays.
    country(1).initial_morale = 0;
    charge(1, 0);
    EXPECT_EQ(country(1).morale, 65);
    EXPECT_EQ(last(losses(1).national_morale_list), 50);  // no ratio without an initial morale
}

TEST_F(CountryLosses, OnlyTheLastEntryOfEachHistoryChanges) {
    attacker(2)->cost = 100;
    auto& history = *losses(1).mpp_units_lost_list;
    // Opens a second entry that already holds 7. The 20 for two points at cost 100 is added to it,
    // which gives 27, and the first entry keeps its 0.
    history.extend(7);
    charge(2, 0);
    EXPECT_EQ(history.count(), 2);
    EXPECT_EQ(history.i_th(1), 0);
    EXPECT_EQ(history.i_th(2), 27);
}

TEST_F(CountryLosses, StrategicBombersAreChargedTwiceAndTheRaidBooksProduction) {
    auto bomber = attacker<AirFleet>(15);
    bomber->cost = 50;
    auto city = resource(4, kDefender);
    // The list is counted from 1, so resource kind 4 has its value at position 5.
    game->campaign->resource_list->i_th(5)->value = 10;
    // This map holds the strength the city had before the turn's first raid, and the production
    // loss is measured from it, not from the strength before this one attack.
    game->resource_strength_map->put(10, kDefender);
    city->strength = 7;
    tile(kDefender).country_id = 12;  // a minor's city: its plain value per point
    charge(2, 0, true, 0, 3, 10);
    // Two points at cost 50 are worth 10, taken once as a lost unit and once more as a bomber
    // loss. The unit history shows only one of the two, and the bomber loss is booked in the
    // history of the raided side.
    EXPECT_EQ(country(1).morale, 1000 - 10 - 10);
    EXPECT_EQ(last(losses(1).mpp_units_lost_list), 10);
    EXPECT_EQ(last(losses(2).mpp_bomber_losses_list), 10);
    // 30 for the points lost, then P(10 - 7 - 1) = 20 + 10 for the production.
    EXPECT_EQ(last(losses(2).mpp_resource_losses_list), 60);
    EXPECT_EQ(country(2).morale, 1000 - 60);
    EXPECT_EQ(last(losses(2).national_morale_list), 94);
}

// P(n) is the sum of n, n - 1 and so on down to 1, times the value 10, with n = strength at the
// start of the turn - strength now - 1. Each raid takes back the P of the strength before it and
// books the new one, so the total depends only on where the city ends up.
TEST_F(CountryLosses, RaidsOnOneResourceInOneTurnBookTheProductionOnce) {
    auto bomber = attacker<AirFleet>(15);
    auto city = resource(4, kDefender);
    game->campaign->resource_list->i_th(5)->value = 10;
    tile(kDefender).country_id = 12;
    game->resource_strength_map->put(8, kDefender);

    city->strength = 5;
    charge(0, 0, true, 0, 0, 8);
    EXPECT_EQ(last(losses(2).mpp_resource_losses_list), 30);  // P(2)
    city->strength = 3;
    // From 8 down to 3, n is 4 and P(4) = 40 + 30 + 20 + 10 = 100. The strength before this raid
    // was 5, whose P(2) = 30 is already booked, so only 70 more is added, and morale ends at 900.
    charge(0, 0, true, 0, 0, 5);
    EXPECT_EQ(last(losses(2).mpp_resource_losses_list), 100);  // -30, then P(4)
    EXPECT_EQ(country(2).morale, 900);

    city->strength = 2;
    charge(0, 0, true, 0, 0, 3);  // M - 1: nothing more than P(5) in all
    EXPECT_EQ(last(losses(2).mpp_resource_losses_list), 150);
    (void)bomber;
}

TEST_F(CountryLosses, AMajorsHomeIndustryLosesByItsModifierAndMobilization) {
    attacker<AirFleet>(15);
    auto city = resource(4, kDefender);
    game->campaign->resource_list->i_th(5)->value = 10;
    game->resource_strength_map->put(10, kDefender);
    country(2).industrial_modifier = 80;
    country(2).mobilization = 50;
    // Level 2 with an increment of 10 percent adds 0.2 to the modifier of 0.8, which makes the
    // factor exactly 1.
    country(2).research->level_array->put(2, 19);
    country(2).research->increment_array->put(10.0f, 19);
    city->strength = 7;
    charge(0, 0, true, 0, 0, 10);
    // (0.8 + 0.1 * 2) * (n * 50 * 10 / 100) for n = 2, 1: 10 + 5.
    EXPECT_EQ(last(losses(2).mpp_resource_losses_list), 15);
    // Holding the tile decides both the price and the payer: the same damage now costs 20 + 10 and
    // lands in the history of country 1.
    held_by(kDefender, 1);  // taken by the enemy: the plain value again
    charge(0, 0, true, 0, 0, 10);
    EXPECT_EQ(last(losses(1).mpp_resource_losses_list), 30);
}

TEST_F(CountryLosses, OnlyStrategicBombersOnAResourceAttackBookProduction) {
    // Kind 14 is an air fleet like kind 15 but not a strategic bomber. With kind 15 the three lost
    // points would book 3 * 10 = 30.
    attacker<AirFleet>(14);
    resource(4, kDefender);
    game->resource_strength_map->put(10, kDefender);
    game->campaign->resource_list->i_th(5)->value = 10;
    charge(0, 0, true, 0, 3, 10);
    EXPECT_EQ(last(losses(2).mpp_resource_losses_list), 0);
}

TEST_F(CountryLosses, ShipsHitOnAnEnemyConvoyRouteBookRaiderLosses) {
    // The sides are swapped: country 2 attacks from kAttacker and the submarine of country 1 is
    // the target. Each ship lies on a convoy route of its enemy.
    auto destroyer = unit_at<Unit>(18, 2, kAttacker, 10.0f);
    destroyer->cost = 40;
    auto sub = unit_at<Sub>(20, 1, kDefender, 10.0f);
    sub->cost = 30;
    convoy(2, 2, {{4, 1}, kDefender, {4, 5}});
    convoy(1, 1, {kAttacker});
    // The submarine's 4 points at cost 30 book 12. The destroyer's 5 points at cost 40 would book
    // 20, but only once the target has booked nothing.
    charge(5, 4);
    EXPECT_EQ(last(losses(1).mpp_sub_losses_list), 12);
    EXPECT_EQ(last(losses(2).mpp_naval_losses_list), 0);  // the target's booking stops the attacker's

    game->active_convoy_event_list->remove_i_th(1);
    game->active_convoy_event_path_list->remove_i_th(1);
    charge(5, 4);
    EXPECT_EQ(last(losses(1).mpp_sub_losses_list), 12);
    EXPECT_EQ(last(losses(2).mpp_naval_losses_list), 20);
}

TEST_F(CountryLosses, ACarrierBooksHalfItsHullLossAndItsAirGroupLoss) {
    attacker<Unit>(18);
    auto carrier = unit_at<Carrier>(19, 1, kDefender, 10.0f);
    carrier->cost = 100;
    convoy(2, 2, {kDefender});
    // The 2 is the air group's loss, booked in full as 20; the 3 is the hull's loss, worth 30 and
    // booked by half as 15.
    charge(0, 2, false, 3);
    EXPECT_EQ(last(losses(1).mpp_naval_losses_list), 15 + 20);
}

TEST_F(CountryLosses, OwnConvoysAndNeighboursOffTheSeaDoNotCount) {
    auto sub = unit_at<Sub>(20, 1, kDefender, 10.0f);
    sub->cost = 30;
    attacker<Unit>(18);
    convoy(1, 1, {kDefender});  // its own side's convoy
    convoy(2, 2, {{6, 3}});     // beside it, but over land
    charge(0, 4);
    EXPECT_EQ(last(losses(1).mpp_sub_losses_list), 0);

    // With sea under the submarine, the convoy tile and the tiles between them, the neighbouring
    // route counts, and 4 points at cost 30 book 12.
    for (P p : {kDefender, P{6, 3}, P{5, 3}, P{5, 2}}) water(p);
    charge(0, 4);
    EXPECT_EQ(last(losses(1).mpp_sub_losses_list), 12);

    // Were the convoy still an enemy's, the next charge would raise the total to 24.
    country(2).surrendered = true;  // a surrendered sender's convoy is raided by its own side
    charge(0, 4);
    EXPECT_EQ(last(losses(1).mpp_sub_losses_list), 12);
}

}  // namespace
}  // namespace qz7::testing
