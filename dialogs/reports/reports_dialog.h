#pragma once
// The reports dialog: the majors of both sides as flags, the resources of the selected one as four
// bars, and the units of every listed major as a pie, a legend and three groups of bars. The pointer
// over a bar or a slice shows the figure behind it, found by the colour under the pointer. Button 0
// closes the dialog, button 1 stands for the losses report.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/kit/major_flags_dialog.h"
#include "engine/core/array.h"
#include "engine/core/list.h"

namespace qz7 {

class LossesDialog;
class MilitaryStrengthStruct;
class ResourceData;

class ReportsDialog final : public MajorFlagsDialog {
  public:
    static constexpr int32_t resource_graph_height = 250;
    static constexpr int32_t strength_graph_height = 300;
    // The resource bars top out at 50, the unit bars at 100; a bar above its scale wears a "+".
    static constexpr int32_t kResourceScale = 50;
    static constexpr int32_t kStrengthScale = 100;

    explicit ReportsDialog(MainWindow& main);
    ~ReportsDialog() override;

    std::string class_name() const override { return "reports_dialog"; }

    void setup_dialog() override;
    void on_paint() override;
    void on_menu_command(int id) override;
    void on_mouse_move(int keys, int x, int y) override;
    void on_left_button_down(int keys, int x, int y) override;
    void on_left_button_up(int keys, int x, int y) override;
    void on_destroy() override;

    void initialize_major_country_list();

    // The graphs.
    void draw_resource_graphs_to_buffer();
    void draw_resource_graphs_to_screen();
    void draw_strength_graphs_to_buffer();
    void restore_strength_graphs_to_buffer();
    void draw_strength_graphs_to_screen();

    // The losses report over this dialog; made on first use and kept.
    LossesDialog& losses_dialog();

    // The colour of major `id` on the counter sheet: its slice, legend box and bars.
    plat::gfx::ColorRef country_color(int32_t id) const;
    Array<std::string> country_names();

    // ---- Layout, made anew from the current sizes at every call.
    int32_t y1() const { return client_height() / 2 + skin_height() / 2; }
    plat::gfx::Rect flag_rect(int32_t n) const override;
    plat::gfx::Rect resource_bar_rect(int32_t n) const;
    plat::gfx::Rect resource_graph_rect() const;
    plat::gfx::Rect strength_pie_rect() const;
    plat::gfx::Rect strength_pie_area_rect() const;
    plat::gfx::Rect strength_legend_rect(int32_t n) const;
    std::vector<plat::gfx::Rect> strength_legend_rects() const;
    plat::gfx::Rect strength_bars_rect() const;
    plat::gfx::Rect close_button_rect() const;
    plat::gfx::Rect losses_button_rect() const;
    std::vector<plat::gfx::Rect> button_rects() { return button_rect_array(); }
    std::vector<plat::gfx::Rect> button_rect_array() override { return {close_button_rect(), losses_button_rect()}; }
    const char* button_caption_key(int32_t n) const override {
        return nth_key({"#BUTTON_CLOSE=", "#BUTTON_LOSSES="}, n);
    }
    int32_t resource_graph_origin_x() const { return x0() + 67; }
    int32_t resource_graph_origin_y() const { return y0() + 399; }
    int32_t strength_graph_origin_x() const { return x0() + 332; }
    int32_t strength_graph_origin_y() const { return y0() + 456; }
    int32_t land_bars_x() const { return x0() + 332; }
    int32_t air_bars_x() const { return x0() + 492; }
    int32_t naval_bars_x() const { return x0() + 654; }

    SkinSheet resource_sprites;
    plat::gfx::DcRef resource_buffer_dc;
    plat::gfx::DcRef strength_buffer_dc;
    plat::gfx::DcRef strength_pie_buffer_dc;
    // The counter sheet, from which the country colours are read.
    plat::gfx::DcRef dc;
    plat::gfx::BitmapRef resource_buffer_bitmap;
    plat::gfx::BitmapRef strength_buffer_bitmap;
    plat::gfx::BitmapRef strength_pie_buffer_bitmap;
    plat::gfx::BitmapRef bitmap;

  protected:
    void draw_buffered_contents() override;

  private:
    ResourceData& resources_of(int32_t id);
    MilitaryStrengthStruct& strength_of(int32_t id);
    // The figure under the pointer as a white label ending two pixels left of it.
    void draw_label(int x, int y, int32_t figure, bool outline);
    void show_resource_label(int x, int y);
    void show_strength_label(int x, int y, bool pie);
    void release_resources();
    std::unique_ptr<LossesDialog> losses_dialog_;
};

}  // namespace qz7
