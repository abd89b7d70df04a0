// PNG through libpng, JPEG through libjpeg, GIF (first frame) and BMP through our own readers. The
// picture files of campaigns come from outside, so only decoders that stay inside their input are used.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "platform/gfx/bitmap.h"

namespace plat::gfx {

Bitmap decode_gif(std::span<const uint8_t> bytes);

namespace {

void check_size(int64_t w, int64_t h) {
    if (w <= 0 || h <= 0 || w * h > Bitmap::max_pixels) throw ImageError("picture size out of range");
}

Bitmap decode_png(std::span<const uint8_t> bytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        throw ImageError(std::string("cannot read PNG: ") + image.message);
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    if (int64_t{image.width} * image.height > Bitmap::max_pixels || image.width == 0 || image.height == 0) {
        png_image_free(&image);
        throw ImageError("picture size out of range");
    }
    image.format = PNG_FORMAT_RGBA;
    Bitmap out(static_cast<int>(image.width), static_cast<int>(image.height));
    // RGBA bytes in memory are exactly COLORREF words with the alpha in the top byte.
    if (!png_image_finish_read(&image, nullptr, out.pixels().data(), 0, nullptr))
        throw ImageError(std::string("cannot decode PNG: ") + image.message);
    if (!alpha)
        for (uint32_t& p : out.pixels()) p = rgb_part(p);
    out.set_has_alpha(alpha);
    return out;
}

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jpeg_fail(j_common_ptr info) {
    JpegErrors* errors = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}
void jpeg_quiet(j_common_ptr, int) {}

// Plain C-style on purpose: libjpeg reports errors by longjmp, which must not cross live C++ objects.
bool read_jpeg(const uint8_t* data, size_t size, std::vector<uint8_t>* rgb_out, int* width, int* height,
               char* message) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpeg_fail;
    errors.manager.emit_message = jpeg_quiet;
    std::strcpy(errors.message, "picture size out of range");
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        std::memcpy(message, errors.message, JMSG_LENGTH_MAX);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3 || info.output_width == 0 || info.output_height == 0 ||
        int64_t{info.output_width} * info.output_height > Bitmap::max_pixels) {
        jpeg_destroy_decompress(&info);
        std::strcpy(message, "picture size out of range");
        return false;
    }
    *width = static_cast<int>(info.output_width);
    *height = static_cast<int>(info.output_height);
    rgb_out->resize(static_cast<size_t>(*width) * static_cast<size_t>(*height) * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row =
            rgb_out->data() + static_cast<size_t>(info.output_scanline) * static_cast<size_t>(*width) * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

Bitmap decode_jpeg(std::span<const uint8_t> bytes) {
    std::vector<uint8_t> rgb_bytes;
    int w = 0, h = 0;
    char message[JMSG_LENGTH_MAX] = {};
    if (!read_jpeg(bytes.data(), bytes.size(), &rgb_bytes, &w, &h, message))
        throw ImageError(std::string("cannot decode JPEG: ") + message);
    check_size(w, h);
    Bitmap out(w, h);
    auto& pixels = out.pixels();
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = rgb(rgb_bytes[3 * i], rgb_bytes[3 * i + 1], rgb_bytes[3 * i + 2]);
    return out;
}

bool starts_with(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

}  // namespace

Bitmap decode_image(std::span<const uint8_t> bytes) {
    if (starts_with(bytes, {'B', 'M'})) return decode_bmp(bytes);
    if (starts_with(bytes, {0x89, 'P', 'N', 'G'})) return decode_png(bytes);
    if (starts_with(bytes, {0xFF, 0xD8})) return decode_jpeg(bytes);
    if (starts_with(bytes, {'G', 'I', 'F', '8'})) return decode_gif(bytes);
    throw ImageError("unknown picture format");
}

}  // namespace plat::gfx
