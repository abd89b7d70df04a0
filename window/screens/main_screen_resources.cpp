// The pictures and buffers of the main screen, the splash images and the credits, and their release.
#include "app/failure_handling.h"
#include "app/main_window.h"
#include "engine/core/failure.h"
#include "app/platform_bridge.h"
#include "platform/gfx/bitmap.h"

namespace qz7 {
namespace {

using namespace plat::gfx;

// Both button sheets are cut into cells of this size, so a replacement picture has to keep the
// same grid.
constexpr int kButtonWidth = 219;
constexpr int kButtonHeight = 40;

}  // namespace

namespace {

// Looks the name up in the window's interface path list and throws RuntimeFailure if it is absent.
// The two parts are joined without a separator, so root must already end with one.
std::string interface_file(const MainWindow& window, std::string_view name, const std::string& root) {
    const std::optional<std::string> entry = window.interface_path(name);
    if (!entry) throw RuntimeFailure(std::string(name) + " is not in the interface path list");
    return root + *entry;
}

// Pairs a memory device context with the bitmap selected into it. The callers keep both references
// in the window's members.
struct SheetObjects {
    DcRef dc;
    BitmapRef bitmap;
};

SheetObjects load_sheet(const Dc& client, const std::string& path) {
    SheetObjects s;
    s.bitmap = load_compatible_bitmap(client, path);
    s.dc = create_compatible_dc(&client);
    // As in GDI, a new memory device context has no usable drawing area until a bitmap is selected
    // into it, so this step must come before any copying from the sheet.
    s.dc->select(s.bitmap);
    return s;
}

SheetObjects make_buffer(const Dc& client, int width, int height) {
    SheetObjects s;
    // The bitmap is made to match the client device context rather than the new memory one, which
    // in GDI would give a monochrome bitmap.
    s.bitmap = create_compatible_bitmap(client, width, height);
    s.dc = create_compatible_dc(&client);
    s.dc->select(s.bitmap);
    return s;
}

}  // namespace

void MainWindow::initialize_client_buffer_dc() try {
    // The old context is let go before the bitmap that is selected into it. The other initialisers
    // that own such a pair keep the same order.
    client_buffer_dc.reset();
    client_buffer_bitmap.reset();
    SheetObjects b = make_buffer(*client_dc, main_window_width, main_window_height);
    client_buffer_dc = b.dc;
    client_buffer_bitmap = b.bitmap;
}
QZ7_WINDOW_GUARD("initialize_client_buffer_dc")

void MainWindow::recreate_gdip_graphics() try {
    // The graphics object is built on the current client_buffer_dc, so this has to run after
    // initialize_client_buffer_dc, and again whenever that buffer is replaced.
    client_buffer_gdip.reset();
    client_buffer_gdip = std::make_unique<plat::gdip::Graphics>(*client_buffer_dc);
}
QZ7_WINDOW_GUARD("recreate_gdip_graphics")

void MainWindow::initialize_main_menu_buttons_dc() try {
    // The old sheet is dropped before the new one is looked up, so a failed lookup leaves these
    // members empty. start_game_from_saved calls this again once the campaign's files have been
    // chosen.
    main_menu_buttons_dc.reset();
    main_menu_buttons_bitmap.reset();
    SheetObjects s = load_sheet(*client_dc, interface_file(*this, "menu_buttons.bmp", execution_path()));
    main_menu_buttons_dc = s.dc;
    main_menu_buttons_bitmap = s.bitmap;
    main_menu_buttons_sprite_array =
        SpriteArray::make(s.bitmap->width(), s.bitmap->height(), kButtonWidth, kButtonHeight);
}
QZ7_WINDOW_GUARD("initialize_main_menu_buttons_dc")

void MainWindow::initialize_main_screen_buttons_dc() try {
    main_screen_buttons_dc.reset();
    main_screen_buttons_bitmap.reset();
    SheetObjects s = load_sheet(*client_dc, interface_file(*this, "main_screen_buttons.bmp", execution_path()));
    main_screen_buttons_dc = s.dc;
    main_screen_buttons_bitmap = s.bitmap;
    main_screen_buttons_sprite_array =
        SpriteArray::make(s.bitmap->width(), s.bitmap->height(), kButtonWidth, kButtonHeight);
}
QZ7_WINDOW_GUARD("initialize_main_screen_buttons_dc")

void MainWindow::initialize_debug_list_buffer_dc() try {
    debug_list_buffer_dc.reset();
    debug_list_buffer_bitmap.reset();
    // The buffer is exactly as large as the list's rectangle, and the paint methods copy that
    // whole rectangle to its origin. If the rectangle changes size, the buffer has to be rebuilt.
    const Rect r = debug_list_rect();
    SheetObjects b = make_buffer(*client_dc, r.width(), r.height());
    debug_list_buffer_dc = b.dc;
    debug_list_buffer_bitmap = b.bitmap;
}
QZ7_WINDOW_GUARD("initialize_debug_list_buffer_dc")

void MainWindow::initialize_credits_buffer_dc() try {
    credits_buffer_dc.reset();
    credits_buffer_bitmap.reset();
    // The size must match credits_rect, because on_paint copies that width and height from the
    // buffer's origin.
    const Rect r = credits_rect();
    SheetObjects b = make_buffer(*client_dc, r.width(), r.height());
    credits_buffer_dc = b.dc;
    credits_buffer_bitmap = b.bitmap;
}
QZ7_WINDOW_GUARD("initialize_credits_buffer_dc")

void MainWindow::initialize_splash_1_image() try {
    splash_1_image.reset();
    splash_1_image = plat::gdip::Image::from_file(interface_file(*this, "splash_1.jpg", execution_path()));
}
QZ7_WINDOW_GUARD("initialize_splash_1_image")

void MainWindow::initialize_splash_2_image() try {
    splash_2_image.reset();
    splash_2_image = plat::gdip::Image::from_file(interface_file(*this, "splash_2.jpg", execution_path()));
}
QZ7_WINDOW_GUARD("initialize_splash_2_image")

void MainWindow::initialize_splash_image(const std::optional<std::string>& folder) try {
    // Resetting first keeps an earlier campaign's picture from staying on. With no folder, or no
    // such file in it, the image remains null. The folder must end with a separator.
    splash_image.reset();
    if (folder && platform().exists(*folder + "Interface\\splash.bmp"))
        load_campaign_picture(*this, "initialize_splash_image", [&] {
            splash_image = plat::gdip::Image::from_file(*folder + "Interface\\splash.bmp");
        });
}
QZ7_WINDOW_GUARD("initialize_splash_image")

void MainWindow::initialize_main_screen_image() try {
    main_screen_image.reset();
    main_screen_image = plat::gdip::Image::from_file(interface_file(*this, "main_screen.bmp", execution_path()));
}
QZ7_WINDOW_GUARD("initialize_main_screen_image")

void MainWindow::initialize_small_popup_message_bitmap() try {
    small_popup_message_bitmap.reset();
    small_popup_message_bitmap =
        load_compatible_bitmap(*client_dc, interface_file(*this, "small_popup_message.bmp", execution_path()));
}
QZ7_WINDOW_GUARD("initialize_small_popup_message_bitmap")

void MainWindow::initialize_tool_logo_bitmap() try {
    tool_logo_bitmap.reset();
    // The tool logo's name comes from entry 77 of the support file list, so reordering that list
    // changes which picture is loaded. The folder part is cut off because interface_file searches
    // by name.
    const std::string name = last_path_component(support_file_list()[77]);
    tool_logo_bitmap = load_compatible_bitmap(*client_dc, interface_file(*this, name, execution_path()));
}
QZ7_WINDOW_GUARD("initialize_tool_logo_bitmap")

void MainWindow::initialize_credits_image() try {
    credits_image.reset();
    credits_image = plat::gdip::Image::from_file(interface_file(*this, "credits.bmp", execution_path()));
}
QZ7_WINDOW_GUARD("initialize_credits_image")

void MainWindow::initialize_demo_splash_bitmap() try {
    demo_splash_bitmap.reset();
    // This path is built directly and does not go through the interface path list, unlike the
    // other fixed pictures here.
    demo_splash_bitmap = load_compatible_bitmap(*client_dc, execution_path() + "Interface\\demo_splash.bmp");
}
QZ7_WINDOW_GUARD("initialize_demo_splash_bitmap")

void MainWindow::release_auxiliary_surfaces() {
    // Contexts are released before the bitmaps selected into them. The client buffer is left
    // alone, and on_paint skips missing pictures, but the debug list buffer must be made again
    // before the main screen or an opening splash is painted.
    main_menu_buttons_dc.reset();
    main_screen_buttons_dc.reset();
    debug_list_buffer_dc.reset();
    credits_buffer_dc.reset();
    splash_image.reset();
    splash_1_image.reset();
    splash_2_image.reset();
    main_screen_image.reset();
    main_menu_buttons_bitmap.reset();
    main_screen_buttons_bitmap.reset();
    small_popup_message_bitmap.reset();
    tool_logo_bitmap.reset();
    credits_image.reset();
    trailer_bitmap.reset();
    demo_splash_bitmap.reset();
    debug_list_buffer_bitmap.reset();
    credits_buffer_bitmap.reset();
}

}  // namespace qz7
