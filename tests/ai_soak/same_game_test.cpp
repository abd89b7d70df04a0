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
     {0x415d71460c325eddu, 0x0b747ca6874ab969u, 0x3d2cc3c3e46e07e9u,
      0x5c6a06a55be2aaf0u, 0x1fb7647ef011d488u, 0x0ea3c30fc1a20c14u,
      0x1f1c82e8bcd64b4cu, 0xe3c0fa630d34d70bu, 0x603e99017ce1b208u,
      0xe7305452442abdbbu, 0xd3cdb7d3f838b471u, 0x11e93b4ebcb37557u,
      0x0769113c03ec50fdu, 0xaa7e3adc08785c46u, 0x6a9b85147c3b3dcfu,
      0xa320142a9e92fc9du, 0xc1a3866f12bb0102u, 0x6e2074f4b8b7683du,
      0xcb2c60f9128f7213u, 0xb7732f4e379eacd6u, 0xe224fdaa74b104f7u,
      0xa78839de1a1857d2u, 0x48138fe9e2658433u, 0x5d76def9b12aca5au,
      0xbfdb07ee22214673u, 0xd51c4bc9ec427524u, 0x77faf59d703872a1u,
      0x12f799439afbcb24u, 0x321145c4678605aau, 0xf23ff42d2852d0e4u},
     0x12227688b7918b9eu, 38392},
    {{13, 27, 41},
     10,
     {0xb86421ab1aecba04u, 0xb8c25f92302aabc5u, 0xd5bc080e3cbacf88u,
      0x7beeaa6b6a89cfaeu, 0x73b414900703d55bu, 0x3d75ebf895183c54u,
      0x096ba5f838d2ef51u, 0x3c67aa4e5b897d1eu, 0xf3f1bad1bb89da3du,
      0xae02c90700187838u, 0xb89b8e8b902431c7u, 0x65b85e0184c2590au,
      0xfc94a8e74dfad890u, 0xcee30e9a3d85eb9cu, 0xf5120296b144e065u,
      0x62840380fd2546ffu, 0x8ce13a2e934bd8abu, 0x365260329d6d7d11u,
      0x87c5b17feb73251fu, 0x3805fa1dc387f98fu, 0xe5f3510f0770c17eu,
      0x59cf038024ad1595u, 0xbdfaee1eeae4ea6fu, 0x604ee95d30727204u,
      0xa1411221f80f2777u, 0x48815ddb075ac440u, 0xfe71ef7606feec2bu,
      0xe02bd274f71066bfu, 0x3f9338b3dd2f796eu, 0x93c3be891fb05845u},
     0xd97c4cd3420ce4dau, 37389},
    {{21, 8, 55},
     11,
     {0xc004074bb63aa664u, 0x49ff77d76837b815u, 0x284540abe671f47au,
      0xc18ee28104e658bbu, 0x564907d57157e2bdu, 0xfec540db1ae48f64u,
      0x4aef523846c27ceeu, 0x732797b2dce1d1b0u, 0x272d11d8178cdadcu,
      0x77c0879ae8cdc50bu, 0x1c32a938df16a5cdu, 0xa595e222c441515au,
      0x96def83d5943bee5u, 0x2940839a0cb47ec6u, 0x212f99de937b9666u,
      0x8407f09be9425935u, 0x2c63b873067bca43u, 0xbbf7c70e8be6a11du,
      0xc476a36503dedc24u, 0x0dcae812977e8565u, 0x3d6e145ef31f4dd7u,
      0x11d385578b652130u, 0x1d51f901538ceb3bu, 0x3545d100534a2988u,
      0x57234d01e48e08bfu, 0x359ed9270111630bu, 0x39fe278eb14d0fe4u,
      0xa86bfbcda89af2a8u, 0xc5265d147e7a6f4bu, 0x4258b83a9a6d517bu},
     0x2c8e7e7302215b5fu, 37476},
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
