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
     {0xca1b5862e8b6230du, 0x51813069547a66c8u, 0xd80f1d022700c846u,
      0x4d47014e29c2a0beu, 0x3274163abeb94bd9u, 0xfade40d60317c487u,
      0x6dce7fe1e9476c39u, 0xa03a0ed64709e01au, 0x6ba761fb61127058u,
      0xc2438bb8be8859efu, 0x721cfecdb1ce7c4eu, 0xf8517ef82fc25713u,
      0xe6f01e888673ce26u, 0x002e8f387fcdf0d3u, 0x58b810b447fdf27au,
      0x77bc72560bab04a2u, 0x309250547afbf4d2u, 0x020117fd2047aeffu,
      0x60616b64f067bd5fu, 0xf84c06c32696a54bu, 0xcbeb3f3206ccdf42u,
      0x1b416e67590704cfu, 0xfabf49039aff09b3u, 0xa7abfed2dbd3a3bdu,
      0x9e161654821a03efu, 0x0bcc57aacf7d7b29u, 0x2107155cc8c86121u,
      0x82733a869b8188fcu, 0xf681ded4f1d9f42eu, 0xc1e832438813eacbu},
     0xd364655b6f089386u, 39564},
    {{13, 27, 41},
     10,
     {0x1389cba4ebae0aebu, 0x5b941d67e0826848u, 0xa0ab242d2f6ad4fbu,
      0x44d9ccd8128148fbu, 0x7cc28a675072239eu, 0x603dddc698e959bcu,
      0x60f624e866dfd7d3u, 0x79c1d542a37db075u, 0x086e80d50417a713u,
      0x30261d8f3155670cu, 0x2fbcb2a05bcf6668u, 0xabe48803f1f5cd20u,
      0x88c7a444aaa52110u, 0x4685db0acb5cc1a1u, 0xd233e268220aca6eu,
      0x627f29b4aec08c70u, 0x22ea74ab6cecdfb0u, 0x965b5a5f8bbefd20u,
      0x9c83bd130b076467u, 0x9f485440e2a968dfu, 0xb480c2b71ab5b590u,
      0xa3a397b019c1727eu, 0x8c37b709a9d3dcc5u, 0x1aea0efa72bbefbfu,
      0x12dbe9443fa0c493u, 0xcd4a930992412b49u, 0x3d87b9c7b82f455fu,
      0xcc3b26816f481dc7u, 0x32ef23c318a03cdcu, 0xe6efd7600e00f146u},
     0xbbe1a90fbd8ea13bu, 37111},
    {{21, 8, 55},
     11,
     {0xf3ac1feea839c9a0u, 0xde64294a2a5e2b89u, 0xaa25cb237bf08c73u,
      0xb402000ff9500179u, 0xedaec1739c34f30bu, 0xcc37d26d791afb50u,
      0xc9e1f42d9078a6b7u, 0xed246d38b3029997u, 0x70a3527dd9ed27beu,
      0x3feda1fd781683bdu, 0xbc71c9de73fc0f8bu, 0xf76d7da0ef4c0049u,
      0x4c7f252841a2152bu, 0x8675d0016afc72c6u, 0xa156ae1dc06385bbu,
      0xad98fcb4873122d8u, 0x153b2d66531df98bu, 0x34ef649dbef2f3e7u,
      0x7eecd39029f4a510u, 0x101c320cecef4a9eu, 0x991ae53871da24ddu,
      0x0e3183de2421dd4eu, 0x2f14020b7207e66bu, 0x732c19047d04397cu,
      0xdedc23982ecf01d3u, 0xf01ba4ec6e7c4398u, 0x93b6b1bb077b8a5cu,
      0x771672edde804c17u, 0xc85559f8378f1de8u, 0xa9ae1b3ee7ff5103u},
     0x1f501b5559a90a9du, 37600},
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
