// The soaks' ledger of the units in play: what it takes for a fault and what it lets pass.
#include "tests/fixtures/turn/unit_ledger.h"
#include "tests/turn/turn_test_support.h"
#include "turn/surrender/surrender_common.h"

namespace qz7::testing {
namespace {

const MapPosition kGermanCorps{4, 2};
const MapPosition kFrenchCorps{5, 2};

class UnitLedgerTest : public TurnTest {
  protected:
    void SetUp() override { start(); }
};

// A unit taken off the map for no reason, and one standing on two tiles, are faults, also after its
// country's armistice, and so is one whose kind another country lost in the same end, or whose kind
// its own country lost only as cargo of a transport that sank; a unit that lost its strength, one
// surrendered (counted among the losses of the country commanding it), one gone aboard a transport,
// the units of a country that surrenders some ends after its armistice and those of one freed and
// taken again in one end (or taken and freed) are not. A state that the stored-file reader would
// refuse (a unit on two tiles, a figure past its range) is a fault of its own.
TEST_F(UnitLedgerTest, AUnitGoneWithoutAReasonOrInPlayTwiceIsAFault) {
    struct Case {
        const char* name;
        std::function<void()> change;
        size_t faults;
        std::function<void()> before = [] {};  // an end played before the ledger's first look
    };
    const auto armistice = [this] { window().handle_armistice(kFrance, kGermany); };
    const auto france = [] {
        auto ids = make_ref<List<int32_t>>();
        ids->extend(kFrance);
        return ids;
    };
    const auto surrender = [this, france] {
        window().handle_country_surrender(france());
        ASSERT_FALSE(game().unit_at(kFrenchCorps));
    };
    const auto liberate = [this, france] { window().handle_country_liberation(france()); };
    const auto aboard = [this] {
        auto transport = campaign::make_unit(Game::transport_id).as<Transport>();
        transport->country_id = kGermany;
        transport->set_control_id(kGermany);
        transport->set_unit(game().unit_at(kGermanCorps));
        game().remove_unit(kGermanCorps);
        game().add_unit(transport, {3, 4});
    };
    const auto book = [this](int32_t country_id, int32_t kind) {
        country(country_id).losses->unit_losses_array->item(kind) += 1;
    };
    const Case cases[] = {
        {"taken off", [this] { game().remove_unit(kFrenchCorps); }, 1},
        // ... which a save of the game would be refused for, too.
        {"on two tiles", [this] { game().add_unit(game().unit_at(kFrenchCorps), {6, 3}); }, 2},
        {"a figure past its range", [this] { country(kFrance).morale = 100001; }, 1},
        {"destroyed",
         [this] {
             game().unit_at(kFrenchCorps)->set_strength(0);
             game().remove_unit(kFrenchCorps);
         },
         0},
        {"surrendered", [this] { surrender_unit(window(), kFrenchCorps, UnitSurrender::paced); },
         0},
        {"aboard", aboard, 0},
        // A German corps placed and surrendered within the end: its loss is Germany's, not France's.
        {"taken off as another country loses its kind",
         [this] {
             stand(kGermany, Game::corps_id, {3, 2});
             surrender_unit(window(), {3, 2}, UnitSurrender::paced);
             game().remove_unit(kFrenchCorps);
         },
         1},
        {"surrendered under another country's command",
         [this] {
             game().unit_at(kFrenchCorps)->set_control_id(kItaly);
             surrender_unit(window(), kFrenchCorps, UnitSurrender::paced);
         },
         0},
        // The transport sinks with the corps aboard, both booked to Germany; the corps at 3,2 is
        // taken off besides.
        {"taken off as a transport sinks with its kind aboard",
         [this, book] {
             game().unit_at({3, 4})->set_strength(0);
             game().remove_unit({3, 4});
             book(kGermany, Game::transport_id);
             book(kGermany, Game::corps_id);
             game().remove_unit({3, 2});
         },
         1,
         [this, aboard] {
             aboard();
             stand(kGermany, Game::corps_id, {3, 2});
         }},
        {"surrendered after an armistice", surrender, 0, armistice},
        {"taken off after an armistice", [this] { game().remove_unit(kFrenchCorps); }, 1, armistice},
        // France stands as it stood before the end: the surrender in it took the corps all the same.
        {"freed and surrendered again in one end",
         [&] {
             liberate();
             surrender();
         },
         0, [this] { game().country(kFrance)->set_surrendered(true); }},
        {"surrendered and freed in one end",
         [&] {
             surrender();
             liberate();
         },
         0},
        // The German corps in the French capital surrenders with France, whose land passes to Germany
        // in the same end.
        {"surrendered at a capital handed over",
         [this] {
             const MapPosition capital = game().country(kFrance)->capitals_list->first();
             surrender_unit(window(), capital, UnitSurrender::at_capital);
             game().country(kFrance)->set_surrendered(true);
             game().set_new_tile_country_id(capital, kGermany);
         },
         0,
         [this] {
             const MapPosition capital = game().country(kFrance)->capitals_list->first();
             game().remove_unit(capital);
             game().add_unit(game().unit_at(kGermanCorps), capital);
             game().remove_unit(kGermanCorps);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.before();
        UnitLedger ledger(game());
        c.change();
        EXPECT_EQ(ledger.check(window()).size(), c.faults);
    }
}

// France holds 16 land tiles (columns 5 to 8). Handing more than two of them to Germany in one end is
// a fault while France fights on; not when an armistice took France out or a
// liberation gave its land back from the ally that held it, and not a loss of two tiles.
TEST_F(UnitLedgerTest, ALandSwingWithoutAnEndOfTheWarThatMovesItIsAFault) {
    const auto france = [] {
        auto ids = make_ref<List<int32_t>>();
        ids->extend(kFrance);
        return ids;
    };
    const auto hand_over = [this](int32_t tiles, int32_t to) {
        for (int32_t i = 0; i < tiles; ++i) game().set_new_tile_control({5 + i / 4, 1 + i % 4}, to);
    };
    struct Case {
        const char* name;
        std::function<void()> change;
        size_t faults;
        std::function<void()> before = [] {};
    };
    const Case cases[] = {
        {"half of France handed over", [&] { hand_over(8, kGermany); }, 1},
        {"two tiles taken", [&] { hand_over(2, kGermany); }, 0},
        {"handed over after an armistice",
         [&] {
             window().handle_armistice(kFrance, kGermany);
             hand_over(8, kGermany);
         },
         0},
        // Italy, on France's side and fighting on, gives back the land of France it held.
        {"France freed", [&] { window().handle_country_liberation(france()); }, 0,
         [&] {
             Country& italy = *game().country(kItaly);
             italy.set_alignment(Game::allied_alignment);
             italy.set_mobilization(Game::full_mobilization);
             game().country(kFrance)->set_surrendered(true);
             hand_over(8, kItaly);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.before();
        UnitLedger ledger(game(), {.tiles = 2});
        c.change();
        const std::vector<std::string> faults = ledger.check(window());
        EXPECT_EQ(faults.size(), c.faults);
        if (c.faults == 1 && faults.size() == 1) {
            EXPECT_NE(faults[0].find("lost 8 of the 16 land tiles"), std::string::npos) << faults[0];
        }
    }
}

}  // namespace
}  // namespace qz7::testing
