// Partisan events: when a rising happens, where, the unit it raises and the damage it does.
#include "tests/turn/map_units.h"

namespace qz7::testing {
namespace {

// These tests put one partisan event in the campaign list, run `handle_partisan_scripts(0)` and
// look at what is left. An event that fires is taken off the list, so an empty list is the sign of
// a rising and a remaining entry means nothing happened. The ground is prepared first: tiles owned
// by one country and controlled by Germany, and the limits of the rising country's units. Counts
// of random draws are checked as well, because an event that is passed over must not use up a
// roll. Tests that loop over cases run `SetUp()` again for each one.
constexpr int32_t kPartisansType = 21;

class PartisanTest : public ScriptTest {
  protected:
    // Northern France occupied by Germany.
    void occupy_north() {
        for (int32_t x = 5; x <= 8; ++x) give_tile(game(), {x, 1}, kFrance, kGermany);
        give_tile(game(), {6, 2}, kFrance, kGermany);
    }
    // Puts the event in the list and raises the country's limit for this unit type to 5, so the
    // limit does not stand in the way. The returned reference is the listed event itself: a test
    // may still change its flag or range before the scripts are handled. The order of `cells`
    // matters, since positions are tried in turn.
    Ref<PartisanEvent> partisans(std::vector<MapPosition> cells, bool add_unit = false, int32_t country_id = kFrance) {
        auto e = new_event<PartisanEvent>("rising");
        e->country_id = country_id;
        e->partisan_flag = 3;
        e->add_unit = add_unit;
        e->range = 1;
        for (const MapPosition& p : cells) e->list.as<List<MapPosition>>()->extend(p);
        campaign().partisan_event_list->extend(e);
        country(country_id).unit_build_info->limit_array->put(5, kPartisansType);
        return e;
    }
    // Holds only while a test lists a single event; with two, one rising would leave the list
    // non-empty.
    bool rose() { return campaign().partisan_event_list->is_empty(); }
};

TEST_F(PartisanTest, TheSurrenderFlagDecidesWhetherTheEventCanFire) {
    struct Case {
        int32_t flag;
        bool surrendered;
        bool fires;
    };
    // Flag 1 fires only before the surrender, 2 only after it, 3 in both states, and 0 and 4 in
    // neither.
    const Case cases[] = {{2, false, false}, {2, true, true},  {1, false, true}, {1, true, false},
                          {3, false, true},  {3, true, true},  {0, false, false}, {4, true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE("partisan_flag " + std::to_string(k.flag) + (k.surrendered ? " after" : " before") + " the surrender");
        // An event that did not fire stays listed, and left over from the case before it would
        // make `rose()` false here, so each case needs a fresh start.
        SetUp();
        occupy_north();
        country(kFrance).surrendered = k.surrendered;
        partisans({{6, 1}})->partisan_flag = k.flag;
        window().handle_partisan_scripts(0);
        EXPECT_EQ(rose(), k.fires);
        // With no unit to add, a rising takes exactly one draw; a flag that does not fit is found
        // out before drawing.
        EXPECT_EQ(draws(), k.fires ? 1u : 0u);
    }
}

TEST_F(PartisanTest, AtTheUnitLimitNothingHappensAndNoRollIsDrawn) {
    occupy_north();
    auto e = partisans({{6, 1}}, true);
    // Must come after `partisans()`, which sets this limit to 5. With the limit at 1, the one unit
    // placed at (8,4) already fills it.
    country(kFrance).unit_build_info->limit_array->put(1, kPartisansType);
    put_unit(game(), kFrance, kPartisansType, {8, 4});
    window().handle_partisan_scripts(0);
    EXPECT_FALSE(rose());
    EXPECT_EQ(draws(), 0u);
    EXPECT_FALSE(game().has_unit({6, 1}));
    EXPECT_EQ(ui().count("center_map_on_map_position"), 0);
}

TEST_F(PartisanTest, ThePartisansRiseAtTheFirstPassingPositionUnderTheParent) {
    occupy_north();
    // Belgium, on the Allied side under France, holds the occupied north.
    country(kBelgium).alignment = 2;
    // Alignment, mobilization and parent together make Belgium a minor fighting under France; the
    // test of a minor on no side below differs in having alignment 0 and no parent set.
    country(kBelgium).mobilization = 100;
    country(kBelgium).parent_id = kFrance;
    country(kBelgium).capitals_list->extend({8, 4});
    for (int32_t x = 5; x <= 8; ++x) give_tile(game(), {x, 1}, kBelgium, kGermany);
    // (5,1) holds a German corps and (6,1) is held by France: the partisans rise at (8,1).
    put_unit(game(), kGermany, Game::corps_id, {5, 1});
    // Has to follow the loop above, which gave this tile to German control along with its
    // neighbours.
    give_tile(game(), {6, 1}, kBelgium, kFrance);
    partisans({{5, 1}, {6, 1}, {8, 1}}, true, kBelgium);
    window().handle_partisan_scripts(0);
    ASSERT_TRUE(rose());
    const Ref<Unit> u = game().unit_at({8, 1});
    ASSERT_TRUE(u);
    EXPECT_EQ(u->id, kPartisansType);
    // The unit keeps the nationality of the event's country while its control goes to the parent,
    // and the tile under it passes to that same parent, not to Belgium.
    EXPECT_EQ(u->country_id, kBelgium);
    EXPECT_EQ(u->control_id, kFrance);
    EXPECT_EQ(u->strength, 5);
    EXPECT_FLOAT_EQ(u->experience, 1.0f);
    EXPECT_EQ(game().tile_at({8, 1})->control_id, kFrance);
    EXPECT_TRUE(ui().explosions.empty()) << "a rising with a unit shows no explosion";
}

// The insurgents of a fallen minor whose commander has left the war by an armistice still rise, and
// hold their tile for nobody: no land passes to a country out of the war.
TEST_F(PartisanTest, ARisingUnderACommanderOutOfTheWarHoldsNoTile) {
    for (const bool france_out : {false, true}) {
        SCOPED_TRACE(france_out ? "France out of the war" : "France at war");
        SetUp();
        country(kBelgium).alignment = 2;
        country(kBelgium).mobilization = 100;
        country(kBelgium).parent_id = kFrance;
        country(kBelgium).surrendered = true;
        country(kBelgium).capitals_list->extend({8, 4});
        give_tile(game(), {8, 1}, kBelgium, kGermany);
        // Zero mobilization is what takes France out of the war here; Belgium still names it as
        // parent, so only the commander's state differs between the two runs.
        if (france_out) country(kFrance).mobilization = 0;
        partisans({{8, 1}}, true, kBelgium);
        window().handle_partisan_scripts(0);
        ASSERT_TRUE(rose());
        ASSERT_TRUE(game().unit_at({8, 1}));
        // The unit rises in both runs. Only the tile differs: it goes to France when France is at
        // war and otherwise stays under German control.
        EXPECT_EQ(game().tile_at({8, 1})->control_id, france_out ? kGermany : kFrance);
    }
}

TEST_F(PartisanTest, DamageLeavesLessThanItFoundAndSparesEmptyResources) {
    occupy_north();
    give_tile(game(), {6, 3}, kFrance, kGermany);  // Reims, occupied
    // Strength 1 can only fall to 0, strength 5 may end anywhere from 0 to 4, and 0 has nothing to
    // lose.
    for (int32_t strength : {1, 5, 0}) {
        SCOPED_TRACE("strength " + std::to_string(strength));
        SetUp();
        occupy_north();
        give_tile(game(), {6, 3}, kFrance, kGermany);
        game().resource_at({6, 3})->set_strength(strength);
        // Reims at (6,3) lies two rows from the rising at (7,1), beyond the helper's range of 1.
        partisans({{7, 1}})->range = 3;
        window().handle_partisan_scripts(0);
        ASSERT_TRUE(rose());
        const int32_t after = game().resource_at({6, 3})->strength;
        // The event is still used up when the resource is empty; it just does no damage and shows
        // no explosion.
        if (strength == 0) {
            EXPECT_EQ(after, 0);
            EXPECT_TRUE(ui().explosions.empty());
        } else {
            EXPECT_GE(after, 0);
            EXPECT_LT(after, strength);
            EXPECT_FALSE(ui().explosions.empty());
        }
    }
}

TEST_F(PartisanTest, AMinorOnNoSideRaisesNoUnitAndDrawsNothing) {
    occupy_north();
    country(kBelgium).alignment = 0;
    country(kBelgium).mobilization = 100;
    country(kBelgium).capitals_list->extend({8, 4});
    for (int32_t x = 5; x <= 8; ++x) give_tile(game(), {x, 1}, kBelgium, kGermany);
    partisans({{6, 1}}, true, kBelgium);
    window().handle_partisan_scripts(0);
    // The event stays listed, so it may be tried again on a later call, and passing it over is no
    // error worth a log line.
    EXPECT_FALSE(rose());
    EXPECT_EQ(draws(), 0u);
    EXPECT_TRUE(headless.error_log_lines().empty());
}

}  // namespace
}  // namespace qz7::testing
