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
     {0x6f505a1e0c51ddceu, 0xcc6ef970e8b50212u, 0xf2cdd2c7aa435d21u,
      0x5fd6b3a95def1275u, 0xbf655c19fdffd52eu, 0xc2142661f9348800u,
      0x8b387f7cd625afa9u, 0x13c5ea8643b1256eu, 0x52e7aa4119cb8c39u,
      0x8088f8ea1f0a7a18u, 0xb8e76bae2dadaf53u, 0x481f50d5832133feu,
      0x13bf4635b7ce3d9cu, 0xa66b30e9f61ea0ccu, 0x9579fcd0384d48e4u,
      0x3011ea03eccc4189u, 0x6466ff2cc5b7d707u, 0xae8c29a37a0e84e7u,
      0x041c6961f4a62b7eu, 0xf969754a8a7dc252u, 0x61dc4ba2337b91adu,
      0x611aa08065e447a7u, 0x6b40feefb2a483f0u, 0xb4c65bb625bbdd51u,
      0xa96fbeaa08bc1320u, 0x3b2f20e93edc6f9bu, 0x35dac584c36d2cbau,
      0x27576df9c0a30d08u, 0xc3ca7fe033fee436u, 0xf6ad353d34d38079u},
     0xf8f3ddfeb4308a49u, 36892},
    {{13, 27, 41},
     10,
     {0xa2c90717f56ec2f0u, 0x166f754a18cdda3du, 0xfe9ab912000dd1f1u,
      0xc9838e7680d5a1feu, 0x7a8b32ce638255b0u, 0x4bb6855c354c439au,
      0x1df8db70c1f4acb2u, 0xe138d748991f0b00u, 0x73c32d37c2552b2eu,
      0xff38cc3740f1afa6u, 0x6bb1b22961e7e17eu, 0x2892bfd364ae2cb5u,
      0xefde077ed20bb1a5u, 0x5c9915b103e127e0u, 0x65870a4c9ac491f4u,
      0x110d50f1476e4d9cu, 0xba2f554971a276bfu, 0x3e0feac817f4f5f7u,
      0x52deff364c604e31u, 0x982bf86d495112d6u, 0x7caa3126d91b122bu,
      0x58b56891e2bfc253u, 0x77cbd3709d222c4cu, 0xeeb627b63ec864abu,
      0xb9a0ddcb9e03d546u, 0x194ab35412f41a87u, 0x29a72fba49258f99u,
      0x9853b9aa4e37f729u, 0xd92b4311fe218c6bu, 0xa1db2ca23bd5ade1u},
     0x31688fb62dd56f3fu, 38568},
    {{21, 8, 55},
     11,
     {0x019cda3c4c0a8d29u, 0x036837b68da87977u, 0xc6d96361de97d33fu,
      0x537fa13986877e4au, 0xcc9a8eec7a999c22u, 0xcfde0ed4306e666au,
      0x35b5c0e65f6bbbdbu, 0x4f162fd373417ad6u, 0xf8e861a43079e2e6u,
      0x05f1909cf293b75fu, 0x030e2df2077ebb8fu, 0xaf7454d9cd8b2fcfu,
      0x1b9ef74b77af9189u, 0xa38dc4dff4b42e06u, 0xbeceb26dd50956ffu,
      0x10bc404e7a8dfa40u, 0x57b01c673e1ad719u, 0x56ed081c94d7f373u,
      0x209278d8c70797bbu, 0x24ae8a41e2a78130u, 0x0e06fb1f9ca99423u,
      0x6e2ede0f1f614301u, 0xa73d14ccb66da88bu, 0x6f51df963ee49e7au,
      0x8c43bca0763f4a99u, 0x059277c51dd53dd9u, 0xd3b98302f7b266e1u,
      0x69495ab30c0025a4u, 0x3e39303eb839675eu, 0x73fd8596715f86a3u},
     0x3d387ecf9bff92d5u, 37478},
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
