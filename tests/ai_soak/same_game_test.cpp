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
     {0xbef5504af3d1a708u, 0x222b3eb4aaa375f8u, 0xc987ef94bda4eb25u,
      0x20a7309b9df987e0u, 0x5a17bdb41d84f27fu, 0x321ce74d87026f05u,
      0x79456921192cc768u, 0x8e0dab5aeded72b3u, 0x3480d0e818dabf84u,
      0x9a3d12415f7c0150u, 0xbdcba3a83f35bcb3u, 0xb447b13b32d08237u,
      0x2ffbfc8b139fdc6eu, 0x3f684a39c984fdd0u, 0xed846e135d936e80u,
      0x38ea7b0b447f404au, 0x389a3a20aa76c9f0u, 0x82560f233f5661acu,
      0x2ac39f73cdb97dd4u, 0xf8d7c592ac4f64c9u, 0x93485bd0fbdab24eu,
      0xc083652cbdc7dcbbu, 0x9dc4424ecd3ca7a4u, 0xd047bfb7efea94d5u,
      0xa1856629bd3e1bdeu, 0xc65c156b4075a5ccu, 0x81ec9e5b5b3ab3d8u,
      0xcd0a511a6315faf0u, 0x91e3ecb9272a3cd5u, 0x90e8425809dd02c9u},
     0x3fdc1c8c93ea71c8u, 36913},
    {{13, 27, 41},
     10,
     {0x9e1d99ad13c4ce23u, 0x86dffa5d8c1cec2au, 0xec04c66e139d3495u,
      0x3b8ee5959565caebu, 0x4e7eafa9f45a2dafu, 0x4cdfae66fd0dd643u,
      0xbb1422af1678cf03u, 0x7af143af00536b4au, 0x7a07f1e9d720d20du,
      0xb28e9c24d8fc7286u, 0x272467767f2f7e2fu, 0x7faa8dfc676ee721u,
      0x8ee806a1e5239459u, 0x906d1b475e7f6a53u, 0x80100aff3574d6ddu,
      0xd6c442857f0dce1bu, 0x76302189455bd1a3u, 0xc7dc4c9d98f2ad6du,
      0xf98e755dcbb94d16u, 0x39a1dc0d79cf4af7u, 0x461dbfaf987984b5u,
      0x267ba406bb81dbb7u, 0x567413bed09d1e03u, 0x56a3c7aa8a0087e6u,
      0xf9a46d465c8fe67au, 0x402ee972a4a4e198u, 0xd91ce5e43e0ee688u,
      0x068db52faaa87a9du, 0x4a4161d023135e41u, 0xc2aad235a427513fu},
     0xf6925516d9ecc118u, 35724},
    {{21, 8, 55},
     11,
     {0x4d725607966730c7u, 0x11d46221a86ed95eu, 0x95ee70450151412eu,
      0x92f36a9cac8a3401u, 0x6ac145b530b5fe0cu, 0xb285e3e0382cc408u,
      0xc07bcdfd78917fdfu, 0xbe6603ec904c35acu, 0x1eec1019b4645cb8u,
      0x142326f87cfc317du, 0x625ba5b22a4c245cu, 0xfd671abde53878edu,
      0x7f0e08eba42680deu, 0x0e806d00dfd8ea0au, 0xfdb814f2ae3b36a6u,
      0x08569f9818ed97f4u, 0x625600491ca32fa5u, 0x34223fa232425ea3u,
      0xb48000838c5d3d98u, 0x68c918ac9d900963u, 0x8f7a9afea8d9b51bu,
      0x54c32738b2c7d6d1u, 0x0dd9d53d86649e6bu, 0x7052cac7aa4771a4u,
      0x44995cfbcae7182fu, 0x41ce50a1bb72f7c8u, 0xb4b9ef4b748b0b27u,
      0x67a0a50cce51af89u, 0x2debaaee7c06b115u, 0xe7aa812c316d8bcau},
     0xcbc7bcee8ba2487du, 37607},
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
