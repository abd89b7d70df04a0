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
     {0x7a7c607018468c43u, 0xb48a5e9738130fc1u, 0x99e08ef916df1a67u,
      0x20c933e8b23dd178u, 0x9f0c9a1e61be0b55u, 0x705307f5200f1e05u,
      0x9f1197b1b359e81au, 0xa41919df2dae6f5eu, 0x41ccb84a59921f0du,
      0x19e495055f8c41ebu, 0xa831bd9ea757cdbau, 0x198767106f97bbfau,
      0xbcb01202f4cf6f6cu, 0xfd82590f999cf4eeu, 0x58bababc6e5a9401u,
      0x8491c552ed9f759du, 0x1bcea037c14d901eu, 0x638629e6ae398288u,
      0xc5181d3890b4ef7fu, 0x9f0a467d48ad83f1u, 0x0388b4bb05598d56u,
      0xa320de5eec529baau, 0x70bf6b19b10ae13fu, 0x08232a86d7fa406fu,
      0x86f313f771d651deu, 0xf6db4ee35f6de111u, 0x538ab44adfaf532eu,
      0x305e8e1cfc956e3fu, 0xa5064ec3bba4a803u, 0x6392a9146ed6c052u},
     0xc0bddfd7faa9363eu, 38269},
    {{13, 27, 41},
     10,
     {0x422f5c5a5d439166u, 0x961e156edf9e536au, 0x31a8c8f32b603e8du,
      0x100ec85193d12e83u, 0x6284356251897b04u, 0x4af674dfcb34ed77u,
      0xf80f62965b019b30u, 0xca4f553f29ed9e8au, 0x4035fc9d73003dafu,
      0x412e260586634ff4u, 0xb6eb2088fcc5bbdbu, 0xf05314de0beacbf6u,
      0x8685a2a72ea557e2u, 0x35968da3832b496eu, 0xd16016c4ddeb13ceu,
      0xe5728eea14b2a551u, 0xa07a955b0b61fedfu, 0x608a01f1720f3a12u,
      0xdca83a44afcb79c5u, 0xd532870211dddee5u, 0x3c57416186e792fcu,
      0x65164be132785610u, 0x2c2a1415240226dau, 0x7701385e1ecf5916u,
      0x05b52e9699a37097u, 0x291e65bd69792c7bu, 0xe9f6c4d33a57455fu,
      0xaa71380f2eadc917u, 0xd043d9e3f4a14c94u, 0x7c28d24c4c372c2fu},
     0x92c9bba2b015d1b6u, 38724},
    {{21, 8, 55},
     11,
     {0x96585475db78b7cfu, 0xb22da8cb65f7f336u, 0xb99e319672ba5038u,
      0x66aef4a3a1427cb1u, 0x7072285b4f495605u, 0x91ff5cdbf880a514u,
      0x7f3c1176628569f8u, 0x9c616419df2812a4u, 0xd4c0f90aee337020u,
      0x468321defd862b87u, 0xdaea71a2f7eb8653u, 0x7979704e2b78de6bu,
      0x2b02e07094cfa5edu, 0x98ee0116682607e3u, 0xf1ef05620b22f34eu,
      0x55e86502d78c53c4u, 0xd388dc0d3a8928d7u, 0xbc78a44a6899b10eu,
      0xe56d7335e49eea04u, 0xc7a01ebac55c6793u, 0x5731a705f8a0590eu,
      0xc6144d5f957b3d07u, 0x6a376fb7108c60d1u, 0xdae7b77d4de1b3d2u,
      0xcf1c0794e9d0c86au, 0xe42b78fc55c33e5du, 0xd2e74fb33ba3b010u,
      0x80453038e3ebdf43u, 0x10fdefe4b08e95b9u, 0x47f5929e8fc7987fu},
     0x1f3503dea6c1be74u, 38042},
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
