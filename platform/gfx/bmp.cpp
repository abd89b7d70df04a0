// Our own reader and writer of Windows BMP files.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/gfx/bitmap.h"

namespace plat::gfx {
namespace {

constexpr uint32_t BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6;

// Reads little-endian numbers from the file's bytes. The named reads check their range and throw
// ImageError, but operator[] does not, so code that indexes directly must first have called need,
// has or checked_stride for those bytes.
class Reader {
  public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    // Subtracting after the first comparison keeps the test free of wrap-around, which offset + n
    // could suffer with a huge offset from the file. With 10 bytes, offset 8 and n 4, the first
    // test passes and 4 <= 2 fails.
    bool has(size_t offset, size_t n) const { return offset <= bytes_.size() && n <= bytes_.size() - offset; }
    uint32_t u32(size_t offset) const {
        need(offset, 4);
        // The top byte is widened to unsigned before its shift, because a byte of 0x80 or more
        // shifted by 24 as an int would run into the sign bit.
        return bytes_[offset] | bytes_[offset + 1] << 8 | bytes_[offset + 2] << 16 |
               static_cast<uint32_t>(bytes_[offset + 3]) << 24;
    }
    uint16_t u16(size_t offset) const {
        need(offset, 2);
        return static_cast<uint16_t>(bytes_[offset] | bytes_[offset + 1] << 8);
    }
    void need(size_t offset, size_t n) const {
        if (!has(offset, n)) throw ImageError("BMP file is truncated");
    }
    uint8_t operator[](size_t i) const { return bytes_[i]; }
    size_t size() const { return bytes_.size(); }

  private:
    std::span<const uint8_t> bytes_;
};

// One channel of a bit-field pixel, widened to 8 bits by repeating its high bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // Mask 0x7C00 gives shift 10 and 5 bits. A wider mask such as 0x3FF00000 (10 bits from bit 20)
    // becomes shift 22, 8 bits and mask 0x3FC00000, so the two lowest bits are dropped. A zero
    // mask leaves bits at 0, and the channel then reads as 0.
    explicit Channel(uint32_t m = 0) : mask(m) {
        if (m == 0) return;
        shift = std::countr_zero(m);
        bits = std::popcount(m >> shift);
        if (bits > 8) {  // keep the top 8 bits
            shift += bits - 8;
            bits = 8;
            mask = 0xFFu << shift;
        }
    }
    uint32_t operator()(uint32_t px) const {
        // Without this return an absent channel would loop forever below, since filled would stay
        // at 0.
        if (bits == 0) return 0;
        uint32_t v = (px & mask) >> shift;
        uint32_t out = 0;
        int filled = 0;
        // The value is appended to itself until at least 8 bits are there, then the surplus low
        // bits are shifted out. For 5 bits holding 22, out becomes 22, then 22 * 32 + 22 = 726
        // with 10 bits filled, and 726 >> 2 is 181. Full intensity thus widens to exactly 255.
        while (filled < 8) {
            out = (out << bits) | v;
            filled += bits;
        }
        return out >> (filled - 8);
    }
};

// What read_header hands to the pixel readers: sizes are positive, with the sign of the stored
// height moved into top_down. The palette has 2, 16 or 256 entries for files of up to 8 bits and
// is empty for deeper ones, and the masks matter only at 16 and 32 bits.
struct Header {
    int width = 0;
    int height = 0;
    bool top_down = false;
    int bpp = 0;
    uint32_t compression = BI_RGB;
    std::vector<ColorRef> palette;
    int colours = 0;  // entries the file's table holds
    uint32_t masks[3] = {0, 0, 0};
    size_t bits_offset = 0;
};

// Checks run from the outside in, signature, header size, picture size, bit count, compression, so
// that later code can rely on the earlier results. The position of the pixels is only recorded
// here; checked_stride or read_rle tests it against the file.
Header read_header(const Reader& r) {
    r.need(0, 18);
    if (r[0] != 'B' || r[1] != 'M') throw ImageError("not a BMP file");
    Header h;
    h.bits_offset = r.u32(10);
    const uint32_t info_size = r.u32(14);
    const size_t info = 14;
    bool core = false;
    // The 12-byte header has unsigned 16-bit sizes and no compression field, so such a file is
    // bottom-up and uncompressed, and its colour table uses 3-byte entries instead of 4.
    if (info_size == 12) {
        core = true;
        r.need(info, 12);
        h.width = r.u16(info + 4);
        h.height = r.u16(info + 6);
        h.bpp = r.u16(info + 10);
    } else if (info_size >= 40 && info_size <= 124) {
        r.need(info, info_size);
        h.width = static_cast<int32_t>(r.u32(info + 4));
        const int32_t height = static_cast<int32_t>(r.u32(info + 8));
        // This value has no positive counterpart in 32 bits, so negating it below would overflow.
        if (height == INT32_MIN) throw ImageError("BMP height out of range");
        h.top_down = height < 0;
        h.height = height < 0 ? -height : height;
        h.bpp = r.u16(info + 14);
        h.compression = r.u32(info + 16);
    } else {
        throw ImageError("unsupported BMP header size " + std::to_string(info_size));
    }
    // The product is taken in 64 bits because two large 32-bit sizes would overflow an int. A
    // picture of 8192 by 8192 is exactly max_pixels and still accepted.
    if (h.width <= 0 || h.height <= 0 || int64_t{h.width} * h.height > Bitmap::max_pixels)
        throw ImageError("BMP size out of range");
    switch (h.bpp) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            break;
        default:
            throw ImageError("unsupported BMP bit count " + std::to_string(h.bpp));
    }
    // The run-length kinds are tied to their bit counts here because read_rle takes its palette
    // indices unchecked: a nibble must find 16 entries and a byte 256.
    const bool rle = h.compression == BI_RLE8 || h.compression == BI_RLE4;
    if (h.compression == BI_RLE8 && h.bpp != 8) throw ImageError("RLE8 BMP must have 8 bits per pixel");
    if (h.compression == BI_RLE4 && h.bpp != 4) throw ImageError("RLE4 BMP must have 4 bits per pixel");
    if (rle && h.top_down) throw ImageError("compressed BMP cannot be top-down");
    const bool fields = h.compression == BI_BITFIELDS || h.compression == BI_ALPHABITFIELDS;
    if (fields && h.bpp != 16 && h.bpp != 32)
        throw ImageError("bit-field BMP must have 16 or 32 bits per pixel");
    if (!rle && !fields && h.compression != BI_RGB)
        throw ImageError("unsupported BMP compression " + std::to_string(h.compression));

    size_t after_info = info + info_size;
    if (fields) {
        // Headers of 52 bytes or more contain the three colour masks themselves. An alpha mask is
        // stepped over in the shorter form and not read in the longer one, so decoded pixels have
        // no alpha from it.
        if (info_size >= 52) {
            for (int i = 0; i < 3; ++i) h.masks[i] = r.u32(info + 40 + 4 * i);
        } else {  // the masks follow a 40-byte header
            const int count = h.compression == BI_ALPHABITFIELDS ? 4 : 3;
            for (int i = 0; i < 3; ++i) h.masks[i] = r.u32(after_info + 4 * i);
            after_info += 4 * count;
        }
    } else if (h.bpp == 16) {
        // Without stored masks, 16-bit pixels are five bits each of red, green and blue with the
        // top bit ignored, and 32-bit pixels are eight bits each with the top byte ignored.
        h.masks[0] = 0x7C00, h.masks[1] = 0x03E0, h.masks[2] = 0x001F;
    } else if (h.bpp == 32) {
        h.masks[0] = 0xFF0000, h.masks[1] = 0xFF00, h.masks[2] = 0xFF;
    }

    if (h.bpp <= 8) {
        const uint32_t used = core ? 0 : r.u32(info + 32);
        const uint32_t max_entries = 1u << h.bpp;
        // A count of 0 means a full table, and one beyond what the bit count can address is cut to
        // it: at 4 bits, 0 or 300 gives 16 entries, while 10 stays 10.
        const uint32_t entries = used == 0 || used > max_entries ? max_entries : used;
        const size_t entry_size = core ? 3 : 4;
        // The table gets its full size whatever the file holds, so any index a pixel can express
        // finds an entry; those not read stay black.
        h.palette.assign(max_entries, 0);
        for (uint32_t i = 0; i < entries; ++i) {
            const size_t at = after_info + i * entry_size;
            // Only the three colour bytes are asked for, so a last entry may lack its fourth byte.
            // A table cut short after at least one entry keeps what was read, and h.colours counts
            // just those.
            if (!r.has(at, 3)) {
                if (i == 0) throw ImageError("BMP colour table is truncated");
                break;
            }
            h.palette[i] = rgb(r[at + 2], r[at + 1], r[at]);
            h.colours = static_cast<int>(i) + 1;
        }
    }
    return h;
}

// The bytes of one stored row, checked to be in the file (the last row may lack its padding in files
// written by careless tools).
size_t checked_stride(const Reader& r, const Header& h) {
    // Rows are padded to whole 32-bit words. Five pixels of 24 bits are 120 bits, (120 + 31) / 32
    // = 4 words, so 16 bytes are stored while the last row needs only 15.
    const size_t stride = ((static_cast<size_t>(h.width) * h.bpp + 31) / 32) * 4;
    r.need(h.bits_offset, 0);
    const size_t last_row = (static_cast<size_t>(h.width) * h.bpp + 7) / 8;
    r.need(h.bits_offset, stride * (static_cast<size_t>(h.height) - 1) + last_row);
    return stride;
}

// The table index of pixel x of a stored row of a 1, 4 or 8-bit file.
uint8_t index_at(const Reader& r, size_t base, size_t x, int bpp) {
    switch (bpp) {
        case 1:
            // The leftmost pixel sits in the highest bit of its byte, and for 4-bit files below in
            // the high nibble.
            return (r[base + x / 8] >> (7 - x % 8)) & 1;
        case 4:
            return (r[base + x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
        default:
            return r[base + x];
    }
}

// Copies the raw indices without comparing them with the number of colours, which is harmless
// because the target's table has 256 entries.
void read_indices(const Reader& r, const Header& h, IndexedBitmap& out) {
    const size_t stride = checked_stride(r, h);
    for (int row = 0; row < h.height; ++row) {
        const size_t base = h.bits_offset + stride * static_cast<size_t>(row);
        // Files that are not top-down store the lowest row first: in a picture of 3 rows, stored
        // row 0 lands in row 2.
        uint8_t* dst = out.row(h.top_down ? row : h.height - 1 - row);
        for (int x = 0; x < h.width; ++x) dst[x] = index_at(r, base, static_cast<size_t>(x), h.bpp);
    }
}

// The colour of pixel x of a stored row of an uncompressed file.
ColorRef stored_pixel(const Reader& r, const Header& h, const Channel (&channels)[3], size_t base, size_t x) {
    // The byte accesses for 1 to 8 and 24 bits are unchecked, so callers run checked_stride first.
    // The default case is 32 bits, the one count left of those read_header lets through.
    switch (h.bpp) {
        case 1:
        case 4:
        case 8:
            return h.palette[index_at(r, base, x, h.bpp)];
        case 24:
            return rgb(r[base + 3 * x + 2], r[base + 3 * x + 1], r[base + 3 * x]);
        case 16: {
            const uint32_t px = r.u16(base + 2 * x);
            return rgb(static_cast<int>(channels[0](px)), static_cast<int>(channels[1](px)),
                       static_cast<int>(channels[2](px)));
        }
        default: {
            const uint32_t px = r.u32(base + 4 * x);
            return rgb(static_cast<int>(channels[0](px)), static_cast<int>(channels[1](px)),
                       static_cast<int>(channels[2](px)));
        }
    }
}

void read_uncompressed(const Reader& r, const Header& h, Bitmap& out) {
    const size_t stride = checked_stride(r, h);
    // Built once for the picture, since deriving shift and width from the masks for each pixel
    // would be wasteful. At depths without masks these are empty channels that stored_pixel does
    // not use.
    const Channel channels[3] = {Channel(h.masks[0]), Channel(h.masks[1]), Channel(h.masks[2])};
    for (int row = 0; row < h.height; ++row) {
        const size_t base = h.bits_offset + stride * static_cast<size_t>(row);
        uint32_t* dst = out.row(h.top_down ? row : h.height - 1 - row);
        if (h.bpp == 24) {
            // The common kind of large picture, a row at a time (checked_stride has checked its bytes).
            for (size_t x = 0, at = base; x < static_cast<size_t>(h.width); ++x, at += 3)
                dst[x] = rgb(r[at + 2], r[at + 1], r[at]);
            continue;
        }
        for (int x = 0; x < h.width; ++x) dst[x] = stored_pixel(r, h, channels, base, static_cast<size_t>(x));
    }
}

// Follows the commands with a cursor (x, y). Pixels that the commands skip keep the black the
// bitmap was created with, and a picture that ends early is returned as far as it got.
void read_rle(const Reader& r, const Header& h, Bitmap& out) {
    const bool four = h.compression == BI_RLE4;
    size_t at = h.bits_offset;
    int x = 0, y = 0;  // y counts rows from the bottom
    auto put = [&](uint32_t index) {
        // Pixels beyond the right or top edge are dropped but still advance the cursor, so an
        // overlong run does not wrap into the next row.
        if (x < h.width && y < h.height) out.set_pixel(x, h.height - 1 - y, h.palette[index]);
        ++x;
    };
    for (;;) {
        if (!r.has(at, 2)) return;  // a missing end marker ends the picture
        const uint8_t count = r[at], value = r[at + 1];
        at += 2;
        if (count > 0) {
            // A run repeats one byte. In RLE4 the byte holds two indices used in turn: count 5
            // with value 0x3A gives 3, A, 3, A, 3.
            for (int i = 0; i < count; ++i) put(four ? (i % 2 ? value & 0xF : value >> 4) : value);
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            // A jump moves the cursor right and up by two unsigned bytes. Unlike a missing
            // command, a command cut off in its middle raises ImageError.
            r.need(at, 2);
            x += r[at];
            y += r[at + 1];
            at += 2;
        } else {
            // Values from 3 up announce that many literal pixels, padded to an even number of
            // bytes. Five RLE4 pixels take 3 bytes and advance by 4. The padding itself need not
            // be present: the check at the top of the loop then ends the picture.
            const size_t bytes = four ? (value + 1u) / 2 : value;
            r.need(at, bytes);
            for (int i = 0; i < value; ++i) {
                const uint8_t b = r[at + (four ? static_cast<size_t>(i / 2) : static_cast<size_t>(i))];
                put(four ? (i % 2 ? b & 0xF : b >> 4) : b);
            }
            at += (bytes + 1) & ~size_t{1};
        }
        // Once the cursor has passed the top row nothing more can be drawn, so the remaining data
        // is not read.
        if (y >= h.height) return;
    }
}

// Writes the low byte first whatever the machine's own byte order, ignoring bits above the 16th.
void put_u16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}
void put_u32(std::vector<uint8_t>& v, uint32_t x) {
    put_u16(v, x & 0xFFFF);
    put_u16(v, x >> 16);
}

// The file and info headers of an uncompressed bottom-up file; `colours` table entries follow.
std::vector<uint8_t> start_file(int width, int height, int bpp, uint32_t colours) {
    // The callers append rows of this same stride, so their padding must follow the same rule. For
    // 3 by 2 pixels at 24 bits it is 12, giving 24 bytes of image and a file of 54 + 24 = 78.
    const uint32_t stride = ((static_cast<uint32_t>(width) * static_cast<uint32_t>(bpp) + 31) / 32) * 4;
    const uint32_t image_size = stride * static_cast<uint32_t>(height);
    const uint32_t offset = 54 + 4 * colours;
    std::vector<uint8_t> v;
    v.reserve(offset + image_size);
    v.push_back('B');
    v.push_back('M');
    put_u32(v, offset + image_size);
    put_u32(v, 0);
    put_u32(v, offset);
    put_u32(v, 40);
    put_u32(v, static_cast<uint32_t>(width));
    // A positive height declares the bottom row to be first, which is why both encoders walk their
    // rows from the last to the first.
    put_u32(v, static_cast<uint32_t>(height));
    put_u16(v, 1);
    put_u16(v, static_cast<uint32_t>(bpp));
    put_u32(v, BI_RGB);
    put_u32(v, image_size);
    put_u32(v, 2835);  // 72 dpi
    put_u32(v, 2835);
    put_u32(v, colours);
    put_u32(v, 0);
    return v;
}

}  // namespace

std::optional<IndexedBitmap> decode_bmp_indexed(std::span<const uint8_t> bytes) {
    const Reader r(bytes);
    const Header h = read_header(r);
    // Compressed files are turned away here too, though they have a colour table, because
    // read_indices understands only plain rows.
    if (h.bpp > 8 || h.compression != BI_RGB) return std::nullopt;
    checked_stride(r, h);  // the rows must be in the file before the picture is allocated
    IndexedBitmap out(h.width, h.height);
    std::copy(h.palette.begin(), h.palette.end(), out.palette().begin());
    out.set_colours(h.colours);
    read_indices(r, h, out);
    return out;
}

BmpMeasure measure_bmp(std::span<const uint8_t> bytes) {
    const Reader r(bytes);
    const Header h = read_header(r);
    // Decoding the whole picture gives the corner exactly as decode_bmp does, including its black
    // for pixels that no run reaches.
    if (h.compression == BI_RLE8 || h.compression == BI_RLE4) {
        // Runs must be followed from the start to find any pixel.
        const Bitmap picture = decode_bmp(bytes);
        return {picture.width(), picture.height(), picture.pixel(0, 0)};
    }
    const size_t stride = checked_stride(r, h);
    const Channel channels[3] = {Channel(h.masks[0]), Channel(h.masks[1]), Channel(h.masks[2])};
    // The top row is the last one stored unless the file is top-down, so just that row's first
    // pixel has to be read.
    const size_t top_row = h.top_down ? 0 : static_cast<size_t>(h.height) - 1;
    return {h.width, h.height, stored_pixel(r, h, channels, h.bits_offset + stride * top_row, 0)};
}

Bitmap decode_bmp(std::span<const uint8_t> bytes) {
    const Reader r(bytes);
    const Header h = read_header(r);
    if (h.compression != BI_RLE8 && h.compression != BI_RLE4) {
        // The rows must be in the file before the picture is allocated.
        checked_stride(r, h);
    } else if (static_cast<int64_t>(h.width) * h.height > int64_t{1024} * static_cast<int64_t>(r.size())) {
        // A two-byte run yields at most 255 pixels, so 1024 per byte of file is a generous bound:
        // a file of 100 bytes may claim up to 102400. The test comes before the allocation, so a
        // tiny file cannot demand a huge bitmap.
        throw ImageError("compressed BMP claims more pixels than its data can hold");
    }
    Bitmap out(h.width, h.height);
    if (h.compression == BI_RLE8 || h.compression == BI_RLE4)
        read_rle(r, h, out);
    else
        read_uncompressed(r, h, out);
    return out;
}

std::vector<uint8_t> encode_bmp(const Bitmap& bitmap) {
    const uint32_t stride = ((static_cast<uint32_t>(bitmap.width()) * 24 + 31) / 32) * 4;
    std::vector<uint8_t> v = start_file(bitmap.width(), bitmap.height(), 24, 0);
    // Sized once and written in place: sheets of several million pixels are written this way.
    size_t at = v.size();
    // The zero fill also supplies the padding at the end of each row, which the loop below steps
    // over.
    v.resize(at + static_cast<size_t>(stride) * static_cast<size_t>(bitmap.height()), 0);
    uint8_t* out = v.data();
    for (int y = bitmap.height() - 1; y >= 0; --y, at += stride) {
        const uint32_t* row = bitmap.row(y);
        uint8_t* p = out + at;
        for (int x = 0; x < bitmap.width(); ++x, p += 3) {
            p[0] = static_cast<uint8_t>(blue_of(row[x]));
            p[1] = static_cast<uint8_t>(green_of(row[x]));
            p[2] = static_cast<uint8_t>(red_of(row[x]));
        }
    }
    return v;
}

std::vector<uint8_t> encode_bmp(const IndexedBitmap& bitmap) {
    // At least one entry is written, because a count of 0 in the header would be read back as a
    // full table of 256.
    const uint32_t colours = static_cast<uint32_t>(std::clamp(bitmap.colours(), 1, 256));
    const uint32_t stride = (static_cast<uint32_t>(bitmap.width()) + 3) / 4 * 4;
    std::vector<uint8_t> v = start_file(bitmap.width(), bitmap.height(), 8, colours);
    for (uint32_t i = 0; i < colours; ++i) {
        const ColorRef c = bitmap.palette()[i];
        v.push_back(static_cast<uint8_t>(blue_of(c)));
        v.push_back(static_cast<uint8_t>(green_of(c)));
        v.push_back(static_cast<uint8_t>(red_of(c)));
        v.push_back(0);
    }
    for (int y = bitmap.height() - 1; y >= 0; --y) {
        v.insert(v.end(), bitmap.row(y), bitmap.row(y) + bitmap.width());
        // Pads the row to a multiple of four bytes: a width of 5 has a stride of 8 and gets 3
        // zeros.
        v.insert(v.end(), stride - static_cast<uint32_t>(bitmap.width()), 0);
    }
    return v;
}

}  // namespace plat::gfx
