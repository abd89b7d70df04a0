// Europe 1914 with the computer on both sides for 30 ends of turn, or until the war ends, on three
// seeds: every end of turn leaves the game as the reference run left it, draw for draw. The figures are
// each end's digest from a run of the code before its searches were made faster; a change that means to
// change the computer's play or the rules takes them again, with QZ7_PRINT_DIGESTS=1 set to print them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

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
     {0x130c0d9c3595890au, 0xd070a4fd6e137c8cu, 0x18958282a8b021f7u,
      0xdeb329fa6fb4871du, 0x8a3930e773c0de64u, 0x79fe1e03c2ff63f0u,
      0x6a1ceb5ee56a5702u, 0x293f4c94f49fbe99u, 0xe8de4d8719edfe8au,
      0x747b6e5e37cdc1c3u, 0x94a95266a4253816u, 0xf9e36a51d8b93de8u,
      0xb2504f737fbeee67u, 0x1da169921a65ae92u, 0xfd8707d785dcdbc2u,
      0x4ef013753cdf7111u, 0x7171736b39047a2du, 0x0b84dfff37107abfu,
      0x0932dcb14ee04fe3u, 0xa5a0703c24815e40u, 0xc14c0ace5853dbc5u},
     0x9afa92a0ae805fa4u, 24399},
    {{13, 27, 41},
     {0x1218ecebf5f0658au, 0x13c52deba2e04cb8u, 0xc872b55792b5a602u,
      0x2d54d3693a4efaf0u, 0xacde264ddf10f33du, 0x80d70e9d90ebf208u,
      0x6272c14f80005618u, 0x209c31e2c8c8e493u, 0x832a4b6eff8792b7u,
      0x8c3a687690a9b067u, 0x3f5869014b51324du, 0x02da9749ec95123bu,
      0xac5320869d4d892cu, 0xe333814ac4ffba6bu, 0xda1f9b439bb17b93u,
      0xf3bc3510afaf5720u, 0xc263a0a2f9dd5468u, 0x8591978e9b64c1c0u,
      0xd1a0febad03884cau, 0x1a67fe331998fd0fu, 0x6de6a78a6f4435d3u,
      0xc00d2ec4c743489du, 0x2e97c866c5043473u, 0x0447830cfa07b9ceu,
      0x2311ccb9ffe5ce45u, 0xbcb38cd491cb613fu, 0x3cccb498da36e3c4u,
      0xa0d74099d3ba3b04u, 0x1d4eec16de64f721u, 0xafa2a424e2cc90acu},
     0x01b776839e40becbu, 35611},
    {{21, 8, 55},
     {0xc6d35632cd5d9dedu, 0x065fc52f5027b3edu, 0x586ca3cf52e53ff6u,
      0xac4e421bf48a0edfu, 0xcb758c6f27cc0458u, 0x99b8407f66ab4d06u,
      0x0ab90cc9dbb8e25cu, 0x10e5dcd28f0e16d0u, 0xd857b4832a1e71afu,
      0x45892b61424e15ccu, 0xaafe052816a8850du, 0xe515993572abcd9eu,
      0x7cecf870ad0ea86eu, 0xa7fe9ee46b3f45aeu, 0xd255808aaf54dde4u,
      0xf1566e5de04dd851u, 0xc941a95d9dd52ac3u, 0xea9eb08708dd1a22u,
      0xffb2920921a26e97u, 0x8ec1a88121945aefu, 0x67e26e55c76e5679u,
      0x5423bcd753161468u, 0x79b020d7ea9c9d5du, 0xf3bc330e23112eb7u,
      0x0b84cf9349046dedu, 0xf65a40411d532eacu, 0x527d011b3b40d598u,
      0xc18fc6092368548au, 0x1ddf2124e68de048u, 0xed7f20ff4ace815bu},
     0xf10e09573656eb68u, 34565},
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

INSTANTIATE_TEST_SUITE_P(Seeds, SameGameTest, ::testing::Range(size_t{0}, std::size(kCases)),
                         [](const auto& info) { return "Seed" + std::to_string(info.param + 1); });

}  // namespace
}  // namespace qz7::testing
