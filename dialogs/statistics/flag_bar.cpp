/*
 * Fills and draws a row of major country flags and tracks which one is chosen, with use_ deciding
 * the variations between dialogs. The list must be filled before choose_first, which picks from
 * it, and load must prepare the frame sheet and save area before a frame is drawn. The list and
 * last_major_selected are the shared state: painting and clicking derive the chosen position from
 * them. Positions count from 1, while the rectangles passed in count from 0.
 */
#include "dialogs/statistics/flag_bar.h"

#include <algorithm>

#include "app/main_window.h"
#include "engine/game.h"

namespace qz7 {

namespace {

// Both values are compared with Country::alignment.
constexpr int32_t kAxis = 1;
constexpr int32_t kAllied = 2;

}  // namespace

int32_t FlagBar::rectangle_count() const {
    switch (use_) {
        case Use::production_statistics:
        case Use::units_losses:
            return 8;
        case Use::war_map:
            return 7;
        case Use::losses:
            return 0;
    }
    return 0;
}

// The result doubles as the switch for choosing: where it is 0, load, show_choice and choose_at do
// nothing.
int32_t FlagBar::highlight_frame() const {
    switch (use_) {
        case Use::production_statistics:
            return 7;
        case Use::war_map:
            return 8;
        case Use::units_losses:
        case Use::losses:
            return 0;
    }
    return 0;
}

void FlagBar::initialize_major_country_list(Game& game) {
    major_country_list.wipe_out();
    const bool objectives = game.campaign->objectives;
    // Ids are walked in ascending order, so within a side the flags follow the country ids.
    auto add_side = [&](int32_t side) {
        for (int32_t id = Game::first_major_country_id; id <= Game::last_major_country_id; ++id) {
            const Country& c = *game.country(id);
            if (c.alignment != side) continue;
            // The statistics keep a fallen major unless the game plays for objectives; the war map
            // never shows one, and the losses dialog shows every major.
            const bool left_out = use_ == Use::war_map ? c.surrendered
                                  : use_ == Use::losses ? false
                                                        : c.surrendered && objectives;
            if (!left_out) major_country_list.extend(id);
        }
    };
    if (use_ == Use::war_map) {
        add_side(game.campaign->axis_turn ? kAxis : kAllied);
    } else {
        // The Allies come first: with three Allied and two Axis majors listed, the Axis flags
        // start at position 4. choose_first relies on this order.
        add_side(kAllied);
        add_side(kAxis);
    }
}

void FlagBar::choose_first(Game& game) {
    last_major_selected = -1;
    if (use_ == Use::war_map) {
        // An empty list gives 0 here, since i_th(1) needs at least one entry.
        last_major_selected = major_country_list.count() > 0 ? major_country_list.i_th(1) : 0;
        return;
    }
    if (use_ != Use::production_statistics) return;
    // The first major of the side to move; on the Axis turn with no Axis major listed, none.
    for (int32_t id : major_country_list) {
        // On the Allied turn the first entry is taken unseen, because the Allies head the list;
        // the Axis turn has to search past them.
        if (!game.campaign->axis_turn || game.country(id)->alignment == kAxis) {
            last_major_selected = id;
            return;
        }
    }
}

void FlagBar::load(const MainWindow& main, const std::string& execution_path, const plat::gfx::Dc& screen) {
    if (!has_choice()) return;
    flag_highlights = load_sheet(main, execution_path, screen, "flag_highlight_sprites.bmp",
                                 FlagStrip::kHighlightWidth, FlagStrip::kHighlightHeight, SkinList::base);
    strip.make_save_area(screen);
}

void FlagBar::release() {
    flag_highlights.release();
    strip.release();
}

void FlagBar::draw_flags_to_buffer(const MainWindow& main, plat::gfx::Dc& buffer,
                                   const std::vector<plat::gfx::Rect>& cells) const {
    // Without the loaded flag sprites the flags are skipped and no null pointer is followed.
    if (!main.flag_sprite_dc || !main.flag_sprite_array) return;
    FlagStrip::draw_flags(buffer, cells, major_country_list.items(), *main.flag_sprite_dc, *main.flag_sprite_array);
}

void FlagBar::draw_highlight_flag(plat::gfx::Dc& screen, const std::vector<plat::gfx::Rect>& cells, int32_t k) {
    strip.draw_highlight(screen, cells, k, flag_highlights, highlight_frame());
}

void FlagBar::draw_unhighlight_flag(plat::gfx::Dc& screen, const std::vector<plat::gfx::Rect>& cells,
                                    int32_t k) {
    strip.draw_unhighlight(screen, cells, k);
}

void FlagBar::show_choice(plat::gfx::Dc& screen, const std::vector<plat::gfx::Rect>& cells) {
    if (has_choice() && major_country_list.count() > 0) draw_highlight_flag(screen, cells, chosen_position());
}

bool FlagBar::choose_at(plat::gfx::Dc& screen, const std::vector<plat::gfx::Rect>& cells, int x, int y) {
    if (!has_choice()) return false;
    // A flag without a rectangle cannot be hit: ten majors over eight rectangles leave positions 1
    // to 8.
    const int32_t shown = std::min(major_country_list.count(), static_cast<int32_t>(cells.size()));
    for (int32_t k = 1; k <= shown; ++k) {
        const plat::gfx::Rect& r = cells[static_cast<size_t>(k - 1)];
        // The edges are outside on all four sides: with left 10 and right 40, x hits from 11 to
        // 39.
        const bool inside = r.left < x && x < r.right && r.top < y && y < r.bottom;
        const int32_t id = major_country_list.i_th(k);
        // A click on the chosen flag falls through to false, which spares the caller a redraw.
        if (!inside || id == last_major_selected) continue;
        // The old frame is removed first, while last_major_selected still names it and the save
        // area still holds what it covered. Drawing the new frame earlier would overwrite those
        // saved pixels.
        draw_unhighlight_flag(screen, cells, chosen_position());
        draw_highlight_flag(screen, cells, k);
        last_major_selected = id;
        return true;
    }
    return false;
}

void FlagBar::play_choice_sound(MainWindow& main) {
    if (main.sound_effects && main.sound) main.sound->play_menu_selection();
}

}  // namespace qz7
