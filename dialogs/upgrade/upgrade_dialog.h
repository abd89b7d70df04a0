#pragma once
// The upgrade dialog: a unit's three technology levels, or a resource's level, raised within the
// ceilings its research allows, on a copy of the map object. The panel shows the copy as the map
// would, with its properties at the chosen levels, the MPP the change costs and the MPP the payer
// has. Upgrade puts the copy on the map and charges the payer; Cancel drops the copy.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/frame/game_dialog.h"
#include "dialogs/kit/arrow_pair.h"
#include "engine/core/array.h"
#include "engine/core/ref.h"

namespace qz7 {

class Resource;
class Tile;
class Unit;

class UpgradeDialog final : public GameDialog {
  public:
    static constexpr int32_t kUnavailable = 4;

    explicit UpgradeDialog(MainWindow& main);
    ~UpgradeDialog() override;

    std::string class_name() const override { return "upgrade_dialog"; }
    MainWindow& guard_window() override;
    bool watches_lost_surfaces() const override { return true; }
    KeyCommands key_commands() const override { return KeyCommands::enter_and_escape; }

    // Runs the dialog on a copy of `object`, a unit or a resource of the map; the unit is taken to
    // stand at the main window's last_unit_position_selected, the resource at its
    // last_resource_position_selected. Returns 1 after an upgrade, 2 after Cancel.
    int activate_dialog(const Ref<Object>& object);

    // ---- Frame
    void setup_dialog() override;
    void on_paint() override;
    void on_mouse_move(int keys, int x, int y) override;
    void on_left_button_down(int keys, int x, int y) override;
    void on_left_button_double_click(int keys, int x, int y) override;
    void on_left_button_up(int keys, int x, int y) override;
    void on_menu_command(int id) override;
    int32_t return_button_menu_constant(int32_t button) override;
    void on_destroy() override;
    void release_resources();
    void draw_arrows_to_screen();

    // The Upgrade button's state (entry 0: 4 unavailable, 0 available); kept for the whole run.
    static Array<int32_t>& button_states();

    // ---- Unit panel, cost and MPP
    void draw_unit_to_buffer();
    void draw_unit_counter_to_buffer();
    void draw_unit_level_to_buffer();
    void draw_unit_secondary_level_to_buffer();
    void draw_unit_tertiary_level_to_buffer();
    void draw_unit_text_to_buffer();
    void draw_unit_experience_medals_to_screen();
    void draw_object_to_screen();
    void draw_properties_to_screen();
    void draw_cost_to_screen();
    void draw_available_mpp_to_screen();
    void draw_unit_level_text_to_screen();
    void draw_unit_properties_text_to_buffer();
    // The texts as drawn.
    std::string unit_text();
    std::string experience_text();
    // The MPP the chosen levels cost and the country that pays, as the cost line shows them.
    int32_t shown_cost();
    int32_t payer_id();

    // ---- Resource panel
    void draw_resource_to_buffer();
    void draw_resource_level_to_buffer();
    void draw_resource_level_value_to_buffer();
    void draw_resource_text_to_buffer();
    void draw_resource_level_text_to_screen();
    void draw_resource_properties_text_to_buffer();
    // The third line of the resource panel: liberated, surrendered, occupied or the owner's side.
    std::string resource_status_text();
    // The badge's frame: the controller's for a major's resource, 10 for an Axis minor's, else 9.
    int32_t resource_level_badge_frame();
    // The price of one level of the resource, from the research of the tile's controller.
    int32_t resource_level_price();

    // ---- Layout
    std::vector<plat::gfx::Rect> button_rect_array() override { return {upgrade_button_rect(), cancel_button_rect()}; }
    const char* button_caption_key(int32_t n) const override {
        return nth_key({"#BUTTON_UPGRADE=", "#BUTTON_CANCEL="}, n);
    }
    plat::gfx::Rect level_arrows_rect(int32_t row) const;
    plat::gfx::Rect level_up_arrow_rect(int32_t row) const;
    plat::gfx::Rect level_down_arrow_rect(int32_t row) const;
    plat::gfx::Rect level_text_rect(int32_t row) const;
    plat::gfx::Rect upgrade_button_rect() const;
    plat::gfx::Rect cancel_button_rect() const;
    plat::gfx::Rect object_box_rect() const;
    plat::gfx::Rect properties_box_rect() const;
    plat::gfx::Rect unit_text_rect() const;
    plat::gfx::Rect unit_experience_medals_rect() const;
    plat::gfx::Rect cost_rect() const;
    plat::gfx::Rect available_mpp_rect() const;
    plat::gfx::Rect resource_text_rect(int32_t line) const;
    // The cells of the properties sheet: the upper columns (label 1, value 1: rows 1 to 8; label 2,
    // value 2: rows 1 to 7) and the lower ones (label 1, value 1: rows 1 to 4; label 2, value 2:
    // rows 1 to 6).
    plat::gfx::Rect properties_label_rect(int32_t column, int32_t row) const;
    plat::gfx::Rect properties_value_rect(int32_t column, int32_t row) const;
    plat::gfx::Rect properties_lower_label_rect(int32_t column, int32_t row) const;
    plat::gfx::Rect properties_lower_value_rect(int32_t column, int32_t row) const;

    // ---- State
    MainWindow* parent_window = nullptr;
    Ref<Tile> tile;
    Ref<Resource> resource;
    Ref<Unit> unit;
    ArrowPair arrows;
    plat::gfx::DcRef object_box_buffer_dc, properties_box_buffer_dc;
    plat::gfx::BitmapRef object_box_buffer_bitmap, properties_box_buffer_bitmap;
    // Per row 1 to 3 (index 0 unused): the press flags of the arrows, which outlive a release
    // elsewhere and even the opening; the ceilings; the levels at opening.
    bool up_arrow_down[4] = {false, false, false, false};
    bool down_arrow_down[4] = {false, false, false, false};
    int32_t max_level[4] = {0, 0, 0, 0};
    int32_t initial_level[4] = {0, 0, 0, 0};
    int32_t original_cost = 0;

  private:
    // The level of row 1 to 3 of the copy (rows 2 and 3 of a resource stand at 0).
    int32_t level_of(int32_t row) const;
    void step_level(int32_t row, int32_t step);
    void commit_unit();
    void commit_resource();
    // The base cost of the copy's type in its owner's build table, for the research refresh.
    int32_t base_cost();
    void draw_line(plat::gfx::Dc& target, const std::string& text, const plat::gfx::Rect& r,
                   plat::gfx::ColorRef color, uint32_t format, bool restore);
    void draw_sheet(plat::ddraw::SurfaceRef sheet, const std::optional<SpriteArray>& sprites, int32_t frame,
                    int32_t width, int32_t height, int32_t x, int32_t y, bool transparent);
    // The unit column of the object box.
    int32_t unit_x() const;
};

}  // namespace qz7
