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
     {0x289a967b589028e1u, 0x1a494ecfcd22488du, 0x2eed50fa19aa0cfau,
      0x25f2173e10c7a8e7u, 0x195937bb930e35f9u, 0x80c64926a5c4f399u,
      0xadcac2d3270d1f2fu, 0xeea4c47381965a23u, 0xb7a23b280564f01eu,
      0x756cc0d6fac17d92u, 0xf8c61326a3bd7827u, 0xfc0459daf8a19d7au,
      0xeb1579b64533ef78u, 0x4cdd11189666cabfu, 0xe901f212189a3091u,
      0xce02d32dee7c6558u, 0xbdc85a9df7909c6du, 0x7919dc66ec2977e2u,
      0xffc153dd2dd768feu, 0xebc666435eacc22cu, 0x973beef897cff608u,
      0x72a02b46110be2e6u, 0x913675ccb307e1aau, 0xc024fd2d3cbc1566u,
      0x2faa48258800764bu, 0x867282a4fb77bd7cu, 0x69ba2c8da1a5b363u,
      0x7c62864abe35751au, 0x4c5be7518299e3d3u, 0x5b23bb7a8e04a708u},
     0x70cbffd48536196au, 37615},
    {{13, 27, 41},
     10,
     {0x17890e4695e79be3u, 0x2ba12125dab32855u, 0x75817ae89ea68c00u,
      0x88cfd48943b6e5f1u, 0xaf17dc6f876b5e00u, 0xbdc361497c78db09u,
      0x0bb0b1042812ce3fu, 0x048c72707483794au, 0x3aba2b47ec6102d9u,
      0x89dfe15a791ae1afu, 0x4c0a5c872f381865u, 0xbfa2e1494617dcf0u,
      0xbe7da54e0a5ef268u, 0x58db25c505a9a7acu, 0x6885b134e3527b7fu,
      0x6e2542a7e467f5c5u, 0x58c9261754fb6791u, 0xf20631bf6c57044eu,
      0xe0c71152f315d9b6u, 0x3fb74f2ce6447b41u, 0x17da8eab7f82d546u,
      0xd5799302f35b1c38u, 0x479d3bfadbd7abcdu, 0x670ace1eb0913c19u,
      0x8fa1bf81815b1b8cu, 0xc21d32515373e4e4u, 0x73c3673d1a06e205u,
      0xce6f8c0859f924e0u, 0xf7b1a75a89bb16bcu, 0x5ed0130ae9b80825u},
     0xae91805927a676dfu, 37189},
    {{21, 8, 55},
     11,
     {0x04d79e0505045d16u, 0x6467e32478aeb57eu, 0xac7d30bc6fd05cbeu,
      0xd23baa79f03ab51du, 0x5507aebe7e625f7du, 0xabdcefb6c52b571cu,
      0xf11ee759589916c3u, 0xff0ed5ac5ec33086u, 0x778657c4b443a2a5u,
      0x6c3254169c124e95u, 0x61a56c4cafe011b3u, 0x429306ec156c5f17u,
      0xff64a16ac0b3d374u, 0x4bfa5e97afd825afu, 0xef697519690ab3d5u,
      0xcd7130e7ccb0416eu, 0xa15f0c50648f2f4fu, 0xa8778c429d2ca040u,
      0x204d5488516d66c7u, 0x4e3080c4710f81fbu, 0x1bc3e5d3e3fc263au,
      0x574d35375afcdd2eu, 0x8603efaeaef44345u, 0xde3adb4d353c1ffeu,
      0x4f0fb2a14b9b0d74u, 0xa5a59bfbc94f6120u, 0x672e3081ea60ff0cu,
      0x331921b2404ae782u, 0x410f218cefaf89eeu, 0xf34b05730be34e94u},
     0x0ec16a1ea4c2a1b5u, 36124},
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
