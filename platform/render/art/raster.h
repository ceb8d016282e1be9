#pragma once
// The drawing surface of the art kit: an RGBA8 image that takes anti-aliased fills and strokes of paths,
// painted with colours, gradients or patterns and composited source-over. A transform, an opacity and a
// clip shape form the drawing state, which save() and restore() stack.
//
// While drawing, pixels are kept with premultiplied alpha, which makes source-over a multiply-add per
// channel; the picture is handed out with straight alpha.

#include <memory>
#include <vector>

#include "platform/render/art/bitmap.h"
#include "platform/render/art/geometry.h"
#include "platform/render/art/paint.h"
#include "platform/render/art/path.h"
#include "platform/render/art/rasterizer.h"

namespace hr::art {

class Raster {
  public:
    Raster(int width, int height);

    int width() const { return pixels_.width; }
    int height() const { return pixels_.height; }
    // A straight-alpha copy of the picture so far.
    Bitmap bitmap() const;
    // Hands the picture over with straight alpha; the raster is left empty.
    Bitmap takeBitmap();

    // Sets every pixel, ignoring transform, opacity and clip.
    void clear(Color color = Color::transparent());

    void save();
    // Without a matching save() this does nothing.
    void restore();
    void translate(float x, float y);
    void scale(float sx, float sy);
    void scale(float s) { scale(s, s); }
    void rotate(float degrees);
    void setTransform(const Affine& transform);
    const Affine& transform() const { return state_.transform; }
    // Multiplies the alpha of everything drawn from now on, 0..1.
    void setOpacity(float opacity);
    // Narrows the clip to the inside of the path; drawing then only reaches pixels inside both.
    void clip(const Path& path, FillRule rule = FillRule::NonZero);

    void fill(const Path& path, const Paint& paint, FillRule rule = FillRule::NonZero);
    // Round joins and round caps; the width is in drawing units.
    void stroke(const Path& path, float width, const Paint& paint);
    // Draws a picture with its top-left corner at `topLeft`, `scale` drawing units per source pixel,
    // smoothed when enlarged and averaged when shrunk.
    void drawBitmap(const Bitmap& source, Point topLeft, float scale = 1);

  private:
    struct State {
        Affine transform;
        float opacity = 1;
        // Coverage of the pixels inside the window, row by row; null for no clip.
        std::shared_ptr<const std::vector<float>> clip;
        // Nothing outside it is drawn: the bounds of the clip, or the whole raster.
        Rasterizer::Window window;

        // The clip coverage of row y, indexed by x, for a y inside the window.
        const float* clipRow(int y) const {
            return clip->data() + static_cast<std::ptrdiff_t>(y - window.top) * (window.right - window.left) -
                   window.left;
        }
    };

    void rasterizeFill(const Path& path);
    void rasterizeStroke(const Path& path, float width);
    void composite(FillRule rule, const Paint& paint);

    Bitmap pixels_;  // premultiplied
    State state_;
    std::vector<State> saved_;
    Rasterizer rasterizer_;
    // A row's coverage with opacity and clip, and its colours, while compositing.
    std::vector<float> cover_;
    std::vector<Color> colours_;
};

}  // namespace hr::art
