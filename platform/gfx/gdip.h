#pragma once
// GDI+-like images: load a picture, draw it at a position and size onto a device context, optionally
// through a 5x5 colour matrix (the fades scale alpha through row 3). Drawing is source-over with the
// picture's straight alpha; pictures without alpha are opaque.
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/gfx/dc.h"

namespace plat::gdip {

enum Status {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    FileNotFound = 10,
    UnknownImageFormat = 13,
};

constexpr int UnitPixel = 2;

// A failed call, with its status.
class GdiplusError : public std::runtime_error {
public:
    GdiplusError(Status status, const std::string& what) : std::runtime_error(what), status_(status) {}
    Status status() const { return status_; }

private:
    Status status_;
};

class Image {
public:
    // Raises GdiplusError: FileNotFound, or UnknownImageFormat for a file no decoder reads.
    static std::shared_ptr<Image> from_file(const std::string& native_path);
    explicit Image(gfx::Bitmap pixels) : pixels_(std::move(pixels)) {}
    int width() const { return pixels_.width(); }
    int height() const { return pixels_.height(); }
    const gfx::Bitmap& pixels() const { return pixels_; }

private:
    gfx::Bitmap pixels_;
};

// Applied to (r, g, b, a, 1) as a row vector, components in 0..1.
struct ColorMatrix {
    float m[5][5] = {};
    static ColorMatrix identity();
};

class ImageAttributes {
public:
    void set_color_matrix(const ColorMatrix& matrix) { matrix_ = matrix, has_matrix_ = true; }
    void clear_color_matrix() { has_matrix_ = false; }
    const ColorMatrix* color_matrix() const { return has_matrix_ ? &matrix_ : nullptr; }

private:
    ColorMatrix matrix_;
    bool has_matrix_ = false;
};

class Graphics {
public:
    explicit Graphics(gfx::Dc& dc) : dc_(&dc) {}
    // At the picture's own size.
    Status draw_image(const Image& image, int x, int y);
    // The source rectangle onto the destination rectangle (nearest pixel when the sizes differ).
    Status draw_image(const Image& image, const gfx::Rect& dest, int sx, int sy, int sw, int sh, int unit,
                      const ImageAttributes* attributes);

private:
    gfx::Dc* dc_;
};

}  // namespace plat::gdip
