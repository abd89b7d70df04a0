// Writes the seed corpus of the picture fuzz target: small BMP files of every layout the reader takes
// (1, 4 and 8 bits with a table, RLE4 and RLE8 with every escape, 16 and 32 bits plain and with bit
// fields, 24 bits both ways up, the old 12-byte header), a PNG, a JPEG and a GIF, and a copy of every
// picture file given.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;

// Little-endian fields of `size` bytes.
void field(Bytes& v, uint32_t x, int size) {
    for (int i = 0; i < size; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
void u16(Bytes& v, uint32_t x) {
    field(v, x, 2);
}
void u32(Bytes& v, uint32_t x) {
    field(v, x, 4);
}

struct Layout {
    int width = 5, height = 3;  // odd, so that rows carry padding
    int bpp = 24;
    uint32_t compression = kRgb;
    bool top_down = false;
    uint32_t colours = 0;         // table entries written
    std::vector<uint32_t> masks;  // written after the header
};

// A file of the layout whose pixel data is `bits`.
Bytes bmp(const Layout& l, const Bytes& bits) {
    Bytes table;
    for (uint32_t i = 0; i < l.colours; ++i) u32(table, (i * 0x3F1F7Fu) & 0xFFFFFFu);
    Bytes masks;
    for (uint32_t m : l.masks) u32(masks, m);
    const uint32_t offset = static_cast<uint32_t>(14 + 40 + masks.size() + table.size());
    Bytes v = {'B', 'M'};
    u32(v, offset + static_cast<uint32_t>(bits.size()));
    u32(v, 0);
    u32(v, offset);
    u32(v, 40);
    u32(v, static_cast<uint32_t>(l.width));
    u32(v, static_cast<uint32_t>(l.top_down ? -l.height : l.height));
    u16(v, 1);
    u16(v, static_cast<uint32_t>(l.bpp));
    u32(v, l.compression);
    u32(v, static_cast<uint32_t>(bits.size()));
    u32(v, 2835);
    u32(v, 2835);
    u32(v, l.colours);
    u32(v, 0);
    v.insert(v.end(), masks.begin(), masks.end());
    v.insert(v.end(), table.begin(), table.end());
    v.insert(v.end(), bits.begin(), bits.end());
    return v;
}

// Uncompressed rows of the layout, each byte a different value.
Bytes rows(const Layout& l) {
    const size_t stride = ((static_cast<size_t>(l.width) * static_cast<size_t>(l.bpp) + 31) / 32) * 4;
    Bytes bits(stride * static_cast<size_t>(l.height));
    for (size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<uint8_t>(i * 37 + 11);
    return bits;
}

void append(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

int written = 0;

void put(const fs::path& folder, const std::string& name, const Bytes& bytes) {
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ++written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_image_seeds FOLDER [PICTURE...]\n");
        return 2;
    }
    const fs::path folder = argv[1];
    fs::create_directories(folder);

    for (int bpp : {1, 4, 8}) {
        Layout l;
        l.bpp = bpp;
        l.colours = bpp == 8 ? 20 : 1u << bpp;  // a short table for 8 bits
        put(folder, "bmp-" + std::to_string(bpp), bmp(l, rows(l)));
    }
    for (int bpp : {16, 24, 32}) {
        Layout l;
        l.bpp = bpp;
        put(folder, "bmp-" + std::to_string(bpp), bmp(l, rows(l)));
    }
    {
        Layout l;
        l.top_down = true;
        put(folder, "bmp-24-top-down", bmp(l, rows(l)));
    }
    {
        Layout l;
        l.bpp = 16;
        l.compression = kBitFields;
        l.masks = {0xF800, 0x07E0, 0x001F};
        put(folder, "bmp-16-fields", bmp(l, rows(l)));
        l.bpp = 32;
        l.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
        put(folder, "bmp-32-fields", bmp(l, rows(l)));
    }
    {
        // Runs, an absolute run, a delta, the end of a line and the end of the picture.
        Layout l;
        l.bpp = 8;
        l.colours = 8;
        l.compression = kRle8;
        put(folder, "bmp-rle8", bmp(l, {3, 1, 0, 3, 2, 4, 5, 0, 0, 0, 0, 2, 1, 1, 2, 7, 0, 1}));
        l.bpp = 4;
        l.colours = 16;
        l.compression = kRle4;
        put(folder, "bmp-rle4", bmp(l, {5, 0x12, 0, 0, 0, 3, 0x45, 0x60, 0, 2, 2, 0, 1, 0xF, 0, 1}));
    }
    {
        // The 12-byte header of the first BMP files, with a three-byte table.
        Bytes v = {'B', 'M'};
        u32(v, 14 + 12 + 6 + 8);
        u32(v, 0);
        u32(v, 14 + 12 + 6);
        u32(v, 12);
        u16(v, 2);
        u16(v, 2);
        u16(v, 1);
        u16(v, 1);
        v.insert(v.end(), {0, 0, 0, 255, 255, 255, 0x40, 0, 0, 0, 0x80, 0, 0, 0});
        put(folder, "bmp-core", v);
    }

    const uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 128, 10, 20, 30, 255};
    Bytes png;
    stbi_write_png_to_func(append, &png, 2, 2, 4, rgba, 8);
    put(folder, "png", png);
    Bytes jpeg;
    Bytes grey(8 * 8 * 3);
    for (size_t i = 0; i < grey.size(); ++i) grey[i] = static_cast<uint8_t>(i * 7);
    stbi_write_jpg_to_func(append, &jpeg, 8, 8, 3, grey.data(), 90);
    put(folder, "jpeg", jpeg);
    // A 1x1 GIF whose only pixel is table entry 0.
    put(folder, "gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 255,  0, 0, 0,  0,
                        0,   ',', 0,   0,   0,   0,   1, 0, 1, 0, 0,    2, 2, 0x44, 1, 0, ';'});

    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        put(folder, "file-" + fs::path(argv[i]).filename().string(),
            Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    std::printf("%d seeds in %s\n", written, folder.c_str());
    return 0;
}
