#pragma once
// The production queue: for one major at a time, the units it and its fully mobilised minors have
// bought and wait for, in six lists by two-month arrival band, seven to a page. One design, two
// dialogs: ProductionDialog over the purchase dialog, GameProductionDialog over the game screen.
// The queue is only shown; drawing rewrites nothing but the picture index of the units drawn.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/frame/game_dialog.h"
#include "dialogs/kit/arrow_pair.h"
#include "dialogs/kit/flag_strip.h"
#include "engine/core/array.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

namespace qz7 {

class ProductionStruct;
class PurchaseUnitDialog;
class Unit;

class ProductionQueueDialog : public GameDialog {
  public:
    static constexpr int32_t kLists = 6;
    static constexpr int32_t kPageSize = 7;

    bool watches_lost_surfaces() const override { return true; }
    KeyCommands key_commands() const override { return KeyCommands::enter_and_escape; }

    void setup_dialog() override;
    void on_paint() override;
    void on_left_button_down(int keys, int x, int y) override;
    void on_left_button_double_click(int keys, int x, int y) override;
    void on_left_button_up(int keys, int x, int y) override;
    void on_menu_command(int id) override;
    int32_t return_button_menu_constant(int32_t button) override;
    void on_destroy() override;
    void release_resources();

    // ---- Selector, lists and paging
    void initialize_major_country_list();
    void initialize_production_lists();
    void draw_flags_to_buffer();
    void draw_highlight_flag(int32_t n);
    void draw_unhighlight_flag(int32_t n);
    void draw_arrows_to_screen();
    // The list (1 to 6) of an arrival month.
    static int32_t arrival_band(int32_t month);
    // Turns list k a page back or forward when its paging rule allows; false when it does not.
    bool page_list(int32_t k, int32_t step);
    // Each list turns under the pointer, over its row of units and its arrows.
    std::vector<WheelList> wheel_lists() override;
    plat::gfx::Rect list_row_rect(int32_t k) const;

    // ---- Queued units
    void draw_unit_to_screen();
    void draw_unit_counter_to_buffer(Unit& u, int32_t x, int32_t y);
    void draw_unit_level_to_buffer(Unit& u, int32_t x, int32_t y);
    void draw_unit_secondary_level_to_buffer(Unit& u, int32_t x, int32_t y);
    void draw_unit_tertiary_level_to_buffer(Unit& u, int32_t x, int32_t y);
    void draw_unit_activation_to_buffer(Unit& u, int32_t x, int32_t y);
    // "5 Jun '15": the day, the month's short name and the year's last two digits.
    std::string arrival_text(const ProductionStruct& entry);
    // The months' short names, 1 to 12.
    Array<std::string> short_month_names();

    // ---- Layout
    std::vector<plat::gfx::Rect> button_rect_array() override { return {close_button_rect()}; }
    const char* button_caption_key(int32_t n) const override { return nth_key({"#BUTTON_CLOSE="}, n); }
    plat::gfx::Rect production_lists_rect() const;
    plat::gfx::Rect major_flag_rect(int32_t k) const;
    std::vector<plat::gfx::Rect> major_flag_rect_array() const;
    plat::gfx::Rect list_arrows_rect(int32_t k) const;
    plat::gfx::Rect list_up_arrow_rect(int32_t k) const;
    plat::gfx::Rect list_down_arrow_rect(int32_t k) const;
    plat::gfx::Rect close_button_rect() const;

    // ---- State
    List<int32_t> major_country_list;
    // production_list[k] and list_offset[k] for the lists 1 to 6 (index 0 unused).
    SortedList<Ref<ProductionStruct>> production_list[kLists + 1];
    int32_t list_offset[kLists + 1] = {0, 0, 0, 0, 0, 0, 0};
    int32_t last_major_selected = 0;
    SkinSheet flag_highlights;
    FlagStrip flag_strip;
    ArrowPair arrows;
    plat::gfx::DcRef unit_box_buffer_dc;
    plat::gfx::BitmapRef unit_box_buffer_bitmap;

  protected:
    using GameDialog::GameDialog;
    // The first step of the set-up, which differs between the two dialogs.
    virtual void begin_setup() = 0;
    // The country shown at opening.
    virtual int32_t first_major() = 0;
    // The picture behind the dialog: the covered window's back buffer.
    virtual plat::gfx::Dc* background() = 0;

  private:
    void draw_sheet(plat::ddraw::SurfaceRef sheet, const std::optional<SpriteArray>& sprites, int32_t frame,
                    int32_t width, int32_t height, int32_t x, int32_t y, bool transparent);
};

// Opened by the purchase dialog's production button, over the purchase dialog, on its major.
class ProductionDialog final : public ProductionQueueDialog {
  public:
    explicit ProductionDialog(PurchaseUnitDialog& owner);
    std::string class_name() const override { return "production_dialog"; }
    MainWindow& guard_window() override;
    int activate_dialog(MainWindow& main);

    MainWindow* main_window = nullptr;
    PurchaseUnitDialog* parent_window = nullptr;

  protected:
    void begin_setup() override;
    int32_t first_major() override;
    plat::gfx::Dc* background() override;

  private:
    PurchaseUnitDialog& owner_;
};

// Opened from the game screen by a right click on a major's flag, over the frozen game screen.
class GameProductionDialog final : public ProductionQueueDialog {
  public:
    explicit GameProductionDialog(MainWindow& main);
    std::string class_name() const override { return "game_production_dialog"; }
    MainWindow& guard_window() override;
    int activate_dialog(MainWindow& main, int32_t country_id);

    MainWindow* parent_window = nullptr;

  protected:
    void begin_setup() override;
    int32_t first_major() override { return last_major_selected; }
    plat::gfx::Dc* background() override;
};

}  // namespace qz7
