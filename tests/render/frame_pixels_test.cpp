// Pictures mapped straight onto a frame's pixels: where they land, how they mix, and that nothing is
// written outside the part of the frame drawing is kept to.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/render/frame_pixels.h"

namespace hr::testing {
namespace {

using Pixel = std::array<uint8_t, 4>;

// A frame of one colour with a margin of two pixels all round that drawing must leave alone.
struct Frame {
    static constexpr int kSize = 24;
    std::vector<uint8_t> bytes = std::vector<uint8_t>(kSize * kSize * 4);
    FramePixels pixels;
    explicit Frame(Pixel colour, bool blueFirst = false) {
        for (size_t i = 0; i < bytes.size(); i += 4)
            std::copy(colour.begin(), colour.end(), bytes.begin() + static_cast<long>(i));
        pixels = {bytes.data(), kSize * 4, 2, 2, kSize - 2, kSize - 2, blueFirst};
    }
    Pixel at(int x, int y) const {
        const uint8_t* p = &bytes[(static_cast<size_t>(y) * kSize + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    bool marginUntouched(Pixel colour) const {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if ((x < 2 || y < 2 || x >= kSize - 2 || y >= kSize - 2) && at(x, y) != colour) return false;
        return true;
    }
};

// A 4×4 picture: red on its left half, blue on its right, all of it at `alpha`.
std::vector<uint8_t> halves(uint8_t alpha) {
    std::vector<uint8_t> rgba(4 * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = &rgba[(y * 4 + x) * 4];
            p[0] = x < 2 ? 255 : 0, p[1] = 0, p[2] = x < 2 ? 0 : 255, p[3] = alpha;
        }
    return rgba;
}

const Pixel kGrey{100, 100, 100, 255};

TEST(FramePixels, ATurnedPictureLandsWhereItsCornersSayAndStaysInsideTheBounds) {
    Frame frame(kGrey);
    std::vector<uint8_t> rgba = halves(255);
    // Turned a quarter: the picture's top edge runs down the frame's column 16, its left half on top.
    const Vec2 corners[4] = {{16, 4}, {16, 16}, {4, 16}, {4, 4}};
    drawMappedPicture(frame.pixels, {rgba.data(), 16, 4, 4}, corners, {0, 0}, {1, 1}, {}, true, false);
    EXPECT_EQ(frame.at(10, 6), (Pixel{255, 0, 0, 255})) << "the left half, turned to the top";
    EXPECT_EQ(frame.at(10, 14), (Pixel{0, 0, 255, 255})) << "the right half, turned to the bottom";
    EXPECT_EQ(frame.at(18, 10), kGrey) << "beside the picture";
    // Mirrored: the right half on the left.
    const Vec2 mirrored[4] = {{20, 4}, {4, 4}, {4, 20}, {20, 20}};
    drawMappedPicture(frame.pixels, {rgba.data(), 16, 4, 4}, mirrored, {0, 0}, {1, 1}, {}, true, false);
    EXPECT_EQ(frame.at(6, 10), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(frame.at(18, 10), (Pixel{255, 0, 0, 255}));
    EXPECT_TRUE(frame.marginUntouched(kGrey));
    // Far larger than the frame and turned: the bounds hold.
    const Vec2 huge[4] = {{0, -900}, {900, 0}, {0, 900}, {-900, 0}};
    drawMappedPicture(frame.pixels, {rgba.data(), 16, 4, 4}, huge, {0, 0}, {1, 1}, {}, true, false);
    EXPECT_EQ(frame.at(2, 2)[1], 0) << "covered";
    EXPECT_TRUE(frame.marginUntouched(kGrey));
}

TEST(FramePixels, TexelsMixByTheirAlphaAndTintInEitherByteOrder) {
    struct Case {
        const char* what;
        uint8_t alpha;
        PixelTint tint;
        bool blend, blueFirst;
        Pixel left;  // what the red half leaves on the grey frame
    };
    for (const Case& c : {
             Case{"opaque", 255, {}, true, false, {255, 0, 0, 255}},
             Case{"half alpha", 128, {}, true, false, {178, 50, 50, 255}},
             Case{"half alpha, written without blending", 128, {}, false, false, {255, 0, 0, 128}},
             Case{"tinted half red, faded to half",
                  255,
                  {128, 255, 255, 128},
                  true,
                  false,
                  {114, 50, 50, 255}},
             Case{"clear", 0, {}, true, false, kGrey},
             Case{"blue first in memory", 255, {}, true, true, {0, 0, 255, 255}},
         }) {
        SCOPED_TRACE(c.what);
        Frame frame(kGrey, c.blueFirst);
        std::vector<uint8_t> rgba = halves(c.alpha);
        const Vec2 corners[4] = {{4, 4}, {12, 4}, {12, 12}, {4, 12}};
        drawMappedPicture(frame.pixels, {rgba.data(), 16, 4, 4}, corners, {0, 0}, {1, 1}, c.tint, c.blend,
                          false);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(frame.at(5, 8)[k], c.left[k], 1) << "channel " << k;
    }
}

TEST(FramePixels, SmoothSamplingMixesNeighboursAndOddCornersDrawNothing) {
    Frame frame(kGrey);
    std::vector<uint8_t> rgba = halves(255);
    // Stretched to 16 pixels, the texels' centres lie 4 apart: between the halves red and blue mix.
    const Vec2 corners[4] = {{4, 4}, {20, 4}, {20, 8}, {4, 8}};
    drawMappedPicture(frame.pixels, {rgba.data(), 16, 4, 4}, corners, {0, 0}, {1, 1}, {}, true, true);
    EXPECT_EQ(frame.at(4, 6)[0], 255);
    EXPECT_EQ(frame.at(19, 6)[2], 255);
    Pixel middle = frame.at(12, 6);
    EXPECT_GT(middle[0], 60);
    EXPECT_GT(middle[2], 60);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (const std::array<Vec2, 4>& odd : {std::array<Vec2, 4>{Vec2{nan, 4}, {12, 4}, {12, 12}, {4, 12}},
                                           std::array<Vec2, 4>{Vec2{4, 4}, {inf, 4}, {inf, 12}, {4, 12}},
                                           std::array<Vec2, 4>{Vec2{4, 4}, {12, 4}, {12, 4}, {4, 4}}}) {
        Frame untouched(kGrey);
        drawMappedPicture(untouched.pixels, {rgba.data(), 16, 4, 4}, odd.data(), {0, 0}, {1, 1}, {}, true,
                          false);
        EXPECT_EQ(untouched.at(8, 8), kGrey);
        EXPECT_TRUE(untouched.marginUntouched(kGrey));
    }
}

}  // namespace
}  // namespace hr::testing
