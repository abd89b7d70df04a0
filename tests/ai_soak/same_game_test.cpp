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
     {0x762269afffbadcf1u, 0xa5d5fa2b8b87fa6eu, 0xa1bbb6190d28707cu,
      0xf742e04bd002f65du, 0x7735df2789d1dd52u, 0x08ac6050177e89f3u,
      0xcb416d2b95fd0a58u, 0x99598095e2e9dea3u, 0x658d3db86d84c02bu,
      0x0eb8d939a5eb28ceu, 0xa35b6eadb45732a7u, 0xa2397b6d1dc388a4u,
      0x6db62ef211fed380u, 0x0dae10c23041e92cu, 0x8725fc03b58cf307u,
      0xe57f336ff93438a7u, 0xc5b9bb98452988bau, 0xd7a9f97474ade809u,
      0xc2ada1ef7ef218efu, 0xb47558fa1fe3fa17u, 0xb576c97f1d8b5affu,
      0x37528a7da307a37cu, 0x6082b48ce96d2278u, 0x6e09dff27835a6acu,
      0x7892da4d240bae2fu, 0x298a997ee73ffa84u, 0x6085dba7416f3d65u,
      0x1edf6b6877ccc1f6u, 0xd9ad5b46526fc022u, 0x7aefa8619d361c01u},
     0x68d4f537b5b6e4ceu, 38192},
    {{13, 27, 41},
     10,
     {0x585287ff9c83b129u, 0xaa08d9aa49ecd5abu, 0x3556ff01e3cc0091u,
      0x283b075ba66a17e2u, 0x4fe10cb695bdc68au, 0x754426b71e105bd0u,
      0x4e0f2548bbfecf40u, 0x619e29577f870ed0u, 0xc48b9c9b0c3dde58u,
      0x8f2f3e91d6716f43u, 0x9803056779566058u, 0xfdfba44eea01aaf2u,
      0xef9b28417dc1a6e1u, 0x0bbdbdc9f2d0ca06u, 0xb8ac02f1b1bfb80fu,
      0xf7c2c2d9b0059cd7u, 0xdbb84677bb6ac783u, 0x864707ba2ca1b9e5u,
      0x3f754dbab443a75cu, 0x09f8d446f620f45eu, 0xe5c3eae6f77a3058u,
      0x9506f7e2c5c5372bu, 0xa6cb30a6e2547ad8u, 0xb35b17a12d6bdcb7u,
      0xb40b756844d098abu, 0xd3ac4e2f59acc805u, 0x77db2f9bfbe02c34u,
      0x9960969360f3b929u, 0xe40d29f11841d329u, 0xfea5b60214790955u},
     0x2632a53d5673460au, 38990},
    {{21, 8, 55},
     11,
     {0xf042e2f6ccd4c315u, 0xc30b552e71012349u, 0x16ae5b7da00958abu,
      0x667ecac940471728u, 0xf7c538686490bb80u, 0xf885c567766fb0aau,
      0x26b3704d93fd2ac0u, 0x87bd3f3353c3bd14u, 0x2639e62b1b674425u,
      0x313ee5afe02af5e2u, 0x846b2d4776cb47f1u, 0xc15264d24928ec3fu,
      0x8a18f2a5d8a2aaedu, 0x447b07b90617c3a6u, 0x5ddfb56e90d88becu,
      0x55612833e49e3f8cu, 0xfd5df58a14758a90u, 0x1e623b37d241a746u,
      0x9d3ce7c1ed6c016cu, 0x3a2fffd6d8e05920u, 0x6b5a9539db1b7ef4u,
      0xa76d06260630cc98u, 0x0eda8abd85b0f34du, 0x2c95b7e1b18b09f1u,
      0xdf8f2473a9a040bbu, 0x2a96c9e2882abd8fu, 0x3cce5facf1a3a573u,
      0xdd7a212c4999174eu, 0x16c88f941dabdd92u, 0x7a2d6665ed1274c8u},
     0x55d803ae629b51bfu, 39129},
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
