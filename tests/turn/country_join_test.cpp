// A country joining a side: which joins place units and hand over tiles, the war entries, the
// chits, the record for the other player, and where the starting units arrive.
#include <map>

#include "engine/core/deep.h"
#include "engine/game/units_in_play.h"
#include "tests/turn/join_campaign.h"
#include "turn/scripts/mobilization.h"

namespace qz7::testing {
namespace {

const MapPosition kBrussels{5, 1};
const MapPosition kAntwerp{4, 2};
const MapPosition kNamur{6, 2};

class CountryJoinTest : public JoinTest {
  protected:
    int32_t units_of(int32_t id) { return game().number_of_unit_type(id, Game::corps_id); }
    bool tiles_controlled_by(int32_t id, int32_t controller) {
        for (const MapPosition& p : tiles_of(id))
            if (game().tile_at(p)->control_id != controller) return false;
        return true;
    }
    // Italy's copy of Belgium's two starting corps, listed on Rome.
    void italian_starting_corps() {
        for (const Ref<DataMapEntry>& entry : *country(kBelgium).initial_units_list) {
            const Ref<DataMapEntry> copy = deep_copy(entry);
            copy->object.as<Unit>()->country_id = kItaly;
            copy->x = 5;
            copy->y = 4;
            country(kItaly).initial_units_list->extend(copy);
        }
    }
    std::vector<int32_t> war_entries(int32_t id) {
        std::vector<int32_t> ids;
        for (const auto& b : *country(id).belligerence_list) ids.push_back(b->id);
        return ids;
    }
};

TEST_F(CountryJoinTest, WhoPlacesUnitsAndWhoTakesOverItsTiles) {
    struct Case {
        const char* name;
        int32_t id;
        std::function<void()> before;
        int32_t alignment;
        bool units;
        bool control;  // the tiles go to the country's parent
    };
    const Case cases[] = {
        {"a neutral minor", kBelgium, [] {}, 2, true, true},
        {"a minor on a side below full mobilization", kBelgium,
         [this] {
             country(kBelgium).alignment = 2;
             country(kBelgium).mobilization = 60;
         },
         2, true, true},
        {"a minor already at 100", kBelgium,
         [this] {
             country(kBelgium).alignment = 2;
             country(kBelgium).mobilization = 100;
         },
         2, false, false},
        // Won over before its first entry into the war, it still brings its starting units.
        {"a major on a side without a war", kItaly,
         [this] {
             country(kItaly).alignment = 2;
             italian_starting_corps();
         },
         2, true, true},
        {"a major at war itself", kItaly,
         [this] {
             country(kItaly).alignment = 2;
             country(kItaly).belligerence_list->extend(BelligerenceStruct::make(kGermany, 100));
             italian_starting_corps();
         },
         2, false, false},
        {"a major whose parent is at war", kItaly,
         [this] {
             country(kItaly).alignment = 2;
             country(kItaly).parent_id = kFrance;
             italian_starting_corps();
         },
         2, false, false},
        {"a major that has joined before", kItaly,
         [this] {
             country(kItaly).alignment = 2;
             country(kItaly).prepared_for_war = true;
             italian_starting_corps();
         },
         2, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        k.before();
        const int32_t before = units_of(k.id);
        window().handle_country_join(k.id, k.alignment);
        EXPECT_EQ(units_of(k.id) - before, k.units ? 2 : 0);
        EXPECT_EQ(tiles_controlled_by(k.id, country(k.id).parent_id), k.control);
        EXPECT_EQ(country(k.id).mobilization, 100);
        EXPECT_TRUE(country(k.id).prepared_for_war);
        EXPECT_EQ(ui().count("draw_update_mini_map_dc"),
                  k.control ? static_cast<int32_t>(tiles_of(k.id).size()) : 0);
    }
}

TEST_F(CountryJoinTest, AMajorsStartingUnitsComeOnlyWithItsFirstJoin) {
    country(kItaly).alignment = 2;
    italian_starting_corps();
    window().handle_country_join(kItaly, 2);
    ASSERT_EQ(units_of(kItaly), 2);
    window().handle_country_join(kItaly, 2);
    EXPECT_EQ(units_of(kItaly), 2);
}

// A minor that left the war by an armistice and joins it again in the same end finds its starting
// units where the war left them: none is placed a second time, none is made ready afresh.
TEST_F(CountryJoinTest, AMinorRejoiningAfterAnArmisticePlacesNoStartingUnitAgain) {
    window().handle_country_join(kBelgium, 2);
    std::map<const Unit*, MapPosition> placed;
    for_each_unit_in_play(game(), [&](const Ref<Unit>& u, const std::optional<MapPosition>& at) {
        if (u->country_id == kBelgium) placed[u.get()] = *at;
    });
    ASSERT_EQ(placed.size(), 2u);
    for (const auto& [u, at] : placed) game().unit_at(at)->set_morale(1.0f);
    window().handle_armistice(kBelgium, kFrance);
    ASSERT_NE(country(kBelgium).mobilization, Game::full_mobilization);
    window().handle_country_join(kBelgium, 2);
    std::map<const Unit*, MapPosition> now;
    for_each_unit_in_play(game(), [&](const Ref<Unit>& u, const std::optional<MapPosition>& at) {
        EXPECT_TRUE(now.insert({u.get(), at.value_or(MapPosition{-1, -1})}).second)
            << "a unit in play twice, at " << at->x << "," << at->y;
        if (u->country_id == kBelgium) {
            EXPECT_FLOAT_EQ(u->morale, 1.0f);
        }
    });
    for (const auto& [u, at] : placed) EXPECT_EQ(now.at(u), at);
    EXPECT_EQ(units_of(kBelgium), 2);
}

// Italy of the shipped campaign, won over to the Allies by diplomacy and later entering the war by
// its script: its starting units stand on the map, each once.
TEST(CountryJoinEurope1914, ItalyWonOverByAChitStillBringsItsStartingUnits) {
    HeadlessGame headless;
    headless.start(europe_1914_campaign());
    Game& g = headless.game();
    MainWindow& w = headless.window;
    Country& italy = *g.country(kItaly);
    ASSERT_EQ(italy.alignment, 0);
    const List<Ref<DataMapEntry>>& starting = *italy.initial_units_list;
    ASSERT_FALSE(starting.is_empty());
    // What a diplomatic success does to a neutral: it takes the investor's side at once.
    shift_mobilization(g, kItaly, Game::allied_alignment, 5);
    ASSERT_EQ(italy.alignment, Game::allied_alignment);
    Campaign& c = headless.campaign();
    for (const Ref<WarEntryEvent>& e : *c.war_entry_event_list) {
        if (e->country_id != kItaly) continue;
        c.date = e->date;
        e->trigger = 100;
    }
    w.handle_war_entry_scripts(0);
    ASSERT_EQ(italy.mobilization, 100);
    const auto on_map = [&](const Ref<Unit>& u) {
        int32_t n = 0;
        for (int32_t x = 0; x < w.map_width; ++x)
            for (int32_t y = 0; y < w.map_height; ++y) n += c.unit_map->item(x, y) == u;
        return n;
    };
    for (const Ref<DataMapEntry>& entry : starting) EXPECT_EQ(on_map(entry->object.as<Unit>()), 1);
    w.handle_country_join(kItaly, Game::allied_alignment);
    for (const Ref<DataMapEntry>& entry : starting) EXPECT_EQ(on_map(entry->object.as<Unit>()), 1);
}

TEST_F(CountryJoinTest, AnAlignmentOfNoSideStillMobilizesAndClearsTheChits) {
    country(kGermany).diplomacy->chit_array->put(3, kBelgium);
    country(kFrance).diplomacy->chit_array->put(2, kBelgium);
    const int32_t parent = country(kBelgium).parent_id;
    window().handle_country_join(kBelgium, 0);
    EXPECT_EQ(country(kBelgium).alignment, 0);
    EXPECT_EQ(country(kBelgium).parent_id, parent);
    EXPECT_EQ(country(kBelgium).mobilization, 100);
    EXPECT_EQ(country(kGermany).diplomacy->chit_array->item(kBelgium), 0);
    EXPECT_EQ(country(kFrance).diplomacy->chit_array->item(kBelgium), 0);
}

TEST_F(CountryJoinTest, WarEntriesOnlyAgainstTheOtherSidesMajorsAndNeverTwice) {
    // Austria-Hungary is Axis and already lists Italy; the United Kingdom stays neutral.
    country(kAustria).alignment = 1;
    country(kAustria).belligerence_list->extend(BelligerenceStruct::make(kItaly, 0));
    window().handle_country_join(kItaly, 2);
    EXPECT_EQ(war_entries(kItaly), std::vector<int32_t>{kGermany});
    EXPECT_EQ(country(kItaly).belligerence_list->first()->belligerence, 0) << "a join declares no war";
    EXPECT_EQ(country(kItaly).alignment, 2);
}

TEST_F(CountryJoinTest, AMajorTakesOverTheWarsOfItsMinorsWithoutOpeningNewOnes) {
    Country& albania = country(kAlbania);
    albania.alignment = 2;
    albania.mobilization = 100;
    albania.parent_id = kItaly;
    albania.belligerence_list->extend(BelligerenceStruct::make(kGermany, 100));
    albania.belligerence_list->extend(BelligerenceStruct::make(kAustria, 100));
    country(kItaly).alignment = 2;
    country(kItaly).belligerence_list->extend(BelligerenceStruct::make(kGermany, 0));
    country(kGermany).belligerence_list->extend(BelligerenceStruct::make(kItaly, 0));
    country(kAustria).belligerence_list->extend(BelligerenceStruct::make(kItaly, 0));
    window().handle_country_join(kItaly, 2);
    ASSERT_EQ(war_entries(kItaly), std::vector<int32_t>{kGermany});
    EXPECT_EQ(country(kItaly).belligerence_list->first()->belligerence, 100);
    EXPECT_EQ(country(kGermany).belligerence_list->last()->belligerence, 100);
    EXPECT_EQ(country(kAustria).belligerence_list->first()->belligerence, 0)
        << "Italy had no entry towards Austria";

    // Without a fully mobilized minor nothing is raised.
    SetUp();
    country(kItaly).alignment = 2;
    country(kItaly).belligerence_list->extend(BelligerenceStruct::make(kGermany, 0));
    window().handle_country_join(kItaly, 2);
    EXPECT_EQ(country(kItaly).belligerence_list->first()->belligerence, 0);
}

TEST_F(CountryJoinTest, AJoinIsRecordedOnceForTheOtherPlayer) {
    game().options->email = true;
    window().handle_country_join(kBelgium, 1);
    ASSERT_EQ(window().replay_list->count(), 3) << "the join and its two arriving units";
    const ReplayStruct& join = *window().replay_list->first();
    EXPECT_EQ(join.type, 12);
    EXPECT_EQ(join.country_id, kBelgium);
    EXPECT_EQ(join.value_1, 1);
    EXPECT_EQ(window().replay_list->last()->type, 13);

    // The other player's playback applies the join again without recording or placing anything.
    SetUp();
    game().options->email = true;
    window().playing_replay = true;
    window().handle_country_join(kBelgium, 1);
    EXPECT_TRUE(window().replay_list->is_empty());
    EXPECT_EQ(units_of(kBelgium), 0);
    EXPECT_EQ(country(kBelgium).alignment, 1);
    // Outside e-mail and network games nothing is recorded.
    SetUp();
    window().handle_country_join(kBelgium, 1);
    EXPECT_TRUE(window().replay_list->is_empty());
}

TEST_F(CountryJoinTest, AMinorsResourcesHeldByAnActiveEventStartEmpty) {
    for (bool held : {true, false}) {
        SCOPED_TRACE(held ? "event active" : "event switched off");
        SetUp();
        campaign().resource_event_list->first()->flag = held;
        window().handle_country_join(kBelgium, 2);
        EXPECT_EQ(game().resource_at(kAntwerp)->strength, held ? 0 : 5);
        EXPECT_EQ(game().resource_at(kNamur)->strength, 5);
        EXPECT_EQ(game().resource_at(kBrussels)->strength, 5);
    }
    // A major's resources keep their strength.
    game().resource_at({5, 4})->strength = 7;
    window().handle_country_join(kItaly, 2);
    EXPECT_EQ(game().resource_at({5, 4})->strength, 7);
}

TEST_F(CountryJoinTest, StartingUnitsArriveReadyForTheSideToMoveAndUnderTheirParent) {
    window().handle_country_join(kBelgium, 1);  // Axis, whose turn it is
    const Ref<Unit> first = game().unit_at(kBrussels);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->control_id, kGermany);
    EXPECT_EQ(first->supply, 5);
    EXPECT_FLOAT_EQ(first->morale, static_cast<float>(campaign().morale->initial_morale / 10.0));
    // Listed with the Allied minors' pictures, drawn with the Axis minors'.
    EXPECT_EQ(first->index, unit_template_index(10, Game::corps_id));
}

TEST_F(CountryJoinTest, AStartingUnitWhoseTileIsTakenGoesToAFreeTileOfItsCountry) {
    // Every Belgian tile but Namur taken: the second unit passes the nearer foreign tiles by.
    for (const MapPosition& p : tiles_of(kBelgium))
        if (p != kBrussels && p != kNamur) stand(kGermany, Game::corps_id, p);
    window().handle_country_join(kBelgium, 2);
    EXPECT_EQ(game().unit_at(kBrussels)->country_id, kBelgium);
    ASSERT_TRUE(game().unit_at(kNamur));
    EXPECT_EQ(game().unit_at(kNamur)->country_id, kBelgium);
}

TEST_F(CountryJoinTest, AStartingUnitWithNoFreeTileNearbyLooksFartherThenStaysAway) {
    // A Belgian enclave beyond five steps of Brussels but within ten.
    const Ref<PositionList> near = game().calculate_range_list_from_position(kBrussels, 5, 1, true, false);
    const Ref<PositionList> far = game().calculate_range_list_from_position(kBrussels, 10, 1, true, false);
    std::optional<MapPosition> enclave;
    for (const MapPosition& p : *far)
        if (!near->has(p) && !game().has_unit(p)) enclave = p;
    ASSERT_TRUE(enclave) << "the map reaches beyond five steps";
    game().tile_at(*enclave)->country_id = kBelgium;
    for (const MapPosition& p : tiles_of(kBelgium))
        if (p != kBrussels && p != *enclave) stand(kGermany, Game::corps_id, p);
    window().handle_country_join(kBelgium, 2);
    ASSERT_TRUE(game().unit_at(*enclave));
    EXPECT_EQ(game().unit_at(*enclave)->country_id, kBelgium);

    // With every Belgian tile taken the second unit stays off the map; the unit on Brussels stays.
    SetUp();
    const Ref<Unit> holder = stand(kFrance, Game::corps_id, kBrussels);
    for (const MapPosition& p : tiles_of(kBelgium))
        if (p != kBrussels) stand(kGermany, Game::corps_id, p);
    game().options->email = true;
    window().handle_country_join(kBelgium, 2);
    EXPECT_EQ(game().unit_at(kBrussels), holder);
    EXPECT_EQ(units_of(kBelgium), 0);
    EXPECT_EQ(window().replay_list->count(), 1) << "only the join";
}

}  // namespace
}  // namespace qz7::testing
