/*
 * Opens the information and question boxes through scripted modal runs and checks their skin,
 * their answers, their texts and their failure when a skin is absent. Expectations are queued
 * first, then `activate_dialog` blocks while the script inspects the box and closes it, and
 * results are read afterwards. The main window's boxes are reached through its accessors and keep
 * their state between openings. The variant that opens over another dialog is run from inside that
 * dialog's own inspection.
 */
#include "dialogs/messages/message_boxes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gfx/text.h"
#include "platform/ui/messages.h"
#include "tests/dialogs/test_heir.h"
#include "tests/fixtures/campaign_builder.h"
#include "tests/fixtures/dialogs/dialog_fixture.h"

namespace qz7::test {
namespace {

using plat::ui::Window;
using qz7::testing::CampaignBuilder;

// `look_at` is for tests that inspect an open box and do not care how it ends; tests about the
// answer queue their own steps and read the closed box through `box`.
class MessageBoxes : public DialogTest {
  protected:
    // Opens the main box of the family with these lines and looks at it; Esc closes it.
    void look_at(bool question, const std::string& m1, const std::string& m2, const std::string& m3,
                 const std::function<void(DialogDriver&)>& check) {
        // The script must be in place before `activate_dialog`, which does not return until Esc
        // has closed the box.
        nb->script.expect_modal(question ? "question_message_main_dialog" : "information_message_main_dialog")
            .inspect([&](Window& w) {
                DialogDriver d(*nb, w);
                check(d);
            })
            .key(plat::ui::VK_ESCAPE);
        if (question)
            main().question_message_main_dialog().activate_dialog(main(), white, "Title", m1, m2, m3);
        else
            main().information_message_main_dialog().activate_dialog(main(), white, "Title", m1, m2, m3);
    }
    // Returns either kind as their common base, so one check can read results and rectangles of
    // both.
    const MessageDialog& box(bool question) {
        if (question) return main().question_message_main_dialog();
        return main().information_message_main_dialog();
    }
};

TEST_F(MessageBoxes, SkinFollowsTheTwoLinesAndTheSideToMove) {
    // Goes in as the third message in every case: however long it is, it must not influence the
    // skin.
    const std::string long_line(200, 'm');
    struct Lines {
        size_t m1, m2;
        int size;
    };
    // If either line is empty the skin is size 1, even beside a line of 65 characters. With two
    // filled lines, 64 each still fits size 2, while 65 in the second needs size 3.
    const Lines lines[] = {{0, 0, 1}, {64, 64, 2}, {65, 0, 1}, {64, 65, 3}, {10, 0, 1}, {0, 10, 1}};
    enum Side { none, axis, allied };
    // `none` has to come first: it stands for no game started, and a game started for a later side
    // is not taken down within the loop.
    for (Side side : {none, axis, allied}) {
        if (side != none) start_game(CampaignBuilder().build(), side == axis);
        for (bool question : {false, true})
            for (const Lines& l : lines) {
                const std::string prefix = question ? "yes_no_message_dialog_" : "okay_message_dialog_";
                const std::string skin = prefix + std::to_string(l.size) + ".bmp";
                SCOPED_TRACE(skin + " side " + std::to_string(side) + " lines " + std::to_string(l.m1) + "," +
                             std::to_string(l.m2));
                look_at(question, std::string(l.m1, 'a'), std::string(l.m2, 'b'), long_line, [&](DialogDriver& d) {
                    const GameDialog& g = d.dialog();
                    // A pixel just inside the skin's corner is compared with the colour expected
                    // for this folder and file, so both a wrong size and a wrong side show up.
                    EXPECT_EQ(d.pixel(g.x0() + 3, g.y0() + 3), profile_color(skin_folder(), skin));
                    EXPECT_EQ(button_frame_at(d, 0), 1);
                });
            }
    }
}

TEST_F(MessageBoxes, AnswersByButtonAndKey) {
    struct Row {
        bool question;
        const char* what;
        std::function<void(DialogDriver&)> act;
        int result;
    };
    // The numbers are the usual Windows ones: 1 OK, 2 cancel, 6 yes, 7 no. Esc in a question gives
    // 2, so a caller can tell it from a click on "no".
    const Row rows[] = {
        {false, "OK", [](DialogDriver& d) { d.click_button(0); }, 1},
        {false, "Enter", [](DialogDriver& d) { d.key(plat::ui::VK_RETURN); }, 1},
        {false, "Esc", [](DialogDriver& d) { d.key(plat::ui::VK_ESCAPE); }, 2},
        {true, "yes", [](DialogDriver& d) { d.click_button(0); }, 6},
        {true, "no", [](DialogDriver& d) { d.click_button(1); }, 7},
        {true, "Enter", [](DialogDriver& d) { d.key(plat::ui::VK_RETURN); }, 6},
        {true, "Esc", [](DialogDriver& d) { d.key(plat::ui::VK_ESCAPE); }, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.question ? "question " : "information ") + row.what);
        // No closing step follows the action, because the action itself has to end the box.
        nb->script.expect_modal(row.question ? "question_message_main_dialog" : "information_message_main_dialog")
            .inspect([&](Window& w) {
                DialogDriver d(*nb, w);
                row.act(d);
            });
        // Cleared by hand so that the true seen afterwards comes from this opening and not from an
        // earlier row.
        main().dialog_popped_up = false;
        if (row.question)
            main().question_message_main_dialog().activate_dialog(main(), white, "T", "", "", "Q");
        else
            main().information_message_main_dialog().activate_dialog(main(), white, "T", "", "", "I");
        // The result outlives the box, whereas its `client_dc` must be gone after a button as well
        // as after a key.
        EXPECT_EQ(box(row.question).result_id(), row.result);
        EXPECT_TRUE(main().dialog_popped_up);
        EXPECT_FALSE(box(row.question).client_dc) << "released on every way out";
    }
}

TEST_F(MessageBoxes, TextsGoToTheScreenInTheirBandsOverABlackShadow) {
    look_at(true, "", "", "", [](DialogDriver&) {});  // made once, so its rectangles exist below
    // Drops what the first opening logged, so the log holds the second one's texts alone.
    nb->texts.clear();
    std::vector<plat::gfx::TextDrawn> drawn;
    // Kept only to compare addresses later. The box has released its DC by then, so the pointer
    // must not be followed.
    const plat::gfx::Dc* screen = nullptr;
    plat::gfx::Rect title, line_1, line_3;
    look_at(true, "one", "", " ", [&](DialogDriver& d) {
        // The texts of the box, without the captions its buttons wear.
        const std::vector<plat::gfx::Rect> buttons = d.dialog().button_rect_array();
        // Captions are drawn as a shadow one pixel right and down and then as the text itself.
        // Moving a rectangle back by (-1, -1) finds the shadow of a button, and the unmoved one
        // finds its caption; the rest are the box's own lines.
        for (const plat::gfx::TextDrawn& t : nb->texts)
            if (std::find(buttons.begin(), buttons.end(), t.rect.offset(-1, -1)) == buttons.end() &&
                std::find(buttons.begin(), buttons.end(), t.rect) == buttons.end())
                drawn.push_back(t);
        screen = d.dialog().client_dc.get();
        const MessageDialog& b = box(true);
        title = b.title_rect(), line_1 = b.message_1_rect(), line_3 = b.message_3_rect();
        // The title band is 20 pixels high, starts 20 below the skin's top and ends at x 512 plus
        // half the skin's width.
        EXPECT_EQ(title, (plat::gfx::Rect{b.x0(), b.y0() + 20, 512 + b.skin_width() / 2, b.y0() + 40}));
    });
    // Title and message_1; message_2 is empty and not drawn; message_3 is one blank and is drawn.
    ASSERT_EQ(drawn.size(), 6u);
    const struct {
        const char* text;
        plat::gfx::Rect rect;
    } expected[] = {{"Title", title}, {"one", line_1}, {" ", line_3}};
    for (size_t i = 0; i < 3; ++i) {
        const plat::gfx::TextDrawn& shadow = drawn[2 * i];
        const plat::gfx::TextDrawn& text = drawn[2 * i + 1];
        EXPECT_EQ(text.text, expected[i].text);
        EXPECT_EQ(text.rect, expected[i].rect);
        EXPECT_EQ(shadow.rect, expected[i].rect.offset(1, 1));
        EXPECT_EQ(text.format, plat::gfx::DT_CENTER);
        EXPECT_EQ(text.color, white);
        EXPECT_EQ(shadow.color, black);
        // Both the DC and the exact format are compared, so drawing through a buffer or with an
        // extra format flag would fail.
        EXPECT_EQ(text.dc, screen);
        EXPECT_EQ(text.font->log_font().height, i == 0 ? 16 : 14);
        EXPECT_EQ(text.font->log_font().weight, plat::gfx::FW_SEMIBOLD);
    }
}

TEST_F(MessageBoxes, TheTwinOpensOverItsDialogOnThatDialogsPicture) {
    TwoButtonDialog owner(main());
    // Two modal runs are nested. The owner's expectation is queued first because it opens first;
    // the box inside it then takes the second one.
    nb->script.expect_modal("two_button_dialog")
        .inspect([&](Window&) {
            // Set to false beforehand, since the check below is that this box leaves the flag
            // alone.
            main().dialog_popped_up = false;
            owner.question().activate_dialog(main(), white, "T", "", "", "Q");
            EXPECT_EQ(owner.question().result_id(), 7);
            EXPECT_FALSE(main().dialog_popped_up) << "only the main boxes set it";
        })
        .end_with(1);
    nb->script.expect_modal("question_message_dialog")
        .inspect([&](Window& w) {
            DialogDriver d(*nb, w);
            QuestionMessageDialog& q = owner.question();
            // The box knows both windows: the dialog it lies over is its parent, but the main
            // window stays the real one.
            EXPECT_EQ(q.parent_window, &owner);
            EXPECT_EQ(q.main_window, &main());
            // Between the two skins the owner's skin shows, not the main screen.
            const GameDialog& o = owner;
            // No game has been started, so the owner wears the skin from the plain folder.
            EXPECT_EQ(d.pixel(o.x0() + 2, o.y0() + 2),
                      profile_color(InterfaceFolder::plain, "yes_no_message_dialog_1.bmp"));
            // This point lies outside the owner as well, so the main screen's buffer must show
            // there.
            EXPECT_EQ(d.pixel(2, 2), plat::gfx::rgb_part(main().client_buffer_dc->get_pixel(2, 2)));
            // Last, because the click closes the box; it is the source of the 7 checked in the
            // owner's step.
            d.click_button(1);
        });
    owner.run();
}

using MessageBoxDeath = MessageBoxes;

TEST_F(MessageBoxDeath, AMissingSkinEndsTheProgramWithOneLineAndTheErrorBox) {
    // Rebuilds the list without the size 1 question skin, which a box with empty lines needs.
    // `i_th` counts from 1, hence the loop bounds.
    List<std::string> kept;
    for (int32_t i = 1; i <= main().interface_path_list.count(); ++i)
        if (main().interface_path_list.i_th(i).find("yes_no_message_dialog_1") == std::string::npos)
            kept.extend(main().interface_path_list.i_th(i));
    main().interface_path_list = kept;
    // The error box is modal too, so the script has to press OK before the program can go on to
    // exit.
    nb->script.expect_message_box("FAILED(question_message_main_dialog: setup_dialog)").press_ok();
    // The statement runs in a child process, and the pattern is matched against what that process
    // wrote to its error stream, which is why the brackets are escaped.
    EXPECT_EXIT(main().question_message_main_dialog().activate_dialog(main(), white, "T", "", "", "Q"),
                ::testing::ExitedWithCode(1),
                "message box \\[Error\\]: FAILED\\(question_message_main_dialog: setup_dialog\\)");
    // Counted after the child has ended: one failure must leave exactly one FAILED line in the
    // log, not one for each level it passes through.
    int lines = 0;
    for (const std::string& line : error_log())
        if (line.find("FAILED(") != std::string::npos) {
            ++lines;
            EXPECT_NE(line.find("FAILED(question_message_main_dialog: setup_dialog):  "), std::string::npos) << line;

        }
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace qz7::test
