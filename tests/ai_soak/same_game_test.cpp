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
     {0xd8171951c7fe45cau, 0xe6106320e96a1474u, 0x7dbf8afdde3bbc27u,
      0xb068064f5b06b965u, 0xb882ec04df22db40u, 0x4d512d3f05f84bd7u,
      0xde5614ff4ee023e2u, 0xdb920d2b70a4421au, 0x3ba511ab46529b6du,
      0x8c85b37a0ec56802u, 0x8b255d0f0b6961b0u, 0x51da6c83a561c77bu,
      0x9e73906d2a4c992fu, 0x1f48eabca2e5a013u, 0x1b5c050a9cec6f9bu,
      0x6e713d45a9e17776u, 0xf175d9511dc282a5u, 0x6f0de2f3ba8273dfu,
      0xfcdaed85be07fcb6u, 0x9d1f024c6e72ee6fu, 0xf35934842ab7b3e0u,
      0x884ccc52a1b1a488u, 0xb25c9161bec03608u, 0xcdff46339ac08996u,
      0xe2425ae349f2b1b0u, 0xc39ccce8f2196d7du, 0x050ef3c763ad2453u,
      0x9051c661e7ba1e7eu, 0x36a79a1f80e812dbu, 0x2e406fe4942a1058u},
     0xd81cbc75d23beee7u, 34494},
    {{13, 27, 41},
     {0x128f2d6b2c0b272fu, 0xe2bcf21262564a80u, 0xc2f41a85ac3d6d65u,
      0x48efbe94a5cc626fu, 0x25cc6febace23b71u, 0xbd781facd6099830u,
      0x0adff3392fae6e2eu, 0xf81a8057c94cd9f3u, 0x7d121d553818f895u,
      0x02655a8667aeb80du, 0x9c04efe493c7cf55u, 0x87e089b130bb3d19u,
      0xacaf70362e21c91fu, 0x8ebf3c0ddfff5b3eu, 0x07d8901357dc4d4eu,
      0x1e0c185fd3e618d5u, 0x959fadbc62c7592bu, 0x2e717e6fb4239fe8u,
      0x119d73474d06dcabu, 0x8a2f1bd67ed6c80au, 0x65b1f7c146eea628u,
      0x627cbd241413c2eeu, 0xcb5f883e82175206u, 0xb10018027070c007u,
      0x4a8b4aa406adab7eu, 0x659c7ad741304a5fu, 0xaf370ad1b8549128u,
      0xe402f293445bcb34u, 0x8be96eebbe11684cu, 0x7ec823af983d0a25u},
     0x59237dfcf6e56551u, 35165},
    {{21, 8, 55},
     {0x9c80b1348b98d059u, 0xc6d31881ccbde777u, 0x73967beaf8262725u,
      0x9b3e64db32744a5eu, 0xbf643ef231929d7eu, 0x60b35b0331710f26u,
      0x27c58c6100ca8afdu, 0x214f5608a07532dbu, 0x4783a453ab8f4d38u,
      0x36b9ffe97a0f517cu, 0xaab5dc246c3858a9u, 0xf60537a409079f1cu,
      0x75e7401b63a64fb0u, 0xe0ad68586991ab15u, 0x23efc8f6af64a835u,
      0xb466da8aa22dcbbeu, 0x144e1dab35d50973u, 0xf56acc357fccbc88u,
      0x63f57992e8f28038u, 0x8dba387feae26bb4u, 0x2256ce59a287b034u,
      0x7b8d7208975531acu, 0xfd2fee8306075e57u, 0xccf1cf6a2904a303u,
      0x4b9c595e8773ee63u, 0x5ff7bc7e741221dau, 0x8cd29d3fa206d1aeu,
      0x357ccc10ceb313e7u, 0x13a01b87a08d5216u, 0x38a1d6ac017d2531u},
     0x806da878dcced7f9u, 35553},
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
