/*
 * Draws small shapes and pictures on small rasters and reads single pixels back to check coverage,
 * fill rules, blending, gradients, strokes, saved state and bitmap drawing. Each test makes its
 * own raster, sets any transform or clip first, as these act on later drawing, and then looks at
 * the bitmap. Most shapes are opaque white, so a pixel's alpha is the share of its area covered,
 * times 255. Colours are stored with straight alpha, and the tolerances leave room for rounding
 * and for gradients being read at pixel centres.
 */
#include "platform/render/art/raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace hr::art {
namespace {

int alphaAt(const Raster& c, int x, int y) {
    return c.bitmap().pixel(x, y).a;
}

// Adds up coverage in units of whole pixels. Alpha is the fourth byte of each pixel, hence the
// start at 3 and the step of 4; for an opaque shape the sum is its area.
double alphaSum(const Bitmap& image) {
    double sum = 0;
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        sum += image.rgba[i] / 255.0;
    return sum;
}

void expectPixelNear(Pixel actual, Pixel expected, int tolerance) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST(RasterCoverage, VerticalEdgeThroughAPixelCoversItByTheAreaInside) {
    Raster c(16, 8);
    c.fill(Path().addRect(0, 0, 10.5f, 8), Color::white());
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(alphaAt(c, 9, y), 255);
        // Pixel 10 spans x from 10 to 11 and the edge stands at 10.5, so half of it is covered:
        // 127.5 of 255.
        EXPECT_NEAR(alphaAt(c, 10, y), 128, 1);
        EXPECT_EQ(alphaAt(c, 11, y), 0);
        // Straight alpha: a partly covered white pixel is still white.
        EXPECT_EQ(c.bitmap().pixel(10, y).r, 255);
    }
}

TEST(RasterCoverage, HorizontalEdgeThroughAPixelCoversItByTheAreaInside) {
    Raster c(8, 8);
    c.fill(Path().addRect(0, 4.25f, 8, 4), Color::white());
    EXPECT_EQ(alphaAt(c, 3, 3), 0);
    // The rectangle begins at 4.25, which leaves three quarters of row 4 covered: 0.75 · 255 is
    // about 191.
    EXPECT_NEAR(alphaAt(c, 3, 4), 191, 2);
    EXPECT_EQ(alphaAt(c, 3, 5), 255);
}

TEST(RasterCoverage, DiagonalEdgeHalvesThePixelsItCuts) {
    Raster c(32, 32);
    c.fill(Path().addPolygon({{0, 0}, {32, 0}, {0, 32}}), Color::white());
    for (int x = 1; x < 31; ++x) {
        // The slanted edge is the line x + y = 32. The corners of this pixel add up to between 31
        // and 33, so the line halves it; one row up they reach 32 at most, and one row down they
        // start at 32.
        EXPECT_NEAR(alphaAt(c, x, 31 - x), 128, 2) << x;
        EXPECT_EQ(alphaAt(c, x, 30 - x), 255) << x;
        if (x > 1) {
            EXPECT_EQ(alphaAt(c, x, 32 - x), 0) << x;
        }
    }
}

TEST(RasterCoverage, CircleCoversItsAreaAndNothingOutside) {
    Raster c(64, 64);
    Point centre{32.3f, 31.7f};
    c.fill(Path().addCircle(centre, 20), Color::white());
    // The area is π · 20², about 1256.6 pixels, and may be off by 0.4 %, some five pixels.
    EXPECT_NEAR(alphaSum(c.bitmap()), std::numbers::pi * 400, 1256.6 * 0.004);
    EXPECT_EQ(alphaAt(c, 32, 32), 255);
    // The circle's top is at 31.7 - 20 = 11.7 and its right side at 52.3, so row 10 and column 53
    // are just clear of it.
    EXPECT_EQ(alphaAt(c, 32, 10), 0);
    EXPECT_EQ(alphaAt(c, 53, 32), 0);
}

TEST(RasterCoverage, ShapesBeyondTheEdgesAreClippedToTheRaster) {
    Raster c(8, 8);
    c.fill(Path().addRect(-100, -100, 104, 300), Color::white());
    EXPECT_EQ(alphaAt(c, 3, 0), 255);
    EXPECT_EQ(alphaAt(c, 3, 7), 255);
    EXPECT_EQ(alphaAt(c, 4, 7), 0);
    // Both sides beyond the raster, and a shape lying wholly beside it.
    Raster wide(8, 8);
    wide.fill(Path().addRect(-1e5f, 2, 2e5f, 2), Color::white());
    wide.fill(Path().addRect(20, 5, 4, 2), Color::white());
    EXPECT_EQ(alphaAt(wide, 0, 3), 255);
    EXPECT_EQ(alphaAt(wide, 7, 3), 255);
    EXPECT_EQ(alphaAt(wide, 7, 5), 0);
    // A slanted edge that enters the raster through its left side.
    Raster slant(8, 16);
    // The edge follows y = x + 8 with the filled side below it. It cuts pixel (4, 12) corner to
    // corner, and meets the raster's left side at y = 8, which halves pixel (0, 8).
    slant.fill(Path().addPolygon({{-8, 0}, {8, 16}, {-8, 16}}), Color::white());
    EXPECT_EQ(alphaAt(slant, 0, 12), 255);
    EXPECT_NEAR(alphaAt(slant, 4, 12), 128, 2);
    EXPECT_EQ(alphaAt(slant, 6, 12), 0);
    EXPECT_NEAR(alphaAt(slant, 0, 8), 128, 2);
}

TEST(RasterFillRule, EvenOddCutsHolesAndNonZeroJoins) {
    // Both circles wind the same way, so the centre has a winding number of 2: even, hence a hole
    // under one rule, and not zero, hence filled under the other.
    Path rings = Path().addCircle({16, 16}, 12).addCircle({16, 16}, 6);
    Raster evenOdd(32, 32), nonZero(32, 32);
    evenOdd.fill(rings, Color::white(), FillRule::EvenOdd);
    nonZero.fill(rings, Color::white(), FillRule::NonZero);
    EXPECT_EQ(alphaAt(evenOdd, 16, 16), 0);
    EXPECT_EQ(alphaAt(evenOdd, 16, 7), 255);
    EXPECT_EQ(alphaAt(nonZero, 16, 16), 255);
    // Under the non-zero rule an inner contour wound the other way cuts a hole, as in a letter O.
    Raster ring(32, 32);
    ring.fill(Path().addCircle({16, 16}, 12).arc({16, 16}, 6, 360, 0).close(), Color::white());
    EXPECT_EQ(alphaAt(ring, 16, 16), 0);
    EXPECT_EQ(alphaAt(ring, 16, 7), 255);
}

// One blend: the source colour is filled over a raster cleared to the destination colour. The name
// also becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct CompositeCase {
    const char* name;
    Color destination;
    Color source;
    Pixel expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the case.
void PrintTo(const CompositeCase& k, std::ostream* out) {
    *out << k.name;
}

class RasterSourceOver : public testing::TestWithParam<CompositeCase> {};

// The result is divided by its own alpha, as straight alpha needs. Half blue over half red gives
// alpha 0.5 + 0.5 · 0.5 = 0.75, or 191; blue is 0.5 / 0.75 of 255, or 170, and red 0.25 / 0.75, or
// 85.
TEST_P(RasterSourceOver, BlendsLikeThePorterDuffOverOperator) {
    const CompositeCase& k = GetParam();
    Raster c(4, 4);
    c.clear(k.destination);
    c.fill(Path().addRect(0, 0, 4, 4), k.source);
    expectPixelNear(c.bitmap().pixel(1, 1), k.expected, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RasterSourceOver,
    testing::Values(
        CompositeCase{
            "OpaqueOverAnything", Color::hex(0x00ff00), Color::hex(0x123456), {0x12, 0x34, 0x56, 255}},
        CompositeCase{"HalfOverOpaque", Color::hex(0xff0000), Color::hex(0x0000ff, 0.5f), {128, 0, 128, 255}},
        CompositeCase{"HalfOverClearKeepsItsColour",
                      Color::transparent(),
                      Color::hex(0x00ff00, 0.5f),
                      {0, 255, 0, 128}},
        CompositeCase{
            "HalfOverHalf", Color::hex(0xff0000, 0.5f), Color::hex(0x0000ff, 0.5f), {85, 0, 170, 191}},
        CompositeCase{"ClearChangesNothing",
                      Color::hex(0x336699, 0.4f),
                      Color::transparent(),
                      {0x33, 0x66, 0x99, 102}}),
    [](const testing::TestParamInfo<CompositeCase>& info) { return info.param.name; });

TEST(RasterGradient, LinearGradientHitsItsEndColoursAndClampsBeyondThem) {
    Raster c(32, 4);
    c.fill(Path().addRect(0, 0, 32, 4),
           Paint::linear({8, 0}, {24, 0}, Color::hex(0xff0000), Color::hex(0x0000ff)));
    expectPixelNear(c.bitmap().pixel(0, 2), {255, 0, 0, 255}, 0);
    expectPixelNear(c.bitmap().pixel(7, 2), {255, 0, 0, 255}, 0);
    // The centre of pixel 16 is at 16.5, slightly past the middle of the gradient: 8.5 / 16 gives
    // red about 120 and blue about 135, so the tolerance has to allow 8.
    expectPixelNear(c.bitmap().pixel(16, 2), {128, 0, 128, 255}, 9);
    expectPixelNear(c.bitmap().pixel(24, 2), {0, 0, 255, 255}, 0);
    expectPixelNear(c.bitmap().pixel(31, 2), {0, 0, 255, 255}, 0);
}

TEST(RasterGradient, GradientFollowsTheTransform) {
    Raster c(32, 32);
    c.rotate(90);  // x of the drawing now runs down the raster
    // The quarter turn sends a point (x, y) to (-y, x), so the rectangle needs negative y to land
    // on the raster.
    c.fill(Path().addRect(0, -32, 32, 32),
           Paint::linear({0, 0}, {32, 0}, Color::hex(0xff0000), Color::hex(0x0000ff)));
    expectPixelNear(c.bitmap().pixel(16, 0), {255, 0, 0, 255}, 8);
    expectPixelNear(c.bitmap().pixel(16, 31), {0, 0, 255, 255}, 8);
    // Pixels of one row share the drawing's x, so their colours must be identical.
    EXPECT_EQ(c.bitmap().pixel(0, 16), c.bitmap().pixel(31, 16));
}

TEST(RasterGradient, RadialGradientRunsFromCentreToRadius) {
    Raster c(41, 41);
    c.fill(Path().addRect(0, 0, 41, 41),
           Paint::radial({20.5f, 20.5f}, 16, Color::hex(0xffffff), Color::hex(0x000000)));
    expectPixelNear(c.bitmap().pixel(20, 20), {255, 255, 255, 255}, 2);
    // The centre of this pixel is 8 from the gradient's centre, half of the radius 16; the one at
    // row 2 is 18 away and takes the end colour.
    expectPixelNear(c.bitmap().pixel(20, 12), {128, 128, 128, 255}, 9);
    expectPixelNear(c.bitmap().pixel(20, 2), {0, 0, 0, 255}, 0);
    expectPixelNear(c.bitmap().pixel(0, 0), {0, 0, 0, 255}, 0);
}

TEST(RasterGradient, FadeToTransparentKeepsTheColour) {
    Raster c(33, 2);
    c.fill(Path().addRect(0, 0, 33, 2),
           Paint::linear({0, 0}, {33, 0}, Color::hex(0xff0000), Color::transparent()));
    Pixel middle = c.bitmap().pixel(16, 1);
    EXPECT_NEAR(middle.a, 128, 6);
    // Only alpha may fade: the clear end must not pull red down on the way.
    EXPECT_EQ(middle.r, 255);
    EXPECT_EQ(middle.g, 0);
}

TEST(RasterGradient, PatternIsAskedInDrawingUnits) {
    Raster c(32, 4);
    c.translate(10, 0);
    // The pattern gets the point before the translation: the centre of pixel 12 arrives as x = 2.5
    // and is red, that of pixel 17 as 7.5 and is blue. Given raster positions instead, both would
    // be blue.
    c.fill(Path().addRect(0, 0, 10, 4),
           Paint::pattern([](Point p) { return p.x < 5 ? Color::hex(0xff0000) : Color::hex(0x0000ff); }));
    EXPECT_EQ(c.bitmap().pixel(12, 1), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(c.bitmap().pixel(17, 1), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(alphaAt(c, 9, 1), 0);
    EXPECT_EQ(alphaAt(c, 20, 1), 0);
}

TEST(RasterStroke, LineOfWidthFourCoversFourRows) {
    Raster c(32, 16);
    c.stroke(Path().addPolyline({{4, 8}, {28, 8}}), 4, Color::white());
    // Half the width lies on each side of y = 8, so the stroke spans y from 6 to 10.
    for (int y : {6, 7, 8, 9})
        EXPECT_EQ(alphaAt(c, 16, y), 255) << y;
    EXPECT_EQ(alphaAt(c, 16, 5), 0);
    EXPECT_EQ(alphaAt(c, 16, 10), 0);
    // Round caps reach half the width past each end.
    EXPECT_GT(alphaAt(c, 2, 8), 200);
    EXPECT_EQ(alphaAt(c, 0, 8), 0);
}

TEST(RasterStroke, TranslucentStrokePaintsOverlapsAndJoinsOnlyOnce) {
    Raster c(64, 64);
    // A zigzag with sharp and gentle bends, crossing itself on the way back.
    Path zigzag = Path().addPolyline({{8, 8}, {56, 20}, {10, 30}, {50, 34}, {54, 36}, {30, 4}});
    c.stroke(zigzag, 6, Color::white(0.5f));
    int painted = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            int a = alphaAt(c, x, y);
            // One coat at half opacity gives about 128, while a second coat on an overlap would
            // give about 191.
            EXPECT_LE(a, 129) << x << "," << y;
            painted += a > 0;
        }
    }
    // An empty raster would pass the limit above, so enough pixels must be painted as well.
    EXPECT_GT(painted, 600);
}

TEST(RasterStroke, ClosedOutlineHasNoGapAtItsStart) {
    Raster c(40, 40);
    c.stroke(Path().addRect(8, 8, 24, 24), 4, Color::white());
    EXPECT_EQ(alphaAt(c, 8, 8), 255);
    // The left side of the outline spans x from 6 to 10, so column 6 is its outermost full column.
    EXPECT_EQ(alphaAt(c, 6, 20), 255);
    EXPECT_EQ(alphaAt(c, 20, 20), 0);
}

TEST(RasterStroke, WidthScalesWithTheTransform) {
    Raster c(32, 32);
    c.scale(4);
    c.stroke(Path().addPolyline({{1, 4}, {7, 4}}), 1, Color::white());
    // Scaling by 4 puts the line at y = 16 and makes it 4 wide, which fills rows 14 to 17.
    EXPECT_EQ(alphaAt(c, 16, 14), 255);
    EXPECT_EQ(alphaAt(c, 16, 17), 255);
    EXPECT_EQ(alphaAt(c, 16, 13), 0);
    EXPECT_EQ(alphaAt(c, 16, 18), 0);
}

TEST(RasterState, ClipLimitsDrawingUntilRestored) {
    Raster c(16, 16);
    c.save();
    c.clip(Path().addRect(0, 0, 8, 16));
    c.fill(Path().addRect(0, 0, 16, 8), Color::white());
    c.restore();
    c.fill(Path().addRect(0, 8, 16, 8), Color::white());
    EXPECT_EQ(alphaAt(c, 4, 4), 255);
    // The two fills take separate halves of the raster, so this pixel shows the clip at work and
    // the next one shows it lifted.
    EXPECT_EQ(alphaAt(c, 12, 4), 0);
    EXPECT_EQ(alphaAt(c, 12, 12), 255);
}

TEST(RasterState, NestedClipsIntersect) {
    Raster c(16, 16);
    c.clip(Path().addRect(0, 0, 8, 16));
    c.clip(Path().addRect(0, 0, 16, 8));
    c.fill(Path().addRect(0, 0, 16, 16), Color::white());
    // Only the top left 8 by 8 square lies in both clips; if the second replaced the first, (12,
    // 4) would be painted.
    EXPECT_EQ(alphaAt(c, 4, 4), 255);
    EXPECT_EQ(alphaAt(c, 12, 4), 0);
    EXPECT_EQ(alphaAt(c, 4, 12), 0);
}

TEST(RasterState, TransformAndOpacityAreSavedAndRestored) {
    Raster c(16, 16);
    c.save();
    c.translate(8, 8);
    c.scale(2);
    c.setOpacity(0.5f);
    c.fill(Path().addRect(0, 0, 2, 2), Color::white());
    c.restore();
    c.fill(Path().addRect(0, 0, 2, 2), Color::white());
    // The square of 2 units, doubled and moved by 8, covers 8 to 12 at half opacity, so (12, 12)
    // is the first pixel outside.
    EXPECT_NEAR(alphaAt(c, 10, 10), 128, 1);
    EXPECT_EQ(alphaAt(c, 12, 12), 0);
    EXPECT_EQ(alphaAt(c, 1, 1), 255);
    c.restore();  // unmatched: harmless
    EXPECT_EQ(c.transform().e, 0);
}

TEST(RasterImage, DrawsAPictureOneToOneAndAveragesWhenShrunk) {
    Bitmap checker(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            checker.setPixel(x, y, (x + y) % 2 ? Pixel{255, 255, 255, 255} : Pixel{0, 0, 0, 255});
    Raster same(12, 12);
    same.drawBitmap(checker, {2, 3});
    EXPECT_EQ(same.bitmap().pixel(2, 3), checker.pixel(0, 0));
    EXPECT_EQ(same.bitmap().pixel(5, 3), checker.pixel(3, 0));
    EXPECT_EQ(same.bitmap().pixel(1, 3).a, 0);
    Raster half(4, 4);
    half.drawBitmap(checker, {0, 0}, 0.5f);
    // Each pixel of the shrunk picture stands for a block of 2 by 2 with two white and two black
    // pixels, 127.5 on average; picking one of them would give 0 or 255.
    expectPixelNear(half.bitmap().pixel(1, 2), {128, 128, 128, 255}, 1);
}

TEST(RasterImage, ClipLimitsAPicture) {
    Bitmap white(8, 8);
    std::fill(white.rgba.begin(), white.rgba.end(), uint8_t{255});
    Raster c(12, 12);
    c.clip(Path().addRect(0, 0, 4, 12));
    c.drawBitmap(white, {2, 2});
    // The picture covers 2 to 10 both ways and the clip ends at x = 4: this pixel is in both, (5,
    // 3) is cut by the clip and (3, 1) lies above the picture.
    EXPECT_EQ(alphaAt(c, 3, 3), 255);
    EXPECT_EQ(alphaAt(c, 5, 3), 0);
    EXPECT_EQ(alphaAt(c, 3, 1), 0);
}

}  // namespace
}  // namespace hr::art
