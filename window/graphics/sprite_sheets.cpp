// The sprite sheets of the map: one colour-keyed surface per sheet file and the frames cut from it,
// all loaded by one recipe from a table of sheets.
#include <optional>
#include <string>
#include <vector>

#include "app/failure_handling.h"
#include "app/main_window.h"
#include "engine/core/failure.h"
#include "platform/gfx/bitmap.h"
#include "window/graphics/sprite_sheet_table.h"
#include "window/graphics/surface_flags.h"

namespace qz7 {

using namespace plat::ddraw;
using plat::gfx::Size;

namespace {

// Loads the map's sprite sheets, all by way of one static table. A loader finds its row by the
// surface it fills, and load_sprite_sheet then chooses the file for the unit style and zoom,
// measures it, makes the surface, sets the colour key and cuts the frames. Some rows run a second
// loader at the end, which is how the mirrored sheets arrive. refresh_surfaces runs the loaders in
// a fixed order. Style, zoom and frame sizes are read at load time, so they must be set before a
// loader runs, and a change to them shows only after loading again.
template <int W, int H>
Size fixed(const MainWindow&) {
    return {W, H};
}
Size tile_size(const MainWindow& w) { return {w.tile_width(), w.tile_height()}; }
// Takes the same side of three_d_units as sheet_file does; if the two ever parted, a sheet of one
// style would be cut into frames of the other.
Size unit_size(const MainWindow& w) {
    return w.three_d_units ? Size{w.three_d_unit_sprite_width(), w.three_d_unit_sprite_height()}
                           : Size{w.military_unit_sprite_width(), w.military_unit_sprite_height()};
}
Size flag_size(const MainWindow& w) { return {w.flag_sprite_width(), w.flag_sprite_height()}; }
Size military_flag_size(const MainWindow& w) {
    return {w.military_flag_sprite_width(), w.military_flag_sprite_height()};
}
Size explosion_size(const MainWindow& w) { return {w.explosion_sprite_width(), w.explosion_sprite_height()}; }
}  // namespace

namespace {
using W = MainWindow;
using Spec = MainWindow::SheetSpec;
}  // namespace

// Fills the first eight fields of a row by position and leaves the rest at their defaults: keyed,
// nothing to release, no second loader. The null zoom file means one file at every zoom. A size
// such as fixed<128, 64> needs its own parentheses, or the preprocessor would split it at the
// comma.
#define QZ7_PLAIN(routine, name, file, frames, size) \
    Spec { routine, &W::name, file, nullptr, nullptr, nullptr, frames, size }
// The same row with a second file for the zooms other than 0 and 4. As the fields go by position,
// a new one in SheetSpec has to be added at the end, or the values in these macros and in the full
// rows shift.
#define QZ7_ZOOMED(routine, name, file, zoom_file, frames, size) \
    Spec { routine, &W::name, file, zoom_file, nullptr, nullptr, frames, size }

// The rows hold member pointers rather than surfaces, so the one table serves whichever window
// they are applied to. Row order decides the order of release, which surface_attributes takes from
// here; the order of loading is set by refresh_surfaces.
const std::vector<MainWindow::SheetSpec>& MainWindow::sheet_specs() {
    // A row with null frames has a null size function too, since the size is asked for only when
    // there are frames to cut. In the military style the unit row releases its mirrored twin and,
    // with its last field true, does not load it again; the zoomless row has false there, so its
    // twin is loaded in both styles.
    static const std::vector<Spec> specs = {
        QZ7_ZOOMED("initialize_tile_outline_surface", tile_outline_surface, "tile_outline.bmp",
                   "tile_outline_zoom.bmp", nullptr, nullptr),
        QZ7_PLAIN("initialize_tile_surface", tile_surface, "tile_sprites.bmp", &W::tile_sprite_array,
                  (fixed<128, 64>)),
        QZ7_ZOOMED("initialize_national_tile_surface", national_tile_surface, "national_tile_sprites.bmp",
                   "national_tile_sprites_zoom.bmp", &W::national_tile_sprite_array, tile_size),
        Spec{"initialize_unit_surface", &W::unit_surface, "unit_sprites_3d.bmp", "unit_sprites_3d_zoom.bmp",
             "unit_sprites_military.bmp", "unit_sprites_military_zoom.bmp", &W::unit_sprite_array, unit_size,
             true, &W::unit_mirrored_surface, &W::initialize_unit_mirrored_surface, true},
        Spec{"initialize_unit_zoomless_surface", &W::unit_zoomless_surface, "unit_sprites_3d.bmp", nullptr,
             "unit_sprites_military.bmp", nullptr, &W::unit_zoomless_sprite_array, fixed<77, 71>, true,
             &W::unit_zoomless_mirrored_surface, &W::initialize_unit_zoomless_mirrored_surface, false},
        QZ7_ZOOMED("initialize_unit_mirrored_surface", unit_mirrored_surface, "unit_sprites_3d_mirrored.bmp",
                   "unit_sprites_3d_mirrored_zoom.bmp", nullptr, nullptr),
        QZ7_PLAIN("initialize_unit_zoomless_mirrored_surface", unit_zoomless_mirrored_surface,
                  "unit_sprites_3d_mirrored.bmp", nullptr, nullptr),
        QZ7_PLAIN("initialize_river_surface", river_surface, "river_sprites.bmp", &W::river_sprite_array,
                  (fixed<128, 64>)),
        QZ7_PLAIN("initialize_terrain_surface", terrain_surface, "terrain_sprites.bmp", &W::terrain_sprite_array,
                  (fixed<128, 64>)),
        QZ7_PLAIN("initialize_road_surface", road_surface, "road_sprites.bmp", &W::road_sprite_array,
                  (fixed<128, 64>)),
        QZ7_PLAIN("initialize_rail_surface", rail_surface, "rail_sprites.bmp", &W::rail_sprite_array,
                  (fixed<128, 64>)),
        QZ7_PLAIN("initialize_resource_surface", resource_surface, "resource_sprites.bmp",
                  &W::resource_sprite_array, (fixed<128, 77>)),
        QZ7_PLAIN("initialize_symbol_surface", symbol_surface, "symbol_sprites.bmp", &W::symbol_sprite_array,
                  (fixed<128, 64>)),
        QZ7_ZOOMED("initialize_light_tile_surface", light_tile_surface, "light_tile_sprites.bmp",
                   "light_tile_sprites_zoom.bmp", &W::light_tile_sprite_array, tile_size),
        QZ7_PLAIN("initialize_light_river_surface", light_river_surface, "light_river_sprites.bmp", nullptr,
                  nullptr),
        QZ7_PLAIN("initialize_light_terrain_surface", light_terrain_surface, "light_terrain_sprites.bmp", nullptr,
                  nullptr),
        QZ7_PLAIN("initialize_light_resource_surface", light_resource_surface, "light_resource_sprites.bmp",
                  nullptr, nullptr),
        QZ7_PLAIN("initialize_weather_border_surface", weather_border_surface, "weather_border_sprites.bmp",
                  &W::weather_border_sprite_array, (fixed<128, 64>)),
        QZ7_PLAIN("initialize_light_weather_border_surface", light_weather_border_surface,
                  "light_weather_border_sprites.bmp", nullptr, nullptr),
        QZ7_ZOOMED("initialize_weather_surface", weather_surface, "weather_sprites.bmp", "weather_sprites_zoom.bmp",
                   &W::weather_sprite_array, tile_size),
        QZ7_ZOOMED("initialize_light_weather_surface", light_weather_surface, "light_weather_sprites.bmp",
                   "light_weather_sprites_zoom.bmp", nullptr, nullptr),
        QZ7_PLAIN("initialize_storm_surface", storm_surface, "storm_sprites.bmp", &W::storm_sprite_array,
                  (fixed<128, 64>)),
        QZ7_PLAIN("initialize_border_surface", border_surface, "border_sprites.bmp", &W::border_sprite_array,
                  (fixed<128, 64>)),
        QZ7_PLAIN("initialize_resource_flag_surface", resource_flag_surface, "flag_sprites.bmp",
                  &W::resource_flag_sprite_array, (fixed<37, 36>)),
        Spec{"initialize_three_d_flag_surface", &W::three_d_flag_surface, "flag_sprites.bmp",
             "flag_sprites_zoom.bmp", nullptr, nullptr, &W::three_d_flag_sprite_array, flag_size, true,
             &W::three_d_flag_mirrored_surface, &W::initialize_three_d_flag_mirrored_surface, true},
        Spec{"initialize_three_d_flag_zoomless_surface", &W::three_d_flag_zoomless_surface, "flag_sprites.bmp",
             nullptr, nullptr, nullptr, &W::three_d_flag_zoomless_sprite_array, fixed<37, 36>, true, nullptr,
             &W::initialize_three_d_flag_mirrored_surface, false},
        QZ7_ZOOMED("initialize_three_d_flag_mirrored_surface", three_d_flag_mirrored_surface,
                   "flag_sprites_mirrored.bmp", "flag_sprites_mirrored_zoom.bmp", nullptr, nullptr),
        QZ7_ZOOMED("initialize_military_flag_surface", military_flag_surface, "military_flag_sprites.bmp",
                   "military_flag_sprites_zoom.bmp", &W::military_flag_sprite_array, military_flag_size),
        QZ7_PLAIN("initialize_military_flag_zoomless_surface", military_flag_zoomless_surface,
                  "military_flag_sprites.bmp", &W::military_flag_zoomless_sprite_array, (fixed<34, 22>)),
        QZ7_PLAIN("initialize_resource_strength_surface", resource_strength_surface,
                  "resource_strength_sprites.bmp", &W::resource_strength_sprite_array, (fixed<22, 23>)),
        QZ7_PLAIN("initialize_strength_surface", strength_surface, "strength_sprites.bmp",
                  &W::strength_sprite_array, (fixed<18, 17>)),
        QZ7_PLAIN("initialize_strength_values_surface", strength_values_surface, "strength_values_sprites.bmp",
                  &W::strength_values_sprite_array, (fixed<18, 17>)),
        QZ7_PLAIN("initialize_carrier_strength_surface", carrier_strength_surface, "carrier_strength_sprites.bmp",
                  &W::carrier_strength_sprite_array, (fixed<34, 19>)),
        QZ7_PLAIN("initialize_resource_level_surface", resource_level_surface, "resource_level_sprites.bmp",
                  &W::resource_level_sprite_array, (fixed<14, 12>)),
        QZ7_PLAIN("initialize_unit_level_surface", unit_level_surface, "unit_level_sprites.bmp",
                  &W::unit_level_sprite_array, (fixed<10, 9>)),
        QZ7_PLAIN("initialize_mode_surface", mode_surface, "mode_sprites.bmp", &W::mode_sprite_array,
                  (fixed<14, 12>)),
        QZ7_PLAIN("initialize_carrier_mode_surface", carrier_mode_surface, "carrier_mode_sprites.bmp",
                  &W::carrier_mode_sprite_array, (fixed<10, 9>)),
        QZ7_PLAIN("initialize_activation_surface", activation_surface, "activation_sprites.bmp",
                  &W::activation_sprite_array, (fixed<18, 21>)),
        QZ7_PLAIN("initialize_resource_silhouettes_surface", resource_silhouettes_surface,
                  "resource_silhouettes_sprites.bmp", &W::resource_silhouettes_sprite_array, (fixed<128, 77>)),
        QZ7_ZOOMED("initialize_unit_silhouettes_surface", unit_silhouettes_surface, "unit_silhouettes_sprites.bmp",
                   "unit_silhouettes_sprites_zoom.bmp", &W::unit_silhouettes_sprite_array, tile_size),
        QZ7_ZOOMED("initialize_counter_surface", counter_surface, "counter_sprites.bmp", "counter_sprites_zoom.bmp",
                   &W::counter_sprite_array, tile_size),
        QZ7_PLAIN("initialize_counter_zoomless_surface", counter_zoomless_surface, "counter_sprites.bmp",
                  &W::counter_zoomless_sprite_array, (fixed<128, 64>)),
        QZ7_PLAIN("initialize_selection_surface", selection_surface, "selection_sprites.bmp",
                  &W::selection_sprite_array, (fixed<128, 64>)),
        QZ7_PLAIN("initialize_zoom_selection_surface", zoom_selection_surface, "selection_sprites_zoom.bmp",
                  &W::zoom_selection_sprite_array, (fixed<96, 48>)),
        QZ7_ZOOMED("initialize_explosion_surface", explosion_surface, "explosion_sprites.bmp",
                   "explosion_sprites_zoom.bmp", &W::explosion_sprite_array, explosion_size),
        // One-pixel columns, 18 rows high: a column of each band of rows is a frame.
        QZ7_PLAIN("initialize_national_morale_surface", national_morale_surface, "national_morale_sprites.bmp",
                  &W::national_morale_sprite_array, (fixed<1, 18>)),
        // Drawn without a key: every pixel of a morale flag shows.
        Spec{"initialize_morale_flag_surface", &W::morale_flag_surface, "morale_flag_sprites.bmp", nullptr,
             nullptr, nullptr, &W::morale_flag_sprite_array, fixed<18, 10>, false},
    };
    return specs;
}

#undef QZ7_PLAIN
#undef QZ7_ZOOMED

// The surface is the key, so it may stand in one row only; a second row would never be found. A
// missing row throws before load_sprite_sheet starts, thus outside its own handling of failures,
// and the exception goes to the loader's caller.
const MainWindow::SheetSpec& MainWindow::sheet_spec(SurfaceRef MainWindow::*surface) {
    for (const SheetSpec& s : sheet_specs())
        if (s.surface == surface) return s;
    throw RuntimeFailure("No sheet for the surface");
}

// The style is settled first, then the zoom. The unit sheet in the military style gives
// unit_sprites_military_zoom.bmp at zoom 2 and unit_sprites_military.bmp at zoom 4. A row without
// military files keeps its usual ones in both styles.
std::string MainWindow::sheet_file(const SheetSpec& sheet) const {
    const bool military = !three_d_units && sheet.military_plain;
    const char* plain = military ? sheet.military_plain : sheet.plain;
    const char* zoomed = military ? sheet.military_zoomed : sheet.zoomed;
    return zoom == 0 || zoom == 4 || !zoomed ? plain : zoomed;
}

// Makes one surface in at most two attempts, the second in system memory. The old surface goes
// first, so after a failure to create the new one the attribute is empty and does not keep an
// outdated picture; the frames are replaced only once the new surface stands.
void MainWindow::load_sprite_sheet(const SheetSpec& sheet) {
    (this->*sheet.surface).reset();
    // In the military style the twin goes even where this row does not load it again, so no
    // mirrored sheet from an earlier style or zoom stays behind.
    if (!three_d_units && sheet.mirrored) (this->*sheet.mirrored).reset();
    SurfaceDesc desc = surface_desc(offscreen_surface_flags, 0, 0);
    const std::string name = sheet_file(sheet);
    // Runs only inside the attempts below, so a name without a bitmap is dealt with like other
    // failures of the sheet.
    auto path = [&] {
        const std::optional<std::string> relative = bitmap_path(name);
        if (!relative) throw RuntimeFailure("\"" + name + "\" is not among the bitmaps");
        return execution_path() + *relative;
    };
    // Tells the second attempt whether the size and key are real. Without it a sheet that was
    // never read would be tried as a surface of 0 by 0 with key 0.
    bool measured = false;
    plat::gfx::ColorRef key = 0;
    // Creates, keys and cuts from the size and corner colour measured before.
    auto finish = [&] {
        if (!dd) throw RuntimeFailure("No DirectDraw object");
        const SurfaceRef surface = dd->create_surface_from_file(path(), desc);
        this->*sheet.surface = surface;
        // Low and high end are the same, so exactly the corner colour is left out by keyed copies,
        // wherever in the sheet it occurs.
        if (sheet.keyed) surface->set_color_key(DDCKEY_SRCBLT, {key, key});
        if (sheet.frames) {
            const Size frame = sheet.frame_size(*this);
            this->*sheet.frames = SpriteArray::make(desc.width, desc.height, frame.cx, frame.cy);
        } else if (sheet.surface == &MainWindow::tile_outline_surface) {
            // The outline has no array: the whole file is one frame, as large as the file for the
            // present zoom.
            tile_outline_sprite = SpriteFrame{desc.width, desc.height, 0, 0};
        }
        // The chain ends after one step, since the rows of the mirrored sheets name no further
        // loader. The second loader has its own two attempts and its own failure handling.
        if (sheet.after && (three_d_units || !sheet.after_three_d_only)) (this->*sheet.after)();
    };
    try {
        const SheetMeasure m = measure_sheet(path());
        desc.width = m.width;
        desc.height = m.height;
        key = m.corner;
        measured = true;
        finish();
    } catch (...) {
        // Once more in system memory, from the measure of the first attempt; a sheet that could not
        // be found or read fails again.
        try {
            // Only the memory kind changes; size and key stay as measured. With acceleration on,
            // the first attempt was in system memory already, so this one repeats it.
            desc.caps = system_memory_caps;
            if (!measured) throw RuntimeFailure("\"" + name + "\" could not be read");
            finish();
        } catch (...) {
            handle_routine_failure(*this, sheet.routine, std::current_exception());
        }
    }
}

MainWindow::SheetMeasure MainWindow::measure_sheet(const std::string& path) {
    // The header and the corner pixel are enough: the surface reads the picture itself.
    const plat::gfx::BmpMeasure m = plat::gfx::measure_bmp_file(path);
    // Drops the top byte, so 0xFF00FF00 becomes 0x0000FF00 and the key is a bare 24-bit colour.
    return {m.width, m.height, m.corner & 0xFFFFFFu};
}

#define QZ7_SHEET_ROUTINE(name) \
    void MainWindow::initialize_##name##_surface() { load_sprite_sheet(sheet_spec(&MainWindow::name##_surface)); }

// Each name needs a row in the table. The compiler checks only that the members exist; a missing
// row shows as a throw when the loader runs.
QZ7_SHEET_ROUTINE(tile_outline)
QZ7_SHEET_ROUTINE(tile)
QZ7_SHEET_ROUTINE(national_tile)
QZ7_SHEET_ROUTINE(unit)
QZ7_SHEET_ROUTINE(unit_zoomless)
QZ7_SHEET_ROUTINE(unit_mirrored)
QZ7_SHEET_ROUTINE(unit_zoomless_mirrored)
QZ7_SHEET_ROUTINE(river)
QZ7_SHEET_ROUTINE(terrain)
QZ7_SHEET_ROUTINE(road)
QZ7_SHEET_ROUTINE(rail)
QZ7_SHEET_ROUTINE(resource)
QZ7_SHEET_ROUTINE(symbol)
QZ7_SHEET_ROUTINE(light_tile)
QZ7_SHEET_ROUTINE(light_river)
QZ7_SHEET_ROUTINE(light_terrain)
QZ7_SHEET_ROUTINE(light_resource)
QZ7_SHEET_ROUTINE(weather_border)
QZ7_SHEET_ROUTINE(light_weather_border)
QZ7_SHEET_ROUTINE(weather)
QZ7_SHEET_ROUTINE(light_weather)
QZ7_SHEET_ROUTINE(storm)
QZ7_SHEET_ROUTINE(border)
QZ7_SHEET_ROUTINE(resource_flag)
QZ7_SHEET_ROUTINE(three_d_flag)
QZ7_SHEET_ROUTINE(three_d_flag_zoomless)
QZ7_SHEET_ROUTINE(three_d_flag_mirrored)
QZ7_SHEET_ROUTINE(military_flag)
QZ7_SHEET_ROUTINE(military_flag_zoomless)
QZ7_SHEET_ROUTINE(resource_strength)
QZ7_SHEET_ROUTINE(strength)
QZ7_SHEET_ROUTINE(strength_values)
QZ7_SHEET_ROUTINE(carrier_strength)
QZ7_SHEET_ROUTINE(resource_level)
QZ7_SHEET_ROUTINE(unit_level)
QZ7_SHEET_ROUTINE(mode)
QZ7_SHEET_ROUTINE(carrier_mode)
QZ7_SHEET_ROUTINE(activation)
QZ7_SHEET_ROUTINE(resource_silhouettes)
QZ7_SHEET_ROUTINE(unit_silhouettes)
QZ7_SHEET_ROUTINE(counter)
QZ7_SHEET_ROUTINE(counter_zoomless)
QZ7_SHEET_ROUTINE(selection)
QZ7_SHEET_ROUTINE(zoom_selection)
QZ7_SHEET_ROUTINE(explosion)
QZ7_SHEET_ROUTINE(national_morale)
QZ7_SHEET_ROUTINE(morale_flag)

#undef QZ7_SHEET_ROUTINE

void MainWindow::refresh_surfaces() try {
    // The three mirrored sheets have no call in this list, because the unit and flag loaders bring
    // them in. The DirectDraw object must exist before the first call, or the sheet fails both
    // attempts and ends at the failure handler.
    initialize_tile_outline_surface();
    initialize_tile_surface();
    initialize_national_tile_surface();
    // Only in the three-dimensional style does this load the mirrored units as well; the zoomless
    // loader after it loads its own mirrored sheet in both styles.
    initialize_unit_surface();
    initialize_unit_zoomless_surface();
    initialize_river_surface();
    initialize_terrain_surface();
    initialize_road_surface();
    initialize_rail_surface();
    initialize_resource_surface();
    initialize_symbol_surface();
    initialize_light_tile_surface();
    // This sheet and the light terrain and resource sheets bring no frames; they are drawn with
    // those of their plain twins, so the files must share one layout.
    initialize_light_river_surface();
    initialize_light_terrain_surface();
    initialize_light_resource_surface();
    initialize_weather_border_surface();
    initialize_light_weather_border_surface();
    initialize_weather_surface();
    initialize_light_weather_surface();
    initialize_storm_surface();
    initialize_border_surface();
    initialize_resource_flag_surface();
    // In the military style this releases the mirrored flags without loading them, and the
    // zoomless loader next brings them back in both styles. With the two calls swapped, that style
    // would end up without mirrored flags.
    initialize_three_d_flag_surface();
    initialize_three_d_flag_zoomless_surface();
    initialize_military_flag_surface();
    initialize_military_flag_zoomless_surface();
    initialize_resource_strength_surface();
    initialize_strength_surface();
    initialize_strength_values_surface();
    initialize_carrier_strength_surface();
    initialize_resource_level_surface();
    initialize_unit_level_surface();
    initialize_mode_surface();
    initialize_carrier_mode_surface();
    initialize_activation_surface();
    initialize_resource_silhouettes_surface();
    initialize_unit_silhouettes_surface();
    // The same picture goes into two surfaces: this one follows the zoom and tile size, while the
    // zoomless one is cut into 128 by 64 from the full-size file at every zoom.
    initialize_counter_surface();
    initialize_counter_zoomless_surface();
    initialize_selection_surface();
    initialize_zoom_selection_surface();
    initialize_explosion_surface();
    initialize_national_morale_surface();
    initialize_morale_flag_surface();
}
QZ7_WINDOW_GUARD("refresh_surfaces")

}  // namespace qz7
