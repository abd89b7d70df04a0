#include "tools/assetgen/interface_art.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "tools/assetgen/flags.h"
#include "tools/assetgen/map_sheets.h"

namespace qz7::assetgen {

namespace {

// The reports' resource icons, one small picture a kind so that the bars under them need no key:
// port, oil, mine, village, city, capital, trench line, fortress (their frames in that order). Drawn in
// gold on the tile's dark ground, clear of the bars' own colours.
void paint_resource_icon(Bitmap& c, int frame) {
    const ColorRef ink = gold, roof = rgb(190, 120, 70);
    const auto house = [&](int x, int y, int w, int h) {
        fill_rect(c, x, y, w, h, ink);
        fill_triangle(c, x - 1, y, x + w, y, x + w / 2, y - w / 2 - 1, roof);
    };
    switch (frame) {
        case 1:  // an anchor
            fill_circle(c, 15, 6, 3, ink);
            fill_circle(c, 15, 6, 1, rgb(70, 70, 60));
            draw_line(c, 15, 9, 15, 25, ink, 2);
            draw_line(c, 10, 12, 20, 12, ink, 2);
            draw_line(c, 6, 19, 11, 25, ink, 2);
            draw_line(c, 11, 25, 19, 25, ink, 2);
            draw_line(c, 19, 25, 24, 19, ink, 2);
            break;
        case 2:  // a derrick over its well
            draw_line(c, 15, 3, 8, 27, ink, 2);
            draw_line(c, 15, 3, 22, 27, ink, 2);
            draw_line(c, 11, 16, 19, 16, ink, 1);
            draw_line(c, 10, 21, 20, 21, ink, 1);
            draw_line(c, 12, 11, 18, 11, ink, 1);
            fill_rect(c, 5, 27, 21, 2, ink);
            break;
        case 3:  // a pit's headframe and wheel
            draw_line(c, 8, 27, 15, 9, ink, 2);
            draw_line(c, 22, 27, 15, 9, ink, 2);
            fill_circle(c, 15, 8, 5, ink);
            fill_circle(c, 15, 8, 3, rgb(70, 70, 60));
            draw_line(c, 15, 8, 15, 27, ink, 1);
            fill_rect(c, 5, 27, 21, 2, ink);
            break;
        case 4: house(10, 16, 11, 10); break;
        case 5:
        case 6:
            house(3, 17, 8, 10);
            house(12, 12, 8, 15);
            house(21, 17, 8, 10);
            if (frame == 6) fill_circle(c, 16, 4, 2, rgb(240, 210, 90));
            break;
        case 7:  // a zig-zag trench
            for (int i = 0; i < 6; ++i) draw_line(c, 3 + 4 * i, i % 2 ? 19 : 13, 7 + 4 * i, i % 2 ? 13 : 19, ink, 2);
            break;
        default:  // a fortress wall with its battlements
            fill_rect(c, 5, 14, 21, 12, ink);
            for (int i = 0; i < 4; ++i) fill_rect(c, 5 + 6 * i, 9, 3, 5, ink);
            fill_rect(c, 13, 19, 5, 7, rgb(70, 70, 60));
            break;
    }
}

// The reinforce dialogs' max button, 100 x 36: raised in the skin, sunken while it is pressed.
Bitmap max_button(ColorRef face, bool pressed) {
    Bitmap b(100, 36);
    bevel_rect(b, 0, 0, 100, 36, face, pressed);
    draw_text_centered(b, pressed ? 1 : 0, pressed ? 1 : 0, 100, 36, "Max", white, 2, black);
    return b;
}

// The reinforce dialogs' panel above their buttons, and the max button beside the arrow pair, whose
// column starts 29 pixels in and is 20 wide, on the arrows' row.
void reinforce_inlay(Bitmap& b, SkinSet set, int arrows_top) {
    bevel_rect(b, 16, 36, b.width() - 32, arrows_top - 5 - 6 - 36, shade(skin_face(set), 75), true, 1);
    b.copy_from(max_button(skin_face(set), false), 29 + 20 + 4, arrows_top);
}

SkinSpec skin(std::string name, int w, int h, std::string title, std::vector<SkinButton> buttons = {},
              std::function<void(Bitmap&, SkinSet)> inlay = {}) {
    return SkinSpec{std::move(name), w, h, std::move(title), std::move(buttons), std::move(inlay)};
}

// Buttons are small (100 x 36) frames unless noted; rectangles are relative to the skin's corner and
// follow the dialogs' own layout offsets.
SkinButton small_button(int x, int y) {
    return {x, y, 100, 36};
}
// A large button centred on the skin is one pixel narrower: its rectangle runs from 109 left of the
// centre to 109 right of it.
SkinButton menu_button(int x, int y, int w = 219) {
    return {x, y, w, 40};
}
// The row of three large buttons centred on a skin w wide: 343 and 109 pixels left of its centre and 124
// right of it.
std::vector<SkinButton> three_menu_buttons(int w, int y) {
    return {menu_button(w / 2 - 343, y), menu_button(w / 2 - 109, y, 218), menu_button(w / 2 + 124, y)};
}

void settings_inlay(Bitmap& b, SkinSet set);
void advanced_inlay(Bitmap& b, SkinSet set);
void script_inlay(Bitmap& b, SkinSet set);
void diplomacy_inlay(Bitmap& b, SkinSet set);
void reports_inlay(Bitmap& b, SkinSet set);
void mpps_inlay(Bitmap& b, SkinSet set);
void losses_inlay(Bitmap& b, SkinSet set);
void units_inlay(Bitmap& b, SkinSet set);
void honours_inlay(Bitmap& b, SkinSet set);
void choose_side_inlay(Bitmap& b, SkinSet set, bool network);
void map_inlay(Bitmap& b, SkinSet set);

std::vector<SkinSpec> make_skins() {
    std::vector<SkinSpec> v;
    const int message_widths[3] = {420, 520, 760};
    for (int i = 0; i < 3; ++i) {
        const int w = message_widths[i];
        const std::string n = std::to_string(i + 1);
        v.push_back(skin("okay_message_dialog_" + n + ".bmp", w, 190, "", {small_button(w / 2 - 50, 123)}));
        v.push_back(skin("yes_no_message_dialog_" + n + ".bmp", w, 190, "",
                         {small_button(w / 2 - 110, 123), small_button(w / 2 + 10, 123)}));
    }
    v.push_back(skin("okay_cancel_message_dialog.bmp", 500, 300, "Message"));
    v.push_back(skin("rename_dialog.bmp", 420, 150, "Rename Unit",
                     {small_button(100, 150 - 58), small_button(220, 150 - 58)}));
    for (int m = 1; m <= 8; ++m)
        v.push_back(skin("decision_" + std::to_string(m) + "_dialog.bmp", 880, 560, "Decision",
                         {small_button(330, 560 - 67), small_button(450, 560 - 67)}));
    // The message panel is a band; with a picture the frame hangs under it and the picture sits 8
    // pixels below the frame's top.
    v.push_back(skin("splash_message_dialog.bmp", 620, 90, ""));
    v.push_back(skin("splash_media_dialog.bmp", 620, 440, ""));
    // Wide enough for the longest header a summary writes between its two flags ("United Kingdom and
    // minors collect 9999") and for an event's one line.
    constexpr int summary_width = 680;
    v.push_back(skin("splash_summary_dialog_top.bmp", summary_width, 64, "Turn Summary"));
    for (int a = 1; a <= 4; ++a)
        v.push_back(skin("splash_summary_dialog_top_alt_" + std::to_string(a) + ".bmp", summary_width, 64,
                         "Turn Summary"));
    // One strip a line: the MPP summary writes its lines 22 pixels apart.
    v.push_back(skin("splash_summary_dialog_middle.bmp", summary_width, 22, ""));
    v.push_back(skin("splash_summary_dialog_bottom.bmp", summary_width, 32, ""));
    v.push_back(skin("splash_summary_dialog_spacer.bmp", 400, 6, ""));
    // Tall enough that the research level texts end above the buttons' row, and wide enough that the
    // available MPP and the properties' values, which run to 445 pixels right of the centre, end
    // clear of the panel's frame.
    v.push_back(skin("purchase_unit_dialog.bmp", 960, 740, "Purchase Units", three_menu_buttons(960, 740 - 68)));
    v.push_back(skin("new_units_dialog.bmp", 440, 500, "New Units",
                     {small_button(110, 500 - 58), small_button(230, 500 - 58)}));
    // The two buttons stand one above the other at the right, over and beside the arrow pair.
    // The skin holds the max button's unpressed look right of the arrow pair; the dialog draws only
    // its pressed one (a single 100 x 36 picture), and writes the points line right of it.
    v.push_back(skin("reinforce_unit_dialog.bmp", 420, 260, "Reinforce",
                     {small_button(300, 139 - 71), small_button(300, 139 - 5)},
                     [](Bitmap& b, SkinSet set) { reinforce_inlay(b, set, 139); }));
    v.push_back(skin("elite_reinforcements_dialog.bmp", 420, 260, "Elite Reinforcements",
                     {small_button(303, 136 - 71), small_button(303, 136 - 5)},
                     [](Bitmap& b, SkinSet set) { reinforce_inlay(b, set, 136); }));
    v.push_back(skin("upgrade_dialog.bmp", 900, 420, "Upgrade",
                     {small_button(345, 420 - 58), small_button(455, 420 - 58)}));
    v.push_back(skin("production_dialog.bmp", 860, 700, "Production Queue", {small_button(380, 700 - 58)}));
    v.push_back(skin("properties_dialog_1.bmp", 900, 420, "Properties",
                     {small_button(340, 420 - 58), small_button(460, 420 - 58)}));
    v.push_back(skin("properties_dialog_2.bmp", 900, 420, "Properties", {small_button(400, 420 - 58)}));
    v.push_back(skin("map_dialog.bmp", 1022, 712, "", three_menu_buttons(1022, 712 - 107)));
    v.push_back(
        skin("fortify_dialog.bmp", 460, 230, "Fortify", {small_button(340, 85), small_button(340, 154)}));
    v.push_back(
        skin("entrench_dialog.bmp", 460, 230, "Entrench", {small_button(340, 85), small_button(340, 154)}));
    v.push_back(
        skin("research_table_dialog.bmp", 780, 740, "Research Levels", {small_button(340, 740 - 66)}));
    v.push_back(skin("research_dialog.bmp", 760, 600, "Research",
                     {menu_button(380 - 234, 600 - 76), menu_button(380 + 15, 600 - 76)}));
    v.push_back(skin("diplomacy_dialog.bmp", 800, 720, "Diplomacy", {menu_button(400 - 109, 720 - 65, 218)},
                     diplomacy_inlay));
    v.push_back(skin("reports_dialog.bmp", 1000, 580, "Reports",
                     {menu_button(500 - 234, 580 - 88), menu_button(500 + 15, 580 - 88)}, reports_inlay));
    v.push_back(skin("war_map_dialog.bmp", 1022, 766, "", {}, map_inlay));
    v.push_back(skin("convoy_map_dialog.bmp", 1022, 766, "", {}, map_inlay));
    v.push_back(skin("mpps_dialog.bmp", 1000, 740, "Production Statistics", {small_button(510, 740 - 58)},
                     mpps_inlay));
    v.push_back(skin("losses_dialog.bmp", 990, 600, "Losses",
                     {menu_button(750, 524), menu_button(750, 370), menu_button(750, 448)}, losses_inlay));
    v.push_back(skin("units_dialog.bmp", 840, 650, "Units Lost", {small_button(370, 650 - 58)}, units_inlay));
    v.push_back(
        skin("honours_dialog.bmp", 400, 450, "Honours", {small_button(150, 450 - 58)}, honours_inlay));
    v.push_back(skin("select_campaign_dialog.bmp", 1000, 600, "Select Campaign", three_menu_buttons(1000, 600 - 88)));
    // Tall enough that the counter styles' labels end above the buttons' row.
    v.push_back(skin("options_dialog_1.bmp", 900, 560, "Options",
                     {menu_button(216, 560 - 88), menu_button(465, 560 - 88)}));
    v.push_back(skin("options_dialog_2.bmp", 900, 560, "Options",
                     {menu_button(12, 560 - 88), menu_button(231, 560 - 88), menu_button(450, 560 - 88),
                      menu_button(669, 560 - 88)}));
    v.push_back(skin("advanced_dialog.bmp", 560, 480, "Advanced Options",
                     {menu_button(51, 480 - 85), menu_button(290, 480 - 85)}, advanced_inlay));
    v.push_back(
        skin("settings_dialog.bmp", 560, 520, "Settings", {menu_button(171, 520 - 87, 218)}, settings_inlay));
    v.push_back(skin("script_dialog.bmp", 860, 600, "Event Scripts", {menu_button(321, 600 - 80, 218)},
                     script_inlay));
    v.push_back(skin("choose_side_dialog.bmp", 500, 360, "Choose Side",
                     {small_button(80, 152), small_button(313, 152)},
                     [](Bitmap& b, SkinSet set) { choose_side_inlay(b, set, false); }));
    v.push_back(skin("network_choose_side_dialog.bmp", 500, 360, "Choose Side",
                     {small_button(80, 152), small_button(313, 152)},
                     [](Bitmap& b, SkinSet set) { choose_side_inlay(b, set, true); }));
    // The name prompt of a save, wide enough for a long name, and the list of the saved games, laid
    // out as the campaign list.
    v.push_back(skin("saved_game_dialog_1.bmp", 560, 160, "Save Game",
                     {small_button(170, 160 - 58), small_button(290, 160 - 58)}));
    v.push_back(skin("saved_game_dialog_2.bmp", 1000, 600, "Load Game",
                     {menu_button(500 - 234, 600 - 88), menu_button(500 + 15, 600 - 88)}));
    for (const char* n : {"multiplayer_dialog.bmp", "network_server_dialog.bmp", "network_client_dialog.bmp",
                          "saved_game_dialog_3.bmp"})
        v.push_back(skin(n, 500, 300, ""));
    return v;
}

Bitmap button_sheet(int fw, int fh, int frames_per_look, std::string_view caption, ColorRef face) {
    Bitmap b(fw * 4, fh * frames_per_look, key_color);
    for (int row = 0; row < frames_per_look; ++row)
        for (int state = 1; state <= 4; ++state) {
            const int x = (state - 1) * fw, y = row * fh;
            const ColorRef f = state == 2 ? lighten(face, 20) : (state == 4 ? mix(face, rgb(128, 128, 128), 70) : face);
            bevel_rect(b, x, y, fw, fh, f, state == 3);
            if (!caption.empty())
                draw_text_centered(b, x + (state == 3 ? 1 : 0), y + (state == 3 ? 1 : 0), fw, fh, caption,
                                   state == 4 ? rgb(170, 170, 170) : white, 2, black);
        }
    return b;
}

Bitmap framed_panel(int w, int h, SkinSet set) {
    Bitmap b(w, h);
    const ColorRef face = skin_face(set);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.set_pixel(x, y, noise(7, x / 2, y / 2) < 50 ? shade(face, 94) : face);
    bevel_rect(b, 0, 0, w, 3, skin_accent(set));
    frame_rect(b, 0, 0, w, h, shade(face, 40), 2);
    frame_rect(b, 3, 3, w - 6, h - 6, skin_accent(set), 1);
    return b;
}

// A sheet the game copies opaque (flags, resource icons) is built without the colour key, so that no
// key pixel, not even the corner that marks a keyed sheet, can reach the screen.
Bitmap sprite_row(int fw, int fh, int cols, int frames, const std::function<void(Bitmap&, int)>& paint,
                  bool keyed = false) {
    SheetSpec shape;
    shape.name = "interface";
    shape.keyed = keyed;
    shape.frame_width = fw;
    shape.frame_height = fh;
    shape.columns = cols;
    shape.frames = frames;
    shape.paint = paint;
    return build_sheet(shape);
}

// The sheets drawn around their colour key: highlight frames, medals, combat indicators, unit figures.
Bitmap keyed_sprite_row(int fw, int fh, int cols, int frames, const std::function<void(Bitmap&, int)>& paint) {
    return sprite_row(fw, fh, cols, frames, paint, true);
}

enum class ArrowState { rest, pressed, idle };

// One arrow of a pair, `hh` high from y0: idle arrows (that cannot act) are grey and flat.
void paint_arrow(Bitmap& b, int x0, int y0, int w, int hh, bool up, ArrowState look, SkinSet set) {
    const ColorRef face = skin_face(set);
    const ColorRef fill = look == ArrowState::pressed ? shade(face, 80) : look == ArrowState::idle ? shade(face, 60) : face;
    bevel_rect(b, x0, y0, w, hh, fill, look == ArrowState::pressed);
    const ColorRef mark = look == ArrowState::idle ? rgb(120, 120, 120) : skin_accent(set);
    const int cx = x0 + w / 2, cy = y0 + hh / 2;
    if (up)
        fill_triangle(b, cx, cy - 4, cx - 5, cy + 3, cx + 5, cy + 3, mark);
    else
        fill_triangle(b, cx, cy + 4, cx - 5, cy - 3, cx + 5, cy - 3, mark);
}

// A pair of arrows, the upper one over the lower one, each half the pair's height.
Bitmap arrow_pair(int w, int h, ArrowState upper, ArrowState lower, SkinSet set) {
    Bitmap b(w, h);
    paint_arrow(b, 0, 0, w, h / 2, true, upper, set);
    paint_arrow(b, 0, h / 2, w, h - h / 2, false, lower, set);
    return b;
}

// One arrow alone: the pressed image drawn over its half of a pair, or a list's own arrow.
Bitmap single_arrow(int w, int h, bool up, ArrowState look, SkinSet set) {
    Bitmap b(w, h);
    paint_arrow(b, 0, 0, w, h, up, look, set);
    return b;
}

// A sunken box that a list draws its rows into.
void list_well(Bitmap& b, int left, int top, int right, int bottom, SkinSet set) {
    bevel_rect(b, left, top, right - left, bottom - top, shade(skin_face(set), 70), true, 1);
}

void settings_inlay(Bitmap& b, SkinSet set) {
    draw_text(b, 196, 76, "Window size", skin_accent(set));
    list_well(b, 192, 93, 308, 198, set);
    paint_arrow(b, 322, 82, 31, 20, true, ArrowState::rest, set);
    paint_arrow(b, 322, 190, 31, 20, false, ArrowState::rest, set);
    bevel_rect(b, 136, 255, 288, 155, shade(skin_face(set), 75), true, 1);
}

void advanced_inlay(Bitmap& b, SkinSet set) {
    bevel_rect(b, 28, 92, 504, 140, shade(skin_face(set), 75), true, 1);
    bevel_rect(b, 28, 285, 504, 64, shade(skin_face(set), 75), true, 1);
}

void script_inlay(Bitmap& b, SkinSet set) {
    list_well(b, 25, 73, 183, 494, set);
    list_well(b, 231, 73, 796, 494, set);
    for (int y : {69, 479}) {
        paint_arrow(b, 188, y, 31, 20, y == 69, ArrowState::rest, set);
        paint_arrow(b, 797, y, 31, 20, y == 69, ArrowState::rest, set);
    }
}

// The country list, the investor's figures and the target's status; the target's lower arrow is
// painted idle, for the dialog draws only the upper half of the pair while it cannot act.
void diplomacy_inlay(Bitmap& b, SkinSet set) {
    list_well(b, 24, 138, 230, 640, set);
    bevel_rect(b, 580, 62, 216, 46, shade(skin_face(set), 75), true, 1);
    bevel_rect(b, 244, 134, 552, 280, shade(skin_face(set), 75), true, 1);
    paint_arrow(b, 310, 272, 20, 16, false, ArrowState::idle, set);
}

// The resource graph on a dark well, the unit graphs on a pale one that their black figures read on.
void reports_inlay(Bitmap& b, SkinSet set) {
    list_well(b, 16, 125, 280, 448, set);
    bevel_rect(b, 290, 60, 694, 420, rgb(214, 208, 190), true, 1);
}

// The statistics write black on pale panels; the honours are white on a dark well.
constexpr ColorRef statistics_paper = rgb(214, 208, 190);

void mpps_inlay(Bitmap& b, SkinSet set) {
    list_well(b, 25, 139, 156, 141, set);
    bevel_rect(b, 204, 130, 780, 530, statistics_paper, true, 1);
}

void losses_inlay(Bitmap& b, SkinSet set) {
    bevel_rect(b, 15, 70, 520, 500, statistics_paper, true, 1);
    bevel_rect(b, 550, 90, 430, 220, statistics_paper, true, 1);
    (void)set;
}

void units_inlay(Bitmap& b, SkinSet set) {
    bevel_rect(b, 44, 80, 770, 505, statistics_paper, true, 1);
    (void)set;
}

void honours_inlay(Bitmap& b, SkinSet set) {
    list_well(b, 24, 72, 348, 290, set);
}

// Below the map, one panel holds the flag bar, the information box and the buttons.
void map_inlay(Bitmap& b, SkinSet set) {
    bevel_rect(b, 16, 598, b.width() - 32, b.height() - 598 - 6, shade(skin_face(set), 75), true, 1);
}

// The side buttons' heading and the names of the values the arrow pairs set, each above its pair.
void choose_side_inlay(Bitmap& b, SkinSet set, bool network) {
    bevel_rect(b, 16, 36, b.width() - 32, b.height() - 36 - 24, shade(skin_face(set), 75), true, 1);
    const ColorRef ink = skin_accent(set);
    draw_text_centered(b, 0, 104, b.width(), 30, "Play as", ink, 2, black);
    if (network) {
        draw_text(b, 163, 245, "Turn time", ink, 2);
    } else {
        draw_text(b, 53, 245, "Opponent", ink, 2);
        draw_text(b, 330, 245, "Exp. bonus", ink, 2);
    }
}

Bitmap switch_picture(int state, SkinSet set) {
    // The off picture is copied opaque over the dialog's inner panel, so its margin is that panel's
    // colour; the on and disabled pictures are keyed on their corner pixel.
    Bitmap b(30, 16, state == 0 ? shade(skin_face(set), 75) : key_color);
    const ColorRef track = state == 2 ? rgb(110, 110, 110) : (state == 1 ? rgb(70, 150, 70) : rgb(150, 60, 50));
    fill_rect(b, 1, 2, 28, 12, track);
    frame_rect(b, 1, 2, 28, 12, black);
    bevel_rect(b, state == 1 ? 16 : 2, 3, 12, 10, skin_accent(set));
    return b;
}

Bitmap check_picture(int state, SkinSet set) {
    Bitmap b(16, 16);
    bevel_rect(b, 0, 0, 16, 16, state == 2 ? rgb(120, 120, 120) : rgb(236, 232, 220), true);
    if (state == 1) {
        draw_line(b, 3, 8, 6, 12, rgb(30, 80, 30), 2);
        draw_line(b, 6, 12, 12, 3, rgb(30, 80, 30), 2);
    }
    (void)set;
    return b;
}

const char* const game_menu_names[14] = {"End", "Buy", "New", "Map", "Res", "Dip", "Rep",
                                         "Grid", "Hide", "Next", "Man", "Opt", "Save", "Quit"};

Bitmap game_menu_buttons(SkinSet set) {
    Bitmap b(196, 672, key_color);
    for (int row = 0; row < 16; ++row)
        for (int state = 1; state <= 4; ++state) {
            const int x = (state - 1) * 49, y = row * 42;
            if (row == 0) {
                fill_rect(b, x, y, 49, 42, skin_face(set));
                continue;
            }
            const ColorRef f = state == 2 ? lighten(skin_face(set), 25) : (state == 4 ? rgb(96, 96, 96) : skin_face(set));
            bevel_rect(b, x, y, 49, 42, f, state == 3);
            const std::string label = row == 15 ? "Undo" : game_menu_names[row - 1];
            draw_text_centered(b, x, y, 49, 42, label, state == 4 ? rgb(160, 160, 160) : white, 1, black);
        }
    // The bar copies its frames opaque: no corner key, the blank frame is the face throughout.
    return b;
}

Bitmap hud_box(int w, int h, SkinSet set, std::string_view label) {
    Bitmap b = framed_panel(w, h, set);
    if (!label.empty() && h > 30) draw_text(b, 8, 7, label, skin_accent(set));
    return b;
}

Bitmap title_card(int w, int h, std::string_view title, std::string_view subtitle, uint32_t seed, int title_top = -1) {
    Bitmap b(w, h);
    vertical_gradient(b, 0, 0, w, h * 2 / 3, rgb(70, 80, 96), rgb(186, 160, 120));
    vertical_gradient(b, 0, h * 2 / 3, w, h - h * 2 / 3, rgb(80, 70, 50), rgb(40, 36, 28));
    // A skyline of hills and a shelled tree line along the horizon.
    for (int x = 0; x < w; ++x) {
        const int hill = static_cast<int>(noise(seed, x / 40, 0)) * h / 2560 + static_cast<int>(noise(seed, x / 9, 1)) * h / 12800;
        fill_rect(b, x, h * 2 / 3 - hill, 1, hill, rgb(60, 58, 44));
    }
    for (int i = 0; i < 14; ++i) {
        const int x = static_cast<int>(noise(seed, i, 3)) * w / 256, base = h * 2 / 3;
        draw_line(b, x, base, x + 3, base - 20 - static_cast<int>(noise(seed, i, 4)) / 6, rgb(36, 30, 24), 2);
    }
    const int top = title_top < 0 ? h / 8 : title_top;
    draw_text_centered(b, 0, top, w, 60, title, rgb(240, 226, 190), 5, rgb(30, 26, 20));
    draw_text_centered(b, 0, top + 60, w, 30, subtitle, rgb(220, 210, 180), 2, rgb(30, 26, 20));
    return b;
}

Bitmap main_screen() {
    // The title high up, above the dialogs that open centred over the main screen.
    Bitmap b = title_card(1024, 768, "IRON FRONTS", "1914 - 1918", 11, 16);
    // Leave the button column clear behind a dark panel.
    fill_rect(b, 395, 280, 240, 302, rgb(30, 30, 26));
    frame_rect(b, 395, 280, 240, 302, rgb(150, 130, 90), 2);
    // The trailer button has no frame of its own: a film icon painted into the picture.
    bevel_rect(b, 943, 654, 41, 41, rgb(60, 60, 60));
    fill_triangle(b, 955, 663, 955, 686, 974, 674, rgb(230, 220, 190));
    fill_rect(b, 0, 742, 1024, 24, rgb(20, 20, 18));
    return b;
}

Bitmap main_screen_buttons() {
    static const char* const captions[7] = {"", "Start Campaign", "Load Game", "(unavailable)", "(unavailable)", "Settings", "Quit"};
    Bitmap b(876, 280, key_color);
    for (int row = 1; row < 7; ++row) {
        Bitmap one = button_sheet(219, 40, 1, captions[row], rgb(92, 84, 60));
        b.copy_from(one, 0, row * 40);
    }
    fill_rect(b, 0, 0, 876, 40, rgb(30, 30, 26));
    b.set_pixel(0, 0, key_color);
    return b;
}

Bitmap decision_buttons(int major) {
    return button_sheet(100, 36, 1, "", mix(country_color(major), rgb(80, 80, 80), 30));
}

}  // namespace

const std::vector<SkinSpec>& dialog_skins() {
    static const std::vector<SkinSpec> skins = make_skins();
    return skins;
}

const SkinSpec* find_skin(std::string_view name) {
    for (const SkinSpec& s : dialog_skins())
        if (s.name == name) return &s;
    return nullptr;
}

Bitmap paint_skin(const SkinSpec& shape, SkinSet set) {
    Bitmap b = framed_panel(shape.width, shape.height, set);
    if (shape.height >= 60 && !shape.title.empty())
        draw_text_centered(b, 0, 8, shape.width, 20, shape.title, skin_accent(set), 2, black);
    if (shape.inlay)
        shape.inlay(b, set);
    else if (shape.height >= 100 && shape.width >= 200) {
        // The panel ends above the buttons in the skin's lower half, so that nothing the dialog writes
        // near its foot lies across the panel's edge.
        int bottom = shape.height - 44;
        for (const SkinButton& btn : shape.buttons)
            if (btn.y > shape.height / 2) bottom = std::min(bottom, btn.y - 6);
        bevel_rect(b, 16, 36, shape.width - 32, std::max(8, bottom - 36), shade(skin_face(set), 75), true, 1);
    }
    for (const SkinButton& btn : shape.buttons)
        fill_rect(b, btn.x - 2, btn.y - 2, btn.w + 4, btn.h + 4, shade(skin_face(set), 50));
    return b;
}

std::optional<Bytes> interface_file(std::string_view name, SkinSet set) {
    if (const SkinSpec* s = find_skin(name)) return encode_bmp_file(paint_skin(*s, set));
    const ColorRef face = skin_face(set);
    static const std::map<std::string, std::function<Bitmap(SkinSet)>, std::less<>> table = {
        {"menu_buttons.bmp", [](SkinSet s) { return button_sheet(219, 40, 1, "", skin_face(s)); }},
        {"small_menu_buttons.bmp", [](SkinSet s) { return button_sheet(100, 36, 1, "", skin_face(s)); }},
        {"main_screen_buttons.bmp", [](SkinSet) { return main_screen_buttons(); }},
        {"game_menu_buttons.bmp", game_menu_buttons},
        // A pair at rest, with its upper arrow idle (first page, top value) and with its lower one
        // idle; the pressed images cover one half each, so the pair splits where they meet.
        {"small_arrows.bmp", [](SkinSet s) { return arrow_pair(20, 32, ArrowState::rest, ArrowState::rest, s); }},
        {"small_arrowsa.bmp", [](SkinSet s) { return arrow_pair(20, 32, ArrowState::idle, ArrowState::rest, s); }},
        {"small_arrowsb.bmp", [](SkinSet s) { return arrow_pair(20, 32, ArrowState::rest, ArrowState::idle, s); }},
        {"small_down_arrowa.bmp", [](SkinSet s) { return single_arrow(20, 16, true, ArrowState::pressed, s); }},
        {"small_down_arrowb.bmp", [](SkinSet s) { return single_arrow(20, 16, false, ArrowState::pressed, s); }},
        {"down_arrowa.bmp", [](SkinSet s) { return single_arrow(31, 20, true, ArrowState::pressed, s); }},
        {"down_arrowb.bmp", [](SkinSet s) { return single_arrow(31, 20, false, ArrowState::pressed, s); }},
        {"max_button_down.bmp", [](SkinSet s) { return max_button(skin_face(s), true); }},
        {"switch_on.bmp", [](SkinSet s) { return switch_picture(1, s); }},
        {"switch_off.bmp", [](SkinSet s) { return switch_picture(0, s); }},
        {"switch_disabled.bmp", [](SkinSet s) { return switch_picture(2, s); }},
        {"check_on.bmp", [](SkinSet s) { return check_picture(1, s); }},
        {"check_off.bmp", [](SkinSet s) { return check_picture(0, s); }},
        {"check_disabled.bmp", [](SkinSet s) { return check_picture(2, s); }},
        {"background.bmp", [](SkinSet s) { return framed_panel(64, 64, s); }},
        // As wide as the date and mini-map box whose place it takes, so that it leaves the unit box beside
        // it whole; the losses line says what it is.
        {"combat_box.bmp", [](SkinSet s) { return hud_box(280, 105, s, ""); }},
        {"date_mini_map_box.bmp", [](SkinSet s) { return hud_box(280, 105, s, ""); }},
        {"info_bar_1024x768.bmp", [](SkinSet s) { return hud_box(1010, 19, s, ""); }},
        {"info_bar_1280x1024.bmp", [](SkinSet s) { return hud_box(1266, 19, s, ""); }},
        {"info_bar_1600x1200.bmp", [](SkinSet s) { return hud_box(1522, 19, s, ""); }},
        {"unit_box_1024x768.bmp", [](SkinSet s) { return hud_box(372, 105, s, ""); }},
        {"unit_box_1280x1024.bmp", [](SkinSet s) { return hud_box(500, 105, s, ""); }},
        {"unit_box_1600x1200.bmp", [](SkinSet s) { return hud_box(628, 105, s, ""); }},
        {"resource_box_1024x768.bmp", [](SkinSet s) { return hud_box(372, 105, s, ""); }},
        {"resource_box_1280x1024.bmp", [](SkinSet s) { return hud_box(500, 105, s, ""); }},
        {"resource_box_1600x1200.bmp", [](SkinSet s) { return hud_box(628, 105, s, ""); }},
        {"flag_mpp_box_1024x768.bmp", [](SkinSet s) { return hud_box(55, 385, s, ""); }},
        {"flag_mpp_box_1280x1024.bmp", [](SkinSet s) { return hud_box(55, 641, s, ""); }},
        {"flag_mpp_box_1600x1200.bmp", [](SkinSet s) { return hud_box(55, 769, s, ""); }},
        {"main_screen.bmp", [](SkinSet) { return main_screen(); }},
        {"credits.bmp", [](SkinSet) {
             // Below the scrolling names: the credits wait for the player.
             Bitmap b = title_card(1024, 768, "", "", 23);
             draw_text_centered(b, 0, 768 - 46, 1024, 30, "Press a key or click to go on", rgb(230, 220, 190), 2,
                                black);
             return b;
         }},
        {"demo_splash.bmp", [](SkinSet) {
             Bitmap b = title_card(760, 420, "THANK YOU", "for playing Iron Fronts 1914-1918", 31);
             draw_text_centered(b, 0, 420 - 80, 760, 30, "Press a key or click to leave", rgb(230, 220, 190), 2,
                                black);
             bevel_rect(b, 372, 420 - 34, 300, 30, rgb(60, 56, 44));
             draw_text_centered(b, 372, 420 - 34, 300, 30, "Visit the project page", white, 1, black);
             return b;
         }},
        {"small_popup_message.bmp", [](SkinSet) { return framed_panel(420, 60, SkinSet::plain); }},
        {"tool_logo.bmp", [](SkinSet) {
             Bitmap b(400, 56, black);
             draw_text_centered(b, 0, 0, 400, 56, "Made with qz7 tools", rgb(200, 190, 160), 3, rgb(60, 50, 30));
             return b;
         }},
        {"flag_sprites.bmp", [](SkinSet) {
             return sprite_row(35, 22, 5, 65, [](Bitmap& c, int f) { paint_framed_flag(c, 0, 0, 35, 22, f); });
         }},
        {"flag_highlight_sprites.bmp", [](SkinSet) {
             // 1 to 8 whole frames; 9 to 16 corner marks of the major at war (8 + its id), drawn over a frame.
             return keyed_sprite_row(47, 34, 4, 16, [](Bitmap& c, int f) {
                 static const ColorRef cs[8] = {white, gold, rgb(230, 60, 60), rgb(60, 200, 60), rgb(80, 160, 240), rgb(200, 120, 240), rgb(250, 240, 80), rgb(250, 160, 40)};
                 if (f <= 8) {
                     frame_rect(c, 0, 0, 47, 34, cs[f - 1], 3);
                     return;
                 }
                 const ColorRef mark = country_color(f - 8);
                 fill_rect(c, 0, 0, 8, 8, mark);
                 fill_rect(c, 39, 26, 8, 8, mark);
                 frame_rect(c, 0, 0, 8, 8, black);
                 frame_rect(c, 39, 26, 8, 8, black);
             });
         }},
        {"medal_sprites.bmp", [](SkinSet) {
             return keyed_sprite_row(18, 17, 4, 24, [](Bitmap& c, int f) {
                 const int state = (f - 1) % 4, rank = (f - 1) / 4;
                 const ColorRef metal = state == 3 ? rgb(120, 120, 120) : (rank % 3 == 0 ? rgb(176, 120, 60) : (rank % 3 == 1 ? rgb(200, 200, 210) : gold));
                 fill_rect(c, 7, 0, 4, 6, rank < 3 ? rgb(170, 40, 40) : rgb(40, 60, 160));
                 fill_circle(c, 9, 10, 5 + (state == 1 ? 1 : 0), metal);
             });
         }},
        {"interceptor_escort.bmp", [](SkinSet) {
             return keyed_sprite_row(19, 13, 8, 8, [](Bitmap& c, int f) {
                 fill_rect(c, 1, 1, 17, 11, rgb(40, 40, 40));
                 draw_text_centered(c, 0, 0, 19, 13, std::string(1, "IICCAFBR"[f - 1]), gold);
             });
         }},
        {"industry.bmp", [](SkinSet) {
             Bitmap b(24, 20, key_color);
             fill_rect(b, 2, 10, 20, 9, rgb(150, 90, 70));
             fill_rect(b, 15, 2, 4, 8, rgb(90, 80, 80));
             fill_triangle(b, 2, 10, 8, 5, 8, 10, rgb(130, 80, 60));
             fill_triangle(b, 8, 10, 14, 5, 14, 10, rgb(130, 80, 60));
             return b;
         }},
        {"resource_sprites.bmp", [](SkinSet) {
             return sprite_row(31, 31, 8, 8, [](Bitmap& c, int f) {
                 // Full tiles: the reports copy them opaque under their bars.
                 fill_rect(c, 0, 0, 31, 31, rgb(70, 70, 60));
                 frame_rect(c, 0, 0, 31, 31, rgb(110, 100, 70), 1);
                 paint_resource_icon(c, f);
             });
         }},
        {"unit_sprites.bmp", [](SkinSet) {
             return keyed_sprite_row(77, 71, 4, 4, [](Bitmap& c, int f) {
                 fill_rect(c, 10, 20, 57, 32, country_color(f % 2 ? 2 : 6));
                 draw_text_centered(c, 0, 0, 77, 71, f <= 2 ? "3D" : "NATO", white, 2, black);
             });
         }},
    };
    (void)face;
    for (int m = 1; m <= 8; ++m)
        if (name == "small_menu_buttons_" + std::to_string(m) + ".bmp") return encode_bmp_file(decision_buttons(m));
    if (name == "splash_1.jpg") return encode_jpg_file(title_card(1024, 768, "IRON FRONTS", "A war game of 1914-1918", 41));
    if (name == "splash_2.jpg") return encode_jpg_file(title_card(1024, 768, "IRON FRONTS", "The Great War: Axis against Allies", 43));
    if (name == "logo.png") return encode_png_file(title_card(360, 100, "IRON FRONTS", "", 47));
    if (name == "stalemate.png") return encode_png_file(title_card(480, 320, "STALEMATE", "Neither side prevails", 53));
    const auto it = table.find(name);
    if (it == table.end()) return std::nullopt;
    return encode_bmp_file(it->second(set));
}

}  // namespace qz7::assetgen
