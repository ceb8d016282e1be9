/*
 * Draws a string as up to three textured quads, back to front: shadow, outline, face. The
 * painter's text store supplies each texture at the pixel size it has in the output. Texture sizes
 * are divided by outputPerLocal to place them in the element's own units, and toCanvas then maps
 * the corners.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/render/painter.h"

namespace hr {

void Text::describe(TypeBuilder<Text>& type) {
    type.HR_FIELD(text);
    type.HR_FIELD(fontSize);
    type.HR_FIELD(alignment);
    type.HR_FIELD(bold);
    type.HR_FIELD(wrap);
    type.HR_FIELD(shrinkToFit);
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
    // The root of the matrix's determinant is one scale for both axes: 2 by 0.5 gives 1. The
    // absolute value allows for mirrored elements.
    float localScale = std::sqrt(std::fabs(toCanvas.a * toCanvas.d - toCanvas.b * toCanvas.c));
    // Drawn at the size it has in the output, so it stays sharp in a big window.
    float outputPerLocal = localScale * painter.outputScale();
    if (outputPerLocal <= 1e-4f) return;
    int pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize) * outputPerLocal));
    if (pixelSize < 2) return;
    // Relies on TextAlignment listing its values row by row, three to a row: MiddleRight is 5, so
    // column 2 and row 1.
    int column = static_cast<int>(alignment) % 3;
    int row = static_cast<int>(alignment) / 3;
    // Zero is passed when wrapping is off, so a very narrow rectangle is held at 1 pixel.
    int wrapWidth = wrap ? std::max(1, static_cast<int>(rect.size().x * outputPerLocal)) : 0;
    // Each colour is rendered into the string's own texture, drawn untinted: the software renderer
    // copies an untinted texture on its fast path, a tinted one pixel by pixel through its slow blend.
    auto textIn = [&](int outlinePixels, Color c) {
        // Maps 0..1 to a byte with rounding, so 0.5 becomes 128. Alpha is fixed at 255 here
        // because the quad's alpha carries the transparency.
        auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        return painter.text().get(text, pixelSize, bold, outlinePixels, wrapWidth, column,
                                  SDL_Color{channel(c.r), channel(c.g), channel(c.b), 255});
    };
    const TextTexture* body = textIn(0, main);
    if (!body) return;
    const float room = rect.size().x * outputPerLocal;
    if (shrinkToFit && !wrap && room > 0 && static_cast<float>(body->width) > room) {
        // Scales the size by the room there is: 40 pixels for a string 500 wide in 400 becomes 32.
        // textIn captures pixelSize by reference, so shadow, outline and face all use the reduced
        // size. The string is fetched again because its width and height are needed at that size.
        pixelSize = std::max(
            2, static_cast<int>(static_cast<float>(pixelSize) * room / static_cast<float>(body->width)));
        body = painter.text().get(text, pixelSize, bold, 0, wrapWidth, column);
        if (!body) return;
    }
    // Measured here, before the later fetches, which may replace the texture `body` points to.
    float width = static_cast<float>(body->width) / outputPerLocal;
    float height = static_cast<float>(body->height) / outputPerLocal;
    float left =
        column == 0 ? rect.min.x : (column == 1 ? rect.centre().x - width * 0.5f : rect.max.x - width);
    // With y up, this is the top edge and the quad hangs below it, so the lower row adds the
    // text's height to the rectangle's bottom.
    float top = row == 0 ? rect.max.y : (row == 1 ? rect.centre().y + height * 0.5f : rect.min.y + height);
    auto place = [&](const TextTexture& texture, float x, float y, float alpha) {
        float w = static_cast<float>(texture.width) / outputPerLocal,
              h = static_cast<float>(texture.height) / outputPerLocal;
        Vec2 corners[4] = {toCanvas.apply({x, y}), toCanvas.apply({x + w, y}), toCanvas.apply({x + w, y - h}),
                           toCanvas.apply({x, y - h})};
        painter.drawQuad(texture.texture, corners, Color{1, 1, 1, alpha});
    };
    // Each string is fetched right before it is drawn: another may have replaced it in a full cache.
    if (shadow) {
        // The shadow's alpha is multiplied by the text's, so both fade together.
        if (const TextTexture* shade = textIn(0, shadowColor))
            place(*shade, left + shadowOffset.x, top + shadowOffset.y, shadowColor.a * main.a);
    }
    if (outline && outlineWidth > 0.0f) {
        int outlinePixels = std::max(1, static_cast<int>(std::lround(outlineWidth * outputPerLocal)));
        if (const TextTexture* ring = textIn(outlinePixels, outlineColor)) {
            // Uses the rounded pixel width, not outlineWidth: 2 units at 1.3 pixels per unit give
            // 3 pixels, a shift of about 2.31 units left and up.
            float grow = static_cast<float>(outlinePixels) / outputPerLocal;
            place(*ring, left - grow, top + grow, outlineColor.a * main.a);
        }
    }
    if (const TextTexture* face = textIn(0, main)) place(*face, left, top, main.a);
}

}  // namespace hr
