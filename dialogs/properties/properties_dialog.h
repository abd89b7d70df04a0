#pragma once
// The properties sheet of one map object, opened from the map's context menu: a river or terrain
// piece with its tile, a resource with its tile, or a unit with its full statistics. It shows the
// map as it looked when it opened, its sheet centred on it, a close button and, for a unit, the
// honours button. Every place on the sheet follows from the counter box, at each call.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/frame/game_dialog.h"
#include "engine/core/array.h"
#include "engine/core/ref.h"

namespace qz7 {

class Object;
class Resource;
class Terrain;
class Tile;
class Unit;

class PropertiesDialog final : public GameDialog {
  public:
    static constexpr int32_t kDisabled = 4;

    explicit PropertiesDialog(MainWindow& main);
    ~PropertiesDialog() override;

    std::string class_name() const override { return "properties_dialog"; }
    MainWindow& guard_window() override;
    bool watches_lost_surfaces() const override { return true; }
    KeyCommands key_commands() const override { return KeyCommands::enter; }

    // Shows `object` (a river or terrain piece, a resource or a unit; anything else shows the bare
    // sheet) and returns when the sheet has closed.
    void activate_dialog(const Ref<Object>& object);

    // ---- Frame and input
    void setup_dialog() override;
    void on_paint() override;
    void on_menu_command(int id) override;
    int32_t return_button_menu_constant(int32_t button) override;
    bool button_disabled(int32_t button) const override;
    // The buttons in play: the close button, and the honours button while a unit is shown.
    std::vector<plat::gfx::Rect> button_rect_array() override;
    const char* button_caption_key(int32_t n) const override {
        return nth_key({"#BUTTON_CLOSE=", "#BUTTON_HONOURS="}, n);
    }
    std::vector<plat::gfx::Rect> button_rects() const { return {close_button_rect(), honours_button_rect()}; }
    plat::gfx::Rect close_button_rect() const;
    plat::gfx::Rect honours_button_rect() const;

    // Entry 1 is the honours button's state (4 disabled), set at every set-up; kept for the run.
    static Array<int32_t>& button_states();
    // The honours list over the sheet; none until it has been opened once.
    GameDialog* honours_dialog() const { return honours_dialog_.get(); }

    // ---- Name tables of the sheet
    Array<std::string> direction_names() const;
    // The set compass bits 0 to 7 named from direction_names, joined with " + ".
    std::string direction_text(int32_t directions) const;
    Array<std::string> target_type_names() const;

    // ---- Terrain panel
    void draw_terrain_to_buffer();
    void draw_terrain_text_to_buffer();
    void draw_terrain_properties_text_to_buffer();
    // The third line of the terrain and resource panels: liberated, surrendered, occupied or the
    // owner's side.
    std::string status_text() const;

    // ---- Resource panel
    void draw_resource_to_buffer();
    void draw_resource_level_to_buffer();
    void draw_resource_level_value_to_buffer();
    void draw_resource_text_to_buffer();
    void draw_resource_level_text_to_buffer();
    void draw_resource_properties_text_to_buffer();
    // Whether the side to move may see the resource's level badge.
    bool resource_level_visible();
    int32_t resource_level_badge_frame();

    // ---- Unit panel
    void draw_unit_to_buffer();
    void draw_unit_counter_to_buffer();
    void draw_unit_level_to_buffer();
    void draw_unit_secondary_level_to_buffer();
    void draw_unit_tertiary_level_to_buffer();
    void draw_unit_experience_medals_to_buffer();
    void draw_unit_text_to_buffer();
    void draw_unit_level_text_to_buffer();
    void draw_unit_properties_text_to_buffer();
    // The texts as the panel writes them, without the leading blank.
    std::string unit_text();
    std::string experience_text();
    // Frame of the unit's picture on the unzoomed sheet.
    int32_t unit_picture_frame();
    // The level-1 value that the first pip shows (an amphibious transport shows its research).
    int32_t first_pip_level();

    // ---- Layout
    plat::gfx::Rect counter_rect() const;
    plat::gfx::Rect unit_text_rect() const;
    plat::gfx::Rect unit_experience_medals_rect() const;
    // Lines 1 to 4 of the terrain and resource texts.
    plat::gfx::Rect terrain_text_rect(int32_t line) const;
    plat::gfx::Rect bottom_text_rect() const;
    // Level lines 1 to 3.
    plat::gfx::Rect level_text_rect(int32_t line) const;
    // Upper statistics: column 1 (label and value, rows 1 to 8), column 2 (rows 1 to 8).
    plat::gfx::Rect unit_properties_label_rect(int32_t column, int32_t row) const;
    plat::gfx::Rect unit_properties_value_rect(int32_t column, int32_t row) const;
    // Lower statistics: column 1 rows 1 to 4, column 2 rows 1 to 6.
    plat::gfx::Rect unit_properties_lower_label_rect(int32_t column, int32_t row) const;
    plat::gfx::Rect unit_properties_lower_value_rect(int32_t column, int32_t row) const;
    // Resource columns: column 1 rows 1 to 8, column 2 rows 1 to 7, and the lower row of each.
    plat::gfx::Rect resource_properties_label_rect(int32_t column, int32_t row) const;
    plat::gfx::Rect resource_properties_value_rect(int32_t column, int32_t row) const;
    plat::gfx::Rect resource_properties_lower_label_rect(int32_t column) const;
    plat::gfx::Rect resource_properties_lower_value_rect(int32_t column) const;
    // Terrain rows 1 to 7 and the lower row.
    plat::gfx::Rect terrain_properties_label_rect(int32_t row) const;
    plat::gfx::Rect terrain_properties_value_rect(int32_t row) const;
    plat::gfx::Rect terrain_properties_lower_label_rect() const;
    plat::gfx::Rect terrain_properties_lower_value_rect() const;

    // ---- What is shown
    Ref<Tile> tile;
    Ref<Terrain> terrain;
    Ref<Resource> resource;
    Ref<Unit> unit;
    MainWindow* parent_window = nullptr;
    // Never changed: every size the sheet asks for is that of the closest zoom.
    int32_t zoom = 0;

  protected:
    void draw_buffered_contents() override;

  private:
    bool unit_shown() const { return static_cast<bool>(unit); }
    // The unit's tile is in full view: no fog of war, or fog value 3 at the unit's position.
    bool unit_in_view();
    void draw_text(const std::string& text, const plat::gfx::Rect& r, plat::gfx::ColorRef color, uint32_t format,
                   bool restore = false);
    // A W x H block of a sheet frame at (x, y) of the buffer, transparent or opaque.
    void draw_frame(const plat::ddraw::SurfaceRef& sheet, const std::optional<SpriteArray>& sprites, int32_t frame,
                    int32_t width, int32_t height, int32_t x, int32_t y, bool transparent = true);

    MainWindow* main_;
    std::shared_ptr<GameDialog> honours_dialog_;
};

}  // namespace qz7
