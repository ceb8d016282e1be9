#pragma once
// Filled ground under a line of points: the fill texture tiled in world units down to a bottom depth (the
// whole tiles as upright copies, only those the line or the bottom cuts as triangles), and a top band (a
// strip of grass or paving) of a given thickness following the line. Only the segments in view are drawn, so
// a long ground costs no more per frame than a short one.
//
// The line is the renderer's own `points`, or the polyline of a referenced component that implements
// PolylineSource (the physics chain collider), so a scene lists its ground once.

#include <vector>

#include "platform/engine/polyline_source.h"
#include "platform/engine/ref.h"
#include "platform/render/painter.h"
#include "platform/render/sprite.h"
#include "platform/render/world_renderer.h"

namespace hr {

class TerrainRenderer final : public WorldRenderer {
    HR_COMPONENT_WITH_BASE(TerrainRenderer, WorldRenderer)
  public:
    // Local points by increasing x; used when `source` is empty.
    std::vector<Vec2> points;
    Ref<Component> source;
    Sprite fillSprite;
    // World units per repeat of the fill texture, both ways.
    float fillTileSize = 8.0f;
    Color fillColor;
    Sprite topSprite;
    float topThickness = 0.8f;
    // How far the band reaches above the line (the rest lies below it).
    float topRaise = 0.1f;
    Color topColor;
    // A second band along the line, just under the top band and over the fill (shadowed earth under a
    // road's edge); none while edgeThickness is 0.
    Sprite edgeSprite;
    float edgeThickness = 0.0f;
    Color edgeColor;
    // How far the fill reaches below the lowest point of the line.
    float bottomDepth = 30.0f;
    // When above 0, how far the fill reaches below the line itself at every point instead: a band
    // that ends where something in front covers it.
    float fillDepth = 0.0f;

    // The line in local space: the source's when it has one, else `points`.
    const std::vector<Vec2>& line() const;
    // Local y of the line at local x (clamped to the ends); 0 for an empty line.
    float heightAt(float x) const;

    bool inView(const CameraView& view) const override;
    void draw(Painter& painter, const CameraView& view) override;

    static void describe(TypeBuilder<TerrainRenderer>& type);

  private:
    // Lowest point and running arc length, kept while the line is unchanged.
    void refreshCache(const std::vector<Vec2>& line);
    void localViewRange(const CameraView& view, float& minX, float& maxX, float& minY, float& maxY) const;
    void drawFill(Painter& painter, const CameraView& view, const std::vector<Vec2>& line, size_t first,
                  size_t last);
    // A band of `sprite` along the line from `raise` above it down to `thickness` below that.
    void drawBand(Painter& painter, const CameraView& view, const std::vector<Vec2>& line, size_t first,
                  size_t last, const Sprite& sprite, Color color, float raise, float thickness);
    // The band as upright columns, each a copy of a slice of the picture, narrow enough on a slope that
    // the steps between them stay within a pixel (the software renderer's fast path); false
    // when the terrain is turned or mirrored on screen and the columns would not stand upright.
    bool drawBandInColumns(Painter& painter, const CameraView& view, const std::vector<Vec2>& line,
                           size_t first, size_t last, SDL_Texture* texture, Color color, float raise,
                           float thickness, float repeat);

    const std::vector<Vec2>* cachedLine_ = nullptr;
    size_t cachedSize_ = 0;
    Vec2 cachedFirst_, cachedLast_;
    float lowest_ = 0.0f;
    std::vector<float> arcLength_;
    static constexpr int kStripsPerTile = 4;
    // Per strip in view, the span of local y [first, second) drawn as upright copies.
    std::vector<std::pair<float, float>> solidSpans_;
    // The upright pieces as one batch, where the painter is not drawing in software.
    std::vector<CanvasVertex> uprightVertices_;
    std::vector<int> uprightIndices_;
    std::vector<CanvasVertex> vertices_;
    std::vector<int> indices_;
    std::vector<Painter::Column> columns_;
};

}  // namespace hr
