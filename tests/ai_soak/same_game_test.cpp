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
      0xc84030e5db00c1c4u, 0xaeaacdf8468ed0dcu, 0x33189ac22f99d09cu,
      0xae0b5cc1d3e3d4a8u, 0x0ce62d5e24fb2e1eu, 0x9ecaa1102dcf87edu,
      0xe5b5088198fc32fdu, 0xafaf3883b0a25549u, 0xcc6536d2eeae6604u,
      0x42de159d125b93c4u, 0x366d1f9ab4697f37u, 0xf624571123726dabu,
      0xdfd799aa97072fbcu, 0x5140eca70ade2420u, 0x4cf546ba32fb1491u,
      0xb6033faa860ddc8cu, 0x7471a366ea932a76u, 0x4db410872aaea62eu,
      0x08215876576d7a4fu, 0xa5c32dc5707179bfu, 0x7debd0cd54c5db51u,
      0xf13031323001fb57u, 0xfc1b2af0b6186d1cu, 0x7a12cc491a5cd790u},
     0x79263745769ad078u, 36397},
    {{13, 27, 41},
     {0x128f2d6b2c0b272fu, 0x1768fa36c68f5fccu, 0xd0e2cebd6860a6b3u,
      0x9b5a63d90ae1d655u, 0xe7a8c85acadf1fe4u, 0x00ff9bf218a20e74u,
      0xc81a4cb48b6c9ef6u, 0x37b64215592c9a32u, 0x8925ec7162b58828u,
      0x26e4d9ec57036880u, 0x3771691c13f97572u, 0x7ce324004fd35d27u,
      0x56623b8a21331e2cu, 0x81f7885bccdaeedbu, 0xd4a290c2e265a1cdu,
      0xaa7bec11bc31453fu, 0x8abc07dce079a921u, 0xdcb6b2b0f496468fu,
      0xea3c36a6d792ecaeu, 0x08a2402d75001432u, 0x66c9e031bfb4445du,
      0x373523a880d2adafu, 0x7dcf1134c025039du, 0x96182bdc7f5af936u,
      0x17ba5e3b08a0dc9du, 0xfedf7a8d5d3dafe8u, 0xaf0dec6a53662af4u,
      0x274da4b8d08615f6u, 0x72adf424db10e049u, 0x45ef90715a17567au},
     0x3ab7bbd515ec612eu, 36870},
    {{21, 8, 55},
     {0x9c80b1348b98d059u, 0x108b53578626bdeau, 0xa041fa5886759140u,
      0x303ce1024fac2f32u, 0xd29086f8196a4a31u, 0x6225c8aa0b766463u,
      0xf432aca147fb4caeu, 0xb59b1cd2ff0e11adu, 0x600f4b76de9afff5u,
      0x7ac74a6dd818a0a5u, 0xd5b713b2b817b166u, 0x3b018a41c5919a27u,
      0x8986196c5a91fa99u, 0x7c66e3ec68cd583eu, 0xf9e9a87c31a997cau,
      0xf6f259aadb565e79u, 0xaa979c7e309aa971u, 0x473a4d712eaebb21u,
      0xc4d018afbb61eb2bu, 0xe684898e50062bdeu, 0x2489ead64710dd55u,
      0x2b9e868e9f4066d7u, 0xab4cb3137e00c614u, 0x65e809ac0aa4d310u,
      0xa99ff6a70c8ec3f3u, 0xa4c7a97ebf8dd848u, 0x53bb99e321072c21u,
      0x80c238f9146c32e3u, 0xcd7aee7f330e4b56u, 0xd0b2d71e115b1114u},
     0x2602ba9768d98ac4u, 36162},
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
