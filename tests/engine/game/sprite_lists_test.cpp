/*
 * Checks how a game gets its sprite lists from stored files in the program folder, and what
 * happens when a game changes them. Each test writes files into a fresh folder and makes games
 * from it. Games that read the same file share one list, which read() shows as it is, while a
 * write through the arrow gives that game a copy of its own. A file that cannot be used leaves the
 * list void and is named among the missing files.
 */
#include <filesystem>

#include "engine/store/stored_files.h"
#include "tests/engine/game/game_fixture.h"

namespace qz7::testing {
namespace {

class QuietLog : public FailureLog {
public:
    // Drops the messages: the tests need a log to store files with, but look only at the game's
    // own log.
    void log_failure(std::string_view, std::string_view) override {}
};

// A fresh program folder whose road list holds one unit.
struct OneUnitRoads {
    OneUnitRoads() {
        std::filesystem::create_directories(folder + "Snf");
        road->extend(make_ref<Unit>());
        general_store(*road, folder + "Snf/road.snf", log);
    }
    // Joined directly to "Snf", so the folder name has to end with a separator. The members are
    // initialised before the constructor body runs, which lets the body use folder, log and road.
    const std::string folder = fresh_program_folder();
    QuietLog log;
    Ref<GameList<Ref<GameObject>>> road = make_ref<GameList<Ref<GameObject>>>();
};

TEST(GameMake, SpriteListsAreReadFromTheProgramFolder) {
    const std::string folder = fresh_program_folder();
    std::filesystem::create_directories(folder + "Snf");
    QuietLog log;
    auto road = make_ref<GameList<Ref<GameObject>>>();
    road->extend(make_ref<GameObject>());
    road->extend(make_ref<Unit>());
    general_store(*road, folder + "Snf/road.snf", log);
    // A properly stored object, but not a list, so it cannot serve as the rail list.
    auto foreign = make_ref<Sprite>();
    general_store(*foreign, folder + "Snf/rail.snf", log);
    {
        // The stream lives in a block of its own so that the file is written out and closed before
        // the game reads it.
        std::ofstream damaged(folder + "Snf/resource.snf", std::ios::binary);
        damaged << "not a stored object";
    }
    auto game = Game::make(CampaignBuilder().build(), make_ref<Options>(), folder);
    ASSERT_FALSE(game->road_sprite_data_list.is_void());
    EXPECT_EQ(game->road_sprite_data_list->count(), 2);
    // The list is declared for GameObject, yet the second entry comes back from the file as the
    // Unit it was stored as.
    EXPECT_FALSE(game->road_sprite_data_list->i_th(2).as<Unit>().is_void());
    EXPECT_TRUE(game->rail_sprite_data_list.is_void());
    EXPECT_TRUE(game->resource_sprite_data_list.is_void());
    // Three reasons lead to the same entry here: rail holds the wrong kind of object, resource is
    // damaged, and unit was never written. None of them counts as an error in the game's log.
    EXPECT_EQ(game->missing_sprite_data_files(),
              (std::vector<std::string>{"Snf\\rail.snf", "Snf\\resource.snf", "Snf\\unit.snf"}));
    EXPECT_TRUE(error_log_routines(*game).empty());
}

// Every game reads the lists again; a game that changes its own copy changes no other game's, and a
// file rewritten between two games gives the second game the new content.
TEST(GameMake, EachGameHasSpriteListsOfItsOwnAsTheFileHoldsThem) {
    OneUnitRoads files;
    const std::string& folder = files.folder;
    QuietLog& log = files.log;
    auto& road = files.road;

    auto first = Game::make(CampaignBuilder().build(), make_ref<Options>(), folder);
    auto second = Game::make(CampaignBuilder().build(), make_ref<Options>(), folder);
    ASSERT_EQ(second->road_sprite_data_list->count(), 1);
    EXPECT_FALSE(first->road_sprite_data_list.get() == second->road_sprite_data_list.get());
    // The entries must differ too; a new list around the same units would let one game's change
    // reach the other.
    EXPECT_FALSE(first->road_sprite_data_list->i_th(1).get() == second->road_sprite_data_list->i_th(1).get());
    first->road_sprite_data_list->i_th(1).cast<Unit>()->strength = 7;
    first->road_sprite_data_list->extend(make_ref<GameObject>());
    auto third = Game::make(CampaignBuilder().build(), make_ref<Options>(), folder);
    ASSERT_EQ(third->road_sprite_data_list->count(), 1);
    EXPECT_NE(third->road_sprite_data_list->i_th(1).cast<Unit>()->strength, 7);

    road->extend(make_ref<GameObject>());
    // The stored list now has two entries, so the fourth game must not be given the list read
    // earlier.
    general_store(*road, folder + "Snf/road.snf", log);
    auto fourth = Game::make(CampaignBuilder().build(), make_ref<Options>(), folder);
    EXPECT_EQ(fourth->road_sprite_data_list->count(), 2);
    {
        std::ofstream damaged(folder + "Snf/road.snf", std::ios::binary);
        damaged << "not a stored object";
    }
    auto fifth = Game::make(CampaignBuilder().build(), make_ref<Options>(), folder);
    // Once the file is damaged the list is void; the content read before does not stand in for it.
    EXPECT_TRUE(fifth->road_sprite_data_list.is_void());
}

// The games that read the same file share its list until one of them changes it: that game changes a
// copy of its own, which it reads from then on, and the others and every later game read the file's.
TEST(GameMake, SpriteListsAreSharedUntilAGameChangesItsOwn) {
    OneUnitRoads files;
    auto first = Game::make(CampaignBuilder().build(), make_ref<Options>(), files.folder);
    auto second = Game::make(CampaignBuilder().build(), make_ref<Options>(), files.folder);
    // Holds the shared list itself, which keeps it alive for the comparisons below.
    const Ref<GameList<Ref<GameObject>>> shared = second->road_sprite_data_list.read();
    ASSERT_FALSE(shared.is_void());
    EXPECT_TRUE(first->road_sprite_data_list.read() == shared);
    const int32_t strength = shared->i_th(1).cast<Unit>()->strength;

    // The new strength is derived from the old one, so it differs whatever a fresh unit starts
    // with. The write must separate the first game's list before it changes the unit.
    first->road_sprite_data_list->i_th(1).cast<Unit>()->strength = strength + 7;
    EXPECT_FALSE(first->road_sprite_data_list.read() == shared);
    EXPECT_EQ(first->road_sprite_data_list.read()->i_th(1).cast<Unit>()->strength, strength + 7);
    EXPECT_EQ(second->road_sprite_data_list.read()->i_th(1).cast<Unit>()->strength, strength);
    auto third = Game::make(CampaignBuilder().build(), make_ref<Options>(), files.folder);
    // Made after the first game's change, the third game still gets the list read from the file,
    // with the strength unchanged.
    EXPECT_TRUE(third->road_sprite_data_list.read() == shared);
    EXPECT_EQ(third->road_sprite_data_list.read()->i_th(1).cast<Unit>()->strength, strength);
}

}  // namespace
}  // namespace qz7::testing
