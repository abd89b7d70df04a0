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
      0xeb72bf8e24728b40u, 0x9ff2da27de17c2f1u, 0x00e6409f959442bdu,
      0x3fdc6223249bbe9eu, 0x8bc87c9ac15e466au, 0xbb1c87bc7cb56672u,
      0xc0f1b08834b622cbu, 0x3d3076f4844e3979u, 0xbd4e3b5f156350aeu,
      0x9404ba2cd011b328u, 0x01635dd0a0380dc9u, 0xe7398e4d9ea238f8u,
      0xfde55bf7cd45c772u, 0x2e560e9ce48dda8au, 0x98826165ab8374fau,
      0x9b415c78f1bd9f74u, 0x49e52cf16ad79764u, 0xc84fdaa256f23e4du},
     0xf2df54eae8deb4bcu, 36041},
    {{13, 27, 41},
     10,
     {0x9e1d99ad13c4ce23u, 0x018868dce41c18dcu, 0x26357609d1e6dadbu,
      0xc5ff03146997c038u, 0x424ce1003a740ccfu, 0x55832616b46e9a54u,
      0x2c9599829edbf5e7u, 0x9a590d5e6721f8ffu, 0x062df8f229977db0u,
      0x0efa9549aa8fd782u, 0x22c75e078ccf713cu, 0x786cebc6cb9d0ec6u,
      0x0facc598bac6a31du, 0x01f5c5f4d0504867u, 0xbca96f4cf8d2cbd1u,
      0xe2f68cb3248ef099u, 0x265be89b614ace8cu, 0x49aa90a144961348u,
      0xfeb4268b4b51323eu, 0xa13d3cb1c80fe289u, 0xb018a276b0a12684u,
      0x594986d2374cf9eeu, 0x9a509e90b2f3c748u, 0x5fd6c2acdfe4aab1u,
      0xff664f37ca6ac23eu, 0x032195a748e23b6eu, 0x5ee86a12aad96484u,
      0x5475a44fed5941aau, 0x5bd830cb690f935fu, 0xa880b8454c13fdb0u},
     0x7578ffb321ef7620u, 38381},
    {{21, 8, 55},
     11,
     {0x4d725607966730c7u, 0x40b8a3e99b107bfeu, 0x26b6055c4f7525c5u,
      0x3ae98ad91bb1436eu, 0xf4bd2b055ceb4437u, 0xce213b1ec15b62c5u,
      0x1efab6f11b1d0c60u, 0xd0ff0e6a5700d467u, 0x8c654926b2f66e53u,
      0xf766e7a478d8beccu, 0xfc6fb866610ce034u, 0x812045de190b03f7u,
      0xe257158d5336f9c4u, 0xf202fa0cc7840e4au, 0x85e5fb949b43367du,
      0x5009a3de6ed54dc8u, 0xaaccd7e6312f6f56u, 0xa461b0a1c667de86u,
      0x3e7fdaa5d6338d2cu, 0x0c5f320a14f36ebfu, 0xda1fab0e86237c01u,
      0x9b78729eeadf629fu, 0xf045b23663000defu, 0x3a0638f869810a46u,
      0x1410189d579cc264u, 0xa7216923707d3a6fu, 0xa9490d18a2a55eebu,
      0xc685a27c855d49f1u, 0x76808d0fa5a027d5u, 0x3054ca90089cfc1du},
     0xff26e40df6516760u, 38810},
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
