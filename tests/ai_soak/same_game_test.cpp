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
     {0xd762bde206801c69u, 0xfb1505f6aa49a3a9u, 0xb6dd5e4f606437e1u,
      0xb9e1c945491ab4b2u, 0xe7c12ab81fe554d8u, 0x8d0727b736fdf118u,
      0x19c9f258750a5ff0u, 0x4530ff9743c7cf8au, 0xb46d371312f0c955u,
      0x90d7a1882c2816edu, 0x846539575f6f807du, 0xdb8c3762288c510bu,
      0x03b7b6ae20973e84u, 0x57cc4c76e6c98c4bu, 0xd74880e5153d2e79u,
      0x207ab8107d86f139u, 0x556dcfc33b8f31feu, 0x8ad4fb5676d46bbau,
      0xd529e5c1f37a1b92u, 0xeebc65403063b275u, 0x1ce0f5779eb307f5u,
      0x05ec64d64a470cbcu, 0xe42e899c133267deu, 0xa3164d56ff585fe9u,
      0x5c5ed976d48be87fu, 0x8ffb886825e82a75u, 0x854cd22a140582dau,
      0x254524e0a84418cfu, 0x0378a46da4a19e39u, 0x33c5774cccd026bcu},
     0x499bac5bf959fa81u, 37210},
    {{13, 27, 41},
     10,
     {0x6b68ead06616a5aau, 0x06473d8eac09f9c0u, 0xdc3c97f6484ddaa9u,
      0xc548befd8900dc72u, 0x443656f06c98f23fu, 0xf3981ae417bf718au,
      0x04c3bb92e105f330u, 0x47ec69528db448e8u, 0x04114e4cd956a405u,
      0xb16bfd953aaeaba1u, 0xda74a800eba51f26u, 0x40895cccfc674b6fu,
      0x73317cc6119fd3b7u, 0x7119e8085c6809abu, 0x4844774e141d55c4u,
      0x22e7f12728096a8eu, 0xb020a1adafb2aae7u, 0x02794025707fa584u,
      0x3c31dfc7244ab9a1u, 0x81990c50bc3f50feu, 0x873fa6bca4ec11bau,
      0xc5f88f91c5b311e7u, 0x00ef375dd6cb29f4u, 0x68c4f7dcf474f7e5u,
      0x2d2655533762f812u, 0xb61bc864188d2df7u, 0x4a40680d649988adu,
      0x67e8bed88144b1adu, 0x731026f4123e9f6cu, 0xdc3ae710783060eau},
     0xe242847d5ae2ab5cu, 38923},
    {{21, 8, 55},
     11,
     {0x7f9a7b44495f5c6fu, 0xff90ca0966d12c8fu, 0x3e73cd0cf79cbd78u,
      0x7e95527c5230b5a0u, 0x39350a7fa4c3cf81u, 0x0dbff9fdc9512530u,
      0x20971a5fd0db3622u, 0xc2a9bc0952fb2d24u, 0x44ef7ca7a23e163fu,
      0x9a2cd3fc137bfec3u, 0x1a8d3ac247c8318eu, 0xcfc9f1d848675709u,
      0x5504e87fddf6c3b1u, 0x489d582cf408936eu, 0x1e830603867da253u,
      0x6097d081c0148c79u, 0x71923531dc141439u, 0x61961a83cfbe71fdu,
      0x274f3751d91083a9u, 0x4adbf77abd842fa0u, 0x9bc0d98d0d7516f3u,
      0x9a7e4fbe44dffb1du, 0xe2f5227fbfbfd296u, 0x49f244f7697c4d01u,
      0x05f81276924dd668u, 0x699cec365c65550eu, 0x081f61b13c0e7ef5u,
      0x39764b1b44487aacu, 0xe08c726011886985u, 0xd8b1e238ccf54627u},
     0xadd1a678ffc66d60u, 37417},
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
