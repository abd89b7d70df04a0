#pragma once
// The fortify dialog: the edges of the selected position that a fortification is to cover, for an
// engineers' fortification job (1 to 7 edges) or for entrenching a land unit (3 or 5). The covered
// edges are always one run around the position: `sides` edges from edge `offset`. The first arrow
// pair lengthens or shortens the run by two, the second turns it by two edges. OK (or Enter) ends
// with result 1, Cancel with 2; the caller then reads fortification_edge_id.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/frame/game_dialog.h"
#include "dialogs/kit/arrow_pair.h"
#include "engine/core/ref.h"

namespace qz7 {

class Object;
class Unit;

class FortifyDialog final : public GameDialog {
  public:
    explicit FortifyDialog(MainWindow& main);
    ~FortifyDialog() override;

    std::string class_name() const override { return "fortify_dialog"; }
    MainWindow& guard_window() override;
    bool watches_lost_surfaces() const override { return true; }

    // Runs the dialog for `unit` in entrench mode or fortify mode; returns when it has closed.
    void activate_dialog(const Ref<Object>& unit, bool entrench_mode);

    // ---- Frame and input
    void setup_dialog() override;
    void on_paint() override;
    void on_menu_command(int id) override;
    int32_t return_button_menu_constant(int32_t button) override;
    void on_left_button_down(int keys, int x, int y) override;
    void on_left_button_double_click(int keys, int x, int y) override;
    void on_left_button_up(int keys, int x, int y) override;
    void on_destroy() override;
    void release_resources();

    // ---- Edge set
    int32_t max_sides() const { return entrench ? 5 : 7; }
    int32_t min_sides() const { return entrench ? 3 : 1; }
    // Two more (fewer) edges at the end of the run, when the count stays within its limits.
    void add_sides();
    void remove_sides();
    // The run turned by two edges forward (back).
    void turn_forward();
    void turn_back();
    // The fortification delay shown for the current number of edges.
    int32_t delay_days();

    // ---- Drawing
    void draw_fortification_to_screen();
    void draw_tile_and_terrain_to_buffer();
    void draw_fortification_to_buffer();
    // The sides of fortification_edge_id along the rim of the previewed tile: the kind's picture is
    // one for every set of sides, so the rim is what tells the player's choices apart.
    void draw_fortified_sides_to_buffer(bool fortress);
    void draw_text_to_screen();
    void draw_arrows_to_screen();
    // The sprite entry of the wanted kind for the current edge set, none when the list has none.
    Ref<Object> fortification_sprite_entry();

    // ---- Layout
    std::vector<plat::gfx::Rect> button_rect_array() override { return {ok_button_rect(), cancel_button_rect()}; }
    const char* button_caption_key(int32_t n) const override {
        return nth_key({"#OK=", "#BUTTON_CANCEL="}, n);
    }
    plat::gfx::Rect arrows_rect_1() const;
    plat::gfx::Rect arrows_rect_2() const;
    plat::gfx::Rect up_arrow_1_rect() const;
    plat::gfx::Rect down_arrow_1_rect() const;
    plat::gfx::Rect up_arrow_2_rect() const;
    plat::gfx::Rect down_arrow_2_rect() const;
    plat::gfx::Rect fortification_rect() const;
    plat::gfx::Rect arrows_1_label_rect() const;
    plat::gfx::Rect arrows_2_label_rect() const;
    plat::gfx::Rect arrows_1_value_rect() const;
    plat::gfx::Rect ok_button_rect() const;
    plat::gfx::Rect cancel_button_rect() const;

    // ---- State
    plat::gfx::DcRef fortification_buffer_dc;
    ArrowPair arrows;
    plat::gfx::BitmapRef fortification_buffer_bitmap;
    MainWindow* parent_window = nullptr;
    Ref<Unit> unit;
    // An arrow pressed and not yet released on an arrow of its kind; kept across releases elsewhere
    // and across openings.
    bool up_arrow_down = false;
    bool down_arrow_down = false;
    bool entrench = false;
    int32_t fortification_edge_id = 0;
    int32_t sides = 0;
    int32_t offset = 0;

  protected:
    void draw_buffered_contents() override;

  private:
    void draw_preview_frame(const plat::ddraw::SurfaceRef& sheet, const std::optional<SpriteArray>& sprites,
                            int32_t frame, int32_t height, int32_t y);
    MainWindow* main_;
};

}  // namespace qz7
