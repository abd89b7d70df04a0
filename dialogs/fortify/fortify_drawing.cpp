// The fortify dialog's picture: the sheet over the main window's picture, a preview of the selected
// position with the fortification that the current edges would build, the texts with the delay, and
// the arrow pairs. After the first paint only the preview, the texts and the arrows are redrawn.
#include "app/main_window.h"
#include "dialogs/fortify/fortify_dialog.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/frame_copy.h"
#include "dialogs/kit/number_texts.h"
#include "engine/core/failure.h"
#include "engine/game.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

constexpr int32_t kRiver = 0;
constexpr int32_t kFortificationKind = 6;
constexpr int32_t kFortressKind = 7;
constexpr int32_t kNationalTilesPerCountry = 72;
constexpr int32_t kPreviewWidth = 128, kPreviewHeight = 64;

// Where side d (0 north, then clockwise: a corner, a side's middle, ...) meets the rim of a tile's
// diamond of w x h pixels, as the map's pieces join their neighbours.
plat::gfx::Point rim_point(int32_t d) {
    static constexpr int32_t fx[8] = {2, 3, 4, 3, 2, 1, 0, 1}, fy[8] = {0, 1, 2, 3, 4, 3, 2, 1};
    const int32_t k = ((d % 8) + 8) % 8;
    return {fx[k] * kPreviewWidth / 4, fy[k] * kPreviewHeight / 4};
}

}  // namespace

void FortifyDialog::on_paint() try {
    MainWindow& main = guard_window();
    const Rect cover = main.client_rect();
    place_over_cover({cover.width(), cover.height()});
    if (!is_visible() || main.die_error_raised || main.lost_surfaces()) return;
    if (!main.client_buffer_dc) throw RuntimeFailure("The main window has no back buffer");
    compose_and_show(*main.client_buffer_dc);
    draw_fortification_to_screen();
    draw_arrows_to_screen();
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_paint")

void FortifyDialog::draw_buffered_contents() {
    // The preview is drawn over a clean copy of what lies under it.
    const Rect f = fortification_rect();
    plat::gfx::bit_blt(*fortification_buffer_dc, 0, 0, f.width(), f.height(), client_buffer_dc.get(), f.left, f.top,
                       plat::gfx::SRCCOPY);
}

void FortifyDialog::draw_fortification_to_screen() try {
    draw_tile_and_terrain_to_buffer();
    draw_fortification_to_buffer();
    const Rect f = fortification_rect();
    plat::gfx::bit_blt(*client_dc, f.left, f.top, f.width(), f.height(), client_buffer_dc.get(), f.left, f.top,
                       plat::gfx::SRCCOPY);
    draw_text_to_screen();
}
QZ7_DIALOG_GUARD("draw_fortification_to_screen")

void FortifyDialog::draw_preview_frame(const plat::ddraw::SurfaceRef& sheet, const std::optional<SpriteArray>& sprites,
                                       int32_t frame, int32_t height, int32_t y) {
    if (!sheet || !sprites) return;
    copy_sheet_frame(guard_window(), *sheet, *sprites, frame, 128, height, *client_buffer_dc, x0() + 77, y);
}

void FortifyDialog::draw_tile_and_terrain_to_buffer() try {
    MainWindow& main = guard_window();
    const Campaign& campaign = *main.game->campaign;
    const Rect f = fortification_rect();
    plat::gfx::bit_blt(*client_buffer_dc, f.left, f.top, f.width(), f.height(), fortification_buffer_dc.get(), 0, 0,
                       plat::gfx::SRCCOPY);
    const MapPosition& at = main.last_unit_position_selected;
    const Tile& tile = *campaign.tile_map->item(at);
    const int32_t y = y0() + 90;
    draw_preview_frame(main.tile_surface, main.tile_sprite_array, tile.index, 64, y);
    if (main.national_colors)
        draw_preview_frame(main.national_tile_surface, main.national_tile_sprite_array,
                           tile.index + kNationalTilesPerCountry * (tile.control_id - 1), 64, y);
    const Ref<Terrain>& terrain = campaign.terrain_map->item(at);
    if (!terrain) return;
    if (terrain->id == kRiver)
        draw_preview_frame(main.river_surface, main.river_sprite_array, terrain->index, 64, y);
    else
        draw_preview_frame(main.terrain_surface, main.terrain_sprite_array, terrain->index, 64, y);
}
QZ7_DIALOG_GUARD("draw_tile_and_terrain_to_buffer")

Ref<Object> FortifyDialog::fortification_sprite_entry() {
    Game& game = *guard_window().game;
    // Infantry-like units dig trenches; everything else, and an engineers' job, raises a fortress,
    // unless the campaign's era builds only trenches.
    const bool trench = game.campaign->tuvo || (entrench && unit->id >= 2 && unit->id <= 7);
    const int32_t kind = trench ? kFortificationKind : kFortressKind;
    if (!game.resource_sprite_data_list) return {};
    for (const Ref<GameObject>& entry : *game.resource_sprite_data_list) {
        const Ref<Resource> r = entry.as<Resource>();
        if (r && r->id == kind && r->edge_id == fortification_edge_id) return r;
    }
    return {};
}

void FortifyDialog::draw_fortification_to_buffer() try {
    MainWindow& main = guard_window();
    const Ref<Resource> entry = fortification_sprite_entry().as<Resource>();
    if (!entry) return;
    draw_preview_frame(main.resource_surface, main.resource_sprite_array, entry->index, 77, y0() + 77);
    draw_fortified_sides_to_buffer(entry->id == kFortressKind);
} catch (...) {
    handle_routine_failure(guard_window(), "draw_fortification_to_buffer", std::current_exception());
}

void FortifyDialog::draw_fortified_sides_to_buffer(bool fortress) {
    plat::gfx::Dc& dc = *client_buffer_dc;
    const int32_t left = x0() + 77, top = y0() + 90;
    const plat::gfx::Point centre{kPreviewWidth / 2, kPreviewHeight / 2};
    // A side runs along the rim from half-way to the side before it to half-way to the next, a little
    // inside the tile so that its neighbours' art does not hide it.
    const auto inside = [&](plat::gfx::Point p) {
        return plat::gfx::Point{left + centre.x + (p.x - centre.x) * 17 / 20, top + centre.y + (p.y - centre.y) * 17 / 20};
    };
    const auto half_way = [](plat::gfx::Point a, plat::gfx::Point b) {
        return plat::gfx::Point{(a.x + b.x) / 2, (a.y + b.y) / 2};
    };
    const plat::gfx::ColorRef face = fortress ? plat::gfx::rgb(150, 146, 136) : plat::gfx::rgb(120, 92, 52);
    for (const auto& [width, colour] : {std::pair{6, black}, std::pair{3, face}}) {
        const plat::gfx::PenRef previous = dc.select(plat::gfx::create_pen(plat::gfx::PS_SOLID, width, colour));
        for (int32_t d = 0; d < 8; ++d) {
            if (!(fortification_edge_id & (1 << d))) continue;
            const plat::gfx::Point from = inside(half_way(rim_point(d - 1), rim_point(d)));
            const plat::gfx::Point corner = inside(rim_point(d));
            const plat::gfx::Point to = inside(half_way(rim_point(d), rim_point(d + 1)));
            dc.move_to(from.x, from.y);
            dc.line_to(corner.x, corner.y);
            dc.line_to(to.x, to.y);
        }
        dc.select(previous);
    }
}

int32_t FortifyDialog::delay_days() {
    const int32_t d = guard_window().game->country(unit->country_id)->fortification_delay;
    if (d <= 0) return d;
    // Every two edges beyond the first add a third of the delay.
    const int32_t q = d / 3;
    if (sides <= 1) return d;
    if (sides <= 3) return d + q;
    if (sides <= 5) return d + 2 * q;
    return d + 3 * q;
}

void FortifyDialog::draw_text_to_screen() try {
    MainWindow& main = guard_window();
    auto line = [&](const std::string& text, const Rect& r, bool restore) {
        DrawingRoutines::draw_outlined_text(*client_dc, client_buffer_dc.get(), text, r, TEXT_LEFT,
                                            Fonts::arial_14_semibold_font(), yellow_font_color, black, true, restore,
                                            false);
    };
    line(" " + main.localized_text("#FORTIFY_UNIT_TEXT_1="), arrows_1_label_rect(), false);
    line(" " + main.localized_text("#FORTIFY_UNIT_TEXT_2="), arrows_2_label_rect(), false);
    if (entrench) return;
    const Rect v = arrows_1_value_rect();
    plat::gfx::bit_blt(*client_dc, v.left, v.top, v.width(), v.height(), client_buffer_dc.get(), v.left, v.top,
                       plat::gfx::SRCCOPY);
    line(" " + main.localized_text("#FORTIFY_UNIT_TEXT_3=") + " (" + integer_text(delay_days()) + " " +
             main.localized_text("#FORTIFY_UNIT_TEXT_4=") + ")",
         v, true);
} catch (...) {
    handle_routine_failure(guard_window(), "draw_text_to_screen", std::current_exception());
}

void FortifyDialog::draw_arrows_to_screen() try {
    ArrowLook look = ArrowLook::both;
    if (sides <= min_sides())
        look = ArrowLook::lower_idle;
    else if (sides >= max_sides())
        look = ArrowLook::upper_idle;
    const Rect r1 = arrows_rect_1(), r2 = arrows_rect_2();
    arrows.draw(*client_dc, {r1.left, r1.top}, look);
    arrows.draw(*client_dc, {r2.left, r2.top}, ArrowLook::both);
}
QZ7_DIALOG_GUARD("draw_arrows_to_screen")

}  // namespace qz7
