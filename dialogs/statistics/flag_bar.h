#pragma once
// The bar of major flags over the statistics and map dialogs: which majors it lists and in what
// order, which one is chosen on opening, the frame round the chosen flag and what a click on a flag
// does. Every dialog owns a bar of its own, made anew at each opening; the dialog lays out the
// rectangles (position k of the list shows in rectangle k) and keeps its routines' names and guards.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/kit/flag_strip.h"
#include "dialogs/kit/skins.h"
#include "engine/core/list.h"
#include "platform/gfx/dc.h"

namespace qz7 {

class Game;
class MainWindow;

class FlagBar {
  public:
    // The dialogs that show the bar; each lists, draws and chooses a little differently.
    enum class Use { production_statistics, units_losses, war_map, losses };

    explicit FlagBar(Use use) : use_(use) {}
    Use use() const { return use_; }

    // How many flag rectangles the dialog lays out (the losses dialog draws no flags of the bar).
    int32_t rectangle_count() const;
    // The frame of the highlight sheet round the chosen flag; 0 where the dialog has no choice.
    int32_t highlight_frame() const;
    bool has_choice() const { return highlight_frame() != 0; }

    // Empties the list and fills it with the majors this dialog shows, in their order.
    void initialize_major_country_list(Game& game);
    // The choice on opening; -1 (0 on the war map) when there is none.
    void choose_first(Game& game);

    // The highlight sheet and the save area under the frame, for the dialogs with a choice.
    void load(const MainWindow& main, const std::string& execution_path, const plat::gfx::Dc& screen);
    void release();

    // The flag of the major at every list position into its rectangle, opaque.
    void draw_flags_to_buffer(const MainWindow& main, plat::gfx::Dc& buffer,
                              const std::vector<plat::gfx::Rect>& cells) const;
    // The frame round flag k straight onto the screen, after saving what it covers; 0 or a position
    // without a rectangle draws nothing.
    void draw_highlight_flag(plat::gfx::Dc& screen, const std::vector<plat::gfx::Rect>& cells, int32_t k);
    // Puts back what the frame round flag k covered.
    void draw_unhighlight_flag(plat::gfx::Dc& screen, const std::vector<plat::gfx::Rect>& cells, int32_t k);
    // The paint's last step: the frame round the chosen flag, when the list is not empty.
    void show_choice(plat::gfx::Dc& screen, const std::vector<plat::gfx::Rect>& cells);
    // A click at (x, y) strictly inside the rectangle of a flag other than the chosen one moves the
    // frame there and chooses that major; true when it did. The caller then redraws what follows the
    // country and calls play_choice_sound.
    bool choose_at(plat::gfx::Dc& screen, const std::vector<plat::gfx::Rect>& cells, int x, int y);
    static void play_choice_sound(MainWindow& main);

    // The position of the chosen major in the list, 0 when it is not listed.
    int32_t chosen_position() const { return major_country_list.index_of(last_major_selected); }

    List<int32_t> major_country_list;
    int32_t last_major_selected = -1;
    SkinSheet flag_highlights;
    FlagStrip strip;

  private:
    Use use_;
};

}  // namespace qz7
