#include "platform/ui/text.h"

#include <cmath>

#include "platform/render/painter.h"

namespace hr {

void Text::describe(TypeBuilder<Text>& type) {
    type.HR_FIELD(text);
    type.HR_FIELD(fontSize);
    type.HR_FIELD(alignment);
    type.HR_FIELD(bold);
    type.HR_FIELD(wrap);
    type.HR_FIELD(outline);
    type.HR_FIELD(outlineColor);
    type.HR_FIELD(outlineWidth);
    type.HR_FIELD(shadow);
    type.HR_FIELD(shadowColor);
    type.HR_FIELD(shadowOffset);
}

void Text::drawGraphic(Painter& painter, const Transform::Affine& toCanvas, const LocalRect& rect) {
    if (text.empty() || fontSize <= 0) return;
    Color main = drawColor();
    if (main.a <= 0.0f) return;
    float localScale = std::sqrt(std::fabs(toCanvas.a * toCanvas.d - toCanvas.b * toCanvas.c));
    // Drawn at the size it has in the output, so it stays sharp in a big window.
    float outputPerLocal = localScale * painter.outputScale();
    if (outputPerLocal <= 1e-4f) return;
    int pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize) * outputPerLocal));
    if (pixelSize < 2) return;
    int column = static_cast<int>(alignment) % 3;
    int row = static_cast<int>(alignment) / 3;
    int wrapWidth = wrap ? std::max(1, static_cast<int>(rect.size().x * outputPerLocal)) : 0;
    const TextTexture* body = painter.text().get(text, pixelSize, bold, 0, wrapWidth, column);
    if (!body) return;
    float width = static_cast<float>(body->width) / outputPerLocal;
    float height = static_cast<float>(body->height) / outputPerLocal;
    float left =
        column == 0 ? rect.min.x : (column == 1 ? rect.centre().x - width * 0.5f : rect.max.x - width);
    float top = row == 0 ? rect.max.y : (row == 1 ? rect.centre().y + height * 0.5f : rect.min.y + height);
    auto place = [&](SDL_Texture* texture, float x, float y, float w, float h, Color c) {
        Vec2 corners[4] = {toCanvas.apply({x, y}), toCanvas.apply({x + w, y}), toCanvas.apply({x + w, y - h}),
                           toCanvas.apply({x, y - h})};
        painter.drawQuad(texture, corners, c);
    };
    if (shadow) {
        place(body->texture, left + shadowOffset.x, top + shadowOffset.y, width, height,
              shadowColor.withAlpha(shadowColor.a * main.a));
    }
    if (outline && outlineWidth > 0.0f) {
        int outlinePixels = std::max(1, static_cast<int>(std::lround(outlineWidth * outputPerLocal)));
        if (const TextTexture* ring =
                painter.text().get(text, pixelSize, bold, outlinePixels, wrapWidth, column)) {
            float grow = static_cast<float>(outlinePixels) / outputPerLocal;
            place(ring->texture, left - grow, top + grow, static_cast<float>(ring->width) / outputPerLocal,
                  static_cast<float>(ring->height) / outputPerLocal,
                  outlineColor.withAlpha(outlineColor.a * main.a));
        }
        // The ring's texture may have replaced the body's in a full cache; fetch it again.
        body = painter.text().get(text, pixelSize, bold, 0, wrapWidth, column);
        if (!body) return;
    }
    place(body->texture, left, top, width, height, main);
}

}  // namespace hr
