/*
 * Drives the dialog in which a unit fortifies or entrenches and checks the run of edges it chooses
 * on a ring of eight. The run is kept twice: as `sides` consecutive edges from `offset`, and as a
 * bit mask in fortification_edge_id. Each test queues its steps on the platform script before it
 * activates the dialog, and they run in order while it is open. The dialog object outlives each
 * opening, so the tests can read its result and edges after it has closed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/fortify/fortify_dialog.h"
#include "engine/game.h"
#include "platform/null/script.h"
#include "platform/ui/messages.h"
#include "tests/fixtures/campaign_builder.h"
#include "tests/fixtures/dialogs/dialog_fixture.h"

namespace qz7::test {
namespace {

using plat::gfx::Point;
using plat::gfx::Rect;
using plat::ui::Window;
using qz7::testing::CampaignBuilder;
using qz7::testing::make_unit;

using FortifyStep = std::function<void(DialogDriver&)>;

// add and remove change the length of the run by two edges; forward and back turn it by two.
enum class Arrow { add, remove, forward, back };

// The Axis side moves; the unit stands at (2, 2) in the west half.
class Fortify : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        start_game(CampaignBuilder().build(), true);
        main().last_unit_position_selected = {2, 2};
    }
    Game& game() { return *main().game; }
    FortifyDialog& dialog() { return main().fortify_dialog(); }

    Ref<Unit> unit(int32_t type, int32_t edge_id = 0) {
        Ref<Unit> u = type == 5 ? Ref<Unit>(make_unit<Engineers>(type, 1)) : Ref<Unit>(make_unit<LandUnit>(type, 1));
        u->edge_id = edge_id;
        return u;
    }
    static Point centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    Rect arrow_rect(Arrow a) {
        switch (a) {
            case Arrow::add:
                return dialog().up_arrow_1_rect();
            case Arrow::remove:
                return dialog().down_arrow_1_rect();
            case Arrow::forward:
                return dialog().up_arrow_2_rect();
            default:
                return dialog().down_arrow_2_rect();
        }
    }
    FortifyStep click(Arrow a) {
        // The rectangle is looked up when the step runs and not when it is queued, so it belongs
        // to the dialog as it is open then.
        return [this, a](DialogDriver& d) {
            const Point p = centre(arrow_rect(a));
            d.click(p.x, p.y);
        };
    }
    // The mask holds the bits from `offset` on, modulo 8: three sides from offset 6 are edges 6, 7
    // and 0, that is 64 + 128 + 1 = 0xC1.
    FortifyStep expect(int32_t edges, int32_t sides, int32_t offset) {
        return [this, edges, sides, offset](DialogDriver&) {
            EXPECT_EQ(dialog().fortification_edge_id, edges);
            EXPECT_EQ(dialog().sides, sides);
            EXPECT_EQ(dialog().offset, offset);
        };
    }
    // Runs the dialog for `u` with the steps; closes it with OK afterwards unless told otherwise.
    void open(const Ref<Unit>& u, bool entrench, std::vector<FortifyStep> steps, bool close = true) {
        // The expectation must be queued first, because activate_dialog returns only after the
        // steps have closed the dialog.
        auto& e = nb->script.expect_modal("fortify_dialog");
        if (close) steps.push_back([](DialogDriver& d) { d.click_button(0); });
        for (const FortifyStep& step : steps) e.inspect([this, step](Window& w) {
            DialogDriver d(*nb, w);
            step(d);
        });
        dialog().activate_dialog(u, entrench);
        EXPECT_TRUE(nb->script.all_expectations_met()) << nb->script.unmet();
    }
    // Texts pile up over repaints, so the loop keeps the last match, which is the most recent
    // drawing in that rectangle. Text drawn in black is passed over, and null means that nothing
    // else was drawn there.
    const plat::gfx::TextDrawn* text_in(const Rect& r) const {
        const plat::gfx::TextDrawn* found = nullptr;
        for (const auto& t : nb->texts)
            if (t.rect == r && t.color != black) found = &t;
        return found;
    }
};

// With offset 0 a run of n edges has the mask 2^n - 1, hence 1, 7, 31 and 127. At seven edges a
// further add changes nothing.
TEST_F(Fortify, FortifyRunGrowsByTwoUpToSeven) {
    open(unit(5), false,
         {expect(1, 1, 0), click(Arrow::add), expect(7, 3, 0), click(Arrow::add), expect(31, 5, 0), click(Arrow::add),
          expect(127, 7, 0), click(Arrow::add), expect(127, 7, 0), click(Arrow::remove), expect(31, 5, 0)});
    EXPECT_EQ(dialog().result_id(), 1);
    EXPECT_EQ(dialog().fortification_edge_id, 31);
}

TEST_F(Fortify, EntrenchRunStaysBetweenThreeAndFive) {
    open(unit(2), true,
         {expect(7, 3, 0), click(Arrow::add), expect(31, 5, 0), click(Arrow::add), expect(31, 5, 0),
          click(Arrow::remove), expect(7, 3, 0), click(Arrow::remove), expect(7, 3, 0)});
}

// Facing 32 is bit 5, and the run of three is centred on it: bits 4, 5 and 6 give 16 + 32 + 64 =
// 112, with offset 4.
TEST_F(Fortify, EntrenchFacingSouthStartsAtEdgeFour) {
    open(unit(2, 32), true, {expect(112, 3, 4)});
}

TEST_F(Fortify, TurningWrapsAroundTheRing) {
    open(unit(2), true,
         {click(Arrow::back), expect(0xC1, 3, 6), click(Arrow::forward), expect(7, 3, 0), click(Arrow::back),
          expect(0xC1, 3, 6),
          // Lengthening after a turn wraps as well: edges 6, 7, 0 take 1 and 2.
          click(Arrow::add), expect(0xC7, 5, 6)});
}

TEST_F(Fortify, DelayTextFollowsTheNumberOfEdges) {
    struct Case {
        int32_t delay;
        std::vector<int32_t> shown;  // at 1, 3, 5 and 7 edges
    } cases[] = {{7, {7, 9, 11, 13}}, {2, {2, 2, 2, 2}}, {0, {0, 0, 0, 0}}};
    // With a delay of 7, each two further edges add 2, so seven edges show 7 + 6 = 13; delays of 2
    // and 0 stay the same at every length.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delay);
        game().country(1)->fortification_delay = c.delay;
        std::vector<FortifyStep> steps;
        for (size_t i = 0; i < c.shown.size(); ++i) {
            const std::string text =
                " FORTIFY_UNIT_TEXT_3 (" + std::to_string(c.shown[i]) + " FORTIFY_UNIT_TEXT_4)";
            steps.push_back([this, text](DialogDriver&) {
                const plat::gfx::TextDrawn* t = text_in(dialog().arrows_1_value_rect());
                ASSERT_TRUE(t);
                EXPECT_EQ(t->text, text);
                EXPECT_EQ(t->color, yellow_font_color);
            });
            steps.push_back(click(Arrow::add));
        }
        open(unit(5), false, steps);
    }
    // Entrenching names no delay.
    nb->texts.clear();
    open(unit(2), true, {[this](DialogDriver&) {
             EXPECT_FALSE(text_in(dialog().arrows_1_value_rect()));
             EXPECT_TRUE(text_in(dialog().arrows_1_label_rect()));
         }});
}

TEST_F(Fortify, ResultAndEdgesReadBackByTheCaller) {
    const Ref<Unit> engineers = unit(5);
    open(engineers, false, {click(Arrow::add), [](DialogDriver& d) { d.click_button(1); }}, false);
    EXPECT_EQ(dialog().result_id(), 2);
    // The cancelled run is not carried over: this opening starts at one edge again, so add gives 7
    // and forward turns it to 28. From three edges, add would have given 31.
    open(engineers, false, {click(Arrow::add), click(Arrow::forward), [](DialogDriver& d) {
                                d.command(plat::ui::IDOK);
                            }},
         false);
    EXPECT_EQ(dialog().result_id(), 1);
    EXPECT_EQ(dialog().fortification_edge_id, 7 << 2);
    EXPECT_FALSE(dialog().client_dc);
}

// A press on an up arrow sets up_arrow_down, and a release outside the arrows leaves it set. The
// next release on an up arrow then acts for the arrow under it, whichever one was pressed, and the
// mark even survives closing the dialog.
TEST_F(Fortify, AStaleArrowPressAppliesOnALaterRelease) {
    const Ref<Unit> engineers = unit(5);
    open(engineers, false,
         {[this](DialogDriver& d) {
              // Pressed on the first up arrow, released outside every arrow.
              const Point p = centre(dialog().up_arrow_1_rect());
              d.press(p.x, p.y);
              d.release(5, 5);
          },
          expect(1, 1, 0),
          [this](DialogDriver& d) {
              EXPECT_TRUE(dialog().up_arrow_down);
              // A bare release on the second up arrow turns the run.
              const Point p = centre(dialog().up_arrow_2_rect());
              d.release(p.x, p.y);
          },
          expect(4, 1, 2),
          [this](DialogDriver& d) {
              const Point p = centre(dialog().up_arrow_1_rect());
              d.press(p.x, p.y);
              d.release(5, 5);
          }});
    // Still armed in the next opening.
    EXPECT_TRUE(dialog().up_arrow_down);
    open(engineers, false, {[this](DialogDriver& d) {
                                const Point p = centre(dialog().up_arrow_1_rect());
                                d.release(p.x, p.y);
                            },
                            expect(7, 3, 0)});
}

TEST_F(Fortify, PreviewTakesTheSpriteOfTheWantedKind) {
    game().resource_sprite_data_list = make_ref<GameList<Ref<GameObject>>>();
    auto entry = [&](int32_t kind, int32_t edges, int32_t index) {
        auto r = make_ref<Resource>();
        r->id = kind;
        r->edge_id = edges;
        r->index = index;
        game().resource_sprite_data_list->extend(r);
    };
    // Kind 7 is the fortress and 6 the trench. Mask 7 exists in both kinds with the trench first,
    // so a search by edges alone would give the HQ 50 and not 60.
    entry(7, 1, 40);
    entry(6, 7, 50);
    entry(7, 7, 60);
    struct Case {
        const char* what;
        int32_t type;
        bool entrench, tuvo;
        int32_t index;  // 0 for none
    } cases[] = {
        {"engineers raise a fortress", 5, false, false, 40},
        {"a corps digs a trench", 2, true, false, 50},
        {"an HQ raises a fortress", 0, true, false, 60},
        {"the later era digs trenches only", 0, true, true, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game().campaign->tuvo = c.tuvo;
        open(unit(c.type), c.entrench, {[&](DialogDriver&) {
                 const Ref<Resource> r = dialog().fortification_sprite_entry().as<Resource>();
                 EXPECT_EQ(r ? r->index : 0, c.index);
             }});
    }
    // An edge set without an entry of the kind shows no fortification.
    open(unit(5), false, {click(Arrow::add), click(Arrow::add), [this](DialogDriver&) {
                              EXPECT_FALSE(dialog().fortification_sprite_entry());
                          }});
}

TEST_F(Fortify, PreviewShowsTheSidesChosen) {
    game().resource_sprite_data_list = make_ref<GameList<Ref<GameObject>>>();
    for (int32_t edges : {7, 7 << 2, 31}) {
        auto r = make_ref<Resource>();
        r->id = 6;
        r->edge_id = edges;
        // The three entries share one index, so a picture that changes with the clicks cannot owe
        // it to the index.
        r->index = 51;
        game().resource_sprite_data_list->extend(r);
    }
    // The buffer's pixel a little inside the rim where side d meets it: north first, clockwise.
    const auto side_pixel = [this](int32_t d) {
        // The eight points lie on a diamond 128 wide and 64 high around (x0 + 141, y0 + 122),
        // pulled in to 17/20 of their distance. Side 2 has factors (4, 2), 64 to the right of the
        // centre; 64 * 17 / 20 is 54, so it is probed at (x0 + 195, y0 + 122).
        static constexpr int32_t fx[8] = {2, 3, 4, 3, 2, 1, 0, 1}, fy[8] = {0, 1, 2, 3, 4, 3, 2, 1};
        const int32_t x = dialog().x0() + 77 + 64 + (fx[d] * 32 - 64) * 17 / 20;
        const int32_t y = dialog().y0() + 90 + 32 + (fy[d] * 16 - 32) * 17 / 20;
        return dialog().client_buffer_dc->get_pixel(x, y) & 0xFFFFFF;
    };
    const auto expect_sides = [&](int32_t edges) {
        return [&, edges](DialogDriver&) {
            std::vector<plat::gfx::ColorRef> set, unset;
            // Each mask passed in has at least one side set, which set.front() below needs.
            for (int32_t d = 0; d < 8; ++d) (edges & (1 << d) ? set : unset).push_back(side_pixel(d));
            for (plat::gfx::ColorRef c : set) EXPECT_EQ(c, set.front()) << "edges " << edges;
            for (plat::gfx::ColorRef c : unset) EXPECT_NE(c, set.front()) << "edges " << edges;
        };
    };
    // Each click of the arrows changes the picture with the sides.
    open(unit(2), true,
         {expect_sides(7), click(Arrow::forward), expect_sides(7 << 2), click(Arrow::back), expect_sides(7),
          click(Arrow::add), expect_sides(31)});
}

}  // namespace
}  // namespace qz7::test
