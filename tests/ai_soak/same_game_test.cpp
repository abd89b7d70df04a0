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
     {0x1e3b9c12364d8f21u, 0x77a78adadaa6581eu, 0xf741bc5acca8ef28u,
      0x0ff1f5cac206f131u, 0x041bed587efe00e4u, 0x4a448549ab64e71du,
      0xe6f06a86558ed1adu, 0x7382bdf1a2b5259bu, 0xf08ef60608ada232u,
      0x1388265a63adae9du, 0xd696d6fae2e90d47u, 0xcde6659b2f07b64bu,
      0xb9f8c6ac12118425u, 0xa8f2f0c899edef40u, 0x97f36aab5a2fd037u,
      0x1c37760326cb6202u, 0x7601f05532b604c4u, 0x02e7b3a432efc7fcu,
      0xdfe45ad038fbeb6fu, 0x8ed6643b4826e856u, 0x91e3fa6d73697471u,
      0x3d596364a316f015u, 0x8ef0e1ed166721a7u, 0xb3b87939daf43eecu,
      0x8148aa362fb6911bu, 0xfc424cd40579570eu, 0x3bb9565ef0f80e3eu,
      0x7d04e122d53da819u, 0x3cde9ae03ecd22d4u, 0x98342635ddb5ba05u},
     0x71fc637080918048u, 38314},
    {{13, 27, 41},
     10,
     {0xa88a2d471d033e43u, 0x80300cb50a76b421u, 0xc163c8364b9d1ba7u,
      0x4da11772d84f7c73u, 0x34bd7808e286532au, 0x2ccfb4bc21aced77u,
      0x4ea1d701557bc940u, 0x1d1607e2a64a6aeau, 0x7a027616d58552ffu,
      0x44652499db6e7cb2u, 0x3b7432f82660dcf1u, 0xe3d511e00c5f9ab7u,
      0xeff0ee50dd577fafu, 0xdf6280c318b6117bu, 0x6993252b0acc9659u,
      0xaa33a8fbf0ddfef0u, 0xf4c73920c6eb4240u, 0x26bea994d5aa3025u,
      0xadca0b0a60e78757u, 0xd5c920909aeda689u, 0x2eed40f09c798cbeu,
      0x859fd8a594792c3fu, 0x4cf78821218fa830u, 0x8eb709966596498eu,
      0xdaf32f5cf40260dbu, 0x248bcc013b4716a7u, 0x20ba7a909bd0906eu,
      0x4e208960f1a0ab3eu, 0xf9e1917ba3d31ca2u, 0x51ffd1468ba9f199u},
     0xaaf4bc2c3e0baf14u, 37810},
    {{21, 8, 55},
     11,
     {0xa9b8b9feb2f41f40u, 0x6fee0f05e0bb3a24u, 0x26338db439ffd6d5u,
      0x21383a68c0af53a1u, 0xfad8ed890203ae4bu, 0x32831fbae5b40da7u,
      0x7cd700cbb9cdc98au, 0xd280e2832431ab6du, 0x6f7ff94c54616902u,
      0x3bad2199136e9341u, 0x497e2a9f0ebd529au, 0xdaa539c0705cd597u,
      0x409370711b308472u, 0xff5a5d0478354c66u, 0x920176a860654b20u,
      0x0bbbb216fad9c44fu, 0x722c9c191ae364a9u, 0xbe1606537a20cc51u,
      0x3fa20dd07b2a64b3u, 0x18ad3f3df6349656u, 0x38387aa55d859057u,
      0xe4c725f5926edcd4u, 0xa7c44be1e3c5e725u, 0x0c970c6768098c80u,
      0xc819663fc3cf9dabu, 0xc81fc8df0b81ac92u, 0xdaee38c1ba01ee81u,
      0x6edfb0b1f393061eu, 0x1ded2bc243526216u, 0x268caf8982a4f96du},
     0xb399f4749b03509au, 36869},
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
