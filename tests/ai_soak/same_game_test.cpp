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
     {0xbef5504af3d1a708u, 0x919d85715763f22cu, 0x666756c6b4bba4feu,
      0x91c43d9ba1a058fbu, 0xbb003461f6fa438bu, 0x0eb27ea604ec41d6u,
      0xf7981f9d9c879639u, 0x1b03e5a683d0f5c1u, 0x22d44c61512bfed1u,
      0x2e81c1bb50b5ecacu, 0xab2d2b0ba175a7d5u, 0xadd6d643d9d1b848u,
      0xeb72bf8e24728b40u, 0x1fccc510d5ee2d91u, 0x0b8f2d463237c46fu,
      0x00c6d6a18f060542u, 0xf7a1bc04e5cf61a2u, 0xbac6dcae679514b6u,
      0x07117572250baebdu, 0x19e0f485fb85ec21u, 0x99a9b2e323574cc6u,
      0x2eac728597f281d6u, 0x34e7d3ae40bf131bu, 0xd2f32c27f3ac5495u,
      0x586f6a50c1e07ce3u, 0x0b966475be9fcf8au, 0x0ed8e4ce2a5dca59u,
      0x6e8d957da2cde595u, 0xe52727c432b76b47u, 0xb8b427d737e11f1bu},
     0x8a84701821c97e2eu, 36350},
    {{13, 27, 41},
     10,
     {0x9e1d99ad13c4ce23u, 0x018868dce41c18dcu, 0x26357609d1e6dadbu,
      0xc5ff03146997c038u, 0x424ce1003a740ccfu, 0x55832616b46e9a54u,
      0x2c9599829edbf5e7u, 0x9a590d5e6721f8ffu, 0x062df8f229977db0u,
      0x0efa9549aa8fd782u, 0x22c75e078ccf713cu, 0x786cebc6cb9d0ec6u,
      0x0facc598bac6a31du, 0x01f5c5f4d0504867u, 0x801b0be775fd2af8u,
      0xc43222b12ddd527du, 0xb6a1ad1580491ee6u, 0x7e7e76020e8a8186u,
      0x6b14a2a163bc527cu, 0x2e7b7d5e42b14913u, 0xb4045988821877ecu,
      0xcaaefec45724f18cu, 0x1ec75ccc579118a6u, 0xb6fbe4da8901f9b1u,
      0xb48a754873142104u, 0xdb5b47e4970b3a06u, 0x5d6b6f0277f0a22eu,
      0x54f1a1b465a17bc4u, 0xa7bc9a777b33195eu, 0x17eef710174e5df3u},
     0x92aab50d63c807a3u, 38182},
    {{21, 8, 55},
     11,
     {0x4d725607966730c7u, 0x40b8a3e99b107bfeu, 0x26b6055c4f7525c5u,
      0x3ae98ad91bb1436eu, 0xf4bd2b055ceb4437u, 0xce213b1ec15b62c5u,
      0x1efab6f11b1d0c60u, 0xd0ff0e6a5700d467u, 0x8c654926b2f66e53u,
      0xf766e7a478d8beccu, 0xfc6fb866610ce034u, 0x812045de190b03f7u,
      0xe257158d5336f9c4u, 0x5484171a2735afaau, 0xb2868c37d787c628u,
      0x0a48c3146384fc70u, 0xee24c4bc61066b4eu, 0x7f36cc28230316deu,
      0xcee2e5efcc0ca001u, 0xa0aedf4f04137adeu, 0x51ed6636af3ae556u,
      0xf90b21ca919dfbdbu, 0x746465fdb9ef464eu, 0xd09733c2586c0e69u,
      0xee4e9aa72df29f68u, 0x720c562615bbaecfu, 0x72b15aeed987d1cau,
      0x0265f9c2530582dbu, 0xafcc223901d7c888u, 0x971ef4cffc4d3fe5u},
     0xccd8c9f2f4a5f63du, 38878},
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
