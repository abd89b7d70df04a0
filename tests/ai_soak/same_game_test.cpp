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
     {0x3643e25327efda5cu, 0x18534c1e80fc9628u, 0xd5876bd7c60b0695u,
      0x5a05b30f24554240u, 0xb639689287ba57b1u, 0x48f75bd68462caceu,
      0x61e5d29d45467182u, 0xd0eaf59eb2c219c1u, 0xd2daf85bf1d336deu,
      0x4b1b63be473ba732u, 0x25fee2cd3f2cc01fu, 0x8a46230b3ad50944u,
      0xfa230906cc21748au, 0x4a0424597f096df7u, 0x0860aea2408e824cu,
      0x74d445a3764054c9u, 0xf496f980783e26ebu, 0x6d63d04bfa5eed97u,
      0x7cafdca89ce48724u, 0xe153d292c6ed5db2u, 0xa4676dac6f92c52du,
      0x8a12bb12c2fa06a6u, 0x86fff2a279bd1694u, 0x78b349767755e05eu,
      0x93fc392ea5d2fba9u, 0x765c49ebc3ac5b18u, 0xd574ddbdf47b51f7u,
      0x513fdb7b4b193914u, 0xe61c3ca40e695c21u, 0xd9d55be79fac5ea7u},
     0x07f3383c4af17d7cu, 39491},
    {{13, 27, 41},
     10,
     {0x09a3811b845ff43cu, 0xfbf05c00b5764e8bu, 0xa7863e8acaa96119u,
      0x38d5daa1abd3943du, 0x699d45681552f9c6u, 0x6a18fda171c36407u,
      0x2fadb99af41e1dbeu, 0x5f0ad5de0cf214b6u, 0xecb9ed5c1781cabeu,
      0x5d2a31745cf7026au, 0x086118901565e318u, 0xe9cffb2490596eabu,
      0xe82b46068597941du, 0xbac46e83cfac5fcdu, 0x620869cfdcc3b9aeu,
      0x1022a3cd5043126au, 0x9564322155f97836u, 0xceaf9fa839e599deu,
      0x0c4294bc32968affu, 0x5509f2a0b517aecbu, 0x07bf786c3b8146bbu,
      0x3df563c5e91ef7a7u, 0xfa14845aa1a0cdbeu, 0x150bde185dffa2b9u,
      0x62101b2ba0f7f6b3u, 0xc86a8525f7199b88u, 0xbe82f28b3b62b1b7u,
      0x68fa57ef101d3ba7u, 0xa7d24a7aff74a27fu, 0x6f0ca09ca274d579u},
     0x2aa975372faa8eebu, 37985},
    {{21, 8, 55},
     11,
     {0x51accb1fb821462eu, 0x0833de7fa0209f96u, 0xce3dc497cea8a220u,
      0xc8c54a29962faef5u, 0x62ab3d21d5f00765u, 0xe6647c3d3d6fae59u,
      0xf865970da874cb92u, 0xf45ec337d8a88327u, 0x4ac17df55a03f147u,
      0x0dccb576ea6d6df5u, 0x0e5c1aafb5b51531u, 0xb26b6a02a927d1b3u,
      0x5bc9a7860da6e66fu, 0xa66dc74a194704cdu, 0xc78d8353ee27adb9u,
      0x2310a1447bd59037u, 0x050586a31817d6d3u, 0x6a8f9d15e27128f9u,
      0x6332cda39d082617u, 0x7ca1170ef8c56995u, 0x3ec54fe1b9eddb1cu,
      0xad85cdb0798f5955u, 0x37519140fbd8aa9bu, 0x8d8e6b98f869f523u,
      0x264d8269ad0a7f59u, 0xae537f2f8996d454u, 0xebf1f7cb3281ad3fu,
      0x81d4d24052d0d1c1u, 0x0e12bb558f36150bu, 0x6ceb2932fbb35866u},
     0xd4d22676e8cc0948u, 38876},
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
        for (const std::string& fault : unreadable_state(game->game()))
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
