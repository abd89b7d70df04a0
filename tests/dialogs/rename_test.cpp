/*
 * Runs the rename dialog on units of a small campaign and checks which names it accepts, what it
 * writes to the unit and to the country's build list, and how its hidden editor behaves. A test
 * selects a position, queues steps for the open dialog and then runs it; the steps act through a
 * driver and read the dialog's state in between. A refused name opens a warning box over the
 * dialog, which has to be scripted as well before the run starts.
 */
#include <gtest/gtest.h>

#include "dialogs/messages/message_boxes.h"
#include "dialogs/messages/rename_dialog.h"
#include "engine/game.h"
#include "platform/null/script.h"
#include "platform/ui/messages.h"
#include "tests/fixtures/campaign_builder.h"
#include "tests/fixtures/dialogs/dialog_fixture.h"

namespace qz7::test {
namespace {

using plat::ui::Window;
using qz7::testing::CampaignBuilder;
using qz7::testing::make_unit;

// Type ids; build_list also uses them as the index of a country's name list for that type.
constexpr int32_t kCorps = 2;
constexpr int32_t kArmy = 3;
constexpr int32_t kTransport = 22;

// Country 1 has corps "Alpha" at (2, 2) and "Bravo" at (3, 2), army "Delta" at (2, 3), a corps with a
// 25-character name at (3, 3) and a transport "Ship" carrying corps "Foxtrot" at (0, 3); country 2 has
// corps "Charlie" at (6, 2), and an army of country 1 without a name at (4, 2). Country 1's corps build
// list holds "Echo", its army list nothing.
class Rename : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        CampaignBuilder b(10, 8);
        b.unit<LandUnit>(kCorps, 1, {2, 2}).unit<LandUnit>(kCorps, 1, {3, 2}).unit<LandUnit>(kArmy, 1, {2, 3});
        b.unit<LandUnit>(kCorps, 1, {3, 3}).unit<Transport>(kTransport, 1, {0, 3}).unit<LandUnit>(kCorps, 2, {6, 2});
        b.unit<LandUnit>(kArmy, 1, {4, 2});
        start_game(b.build(), true);
        name_at({2, 2}, "Alpha");
        name_at({3, 2}, "Bravo");
        name_at({2, 3}, "Delta");
        name_at({3, 3}, "Abcdefghijklmnopqrstuvwxy");
        name_at({6, 2}, "Charlie");
        name_at({0, 3}, "Ship");
        // Cleared explicitly, because the first-name row needs a unit that has no name yet.
        name_at({4, 2}, "");
        // The cargo is not placed on the map; it is reached only through the transport, which is
        // how the dialog comes to rename it at (0, 3).
        Ref<LandUnit> cargo = make_unit<LandUnit>(kCorps, 1);
        cargo->set_name("Foxtrot");
        game().unit_at({0, 3}).cast<Transport>()->set_unit(cargo);
        build_list(1, kCorps).extend("Echo");
    }
    Game& game() { return *main().game; }
    void name_at(MapPosition p, const std::string& name) { game().unit_at(p)->set_name(name); }
    SortedList<std::string>& build_list(int32_t country, int32_t type) {
        // Returned by reference, so extend in SetUp changes the game's own list.
        return *game().country(country)->unit_build_info->name_array->item(type);
    }
    std::vector<std::string> names(int32_t country, int32_t type) {
        // Copied in list order so that a test can compare the whole list at once. The list is
        // sorted: "Golf" lands after "Echo", and an empty name before it.
        std::vector<std::string> v;
        for (const std::string& n : build_list(country, type)) v.push_back(n);
        return v;
    }
    RenameDialog& rename() { return main().rename_dialog(); }
    // Opens the dialog on the unit at `at`; `steps` act in turn while it is open.
    // With `warned`, the warning box is expected while it is open.
    int run_on(MapPosition at, const std::vector<std::function<void(DialogDriver&)>>& steps, bool warned = false) {
        // The dialog takes the unit from this position, so it has to be set before run.
        main().last_unit_position_selected = at;
        auto& e = nb->script.expect_modal("rename_dialog");
        // The step is captured by value because it is called later, during run, when this loop is
        // over.
        for (const auto& step : steps) e.inspect([this, step](Window& w) {
            DialogDriver d(*nb, w);
            step(d);
        });
        // Has to be queued before run, since the box opens and closes while run is still busy.
        if (warned) expect_warning();
        return rename().run();
    }
    // The warning box, answered with Enter after its texts were checked.
    void expect_warning() {
        nb->script.expect_modal("information_message_dialog")
            .inspect([this](Window&) {
                const InformationMessageDialog& box = rename().information_message_dialog();
                EXPECT_EQ(box.title, "WARNING");
                EXPECT_EQ(box.message_1, "");
                EXPECT_EQ(box.message_2, "");
                EXPECT_EQ(box.message_3, "RENAME_WARNING");
                // The box belongs to the rename dialog, which stays open beneath it.
                EXPECT_EQ(box.parent_window, &rename());
            })
            .key(plat::ui::VK_RETURN);
    }
    std::string editor() { return rename().edit->get_text(); }
};

void erase(DialogDriver& d, int n) {
    // Deletes backwards from the caret, which stands at the end when the dialog opens, so n is the
    // length of the old name: 5 for "Alpha", 7 for "Foxtrot".
    for (int i = 0; i < n; ++i) d.key(plat::ui::VK_BACK);
}

TEST_F(Rename, OpensWithTheNameAndAnUnderscoreInTheEditor) {
    run_on({2, 2}, {[this](DialogDriver& d) {
                        // The underscore is part of the shown name only; the editor holds the bare
                        // text, with an empty selection behind its last character. The editor is
                        // invisible, so the dialog draws the text itself, with a leading space.
                        EXPECT_EQ(rename().name, "Alpha_");
                        EXPECT_EQ(editor(), "Alpha");
                        EXPECT_EQ(rename().edit->get_sel(), (std::pair<int, int>{5, 5}));
                        EXPECT_FALSE(rename().edit->is_visible());
                        EXPECT_TRUE(d.dialog().has_timer(1));
                        EXPECT_TRUE(main().dialog_popped_up);
                        const GameDialog& g = d.dialog();
                        EXPECT_EQ(d.pixel(g.x0() + 3, g.y0() + 3), profile_color(InterfaceFolder::axis, "rename_dialog.bmp"));
                        EXPECT_EQ(button_frame_at(d, 1), 1);
                        // The name is the last text drawn, so the back of the list is the one to
                        // check.
                        const plat::gfx::TextDrawn& shown = nb->texts.back();
                        EXPECT_EQ(shown.text, " Alpha_");
                        EXPECT_EQ(shown.rect, rename().name_rect());
                        EXPECT_EQ(shown.format, 0u);
                    },
                    [](DialogDriver& d) { d.key(plat::ui::VK_ESCAPE); }});
}

// One edit and its outcome. For a refused row editor_after is the restored old name, not the text
// that was refused.
struct RenameRow {
    const char* what;
    MapPosition at;
    std::function<void(DialogDriver&)> edit;
    bool refused;
    std::string editor_after;        // the editor's text before OK (and after a refusal)
    std::string unit_name;           // the named unit's name afterwards
    std::vector<std::string> list;   // country 1's build list of the named unit's type afterwards
};

TEST_F(Rename, OkChecksTheNameAgainstTheCountrysUnitsAndBuildList) {
    // A name is refused if another corps of the country or the corps build list has it; an army or
    // another country's corps may share it. An accepted name enters the list, even when empty or
    // unchanged, but the unnamed army's first name leaves its list empty. Trailing stars vanish
    // before OK, inner ones stay. Typing stops at 20 characters: "Alpha" takes 15 of the 18 typed.
    // A longer existing name is kept whole but cannot grow.
    const std::vector<RenameRow> rows = {
        {"unchanged name", {2, 2}, [](DialogDriver&) {}, false, "Alpha", "Alpha", {"Alpha", "Echo"}},
        {"another corps of the country", {2, 2}, [](DialogDriver& d) { erase(d, 5), d.type("Bravo"); }, true, "Alpha",
         "Alpha", {"Echo"}},
        {"a corps of another country", {2, 2}, [](DialogDriver& d) { erase(d, 5), d.type("Charlie"); }, false,
         "Charlie", "Charlie", {"Charlie", "Echo"}},
        {"an army of the country", {2, 2}, [](DialogDriver& d) { erase(d, 5), d.type("Delta"); }, false, "Delta",
         "Delta", {"Delta", "Echo"}},
        {"a name of the build list", {2, 2}, [](DialogDriver& d) { erase(d, 5), d.type("Echo"); }, true, "Alpha",
         "Alpha", {"Echo"}},
        {"an emptied editor", {2, 2}, [](DialogDriver& d) { erase(d, 5); }, false, "", "", {"", "Echo"}},
        {"a typed star", {2, 2}, [](DialogDriver& d) { d.type("*"); }, false, "Alpha", "Alpha", {"Alpha", "Echo"}},
        {"a pasted x**", {2, 2}, [this](DialogDriver&) { rename().edit->replace_sel("x**"); }, false, "Alphax",
         "Alphax", {"Alphax", "Echo"}},
        {"a star inside stays", {2, 2}, [](DialogDriver& d) { d.type("b"), d.key(plat::ui::VK_LEFT), d.type("*"); }, false, "Alpha*b", "Alpha*b",
         {"Alpha*b", "Echo"}},
        {"the 21st character", {2, 2}, [](DialogDriver& d) { d.type("bcdefghijklmnopqrs"); }, false,
         "Alphabcdefghijklmnop", "Alphabcdefghijklmnop", {"Alphabcdefghijklmnop", "Echo"}},
        {"a 25-character name", {3, 3}, [](DialogDriver& d) { d.type("z"); }, false, "Abcdefghijklmnopqrstuvwxy",
         "Abcdefghijklmnopqrstuvwxy", {"Abcdefghijklmnopqrstuvwxy", "Echo"}},
        {"a first name", {4, 2}, [](DialogDriver& d) { d.type("Kilo"); }, false, "Kilo", "Kilo", {}},
        {"a transport's cargo", {0, 3}, [](DialogDriver& d) { erase(d, 7), d.type("Golf"); }, false, "Golf", "Golf",
         {"Echo", "Golf"}},
    };
    for (const RenameRow& row : rows) {
        SCOPED_TRACE(row.what);
        // Rebuilds the campaign for each row, as an accepted name changes both unit and list. The
        // calls stay balanced: the framework's own SetUp precedes the first TearDown, and its
        // TearDown follows the last SetUp.
        TearDown();
        SetUp();
        const int result = run_on(row.at, {[&](DialogDriver& d) { row.edit(d); },
                                            [&](DialogDriver& d) {
                                                // Before OK a refused row still shows the clashing
                                                // name, so its editor text is checked only after the
                                                // warning.
                                                if (!row.refused) {
                                                    EXPECT_EQ(editor(), row.editor_after);
                                                }
                                                d.key(plat::ui::VK_RETURN);
                                            },
                                            [&](DialogDriver& d) {
                                                // Still open only after a refusal.
                                                EXPECT_TRUE(row.refused);
                                                EXPECT_EQ(editor(), row.editor_after);
                                                // The restored text has the caret at its end again,
                                                // ready for more typing.
                                                EXPECT_EQ(rename().edit->get_sel().second,
                                                          static_cast<int>(row.editor_after.size()));
                                                d.key(plat::ui::VK_ESCAPE);
                                            }},
                                  row.refused);
        // Return on an accepted name ends with 1; a refused row is left through Escape, which
        // gives 2.
        EXPECT_EQ(result, row.refused ? 2 : 1);
        EXPECT_EQ(rename().named_unit()->name, row.unit_name);
        // The list is picked by the named unit's own type, so for the transport it is the corps
        // list of its cargo.
        EXPECT_EQ(names(1, rename().named_unit()->id), row.list);
        if (row.at == MapPosition{0, 3}) {
            EXPECT_EQ(game().unit_at({0, 3})->name, "Ship");
        }
    }
}

TEST_F(Rename, CancelAndEscapeChangeNothing) {
    // Both passes share one campaign, which works only because the first one changes nothing.
    for (bool by_button : {true, false}) {
        const int result = run_on({2, 2}, {[](DialogDriver& d) { d.type("zz"); },
                                           [by_button](DialogDriver& d) {
                                               if (by_button)
                                                   d.click_button(1);
                                               else
                                                   d.key(plat::ui::VK_ESCAPE);
                                           }});
        // Button 1 also gives 1, the result of an accepted name, so the unit and the list have to
        // show that "Alphazz" was dropped.
        EXPECT_EQ(result, by_button ? 1 : 2);
        EXPECT_EQ(game().unit_at({2, 2})->name, "Alpha");
        EXPECT_EQ(names(1, kCorps), std::vector<std::string>{"Echo"});
        // The drawing context must be gone once the dialog has closed, whichever way it was left.
        EXPECT_FALSE(rename().client_dc);
    }
}

TEST_F(Rename, HoldingLeftReturnsTheCaretAtTheNextTick) {
    // The caret goes from 5 to 4 on the key press, and the next timer tick puts it back to 5 while
    // Left is still down. After the release Home moves it to 0, and a further tick leaves it
    // there, so "x" is typed in front of the name.
    run_on({2, 2}, {[this](DialogDriver&) { nb->input.key_down(plat::ui::VK_LEFT); },
                    [this](DialogDriver&) { EXPECT_EQ(rename().edit->get_sel().second, 4); },
                    [this](DialogDriver&) { nb->advance(55); },
                    [this](DialogDriver&) {
                        EXPECT_EQ(rename().edit->get_sel().second, 5);
                        nb->input.key_up(plat::ui::VK_LEFT);
                        nb->input.key(plat::ui::VK_HOME);
                    },
                    [this](DialogDriver&) { nb->advance(55); },
                    [this](DialogDriver& d) {
                        EXPECT_EQ(rename().edit->get_sel().second, 0) << "only a held Left is watched";
                        d.type("x");
                    },
                    [this](DialogDriver& d) {
                        EXPECT_EQ(editor(), "xAlpha");
                        EXPECT_EQ(rename().name, "xAlpha_");
                        d.key(plat::ui::VK_ESCAPE);
                    }});
}

TEST_F(Rename, TheWarningBoxOverTheDialogLeavesNothingBehind) {
    rename().information_message_dialog();  // the box object lives as long as the dialog
    // Counted after the box object exists but before anything opens, so equal counts at the end
    // mean that both windows released what they took.
    const int64_t dcs = plat::gfx::live_dc_count(), bitmaps = plat::gfx::live_bitmap_count();
    run_on({2, 2}, {[](DialogDriver& d) {
                        erase(d, 5);
                        d.type("Bravo");
                        d.key(plat::ui::VK_RETURN);
                    },
                    [this](DialogDriver& d) {
                        // The box has closed while the rename dialog is still open, so its drawing
                        // context must already be released.
                        EXPECT_FALSE(rename().information_message_dialog().client_dc);
                        // The refusal has put "Alpha" back, so this OK passes the check and closes
                        // the dialog.
                        d.click_button(0);
                    }},
           true);
    EXPECT_EQ(plat::gfx::live_dc_count(), dcs);
    EXPECT_EQ(plat::gfx::live_bitmap_count(), bitmaps);
    // The editor lives only as long as the open dialog, so editor() can be called only from within
    // a step.
    EXPECT_EQ(rename().edit, nullptr);
}

}  // namespace
}  // namespace qz7::test
