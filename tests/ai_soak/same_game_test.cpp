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
    // The digest after each end of turn, then the whole game's after the last and the draws made.
    std::vector<uint64_t> ends;
    uint64_t whole;
    int64_t draws;
};

const SameGameCase kCases[] = {
    {{10, 0, 0},
     {0x05e8690fb25cf697u, 0x63aed273a655a57du, 0x212742a95bfbfbc5u,
      0x01e60c4164c5834au, 0x313342d834a7a4d1u, 0x896989cdc0c66665u,
      0x1f1aef027520b4e7u, 0xe3863a4a8a9ceaf1u, 0x17216f4b42acc275u,
      0x6af71a34b640c0fbu, 0x8e6418a5638eb9d4u, 0x0de49c82642957cfu,
      0xfab360625c8d05a2u, 0xb3728e008e140ab3u, 0x473a74749ee2dfb9u,
      0x197e9e98881e1dbfu, 0x21c96483ab01830au, 0x50f9fdf976542769u,
      0x6547f4882dd72195u, 0x3e4846db5f30fda2u, 0x1b5448a0420373a2u,
      0x18215425efc8837au, 0xe5548c78ccb3c58fu, 0xd884b3d61992e78bu,
      0x543efb7d24a8de11u, 0x1736781afbae6608u, 0x4d684fc027150b1cu,
      0xcd6f38adfd12aebdu, 0xd72903fcf5740c5eu, 0xf0b110e51ed9832eu},
     0x84e096dc9254e264u, 36633},
    {{13, 27, 41},
     {0x504ddb8d20be40d5u, 0x96971d43c24457fbu, 0x2c015ee6e971bb5au,
      0x429c8cd1b8c813e4u, 0x0a992aecc3c74473u, 0xc62e3e6953be3fd3u,
      0x1c516d4d9b6be875u, 0x393dd7b606766889u, 0x75741ad6e73a41d2u,
      0x0c26b3aacbce556cu, 0xeffdc57db116a37eu, 0xf103b0f1572ed3b6u,
      0xab27d913fcaaf29bu, 0x69e65e848dd068f0u, 0x45da62671fa0b9a3u,
      0xdfd3e05ae1b09b79u, 0xf1c4e8d915287039u, 0x0c9a8c2c69e46673u,
      0xc89bb548333523edu, 0x0d0b00c9ff3da268u, 0x603150e18eaa8580u,
      0x8c495bdf5b4221bbu, 0x2ee94232e45aa890u, 0x2a1e5730de60e49fu,
      0xee6fdce1bcd57769u, 0x73a29828aaaa5089u, 0xf54d5136e7c4e293u,
      0x02386f33c1ae979cu, 0x1c941fb32e7f519du, 0xb9e8ac837d448da8u},
     0xd13066381814bf6eu, 36942},
    {{21, 8, 55},
     {0x9da428864eea375cu, 0x6707377f4cf11fb6u, 0x3f649c314add4313u,
      0x5b603b65660cc0e9u, 0x0fb869f226cdf923u, 0x47a4a676aeccdf81u,
      0x3d4d0d2d2d0fd0a8u, 0x96c3f325e59b98cdu, 0xadfff66803408f34u,
      0x9a3806b5b6481fd1u, 0x00e8b2471de158e0u, 0xa8734627a6e93decu,
      0x0d3f9c60ffea9eb2u, 0x2fb6dfa4603934ebu, 0x08ede0db587cf3bbu,
      0xdffb94f1e6c3c216u, 0xe5fd233e3c246f4au, 0xe962d292e6db4e6au,
      0x525c7c5f69dc43d3u, 0xe72c78796c0df4f5u, 0xfcf8667c8df5ce18u,
      0x6c3596cb17717833u, 0xf580fd19dc01956bu, 0x98be33c33ea9847eu,
      0xde994ed6d39b325au, 0xf660339125f44ed4u, 0x3c40e61c5a95481eu,
      0x7ad9176215b50185u, 0x697f03278549d64bu, 0xfc7b0ff8293f2f0eu},
     0x0d93fa40cae2b0dau, 37863},
};

class SameGameTest : public ::testing::TestWithParam<size_t> {};

TEST_P(SameGameTest, EveryEndOfTurnAsTheReferenceLeftIt) {
    const SameGameCase& c = kCases[GetParam()];
    HeadlessGame g;
    HeadlessStart how = computer_against_computer();
    how.seed = c.seed;
    g.ui->keep_trace = false;
    g.start(europe_1914_campaign(), how);
    std::vector<uint64_t> ends;
    for (int32_t e = 0; e < kEnds && !g.campaign().game_over; ++e) {
        ASSERT_TRUE(g.tick()) << "the computer's turn did not ask for its end";
        ends.push_back(g.end_digest());
    }
    EXPECT_TRUE(g.error_log_lines().empty()) << g.error_log_lines().front();
    const uint64_t whole = g.digest();
    const int64_t draws = g.game().rnd.steps();
    const char* print = std::getenv("QZ7_PRINT_DIGESTS");
    if (print && *print == '1') {
        std::printf("    {{%d, %d, %d},\n     {", c.seed.hour, c.seed.minute, c.seed.second);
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
