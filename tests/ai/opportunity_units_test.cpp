// Which of the side's land units the opportunity pass sends, in which order, and where.
#include <cctype>
#include <functional>
#include <string>

#include "tests/ai/opportunity_fixture.h"

namespace qz7::testing {
namespace {

// A case's name as a test's: its letters and digits.
std::string test_name(const char* what) {
    std::string name;
    // The cast is needed because isalnum is undefined for a negative char. Spaces and punctuation
    // are dropped because GoogleTest allows only letters, digits and underscores in these names:
    // "strength 6" becomes "strength6".
    for (const char* p = what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
}

// The cases share one position: an empty French city at 8,4 within reach of a German unit at 6,4.
// A unit that stays was therefore held back by the pass and did not lack a target.
class OpportunityUnits : public OpportunityTest {
  public:
    static constexpr MapPosition kStart{6, 4};
    static constexpr MapPosition kLille{8, 4};

    void SetUp() override {
        OpportunityTest::SetUp();
        french(kLille);
        place(Game::city_id, kLille, "Lille");
    }
    // A French army three steps east of the start, which could reach it this turn.
    void army_in_reach() {
        french({12, 4});
        put(kOpportunityFrance, Game::army_id, {12, 4});
    }
};

struct EligibilityCase {
    const char* name;
    int32_t kind;
    // Runs after the unit is on the start tile and in the pass's list, and before the pass, so it
    // may change the unit, the ground under it or the enemy around it.
    std::function<void(OpportunityUnits&, Unit&)> setup;
    bool moves;
};

// Several rows differ from a neighbour in one respect, so a change of result shows its cause.
// Strength 6 goes and strength 5 stays, which marks the limit. The garrison is given strength 10
// so that its kind, not weakness, is what keeps it back.
const EligibilityCase kEligibility[] = {
    {"corps", Game::corps_id, [](OpportunityUnits&, Unit&) {}, true},
    {"army", Game::army_id, [](OpportunityUnits&, Unit&) {}, true},
    {"commando", Game::commando_id, [](OpportunityUnits&, Unit&) {}, true},
    {"tank group", Game::tank_group_id, [](OpportunityUnits&, Unit&) {}, true},
    {"headquarters", Game::hq_id, [](OpportunityUnits&, Unit&) {}, false},
    {"garrison", Game::garrison_id, [](OpportunityUnits&, Unit& u) { u.strength = 10; }, false},
    {"artillery", Game::artillery_id, [](OpportunityUnits&, Unit&) {}, false},
    {"anti-air", Game::anti_air_id, [](OpportunityUnits&, Unit&) {}, false},
    {"cavalry", Game::cavalry_id, [](OpportunityUnits&, Unit&) {}, true},
    {"cavalry in the other era", Game::cavalry_id,
     [](OpportunityUnits& t, Unit&) { t.campaign().tuvo = true; }, false},
    {"engineers", Game::engineers_id, [](OpportunityUnits&, Unit&) {}, true},
    {"engineers building", Game::engineers_id,
     [](OpportunityUnits&, Unit& u) {
         // The start date is all that separates this row from the plain engineers, who do go. The
         // cast is to a reference, so a unit of another type throws instead of passing unnoticed.
         dynamic_cast<Engineers&>(u).set_fortification_start_date(Date::make(1914, 7, 20));
     },
     false},
    {"paratroops", Game::paratroops_id, [](OpportunityUnits&, Unit&) {}, true},
    {"prepared paratroops", Game::paratroops_id,
     [](OpportunityUnits&, Unit& u) { dynamic_cast<Paratroops&>(u).set_prepared(true); }, false},
    {"strength 6", Game::corps_id, [](OpportunityUnits&, Unit& u) { u.strength = 6; }, true},
    {"strength 5", Game::corps_id, [](OpportunityUnits&, Unit& u) { u.strength = 5; }, false},
    {"no action points", Game::corps_id, [](OpportunityUnits&, Unit& u) { u.action_points = 0; }, false},
    {"on its capital", Game::corps_id,
     [](OpportunityUnits& t, Unit&) { t.place(Game::capital_id, OpportunityUnits::kStart); }, false},
    {"garrisoning a plan position", Game::corps_id,
     [](OpportunityUnits& t, Unit&) { t.plan_at(Game::garrison_plan_id, OpportunityUnits::kStart); }, false},
    {"fortifying a plan position", Game::corps_id,
     [](OpportunityUnits& t, Unit&) { t.plan_at(Game::fortify_plan_id, OpportunityUnits::kStart); }, false},
    {"in an offensive", Game::corps_id,
     [](OpportunityUnits& t, Unit&) { t.plan_at(Game::offensive_plan_id, OpportunityUnits::kStart); }, true},
    {"on a city an enemy army can reach", Game::corps_id,
     [](OpportunityUnits& t, Unit&) {
         // A city holds its unit only under threat: the next row has the same city without the
         // French army and expects the move.
         t.place(Game::city_id, OpportunityUnits::kStart);
         t.army_in_reach();
     },
     false},
    {"on a city out of the enemy's reach", Game::corps_id,
     [](OpportunityUnits& t, Unit&) { t.place(Game::city_id, OpportunityUnits::kStart); }, true},
    {"on a fortress an enemy army can reach", Game::corps_id,
     [](OpportunityUnits& t, Unit&) {
         t.place(Game::fortress_id, OpportunityUnits::kStart);
         t.army_in_reach();
     },
     false},
    {"on a port an enemy army can reach", Game::corps_id,
     [](OpportunityUnits& t, Unit&) {
         // From this row on the same army is in reach but the unit goes: a port, an oil field, a
         // mine or open ground does not hold it back as a city or fortress does.
         t.place(Game::port_id, OpportunityUnits::kStart);
         t.army_in_reach();
     },
     true},
    {"on an oil field an enemy army can reach", Game::corps_id,
     [](OpportunityUnits& t, Unit&) {
         t.place(Game::oil_id, OpportunityUnits::kStart);
         t.army_in_reach();
     },
     true},
    {"on a mine an enemy army can reach", Game::corps_id,
     [](OpportunityUnits& t, Unit&) {
         t.place(Game::mine_id, OpportunityUnits::kStart);
         t.army_in_reach();
     },
     true},
    {"on open ground an enemy army can reach", Game::corps_id,
     [](OpportunityUnits& t, Unit&) { t.army_in_reach(); }, true},
};

class OpportunityEligibility : public OpportunityUnits, public ::testing::WithParamInterface<EligibilityCase> {};

TEST_P(OpportunityEligibility, OnlyFreeGroundTroopsRangeAndTownsUnderThreatKeepTheirs) {
    const EligibilityCase& c = GetParam();
    Ref<Unit> u = put(kOpportunityGermany, c.kind, kStart);
    c.setup(*this, *u);
    pass();
    // A unit that is kept back leaves no record, not even one that starts and ends on 6,4.
    const std::vector<std::string> expected =
        c.moves ? std::vector<std::string>{"4:6,4>8,4"} : std::vector<std::string>{};
    EXPECT_EQ(played(), expected);
    EXPECT_EQ(game().unit_at(c.moves ? kLille : kStart), u);
    EXPECT_TRUE(headless.error_log_lines().empty());
}

// GoogleTest needs these names to be unique, so two cases may not differ only in spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Units, OpportunityEligibility, ::testing::ValuesIn(kEligibility),
                         [](const auto& info) { return test_name(info.param.name); });

}  // namespace
}  // namespace qz7::testing

namespace qz7::testing {
namespace {

// Three corps, each with an empty enemy town before it; the list has them north to south.
class OpportunityOrder : public OpportunityTest {
  public:
    void SetUp() override {
        OpportunityTest::SetUp();
        for (const int32_t y : {2, 4, 6}) {
            // Each put adds its tile to the end of the list, giving y = 2, 4, 6. The pass walks
            // the list backwards, so the corps at y = 6 moves first.
            french({8, y});
            place(Game::village_id, {8, y});
            put(kOpportunityGermany, Game::corps_id, {6, y});
        }
    }
};

// The unit on the stop position is not moved either: stopping at 6,4 leaves only the move from
// 6,6, and stopping at 6,6 leaves none. A position that is not in the list, such as 1,1, is never
// met, so the whole list is walked as it is without a stop.
TEST_F(OpportunityOrder, TheWalkGoesFromTheLastEntryAndEndsBeforeTheStopPosition) {
    const struct {
        std::optional<MapPosition> stop;
        std::vector<std::string> moves;
    } cases[] = {
        {std::nullopt, {"4:6,6>8,6", "4:6,4>8,4", "4:6,2>8,2"}},
        {MapPosition{1, 1}, {"4:6,6>8,6", "4:6,4>8,4", "4:6,2>8,2"}},
        {MapPosition{6, 4}, {"4:6,6>8,6"}},
        {MapPosition{6, 6}, {}},
    };
    const auto saved = headless.snapshot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moves.size());
        // The three corps were placed in SetUp, before the snapshot, so restoring it puts them
        // back on their starts and no new units are needed. The played records are cleared
        // separately.
        headless.restore(saved);
        replays.entries.clear();
        pass(c.stop);
        EXPECT_EQ(played(), c.moves);
    }
}

// The pass's text first, then one with a dot more for each unit taken up, from one to three dots and
// round again, each followed by one pending message.
TEST_F(OpportunityOrder, EachUnitTakenUpShowsTheDotsAndLetsTheWindowAnswerOnce) {
    french({4, 6});
    place(Game::village_id, {4, 6});
    put(kOpportunityGermany, Game::corps_id, {2, 6});
    // It is put last and so met first on the walk, yet it adds neither a dot nor a pending
    // message: the four corps alone give the four texts after the opening one.
    put(kOpportunityGermany, Game::artillery_id, {4, 4});  // not taken up
    pass();
    std::vector<std::string> texts;
    for (const std::string& t : ui().working_texts)
        if (t.rfind("thinking", 0) == 0) texts.push_back(t);
    const std::string base = "thinking (Opportunity)";
    EXPECT_EQ(texts, (std::vector<std::string>{base + "...", base + ".", base + "..", base + "...", base + "."}));
    EXPECT_EQ(ui().count("process_pending_message"), 4);
    EXPECT_EQ(played().size(), 4u);
}

}  // namespace
}  // namespace qz7::testing

namespace qz7::testing {
namespace {

// Paris stands empty two steps east of the start: what the pass does with a unit it would otherwise
// keep back.
class OpportunityEmptyCapital : public OpportunityTest {
  public:
    static constexpr MapPosition kStart{13, 4};
    static constexpr MapPosition kParis{15, 4};

    void SetUp() override {
        OpportunityTest::SetUp();
        // The start is German ground inside France.
        game().tile_at(kStart)->control_id = kOpportunityGermany;
        game().tile_at(kStart)->country_id = kOpportunityGermany;
        // The tile's fields were written directly, so the game has to be told that movement there
        // has changed, as french() does for the tiles it hands over.
        game().movement_state_changed_at(kStart);
    }
    // A French army that could reach the start this turn, south-east of it.
    void army_in_reach() { put(kOpportunityFrance, Game::army_id, {15, 6}); }
};

struct EmptyCapitalCase {
    const char* name;
    std::function<void(OpportunityEmptyCapital&, Unit&)> setup;
    std::optional<MapPosition> ends_on;  // none: it stays
    // Stands last and has a default so that rows may leave it out; only the artillery row sets it.
    int32_t kind = Game::corps_id;
};

// An empty enemy capital lifts two limits of the table above: the minimum strength of 6 and the
// hold of a threatened fortress. Strength 5, which stays put there, walks into Paris here, and so
// does strength 1.
const EmptyCapitalCase kEmptyCapital[] = {
    {"strength 6", [](OpportunityEmptyCapital&, Unit& u) { u.strength = 6; }, OpportunityEmptyCapital::kParis},
    {"strength 5", [](OpportunityEmptyCapital&, Unit& u) { u.strength = 5; }, OpportunityEmptyCapital::kParis},
    {"strength 1", [](OpportunityEmptyCapital&, Unit& u) { u.strength = 1; }, OpportunityEmptyCapital::kParis},
    {"on a village an enemy army can reach",
     [](OpportunityEmptyCapital& t, Unit&) {
         t.place(Game::village_id, OpportunityEmptyCapital::kStart);
         t.army_in_reach();
     },
     OpportunityEmptyCapital::kParis},
    {"weak on a fortress an enemy army can reach",
     [](OpportunityEmptyCapital& t, Unit& u) {
         // Weakness and a threatened fortress would each hold the unit back when Lille is the
         // target; even together they do not keep it from Paris.
         u.strength = 4;
         t.place(Game::fortress_id, OpportunityEmptyCapital::kStart);
         t.army_in_reach();
     },
     OpportunityEmptyCapital::kParis},
    // What still holds a unit back.
    {"weak with the capital held",
     [](OpportunityEmptyCapital& t, Unit& u) {
         // With a defender in Paris the exception falls away and the usual strength limit applies
         // again.
         u.strength = 5;
         t.put(kOpportunityFrance, Game::corps_id, OpportunityEmptyCapital::kParis);
     },
     std::nullopt},
    {"weak without action points",
     [](OpportunityEmptyCapital&, Unit& u) {
         u.strength = 5;
         u.action_points = 0;
     },
     std::nullopt},
    {"weak on its own capital",
     [](OpportunityEmptyCapital& t, Unit& u) {
         u.strength = 5;
         t.place(Game::capital_id, OpportunityEmptyCapital::kStart);
     },
     std::nullopt},
    {"weak garrisoning a plan position",
     [](OpportunityEmptyCapital& t, Unit& u) {
         u.strength = 5;
         t.plan_at(Game::garrison_plan_id, OpportunityEmptyCapital::kStart);
     },
     std::nullopt},
    {"weak artillery", [](OpportunityEmptyCapital&, Unit& u) { u.strength = 5; }, std::nullopt, Game::artillery_id},
};

class OpportunityEmptyCapitals : public OpportunityEmptyCapital,
                                 public ::testing::WithParamInterface<EmptyCapitalCase> {};

TEST_P(OpportunityEmptyCapitals, AnyUnitThatMayMoveWalksIntoAnEmptyEnemyCapitalInReach) {
    const EmptyCapitalCase& c = GetParam();
    Ref<Unit> u = put(kOpportunityGermany, c.kind, kStart);
    c.setup(*this, *u);
    pass();
    const MapPosition at = c.ends_on.value_or(kStart);
    EXPECT_EQ(game().unit_at(at), u);
    // A unit that stays is checked only for its place, since its action points depend on the case:
    // one row sets them to 0 itself.
    if (c.ends_on) {
        EXPECT_EQ(game().tile_at(at)->control_id, kOpportunityGermany);
        EXPECT_EQ(u->action_points, 0);
    }
    EXPECT_TRUE(headless.error_log_lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Units, OpportunityEmptyCapitals, ::testing::ValuesIn(kEmptyCapital),
                         [](const auto& info) { return test_name(info.param.name); });

}  // namespace
}  // namespace qz7::testing
