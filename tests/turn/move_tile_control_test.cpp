// What a land move does to the tiles it enters and to their neighbours, and what a unit spots when it
// arrives: control, captured and liberated towns, overrun fortifications, scorched ports, the summary
// and honours, the mini map's cells, the fog grids and the intelligence grid.
#include <algorithm>
#include <functional>

#include "engine/core/deep.h"
#include "tests/turn/turn_test_support.h"

namespace qz7::testing {
namespace {

// The recorder that also keeps which mini-map cells were redrawn.
class CellRecorder : public RecordingTurnUi {
  public:
    std::vector<MapPosition> cells;
    void draw_update_mini_map_dc(const MapPosition& p) override {
        RecordingTurnUi::draw_update_mini_map_dc(p);
        cells.push_back(p);
    }
};

class MoveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto recorder = std::make_unique<CellRecorder>();
        ui = recorder.get();
        headless.install_ui(std::move(recorder));
        headless.start(campaign_from_toml(kTurnCampaign));
        // The fixture's corps serves as the pattern of every unit a case puts down.
        corps_template = deep_copy(game().unit_at({4, 2}));
        game().remove_unit({4, 2});
        game().remove_unit({5, 2});
        ui->clear();
        ui->cells.clear();
        window().activity_summary_list.clear();
    }

    Game& game() { return headless.game(); }
    MainWindow& window() { return headless.window; }
    Tile& tile(int32_t x, int32_t y) { return *game().tile_at({x, y}); }
    Country& country(int32_t id) { return *game().country(id); }
    Ref<Unit> corps_at(int32_t country_id, const MapPosition& p) {
        Ref<Unit> u = deep_copy(corps_template);
        u->country_id = country_id;
        u->control_id = country(country_id).parent_id;
        u->battle_honours = make_ref<List<std::string>>();
        game().add_unit(u, p);
        return u;
    }
    void move(std::initializer_list<MapPosition> positions) {
        auto path = make_ref<List<MapPosition>>();
        for (const MapPosition& p : positions) path->extend(p);
        window().animate_tile_control_update_after_land_unit_move(path);
    }
    void beside(int32_t mover, const MapPosition& p) {
        window().animate_adjacent_tile_control_after_land_unit_move_on_map_surface(country(mover).parent_id,
                                                                                   mover, p);
    }
    bool redrawn(const MapPosition& p) const {
        return std::find(ui->cells.begin(), ui->cells.end(), p) != ui->cells.end();
    }
    Ref<Resource> put_resource(int32_t kind, const MapPosition& p, const std::string& name = "") {
        auto r =
            kind >= Game::fortification_id ? Ref<Resource>(make_ref<Fortification>()) : make_ref<Resource>();
        r->id = kind;
        r->name = name;
        r->strength = 5;
        r->level = 2;
        game().campaign->resource_map->put(r, p);
        return r;
    }

    HeadlessGame headless;
    CellRecorder* ui = nullptr;
    Ref<Unit> corps_template;
};

TEST_F(MoveTest, AnAdvanceTakesTheEnemyLandItEntersAndTheEmptyLandBesideIt) {
    Ref<Unit> mover = corps_at(kGermany, {6, 3});
    corps_at(kFrance, {5, 2});
    tile(4, 1).control_id = kGermany;
    move({{4, 3}, {5, 3}, {6, 3}});

    for (const MapPosition& p : {MapPosition{5, 3}, MapPosition{6, 3}}) {
        EXPECT_EQ(game().tile_at(p)->control_id, kGermany) << p.x << "," << p.y;
        EXPECT_EQ(game().campaign->control_map->item(p), kGermany);
    }
    // Empty French land beside the path falls too; land under a French corps does not.
    EXPECT_EQ(tile(7, 3).control_id, kGermany);
    EXPECT_EQ(tile(5, 2).control_id, kFrance);
    // Reims: a capture line for France and an honour for the mover.
    ASSERT_EQ(window().activity_summary_list.size(), 1u);
    EXPECT_EQ(window().activity_summary_list[0], (SummaryEntry{"Reims (city) captured", kFrance}));
    ASSERT_EQ(mover->battle_honours->count(), 1);
    EXPECT_EQ(mover->battle_honours->first(), "Reims (france)\t'14");
    EXPECT_EQ(game().resource_at({6, 3})->level, 0);
}

TEST_F(MoveTest, APathOfOnePositionChangesNothingButTheSamePositionTwiceIsExamined) {
    corps_at(kGermany, {5, 3});
    move({{5, 3}});
    EXPECT_EQ(tile(5, 3).control_id, kFrance);
    EXPECT_TRUE(ui->cells.empty());

    move({{5, 3}, {5, 3}});
    EXPECT_EQ(tile(5, 3).control_id, kGermany);
    EXPECT_EQ(tile(6, 4).control_id, kGermany);  // a neighbour
}

TEST_F(MoveTest, DuringTheComputersTurnTownsChangeHandsWithoutSummaryOrHonour) {
    Ref<Unit> mover = corps_at(kGermany, {6, 3});
    window().playing_replay = true;
    move({{5, 3}, {6, 3}});
    EXPECT_EQ(tile(6, 3).control_id, kGermany);
    EXPECT_TRUE(window().activity_summary_list.empty());
    EXPECT_EQ(mover->battle_honours->count(), 0);
}

TEST_F(MoveTest, OwnLandTakenByTheEnemyIsLiberatedBackToItsOwner) {
    Ref<Unit> mover = corps_at(kGermany, {3, 3});
    put_resource(Game::village_id, {3, 3}, "Ulm");
    tile(3, 3).control_id = kFrance;
    move({{2, 3}, {3, 3}});
    EXPECT_EQ(tile(3, 3).control_id, country(kGermany).parent_id);
    EXPECT_EQ(game().campaign->control_map->item({3, 3}), kGermany);
    ASSERT_EQ(window().activity_summary_list.size(), 1u);
    EXPECT_EQ(window().activity_summary_list[0], (SummaryEntry{"Ulm (village) liberated", kGermany}));
    EXPECT_EQ(mover->battle_honours->count(), 0);
}

// An ally's land freed from the enemy goes back to the major commanding the ally's army while that
// major fights. A major out of the war, by an armistice of its own or by its fall, takes no land by a
// move: an ally frees it for itself, the minor's own army, fighting on under the major that is out,
// holds what it takes for its own country, and neither the army of a minor that has surrendered
// (insurgents) nor the army the major kept after signing takes anything.
TEST_F(MoveTest, NoLandPassesToACommanderOutOfTheWar) {
    constexpr int32_t minor = 20;
    constexpr int32_t kUnchanged = -1;
    enum class France { at_war, out, fallen };
    struct Case {
        const char* what;
        France france;
        int32_t mover;
        bool minor_surrendered;
        int32_t holder;
        int32_t auxiliary;
    };
    const std::vector<Case> cases = {
        {"France at war, Italy frees the tile", France::at_war, kItaly, false, kFrance, minor},
        {"France out of the war, Italy frees the tile", France::out, kItaly, false, kItaly, kItaly},
        {"France fallen, Italy frees the tile", France::fallen, kItaly, false, kItaly, kItaly},
        {"France out of the war, the minor's own corps", France::out, minor, false, minor, minor},
        {"France fallen, the minor's own corps", France::fallen, minor, false, minor, minor},
        {"France out of the war, the minor's corps after its surrender", France::out, minor, true, kGermany,
         kUnchanged},
        {"France out of the war, a French corps, its own commander", France::out, kFrance, false, kGermany,
         kUnchanged},
        {"France at war, a French corps", France::at_war, kFrance, false, kFrance, minor},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        Country& m = country(minor);
        m.alignment = Game::allied_alignment;
        m.parent_id = kFrance;
        // The minor fights on when its own corps moves; else it has signed an armistice too.
        m.mobilization = k.mover == minor ? Game::full_mobilization : 0;
        m.surrendered = k.minor_surrendered;
        country(kItaly).alignment = Game::allied_alignment;
        country(kItaly).parent_id = kItaly;
        country(kItaly).mobilization = Game::full_mobilization;
        if (k.france == France::out) country(kFrance).mobilization = 0;
        if (k.france == France::fallen) country(kFrance).set_surrendered(true);
        put_resource(Game::capital_id, {6, 3}, "Bucharest");
        tile(6, 3).country_id = minor;
        tile(6, 3).control_id = kGermany;
        const Ref<Unit> mover = corps_at(k.mover, {6, 3});
        ASSERT_EQ(mover->control_id == mover->country_id, k.mover != minor);
        const int32_t auxiliary_before = game().campaign->control_map->item({6, 3});
        move({{5, 3}, {6, 3}});
        EXPECT_EQ(tile(6, 3).control_id, k.holder);
        EXPECT_EQ(game().campaign->control_map->item({6, 3}),
                  k.auxiliary == kUnchanged ? auxiliary_before : k.auxiliary);
    }
}

// Beside a move or a won fight, the empty enemy land a minor's army takes goes to the minor itself
// once its commander has left the war.
TEST_F(MoveTest, EmptyLandBesideAMinorsArmyGoesToTheMinorOnceItsCommanderIsOut) {
    constexpr int32_t minor = 20;
    for (const bool france_out : {false, true}) {
        SCOPED_TRACE(france_out ? "France out of the war" : "France at war");
        SetUp();
        Country& m = country(minor);
        m.alignment = Game::allied_alignment;
        m.parent_id = kFrance;
        m.mobilization = Game::full_mobilization;
        m.belligerence_list->extend(BelligerenceStruct::make(kGermany, 100));
        if (france_out) country(kFrance).mobilization = 0;
        const MapPosition german{2, 3};
        ASSERT_EQ(tile(2, 3).control_id, kGermany);
        beside(minor, german);
        EXPECT_EQ(tile(2, 3).control_id, france_out ? minor : kFrance);
        EXPECT_EQ(game().campaign->control_map->item(german), minor);
    }
}

// Land of a fallen enemy goes to its occupier, unless the occupier has left the war, by an armistice
// of its own or by falling in its turn: then it stays with the one who took it (a Bulgaria fallen to
// Russia, her land retaken after Russia's armistice, went to Russia; Serbian land retaken in 1918 went
// to an Austria-Hungary that had surrendered the summer before).
TEST_F(MoveTest, LandOfASurrenderedEnemyGoesToItsOccupierWhileTheOccupierFights) {
    struct Case {
        const char* what;
        int32_t occupier_mobilization;
        bool occupier_fallen;
        int32_t holder;
    };
    const std::vector<Case> cases = {
        {"the occupier at war", Game::full_mobilization, false, kItaly},
        {"the occupier out by an armistice", 0, false, kGermany},
        {"the occupier fallen itself", Game::full_mobilization, true, kGermany},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        corps_at(kGermany, {5, 3});
        country(kFrance).set_surrendered(true);
        country(kFrance).set_occupier_id(kItaly);
        country(kItaly).mobilization = k.occupier_mobilization;
        country(kItaly).set_surrendered(k.occupier_fallen);
        move({{4, 3}, {5, 3}});
        EXPECT_EQ(tile(5, 3).control_id, k.holder);
        EXPECT_EQ(game().campaign->control_map->item({5, 3}), kGermany);
        // And the empty land beside the move.
        EXPECT_EQ(tile(5, 4).control_id, k.holder);
    }
}

TEST_F(MoveTest, ATileTheMoversSideHoldsAndNeedsNothingKeepsItsMiniMapCell) {
    corps_at(kGermany, {3, 3});
    move({{2, 3}, {3, 3}});
    EXPECT_EQ(tile(3, 3).control_id, kGermany);
    EXPECT_FALSE(redrawn({3, 3}));
    EXPECT_TRUE(redrawn({2, 3}));  // beside it: the neighbour walk redraws every cell it offers
}

TEST_F(MoveTest, AResourceTileGuardedByAnotherUnitPassesOnlyAtTheEndOfTheMove) {
    // French land the Axis already holds, with a city and a German unit on it.
    tile(6, 3).control_id = kGermany;
    corps_at(kGermany, {6, 3});
    tile(5, 3).control_id = kGermany;
    put_resource(Game::village_id, {5, 3});
    corps_at(kGermany, {5, 3});
    Ref<Unit> mover = corps_at(kGermany, {7, 3});
    tile(7, 3).control_id = kGermany;
    game().tile_at({6, 3})->control_id = 1;  // another Axis controller: who holds it must change
    country(1).alignment = Game::axis_alignment;
    move({{5, 3}, {6, 3}, {7, 3}});
    EXPECT_EQ(tile(6, 3).control_id, 1);  // a unit on a resource, not the end of the path
    EXPECT_EQ(tile(7, 3).control_id, kGermany);
}

struct FortCase {
    bool tuvo;
    int32_t kind;
    bool destroy;
    bool removed;
};

TEST_F(MoveTest, OverrunFortificationsAreRemovedOrEmptied) {
    for (const FortCase& c :
         {FortCase{true, Game::fortification_id, true, true},
          FortCase{false, Game::fortification_id, true, false},
          FortCase{false, Game::fortress_id, true, true}, FortCase{true, Game::fortress_id, false, false}}) {
        game().campaign->tuvo = c.tuvo;
        tile(5, 3).control_id = kFrance;
        Ref<Resource> r = put_resource(c.kind, {5, 3});
        r.as<Fortification>()->destroy_on_overrun = c.destroy;
        corps_at(kGermany, {5, 3});
        move({{4, 3}, {5, 3}});
        const Ref<Resource> left = game().resource_at({5, 3});
        EXPECT_EQ(left.is_void(), c.removed) << c.tuvo << c.kind << c.destroy;
        if (!c.removed) {
            EXPECT_EQ(left->strength, 0);
            EXPECT_EQ(left->level, 0);
        }
        game().remove_unit({5, 3});
    }
}

struct ScorchCase {
    int32_t flag;
    int32_t mover;
    int32_t strength_after;
};

TEST_F(MoveTest, AnEmptyPortTakenBesideTheMoveIsScorchedByItsOwnersRule) {
    // Brest (8, 2), French. France takes it back from Germany, or Germany takes it from France.
    for (const ScorchCase& c :
         {ScorchCase{0, kGermany, 5}, ScorchCase{1, kGermany, 0}, ScorchCase{1, kFrance, 5},
          ScorchCase{2, kGermany, 5}, ScorchCase{2, kFrance, 0}, ScorchCase{3, kFrance, 0}}) {
        country(kFrance).scorched_earth_flag = c.flag;
        tile(8, 2).control_id = c.mover == kFrance ? kGermany : kFrance;
        game().resource_at({8, 2})->set_strength(5);
        game().resource_at({8, 2})->set_level(3);
        window().activity_summary_list.clear();
        beside(c.mover, {8, 2});
        EXPECT_EQ(tile(8, 2).control_id, c.mover) << c.flag << " " << c.mover;
        EXPECT_EQ(game().resource_at({8, 2})->strength, c.strength_after) << c.flag << " " << c.mover;
        EXPECT_EQ(game().resource_at({8, 2})->level, 0);
        ASSERT_EQ(window().activity_summary_list.size(), 1u);
        EXPECT_EQ(window().activity_summary_list[0].text,
                  c.mover == kFrance ? "Brest (port) liberated" : "Brest (port) captured");
    }
}

TEST_F(MoveTest, APortWithAnEnemyLandUnitBesideItIsNotTaken) {
    corps_at(kFrance, {8, 1});
    beside(kGermany, {8, 2});
    EXPECT_EQ(tile(8, 2).control_id, kFrance);
    EXPECT_TRUE(window().activity_summary_list.empty());
    EXPECT_TRUE(redrawn({8, 2}));
}

TEST_F(MoveTest, NeighboursThatCannotChangeKeepTheirControlButTheirCellIsRedrawn) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        MapPosition at;
    };
    const std::vector<Case> cases = {
        {"sea", [] {}, {5, 0}},
        {"owner not mobilized", [&] { country(kFrance).mobilization = 50; }, {5, 3}},
        {"land under a unit",
         [&] {
             corps_at(kFrance, {5, 3});
         },
         {5, 3}},
        {"a village",
         [&] {
             put_resource(Game::village_id, {5, 3});
         },
         {5, 3}},
    };
    for (const Case& c : cases) {
        SetUp();
        c.arrange();
        const int32_t before = game().tile_at(c.at)->control_id;
        beside(kGermany, c.at);
        EXPECT_EQ(game().tile_at(c.at)->control_id, before) << c.what;
        EXPECT_TRUE(redrawn(c.at)) << c.what;
    }
}

TEST_F(MoveTest, AMinorAllysLandGoesBackToItsParentWhileItsCapitalIsLost) {
    constexpr int32_t minor = 20;
    Country& m = country(minor);
    m.alignment = Game::axis_alignment;
    m.parent_id = kGermany;
    m.mobilization = Game::full_mobilization;
    m.capitals_list = make_ref<List<MapPosition>>();
    m.capitals_list->extend({1, 1});
    tile(1, 1).country_id = minor;
    tile(1, 1).control_id = kFrance;  // the minor's capital in enemy hands
    tile(1, 3).country_id = minor;
    tile(1, 3).control_id = kGermany;
    corps_at(kGermany, {2, 3});
    beside(kGermany, {1, 3});
    EXPECT_EQ(tile(1, 3).control_id, kGermany);
    EXPECT_EQ(game().campaign->control_map->item({1, 3}), minor);
}

// Spotting from one position: the fog grids of the side to move and the intelligence grid.
class SpottingTest : public MoveTest {
  protected:
    int32_t fog(int32_t x, int32_t y) { return game().campaign->fog_of_war_map->item({x, y}); }
    int32_t resource_fog(int32_t x, int32_t y) {
        return game().campaign->resource_fog_of_war_map->item({x, y});
    }
    void hide_everything() {
        for (int32_t x = 0; x < window().map_width; ++x)
            for (int32_t y = 0; y < window().map_height; ++y) {
                game().campaign->fog_of_war_map->put(Game::hidden_fog, {x, y});
                game().campaign->resource_fog_of_war_map->put(Game::hidden_fog, {x, y});
            }
    }
};

TEST_F(SpottingTest, EnemiesInRangeAreSeenNearOrFarAndASeenEnemyIsNeverLowered) {
    corps_at(kGermany, {4, 2});
    corps_at(kFrance, {5, 2});
    corps_at(kFrance, {6, 1});
    corps_at(kFrance, {6, 3});
    hide_everything();
    game().campaign->fog_of_war_map->put(Game::own_fog, {6, 3});
    window().animate_spotted_enemy_units({4, 2});
    EXPECT_EQ(fog(5, 2), Game::own_fog);      // beside the German corps
    EXPECT_EQ(fog(6, 1), Game::spotted_fog);  // two tiles off
    EXPECT_EQ(fog(6, 3), Game::own_fog);      // as far, but seen in full before
    EXPECT_EQ(ui->count("draw_map_layers_on_background"), 1);
    EXPECT_EQ(ui->count("draw_map_to_screen"), 1);
}

TEST_F(SpottingTest, NothingInRangeLeavesTheGridsAndTheScreenAlone) {
    corps_at(kGermany, {2, 1});
    corps_at(kFrance, {8, 4});
    hide_everything();
    window().animate_spotted_enemy_units({2, 1});
    window().animate_spotted_enemy_resources({2, 1});
    EXPECT_EQ(fog(8, 4), Game::hidden_fog);
    EXPECT_EQ(ui->count("draw_map_to_screen"), 0);
}

TEST_F(SpottingTest, OnlyStrategicBombersMakeOutADistantResource) {
    for (const int32_t kind : {Game::strategic_bombers_id, Game::corps_id}) {
        hide_everything();
        Ref<Unit> u = corps_at(kGermany, {4, 2});
        u->id = kind;
        window().animate_spotted_enemy_resources({4, 2});
        // Reims (6, 3) is two tiles off; nothing of the side to move stands beside it.
        EXPECT_EQ(fog(6, 3), Game::hidden_fog) << kind;
        EXPECT_EQ(resource_fog(6, 3), kind == Game::strategic_bombers_id ? Game::own_fog : Game::hidden_fog)
            << kind;
        game().remove_unit({4, 2});
    }
}

TEST_F(SpottingTest, AReconFlightRecordsHiddenUnitsAndEveryEnemyResourceAlongItsPath) {
    Ref<Unit> flier = corps_at(kGermany, {4, 2});
    Ref<Unit> hidden = corps_at(kFrance, {6, 2});
    Ref<Unit> seen = corps_at(kFrance, {6, 1});
    hide_everything();
    game().campaign->fog_of_war_map->put(Game::spotted_fog, {6, 1});
    window().animate_recon_spotting(flier, {4, 2}, {7, 2});
    const ObjectLayer& intelligence = *game().campaign->intelligence_map;
    EXPECT_EQ(intelligence.item({6, 2}), Ref<GameObject>(hidden));
    EXPECT_TRUE(intelligence.item({6, 1}).is_void());
    // Paris lies on the path, Reims beside it: resources are recorded whatever the fog.
    EXPECT_EQ(intelligence.item({7, 2}), Ref<GameObject>(game().resource_at({7, 2})));
    EXPECT_EQ(intelligence.item({6, 3}), Ref<GameObject>(game().resource_at({6, 3})));
    EXPECT_EQ(ui->count("draw_map_to_screen"), 1);
}

}  // namespace
}  // namespace qz7::testing
