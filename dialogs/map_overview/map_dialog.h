#pragma once
// The map overview: the whole campaign map in one picture with a marker for every unit in sight, the
// markers of the side to move's units that can still act flashing every 500 ms, and three buttons
// (war map, convoy map, close). A click into the map picks that position and closes at once; the main
// window then centres its map there.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/vorn_timer.h"
#include "dialogs/frame/game_dialog.h"
#include "engine/core/array.h"
#include "engine/core/ref.h"
#include "engine/core/values.h"

namespace qz7 {

class ConvoyMapDialog;
class Unit;
class WarMapDialog;

class MapDialog final : public GameDialog {
  public:
    static constexpr int32_t kDisabled = 4;
    static constexpr int kFlashTimer = 2;
    static constexpr int kFlashPeriod = 50;
    static constexpr int32_t kFlashStep = 500;

    explicit MapDialog(MainWindow& main);
    ~MapDialog() override;

    std::string class_name() const override { return "map_dialog"; }
    MainWindow& guard_window() override;
    bool watches_lost_surfaces() const override { return true; }

    // ---- Frame and input
    void setup_dialog() override;
    void on_paint() override;
    void on_menu_command(int id) override;
    int32_t return_button_menu_constant(int32_t button) override;
    bool button_disabled(int32_t button) const override;
    void on_mouse_move(int keys, int x, int y) override;
    void on_left_button_down(int keys, int x, int y) override;
    void on_left_button_double_click(int keys, int x, int y) override;
    void on_timer(int id) override;
    void on_destroy() override;
    void release_resources();
    void start_flash_timer();

    // Entries 0 and 1 (war map, convoy map) follow the campaign at every set-up; kept for the run.
    static Array<int32_t>& button_states();
    // The maps opened from the overview; none until they have been opened once.
    WarMapDialog* war_map_dialog() const { return war_map_dialog_.get(); }
    ConvoyMapDialog* convoy_map_dialog() const { return convoy_map_dialog_.get(); }

    // ---- Drawing and flashing
    void draw_map_to_buffer();
    void draw_activation_sprites_to_buffer();
    void draw_axis_activation_sprites_to_buffer();
    void draw_allied_activation_sprites_to_buffer();
    void animate_flashing();
    void stop_flashing();
    void draw_map_buffer_dc_to_screen();
    // The rounded top-left corner of the marker of map position (x, y).
    plat::gfx::Point marker_corner(int32_t x, int32_t y) const;
    // A unit that can still act: action points left, or strikes left with no action points to spend.
    static bool active_unit(const Unit& unit);

    // ---- Layout
    std::vector<plat::gfx::Rect> button_rect_array() override {
        return {war_map_button_rect(), convoy_map_button_rect(), close_button_rect()};
    }
    std::vector<plat::gfx::Rect> button_rects() { return button_rect_array(); }
    const char* button_caption_key(int32_t n) const override {
        return nth_key({"#BUTTON_WAR_MAP=", "#BUTTON_CONVOY_MAP=", "#BUTTON_CLOSE="}, n);
    }
    plat::gfx::Rect war_map_button_rect() const;
    plat::gfx::Rect convoy_map_button_rect() const;
    plat::gfx::Rect close_button_rect() const;
    plat::gfx::Rect map_rect() const;

    // ---- State
    std::optional<MapPosition> center_position;
    VornTimer flash_timer;
    plat::gfx::DcRef activation_sprite_dc;
    plat::gfx::BitmapRef activation_sprite_bitmap;
    std::optional<SpriteArray> activation_sprite_array;
    MainWindow* parent_window = nullptr;
    bool active_units_flashing = false;
    bool painted = false;
    int32_t zoom = 0;

  protected:
    void draw_buffered_contents() override;

  private:
    enum class Side { both, axis, allied };
    // Markers of the units in sight (both sides: the other side's first, then the side to move's), with
    // the raider question marks.
    void draw_markers(Side side);
    void draw_marker(const Unit& unit, int32_t x, int32_t y, bool highlighted);
    void draw_raider_mark(int32_t x, int32_t y);
    bool child_showing() const;

    MainWindow* main_;
    std::shared_ptr<WarMapDialog> war_map_dialog_;
    std::shared_ptr<ConvoyMapDialog> convoy_map_dialog_;
};

}  // namespace qz7
