#pragma once
// Video files as the digital-video device sees them: a source that decodes frames in order. The
// backend opens the source (the real one decodes with FFmpeg, the null one plays a scripted fake,
// the plain system has no player at all); the device shows the frames on the clock.
#include <cstdint>
#include <memory>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"

namespace plat::audio {

struct VideoFrame {
    gfx::Bitmap picture;  // the video's size, in the common pixel format
    uint32_t time_ms = 0;  // from the start of the video
};

class VideoSource {
  public:
    virtual ~VideoSource();
    virtual gfx::Size size() const = 0;
    // How long one frame shows; the last frame shows this long before the video ends.
    virtual uint32_t frame_ms() const = 0;
    // The next frame in order; false at the end (and for a damaged rest of the file).
    virtual bool next_frame(VideoFrame& out) = 0;
};

// Videos larger than this are refused when they are opened.
constexpr int kMaxVideoSide = 4096;

}  // namespace plat::audio
