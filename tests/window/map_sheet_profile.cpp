#include "tests/window/map_sheet_profile.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "tests/fixtures/dialogs/profile_cache.h"
#include "tools/assetgen/map_sheets.h"

namespace qz7::test {
namespace {

namespace fs = std::filesystem;
using plat::gfx::ColorRef;

// The sheets in the generator's order; a sheet's place in it is its code's blue part (from 1).
const std::vector<assetgen::SheetSpec>& sheets() {
    static const std::vector<assetgen::SheetSpec> all = assetgen::map_sheets(1);
    return all;
}

const assetgen::SheetSpec* find_sheet(std::string_view file, int32_t* index = nullptr) {
    for (size_t i = 0; i < sheets().size(); ++i)
        if (sheets()[i].name == file) {
            if (index) *index = static_cast<int32_t>(i);
            return &sheets()[i];
        }
    return nullptr;
}

// The width and height a BMP file's header gives.
plat::gfx::Size bmp_size(const fs::path& file) {
    std::array<unsigned char, 26> header{};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size()))
        throw std::runtime_error(file.string() + " has no BMP header");
    auto i32 = [&](int at) {
        return static_cast<int32_t>(uint32_t{header[at]} | uint32_t{header[at + 1]} << 8 |
                                    uint32_t{header[at + 2]} << 16 | uint32_t{header[at + 3]} << 24);
    };
    return {i32(18), std::abs(i32(22))};
}

plat::gfx::Bitmap profile_sheet(const assetgen::SheetSpec& sheet, plat::gfx::Size size) {
    const ColorRef background = sheet.keyed ? sheet_key() : ColorRef{0};
    plat::gfx::Bitmap b(size.cx, size.cy, background);
    const int32_t fw = sheet.frame_width, fh = sheet.frame_height;
    const int32_t columns = size.cx / fw, rows = size.cy / fh;
    // A border only where the frame is wide (high) enough to keep a colour inside it.
    const int32_t bx = sheet.keyed && fw >= 3 ? 1 : 0, by = sheet.keyed && fh >= 3 ? 1 : 0;
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column) {
            const int32_t x = column * fw, y = row * fh;
            b.fill({x + bx, y + by, x + fw - bx, y + fh - by}, sheet_code(sheet.name, row * columns + column + 1));
        }
    if (sheet.keyed) b.set_pixel(0, 0, sheet_key());
    return b;
}

void save_sheet(const fs::path& file, const plat::gfx::Bitmap& picture, int32_t frames) {
    // Paletted where the colours allow, as the generated art is.
    if (frames < 255)
        if (const auto indexed = plat::gfx::IndexedBitmap::from(picture)) {
            write_profile_picture(file, plat::gfx::encode_bmp(*indexed));
            return;
        }
    write_profile_picture(file, plat::gfx::encode_bmp(picture));
}

// The profile picture of the sheet file `real`, made in the folder `cache` unless it is there; none
// for a file that is no map sheet.
std::optional<fs::path> cached_sheet(const fs::path& real, const fs::path& cache) {
    const assetgen::SheetSpec* sheet = find_sheet(real.filename().string());
    if (!sheet) return std::nullopt;
    fs::path cached = cache / real.filename();
    if (!fs::exists(cached)) {
        const plat::gfx::Size size = bmp_size(real);
        save_sheet(cached, profile_sheet(*sheet, size), (size.cx / sheet->frame_width) * (size.cy / sheet->frame_height));
    }
    return cached;
}

}  // namespace

ColorRef sheet_key() { return assetgen::key_color; }

ColorRef sheet_code(std::string_view file, int32_t frame) {
    int32_t index = 0;
    if (!find_sheet(file, &index)) throw std::invalid_argument(std::string(file) + " is not a map sheet");
    if (frame < 1 || frame > 0xFFFF) throw std::invalid_argument("no such frame");
    // Blue names the sheet (never 255, the key's), green and red the frame.
    return static_cast<ColorRef>((index + 1) << 16 | frame);
}

std::optional<SheetFrame> sheet_frame_of(ColorRef pixel) {
    const ColorRef c = pixel & 0xFFFFFFu;
    const int32_t index = static_cast<int32_t>(c >> 16) - 1, frame = static_cast<int32_t>(c & 0xFFFF);
    if (index < 0 || index >= static_cast<int32_t>(sheets().size()) || frame == 0) return std::nullopt;
    return SheetFrame{sheets()[static_cast<size_t>(index)].name, frame};
}

void make_map_sheet_profile(const fs::path& program_folder, const fs::path& cache) {
    for (const auto& entry : fs::directory_iterator(program_folder / "Bitmaps")) cached_sheet(entry.path(), cache);
}

void apply_map_sheet_profile(const fs::path& program_folder) {
    static const fs::path cache = profile_cache_folder("map_sheets");
    for (const auto& entry : fs::directory_iterator(program_folder / "Bitmaps")) {
        const std::optional<fs::path> cached = cached_sheet(entry.path(), cache);
        if (!cached) continue;
        fs::remove(entry.path());
        fs::create_hard_link(*cached, entry.path());
    }
}

}  // namespace qz7::test
