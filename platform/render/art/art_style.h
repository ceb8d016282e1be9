#pragma once
// The house look shared by every picture family: dark ink outlines, rounded shapes, light from above,
// and helpers for seamless tiles.

#include <functional>
#include <initializer_list>
#include <span>

#include "platform/render/art/color.h"
#include "platform/render/art/path.h"
#include "platform/render/art/raster.h"
#include "platform/render/art/sprite_info.h"

namespace hr::art::style {

inline constexpr float kPixelsPerMetre = 100;
// The outline colour: a warm near-black reads better than pure black on bright colours.
inline constexpr Color kInk = Color::hex(0x221f2b);

// A polygon corner; radius rounds it (clamped to half of each neighbouring edge).
struct Vertex {
    float x = 0, y = 0, radius = 0;
};

Path rounded(std::span<const Vertex> vertices);
Path rounded(std::initializer_list<Vertex> vertices);
Path star(Point centre, float outerRadius, float innerRadius, int points, float rotationDegrees = 0);

// Fills the shape and rings it with `thickness` of ink outside its edge.
void outlined(Raster& raster, const Path& shape, const Paint& paint, float thickness, Color ink = kInk);
// Runs `draw` with drawing limited to the inside of the shape.
void inside(Raster& raster, const Path& shape, const std::function<void()>& draw);
// Covers the inside of the shape with the paint (shading, texture, tint).
void paintInside(Raster& raster, const Path& shape, const Paint& paint);
// Light from above over a shape spanning top..bottom: a soft highlight above, a shadow below.
void shade(Raster& raster, const Path& shape, float top, float bottom, float light = 0.35f,
           float dark = 0.3f);
// A white streak of shine across a shape, from `from` to `to`, `width` wide.
void shine(Raster& raster, const Path& shape, Point from, Point to, float width, float alpha = 0.45f);

// Draws three times, shifted by -period, 0 and +period along x, so shapes crossing an edge of a tile
// come back in at the other edge.
void wrapped(Raster& raster, float period, const std::function<void()>& draw);

// A world picture: its size in metres and where its drawing origin lies, in metres from the top-left
// corner. It is drawn in metres at kPixelsPerMetre, y downwards, and its pivot is the origin.
struct Frame {
    float width, height;
    Point origin;

    Bitmap draw(const std::function<void(Raster&)>& draw) const;
    SpriteInfo pivotAtOrigin() const;
};

Bitmap world(float widthMetres, float heightMetres, Point origin, const std::function<void(Raster&)>& draw);

}  // namespace hr::art::style
