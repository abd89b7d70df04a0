#pragma once
// The reinforce unit dialog: the points given to the selected unit (or to its carrier's aircraft)
// with two arrows and a max button, their cost from the unit's controlling country and, in normal
// reinforcement, the experience they cost. Confirm pays and reinforces; cancel changes nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/frame/game_dialog.h"
#include "dialogs/kit/arrow_pair.h"
#include "engine/core/ref.h"

namespace qz7 {

class Carrier;
class Unit;

class ReinforceUnitDialog final : public GameDialog {
  public:
    explicit ReinforceUnitDialog(MainWindow& main);
    ~ReinforceUnitDialog() override;

    std::string class_name() const override { return "reinforce_unit_dialog"; }
    MainWindow& guard_window() override;
    bool watches_lost_surfaces() const override { return true; }

    // Runs the dialog for the unit at the main window's last_unit_position_selected in the mode of
    // the two flags.
    void activate_dialog(MainWindow& main, bool elite, bool carrier);

    void setup_dialog() override;
    void on_paint() override;
    void on_left_button_down(int keys, int x, int y) override;
    void on_left_button_up(int keys, int x, int y) override;
    void on_menu_command(int id) override;
    void on_destroy() override;
    void release_resources();

    // The cost of p points in the dialog's mode, and the experience they take (0 in elite mode).
    int32_t points_cost(int32_t p);
    float cost_factor() const;
    int32_t query_max_points();

    // ---- Drawing, straight onto the screen
    void draw_unit_to_screen();
    void draw_counter_on_map_surface();
    void draw_unit_strength_to_screen();
    void draw_strength_value_to_screen();
    void draw_unit_text_to_screen();
    void draw_unit_experience_medals_to_screen();
    void draw_max_points_to_screen();
    void draw_experience_loss_to_screen();
    void draw_cost_to_screen();
    void draw_available_mpp_to_screen();
    void draw_arrows_to_screen();
    // The texts of the lines, as drawn.
    std::string unit_text();
    std::string experience_text();
    std::string max_points_text();
    std::string experience_loss_text();
    std::string cost_line_text();
    std::string available_mpp_text();
    // Medal n (1 to 5) state for the experience v.
    static int32_t medal_state(int32_t n, float v);
    // The experience after the points chosen.
    float experience_after();

    // ---- Layout
    std::vector<plat::gfx::Rect> button_rect_array() override { return {confirm_button_rect(), cancel_button_rect()}; }
    const char* button_caption_key(int32_t n) const override {
        return nth_key({"#OK=", "#BUTTON_CANCEL="}, n);
    }
    plat::gfx::Rect arrows_rect() const;
    plat::gfx::Rect up_arrow_rect() const;
    plat::gfx::Rect down_arrow_rect() const;
    plat::gfx::Rect confirm_button_rect() const;
    plat::gfx::Rect cancel_button_rect() const;
    plat::gfx::Rect max_button_rect() const;
    plat::gfx::Rect unit_text_rect() const;
    plat::gfx::Rect experience_rect() const;
    plat::gfx::Rect max_points_rect() const;
    plat::gfx::Rect experience_loss_rect() const;
    plat::gfx::Rect cost_rect() const;
    plat::gfx::Rect elite_cost_rect() const;
    plat::gfx::Rect available_mpp_rect() const;

    Ref<Unit> unit;
    Ref<Carrier> carrier_unit;
    plat::gfx::BitmapRef max_button_down_bitmap;
    ArrowPair arrows;
    MainWindow* parent_window = nullptr;
    bool up_arrow_down = false;
    bool down_arrow_down = false;
    bool max_button_down = false;
    bool elite_reinforcements = false;
    bool carrier_reinforcement = false;
    int32_t zoom = 0;
    int32_t reinforce_value = 0;
    int32_t max_points = 0;

  private:
    int32_t anchor_x() const;
    void draw_line(const std::string& text, const plat::gfx::Rect& r, plat::gfx::ColorRef color, bool restore);
    void draw_sheet(plat::ddraw::SurfaceRef sheet, const std::optional<SpriteArray>& sprites, int32_t frame,
                    int32_t width, int32_t height, int32_t x, int32_t y, bool transparent);
    void confirm();
};

}  // namespace qz7
