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
     {0xd8171951c7fe45cau, 0xb490c3cf4f8f43e4u, 0xfce65c3920432b6fu,
      0x1bfc0ee3f82ebeabu, 0xd7ea95e0ad97a127u, 0x66fc1892c718ee03u,
      0xc84030e5db00c1c4u, 0x5959a80d3c6e52eau, 0x8a49183a8248056du,
      0xea25bfe4d4af455bu, 0x591168d8b3a1e9a2u, 0x018439b6501d6772u,
      0xc5220a278397632du, 0x08275b15d9cc488cu, 0x4f6433cf5dd111dcu,
      0xf38b3e146ca9fc3du, 0x67aab27f59d7c4ceu, 0x53475337a5519e23u,
      0xcf3296342c81ac1fu, 0x5ce054df1c8e537du, 0x055125d624b108f8u,
      0xbdb92abe6f99c8b4u, 0x4838accc54796c28u, 0x7a186a6847523581u,
      0x16460b31bed6d1cdu, 0x5abce3a581a490e8u, 0x0035dc65fafd40fdu,
      0x9ba1a83805061bf9u, 0x55fc54ff0d08b384u, 0xf31bb00246c22760u},
     0x1c3d2bdd434f3dd0u, 35251},
    {{13, 27, 41},
     {0x128f2d6b2c0b272fu, 0x1768fa36c68f5fccu, 0xd0e2cebd6860a6b3u,
      0x9b5a63d90ae1d655u, 0xe7a8c85acadf1fe4u, 0x00ff9bf218a20e74u,
      0xc81a4cb48b6c9ef6u, 0x59e9b7c4cc603d37u, 0x0d87ec9a3f269cc6u,
      0xb46d54ccd1561c7eu, 0x9874a41075096441u, 0x6f5bec2e23b69d04u,
      0x90d2b492a4a93c2eu, 0x16e096abbb41a5b7u, 0xe87372b7f5c7b9eau,
      0x06451922e9d1346au, 0x8e9e2d875b86eec9u, 0xd5793875fb915ad7u,
      0x3084c7463fc58c11u, 0x5803c5c16612d832u, 0x357facf861923b24u,
      0xdb2039d1b834818cu, 0x6b281eed954b0bdfu, 0xca45a510c016a89bu,
      0x848b3c1e29bb2e0fu, 0xf81b28ffbb870434u, 0xa914e64722e2e651u,
      0x621815ca07798d4eu, 0x0653fb9a02d5ecd0u, 0x5a4e1055f992889eu},
     0xb57387673b2510a6u, 35816},
    {{21, 8, 55},
     {0x9c80b1348b98d059u, 0x108b53578626bdeau, 0xa041fa5886759140u,
      0x303ce1024fac2f32u, 0xd29086f8196a4a31u, 0x6225c8aa0b766463u,
      0xf432aca147fb4caeu, 0xbe957159e57cb0e4u, 0x85de81d5693d8dc5u,
      0x9f370fb8430b05cau, 0x5316cbc4f1ff72ccu, 0xa7a9706f7728f35eu,
      0xccb52cf31bc925e7u, 0xf308a707ff9f511cu, 0x016e41a0ff872917u,
      0x1eab05371e2a699eu, 0xd3a670b57299ad5cu, 0x53820d3fd00072c6u,
      0x6ae761d5dfc100c4u, 0xabc66aa1f287faecu, 0xbeb7e9c7cf63d924u,
      0xf25e4d3adb65aa9du, 0xd8f71ba907557f6cu, 0xf141dc56e7fffba4u,
      0x913c79e0cc1e33d0u, 0x60eeb7bf2d5733c6u, 0x9e4e1ed6ea6afbdfu,
      0x509d84844433a1c6u, 0xfe8404a0b89771e2u, 0x13c524cab9269f96u},
     0x8ea430b0785e572eu, 35377},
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
