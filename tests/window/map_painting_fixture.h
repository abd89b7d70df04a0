#pragma once
// The painters of the full-size map under test: a game of the builder with every surface and the
// profile sheets, and the frames a painter put onto map_surface read back from the blit recorder
// (which sheet file, which frame, where).
#include <functional>
#include <string>
#include <vector>

#include "engine/game.h"
#include "tests/window/window_fixture.h"

namespace qz7::test {

// One frame drawn onto the map surface.
struct MapBlit {
    std::string file;  // the sheet file of the source ("" when the pixel names no frame)
    int32_t frame = 0;
    plat::gfx::Rect dest;
    plat::gfx::Rect source_rect;
    uint32_t flags = 0;
};

class MapPaintingTest : public WindowTest {
  protected:
    // A game on the builder's campaign, changed by `adjust`, with the surfaces of a game start; every
    // tile shows frame 1 of the tile sheet.
    void start_painting(const qz7::testing::CampaignBuilder& b, const std::function<void(Campaign&)>& adjust = {},
                        int32_t window_width = 1024, int32_t window_height = 768) {
        const Ref<Campaign> c = b.build();
        for (int32_t x = 0; x < c->tile_map->width(); ++x)
            for (int32_t y = 0; y < c->tile_map->height(); ++y) c->tile_map->item(x, y)->index = 1;
        c->weather_map->fill(0);
        if (adjust) adjust(*c);
        start_campaign(c, true, window_width, window_height);
        make_game_surfaces();
    }
    Campaign& campaign() { return *main().game->campaign; }
    // A unit of kind T with type `id` for `country`, put on the campaign's unit map at `at`.
    template <class T = Unit>
    T& put_unit(int32_t id, int32_t country, MapPosition at) {
        const Ref<T> u = qz7::testing::make_unit<T>(id, country);
        campaign().unit_map->put(u, at);
        main().game->movement_state_changed_at(at);
        return *u;
    }
    // The HUD around the map, which the selection's texts and boxes are drawn into.
    void make_hud() {
        MainWindow& w = main();
        w.show_main_screen = false;
        w.initialize_mini_map_dc();
        w.initialize_mini_tile_dc();
        w.initialize_game_menu_buttons_dc();
        w.initialize_medal_sprite_dc();
        w.initialize_flag_sprite_dc();
        w.initialize_interceptor_escort_dc();
        w.initialize_industry_dc();
        w.initialize_background_bitmap();
        w.initialize_info_bar_dc();
        w.initialize_unit_box_bitmap();
        w.initialize_resource_box_bitmap();
        w.initialize_date_mini_map_box_bitmap();
        w.initialize_flag_mpp_box_bitmap();
        w.initialize_logo_image();
    }

    // What the recorder saw drawn onto the map surface, in order.
    std::vector<MapBlit> map_blits(const BlitRecorder& r) { return blits_into(r, main().map_surface); }
    // What the recorder saw drawn onto one surface (the map buffer, the zoom buffer), in order.
    std::vector<MapBlit> blits_into(const BlitRecorder& r, const plat::ddraw::SurfaceRef& target) {
        std::vector<MapBlit> out;
        for (const plat::ddraw::BlitRecord& b : r.into(target)) {
            if (!b.source) continue;
            MapBlit m;
            m.dest = b.dest;
            m.source_rect = b.source_rect;
            m.flags = b.flags;
            const auto f = sheet_frame_of(surface_pixel_at(*b.source, (b.source_rect.left + b.source_rect.right) / 2,
                                                           (b.source_rect.top + b.source_rect.bottom) / 2));
            if (f) m.file = f->file, m.frame = f->frame;
            out.push_back(m);
        }
        return out;
    }
    // The frames of one sheet file drawn onto the map surface.
    std::vector<MapBlit> blits_of(const BlitRecorder& r, const std::string& file) {
        std::vector<MapBlit> out;
        for (const MapBlit& b : map_blits(r))
            if (b.file == file) out.push_back(b);
        return out;
    }
    std::vector<int32_t> frames_of(const BlitRecorder& r, const std::string& file) {
        std::vector<int32_t> out;
        for (const MapBlit& b : blits_of(r, file)) out.push_back(b.frame);
        return out;
    }
};

}  // namespace qz7::test
