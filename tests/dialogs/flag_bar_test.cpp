/*
 * Checks the row of country flags that several dialogs share: which majors it lists, which one it
 * chooses first, how the flags reach their cells and how a click moves the frame. The list has to
 * be filled from the game before a first choice is asked for, because the choice is looked for
 * among the listed majors. Drawing is judged by reading pixels back from a screen whose colours
 * are known by position, so a misplaced flag or a leftover frame shows as a difference.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dialogs/statistics/flag_bar.h"
#include "engine/game.h"
#include "tests/fixtures/campaign_builder.h"
#include "tests/fixtures/dialogs/dialog_fixture.h"

namespace qz7::test {
namespace {

using plat::gfx::Rect;
using qz7::testing::CampaignBuilder;

// Allied majors 1 and 2, Axis majors 3, 4 and 5; 6 to 8 neutral.
Ref<Campaign> five_majors(bool objectives, int32_t surrendered) {
    Ref<Campaign> c = CampaignBuilder(16, 10).build();
    // Alignment 2 is the Allied side and 1 the Axis; countries above 5 keep the alignment the
    // builder gave them.
    for (int32_t id = 1; id <= 5; ++id) c->country_array->item(id)->alignment = id <= 2 ? 2 : 1;
    c->objectives = objectives;
    if (surrendered != 0) c->country_array->item(surrendered)->surrendered = true;
    return c;
}

std::vector<int32_t> listed(const FlagBar& bar) {
    return bar.major_country_list.items();
}

// Eight cells 35 x 22, 54 pixels apart, as the dialogs lay them out.
std::vector<Rect> bar_cells() {
    std::vector<Rect> cells;
    // Cell k starts at 20 + 54k, so flag 3 (k = 2) spans x from 128 to 163, and 19 pixels stay
    // free before flag 4 at 182.
    for (int32_t k = 0; k < 8; ++k) cells.push_back({20 + 54 * k, 30, 55 + 54 * k, 52});
    return cells;
}

class FlagBars : public DialogTest {
  protected:
    // A screen with a different colour in every pixel, so that a frame left behind or a wrong
    // restore shows.
    plat::gfx::DcRef patterned_screen() {
        plat::gfx::DcRef dc = plat::gfx::create_compatible_dc(main().client_dc.get());
        screen_bitmap = plat::gfx::create_compatible_bitmap(*main().client_dc, 480, 100);
        dc->select(screen_bitmap);
        // Two pixels could share a value only if their rows differed by a multiple of 131, as 131
        // and 7 have no common factor; with 100 rows that cannot happen.
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 480; ++x) dc->set_pixel(x, y, static_cast<plat::gfx::ColorRef>(x * 131 + y * 7));
        return dc;
    }
    static std::vector<plat::gfx::ColorRef> pixels(const plat::gfx::Dc& dc) {
        std::vector<plat::gfx::ColorRef> all;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 480; ++x) all.push_back(dc.get_pixel(x, y));
        return all;
    }
    plat::gfx::BitmapRef screen_bitmap;
};

// In a row, `surrendered` is 0 when no major has fallen, and `first_choice` is -1 when the bar
// must open without a choice.
struct ListingCase {
    const char* what;
    FlagBar::Use use;
    bool axis_turn;
    bool objectives;
    int32_t surrendered;
    std::vector<int32_t> list;
    int32_t first_choice;
};

TEST_F(FlagBars, ListAndFirstChoiceFollowTheDialog) {
    using U = FlagBar::Use;
    // The statistics list both sides and start on the first listed major of the side to move, so
    // with 1 fallen in a game for objectives the Allied turn starts on 2. The war map lists the
    // side to move alone and drops a fallen major even without objectives, while the losses keep
    // one even with them.
    const ListingCase cases[] = {
        {"statistics, Axis turn", U::production_statistics, true, false, 0, {1, 2, 3, 4, 5}, 3},
        {"statistics, Allied turn", U::production_statistics, false, false, 0, {1, 2, 3, 4, 5}, 1},
        {"fallen major kept without objectives", U::production_statistics, false, false, 1, {1, 2, 3, 4, 5}, 1},
        {"fallen major left out with objectives", U::production_statistics, false, true, 1, {2, 3, 4, 5}, 2},
        {"units losses: no choice", U::units_losses, true, true, 4, {1, 2, 3, 5}, -1},
        {"war map, Axis turn", U::war_map, true, false, 4, {3, 5}, 3},
        {"war map, Allied turn", U::war_map, false, false, 0, {1, 2}, 1},
        {"losses: every major", U::losses, false, true, 2, {1, 2, 3, 4, 5}, -1},
    };
    for (const ListingCase& c : cases) {
        SCOPED_TRACE(c.what);
        start_game(five_majors(c.objectives, c.surrendered), c.axis_turn);
        FlagBar bar(c.use);
        bar.major_country_list.extend(7);  // refilled, not added to
        bar.initialize_major_country_list(*main().game);
        bar.choose_first(*main().game);
        EXPECT_EQ(listed(bar), c.list);
        EXPECT_EQ(bar.last_major_selected, c.first_choice);
    }
}

TEST_F(FlagBars, NoFirstChoiceWhenTheSideToMoveHasNoListedMajor) {
    // Every Axis major has fallen in a game for objectives: the statistics open on nothing, the war
    // map on 0.
    Ref<Campaign> c = five_majors(true, 0);
    for (int32_t id = 3; id <= 5; ++id) c->country_array->item(id)->surrendered = true;
    start_game(c, true);
    FlagBar statistics(FlagBar::Use::production_statistics), war_map(FlagBar::Use::war_map);
    for (FlagBar* bar : {&statistics, &war_map}) {
        bar->initialize_major_country_list(*main().game);
        bar->choose_first(*main().game);
    }
    EXPECT_EQ(listed(statistics), (std::vector<int32_t>{1, 2}));
    // Majors 1 and 2 are still listed but belong to the other side, so neither becomes the choice.
    EXPECT_EQ(statistics.last_major_selected, -1);
    EXPECT_TRUE(war_map.major_country_list.is_empty());
    EXPECT_EQ(war_map.last_major_selected, 0);
}

TEST_F(FlagBars, FlagsGoIntoTheirCellsInListOrder) {
    start_game(five_majors(false, 0), false);
    main().initialize_flag_sprite_dc();
    FlagBar bar(FlagBar::Use::units_losses);
    bar.initialize_major_country_list(*main().game);
    plat::gfx::DcRef buffer = patterned_screen();
    const std::vector<Rect> cells = bar_cells();
    bar.draw_flags_to_buffer(main(), *buffer, cells);
    const SpriteArray& flags = *main().flag_sprite_array;
    // List positions count from 1 and cells from 0. The list is 1 to 5 here, so k serves as
    // position, country id and sprite frame number alike.
    for (int32_t k = 1; k <= 5; ++k) {
        const SpriteFrame& f = flags.item(k);
        const Rect& r = cells[static_cast<size_t>(k - 1)];
        for (auto [dx, dy] : {std::pair{0, 0}, std::pair{17, 11}, std::pair{34, 21}})
            EXPECT_EQ(buffer->get_pixel(r.left + dx, r.top + dy),
                      main().flag_sprite_dc->get_pixel(f.source_x + dx, f.source_y + dy))
                << "flag " << k;
    }
    // The sixth cell has no major and keeps what was there.
    EXPECT_EQ(buffer->get_pixel(cells[5].left + 17, cells[5].top + 11),
              static_cast<plat::gfx::ColorRef>((cells[5].left + 17) * 131 + (cells[5].top + 11) * 7));
}

TEST_F(FlagBars, AClickMovesTheFrameAndLeavesNothingBehind) {
    start_game(five_majors(false, 0), true);
    FlagBar bar(FlagBar::Use::production_statistics);
    plat::gfx::DcRef screen = patterned_screen();
    bar.load(main(), main().execution_path(), *screen);
    bar.initialize_major_country_list(*main().game);
    bar.choose_first(*main().game);
    const std::vector<Rect> cells = bar_cells();
    // Taken after load and before any frame is drawn, so it is the reference for both the margin
    // check and the final comparison.
    const std::vector<plat::gfx::ColorRef> clean = pixels(*screen);
    bar.show_choice(*screen, cells);
    const std::vector<plat::gfx::ColorRef> framed_on_3 = pixels(*screen);
    EXPECT_NE(framed_on_3, clean);
    // The frame lies within the 6-pixel margin round flag 3 (position 3).
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 480; ++x) {
            const size_t i = static_cast<size_t>(y * 480 + x);
            // Flag 3 covers x 128 to 162 and y 30 to 51; six pixels more on each side give x 122
            // to 168 and y 24 to 57.
            const bool near_3 = x >= cells[2].left - 6 && x < cells[2].left + 41 && y >= 24 && y < 58;
            if (!near_3) {
                ASSERT_EQ(framed_on_3[i], clean[i]) << x << "," << y;
            }
        }

    struct Click {
        const char* what;
        int x, y;
        bool chooses;
        int32_t chosen;
    };
    // The rows share one bar, so each starts from the choice the row before left: the six refused
    // clicks must keep 3, and only the last one moves it. The left and top bounds of a cell count
    // as outside too, so x = 20 misses flag 1 while x = 21 hits it.
    const Click clicks[] = {
        {"the chosen flag", cells[2].left + 10, 40, false, 3},
        {"between two flags", cells[0].right + 5, 40, false, 3},
        {"the left edge of flag 1", cells[0].left, 40, false, 3},
        {"the right edge of flag 1", cells[0].right, 40, false, 3},
        {"the top edge of flag 1", cells[0].left + 10, cells[0].top, false, 3},
        {"a cell without a major", cells[6].left + 10, 40, false, 3},
        {"inside flag 1", cells[0].left + 1, cells[0].bottom - 1, true, 1},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(bar.choose_at(*screen, cells, c.x, c.y), c.chooses);
        EXPECT_EQ(bar.last_major_selected, c.chosen);
    }
    // The old frame is gone: taking the new one away gives back the clean screen.
    bar.draw_unhighlight_flag(*screen, cells, bar.chosen_position());
    EXPECT_EQ(pixels(*screen), clean);
}

TEST_F(FlagBars, TheChoiceSoundFollowsTheSwitch) {
    start_game(five_majors(false, 0), true);
    for (bool on : {false, true}) {
        main().sound_effects = on;
        // The counter runs on between the two passes, so only its growth is compared.
        const int before = sound->selections;
        FlagBar::play_choice_sound(main());
        EXPECT_EQ(sound->selections - before, on ? 1 : 0);
    }
}

}  // namespace
}  // namespace qz7::test
