/*
 * Draws a sprite, or a plain coloured rectangle, into a user-interface rectangle. drawGraphic
 * settles the colour and the aspect-fitted rectangle, then picks a drawing path by imageType. The
 * straight-edged paths end in drawPart, which emits one quad; the radial fill builds its own
 * triangle fan. Positions are worked out in the element's space with y up and mapped to the canvas
 * by the affine transform, while texture v runs down, so vertical texture coordinates are flipped
 * throughout.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/painter.h"

namespace hr {

namespace {

// A local rectangle (y up) with texture coordinates (v down) as a quad on the canvas.
void drawPart(Painter& painter, SDL_Texture* texture, const Transform::Affine& m, float x0, float y0,
              float x1, float y1, float u0, float v0, float u1, float v1, Color color) {
    // Skips empty pieces, such as the row or column of a nine-slice whose border is zero.
    if (x1 <= x0 || y1 <= y0) return;
    // Starts at the top left and goes clockwise as seen on screen; y1 is the top edge because
    // local y runs up, which pairs it with v0.
    Vec2 corners[4] = {m.apply({x0, y1}), m.apply({x1, y1}), m.apply({x1, y0}), m.apply({x0, y0})};
    painter.drawQuad(texture, corners, color, {u0, v0}, {u1, v1});
}

}  // namespace

void Image::describe(TypeBuilder<Image>& type) {
    type.HR_FIELD(sprite);
    type.HR_FIELD(imageType);
    type.HR_FIELD(fillMethod);
    type.HR_FIELD(fillOrigin);
    type.HR_FIELD(fillClockwise);
    type.HR_FIELD(preserveAspect);
    type.property(
        "fillAmount", [](const Image& i) { return i.fillAmount(); },
        [](Image& i, float amount) { i.setFillAmount(amount); });
}

void Image::setFillAmount(float amount) {
    // NaN is caught first because clamping by comparison does not dependably remove it, and it
    // would spread into the vertex positions.
    fillAmount_ = std::isnan(amount) ? 0.0f : clamp01(amount);
}

void Image::drawGraphic(Painter& painter, const Transform::Affine& toCanvas, const LocalRect& area) {
    Color c = drawColor();
    if (c.a <= 0.0f) return;
    LocalRect rect = area;
    // Sliced images are left out: their borders keep their size while the middle stretches to the
    // whole rectangle.
    if (preserveAspect && sprite && imageType != ImageType::Sliced && sprite.height() > 0) {
        float aspect = static_cast<float>(sprite.width()) / static_cast<float>(sprite.height());
        Vec2 size = rect.size();
        // A square sprite in a 200 by 100 area has 2 > 1, so height decides and it becomes 100 by
        // 100 about the same centre. The small floor avoids dividing by a zero height.
        Vec2 fitted = size.x / std::max(size.y, 1e-4f) > aspect ? Vec2{size.y * aspect, size.y}
                                                                : Vec2{size.x, size.x / aspect};
        Vec2 centre = rect.centre();
        rect = {centre - fitted * 0.5f, centre + fitted * 0.5f};
    }
    switch (imageType) {
        case ImageType::Simple:
            drawPart(painter, painter.texture(sprite), toCanvas, rect.min.x, rect.min.y, rect.max.x,
                     rect.max.y, 0, 0, 1, 1, c);
            break;
        case ImageType::Sliced:
            drawSliced(painter, toCanvas, rect, c);
            break;
        case ImageType::Filled:
            drawFilled(painter, toCanvas, rect, c);
            break;
    }
}

void Image::drawSliced(Painter& painter, const Transform::Affine& m, const LocalRect& rect, Color color) {
    SDL_Texture* texture = painter.texture(sprite);
    SpriteBorders b = sprite.borders();
    // With no texture or no borders there is nothing to slice, so one stretched quad is enough.
    if (!texture || (b.left + b.right + b.top + b.bottom) <= 0.0f) {
        drawPart(painter, texture, m, rect.min.x, rect.min.y, rect.max.x, rect.max.y, 0, 0, 1, 1, color);
        return;
    }
    float w = static_cast<float>(sprite.width()), h = static_cast<float>(sprite.height());
    Vec2 size = rect.size();
    // Borders keep their pixel size in canvas units, shrunk together when the rectangle is too small.
    float fitX = std::min(1.0f, size.x / std::max(b.left + b.right, 1e-4f));
    // Each axis has its own factor. With borders of 20 and 20 in a width of 30, fitX is 0.75: both
    // become 15 wide and the middle column is empty.
    float fitY = std::min(1.0f, size.y / std::max(b.top + b.bottom, 1e-4f));
    float xs[4] = {rect.min.x, rect.min.x + b.left * fitX, rect.max.x - b.right * fitX, rect.max.x};
    float ys[4] = {rect.min.y, rect.min.y + b.bottom * fitY, rect.max.y - b.top * fitY, rect.max.y};
    // Texture cuts use the unshrunk borders, so a squeezed corner shows its whole picture at a
    // smaller size.
    float us[4] = {0, b.left / w, 1 - b.right / w, 1};
    float vs[4] = {1, 1 - b.bottom / h, b.top / h, 0};  // texture v runs down
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Rows run from the bottom up, so the upper edge of the piece takes vs[row + 1] and
            // the lower edge vs[row].
            drawPart(painter, texture, m, xs[column], ys[row], xs[column + 1], ys[row + 1], us[column],
                     vs[row + 1], us[column + 1], vs[row], color);
        }
    }
}

void Image::drawFilled(Painter& painter, const Transform::Affine& m, const LocalRect& rect, Color color) {
    if (fillAmount_ <= 0.0f) return;
    if (fillMethod == FillMethod::Radial360) {
        drawRadial(painter, m, rect, color);
        return;
    }
    SDL_Texture* texture = painter.texture(sprite);
    float f = fillAmount_;
    float x0 = rect.min.x, x1 = rect.max.x, y0 = rect.min.y, y1 = rect.max.y;
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (fillMethod == FillMethod::Horizontal) {
        if (fillOrigin == 1) {
            // Position and texture are cut by the same share, so the picture is uncovered rather
            // than squeezed: at f = 0.25 the right quarter shows u from 0.75 to 1.
            x0 = x1 - (x1 - x0) * f;
            u0 = 1 - f;
        } else {
            x1 = x0 + (x1 - x0) * f;
            u1 = f;
        }
    } else if (fillOrigin == 1) {
        y0 = y1 - (y1 - y0) * f;
        v1 = f;
    } else {
        // Filling from the bottom keeps the lower part of the picture, which is the high end of v.
        y1 = y0 + (y1 - y0) * f;
        v0 = 1 - f;
    }
    drawPart(painter, texture, m, x0, y0, x1, y1, u0, v0, u1, v1, color);
}

void Image::drawRadial(Painter& painter, const Transform::Affine& m, const LocalRect& rect, Color color) {
    SDL_Texture* texture = painter.texture(sprite);
    Vec2 centre = rect.centre();
    Vec2 half = rect.size() * 0.5f;
    if (half.x <= 0 || half.y <= 0) return;
    // Angles in a square space (the rectangle scaled to -1..1) so the corners sit at 45° steps.
    static const float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    // Clamped because fillOrigin comes from data and indexes the table.
    float start = kStart[std::clamp(fillOrigin, 0, 3)];
    float sweep = 360.0f * fillAmount_ * (fillClockwise ? -1.0f : 1.0f);
    std::vector<float> angles{start};
    // Covers corners from -675 to 765 degrees, more than the -450 to 540 that a full turn either
    // way from any start can reach.
    for (int k = -8; k <= 8; ++k) {
        float corner = 45.0f + 90.0f * static_cast<float>(k);
        // Strict at both ends: a sweep that stops exactly on a corner gets that point from the end
        // angle, not twice.
        bool inside = sweep < 0 ? (corner < start && corner > start + sweep)
                                : (corner > start && corner < start + sweep);
        if (inside) angles.push_back(corner);
    }
    angles.push_back(start + sweep);
    // Corners were gathered in rising order, but a clockwise sweep needs them falling for the fan
    // to follow the edge.
    std::sort(angles.begin(), angles.end(), [&](float a, float b) { return sweep < 0 ? a > b : a < b; });
    auto boundary = [&](float degrees) {
        float r = degrees * kDegreesToRadians;
        Vec2 d{std::cos(r), std::sin(r)};
        // Stretches the unit direction until it meets the square's edge: 45 degrees goes from
        // about (0.707, 0.707) to (1, 1). The larger component is at least about 0.707, so the
        // division is sound.
        float t = 1.0f / std::max(std::fabs(d.x), std::fabs(d.y));
        return Vec2{d.x * t, d.y * t};
    };
    std::vector<CanvasVertex> vertices;
    std::vector<int> indices;
    auto put = [&](Vec2 square) {
        Vec2 local{centre.x + square.x * half.x, centre.y + square.y * half.y};
        vertices.push_back({m.apply(local), color, {(square.x + 1) * 0.5f, 1 - (square.y + 1) * 0.5f}});
    };
    put({0, 0});
    for (float a : angles)
        put(boundary(a));
    // Fan around vertex 0, the centre. A clockwise quarter from the top has angles 90, 45 and 0,
    // giving four vertices and the triangles 0-1-2 and 0-2-3.
    for (size_t i = 1; i + 1 < vertices.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<int>(i));
        indices.push_back(static_cast<int>(i + 1));
    }
    painter.drawTriangles(texture, vertices, indices);
}

}  // namespace hr
