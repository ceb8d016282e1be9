/*
 * Loads a TrueType file into memory, parses it with stb_truetype and turns UTF-8 text into one
 * path of glyph contours, or into its width. Measuring and outlining decode the text alike and
 * move the pen by the same advances and kerning, which is what makes centred and right-aligned
 * text land correctly; a change to one must be made in the other. Everything stays in font units
 * until it is scaled for the requested size.
 */
#include "platform/render/art/font.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace hr::art {

namespace {

constexpr const char* kBoldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Code points of UTF-8 text; a broken sequence reads as U+FFFD.
std::vector<int> codePoints(std::string_view text) {
    std::vector<int> out;
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        int length = byte < 0x80           ? 1
                     : (byte >> 5) == 0x6  ? 2
                     : (byte >> 4) == 0xe  ? 3
                     : (byte >> 3) == 0x1e ? 4
                                           : 0;
        // A stray continuation byte, or a sequence cut off by the end of the text, costs one byte
        // and one U+FFFD at a time, so the loop still advances.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        // The shifted mask strips the length bits from the lead byte, and each further byte adds
        // six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        int cp = length == 1 ? byte : byte & (0x7f >> length);
        for (int k = 1; k < length; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3f);
        out.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

}  // namespace

// info keeps pointing into bytes, so bytes must not change or be freed while info is in use.
struct Font::Data {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, capital = 0;
};

Font::Font(const std::string& file) : data_(std::make_unique<Data>()) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read font file " + file);
    data_->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (data_->bytes.empty() || !stbtt_InitFont(&data_->info, data_->bytes.data(),
                                                stbtt_GetFontOffsetForIndex(data_->bytes.data(), 0)))
        throw std::runtime_error("not a usable TrueType font: " + file);
    int lineGap = 0;
    stbtt_GetFontVMetrics(&data_->info, &data_->ascent, &data_->descent, &lineGap);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // In font units y1 is the top of the H above the baseline; the ascent stands in when there is
    // no box.
    data_->capital = stbtt_GetCodepointBox(&data_->info, 'H', &x0, &y0, &x1, &y1) ? y1 : data_->ascent;
}

// Defined here, where Data is complete, because unique_ptr needs the full type to delete it.
Font::~Font() = default;

const Font& Font::bold() {
    // If loading throws, the static stays uninitialised and the next call tries again.
    static const Font font(kBoldFontFile);
    return font;
}

float Font::advance(std::string_view text, float size) const {
    float scale = stbtt_ScaleForPixelHeight(&data_->info, size);
    std::vector<int> cps = codePoints(text);
    float total = 0;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        int advanceWidth = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&data_->info, cps[i], &advanceWidth, &bearing);
        total += static_cast<float>(advanceWidth) * scale;
        if (i + 1 < cps.size())
            total +=
                static_cast<float>(stbtt_GetCodepointKernAdvance(&data_->info, cps[i], cps[i + 1])) * scale;
    }
    return total;
}

float Font::capitalHeight(float size) const {
    return static_cast<float>(data_->capital) * stbtt_ScaleForPixelHeight(&data_->info, size);
}

Path Font::outline(std::string_view text, Point anchor, float size, TextAlign align) const {
    float scale = stbtt_ScaleForPixelHeight(&data_->info, size);
    float x = anchor.x;
    if (align == TextAlign::Centre) x -= advance(text, size) / 2;
    if (align == TextAlign::Right) x -= advance(text, size);
    Path path;
    std::vector<int> cps = codePoints(text);
    for (std::size_t i = 0; i < cps.size(); ++i) {
        stbtt_vertex* vertices = nullptr;
        // stb allocates the vertices, so every glyph needs the stbtt_FreeShape below. A space has
        // none, yet still moves the pen.
        int count = stbtt_GetCodepointShape(&data_->info, cps[i], &vertices);
        // Font units point up; the raster points down.
        auto at = [&](float vx, float vy) { return Point{x + vx * scale, anchor.y - vy * scale}; };
        for (int v = 0; v < count; ++v) {
            const stbtt_vertex& p = vertices[v];
            auto fx = static_cast<float>(p.x), fy = static_cast<float>(p.y);
            switch (p.type) {
                case STBTT_vmove:
                    // The vertex list has no closing entry, so each move ends the contour before
                    // it, and the close after the loop ends the last one.
                    path.close();
                    path.moveTo(at(fx, fy));
                    break;
                case STBTT_vline:
                    path.lineTo(at(fx, fy));
                    break;
                case STBTT_vcurve:
                    path.quadTo(at(p.cx, p.cy), at(fx, fy));
                    break;
                case STBTT_vcubic:
                    path.cubicTo(at(p.cx, p.cy), at(p.cx1, p.cy1), at(fx, fy));
                    break;
                default:
                    break;
            }
        }
        path.close();
        stbtt_FreeShape(&data_->info, vertices);
        int advanceWidth = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&data_->info, cps[i], &advanceWidth, &bearing);
        x += static_cast<float>(advanceWidth) * scale;
        if (i + 1 < cps.size())
            x += static_cast<float>(stbtt_GetCodepointKernAdvance(&data_->info, cps[i], cps[i + 1])) * scale;
    }
    return path;
}

}  // namespace hr::art
