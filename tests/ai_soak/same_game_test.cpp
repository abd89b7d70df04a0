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
     {0x5c3d3b685e18c0f8u, 0x030b3f688b7b5fbeu, 0x1054fea4bfc937e1u,
      0x9640ffe688552150u, 0x477a89c740d6b25du, 0x392285c25d739ccfu,
      0x952eb95b609385cbu, 0xcf9669105705dc75u, 0x420affcc931d3636u,
      0x7a8f3d105e3471deu, 0x705ef5126496abb7u, 0x2968e45388407e3du,
      0x3cec3928136225d0u, 0xedc74d80d300a6b4u, 0xc8c65fa842a07e63u,
      0xd200bfbb1882d63cu, 0x0a142f1fe173a45au, 0x6a588184d4c5fe93u,
      0x28b8732d5ab09fc7u, 0x8291053f5703c01eu, 0x402aed6696d853acu,
      0x8c059c3a1f65c869u, 0xe732fb9a6ea10212u, 0x52a103e0ced528dcu,
      0x6d0b30bfc965955eu, 0x854f1f3cd87a243du, 0x082130666dc0febbu,
      0x079a5912c34fc41eu, 0x00981542c2d072dbu, 0xdc21b6039420301bu},
     0xc74ad6f0ec8052e9u, 32940},
    {{13, 27, 41},
     {0x128f2d6b2c0b272fu, 0x7458cb8356f02a7bu, 0x1ccf5814404fc791u,
      0x6b2398f2c73fce52u, 0x1f17fdaab4d97877u, 0x2a5f0b7c3273049fu,
      0xeb790aed57de56b0u, 0xd65c1eb5b14f8acfu, 0xc9915676349bae13u,
      0xa978901f3fc65793u, 0xe5b2f32283169256u, 0xb3bc5d41e69fb4d7u,
      0x8d6ea1ff72abfe1au, 0x6a08e9061b966719u, 0x0b1c0b47a01def87u,
      0x0a906e2076750fc8u, 0x8d0fd75b9d32c03bu, 0x221e54bd231b6f13u,
      0x7b65ad26bae85677u, 0x332ded64d840868du, 0xdd5a5f87e5da37a7u,
      0x54023d6a6121ee79u, 0x179bffa7b8703d18u, 0x7e3cacbc0a1db196u,
      0xcfea05f726d5b790u, 0x3742faed39be80c8u, 0x4d805e59ed4151e1u,
      0x137bbd74f77b0b80u, 0x57b81f99cb2324e6u, 0x2f1fa6c88781382fu},
     0x42305680c3888fbbu, 35324},
    {{21, 8, 55},
     {0x9c80b1348b98d059u, 0xc6d31881ccbde777u, 0x73967beaf8262725u,
      0x9b3e64db32744a5eu, 0xca6af44059bb3f54u, 0xd7987e7308db821cu,
      0x3b33493c623c7815u, 0x7dfd99e1ac33a3ccu, 0xf9ed261f397a1515u,
      0x46c173b8b0944b9cu, 0x023da964f2274d3du, 0xa8ae9205ebac0b97u,
      0xb19e3ba30ffadc53u, 0x64f43fa366f7602du, 0x481696af17265c6fu,
      0x277b32063766525bu, 0xee0aa043de2a7523u, 0x40b172ad7f95fe9bu,
      0xe1f5e4466884dffeu, 0x6640bee03ed1a1c2u, 0x84a62c8cc7ef25f0u,
      0x363944c06ee2faaau, 0x6cee0d7575dead30u, 0x4928004ca739797fu,
      0x7d230e4f3c5182f1u, 0xb53b9bfef8785cedu, 0xb3670d72320e8adeu,
      0xf6fd0012cf38b5b4u, 0x18f0bd3418c99600u, 0xef5152f5e5b4b080u},
     0x3602918e2dc83fdcu, 34741},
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
