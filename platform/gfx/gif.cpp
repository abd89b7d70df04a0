// Our own reader of the first frame of a GIF file.
#include <algorithm>
#include <array>

#include "platform/gfx/bitmap.h"

namespace plat::gfx {
namespace {

// Decodes a GIF from memory into a bitmap the size of the logical screen. Input is a forward-only
// cursor whose reads throw ImageError when the bytes run out, so decode_gif must take the fields
// in file order. decode_gif walks the blocks up to the first image, joins its data sub-blocks, has
// decompress turn them into palette indexes, and places those as pixels. Extensions met before the
// image matter only for the transparent index.
class Input {
  public:
    explicit Input(std::span<const uint8_t> b) : bytes_(b) {}
    uint8_t u8() {
        if (at_ >= bytes_.size()) throw ImageError("GIF file is truncated");
        return bytes_[at_++];
    }
    int u16() {
        // The low byte needs its own statement, since the operands of | have no set order. Bytes
        // 2C 01 give 0x012C, 300.
        const int lo = u8();
        return lo | u8() << 8;
    }
    void skip(size_t n) {
        // at_ never passes the size, so the subtraction cannot wrap, whereas at_ + n might for a
        // huge n.
        if (n > bytes_.size() - at_) throw ImageError("GIF file is truncated");
        at_ += n;
    }
    void skip_sub_blocks() {
        while (const uint8_t n = u8()) skip(n);
    }
    std::vector<uint8_t> sub_blocks() {
        std::vector<uint8_t> out;
        while (const uint8_t n = u8()) {
            if (n > bytes_.size() - at_) throw ImageError("GIF file is truncated");
            out.insert(out.end(), bytes_.begin() + static_cast<ptrdiff_t>(at_),
                       bytes_.begin() + static_cast<ptrdiff_t>(at_ + n));
            at_ += n;
        }
        return out;
    }
    std::vector<ColorRef> palette(int entries) {
        // Padded to 256 entries whatever the file holds, so any byte is a valid index; those past
        // the file's table give black.
        std::vector<ColorRef> p(256, 0);
        for (int i = 0; i < entries; ++i) {
            const int r = u8(), g = u8(), b = u8();
            p[static_cast<size_t>(i)] = rgb(r, g, b);
        }
        return p;
    }

  private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

// LZW with variable code sizes up to 12 bits; stops at the end code, at the end of the data or when
// the frame is full.
std::vector<uint8_t> decompress(const std::vector<uint8_t>& data, int min_code_size, size_t pixel_count) {
    if (min_code_size < 1 || min_code_size > 11) throw ImageError("GIF code size out of range");
    // With min_code_size 2, codes 0 to 3 are literals, 4 clears, 5 ends, and the first new string
    // gets 6, read in 3-bit codes.
    const int clear = 1 << min_code_size, end = clear + 1;
    std::array<uint16_t, 4096> prefix{};
    std::array<uint8_t, 4096> suffix{}, first{};
    std::array<uint16_t, 4096> length{};
    for (int i = 0; i < clear; ++i) suffix[i] = first[i] = static_cast<uint8_t>(i), length[i] = 1;
    int code_size = min_code_size + 1, next = end + 1, previous = -1;
    std::vector<uint8_t> out;
    // The reservation is capped, so a frame that claims many pixels but brings little data does
    // not take the memory up front.
    out.reserve(std::min<size_t>(pixel_count, size_t{1} << 20));
    uint32_t bits = 0;
    int bit_count = 0;
    size_t at = 0;
    std::array<uint8_t, 4096> stack{};
    while (out.size() < pixel_count) {
        while (bit_count < code_size) {
            if (at >= data.size()) return out;
            // Codes are packed from the low bit up. At most 11 bits are left over when a byte is
            // added, so 32 bits are ample.
            bits |= static_cast<uint32_t>(data[at++]) << bit_count;
            bit_count += 8;
        }
        const int code = static_cast<int>(bits & ((1u << code_size) - 1));
        bits >>= code_size;
        bit_count -= code_size;
        if (code == clear) {
            code_size = min_code_size + 1, next = end + 1, previous = -1;
            continue;
        }
        if (code == end) break;
        int entry;
        if (code < next) {
            entry = code;
        } else if (code == next && previous >= 0) {
            entry = previous;  // the KwKwK case: previous string plus its own first byte
        } else {
            throw ImageError("GIF data is damaged");
        }
        int n = 0;
        // Strings are linked from last byte to first, so the stack fills backwards and is popped
        // in reading order. A length of 1 marks a literal, where the chain ends.
        for (int c = entry; n < 4096; c = prefix[static_cast<size_t>(c)]) {
            stack[static_cast<size_t>(n++)] = suffix[static_cast<size_t>(c)];
            if (length[static_cast<size_t>(c)] <= 1) break;
        }
        const uint8_t head = stack[static_cast<size_t>(n - 1)];
        while (n > 0 && out.size() < pixel_count) out.push_back(stack[static_cast<size_t>(--n)]);
        // Codes 4, 1, 6 with min_code_size 2: 6 is not in the table yet, so the previous string
        // (1) is written, then its first byte again, giving 1 1 1 in all.
        if (code == next && previous >= 0 && out.size() < pixel_count)
            out.push_back(first[static_cast<size_t>(previous)]);
        // The first code after a clear has no predecessor and adds nothing. Once 4096 entries
        // exist the table stays as it is until the next clear.
        if (previous >= 0 && next < 4096) {
            const size_t k = static_cast<size_t>(next);
            prefix[k] = static_cast<uint16_t>(previous);
            suffix[k] = code == next ? first[static_cast<size_t>(previous)] : head;
            first[k] = first[static_cast<size_t>(previous)];
            length[k] = static_cast<uint16_t>(std::min(length[static_cast<size_t>(previous)] + 1, 4096));
            ++next;
            // Widens as soon as the next free code needs another bit: at next 8, from 3 bits to 4.
            // It stays at 12 when the table is full.
            if (next == (1 << code_size) && code_size < 12) ++code_size;
        }
        previous = code;
    }
    return out;
}

}  // namespace

Bitmap decode_gif(std::span<const uint8_t> bytes) {
    Input in(bytes);
    in.skip(6);
    int screen_w = in.u16(), screen_h = in.u16();
    const uint8_t flags = in.u8();
    in.skip(2);
    std::vector<ColorRef> global;
    // The low three bits give the table size, from 2 entries (0) to 256 (7).
    if (flags & 0x80) global = in.palette(2 << (flags & 7));
    int transparent = -1;
    for (;;) {
        const uint8_t block = in.u8();
        if (block == 0x3B) throw ImageError("GIF file has no picture");
        if (block == 0x21) {
            const uint8_t label = in.u8();
            if (label == 0xF9) {
                const std::vector<uint8_t> gce = in.sub_blocks();
                // Bit 0 says whether the index in the fourth byte counts; otherwise transparent
                // stays -1, which no index equals.
                if (gce.size() >= 4 && (gce[0] & 1)) transparent = gce[3];
            } else {
                in.skip_sub_blocks();
            }
            continue;
        }
        if (block != 0x2C) throw ImageError("GIF file is damaged");
        const int left = in.u16(), top = in.u16(), w = in.u16(), h = in.u16();
        const uint8_t frame_flags = in.u8();
        std::vector<ColorRef> local;
        if (frame_flags & 0x80) local = in.palette(2 << (frame_flags & 7));
        const std::vector<ColorRef>& palette = local.empty() ? global : local;
        if (palette.empty()) throw ImageError("GIF file has no colour table");
        // A screen without a size takes the frame's far edges, so the frame fits at its offset.
        if (screen_w == 0 || screen_h == 0) screen_w = left + w, screen_h = top + h;
        if (w == 0 || h == 0 || int64_t{w} * h > Bitmap::max_pixels ||
            int64_t{screen_w} * screen_h > Bitmap::max_pixels)
            throw ImageError("picture size out of range");
        const int min_code_size = in.u8();
        const std::vector<uint8_t> indexes =
            decompress(in.sub_blocks(), min_code_size, static_cast<size_t>(w) * static_cast<size_t>(h));
        Bitmap out(screen_w, screen_h, 0);
        // Rows of an interlaced frame come in four passes.
        std::vector<int> rows;
        // For h = 10 the rows arrive as 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
        if (frame_flags & 0x40) {
            for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
                for (int y = start; y < h; y += step) rows.push_back(y);
        } else {
            for (int y = 0; y < h; ++y) rows.push_back(y);
        }
        // Data that ends early gives fewer indexes than pixels; the rest keep the bitmap's initial
        // 0, fully transparent.
        for (size_t i = 0; i < indexes.size(); ++i) {
            const int x = left + static_cast<int>(i % static_cast<size_t>(w));
            const int y = top + rows[i / static_cast<size_t>(w)];
            const uint8_t index = indexes[i];
            if (index != transparent) out.set_pixel(x, y, palette[index] | 0xFF000000u);
        }
        out.set_has_alpha(true);
        return out;
    }
}

}  // namespace plat::gfx
