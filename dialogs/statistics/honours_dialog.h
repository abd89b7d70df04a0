#pragma once
// The battle honours of the unit the properties sheet shows (of its cargo for a transport), fourteen
// lines to a page: what was fought over on the left, the year on the right. Two page arrows move
// through a longer list; the one button goes back to the sheet, over which it lies.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/frame/game_dialog.h"
#include "dialogs/kit/arrow_pair.h"
#include "dialogs/kit/paged_list.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

namespace qz7 {

class PropertiesDialog;
class Unit;

class HonoursDialog final : public GameDialog {
  public:
    static constexpr int32_t kPageLines = 14;
    static constexpr int32_t kLineHeight = 20;

    explicit HonoursDialog(plat::ui::Window& owner);

    std::string class_name() const override { return "honours_dialog"; }
    MainWindow& guard_window() override;

    // Keeps the main window and the program folder, then runs the dialog; returns when it has closed.
    void activate_dialog(plat::ui::Window& a_main_window);

    void setup_dialog() override;
    void on_paint() override;
    void on_menu_command(int id) override;
    void on_left_button_down(int keys, int x, int y) override;
    void on_left_button_double_click(int keys, int x, int y) override;
    void on_left_button_up(int keys, int x, int y) override;
    void on_destroy() override;
    int32_t return_button_menu_constant(int32_t button) override;

    void draw_campaign_lists_to_buffer();
    void draw_campaign_lists_to_screen();
    void draw_page_arrows_to_screen();
    std::vector<WheelList> wheel_lists() override;

    // ---- Layout, made anew from the current sizes at every call.
    plat::gfx::Rect list_item_rect(int32_t k = 0) const;
    plat::gfx::Rect list_box_rect() const;
    plat::gfx::Rect page_arrows_rect() const;
    plat::gfx::Rect page_up_rect() const;
    plat::gfx::Rect page_down_rect() const;
    plat::gfx::Rect return_button_rect() const;
    std::vector<plat::gfx::Rect> button_rect_array() override { return {return_button_rect()}; }
    const char* button_caption_key(int32_t n) const override { return nth_key({"#BUTTON_BACK="}, n); }

    Ref<Unit> unit;
    MainWindow* main_window = nullptr;
    PropertiesDialog* parent_window = nullptr;
    plat::gfx::DcRef list_box_buffer_dc;
    plat::gfx::BitmapRef list_box_buffer_bitmap;
    ArrowPair arrows;
    int32_t list_offset = 0;

  protected:
    void draw_buffered_contents() override;

  private:
    // The honours shown; none for an empty transport.
    int32_t honour_count() const;
    PagedList pages() const;
    plat::gfx::Point arrows_corner() const { return {x0() + 333, y0() + 20}; }
    void release_resources();
};

}  // namespace qz7
