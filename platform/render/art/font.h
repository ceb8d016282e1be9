#pragma once
// Glyph outlines from a TrueType font, as paths the raster fills like any other shape, so lettering gets
// the same anti-aliasing, gradients and outlines as the rest of a picture.

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/art/geometry.h"
#include "platform/render/art/path.h"

namespace hr::art {

enum class TextAlign { Left, Centre, Right };

class Font {
  public:
    // Reads the font file; throws std::runtime_error naming the file when it cannot be read or parsed.
    explicit Font(const std::string& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // DejaVu Sans Bold from the system fonts, loaded on first use.
    static const Font& bold();

    // Outlines of UTF-8 text whose baseline starts (Left), is centred (Centre) or ends (Right) at
    // `anchor`; `size` is the distance from the highest ascender to the lowest descender.
    Path outline(std::string_view text, Point anchor, float size, TextAlign align = TextAlign::Left) const;
    float advance(std::string_view text, float size) const;
    // Height of a capital letter above the baseline, for centring lettering vertically.
    float capitalHeight(float size) const;

  private:
    struct Data;
    std::unique_ptr<Data> data_;
};

}  // namespace hr::art
