// The HUD's help for the mouse: the tool tips of the game menu, the flags and the morale bars, the
// game-menu buttons lighting up with their texts in the info bar, the flag strips pausing the flashing,
// the view dragged on the mini map, and the info bar describing each new tile under the mouse.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/ui/input.h"
#include "tests/window/hud_fixture.h"

namespace qz7::test {
namespace {

using plat::gfx::Rect;
using plat::ui::ToolTip;

// Checks what the HUD does for the mouse in two ways. Some tests change the campaign, the options
// or the settings file, have the window rebuild its tips and read their texts and rectangles back.
// The others send mouse moves through move_to() to the window's own handler and look at the info
// bar's texts, the flash timer, the map offset and painted pixels. SetUp() has the HUD running
// before every test, so a test alters a live window and must rebuild the tips or move the mouse
// for a change to show.
class HudTipsTest : public HudTest {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        start_hud();
    }
    // Rewrites the value of one line in the settings file of the working directory. The window's
    // tip setter has to run afterwards for the change to count. If the key is missing, the ASSERT
    // leaves this helper but not the test that called it.
    void set_tool_tips_setting(const std::string& value) {
        const std::filesystem::path ini = std::filesystem::current_path() / "qz7.ini";
        std::stringstream read;
        // Read and written in binary, so the line ends stay as the two characters searched for
        // below.
        read << std::ifstream(ini, std::ios::binary).rdbuf();
        std::string text = read.str();
        const size_t at = text.find("#TOOL_TIPS=");
        ASSERT_NE(at, std::string::npos);
        // Replaces from the key up to the end of its line. If it is the last line and has no line
        // end, the count runs past the text and replace() stops at its end.
        text.replace(at, text.find("\r\n", at) - at, "#TOOL_TIPS= " + value);
        // The stream is a temporary, closed at the end of this statement, so the new value is in
        // the file when the helper returns.
        std::ofstream(ini, std::ios::binary) << text;
    }
    std::vector<std::string> tip_texts(const ToolTip& tip) {
        std::vector<std::string> out;
        for (const plat::ui::ToolInfo& t : tip.tools()) out.push_back(t.text);
        return out;
    }
    std::string t(const char* key) { return main().localized_text(key); }
    std::string name(int32_t id) { return main().country_names()[id]; }
    // Calls the handler directly, with keys as the mask of buttons held down, so no real pointer
    // is involved.
    void move_to(plat::gfx::Point p, int keys = 0) { main().on_mouse_move(keys, p.x, p.y); }
    plat::gfx::Point centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
};

// A tip belongs to a button by its number and not by its place in the list: with offset 1 the
// second tool lies on button 10.
TEST_F(HudTipsTest, GameMenuTipsNameTheButtonsOfTheSetWhileTheSwitchIsOn) {
    MainWindow& w = main();
    // The fraction is cut off, so 1.5 counts as 1 and the tips are on.
    set_tool_tips_setting("1.5");
    w.game_menu_buttons_offset = 0;
    w.set_game_menu_tool_tips();
    ASSERT_TRUE(w.tool_tip);
    ASSERT_EQ(w.tool_tip->tools().size(), 14u);
    EXPECT_EQ(w.tool_tip->tools()[2].text, t("#GAME_MENU_TEXT_3="));
    EXPECT_EQ(w.tool_tip->tools()[13].rect, w.game_menu_button_rect(14));
    // Without this style the control takes an ampersand as a prefix and does not show it; the flag
    // tips below do set it.
    EXPECT_FALSE(w.tool_tip->tip_style() & plat::ui::TTS_NOPREFIX);

    w.game_menu_buttons_offset = 1;
    w.set_game_menu_tool_tips();
    EXPECT_EQ(tip_texts(*w.tool_tip),
              (std::vector<std::string>{t("#GAME_MENU_TEXT_1a="), t("#GAME_MENU_TEXT_10=")}));
    EXPECT_EQ(w.tool_tip->tools()[1].rect, w.game_menu_button_rect(10));
    w.game_menu_buttons_offset = 4;
    w.set_game_menu_tool_tips();
    EXPECT_EQ(tip_texts(*w.tool_tip),
              (std::vector<std::string>{t("#GAME_MENU_TEXT_11="), t("#GAME_MENU_TEXT_14=")}));

    // Off (2 truncates to 2): a new control without tools takes the old one's place.
    set_tool_tips_setting("2");
    w.set_game_menu_tool_tips();
    EXPECT_FALSE(w.tool_tips);
    ASSERT_TRUE(w.tool_tip);
    EXPECT_TRUE(w.tool_tip->tools().empty());
}

TEST_F(HudTipsTest, FlagTipsTellMobilizationMoraleIndustryAndWhomTheMajorFights) {
    MainWindow& w = main();
    Game& g = game();
    Campaign& c = *g.campaign;
    // Replaces a country's list of enemies, with 100 for each one named. It writes one direction
    // only: the other country's list is left as it was.
    const auto at_war = [&](int32_t id, std::initializer_list<int32_t> enemies) {
        Country& country = *c.country_array->item(id);
        country.belligerence_list->wipe_out();
        for (const int32_t e : enemies) {
            const Ref<BelligerenceStruct> entry = make_ref<BelligerenceStruct>();
            entry->id = e;
            entry->belligerence = 100;
            country.belligerence_list->extend(entry);
        }
    };
    // Every country's list is emptied first, so the wars declared below are the only ones a tip
    // can tell of.
    for (int32_t id = 0; id <= 65; ++id) at_war(id, {});
    at_war(2, {1});
    Country& allies = country(2);
    // Morale equal to its initial value is written once, "12,000 (100%)"; a different one is
    // written as a pair, 9,000 of 12,000 being 75%.
    allies.morale = allies.initial_morale = 12000;
    allies.industrial_modifier = 100;
    Country& axis = country(1);
    axis.mobilization = 60;
    axis.morale = 9000;
    axis.initial_morale = 12000;
    g.options->set_fog_of_war(true);
    const std::string industry = "\r\n" + t("#INDUSTRIAL=") + ": ";
    const std::string belligerence = "\r\n\r\n" + t("#BELLIGERENCE=") + ": ";
    w.set_flag_tool_tips();
    ASSERT_TRUE(w.flag_tip);
    EXPECT_TRUE(w.flag_tip->tip_style() & plat::ui::TTS_NOPREFIX);
    EXPECT_EQ(w.flag_tip->delay_time(plat::ui::TTDT_AUTOPOP), 10000);
    // A tip control breaks its text into lines once a maximum width is set, which these texts of
    // several lines need.
    EXPECT_EQ(w.flag_tip->max_tip_width(), 200);
    // The Allies come first; under fog only the side to move (the Axis) shows its industry.
    EXPECT_EQ(tip_texts(*w.flag_tip),
              (std::vector<std::string>{name(2) + ": 100%\r\n" + t("#NATIONAL_MORALE=") + ": 12,000 (100%)" +
                                            belligerence + "\r\n" + name(1),
                                        name(1) + ": 60%\r\n" + t("#NATIONAL_MORALE=") +
                                            ": 9,000/12,000 (75%)" + industry + "100%"}));
    // The second tool lies on rectangle 2, because rectangle 0 is the label column and the flags
    // start at 1.
    EXPECT_EQ(w.flag_tip->tools()[1].rect, w.flag_rect_array()[2]);

    // A minor at war on its own, its parent not mobilized, joins the list; an ampersand stays as typed.
    Country& minor = country(20);
    minor.mobilization = 100;
    minor.parent_id = 1;
    at_war(20, {2});
    // 8,999 of 12,000 is 74.99 percent and must read 74, so the share is cut and not rounded.
    axis.morale = 8999;
    g.options->set_fog_of_war(false);
    // Country 2 has no enemies of its own left, so the minor can reach the tip only through its
    // own list, which names country 2.
    at_war(2, {});
    w.set_flag_tool_tips();
    EXPECT_EQ(tip_texts(*w.flag_tip)[0], name(2) + ": 100%\r\n" + t("#NATIONAL_MORALE=") + ": 12,000 (100%)" +
                                             industry + "100%" + belligerence + "\r\n" + name(20));
    EXPECT_EQ(tip_texts(*w.flag_tip)[1].find("8,999/12,000 (74%)") != std::string::npos, true);
    // A minor whose parent is fully mobilized is the parent's business.
    axis.mobilization = 100;
    w.set_flag_tool_tips();
    EXPECT_EQ(tip_texts(*w.flag_tip)[0].substr(tip_texts(*w.flag_tip)[0].rfind("\r\n") + 2),
              t("#CHOOSE_SIDE_MENU_TEXT_8="));

    // With a unit selected the flags say nothing, but the morale bars still do.
    w.unit_position_selected = true;
    w.set_flag_tool_tips();
    EXPECT_TRUE(w.flag_tip->tools().empty());
    ASSERT_TRUE(w.morale_tip);
    EXPECT_EQ(w.morale_tip->tools().size(), 2u);
}

// The initial morale is 100, so the percentage must equal the morale itself, which makes any slip
// in the arithmetic visible.
TEST_F(HudTipsTest, MoraleTipsGiveTheShareOfTheInitialMoraleRoundedDown) {
    MainWindow& w = main();
    Campaign& c = *game().campaign;
    Country& axis = country(1);
    axis.initial_morale = 100;
    struct Case {
        int32_t morale;
        std::string share;
    };
    // 29, 57 and 58 are chosen because 0.29 * 100 and its like fall just below the whole number in
    // floating point, and cutting would then give 28, 56 or 57. The amount has thousands
    // separators, the percentage has none.
    const Case cases[] = {{29, "29/100 (29%)"},    {57, "57/100 (57%)"},
                          {58, "58/100 (58%)"},    {100, "100 (100%)"},
                          {125, "125/100 (125%)"}, {1234567, "1,234,567/100 (1234567%)"}};
    for (const Case& k : cases) {
        axis.morale = k.morale;
        w.set_national_morale_tip();
        ASSERT_EQ(w.morale_tip->tools().size(), 2u);
        EXPECT_EQ(w.morale_tip->tools()[1].text, name(1) + " " + t("#NATIONAL_MORALE=") + ": " + k.share);
        EXPECT_EQ(w.morale_tip->tools()[1].rect, w.morale_flag_rect_array()[2]);
    }
    // With objectives a surrendered major leaves its bar to the next.
    country(2).surrendered = true;
    // The surrender takes the bar away together with objectives. Country 1 then moves from
    // rectangle 2 to rectangle 1.
    c.objectives = true;
    w.set_national_morale_tip();
    ASSERT_EQ(w.morale_tip->tools().size(), 1u);
    EXPECT_EQ(w.morale_tip->tools()[0].rect, w.morale_flag_rect_array()[1]);
    EXPECT_EQ(w.morale_tip->tools()[0].text.rfind(name(1), 0), 0u);
}

TEST_F(HudTipsTest, AGameMenuButtonLightsUpWithItsTextAndADisabledOneOnlyGreysTheText) {
    MainWindow& w = main();
    w.game_menu_buttons_offset = 0;
    // Sets the timing going first, so that the stopped flash timer below is the work of the mouse
    // move.
    w.start_delay_timer();
    nb->texts.clear();
    move_to(centre(w.game_menu_button_rect(3)));
    EXPECT_EQ(w.last_button_highlighted, 3);
    EXPECT_TRUE(w.unit_flash_timer.stopped());
    EXPECT_EQ(text_in(w.info_bar_middle_text_rect()), t("#GAME_MENU_TEXT_3="));
    EXPECT_EQ(face_in(w.info_bar_middle_text_rect()).colour, gold_font_color);
    // The sheet has four frames for each button, so the lit state 2 of button 3 is frame 2 + 4 * 3
    // = 14, and its resting state is frame 13.
    const Rect r3 = w.game_menu_button_rect(3);
    EXPECT_EQ(profile_frame(client_pixel(r3.left + 5, r3.top + 5), InterfaceFolder::axis,
                            "game_menu_buttons.bmp", 64),
              2 + 4 * 3);
    // Within the button nothing more happens; out of the bar the text goes and the flashing may resume.
    nb->texts.clear();
    move_to({r3.left + 2, r3.top + 2});
    EXPECT_TRUE(faces().empty());
    move_to(tile_client_point(5, 5));
    EXPECT_EQ(w.last_button_highlighted, -1);
    EXPECT_EQ(w.last_button_down, -1);
    EXPECT_FALSE(w.unit_flash_timer.stopped());
    EXPECT_EQ(profile_frame(client_pixel(r3.left + 5, r3.top + 5), InterfaceFolder::axis,
                            "game_menu_buttons.bmp", 64),
              1 + 4 * 3);

    // Puts state 4, disabled, on button 5. It still counts as the highlighted button and its text
    // appears in grey, but its picture must not change, which the pixel taken beforehand shows.
    w.game_menu_button_states.put(4, 5);
    const Rect r5 = w.game_menu_button_rect(5);
    const plat::gfx::ColorRef before = client_pixel(r5.left + 5, r5.top + 5);
    nb->texts.clear();
    move_to(centre(r5));
    EXPECT_EQ(w.last_button_highlighted, 5);
    EXPECT_EQ(face_in(w.info_bar_middle_text_rect()).colour, medium_grey_font_color);
    EXPECT_EQ(text_in(w.info_bar_middle_text_rect()), t("#GAME_MENU_TEXT_5="));
    EXPECT_EQ(client_pixel(r5.left + 5, r5.top + 5), before);
}

TEST_F(HudTipsTest, HoldingTheButtonOverTheMiniMapDragsTheViewButNotOnTheWarMap) {
    MainWindow& w = main();
    const Rect mini = w.hud_box_rect();
    // Three pixels inside the lower right corner, far from the view's starting place at (0, 0), so
    // a drag has to move the offset.
    const plat::gfx::Point far{mini.right - 3, mini.bottom - 3};
    move_to(far);
    EXPECT_EQ(w.map_offset_x, 0);
    move_to(far, plat::ui::MK_LBUTTON);
    const MapPosition dragged{w.map_offset_x, w.map_offset_y};
    EXPECT_NE(dragged, (MapPosition{0, 0}));
    // At this zoom the war map is shown. The offset is set back to zero first, so that a move left
    // over from the drag above cannot hide or fake the result.
    w.zoom = 4;
    w.map_offset_x = w.map_offset_y = 0;
    move_to(far, plat::ui::MK_LBUTTON);
    EXPECT_EQ(w.map_offset_x, 0);
    EXPECT_EQ(w.map_offset_y, 0);
}

TEST_F(HudTipsTest, TheFlagStripsPauseTheFlashingWhileTheMouseRestsOnThem) {
    MainWindow& w = main();
    // The flash timer has to be free to run before its pausing and resuming can be seen.
    w.start_delay_timer();
    const std::optional<Rect> flags = w.flag_strip_rect();
    ASSERT_TRUE(flags);
    move_to(centre(*flags));
    EXPECT_TRUE(w.tip_shown);
    EXPECT_TRUE(w.unit_flash_timer.stopped());
    move_to(tile_client_point(5, 5));
    EXPECT_FALSE(w.tip_shown);
    EXPECT_FALSE(w.unit_flash_timer.stopped());
    const std::optional<Rect> bars = w.morale_flag_strip_rect();
    ASSERT_TRUE(bars);
    // With two majors the strip runs from the first bar to the second and leaves out the label
    // rectangle 0.
    EXPECT_EQ(bars->left, w.morale_flag_rect_array()[1].left);
    EXPECT_EQ(bars->right, w.morale_flag_rect_array()[2].right);
    move_to({bars->left + 2, bars->top + 2});
    EXPECT_TRUE(w.tip_shown);
}

TEST_F(HudTipsTest, EachNewTileUnderTheMouseIsDescribedOnce) {
    MainWindow& w = main();
    nb->texts.clear();
    move_to(tile_client_point(5, 5));
    EXPECT_EQ(text_in(w.info_bar_middle_text_rect()), "(5, 5)");
    nb->texts.clear();
    const plat::gfx::Point p = tile_client_point(5, 5);
    // Three pixels further is still tile (5, 5), so nothing may be written again; the record was
    // emptied just before to show it.
    move_to({p.x + 3, p.y});
    EXPECT_TRUE(faces().empty());
    // While a new unit is being placed the bar keeps its instruction.
    w.placing_new_unit = true;
    move_to(tile_client_point(6, 6));
    EXPECT_EQ(text_in(w.info_bar_middle_text_rect()), t("#OPERATIONAL_MOVEMENT_TEXT_3="));
}

}  // namespace
}  // namespace qz7::test
