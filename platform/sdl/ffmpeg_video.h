#pragma once
// The real video decoder of the digital-video device: AVI files through FFmpeg.
#include <memory>
#include <string_view>

#include "platform/audio/video.h"

namespace plat::sdl {

// Nothing when the file is not an AVI video that FFmpeg can decode.
std::unique_ptr<audio::VideoSource> open_ffmpeg_video(std::string_view path);

}  // namespace plat::sdl
