// Pictures mapped straight onto a frame's pixels: where they land, how they mix, and that nothing is
// written outside the part of the frame drawing is kept to.

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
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

// The whole 4×4 picture onto the parallelogram of corners top-left, top-right, bottom-right, bottom-left.
void quad(const Frame& frame, const std::vector<uint8_t>& rgba, const Vec2* corners, PixelTint tint = {},
          bool blend = true, bool smooth = false) {
    const Vec2 spanned[3] = {corners[0], corners[1], corners[3]};
    const Vec2 uvs[3] = {{0, 0}, {1, 0}, {0, 1}};
    drawMappedPicture(frame.pixels, {rgba.data(), 16, 4, 4}, spanned, uvs, true, tint, blend, smooth);
}

TEST(FramePixels, ATurnedPictureLandsWhereItsCornersSayAndStaysInsideTheBounds) {
    Frame frame(kGrey);
    std::vector<uint8_t> rgba = halves(255);
    // Turned a quarter: the picture's top edge runs down the frame's column 16, its left half on top.
    const Vec2 corners[4] = {{16, 4}, {16, 16}, {4, 16}, {4, 4}};
    quad(frame, rgba, corners);
    EXPECT_EQ(frame.at(10, 6), (Pixel{255, 0, 0, 255})) << "the left half, turned to the top";
    EXPECT_EQ(frame.at(10, 14), (Pixel{0, 0, 255, 255})) << "the right half, turned to the bottom";
    EXPECT_EQ(frame.at(18, 10), kGrey) << "beside the picture";
    // Mirrored: the right half on the left.
    const Vec2 mirrored[4] = {{20, 4}, {4, 4}, {4, 20}, {20, 20}};
    quad(frame, rgba, mirrored);
    EXPECT_EQ(frame.at(6, 10), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(frame.at(18, 10), (Pixel{255, 0, 0, 255}));
    EXPECT_TRUE(frame.marginUntouched(kGrey));
    // Far larger than the frame and turned: the bounds hold.
    const Vec2 huge[4] = {{0, -900}, {900, 0}, {0, 900}, {-900, 0}};
    quad(frame, rgba, huge);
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
        quad(frame, rgba, corners, c.tint, c.blend);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(frame.at(5, 8)[k], c.left[k], 1) << "channel " << k;
    }
}

TEST(FramePixels, SmoothSamplingMixesNeighboursAndOddCornersDrawNothing) {
    Frame frame(kGrey);
    std::vector<uint8_t> rgba = halves(255);
    // Stretched to 16 pixels, the texels' centres lie 4 apart: between the halves red and blue mix.
    const Vec2 corners[4] = {{4, 4}, {20, 4}, {20, 8}, {4, 8}};
    quad(frame, rgba, corners, {}, true, true);
    EXPECT_EQ(frame.at(4, 6)[0], 255);
    EXPECT_EQ(frame.at(19, 6)[2], 255);
    Pixel middle = frame.at(12, 6);
    EXPECT_GT(middle[0], 60);
    EXPECT_GT(middle[2], 60);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    using Corners = std::array<Vec2, 4>;
    for (const Corners& odd :
         {Corners{Vec2{nan, 4}, {12, 4}, {12, 12}, {4, 12}},
          Corners{Vec2{4, 4}, {inf, 4}, {inf, 12}, {4, 12}}, Corners{Vec2{4, 4}, {12, 4}, {12, 4}, {4, 4}}}) {
        Frame untouched(kGrey);
        quad(untouched, rgba, odd.data());
        EXPECT_EQ(untouched.at(8, 8), kGrey);
        EXPECT_TRUE(untouched.marginUntouched(kGrey));
    }
}

TEST(FramePixels, TrianglesSharingAnEdgeLeaveNoCrackAndTakeTheirOwnTexels) {
    // A quad cut along its diagonal into two opaque triangles, as a tiled fill is cut: where the
    // diagonal passes a pixel's centre, rounding may put it outside both.
    Frame frame(kGrey);
    std::vector<uint8_t> rgba = halves(255);
    const Vec2 square[4] = {{9.5f, 9.7f}, {21.5f, 10.477332f}, {21.5f, 21.4f}, {10.277332f, 21.4f}};
    const Vec2 uvSquare[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const std::array<int, 3>& corners : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
        const Vec2 points[3] = {square[corners[0]], square[corners[1]], square[corners[2]]};
        const Vec2 uvs[3] = {uvSquare[corners[0]], uvSquare[corners[1]], uvSquare[corners[2]]};
        drawMappedPicture(frame.pixels, {rgba.data(), 16, 4, 4}, points, uvs, false, {}, false, false);
    }
    for (int y = 11; y < 21; ++y)
        for (int x = 11; x < 21; ++x)
            EXPECT_EQ(frame.at(x, y)[1], 0) << "a crack at " << x << ", " << y;
    EXPECT_EQ(frame.at(12, 19), (Pixel{255, 0, 0, 255})) << "the lower triangle's left half";
    EXPECT_EQ(frame.at(20, 12), (Pixel{0, 0, 255, 255})) << "the upper triangle's right half";
    EXPECT_TRUE(frame.marginUntouched(kGrey));
}

TEST(FramePixels, UprightCopiesWithRunsMatchThePlainMixAndKeepToTheFrame) {
    // Rows of clear, faint, opaque and half-clear stretches, so that copies begin and end inside runs.
    constexpr int kWidth = 30, kHeight = 3;
    std::vector<uint8_t> rgba(kWidth * kHeight * 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = &rgba[(y * kWidth + x) * 4];
            const int stretch = (x + y * 3) / 4 % 4;
            p[0] = static_cast<uint8_t>(x * 8), p[1] = static_cast<uint8_t>(200 - x * 5), p[2] = 90;
            p[3] = std::array<uint8_t, 4>{0, 40, 255, 128}[stretch];
        }
    const PicturePixels picture{rgba.data(), kWidth * 4, kWidth, kHeight};
    const PixelRuns runs = PixelRuns::of(picture);
    struct Case {
        int sourceX, width, x, y;
    };
    // Whole rows, narrow slices starting mid-run, and copies hanging over each edge of the frame.
    for (const Case& c : {Case{0, 30, 0, 5}, Case{5, 3, 9, 9}, Case{13, 1, 4, 4}, Case{0, 30, -6, 10},
                          Case{20, 10, 18, 20}, Case{2, 9, 10, 0}, Case{-4, 8, 6, 6}}) {
        SCOPED_TRACE("from column " + std::to_string(c.sourceX) + ", " + std::to_string(c.width) +
                     " wide, to " + std::to_string(c.x) + ", " + std::to_string(c.y));
        Frame withRuns(kGrey), plain(kGrey);
        copyPicture(withRuns.pixels, picture, &runs, c.sourceX, 0, c.width, kHeight, c.x, c.y, true);
        copyPicture(plain.pixels, picture, nullptr, c.sourceX, 0, c.width, kHeight, c.x, c.y, true);
        EXPECT_EQ(withRuns.bytes, plain.bytes);
        EXPECT_TRUE(plain.marginUntouched(kGrey));
    }
    // The plain mix itself: an opaque texel replaces, a clear one leaves the frame.
    Frame frame(kGrey);
    copyPicture(frame.pixels, picture, &runs, 0, 0, kWidth, 1, 2, 2, true);
    EXPECT_EQ(frame.at(2, 2), kGrey) << "clear";
    EXPECT_EQ(frame.at(10, 2), (Pixel{64, 160, 90, 255})) << "opaque";
}

}  // namespace
}  // namespace hr::testing
