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
      0x1f1c82e8bcd64b4cu, 0xe8ff9293616cf1feu, 0x34a8b2fafba84cd3u,
      0x011d15012d6e712cu, 0x70f44981efcafb3au, 0x379093e2c6e1b88fu,
      0x45420b0d5f6dd5d6u, 0xce18136afb1be6fdu, 0x16f1e9fd502ab9d8u,
      0x482cce283390f8abu, 0xe596063613a863bfu, 0x082efe4aca053039u,
      0x547a74419914d68bu, 0x621ecc9318b6c87au, 0xf926b7a49246b6cbu,
      0xe4042308bb73c0a6u, 0xc8cbcdcf94aecd67u, 0x584047ac0da41d88u,
      0xc27e4116e13585dcu, 0xba7a60bb54739edau, 0xdc19de7adc4441f0u,
      0x0c89fa25238d39cau, 0x610ac0f510d5b488u, 0xf3845b09d8fe6953u},
     0xcd8ee2c75e58119au, 38109},
    {{13, 27, 41},
     10,
     {0xb86421ab1aecba04u, 0xb8c25f92302aabc5u, 0xd5bc080e3cbacf88u,
      0x7beeaa6b6a89cfaeu, 0x73b414900703d55bu, 0x3d75ebf895183c54u,
      0x096ba5f838d2ef51u, 0x3c67aa4e5b897d1eu, 0xf3f1bad1bb89da3du,
      0xa0acd6283d6a69a1u, 0x10fd797799ce1de0u, 0x819c2354a9ecf569u,
      0x523ccd674fc8026eu, 0x4b0043ce1ddb84d3u, 0xb9f4e97ebe51dd72u,
      0x4f6159d11f0e3573u, 0xe365cc978195132au, 0xf99fcd99c469acd3u,
      0xd28c9aecb7498295u, 0xed7da22094a62ebeu, 0xa394b3c4730520d1u,
      0x00fcf73ded774749u, 0x2a38208b0134c8beu, 0x02f71192d63e29fbu,
      0x31c5c319eade0b0au, 0xf1e2e00176f92872u, 0x5a766bedd2a714b5u,
      0x35e7e4b295f1b08eu, 0x86f1e35b5d810b8fu, 0xd08624a10427167du},
     0x00cd032f16c3c2c4u, 37814},
    {{21, 8, 55},
     11,
     {0xc004074bb63aa664u, 0x49ff77d76837b815u, 0x284540abe671f47au,
      0xc18ee28104e658bbu, 0x564907d57157e2bdu, 0xfec540db1ae48f64u,
      0x4aef523846c27ceeu, 0x732797b2dce1d1b0u, 0x272d11d8178cdadcu,
      0x77c0879ae8cdc50bu, 0x1c32a938df16a5cdu, 0xa595e222c441515au,
      0x96def83d5943bee5u, 0x2940839a0cb47ec6u, 0x212f99de937b9666u,
      0x8407f09be9425935u, 0x2c63b873067bca43u, 0xbbf7c70e8be6a11du,
      0xc476a36503dedc24u, 0x0dcae812977e8565u, 0xf4bec59136e087b7u,
      0x050b4668b48bd6f9u, 0x4bbd18d64b2b81f9u, 0x995e268cd8fde24au,
      0x6739da69fde44bc0u, 0xa196b12a44c14937u, 0xf58ebd93538676a1u,
      0x176543f681d13cefu, 0x586a4da68ad06906u, 0xf0507006ab418d81u},
     0x19f52c7db1586142u, 37264},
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
