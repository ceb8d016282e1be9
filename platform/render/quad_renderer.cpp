#include "platform/render/quad_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/object.h"
#include "platform/render/camera.h"

namespace hr {

namespace {

// The cells of one axis: the texture range [start, start + count) cut at whole texture repeats, each
// as (fraction of the quad where it begins, where it ends, texture coordinate at begin, at end).
struct Cell {
    float from, to, textureFrom, textureTo;
};

std::vector<Cell> cells(float offset, float count) {
    std::vector<Cell> result;
    if (count <= 0.0f) return result;
    double start = static_cast<double>(offset) - std::floor(static_cast<double>(offset));
    double end = start + count;
    double at = start;
    // A runaway tiling value would make a cell per pixel; the quad stays bounded.
    int guard = 0;
    while (at < end - 1e-9 && guard++ < 512) {
        double whole = std::floor(at);
        double next = std::min(whole + 1.0, end);
        result.push_back({static_cast<float>((at - start) / count),
                          static_cast<float>((next - start) / count), static_cast<float>(at - whole),
                          static_cast<float>(next - whole)});
        at = next;
    }
    return result;
}

}  // namespace

void QuadRenderer::describe(TypeBuilder<QuadRenderer>& type) {
    type.HR_FIELD(sprite);
    type.HR_FIELD(size);
    type.HR_FIELD(textureOffset);
    type.HR_FIELD(textureScale);
    type.HR_FIELD(color);
}

bool QuadRenderer::inView(const CameraView& view) const {
    if (color.a <= 0.0f) return false;
    Transform::Affine m = transform().localToWorld();
    Vec2 h = size * 0.5f;
    Vec2 c[4] = {m.apply({-h.x, -h.y}), m.apply({h.x, -h.y}), m.apply({h.x, h.y}), m.apply({-h.x, h.y})};
    Vec2 min{std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::min({c[0].y, c[1].y, c[2].y, c[3].y})};
    Vec2 max{std::max({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].y, c[1].y, c[2].y, c[3].y})};
    return view.sees(min, max, depth());
}

void QuadRenderer::draw(Painter& painter, const CameraView& view) {
    SDL_Texture* texture = painter.texture(sprite);
    Transform::Affine m = transform().localToWorld();
    float z = depth();
    Vec2 h = size * 0.5f;
    auto toCanvas = [&](float fx, float fy) {
        Vec2 world = m.apply({-h.x + fx * size.x, -h.y + fy * size.y});
        return view.toCanvas({world.x, world.y, z});
    };
    if (!texture) {
        // No sprite: a flat colour quad.
        Vec2 corners[4] = {toCanvas(0, 1), toCanvas(1, 1), toCanvas(1, 0), toCanvas(0, 0)};
        painter.drawQuad(nullptr, corners, color);
        return;
    }
    // Texture coordinates must stay within one repeat per triangle (SDL clamps them), so the quad is cut
    // at every whole repeat.
    std::vector<Cell> columns = cells(textureOffset.x, textureScale.x);
    std::vector<Cell> rows = cells(textureOffset.y, textureScale.y);
    // Few cells: each one a quad, so upright ones can take the renderer's copy.
    for (const Cell& column : columns) {
        for (const Cell& row : rows) {
            // Texture v runs down the picture while the quad's y runs up.
            Vec2 corners[4] = {toCanvas(column.from, row.to), toCanvas(column.to, row.to),
                               toCanvas(column.to, row.from), toCanvas(column.from, row.from)};
            painter.drawQuad(texture, corners, color, {column.textureFrom, 1.0f - row.textureTo},
                             {column.textureTo, 1.0f - row.textureFrom});
        }
    }
}

}  // namespace hr
