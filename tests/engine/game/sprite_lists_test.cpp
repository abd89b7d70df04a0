#include <filesystem>

#include "engine/store/stored_files.h"
#include "tests/engine/game/game_fixture.h"

namespace qz7::testing {
namespace {

class QuietLog : public FailureLog {
public:
    void log_failure(std::string_view, std::string_view) override {}
};

TEST(GameMake, SpriteListsAreReadFromTheProgramFolder) {
    const std::string folder = fresh_program_folder();
    std::filesystem::create_directories(folder + "Snf");
    QuietLog log;
    auto road = make_ref<GameList<Ref<GameObject>>>();
    road->extend(make_ref<GameObject>());
    road->extend(make_ref<Unit>());
    general_store(*road, folder + "Snf/road.snf", log);
    auto foreign = make_ref<Sprite>();
    general_store(*foreign, folder + "Snf/rail.snf", log);
    {
        std::ofstream damaged(folder + "Snf/resource.snf", std::ios::binary);
        damaged << "not a stored object";
    }
    auto game = Game::make(CampaignBuilder().build(), make_ref<Options>(), folder);
    ASSERT_FALSE(game->road_sprite_data_list.is_void());
    EXPECT_EQ(game->road_sprite_data_list->count(), 2);
    EXPECT_FALSE(game->road_sprite_data_list->i_th(2).as<Unit>().is_void());
    EXPECT_TRUE(game->rail_sprite_data_list.is_void());
    EXPECT_TRUE(game->resource_sprite_data_list.is_void());
    EXPECT_EQ(game->missing_sprite_data_files(),
              (std::vector<std::string>{"Snf\\rail.snf", "Snf\\resource.snf", "Snf\\unit.snf"}));
    EXPECT_TRUE(error_log_routines(*game).empty());
}

}  // namespace
}  // namespace qz7::testing
