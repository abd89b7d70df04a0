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
     {0x40eb1d5672bcb1f6u, 0xcb9a8b2262676de0u, 0x67241938605d80f1u,
      0x313dd30d2157f723u, 0x162ddfaf0fdf5139u, 0xdd3482257cdbededu,
      0x0050542191833723u, 0x17ce68e3121e14c2u, 0x91f3bc0f1ba77b2du,
      0x556ebf52538ee95fu, 0xb303d3ecb35a5350u, 0x7e46ef3ee7d46091u,
      0x1f40189be246109du, 0xf50d57528f019dddu, 0x51fd873ef432f3b2u,
      0xd16c14989978f847u, 0xde3532ff65890fb8u, 0x67e431180223e84du,
      0xf64d442f1c9c94a3u, 0xae2d8463b14b40feu, 0x1bde3f8ad9e86930u,
      0x1bb58cde451df099u, 0x849ea26252bf9a4cu, 0xd16f12a057795127u,
      0x43bc8a9960114f5du, 0x346f37158ae33cbfu, 0x78b8797ee2009ab3u,
      0xb06db4b518bfec70u, 0xc20c0a87bc56a4eeu, 0x8e5b1739eb389984u},
     0x7c2f603d6e4f50d4u, 38194},
    {{13, 27, 41},
     10,
     {0x5b2f02ac71cfe414u, 0x3cd7bfac642846ccu, 0xeedf02c8ba37ab06u,
      0xc0f7ed0ee88fd192u, 0x4a48c3714a62d43fu, 0xe167d1880645ad4du,
      0x3986b3ac949e1d4au, 0x9cc6663c0405dd8au, 0x0ba26830f6f1a76bu,
      0xc1388d9c883deee6u, 0xebb2505e8288d8d6u, 0xf7ab10282f50abd3u,
      0xdbbe92949716efd1u, 0xc7a2a758a434d965u, 0x8aca22c900c3d428u,
      0xc6307883eb272fecu, 0xf5716659a30425b7u, 0xba017e6a790666ddu,
      0x406bffa2e3d79b1cu, 0x350eb3e6d46a0028u, 0x3250872476340008u,
      0x469fe27031842db9u, 0xd7198e180270eb3du, 0x9a9d89bdde3d5b18u,
      0xb8cd668032f689eeu, 0x5c70bea9df68c762u, 0x2fd92573b4d832a8u,
      0x4ad89f96dc7e2938u, 0x9d2fcbf0d4e667ceu, 0x99c7700a5e6489d4u},
     0xfe2c121efe90f189u, 38246},
    {{21, 8, 55},
     11,
     {0xfd2455ec36729762u, 0xf0129637d4917254u, 0x68db88da257ead67u,
      0x0c32b2dcf4d04c8au, 0xc31953d13d634e8cu, 0xc5d9f7d483c2c0f4u,
      0x826ae02f3e700b3du, 0xbf8ed58181d3ee0cu, 0x8cd5a9b2f77e2ffdu,
      0xfa85b26a16249ec8u, 0xcb022dcc501744bdu, 0x3130ba4b57339bdeu,
      0x322517c13209128fu, 0x84d4e54e766b1eb1u, 0x864429806ea79d8du,
      0x691fc56d17aa888bu, 0x94a6b265413031b3u, 0xd6ef744ae59bdaefu,
      0x0abea223ce23d004u, 0xd1b83f4d7718966bu, 0xb06f006c9440433bu,
      0x53ae04a183a95a97u, 0x96238b4243ea4fb7u, 0x03bd5416b5f0bac2u,
      0x0a9d39ea474da7eau, 0x0802bb50b3560137u, 0x8058e8c3cf115304u,
      0x821e3bc119dbb7c8u, 0x910dca1863f284e7u, 0xc9f81c82a338d180u},
     0x5b19ce995a228ad3u, 37289},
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
