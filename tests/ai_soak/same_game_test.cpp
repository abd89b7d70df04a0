// Europe 1914 with the computer on both sides for 30 ends of turn, or until the war ends, on three
// seeds: every end of turn leaves the game as the reference run left it, draw for draw. The figures are
// each end's digest from an earlier run of this code, taken again whenever a change of the campaign's
// data or of a rule means to change the game (with QZ7_PRINT_DIGESTS=1 set to print them): the test
// catches a change of the game that was not meant. That the computer's shortcuts answer as the plain
// ways would is the second test's to show: it plays the first ends of one seed with them and without
// them (engine/core/shortcuts.h) and compares every end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/core/shortcuts.h"
#include "engine/game.h"
#include "tests/ai_soak/soak_play.h"
#include "tests/fixtures/turn/headless_game.h"

namespace qz7::testing {
namespace {

constexpr int32_t kEnds = 30;

struct SameGameCase {
    Time seed;
    // The end after which the game is saved, left and loaded again in a fresh game (0: never), so
    // that the reference, taken from a game played without a break, holds for the loaded game too.
    int32_t reload_after;
    // The digest after each end of turn, then the whole game's after the last and the draws made.
    std::vector<uint64_t> ends;
    uint64_t whole;
    int64_t draws;
};

const SameGameCase kCases[] = {
    {{10, 0, 0},
     0,
     {0xff769be32c07dd59u, 0x0921470ad8dfc455u, 0xf9c750b8bd2d6e8au,
      0x27d92e55a1707998u, 0x1a2a02126e99f645u, 0x20fec2588b757a7fu,
      0x4b1b79f8d663ff72u, 0xf3624cdd5677a73eu, 0x9becefcecd33021du,
      0x52619188cbe361fbu, 0xaa416718ac69a185u, 0x27eb4c9a590c93c8u,
      0xb4b7c49521b2277cu, 0x9cae0492c56bc3cbu, 0x6a74c6b4e8a561e8u,
      0x54dbf2208dead8a1u, 0x80a29f90bb457fa5u, 0xb6c56de11f62c5f6u,
      0x8d2c19e9ee778998u, 0xd304937c4ae99333u, 0x1cd19f72cbd152c0u,
      0xfc607e5b23ee5059u, 0x3e347fe645335616u, 0x71cf6e97c05fc8d8u,
      0xdad5c28ae8c9cc2fu, 0xd7f58bd95da835d0u, 0x64308dcaca83a1e0u,
      0xef3d373187f1b7efu, 0x85424e639bb98c39u, 0x47424214f751f5b4u},
     0x2b0bd81efe24c81au, 37875},
    {{13, 27, 41},
     10,
     {0xda6be9e1973c8a1fu, 0x0637cba26786197eu, 0xb58424d39d63e000u,
      0x7044956c2a358b6du, 0xf1dcd9ab3a78c95fu, 0xe052c67452cd5ddfu,
      0x4494627c0d6021f5u, 0x724a6e5c2b290a1du, 0x715159a59197f99fu,
      0xd9d941a5bcf18327u, 0x6348065ae19976b7u, 0xf12ecc6a652aaf2eu,
      0x2edd00bd01b73c8eu, 0x3665f1370e8faa5du, 0xcf106e1c6d5c1ec7u,
      0x2c8e7b9f9ba57525u, 0x7d9a7b86556d0ae8u, 0xb815fac0e8aaab20u,
      0xc17c827f6aaa2edau, 0x8fa5ae0a6d80f30du, 0xb83306c8e9226bf0u,
      0xcce78d029cc43fe0u, 0x64efc3f60ca41defu, 0x2f6587b15a1631a0u,
      0x6c0ec2452c6b2133u, 0xf151add81bcfca7cu, 0xd278ccebe4ce5c5eu,
      0x434323311f084c36u, 0x6ce3fc5b7c49ea4au, 0x3493a60f5385a9d3u},
     0xedfffb4de83ddc36u, 38568},
    {{21, 8, 55},
     11,
     {0x1b622a09fa1e5662u, 0xee11dd2d9dfce71au, 0x4f7d5aac53f391fcu,
      0xa1b241da7dde986fu, 0xc20314e56418c3edu, 0xa3871dd35e079ae9u,
      0x8164008eb9a5bbb3u, 0xa8d69c27ec667664u, 0xc61c035daa4b8dd7u,
      0xc1d77d00e66dd89fu, 0x23b0149f324bea4au, 0x33284692c937743eu,
      0x6c4d64e041336de9u, 0x1317a593f726e314u, 0x2b97064b7cf8ea05u,
      0x3cbf38fa31364c5cu, 0xf4ab9a8a1b986600u, 0xebd4bc4cd718725fu,
      0x5d876a4062b7922fu, 0x5694d37b756a25bfu, 0xd3e045c277071675u,
      0x66452ced344f29a0u, 0x88cebcc2fc28fff2u, 0x5d9226f1dc6e0cdcu,
      0x6391cb2fd3f30d5bu, 0x7c71c8cb421e8f37u, 0x03996ec64f57674fu,
      0x9a662a20d600da50u, 0x6ecac125fa46f4b1u, 0xee4d3e2da743fe1bu},
     0xd32e5a6aa8147d45u, 37648},
};

class SameGameTest : public ::testing::TestWithParam<size_t> {};

TEST_P(SameGameTest, EveryEndOfTurnAsTheReferenceLeftIt) {
    const SameGameCase& c = kCases[GetParam()];
    auto game = std::make_unique<HeadlessGame>();
    HeadlessStart how = computer_against_computer();
    how.seed = c.seed;
    game->ui->keep_trace = false;
    game->start(europe_1914_campaign(), how);
    std::vector<uint64_t> ends;
    for (int32_t e = 0; e < kEnds && !game->campaign().game_over; ++e) {
        if (e == c.reload_after && e > 0) {
            const std::vector<uint8_t> saved = game->save_bytes();
            game = std::make_unique<HeadlessGame>();
            game->ui->keep_trace = false;
            game->load_bytes(saved, how);
        }
        ASSERT_TRUE(game->tick()) << "the computer's turn did not ask for its end";
        ends.push_back(game->end_digest());
        // A save taken now would read back.
        for (const std::string& fault : unreadable_state(game->window))
            ADD_FAILURE() << "end of turn " << e + 1 << ": " << fault;
        if (::testing::Test::HasFailure()) break;
    }
    HeadlessGame& g = *game;
    EXPECT_TRUE(g.error_log_lines().empty()) << g.error_log_lines().front();
    const uint64_t whole = g.digest();
    const int64_t draws = g.game().rnd.steps();
    const char* print = std::getenv("QZ7_PRINT_DIGESTS");
    if (print && *print == '1') {
        std::printf("    {{%d, %d, %d},\n     %d,\n     {", c.seed.hour, c.seed.minute, c.seed.second,
                    c.reload_after);
        for (size_t i = 0; i < ends.size(); ++i)
            std::printf("0x%016" PRIx64 "u%s", ends[i], i + 1 == ends.size() ? "" : i % 3 == 2 ? ",\n      " : ", ");
        std::printf("},\n     0x%016" PRIx64 "u, %" PRId64 "},\n", whole, draws);
    }
    // The first end that differs is where the two games part.
    for (size_t i = 0; i < std::min(ends.size(), c.ends.size()); ++i)
        ASSERT_EQ(ends[i], c.ends[i]) << "end of turn " << i + 1;
    ASSERT_EQ(ends.size(), c.ends.size()) << "the war ended after another number of ends";
    EXPECT_EQ(whole, c.whole);
    EXPECT_EQ(draws, c.draws);
}

// The digest after each of the first ends of turn of the first seed.
std::vector<uint64_t> first_ends(int32_t count) {
    HeadlessGame g;
    HeadlessStart how = computer_against_computer();
    how.seed = kCases[0].seed;
    g.ui->keep_trace = false;
    g.start(europe_1914_campaign(), how);
    std::vector<uint64_t> ends;
    for (int32_t e = 0; e < count && !g.campaign().game_over; ++e) {
        EXPECT_TRUE(g.tick()) << "the computer's turn did not ask for its end";
        ends.push_back(g.end_digest());
    }
    EXPECT_TRUE(g.error_log_lines().empty()) << g.error_log_lines().front();
    ends.push_back(g.digest());
    ends.push_back(static_cast<uint64_t>(g.game().rnd.steps()));
    return ends;
}

TEST(SameGameWithoutShortcuts, EveryEndOfTurnAsWithThem) {
    constexpr int32_t kCompared = 3;
    ASSERT_TRUE(shortcuts_on());
    const std::vector<uint64_t> with = first_ends(kCompared);
    std::vector<uint64_t> without;
    {
        const PlainWay plain;
        ASSERT_FALSE(shortcuts_on());
        without = first_ends(kCompared);
    }
    EXPECT_TRUE(shortcuts_on()) << "the shortcuts stay off after the plain game";
    ASSERT_EQ(with.size(), static_cast<size_t>(kCompared) + 2) << "the war ended within the compared ends";
    ASSERT_EQ(without.size(), with.size());
    // The first end that differs is where a shortcut answered otherwise.
    for (size_t i = 0; i < static_cast<size_t>(kCompared); ++i)
        ASSERT_EQ(with[i], without[i]) << "end of turn " << i + 1;
    EXPECT_EQ(with[kCompared], without[kCompared]) << "the whole game";
    EXPECT_EQ(with[kCompared + 1], without[kCompared + 1]) << "the draws made";
}

INSTANTIATE_TEST_SUITE_P(Seeds, SameGameTest, ::testing::Range(size_t{0}, std::size(kCases)),
                         [](const auto& info) { return "Seed" + std::to_string(info.param + 1); });

}  // namespace
}  // namespace qz7::testing
