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
     {0x16ee64f716708941u, 0x012dae267614adc5u, 0x1451e1e3fc93adc4u,
      0x505aa89e0f76e3fcu, 0xedb18b65e0600ce3u, 0x20ca89de0934b415u,
      0xe3120c9eb6ecd332u, 0xbc533833177955f3u, 0x7ee86504e1fd2ea7u,
      0x7a60e3c68ffe43f1u, 0x42114d88496c7c63u, 0xcc26e10e649cc8f1u,
      0xa715bc4c0d07663du, 0xeaa8ddef762847d1u, 0x06205b6669355ca0u,
      0xee431826c6f951a4u, 0x67eebcf4ec95a08fu, 0xb05f550286c97a13u,
      0xf54a49fa998df7e9u, 0xdc1a3f182fc42c12u, 0x6878068e9befa6d9u,
      0xb7c9de5cec01629au, 0xd504af116dd200ecu, 0x8557b212e8f5b0b6u,
      0xa30fe1bd0f936cd1u, 0xb3bb874bb56e351fu, 0xdf01ddbfc7e7745eu,
      0x32c38654219f8ee0u, 0x23b0bd4114911b4fu, 0x9772ce152ce5a911u},
     0x4086aef9acbdce7cu, 38182},
    {{13, 27, 41},
     {0x6f8da581d42acd89u, 0x5a3eb7e5a32cf79du, 0xe8b5ceac42d27af2u,
      0x94ab6efaaf0f0b4fu, 0x6d97c5fdeb2afd38u, 0x06609fa41fcf4432u,
      0xa7d02af5841b64a7u, 0xab8d9592a142dc49u, 0xef41f25c9a620481u,
      0x5df70edca385df38u, 0x6d2ce4d7032ccdb9u, 0x60746ceaf19ef4f9u,
      0x39f9ff547e44fa50u, 0x8339b3262faf4332u, 0x2f405582902b277bu,
      0x22dc15b535e8640du, 0xb78cb66dd1e518a8u, 0xeb8682101efb18a0u,
      0xc3ddeb5471f9b519u, 0xabfcb6de3975fae4u, 0xfd4da0866ebfe573u,
      0xb838b57aaf197e73u, 0x44fcbc9637f0a2e8u, 0x641f6218a3a72c00u,
      0xfb6d740ff3f727a1u, 0x9a98c6bb796a9926u, 0x8a587cd21143f8f0u,
      0x99c29255798aa618u, 0xd3116e8eb9e0c81bu, 0xd5242ada55194ae0u},
     0x9f31e843b8f013c3u, 37816},
    {{21, 8, 55},
     {0x904adc4194345f6du, 0x40a499c4f60a7090u, 0xbbc8b753b1a5253eu,
      0xaf90f32d22f99583u, 0xea5c2b9012cb9f06u, 0x36853ca041602a3au,
      0x1e684e578c012a3cu, 0xf8a917aeacd76927u, 0xd151246f2b92f981u,
      0x98b0eaccdd9ae202u, 0x003ec650fa77a14au, 0x3ec5615013daea53u,
      0x76206fc8e739a81fu, 0x4ce676b1293ad039u, 0x0207a4ea5b12ec93u,
      0x345d178dda470ff7u, 0x43792c16a0e1bd6fu, 0xb330055bcc957244u,
      0x139f280d0014140bu, 0xe39a6bc0f01a7a5bu, 0xe083d925f51fc130u,
      0x99f996b716dedd95u, 0xd601b4a27e1b9ba7u, 0xee759d375dbe7a47u,
      0x32b61fbfb1f3fb99u, 0xc2995664a47dcfc2u, 0x34020eceab6fae9au,
      0xb3730ab6285bfd4bu, 0xeed7e0483dce5c33u, 0x3d92397f0a1573d2u},
     0x27b72cd6f958b16bu, 38883},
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
