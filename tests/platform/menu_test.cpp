/*
 * Builds a small menu tree and checks it first as plain data, then as a popup driven by a script.
 * The data tests change item states and remove items, looking them up by command id through the
 * submenus or by position at one level. The tracking tests register a script first, because
 * track_popup_menu returns only when the menu has closed, and then check its result and what the
 * owner's log received.
 */
#include "platform/ui/menu.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace plat::testing_support {
namespace {

// The shape of the unit context menu: items, a separator, and submenus that share ids.
struct Tree {
    MenuRef context = Menu::create_popup_menu();
    MenuRef air = Menu::create_menu();
    MenuRef hq = Menu::create_menu();
    MenuRef sack = Menu::create_menu();
    // Positions in the context menu run from 0 to 5: Reinforce, the separator, Sack, Set mode, Set
    // HQ mode, Cancel. Id 53 is in both air and hq, and air is appended first, so a search by
    // command meets its item first. Sack stays empty.
    Tree() {
        air->append(MF_STRING, 53, "Auto");
        air->append(MF_STRING, 54, "Intercept");
        hq->append(MF_STRING, 53, "HQ auto");
        hq->append(MF_STRING, 57, "Assisted");
        context->append(MF_STRING, 34, "Reinforce");
        context->append(MF_SEPARATOR, 0, "");
        context->append_submenu(sack, "Sack");
        context->append_submenu(air, "Set mode");
        context->append_submenu(hq, "Set HQ mode");
        context->append(MF_STRING, 69, "Cancel");
    }
};

TEST(Menus, StateByCommandSearchesSubmenusDepthFirstAndByPositionStaysAtItsLevel) {
    Tree t;
    struct Step {
        uint32_t item, flags;
        // A pointer to member lets one table run both operations. The steps share one tree and
        // return the state before the change, so their order counts: enabling 34 returns
        // MF_DISABLED because the step before it set that.
        int (Menu::*op)(uint32_t, uint32_t);
        int returned;
    } steps[] = {
        {53, MF_GRAYED, &Menu::enable_item, MF_ENABLED},  // the air menu's 53, the first one met
        {53, MF_CHECKED, &Menu::check_item, MF_UNCHECKED},
        {57, MF_CHECKED, &Menu::check_item, MF_UNCHECKED},
        {3, MF_BYPOSITION | MF_GRAYED, &Menu::enable_item, MF_ENABLED},  // the whole air submenu
        {99, MF_GRAYED, &Menu::enable_item, -1},
        {99, MF_CHECKED, &Menu::check_item, -1},
        {34, MF_DISABLED, &Menu::enable_item, MF_ENABLED},
        {34, MF_ENABLED, &Menu::enable_item, MF_DISABLED},
    };
    for (const Step& s : steps) EXPECT_EQ((*t.context.*s.op)(s.item, s.flags), s.returned) << s.item;
    EXPECT_EQ(t.context->state(53, MF_BYCOMMAND), static_cast<int>(MF_GRAYED | MF_CHECKED));
    EXPECT_EQ(t.hq->state(53, MF_BYCOMMAND), 0) << "the second 53 is untouched";
    EXPECT_EQ(t.context->state(57, MF_BYCOMMAND), static_cast<int>(MF_CHECKED));
    // For a submenu the second byte holds its number of items. Air has two, so 2 << 8 is added to
    // the popup and grayed flags.
    EXPECT_EQ(t.context->state(3, MF_BYPOSITION), static_cast<int>(MF_POPUP | MF_GRAYED | 2 << 8));
    EXPECT_EQ(t.context->state(1, MF_BYPOSITION), static_cast<int>(MF_SEPARATOR));
    EXPECT_EQ(t.context->state(99, MF_BYCOMMAND), -1);
    // Six items take positions 0 to 5, so 6 is the first one past the end.
    EXPECT_EQ(t.context->state(6, MF_BYPOSITION), -1);
    EXPECT_EQ(t.context->state(34, MF_BYCOMMAND), 0);
}

TEST(Menus, EmptyingByPositionDetachesSubmenusWithoutDestroyingThem) {
    Tree t;
    while (t.context->item_count() > 0) t.context->remove(0, MF_BYPOSITION);
    // Tree keeps its own reference to air, so removing the item that held it leaves both entries
    // in place and the menu can be appended again.
    EXPECT_EQ(t.air->item_count(), 2);
    EXPECT_TRUE(t.context->append_submenu(t.air, "Set mode"));
    EXPECT_EQ(t.context->state(54, MF_BYCOMMAND), 0);
    // Context holds air again at this point. Accepting the reverse would close a circle, and a
    // depth-first search would not end.
    EXPECT_FALSE(t.air->append_submenu(t.context, "loop")) << "a menu cannot hold itself";
    EXPECT_FALSE(t.context->remove(5, MF_BYPOSITION));
}

class MenuTracking : public PlatformTest {
  protected:
    void SetUp() override {
        open(main, 100, 100, 400, 300);
        windows().set_main_window(&main);
        windows().set_focus(&main);
        drain();
        log.clear();
    }
    // Declared before main, which writes into it: members are built in this order and destroyed in
    // reverse, so the log outlives the window.
    std::vector<std::string> log;
    LoggingWindow main{log, "main"};
    Tree t;
};

TEST_F(MenuTracking, TheChoiceArrivesAsAPostedCommandAfterTrackingReturns) {
    main.set_timer(1, 50);
    bool seen = false;
    backend.script.expect_popup_menu()
        .inspect_menu([&](const Menu& m) {
            seen = true;
            EXPECT_EQ(&m, t.context.get());
        })
        .advance(50)  // timers run while the menu is up
        .choose(54);
    gfx::Point p = main.client_to_screen({10, 20});
    // Without TPM_RETURNCMD the result says just that tracking worked. The chosen id travels as a
    // posted command.
    EXPECT_NE(track_popup_menu(t.context, TPM_RIGHTBUTTON, p.x, p.y, main), 0);
    // A marker behind the command in the queue. It appears as "main other 0" after "main command
    // 54", which proves that the command was already posted when tracking returned.
    windows().post(main, WM_NULL);
    EXPECT_TRUE(seen);
    EXPECT_EQ(log, (std::vector<std::string>{"main timer 1"})) << "no command before the call returns";
    // Stopped before draining so that no further tick gets into the compared log.
    main.kill_timer(1);
    drain();
    EXPECT_EQ(log, (std::vector<std::string>{"main timer 1", "main command 54", "main other 0"}));
    EXPECT_TRUE(main.has_focus());
    EXPECT_TRUE(backend.script.all_expectations_met());
}

TEST_F(MenuTracking, NoChoiceSendsNothingAndGrayedItemsCannotBeChosen) {
    t.context->enable_item(34, MF_GRAYED);
    // The refused choice leaves the menu open, so the script still has to close it with
    // choose_none.
    backend.script.expect_popup_menu()
        .inspect([&](Window& w) { EXPECT_FALSE(static_cast<PopupMenuWindow&>(w).choose(34)); })
        .choose_none();
    EXPECT_NE(track_popup_menu(t.context, TPM_RIGHTBUTTON, 0, 0, main), 0);
    drain();
    EXPECT_TRUE(log.empty());
}

TEST_F(MenuTracking, MouseAndKeysDriveTheMenuAndAClickElsewhereClosesIt) {
    // Hover "Set mode" (item 3) opens its submenu; clicking its second item chooses 54.
    backend.script.expect_popup_menu()
        .inspect([&](Window& w) {
            auto& menu = static_cast<PopupMenuWindow&>(w);
            gfx::Rect r = menu.item_rect(3);
            // The move is handled after this step returns, so the submenu is looked for in the
            // next one.
            backend.input.move(menu, r.left + 5, r.top + 5);
        })
        .inspect([&](Window& w) {
            PopupMenuWindow* sub = static_cast<PopupMenuWindow&>(w).open_child();
            ASSERT_NE(sub, nullptr);
            EXPECT_EQ(&sub->menu(), t.air.get());
            gfx::Rect r = sub->item_rect(1);
            backend.input.click(*sub, r.left + 5, r.top + 5);
        });
    // With TPM_RETURNCMD the id itself is returned and no command is posted, which the empty log
    // at the end confirms.
    EXPECT_EQ(track_popup_menu(t.context, TPM_RIGHTBUTTON | TPM_RETURNCMD, 120, 130, main), 54);
    // Keys: down to "Reinforce", Enter.
    backend.script.expect_popup_menu().key(VK_DOWN).key(VK_RETURN);
    EXPECT_EQ(track_popup_menu(t.context, TPM_RETURNCMD, 120, 130, main), 34);
    // A click on the owner outside the menu only closes it.
    backend.script.expect_popup_menu().inspect([&](Window&) { backend.input.click(main, 390, 290); });
    EXPECT_EQ(track_popup_menu(t.context, TPM_RIGHTBUTTON, 120, 130, main), 1);
    backend.script.expect_popup_menu().key(VK_ESCAPE);
    track_popup_menu(t.context, TPM_RIGHTBUTTON, 120, 130, main);
    drain();
    // The closing click must not reach main either, or it would be logged here. GoogleTest
    // evaluates the streamed part only on failure, so front() is not called on an empty log.
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_TRUE(backend.script.all_expectations_met());
}

}  // namespace
}  // namespace plat::testing_support
