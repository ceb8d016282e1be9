#pragma once
// What the road themes' scenery is made of: the sizes of the layers, deterministic dice for layouts,
// hills, skies, skylines and brick, the ground fill and the city road band. Skies, background layers
// and tiles are drawn in pixels so that their periods are exact.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/render/art/art_style.h"
#include "platform/render/art/bitmap.h"
#include "platform/render/art/color.h"
#include "platform/render/art/paint.h"
#include "platform/render/art/path.h"
#include "platform/render/art/raster.h"
#include "platform/render/art/sprite_info.h"

namespace hillrace::art::scenery {

// Sky and background layers are big and seen through parallax, so half the density keeps them light.
inline constexpr float kBackgroundPixelsPerMetre = 50;
inline constexpr int kSkyWidth = 64, kSkyHeight = 1024;
inline constexpr int kLayerWidth = 1536, kFarHeight = 576, kNearHeight = 480;
inline constexpr int kGroundSize = 512;
inline constexpr int kRoadWidth = 512, kRoadHeight = 72, kRoadSurface = 12;

// Deterministic choices for layouts (xorshift), so every run draws the same skyline.
class Dice {
  public:
    explicit Dice(uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {
        if (state_ == 0) state_ = 1;
    }
    float unit() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }
    float range(float low, float high) { return low + (high - low) * unit(); }
    int below(int n) { return std::min(n - 1, static_cast<int>(unit() * static_cast<float>(n))); }
    bool chance(float p) { return unit() < p; }

  private:
    uint32_t state_;
};

// A sky or background layer: 50 pixels a metre, standing on its bottom edge.
hr::art::SpriteInfo backgroundInfo(bool tileable);
// The ground fill repeats both ways.
hr::art::SpriteInfo groundInfo();
// The road band's pivot is its surface line.
hr::art::SpriteInfo roadInfo();

hr::art::Bitmap sky(std::vector<hr::art::ColorStop> stops);

// --- hills -------------------------------------------------------------------------------------------

struct Wave {
    int cycles;  // whole cycles per tile, so the ridge meets itself across the seam
    float amplitude, phase;
};

float ridgeY(float x, float base, std::initializer_list<Wave> waves);
hr::art::Path ridge(float base, std::initializer_list<Wave> waves, float bottom);
// A ridge coloured from `top` at its crest to `haze` at its foot, with a lit rim along the crest.
void fillRidge(hr::art::Raster& c, float base, std::initializer_list<Wave> waves, hr::art::Color top,
               hr::art::Color haze, float height);

// Props placed in a background layer, in metres scaled down to layer pixels.
void placeProp(hr::art::Raster& c, float x, float y, float pixelsPerMetre,
               const std::function<void(hr::art::Raster&)>& prop);

// --- skylines ----------------------------------------------------------------------------------------

struct Skyline {
    uint32_t seed;
    float minHeight, maxHeight;
    float minWidth, maxWidth;
    float gap;
};

struct Building {
    float x, width, top;
    int kind;
};

// Buildings shoulder to shoulder along the tile; the first straddles the seam, so no wall edge falls
// exactly on it.
std::vector<Building> layoutSkyline(const Skyline& s, float ground);
void windowsGrid(hr::art::Path& lit, hr::art::Path& dark, const Building& b, float ground, float cellW,
                 float cellH, float margin, Dice& dice, float litShare);
hr::art::Path roofline(const Building& b, float spire);
// A brick wall over a rectangle: mortar, then bricks in courses offset by half a brick, each of one of
// three tones. Bricks sit on whole pixels, so the wall stays crisp and cheap to fill.
void brickWall(hr::art::Raster& c, float x, float y, float w, float h, hr::art::Color base,
               hr::art::Color mortar, uint32_t seed);
// A distant skyline: one flat colour, a faint window grid, a lighter rim.
void distantSkyline(hr::art::Raster& c, const Skyline& s, float ground, hr::art::Color body,
                    hr::art::Color windows, uint32_t windowSeed);
// A far layer of two distant skylines, the front one with lit windows.
hr::art::Bitmap farCity(const Skyline& back, const Skyline& front, hr::art::Color backColor,
                        hr::art::Color frontColor, hr::art::Color windows);

// --- ground fill and road band -----------------------------------------------------------------------

struct GroundLook {
    hr::art::Color dark, base, light;
    hr::art::Color stone;
    int stones;
    float stoneMin, stoneMax;
    uint32_t seed;
    float strata;   // 0..1, how strongly horizontal layers show
    int roots = 0;  // roots hanging into the earth under the road's edge
};

// Repeats both ways: noise periodic on both axes, stones drawn again across every edge they touch.
hr::art::Bitmap ground(const GroundLook& look);

// The earth just under the road's edge, laid along the road over the ground: a shadowed band that fades
// into the fill, with roots hanging into it and pebbles caught in it. Repeats along the road.
inline constexpr int kGroundEdgeHeight = 128;
hr::art::Bitmap groundEdge(const GroundLook& look);

struct RoadLook {
    hr::art::Color top, bottom;
    hr::art::Color marking;
    hr::art::Color kerb;
    bool reflectors;
    uint32_t seed;
};

// Asphalt along the surface with a dashed lane line and a kerb underneath.
hr::art::Bitmap cityRoad(const RoadLook& look);

}  // namespace hillrace::art::scenery
