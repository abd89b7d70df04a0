// Territory events: who moves, who surrenders and who stays, and what the tiles become.
#include "tests/turn/map_units.h"

namespace qz7::testing {
namespace {

constexpr int32_t kItalyId = kItaly;

class TerritoryTest : public ScriptTest {
  protected:
    Ref<TerritoryEvent> territory(int32_t from, int32_t to, std::vector<MapPosition> cells) {
        auto e = new_event<TerritoryEvent>("cession");
        e->country_id = from;
        e->transfer_id = to;
        for (const MapPosition& p : cells) e->list.as<List<MapPosition>>()->extend(p);
        campaign().territory_event_list->extend(e);
        return e;
    }
    void mobilize(int32_t id, int32_t alignment, int32_t mobilization) {
        country(id).alignment = alignment;
        country(id).mobilization = mobilization;
    }
    // Belgium, in the south-west corner: two tiles of its own.
    void belgian_tiles() {
        for (MapPosition p : {MapPosition{1, 4}, MapPosition{2, 4}}) give_tile(game(), p, kBelgium, kBelgium);
    }
    MapPosition where_is(const Ref<Unit>& u) {
        for (int32_t x = 0; x < window().map_width; ++x)
            for (int32_t y = 0; y < window().map_height; ++y)
                if (game().unit_at({x, y}).get() == u.get()) return {x, y};
        return {-1, -1};
    }
};

TEST_F(TerritoryTest, TheLandTableRelocatesSurrendersOrKeepsTheUnit) {
    enum Fate { relocates, surrenders, stays };
    struct Case {
        const char* row;
        int32_t ceding;
        int32_t receiving;
        int32_t unit_country;
        Fate fate;
        std::function<void()> setting;
    };
    const Case cases[] = {
        {"both at war strength, same side, no common enemy", kFrance, kItalyId, kFrance, relocates,
         [this] { mobilize(kItalyId, 2, 100); }},
        {"both at war strength, other side, not at war", kFrance, kItalyId, kFrance, surrenders,
         [this] { mobilize(kItalyId, 1, 100); }},
        {"both at war strength, other side at war", kFrance, kGermany, kFrance, stays, [] {}},
        {"receiver at war strength, a major cedes", kFrance, kGermany, kGermany, relocates,
         [this] { mobilize(kFrance, 2, 90); }},
        {"receiver at war strength, a minor cedes", kBelgium, kGermany, kBelgium, stays,
         [this] {
             mobilize(kBelgium, 2, 50);
             belgian_tiles();
         }},
        {"ceder at war strength, unit of its side", kFrance, kBelgium, kFrance, relocates,
         [this] { mobilize(kBelgium, 2, 50); }},
        {"ceder at war strength, unit of the other side", kFrance, kBelgium, kGermany, surrenders,
         [this] { mobilize(kBelgium, 2, 50); }},
        {"neither at war strength, a major cedes", kFrance, kBelgium, kFrance, relocates,
         [this] {
             mobilize(kBelgium, 2, 50);
             mobilize(kFrance, 2, 90);
         }},
        {"neither at war strength, a minor cedes", kBelgium, kItalyId, kBelgium, stays,
         [this] {
             mobilize(kBelgium, 2, 50);
             mobilize(kItalyId, 2, 50);
             belgian_tiles();
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.row);
        SetUp();
        k.setting();
        const MapPosition p = k.ceding == kBelgium ? MapPosition{2, 4} : MapPosition{6, 1};
        const Ref<Unit> u = put_unit(game(), k.unit_country, Game::corps_id, p);
        territory(k.ceding, k.receiving, {p});
        window().handle_territory_scripts(0);
        EXPECT_EQ(game().tile_at(p)->country_id, k.receiving);
        const MapPosition now = where_is(u);
        const std::string surrendered =
            window().unit_type_names().item(Game::corps_id) + " " + window().localized_text("#UNIT_SURRENDERED=");
        const bool told = !window().activity_summary_list.empty() &&
                          window().activity_summary_list.back().text == surrendered;
            switch (k.fate) {
            case relocates:
                EXPECT_FALSE(now == p);
                EXPECT_NE(now.x, -1) << "the unit left the map";
                break;
            case surrenders:
                EXPECT_EQ(now.x, -1);
                EXPECT_TRUE(told);
                EXPECT_EQ(country(k.unit_country).losses->unit_losses_array->item(Game::corps_id), 1);
                EXPECT_TRUE(game().build_list_has_unit_name(k.unit_country, Game::corps_id, u->name + "*"));
                break;
            case stays: EXPECT_TRUE(now == p); break;
        }
    }
}

// Land ceded to a fallen country goes to its occupier, unless the occupier has left the war by an
// armistice of its own: then the tile stays with the country holding it (the Dobruja ceded to a
// Bulgaria fallen to Russia went to Russia after Russia's armistice).
TEST_F(TerritoryTest, AnOccupierOutOfTheWarTakesNoCededLand) {
    for (const bool occupier_out : {false, true}) {
        SCOPED_TRACE(occupier_out ? "the occupier out of the war" : "the occupier at war");
        SetUp();
        const MapPosition p{6, 1};
        const int32_t held_by = game().tile_at(p)->control_id;
        mobilize(kItalyId, 2, 100);
        country(kItalyId).surrendered = true;
        country(kItalyId).occupier_id = kGermany;
        country(kGermany).mobilization = occupier_out ? 0 : Game::full_mobilization;
        game().remove_unit(p);
        territory(kFrance, kItalyId, {p});
        window().handle_territory_scripts(0);
        EXPECT_EQ(game().tile_at(p)->country_id, kItalyId);
        EXPECT_EQ(game().tile_at(p)->control_id, occupier_out ? held_by : kGermany);
    }
}

// A peace that cedes land to an ally waits on that ally still fighting: with it overrun, the cession
// stays in its list and the tile stays as it was.
TEST_F(TerritoryTest, ACessionWaitsOnItsCountryConditions) {
    for (const bool receiver_fallen : {false, true}) {
        SCOPED_TRACE(receiver_fallen ? "the receiving ally overrun" : "the receiving ally at war");
        SetUp();
        const MapPosition p{6, 1};
        game().remove_unit(p);
        const int32_t owner = game().tile_at(p)->country_id, holder = game().tile_at(p)->control_id;
        mobilize(kItalyId, 2, 100);
        country(kItalyId).surrendered = receiver_fallen;
        country(kItalyId).occupier_id = receiver_fallen ? kGermany : 0;
        const Ref<TerritoryEvent> e = territory(kFrance, kItalyId, {p});
        auto still_fighting = make_ref<VariableConditionEventStruct>();
        still_fighting->country_id = kItalyId;
        still_fighting->alignment = 2;
        still_fighting->mobilization = 100;
        still_fighting->flag = false;
        e->variable_condition_list->extend(still_fighting);
        window().handle_territory_scripts(0);
        EXPECT_EQ(game().tile_at(p)->country_id, receiver_fallen ? owner : kItalyId);
        EXPECT_EQ(game().tile_at(p)->control_id, receiver_fallen ? holder : country(kItalyId).parent_id);
        EXPECT_EQ(campaign().territory_event_list->has(e), receiver_fallen) << "a held cession stays listed";
    }
}

TEST_F(TerritoryTest, RelocationNeverTakesATileOfTheSameEvent) {
    mobilize(kItalyId, 2, 100);
    const Ref<Unit> u = put_unit(game(), kFrance, Game::corps_id, {6, 1});
    const std::vector<MapPosition> listed{{6, 1}, {5, 1}, {7, 1}, {6, 2}, {5, 2}};
    territory(kFrance, kItalyId, listed);
    game().remove_unit({5, 2});  // the French corps of the fixture out of the way
    window().handle_territory_scripts(0);
    const MapPosition now = where_is(u);
    ASSERT_NE(now.x, -1);
    for (MapPosition p : listed) EXPECT_FALSE(now == p);
    EXPECT_TRUE(window().unit_operate_list->has(now)) << "the operate list had room";
}

// A corps at the west end of a land strip one row high, whose tiles pass from France to its ally
// Italy: it must go, and the only towns it can go to lie far to the east.
class FarRelocationTest : public TurnTest {
  protected:
    static constexpr MapPosition kCorps{2, 1};
    struct Strip {
        int32_t width;
        int32_t paris_x;
        // A weak village (strength 1: no placement source) with units of the corps's side west of it,
        // so that the village is the nearest tile the operate list offers; 0 for none.
        int32_t village_x = 0;
    };
    Ref<TerritoryEvent> start_on(const Strip& s) {
        const std::string sea(s.width, '~');
        const std::string land = "~" + std::string(s.width - 2, '.') + "~";
        const std::string owner = "~" + std::string(s.width - 2, 'F') + "~";
        const std::string paris = std::to_string(s.paris_x);
        std::string toml = "[campaign]\nname = \"Strip\"\nstart_date = 1914-08-01\nend_date = 1915-08-01\n"
                           "center_position = [2, 1]\nfirst_side = \"axis\"\n\n"
                           "[country.germany]\nalignment = \"axis\"\nmobilization = 100\nat_war = [\"france\"]\n\n"
                           "[country.france]\nalignment = \"allied\"\nmobilization = 100\ncapitals = [[" +
                           paris + ", 1]]\n\n[country.italy]\nalignment = \"allied\"\nmobilization = 100\n\n"
                           "[map.surface]\nlegend = { \"~\" = \"sea\", \".\" = \"land\" }\ngrid = '''\n" +
                           sea + "\n" + land + "\n" + sea + "\n'''\n\n" +
                           "[map.owner]\nlegend = { \"~\" = \"sea\", \"F\" = \"france\" }\ngrid = '''\n" + sea + "\n" +
                           owner + "\n" + sea + "\n'''\n\n" + "[[map.resource]]\nkind = \"capital\"\nat = [" + paris +
                           ", 1]\nname = \"Paris\"\n\n[[unit]]\ncountry = \"france\"\ntype = \"corps\"\nat = [2, 1]\n";
        if (s.village_x != 0) {
            toml += "\n[[map.resource]]\nkind = \"village\"\nat = [" + std::to_string(s.village_x) +
                    ", 1]\nstrength = 1\n";
            for (int32_t x : {s.village_x - 2, s.village_x - 1}) {
                toml += "\n[[unit]]\ncountry = \"france\"\ntype = \"garrison\"\nat = [" + std::to_string(x) + ", 1]\n";
            }
        }
        headless.start(campaign_from_toml(toml), {});
        auto e = new_event<TerritoryEvent>("cession");
        e->country_id = kFrance;
        e->transfer_id = kItaly;
        e->list.as<List<MapPosition>>()->extend(kCorps);
        campaign().territory_event_list->extend(e);
        return e;
    }
};

// The operate list is taken only under 1000 steps, the placement list round the capital under 10000;
// with neither the corps surrenders.
TEST_F(FarRelocationTest, OperateTilesCountUnder1000StepsPlacementTilesUnder10000) {
    struct Case {
        const char* what;
        Strip strip;
        std::optional<MapPosition> lands_at;  // none: it surrenders
    };
    // Along one row two columns make one step: the west neighbour of Paris, two columns west of it, is
    // (paris_x - 4) / 2 steps from the corps.
    const Case cases[] = {
        {"the village at 1000 steps is refused, the placement tile at 1003 taken", {2020, 2010, 2002},
         MapPosition{2008, 1}},
        {"a placement tile at 9999 steps", {20010, 20002}, MapPosition{20000, 1}},
        {"the nearest placement tile at 10000 steps is too far", {20010, 20004}, std::nullopt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        start_on(k.strip);
        const Ref<Unit> corps = game().unit_at(kCorps);
        ASSERT_TRUE(corps);
        window().handle_territory_scripts(0);
        EXPECT_FALSE(game().unit_at(kCorps));
        EXPECT_FALSE(window().unit_purchase_placement_list->is_empty()) << "the placement list was not asked";
        if (k.lands_at) {
            EXPECT_EQ(game().unit_at(*k.lands_at).get(), corps.get());
            EXPECT_EQ(country(kFrance).losses->unit_losses_array->item(Game::corps_id), 0);
        } else {
            EXPECT_EQ(country(kFrance).losses->unit_losses_array->item(Game::corps_id), 1);
        }
        if (k.strip.village_x != 0) {
            EXPECT_TRUE(window().unit_operate_list->has({k.strip.village_x, 1}));
            EXPECT_FALSE(game().unit_at({k.strip.village_x, 1}));
        }
    }
}

// Only the operate list leaves out the tiles of the event: when they are all it offers, the placement
// list round the capital may set the corps down on one of them.
TEST_F(FarRelocationTest, ThePlacementListMayTakeATileOfTheSameEvent) {
    const Ref<TerritoryEvent> e = start_on({30, 12});
    // Italy has fallen to France, which keeps holding what Italy is given.
    country(kItaly).surrendered = true;
    country(kItaly).occupier_id = kFrance;
    put_unit(game(), kFrance, Game::garrison_id, {12, 1});  // Paris itself is taken
    const std::vector<MapPosition> round_paris{{10, 1}, {11, 1}, {13, 1}, {14, 1}};
    for (const MapPosition& p : round_paris) e->list.as<List<MapPosition>>()->put_front(p);
    const Ref<Unit> corps = game().unit_at(kCorps);
    window().handle_territory_scripts(0);
    for (const MapPosition& p : *window().unit_operate_list) {
        EXPECT_TRUE(std::ranges::find(round_paris, p) != round_paris.end()) << p.x << " is not listed";
    }
    EXPECT_EQ(game().unit_at({10, 1}).get(), corps.get()) << "the nearest tile round Paris, listed by the event";
    EXPECT_EQ(game().tile_at({10, 1})->country_id, kItaly);
}

TEST_F(TerritoryTest, AShipOnAPortPutsToSeaOrSurrenders) {
    // A bay north and south of Brest, inside the map's frame.
    const auto bay = [this] {
        for (MapPosition p : {MapPosition{8, 1}, MapPosition{8, 3}}) campaign().tile_map->put(deep_copy(game().tile_at({9, 2})), p);
    };
    bay();
    mobilize(kBelgium, 2, 50);
    const Ref<Unit> ship = put_unit(game(), kFrance, Game::destroyer_id, {8, 2});  // Brest
    territory(kFrance, kBelgium, {{8, 2}});
    window().handle_territory_scripts(0);
    const MapPosition at = where_is(ship);
    ASSERT_NE(at.x, -1);
    EXPECT_EQ(game().tile_at(at)->type_id, Game::water_tile_type_id);

    // The bay full: it surrenders.
    SetUp();
    bay();
    mobilize(kBelgium, 2, 50);
    const Ref<Unit> trapped = put_unit(game(), kFrance, Game::destroyer_id, {8, 2});
    const Ref<PositionList> reach = game().calculate_range_list_from_position({8, 2}, 5, 2, true, false);
    ASSERT_FALSE(reach->is_empty());
    for (MapPosition p : *reach) put_unit(game(), kGermany, Game::destroyer_id, p);
    territory(kFrance, kBelgium, {{8, 2}});
    window().handle_territory_scripts(0);
    EXPECT_EQ(where_is(trapped).x, -1);
    ASSERT_FALSE(window().activity_summary_list.empty());
    EXPECT_EQ(window().activity_summary_list.back().country_id, kFrance);

    // A ship on a tile without a resource stays.
    SetUp();
    bay();
    mobilize(kBelgium, 2, 50);
    give_tile(game(), {8, 1}, kFrance, kFrance);
    const Ref<Unit> anchored = put_unit(game(), kFrance, Game::destroyer_id, {8, 1});
    territory(kFrance, kBelgium, {{8, 1}});
    window().handle_territory_scripts(0);
    EXPECT_TRUE(where_is(anchored) == MapPosition::make(8, 1));
}

TEST_F(TerritoryTest, APartisanSurrendersWithoutTouchingTheBuildList) {
    mobilize(kItalyId, 1, 100);
    for (int32_t type : {Game::corps_id, 21}) {
        SetUp();
        mobilize(kItalyId, 1, 100);
        const Ref<Unit> u = put_unit(game(), kFrance, type, {6, 1});
        const UnitBuildStruct& build = *country(kFrance).unit_build_info;
        const int32_t names = build.name_array->item(type)->count();
        territory(kFrance, kItalyId, {{6, 1}});
        window().handle_territory_scripts(0);
        EXPECT_EQ(country(kFrance).losses->unit_losses_array->item(type), 1);
        EXPECT_EQ(build.name_array->item(type)->count(), type == 21 ? names : names + 1);
        if (type != 21) {
            EXPECT_TRUE(build.name_array->item(type)->has(u->name + "*"));
        }
    }
}

TEST_F(TerritoryTest, ControlOwnershipCentresAndTheNewCapital) {
    // A minor short of war strength takes the land; the neutral control holds it and the city keeps
    // its strength.
    mobilize(kBelgium, 2, 50);
    game().resource_at({6, 3})->set_strength(7);  // Reims
    territory(kFrance, kBelgium, {{6, 3}, {6, 2}});
    window().handle_territory_scripts(0);
    EXPECT_EQ(game().tile_at({6, 3})->country_id, kBelgium);
    EXPECT_EQ(game().tile_at({6, 3})->control_id, 9);
    EXPECT_EQ(game().resource_at({6, 3})->strength, 7);
    EXPECT_EQ(country(kBelgium).capitals_list->count(), 1) << "Reims, the first tile, became its capital";
    EXPECT_EQ(game().resource_at({6, 3})->id, 5);

    // An empty tile goes to the receiver's occupier when it has surrendered; the ceder loses its
    // centres there; a first tile the receiver does not get makes no capital.
    SetUp();
    mobilize(kItalyId, 2, 100);
    country(kItalyId).surrendered = true;
    country(kItalyId).occupier_id = kGermany;
    country(kItalyId).capitals_list->wipe_out();
    game().remove_unit({5, 2});
    give_tile(game(), {6, 3}, kGermany, kGermany);  // Reims already German: not ceded
    territory(kFrance, kItalyId, {{6, 3}, {7, 2}});
    window().handle_territory_scripts(0);
    EXPECT_EQ(game().tile_at({7, 2})->country_id, kItalyId);
    EXPECT_EQ(game().tile_at({7, 2})->control_id, kGermany);
    EXPECT_FALSE(country(kFrance).capitals_list->has({7, 2}));
    EXPECT_FALSE(country(kFrance).supply_centers_list->has({7, 2}));
    EXPECT_TRUE(country(kItalyId).capitals_list->is_empty()) << "Reims is not Italy's";
    EXPECT_EQ(game().resource_at({7, 2})->strength, 5);
}

// A minor's army standing on a ceded tile keeps it for the major commanding it, and for nobody once
// that major and the minor have left the war.
TEST_F(TerritoryTest, TroopsKeepACededTileOnlyForACountryInTheWar) {
    for (const bool out : {false, true}) {
        SCOPED_TRACE(out ? "France and Belgium out of the war" : "France at war");
        SetUp();
        mobilize(kBelgium, 2, 50);
        country(kBelgium).parent_id = kFrance;
        belgian_tiles();
        if (out) country(kFrance).mobilization = 0;
        const MapPosition p{2, 4};
        const Ref<Unit> u = put_unit(game(), kBelgium, Game::corps_id, p);
        u->control_id = kFrance;
        territory(kBelgium, kGermany, {p});
        window().handle_territory_scripts(0);
        ASSERT_TRUE(where_is(u) == p);
        EXPECT_EQ(game().tile_at(p)->control_id, out ? kGermany : kFrance);
    }
}

TEST_F(TerritoryTest, AFiredEventIsShownAndRecordedForTheReplay) {
    mobilize(kItalyId, 2, 100);
    game().options->network = true;
    window().messages_popups = true;
    auto e = territory(kFrance, kItalyId, {{6, 1}});
    e->popup = "Savoy passes";
    window().handle_territory_scripts(0);
    ASSERT_EQ(ui().dialogs.size(), 1u);
    EXPECT_EQ(ui().dialogs[0].country_id, kItalyId);
    ASSERT_FALSE(ui().centred_positions.empty());
    EXPECT_TRUE(ui().centred_positions.front() == MapPosition::make(6, 1));
    EXPECT_EQ(window().activity_summary_list, (SummaryList{{"Savoy passes", kItalyId}}));
    ASSERT_EQ(window().replay_list->count(), 1);
    EXPECT_EQ(window().replay_list->first()->type, 17);
    EXPECT_EQ(window().replay_list->first()->value_1, kItalyId);
    EXPECT_EQ(window().replay_list->first()->country_id, kFrance);
    EXPECT_TRUE(campaign().territory_event_list->is_empty());
    EXPECT_EQ(ui().count("draw_update_mini_map_dc"), 1);
}

}  // namespace
}  // namespace qz7::testing
