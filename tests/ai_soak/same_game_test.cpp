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
     {0x977189bbd7b2897bu, 0x0588e1902cc94972u, 0x9c26735924c830c1u,
      0xfd1063e89f9430f0u, 0x7e02c9db3d01ea7eu, 0x053573cdd87d040eu,
      0x8bf9ba6f67fd9b1fu, 0x81f39f224c850d0cu, 0xa159dc7e69e51b54u,
      0x290440d5f840041eu, 0x6fba1d01d2f2affbu, 0x28adc45ba7b8f247u,
      0x74b2d2c8e10236e8u, 0x944c75ce292aa651u, 0x4522b75256a984e3u,
      0x67a53b00fdf30c3fu, 0xd615797793e176dau, 0x9ef4386435b619d1u,
      0x5a7ec0891ae11f3du, 0xe463a5dda529acaau, 0x81cba433d2eec0bbu,
      0x5e9c924ad6fc541eu, 0x418414ea66f2df19u, 0x80f8bfb9f5ecd383u,
      0x694b1038c4944ebbu, 0x2a2da2ba16e0f881u, 0x5b267a03cde97299u,
      0xfbb5a4d467d669a2u, 0xb550035d3f58bdcfu, 0x319e449080c33ff3u},
     0xdd91efbf6452e8f1u, 36771},
    {{13, 27, 41},
     10,
     {0x0de04851a1a5adb0u, 0xdbaeb8cb47b9b436u, 0x551904236446256au,
      0xaf40aaf3d675a00fu, 0x551bd658c3e49a81u, 0x16ebcac336781de9u,
      0xe87bd0e16c81fcdfu, 0x4cc0fedfe58ca975u, 0x063a8eb0dfc251bau,
      0x28945ccbfa128b73u, 0x56dda1d52c0a3db3u, 0xd2a554e341741279u,
      0x6871242a8ca87109u, 0x50008992437dbc3eu, 0xb324e2269fecae6bu,
      0x3d5d9032cdf4e0bau, 0x61fa6d922cdf659fu, 0xa7db9cc48c30fe14u,
      0x09006d64368fd068u, 0x7d67ef35e317869cu, 0x7fa2cd6d18a41998u,
      0x2d993c1f3c746b44u, 0xabe027798c1e9712u, 0x72790193e9927407u,
      0x364875193bf41994u, 0xbff1bdeda74eb8a1u, 0x7697692e78f595f8u,
      0x78add2291ae849aau, 0x3cbcc035fee9e74au, 0x30b584f26f2a6fb7u},
     0x9e95ba46537df87cu, 38940},
    {{21, 8, 55},
     11,
     {0x4adb0313f0741621u, 0xa301151f4ac0ded0u, 0x5a2c394adf770988u,
      0x0b64d130bfd1d50eu, 0xf6566b87bbf8e4a0u, 0xb4db08fa44ac3724u,
      0xf6565e2bd0c94809u, 0x060e01f1c699e5f6u, 0x7ea859eaeec93e8du,
      0x15427f7026be5eaau, 0x7954ee2c639c7b39u, 0x373d0dacd5af4244u,
      0x1ec59546c47ada4bu, 0xd229d37fddcb57e8u, 0x18189fc2df6d769fu,
      0x1e2bac6e364220d4u, 0xc6415c371f752468u, 0x684979708fd3a564u,
      0x1577e9e8ed5f749fu, 0xfb07adc0af39f7e2u, 0x0dea1e611a6f7374u,
      0x40f7be55fae50d65u, 0x31268884f6fc24b9u, 0x9bf1348428d4d3beu,
      0xf77f90e6c8ceecfdu, 0x77fb9899fc2e90d3u, 0x8d4417846a557853u,
      0x7f39a9085ad75722u, 0xe1f5511ef3f31209u, 0xc6d3b7a34051ddd3u},
     0x966af4ae48e5b8e8u, 36025},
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
