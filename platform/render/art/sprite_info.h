#pragma once
// How the renderer places and scales a catalogue picture.

namespace hr::art {

struct SpriteInfo {
    // Pixels per world metre for world pictures; 1 for ui_ pictures, whose unit is a pixel of the
    // 1920x1080 reference raster.
    float pixelsPerUnit = 100;
    // The point that sits on the object's position, 0..1 from the left and from the bottom.
    float pivotX = 0.5f, pivotY = 0.5f;
    // Nine-slice borders in pixels for stretchable panels and buttons; 0 when not sliced.
    int sliceLeft = 0, sliceRight = 0, sliceTop = 0, sliceBottom = 0;
    // Repeats horizontally without a seam.
    bool tileable = false;

    bool sliced() const { return sliceLeft > 0 || sliceRight > 0 || sliceTop > 0 || sliceBottom > 0; }
};

}  // namespace hr::art
