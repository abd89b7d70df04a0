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
     {0x4d334a6fbd464098u, 0x6b59bedc2f6b7f54u, 0xdce649d970206eeau,
      0x6666ce61630d3a70u, 0xdc3f7389ba63573fu, 0xc030b232237c660eu,
      0x737a598176118a28u, 0xd5a257052ae50b83u, 0xe093a0b768c935efu,
      0x5e050781c818b1e4u, 0x74555bba28b0a2adu, 0x3d53f0f5b99e495fu,
      0xed33ad17eb6d5b67u, 0xad2eabea4e616643u, 0x1635fbd88423c5adu,
      0x92754ccfa2d8a425u, 0x6fd7a7e17e2cb95au, 0xea4574f9ecf6125eu,
      0xc3f327637de02081u, 0x94f625a055aadbd1u, 0x33b9aba5ee9b8286u,
      0x01824e531c3fbdfbu, 0xfe4a1e86003bce67u, 0xbf5f8ec1fce1d445u,
      0x42bc5159e70cac3bu, 0x729872ae44d6a167u, 0xde56d70fac99757bu,
      0xc770a68287062ec5u, 0xaf5c6802be724015u, 0x38313955535018f5u},
     0x952aaabc8cb784bcu, 33933},
    {{13, 27, 41},
     {0x617d6c3a6e1bb468u, 0x5815f9c9c27e5fedu, 0xac2a6844d51404f2u,
      0x2a2d64863241852fu, 0x65d9e65b6b9a02beu, 0x693c11ad8aec85dbu,
      0x29349ad676bb5aa8u, 0x47d556f5e8a5de38u, 0x35724e488708c336u,
      0x28e8164bf10fe2d5u, 0x74f55e2d49f54433u, 0xbce39d31259edb29u,
      0x007b66767ea67ae0u, 0x2bed4384744b119bu, 0xe01a43aed295ca2eu,
      0xbe50d9532fc61ad2u, 0x53e68f9beca406acu, 0x01f3986eb66482c2u,
      0x298a77f327102d95u, 0x0182e31f5aae9f59u, 0x7639f0a6b37fbfe0u,
      0x757fe7211e984491u, 0x88969d8e3630ed03u, 0x71e5357c986e39aeu,
      0x3841d03f732dbf11u, 0x1b3684eb90f4acedu, 0x923981ad9020cd6au,
      0x972cfc5685ff60e0u, 0x627aace4231a2db9u, 0x9fd7837513f41206u},
     0x42991f890a6f1432u, 35125},
    {{21, 8, 55},
     {0x7c8871ebc533f00bu, 0x137b9c1b4c45aadau, 0xa564da83b08be819u,
      0x5642fa7b0f423455u, 0x8150184546b1d519u, 0xecaf2946ae981f55u,
      0xccacc5b2e4df7766u, 0x9d8c9b242611200du, 0x3d288c00d74f5e91u,
      0x1aff25dc7d690a04u, 0xe03d4b55cd7064fcu, 0xbe7f6d2df4e0e9beu,
      0x1c7c622fe0c17c18u, 0x379b7e6c742abb47u, 0xcbebed79083bf863u,
      0x622fc92124e83949u, 0x2e8c4ea916cad412u, 0x4949f2b493994516u,
      0xb37cd7b0ea80a9fdu, 0x1c11d2d49f1a1f83u, 0xe27a92637cdc86b8u,
      0x33a7987b8650d9eau, 0x104061a5eda43019u, 0x1ccd0c6af3ab0f5du,
      0x4399260f81736bf1u, 0x6603d4a0ad7e3442u, 0x187dc62ac801fb2du,
      0xbb4800b3fb3255d4u, 0xacc53b9380251849u, 0xae479cc1d03d1abfu},
     0xb7e635c36d3d5aabu, 36286},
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
