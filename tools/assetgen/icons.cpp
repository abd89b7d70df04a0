#include "tools/assetgen/icons.h"

#include <algorithm>
#include <cstdio>

#include "app/main_window.h"

namespace qz7::assetgen {

namespace {

constexpr int kSize = 64;
constexpr int kSamples = 4;  // per side of a pixel, for smooth edges

// The share of the pixel (x, y), in 0..255, that lies inside the circle of radius r about the centre.
int coverage(int x, int y, double r) {
    int inside = 0;
    for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
            const double px = x + (sx + 0.5) / kSamples - kSize / 2.0;
            const double py = y + (sy + 0.5) / kSamples - kSize / 2.0;
            if (px * px + py * py <= r * r) ++inside;
        }
    return inside * 255 / (kSamples * kSamples);
}

// A sabre from its point to its pommel: blade, cross guard and grip.
void sabre(Bitmap& b, int x0, int y0, int x1, int y1, ColorRef steel, ColorRef edge, ColorRef brass) {
    draw_line(b, x0 + 1, y0 + 1, x1 + 1, y1 + 1, edge, 3);
    draw_line(b, x0, y0, x1, y1, steel, 3);
    // The guard crosses the blade a quarter of its length before the pommel.
    const int gx = x1 - (x1 - x0) / 4, gy = y1 - (y1 - y0) / 4;
    const int nx = (y1 - y0) / 8, ny = -(x1 - x0) / 8;
    draw_line(b, gx - nx, gy - ny, gx + nx, gy + ny, brass, 3);
    fill_circle(b, x1, y1, 3, brass);
}

void append_pixels(std::string& out, const char* name, const Bitmap& b) {
    out += "const uint32_t ";
    out += name;
    out += "[] = {\n";
    char word[16];
    for (size_t i = 0; i < b.pixels().size(); ++i) {
        std::snprintf(word, sizeof word, "0x%08xu,", b.pixels()[i]);
        out += i % 8 == 0 ? "    " : " ";
        out += word;
        if (i % 8 == 7) out += "\n";
    }
    out += "};\n";
}

}  // namespace

Bitmap paint_class_icon(bool green) {
    const ColorRef rim_light = rgb(236, 200, 92), rim_dark = rgb(138, 98, 24);
    const ColorRef field = green ? rgb(46, 196, 84) : rgb(86, 96, 58);
    const ColorRef steel = rgb(222, 226, 230), steel_edge = rgb(70, 74, 80), brass = rgb(214, 170, 52);
    Bitmap icon(kSize, kSize);
    // The badge: a brass rim lit from the top left around a field darkening downwards.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int dx = 2 * x + 1 - kSize, dy = 2 * y + 1 - kSize;  // twice the offset from the centre
            const bool rim = dx * dx + dy * dy > 54 * 54;
            const int shadow = std::clamp(50 + (dx + dy) * 50 / (2 * kSize), 0, 100);
            icon.set_pixel(
                x, y, rim ? mix(rim_light, rim_dark, shadow) : mix(field, shade(field, 55), y * 100 / kSize));
        }
    sabre(icon, 17, 15, 45, 47, steel, steel_edge, brass);
    sabre(icon, 47, 15, 19, 47, steel, steel_edge, brass);
    fill_circle(icon, 32, 11, 3, brass);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const uint32_t alpha = static_cast<uint32_t>(coverage(x, y, kSize / 2.0 - 0.5));
            icon.set_pixel(x, y, alpha == 0 ? 0 : (icon.pixel(x, y) & 0xFFFFFFu) | alpha << 24);
        }
    icon.set_has_alpha(true);
    return icon;
}

std::string program_icons_source() {
    std::string out =
        "// Written by qz7-assetgen: the window-class icon and its green variant.\n"
        "#include <cstdint>\n\n"
        "#include \"app/program_icons.h\"\n"
        "#include \"platform/ui/icons.h\"\n\n"
        "namespace qz7 {\n"
        "namespace {\n\n";
    append_pixels(out, "class_icon_pixels", paint_class_icon(false));
    append_pixels(out, "class_icon_green_pixels", paint_class_icon(true));
    char table[256];
    std::snprintf(table, sizeof table,
                  "\nconst plat::ui::IconResource icons[] = {{%d, %d, %d, class_icon_pixels},\n"
                  "                                          {%d, %d, %d, class_icon_green_pixels}};\n\n",
                  MainWindow::class_icon, kSize, kSize, MainWindow::class_icon_green, kSize, kSize);
    out += table;
    out +=
        "}  // namespace\n\n"
        "void add_program_icons() {\n"
        "    plat::ui::set_icon_resources(icons);\n"
        "}\n\n"
        "}  // namespace qz7\n";
    return out;
}

}  // namespace qz7::assetgen
