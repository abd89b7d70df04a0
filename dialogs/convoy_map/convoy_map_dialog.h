#pragma once
// The convoy map: the convoy routes on the whole campaign map, coloured by whether they run and for
// which side, the fleets, and a flag framed by its convoy's state for every country with a convoy in
// sight. A flag selects its country: its route turns yellow with arrowheads and a box tells its
// convoy's MPP; a major of the side to move raises or lowers its convoy's share there with two
// arrows. Button 0 closes.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/kit/arrow_pair.h"
#include "dialogs/kit/overview_map_dialog.h"
#include "engine/core/array.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"
#include "engine/core/values.h"

namespace qz7 {

class ConvoyEvent;
class Country;

class ConvoyMapDialog final : public OverviewMapDialog {
  public:
    explicit ConvoyMapDialog(GameDialog& parent);
    ~ConvoyMapDialog() override;

    std::string class_name() const override { return "convoy_map_dialog"; }

    // ---- Frame and input
    void setup_dialog() override;
    void on_paint() override;
    void on_menu_command(int id) override;
    void on_left_button_down(int keys, int x, int y) override;
    void on_left_button_up(int keys, int x, int y) override;
    void on_right_button_down(int keys, int x, int y) override;
    void on_destroy() override;
    void release_resources();

    // The snapshot of the engine's convoys: the inactive ones, then the active ones, all copies.
    void take_convoy_snapshot();
    // The first of the engine's active convoys of the selected country; none without one.
    Ref<ConvoyEvent> selected_convoy();
    // The selected convoy's share may change: a major of the side to move whose convoy's countries
    // have reached their mobilization triggers.
    bool may_change(const ConvoyEvent& convoy);

    // ---- Background, flags and tips
    void draw_map_to_buffer();
    void draw_flags_to_buffer();
    void draw_highlight_flag();

    // ---- Routes and fleets
    void draw_convoys_to_buffer();
    void draw_highlighted_convoy_to_buffer();
    void draw_activation_sprites_to_buffer();

    // The route: source, the positions of the event's list, destination.
    static std::vector<MapPosition> route(const ConvoyEvent& convoy);
    bool drawable_segment(const MapPosition& p, const MapPosition& q);
    bool border_position(const MapPosition& p);
    // The centre of map position p in the map area, unrounded.
    std::pair<float, float> map_point(const MapPosition& p);
    bool side_filter(const ConvoyEvent& convoy);
    bool port_condition(const ConvoyEvent& convoy);
    bool mobilization_condition(const ConvoyEvent& convoy);
    plat::gfx::ColorRef route_color(const ConvoyEvent& convoy);
    // The angle in whole degrees of the way from (x1, y1) to (x2, y2), counter-clockwise with the
    // screen's y down.
    static int32_t arrow_angle(float x1, float y1, float x2, float y2);
    // Tip, the two barbs and the tip again.
    static std::vector<plat::gfx::Point> arrowhead(float x2, float y2, int32_t angle);

    // ---- The box
    void draw_convoy_text_to_buffer();
    void draw_arrows_to_buffer();
    void draw_convoy_text_to_screen();
    // The MPP a running convoy carries per turn, with the MPP the majors received so far.
    int32_t convoy_mpp(const ConvoyEvent& convoy, const Array<int32_t>& received);
    bool own_side(const Country& c);

    Array<std::string> season_names();

    // ---- Layout, made anew from the current sizes at every call.
    int32_t center_x() const { return client_width() / 2; }
    int32_t bottom() const { return client_height() / 2 + skin_height() / 2; }
    plat::gfx::Rect hint_text_rect() const;
    plat::gfx::Rect convoy_name_rect() const;
    plat::gfx::Rect convoy_mpp_text_rect() const;
    plat::gfx::Rect convoy_percentage_text_rect() const;
    plat::gfx::Rect arrows_rect() const;
    plat::gfx::Rect up_arrow_rect() const;
    plat::gfx::Rect down_arrow_rect() const;
    plat::gfx::Rect percentage_text_rect() const;
    plat::gfx::Rect text_box_rect() const override;
    plat::gfx::Rect return_button_rect() const;
    std::vector<plat::gfx::Rect> button_rect_array() override { return {return_button_rect()}; }
    const char* button_caption_key(int32_t n) const override { return nth_key({"#BUTTON_BACK="}, n); }
    std::vector<plat::gfx::Rect> button_rects() { return button_rect_array(); }

    // ---- State
    SkinSheet activation_sprites;
    ArrowPair arrows;
    // Index = country id 1 to 65: the convoy's countries are mobilized but its ports fail.
    std::vector<bool> failed_full_convoy_array;
    List<Ref<ConvoyEvent>> convoy_event_list;
    bool flag_highlighted = false;
    bool up_arrow_down = false;
    bool down_arrow_down = false;

  protected:
    void draw_buffered_contents() override;

  private:
    bool axis_turn();
    // The first convoy of the snapshot from the selected country; none without one.
    Ref<ConvoyEvent> shown_convoy();
    void draw_hint_text();
    // The map, routes, fleets and flags of the buffer drawn again, with the selected route when
    // `highlighted`.
    void redraw_map_area(bool highlighted);
    void show_buffer();
};

}  // namespace qz7
