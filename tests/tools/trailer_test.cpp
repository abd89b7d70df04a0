#include "tools/assetgen/trailer.h"

#include <gtest/gtest.h>

#include <string>

namespace qz7::assetgen {
namespace {

TEST(Trailer, IsAnAviOfTheSameBytesOnEveryRun) {
    const Bytes first = trailer_avi_file();
    ASSERT_GT(first.size(), 1000u);
    EXPECT_EQ(std::string(first.begin(), first.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(first.begin() + 8, first.begin() + 12), "AVI ");
    // The RIFF size covers the whole file, so the header was filled in after the frames.
    const uint32_t riff = first[4] | first[5] << 8 | first[6] << 16 | static_cast<uint32_t>(first[7]) << 24;
    EXPECT_EQ(riff + 8, first.size());
    EXPECT_EQ(trailer_avi_file(), first);
}

TEST(Trailer, FramesMove) {
    const Bitmap start = trailer_frame(0), middle = trailer_frame(trailer_frames / 2);
    EXPECT_EQ(start.width(), trailer_width);
    EXPECT_EQ(start.height(), trailer_height);
    EXPECT_NE(start.pixels(), middle.pixels());
}

}  // namespace
}  // namespace qz7::assetgen
