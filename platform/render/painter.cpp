#include "platform/render/painter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/render/canvas_size.h"

namespace hr {

bool Painter::Bounds::holds(const SDL_FPoint& p) const {
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
}

namespace {
Uint8 channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Vertex between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto mix = [t](float from, float to) { return from + (to - from) * t; };
    auto mixChannel = [t](Uint8 from, Uint8 to) {
        return static_cast<Uint8>(std::clamp(std::lround(from + (to - from) * t), 0L, 255L));
    };
    return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
            {mixChannel(a.color.r, b.color.r), mixChannel(a.color.g, b.color.g),
             mixChannel(a.color.b, b.color.b), mixChannel(a.color.a, b.color.a)},
            {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
}

// One side of the bounds at a time (Sutherland-Hodgman): what lies beyond `edge` along `axis` in the
// direction `sign` is cut away.
void cutAt(std::vector<SDL_Vertex>& polygon, std::vector<SDL_Vertex>& spare, int axis, float edge,
           float sign) {
    spare.clear();
    auto inside = [&](const SDL_Vertex& v) {
        return sign * ((axis == 0 ? v.position.x : v.position.y) - edge) <= 0;
    };
    auto along = [&](const SDL_Vertex& v) { return axis == 0 ? v.position.x : v.position.y; };
    for (size_t i = 0; i < polygon.size(); ++i) {
        const SDL_Vertex& a = polygon[i];
        const SDL_Vertex& b = polygon[(i + 1) % polygon.size()];
        if (inside(a)) spare.push_back(a);
        if (inside(a) != inside(b)) spare.push_back(between(a, b, (edge - along(a)) / (along(b) - along(a))));
    }
    polygon.swap(spare);
}

bool finitePoint(const SDL_FPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

float twiceArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    return std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                     (c.position.x - a.position.x) * (b.position.y - a.position.y));
}

// Twice the area, in square pixels, of the largest textured triangle handed to the software renderer:
// half of what it can take.
constexpr float kLargestTriangle = 131072.0f;

// drawQuad's corners (top-left, top-right, bottom-right, bottom-left) when they stand upright and
// unmirrored: the renderer's rectangle copy takes those; a mirrored one goes as triangles.
bool isUprightQuad(const SDL_Vertex* v, int vertexCount, const int* indices, int indexCount) {
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    if (vertexCount != 4 || indexCount != 6 || !std::equal(indices, indices + 6, kQuad)) return false;
    for (int i = 0; i < 4; ++i) {
        if (!finitePoint(v[i].position)) return false;
    }
    return v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y &&
           v[0].position.x == v[3].position.x && v[1].position.x == v[2].position.x &&
           v[0].position.x < v[1].position.x && v[0].position.y < v[3].position.y;
}

// Moves the corners of an upright quad inside the bounds, its texture coordinates with them; false when
// nothing of it is left.
bool cutUprightQuad(SDL_Vertex* v, const Painter::Bounds& bounds) {
    float x0 = v[0].position.x, x1 = v[1].position.x, y0 = v[0].position.y, y1 = v[3].position.y;
    if (std::max(x0, x1) <= bounds.left || std::min(x0, x1) >= bounds.right ||
        std::max(y0, y1) <= bounds.top || std::min(y0, y1) >= bounds.bottom) {
        return false;
    }
    float u0 = v[0].tex_coord.x, u1 = v[1].tex_coord.x, t0 = v[0].tex_coord.y, t1 = v[3].tex_coord.y;
    for (int i = 0; i < 4; ++i) {
        float x = std::clamp(v[i].position.x, bounds.left, bounds.right);
        float y = std::clamp(v[i].position.y, bounds.top, bounds.bottom);
        v[i].tex_coord.x = u0 + (u1 - u0) * ((x - x0) / (x1 - x0));
        v[i].tex_coord.y = t0 + (t1 - t0) * ((y - y0) / (y1 - y0));
        v[i].position = {x, y};
    }
    return true;
}

}  // namespace

CanvasPlacement letterbox(int outputWidth, int outputHeight) {
    CanvasPlacement p;
    if (outputWidth <= 0 || outputHeight <= 0) return p;
    p.scale = std::min(static_cast<float>(outputWidth) / kCanvasWidth,
                       static_cast<float>(outputHeight) / kCanvasHeight);
    p.offset = {(static_cast<float>(outputWidth) - kCanvasWidth * p.scale) * 0.5f,
                (static_cast<float>(outputHeight) - kCanvasHeight * p.scale) * 0.5f};
    return p;
}

Painter::Painter(SDL_Renderer* renderer, Log& log) : renderer_(renderer), log_(log), text_(renderer, log) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Painter::~Painter() {
    dropAllTextures();
}

void Painter::begin(Color background, int quality) {
    triangles_ = 0;
    ++frame_;
    // Prepared copies not drawn for a second go.
    std::erase_if(prepared_, [this](const auto& entry) {
        if (frame_ - entry.second.lastFrame < 60) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
    SDL_ScaleMode mode = quality <= 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    if (mode != scaleMode_) {
        scaleMode_ = mode;
        for (auto& [id, texture] : textures_) {
            SDL_SetTextureScaleMode(texture, mode);
            dropPrepared(texture);
        }
        text_.setScaleMode(mode);
    }
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    placement_ = letterbox(width, height);
    // The whole output again: some drivers keep the old viewport for a while after a resize or a switch
    // to full screen, which would stretch the frame past the window.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_Rect canvas{static_cast<int>(placement_.offset.x + 0.5f),
                    static_cast<int>(placement_.offset.y + 0.5f),
                    static_cast<int>(kCanvasWidth * placement_.scale + 0.5f),
                    static_cast<int>(kCanvasHeight * placement_.scale + 0.5f)};
    drawable_ = SDL_FRect{static_cast<float>(canvas.x), static_cast<float>(canvas.y),
                          static_cast<float>(canvas.w), static_cast<float>(canvas.h)};
    // The bars only where the canvas leaves some, so no pixel is cleared twice.
    if (canvas.x > 0 || canvas.y > 0 || canvas.w < width || canvas.h < height) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_SetRenderDrawColor(renderer_, channel(background.r), channel(background.g), channel(background.b),
                           255);
    SDL_RenderFillRect(renderer_, &canvas);
    SDL_RenderSetClipRect(renderer_, &canvas);
    targetPixels_ = {};
    if (software_ && target_ && !SDL_MUSTLOCK(target_) && target_->w == width && target_->h == height) {
        // Eight bits a channel in one of the two byte orders frame_pixels writes, on a little-endian
        // machine, where the pictures' RGBA32 is ABGR8888.
        const Uint32 format = target_->format->format;
        const bool redFirst = format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_XBGR8888;
        const bool blueFirst = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_XRGB8888;
        if (SDL_BYTEORDER == SDL_LIL_ENDIAN && (redFirst || blueFirst)) {
            targetPixels_ = {static_cast<uint8_t*>(target_->pixels),
                             target_->pitch,
                             canvas.x,
                             canvas.y,
                             canvas.x + canvas.w,
                             canvas.y + canvas.h,
                             blueFirst};
        }
    }
}

const FramePixels& Painter::framePixels() {
    if (targetPixels_.usable()) SDL_RenderFlush(renderer_);
    return targetPixels_;
}

void Painter::end() {
    SDL_RenderSetClipRect(renderer_, nullptr);
}

SDL_Texture* Painter::texture(const Sprite& sprite) {
    const SpriteData* data = sprite.data();
    if (!data) return nullptr;
    if (auto it = textures_.find(data->id()); it != textures_.end()) return it->second;
    const SpritePicture& picture = data->picture();
    // In software the texture is the picture in memory, read back for the prepared copies; only a
    // streaming texture can be read.
    SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                          software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                          picture.width, picture.height);
    if (!made) {
        log_.error("cannot make the texture of sprite {}: {}", data->name(), SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(made, nullptr, picture.rgba.data(), picture.width * 4);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    PictureRows rows = rowsOf(picture);
    if (software_)
        rows.runs = PixelRuns::of({picture.rgba.data(), picture.width * 4, picture.width, picture.height});
    if (rows.opaqueFrom == 0 && rows.opaqueTo == picture.height) opaque_.insert(made);
    rows_[made] = std::move(rows);
    SDL_SetTextureScaleMode(made, scaleMode_);
    textures_[data->id()] = made;
    if (software_) readable_.insert(made);
    // The renderer keeps its own copy of the pixels; ours would only double it.
    data->releasePixels();
    return made;
}

void Painter::drawTriangles(SDL_Texture* texture, const std::vector<CanvasVertex>& vertices,
                            const std::vector<int>& indices) {
    if (vertices.empty() || indices.size() < 3) return;
    scratch_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const CanvasVertex& v = vertices[i];
        Vec2 out = toOutput(v.position);
        scratch_[i].position = SDL_FPoint{out.x, out.y};
        scratch_[i].color =
            SDL_Color{channel(v.color.r), channel(v.color.g), channel(v.color.b), channel(v.color.a)};
        scratch_[i].tex_coord = SDL_FPoint{v.uv.x, v.uv.y};
    }
    bool solid = true;
    for (const CanvasVertex& v : vertices)
        solid = solid && v.color.a >= 1.0f;
    triangles_ += static_cast<int>(indices.size() / 3);
    if (texture && software_ && drawMappedTriangles(texture, vertices, indices, solid)) return;
    useBlending(texture, solid);
    submit(texture, scratch_.data(), static_cast<int>(scratch_.size()), indices.data(),
           static_cast<int>(indices.size()));
}

bool Painter::drawMappedTriangles(SDL_Texture* texture, const std::vector<CanvasVertex>& vertices,
                                  const std::vector<int>& indices, bool solid) {
    if (!readable_.contains(texture) || !framePixels().usable()) return false;
    const bool blend = !(solid && opaque_.count(texture) > 0);
    const int count = static_cast<int>(vertices.size());
    for (int index : indices) {
        if (index < 0 || index >= count) return false;
    }
    auto tintOf = [](const Color& c) {
        return PixelTint{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
    };
    auto sameTint = [&](std::initializer_list<int> corners) {
        const PixelTint first = tintOf(vertices[static_cast<size_t>(*corners.begin())].color);
        for (int k : corners) {
            const PixelTint t = tintOf(vertices[static_cast<size_t>(k)].color);
            if (t.r != first.r || t.g != first.g || t.b != first.b || t.a != first.a) return false;
        }
        return true;
    };
    // A triangle whose corners differ in colour is shaded across: SDL's.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (!sameTint({indices[i], indices[i + 1], indices[i + 2]})) return false;
    }
    auto at = [&](int k) { return placement_.toOutput(vertices[static_cast<size_t>(k)].position); };
    auto uvAt = [&](int k) { return vertices[static_cast<size_t>(k)].uv; };
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        const PixelTint tint = tintOf(vertices[static_cast<size_t>(a)].color);
        // The two triangles of a quad (a particle, a tile) go as one parallelogram, so a translucent
        // one is not blended twice along its diagonal.
        if (i + 5 < indices.size() && indices[i + 3] == a && indices[i + 4] == c) {
            const int d = indices[i + 5];
            const Vec2 gap = at(a) + at(c) - at(b) - at(d);
            const Vec2 uvGap = uvAt(a) + uvAt(c) - uvAt(b) - uvAt(d);
            if (sameTint({a, d}) && std::fabs(gap.x) + std::fabs(gap.y) < 1e-2f &&
                std::fabs(uvGap.x) + std::fabs(uvGap.y) < 1e-5f) {
                const Vec2 corners[3] = {at(a), at(b), at(d)};
                const Vec2 uvs[3] = {uvAt(a), uvAt(b), uvAt(d)};
                drawMapped(texture, corners, uvs, true, tint, blend);
                i += 3;
                continue;
            }
        }
        const Vec2 corners[3] = {at(a), at(b), at(c)};
        const Vec2 uvs[3] = {uvAt(a), uvAt(b), uvAt(c)};
        drawMapped(texture, corners, uvs, false, tint, blend);
    }
    return true;
}

Painter::PictureRows Painter::rowsOf(const SpritePicture& picture) {
    PictureRows rows;
    rows.width = std::max(picture.width, 1);
    rows.height = std::max(picture.height, 1);
    const int width = picture.width;
    const size_t stride = static_cast<size_t>(width) * 4;
    bool uniform = width > 0;
    int run = 0, longest = 0, runEnd = 0;
    rows.visibleFrom = picture.height;
    rows.visibleLeft = width;
    // Each row is read only as far as its answers need: from either end to its first pixel that shows,
    // up to its first pixel short of opaque, up to its first pixel unlike the first.
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* row = &picture.rgba[static_cast<size_t>(y) * stride];
        auto alphaOf = [row](int x) { return row[static_cast<size_t>(x) * 4 + 3]; };
        int left = 0;
        while (left < width && alphaOf(left) == 0)
            ++left;
        const bool any = left < width;
        if (any) {
            int right = width;
            while (alphaOf(right - 1) == 0)
                --right;
            rows.visibleLeft = std::min(rows.visibleLeft, left);
            rows.visibleRight = std::max(rows.visibleRight, right);
            rows.visibleFrom = std::min(rows.visibleFrom, y);
            rows.visibleTo = y + 1;
        }
        int opaque = 0;
        while (opaque < width && alphaOf(opaque) == 255)
            ++opaque;
        const bool all = opaque == width;
        for (int x = 1; uniform && x < width; ++x)
            uniform = std::equal(row, row + 4, row + static_cast<size_t>(x) * 4);
        run = all ? run + 1 : 0;
        if (run > longest) {
            longest = run;
            runEnd = y + 1;
        }
    }
    rows.opaqueFrom = runEnd - longest;
    rows.opaqueTo = runEnd;
    if (uniform && longest == picture.height) {
        for (int y = 0; y < picture.height; ++y) {
            const uint8_t* p = &picture.rgba[static_cast<size_t>(y) * stride];
            rows.rowColours.push_back(SDL_Color{p[0], p[1], p[2], p[3]});
        }
    }
    return rows;
}

void Painter::drawQuad(SDL_Texture* texture, const Vec2 corners[4], Color color, Vec2 uvTopLeft,
                       Vec2 uvBottomRight) {
    if (texture && drawByRows(texture, corners, color, uvTopLeft, uvBottomRight)) return;
    Vec2 cropped[4] = {corners[0], corners[1], corners[2], corners[3]};
    if (texture && !cropToVisible(texture, cropped, uvTopLeft, uvBottomRight)) return;
    drawQuadPiece(texture, cropped, color, uvTopLeft, uvBottomRight,
                  !(color.a >= 1.0f && texture && opaque_.count(texture) > 0));
}

bool Painter::cropToVisible(SDL_Texture* texture, Vec2 corners[4], Vec2& uvTopLeft,
                            Vec2& uvBottomRight) const {
    auto found = rows_.find(texture);
    if (found == rows_.end()) return true;
    const PictureRows& rows = found->second;
    if (rows.visibleTo <= rows.visibleFrom || rows.visibleRight <= rows.visibleLeft) return false;
    // A texel of margin keeps filtering at the cut as it was.
    const float w = static_cast<float>(rows.width), h = static_cast<float>(rows.height);
    const float left = std::max(rows.visibleLeft - 1, 0) / w,
                right = std::min(rows.visibleRight + 1, rows.width) / w;
    const float top = std::max(rows.visibleFrom - 1, 0) / h,
                bottom = std::min(rows.visibleTo + 1, rows.height) / h;
    // Where the visible range falls along the quad's own axis, from 0 at the first corner to 1.
    auto span = [](float from, float to, float low, float high, float& s0, float& s1) {
        if (from == to) return false;
        float a = (low - from) / (to - from), b = (high - from) / (to - from);
        s0 = std::clamp(std::min(a, b), 0.0f, 1.0f);
        s1 = std::clamp(std::max(a, b), 0.0f, 1.0f);
        return s1 > s0;
    };
    float s0, s1, t0, t1;
    if (!span(uvTopLeft.x, uvBottomRight.x, left, right, s0, s1) ||
        !span(uvTopLeft.y, uvBottomRight.y, top, bottom, t0, t1)) {
        return false;
    }
    // Little to gain: drawn as it is.
    if ((s1 - s0) * (t1 - t0) > 0.9f) return true;
    const Vec2 c[4] = {corners[0], corners[1], corners[2], corners[3]};
    auto at = [&](float s, float t) {
        return c[0] * ((1 - s) * (1 - t)) + c[1] * (s * (1 - t)) + c[2] * (s * t) + c[3] * ((1 - s) * t);
    };
    corners[0] = at(s0, t0);
    corners[1] = at(s1, t0);
    corners[2] = at(s1, t1);
    corners[3] = at(s0, t1);
    const Vec2 uv0 = uvTopLeft, uv1 = uvBottomRight;
    uvTopLeft = {uv0.x + (uv1.x - uv0.x) * s0, uv0.y + (uv1.y - uv0.y) * t0};
    uvBottomRight = {uv0.x + (uv1.x - uv0.x) * s1, uv0.y + (uv1.y - uv0.y) * t1};
    return true;
}

bool Painter::drawByRows(SDL_Texture* texture, const Vec2 corners[4], Color color, Vec2 uvTopLeft,
                         Vec2 uvBottomRight) {
    auto found = rows_.find(texture);
    if (found == rows_.end()) return false;
    const PictureRows& rows = found->second;
    bool upright = corners[0].y == corners[1].y && corners[2].y == corners[3].y &&
                   corners[0].x == corners[3].x && corners[1].x == corners[2].x &&
                   corners[0].x < corners[1].x && corners[0].y < corners[3].y &&
                   uvTopLeft.x < uvBottomRight.x && uvTopLeft.y < uvBottomRight.y;
    if (!upright) return false;
    if (!rows.rowColours.empty()) {
        fillRows(rows, corners, color, uvTopLeft.y, uvBottomRight.y);
        return true;
    }
    // Rows that show nothing are left out, and the opaque run is copied without blending. A texel of
    // margin keeps filtering at the cuts from reaching across them.
    const float h = static_cast<float>(rows.height);
    const float visibleFrom = std::max(rows.visibleFrom - 1, 0) / h;
    const float visibleTo = std::min(rows.visibleTo + 1, rows.height) / h;
    const float opaqueFrom = rows.opaqueTo - rows.opaqueFrom > 2 ? (rows.opaqueFrom + 1) / h : visibleTo;
    const float opaqueTo = rows.opaqueTo - rows.opaqueFrom > 2 ? (rows.opaqueTo - 1) / h : visibleTo;
    const float cuts[4] = {visibleFrom, opaqueFrom, opaqueTo, visibleTo};
    // The quad's own top and bottom exactly at its ends: a neighbouring piece of a nine-slice shares
    // that edge, and a top + (bottom - top) a rounding error off it lands a pixel row away at a half
    // pixel, leaving a seam of what lies behind.
    auto yAt = [&](float v) {
        if (v <= uvTopLeft.y) return corners[0].y;
        if (v >= uvBottomRight.y) return corners[3].y;
        return corners[0].y +
               (corners[3].y - corners[0].y) * (v - uvTopLeft.y) / (uvBottomRight.y - uvTopLeft.y);
    };
    for (int piece = 0; piece < 3; ++piece) {
        float from = std::max(cuts[piece], uvTopLeft.y), to = std::min(cuts[piece + 1], uvBottomRight.y);
        if (to <= from) continue;
        float top = yAt(from), bottom = yAt(to);
        const Vec2 part[4] = {
            {corners[0].x, top}, {corners[1].x, top}, {corners[1].x, bottom}, {corners[0].x, bottom}};
        drawQuadPiece(texture, part, color, {uvTopLeft.x, from}, {uvBottomRight.x, to},
                      piece != 1 || color.a < 1.0f);
    }
    return true;
}

void Painter::fillRows(const PictureRows& rows, const Vec2 corners[4], Color color, float vTop,
                       float vBottom) {
    Vec2 topLeft = placement_.toOutput(corners[0]), bottomRight = placement_.toOutput(corners[2]);
    float left = std::max(std::round(topLeft.x), drawable_.x);
    float right = std::min(std::round(bottomRight.x), drawable_.x + drawable_.w);
    float top = std::round(topLeft.y), bottom = std::round(bottomRight.y);
    int firstRow = static_cast<int>(std::max(top, drawable_.y));
    int endRow = static_cast<int>(std::min(bottom, drawable_.y + drawable_.h));
    triangles_ += 2;
    if (right <= left || endRow <= firstRow || bottom <= top) return;
    const int count = static_cast<int>(rows.rowColours.size());
    const bool nearest = scaleMode_ == SDL_ScaleModeNearest;
    // Each pixel row takes the colour the texture's filtering would give its centre; rows of one colour
    // go as one rectangle.
    auto colourOf = [&](int y) {
        float v = vTop + (vBottom - vTop) * ((static_cast<float>(y) + 0.5f - top) / (bottom - top));
        float texel = std::clamp(v * static_cast<float>(count) - 0.5f, 0.0f, static_cast<float>(count - 1));
        int below = nearest ? static_cast<int>(std::lround(texel)) : static_cast<int>(texel);
        int above = std::min(below + 1, count - 1);
        float t = nearest ? 0.0f : texel - static_cast<float>(below);
        const SDL_Color &a = rows.rowColours[below], &b = rows.rowColours[above];
        auto mix = [t](Uint8 p, Uint8 q, float tint) {
            return channel((static_cast<float>(p) + (static_cast<float>(q) - p) * t) / 255.0f * tint);
        };
        return SDL_Color{mix(a.r, b.r, color.r), mix(a.g, b.g, color.g), mix(a.b, b.b, color.b),
                         channel(color.a)};
    };
    if (!software_) {
        // One mesh of flat bands whose colours the driver blends between: a single call.
        constexpr int kBands = 64;
        scratch_.clear();
        gradientIndices_.clear();
        for (int k = 0; k <= kBands; ++k) {
            int y = firstRow + (endRow - firstRow) * k / kBands;
            SDL_Color colour = colourOf(std::min(y, endRow - 1));
            scratch_.push_back({{left, static_cast<float>(y)}, colour, {0, 0}});
            scratch_.push_back({{right, static_cast<float>(y)}, colour, {0, 0}});
            if (k > 0) {
                int base = 2 * (k - 1);
                gradientIndices_.insert(gradientIndices_.end(),
                                        {base, base + 1, base + 3, base, base + 3, base + 2});
            }
        }
        // A translucent tint (a dimming shade, a lock's mask) must blend here as in software.
        SDL_SetRenderDrawBlendMode(renderer_, color.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        renderGeometry(nullptr, scratch_.data(), static_cast<int>(scratch_.size()), gradientIndices_.data(),
                       static_cast<int>(gradientIndices_.size()));
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, color.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_Color run = colourOf(firstRow);
    int runFrom = firstRow;
    auto flush = [&](int to) {
        SDL_SetRenderDrawColor(renderer_, run.r, run.g, run.b, run.a);
        SDL_FRect rect{left, static_cast<float>(runFrom), right - left, static_cast<float>(to - runFrom)};
        SDL_RenderFillRectF(renderer_, &rect);
    };
    for (int y = firstRow + 1; y < endRow; ++y) {
        SDL_Color next = colourOf(y);
        if (next.r == run.r && next.g == run.g && next.b == run.b) continue;
        flush(y);
        run = next;
        runFrom = y;
    }
    flush(endRow);
}

void Painter::drawQuadPiece(SDL_Texture* texture, const Vec2 corners[4], Color color, Vec2 uvTopLeft,
                            Vec2 uvBottomRight, bool blend) {
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    const Vec2 uvs[4] = {
        uvTopLeft, {uvBottomRight.x, uvTopLeft.y}, uvBottomRight, {uvTopLeft.x, uvBottomRight.y}};
    Vec2 out[4];
    for (int i = 0; i < 4; ++i)
        out[i] = toOutput(corners[i]);
    SDL_Vertex v[4];
    SDL_Color c{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    for (int i = 0; i < 4; ++i)
        v[i] = SDL_Vertex{SDL_FPoint{out[i].x, out[i].y}, c, SDL_FPoint{uvs[i].x, uvs[i].y}};
    triangles_ += 2;
    if (texture && software_ && !isUprightQuad(v, 4, kQuad, 6) &&
        drawMappedQuad(texture, corners, color, uvs[0], uvs[2], blend)) {
        return;
    }
    if (texture && software_) {
        // The size of the whole picture as drawn, from the corners before they were rounded.
        Vec2 exact = placement_.toOutput(corners[2]) - placement_.toOutput(corners[0]);
        Vec2 whole{exact.x / (uvs[2].x - uvs[0].x), exact.y / (uvs[2].y - uvs[0].y)};
        if (copyPrepared(texture, v, whole, blend)) return;
    }
    if (texture) SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    submit(texture, v, 4, kQuad, 6);
}

bool Painter::drawMappedQuad(SDL_Texture* texture, const Vec2 corners[4], Color color, Vec2 uvTopLeft,
                             Vec2 uvBottomRight, bool blend) {
    Vec2 out[4];
    for (int i = 0; i < 4; ++i)
        out[i] = placement_.toOutput(corners[i]);
    // Sprites, quads and particles are parallelograms; anything else is left to SDL's triangles.
    const Vec2 gap = out[0] + out[2] - out[1] - out[3];
    const float size = std::fabs(out[2].x - out[0].x) + std::fabs(out[2].y - out[0].y);
    if (!(std::fabs(gap.x) + std::fabs(gap.y) <= 1e-3f * std::max(size, 1.0f))) return false;
    const Vec2 spanned[3] = {out[0], out[1], out[3]};
    const Vec2 uvs[3] = {uvTopLeft, {uvBottomRight.x, uvTopLeft.y}, {uvTopLeft.x, uvBottomRight.y}};
    return drawMapped(texture, spanned, uvs, true,
                      {channel(color.r), channel(color.g), channel(color.b), channel(color.a)}, blend);
}

bool Painter::drawMapped(SDL_Texture* texture, const Vec2 out[3], const Vec2 uvs[3], bool parallelogram,
                         PixelTint tint, bool blend) {
    if (!readable_.contains(texture)) return false;
    const Vec2 across = out[1] - out[0], down = out[2] - out[0];
    // A sliver of no area (a piece cut off at the edge of a picture's rows) covers no pixel centre.
    if (!(std::fabs(across.cross(down)) >= (parallelogram ? 0.5f : 0.25f))) return true;
    const FramePixels& frame = framePixels();
    if (!frame.usable()) return false;
    const Vec2 uvAcross = uvs[1] - uvs[0], uvDown = uvs[2] - uvs[0];
    const float uvArea = uvAcross.cross(uvDown);
    // The nearest texel of a copy made at the size the picture is drawn: the texels read lie close
    // together, where those of a large picture drawn small miss the cache at nearly every pixel. Until
    // there is one (a size seen in two frames running), the picture itself. The whole picture's sides
    // on the frame: the frame's steps per whole step of u and of v.
    SDL_Texture* source = texture;
    if (std::fabs(uvArea) > 1e-9f) {
        const float wholeWidth = ((across * uvDown.y - down * uvAcross.y) / uvArea).length();
        const float wholeHeight = ((down * uvAcross.x - across * uvDown.x) / uvArea).length();
        if (wholeWidth >= 1 && wholeHeight >= 1 && wholeWidth <= 4096 && wholeHeight <= 4096) {
            if (const PreparedCopy* copy =
                    prepared(texture, static_cast<int>(std::lround(wholeWidth)),
                             static_cast<int>(std::lround(wholeHeight)), {255, 255, 255, 255}))
                source = copy->texture;
        }
    }
    int width = 0, height = 0;
    void* pixels = nullptr;
    int pitch = 0;
    SDL_QueryTexture(source, nullptr, nullptr, &width, &height);
    if (SDL_LockTexture(source, nullptr, &pixels, &pitch) != 0) return false;
    drawMappedPicture(frame, {static_cast<const uint8_t*>(pixels), pitch, width, height}, out, uvs,
                      parallelogram, tint, blend, false);
    SDL_UnlockTexture(source);
    return true;
}

bool Painter::copyPrepared(SDL_Texture* texture, const SDL_Vertex* v, Vec2 whole, bool blend) {
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    if (!isUprightQuad(v, 4, kQuad, 6)) return false;
    if (!readable_.contains(texture)) return false;
    int pictureWidth = 0, pictureHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &pictureWidth, &pictureHeight);
    float u0 = v[0].tex_coord.x, u1 = v[1].tex_coord.x, t0 = v[0].tex_coord.y, t1 = v[3].tex_coord.y;
    if (!(u0 >= 0 && u1 <= 1 && t0 >= 0 && t1 <= 1 && u1 > u0 && t1 > t0)) return false;
    // Whole pixels, as the software renderer places every vertex.
    int x = static_cast<int>(std::lround(v[0].position.x)),
        y = static_cast<int>(std::lround(v[0].position.y));
    int w = static_cast<int>(std::lround(v[1].position.x)) - x,
        h = static_cast<int>(std::lround(v[3].position.y)) - y;
    if (w <= 0 || h <= 0) return true;
    if (!(whole.x >= 1 && whole.y >= 1 && whole.x <= 4096 && whole.y <= 4096)) return false;
    int width = static_cast<int>(std::lround(whole.x)), height = static_cast<int>(std::lround(whole.y));
    SDL_Color c = v[0].color;
    bool tinted = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
    if (w > width || h > height) return false;
    SDL_Texture* copy = texture;
    const PixelRuns* runs = nullptr;
    if (width == pictureWidth && height == pictureHeight && !tinted) {
        // The picture as it is: SDL's copy unless we draw into the frame's pixels.
        auto found = rows_.find(texture);
        if (found == rows_.end() || !framePixels().usable()) return false;
        runs = &found->second.runs;
    } else {
        const PreparedCopy* made = prepared(texture, width, height, c);
        if (!made) return false;
        copy = made->texture;
        runs = &made->runs;
    }
    SDL_Rect source{std::min(static_cast<int>(std::lround(u0 * width)), width - w),
                    std::min(static_cast<int>(std::lround(t0 * height)), height - h), w, h};
    if (copyToFrame(copy, *runs, source.x, source.y, w, h, x, y, blend)) return true;
    SDL_Rect target{x, y, w, h};
    SDL_SetTextureBlendMode(copy, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, copy, &source, &target);
    return true;
}

bool Painter::copyToFrame(SDL_Texture* copy, const PixelRuns& runs, int sourceX, int sourceY, int width,
                          int height, int x, int y, bool blend) {
    const FramePixels& frame = framePixels();
    if (!frame.usable()) return false;
    int pictureWidth = 0, pictureHeight = 0;
    void* pixels = nullptr;
    int pitch = 0;
    SDL_QueryTexture(copy, nullptr, nullptr, &pictureWidth, &pictureHeight);
    if (SDL_LockTexture(copy, nullptr, &pixels, &pitch) != 0) return false;
    copyPicture(frame, {static_cast<const uint8_t*>(pixels), pitch, pictureWidth, pictureHeight}, &runs,
                sourceX, sourceY, width, height, x, y, blend);
    SDL_UnlockTexture(copy);
    return true;
}

void Painter::drawColumns(SDL_Texture* texture, Color color, float wholeWidth, float height,
                          const std::vector<Column>& columns) {
    const Vec2 whole = Vec2{wholeWidth, height} * placement_.scale;
    if (software_ && texture && readable_.contains(texture) && whole.x >= 1 && whole.y >= 1 &&
        whole.x <= 4096 && whole.y <= 4096 && framePixels().usable()) {
        const int width = static_cast<int>(std::lround(whole.x)),
                  rows = static_cast<int>(std::lround(whole.y));
        SDL_Color c{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
        const PreparedCopy* made = prepared(texture, width, rows, c);
        SDL_Texture* copy = made ? made->texture : nullptr;
        void* pixels = nullptr;
        int pitch = 0;
        if (copy && SDL_LockTexture(copy, nullptr, &pixels, &pitch) == 0) {
            // The copy is found once for the band, and each column is a plain copy of its slice.
            const PicturePixels picture{static_cast<const uint8_t*>(pixels), pitch, width, rows};
            const FramePixels& frame = targetPixels_;
            for (const Column& column : columns) {
                const Vec2 from = toOutput({column.left, column.top}),
                           to = toOutput({column.right, column.top});
                // Wholly off the frame (or too far for an int): nothing to copy.
                if (!(to.x > static_cast<float>(frame.left) && from.x < static_cast<float>(frame.right) &&
                      from.y + static_cast<float>(rows) > static_cast<float>(frame.top) &&
                      from.y < static_cast<float>(frame.bottom))) {
                    continue;
                }
                const int x = static_cast<int>(from.x), w = std::min(static_cast<int>(to.x) - x, width);
                if (w <= 0) continue;
                const int sourceX = std::min(static_cast<int>(std::lround(column.u0 * width)), width - w);
                copyPicture(frame, picture, &made->runs, std::max(sourceX, 0), 0, w, rows, x,
                            static_cast<int>(from.y), true);
            }
            SDL_UnlockTexture(copy);
            triangles_ += 2 * static_cast<int>(columns.size());
            return;
        }
    }
    // Counted as one quad a column, however the quad is cut, so the count follows the band alone.
    const int counted = triangles_ + 2 * static_cast<int>(columns.size());
    for (const Column& column : columns) {
        const float bottom = column.top + height;
        const Vec2 corners[4] = {{column.left, column.top},
                                 {column.right, column.top},
                                 {column.right, bottom},
                                 {column.left, bottom}};
        drawQuad(texture, corners, color, {column.u0, 0.0f}, {column.u1, 1.0f});
    }
    triangles_ = counted;
}

size_t Painter::PreparedKeyHash::operator()(const PreparedKey& key) const {
    size_t h = std::hash<const void*>()(key.source);
    for (uint32_t part : {static_cast<uint32_t>(key.width), static_cast<uint32_t>(key.height), key.tint})
        h = h * 1000003u ^ part;
    return h;
}

const Painter::PreparedCopy* Painter::prepared(SDL_Texture* texture, int width, int height, SDL_Color tint) {
    uint32_t key = static_cast<uint32_t>(tint.r) << 24 | static_cast<uint32_t>(tint.g) << 16 |
                   static_cast<uint32_t>(tint.b) << 8 | tint.a;
    auto [found, added] =
        prepared_.try_emplace(PreparedKey{texture, width, height, key}, PreparedCopy{nullptr, frame_, {}});
    if (added) return nullptr;
    PreparedCopy& copy = found->second;
    uint64_t last = copy.lastFrame;
    copy.lastFrame = frame_;
    if (copy.texture) return &copy;
    if (last + 1 != frame_) return nullptr;
    int pictureWidth = 0, pictureHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &pictureWidth, &pictureHeight);
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &locked, &pitch) != 0) return nullptr;
    const uint8_t* source = static_cast<const uint8_t*>(locked);
    // Filtered as the renderer filters: bilinear between texel centres, or the nearest texel.
    const bool nearest = scaleMode_ == SDL_ScaleModeNearest;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    const float tints[4] = {tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f, tint.a / 255.0f};
    for (int py = 0; py < height; ++py) {
        float sy = std::clamp((py + 0.5f) * pictureHeight / height - 0.5f, 0.0f, pictureHeight - 1.0f);
        int y0 = nearest ? static_cast<int>(std::lround(sy)) : static_cast<int>(sy);
        int y1 = std::min(y0 + 1, pictureHeight - 1);
        float fy = nearest ? 0.0f : sy - y0;
        for (int px = 0; px < width; ++px) {
            float sx = std::clamp((px + 0.5f) * pictureWidth / width - 0.5f, 0.0f, pictureWidth - 1.0f);
            int x0 = nearest ? static_cast<int>(std::lround(sx)) : static_cast<int>(sx);
            int x1 = std::min(x0 + 1, pictureWidth - 1);
            float fx = nearest ? 0.0f : sx - x0;
            auto texel = [&](int tx, int ty, int channel) {
                return static_cast<float>(source[static_cast<size_t>(ty) * pitch + tx * 4 + channel]);
            };
            uint8_t* out = &pixels[(static_cast<size_t>(py) * width + px) * 4];
            for (int k = 0; k < 4; ++k) {
                float top = texel(x0, y0, k) + (texel(x1, y0, k) - texel(x0, y0, k)) * fx;
                float bottom = texel(x0, y1, k) + (texel(x1, y1, k) - texel(x0, y1, k)) * fx;
                float value = (top + (bottom - top) * fy) * tints[k];
                out[k] = static_cast<uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
            }
        }
    }
    SDL_UnlockTexture(texture);
    // Streaming, so that a turned picture drawn by us can read it.
    SDL_Texture* made =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!made) return nullptr;
    SDL_UpdateTexture(made, nullptr, pixels.data(), width * 4);
    copy.texture = made;
    if (software_) copy.runs = PixelRuns::of({pixels.data(), width * 4, width, height});
    return &copy;
}

void Painter::dropPrepared(SDL_Texture* texture) {
    std::erase_if(prepared_, [texture](const auto& entry) {
        if (entry.first.source != texture) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

Vec2 Painter::toOutput(Vec2 canvas) const {
    Vec2 out = placement_.toOutput(canvas);
    return software_ ? Vec2{std::round(out.x), std::round(out.y)} : out;
}

void Painter::submit(SDL_Texture* texture, SDL_Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount) {
    if (texture) {
        // SDL refuses the whole batch when one texture coordinate lies outside [0, 1], and coordinates
        // computed at a tile's edge can miss it by a rounding error.
        for (int i = 0; i < vertexCount; ++i) {
            vertices[i].tex_coord.x = std::clamp(vertices[i].tex_coord.x, 0.0f, 1.0f);
            vertices[i].tex_coord.y = std::clamp(vertices[i].tex_coord.y, 0.0f, 1.0f);
        }
    }
    // SDL's software renderer overflows its fixed point on far geometry (a close or turned camera, a
    // huge scale) and crashes on textured triangles of more than about 2^18 square pixels (twice their
    // area), so geometry that reaches past the canvas is cut to it and, in software, large textured
    // triangles are cut into smaller ones. The usual frame needs neither and goes to SDL as it is.
    Bounds bounds{drawable_.x, drawable_.y, drawable_.x + drawable_.w, drawable_.y + drawable_.h};
    bool within = true;
    for (int i = 0; i < vertexCount && within; ++i)
        within = bounds.holds(vertices[i].position);
    if (isUprightQuad(vertices, vertexCount, indices, indexCount)) {
        // Cut as a rectangle, so that it still takes the renderer's rectangle copy.
        if (within || cutUprightQuad(vertices, bounds))
            renderGeometry(texture, vertices, vertexCount, indices, indexCount);
        return;
    }
    bool splitLarge = software_ && texture;
    bool large = false;
    for (int i = 0; splitLarge && !large && i + 2 < indexCount; i += 3)
        large = twiceArea(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]) >
                kLargestTriangle;
    if (within && !large) {
        renderGeometry(texture, vertices, vertexCount, indices, indexCount);
        return;
    }
    cutTriangles(vertices, indices, indexCount, bounds, splitLarge);
    if (!clippedIndices_.empty()) {
        renderGeometry(texture, clipped_.data(), static_cast<int>(clipped_.size()), clippedIndices_.data(),
                       static_cast<int>(clippedIndices_.size()));
    }
}

void Painter::cutTriangles(const SDL_Vertex* vertices, const int* indices, int indexCount,
                           const Bounds& bounds, bool splitLarge) {
    clipped_.clear();
    clippedIndices_.clear();
    for (int i = 0; i + 2 < indexCount; i += 3) {
        polygon_.assign({vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]});
        if (!finitePoint(polygon_[0].position) || !finitePoint(polygon_[1].position) ||
            !finitePoint(polygon_[2].position)) {
            continue;
        }
        cutAt(polygon_, spare_, 0, bounds.left, -1.0f);
        cutAt(polygon_, spare_, 0, bounds.right, 1.0f);
        cutAt(polygon_, spare_, 1, bounds.top, -1.0f);
        cutAt(polygon_, spare_, 1, bounds.bottom, 1.0f);
        for (size_t k = 1; k + 1 < polygon_.size(); ++k)
            addTriangle(polygon_[0], polygon_[k], polygon_[k + 1], splitLarge);
    }
}

void Painter::addTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, bool splitLarge) {
    if (splitLarge && twiceArea(a, b, c) > kLargestTriangle) {
        // Halved across its longest side; within the canvas that ends after a few dozen pieces.
        auto length = [](const SDL_Vertex& p, const SDL_Vertex& q) {
            return std::hypot(q.position.x - p.position.x, q.position.y - p.position.y);
        };
        float ab = length(a, b), bc = length(b, c), ca = length(c, a);
        if (ab >= bc && ab >= ca) {
            SDL_Vertex m = between(a, b, 0.5f);
            addTriangle(a, m, c, true);
            addTriangle(m, b, c, true);
        } else if (bc >= ca) {
            SDL_Vertex m = between(b, c, 0.5f);
            addTriangle(a, b, m, true);
            addTriangle(a, m, c, true);
        } else {
            SDL_Vertex m = between(c, a, 0.5f);
            addTriangle(a, b, m, true);
            addTriangle(m, b, c, true);
        }
        return;
    }
    int first = static_cast<int>(clipped_.size());
    clipped_.insert(clipped_.end(), {a, b, c});
    clippedIndices_.insert(clippedIndices_.end(), {first, first + 1, first + 2});
}

void Painter::renderGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                             const int* indices, int indexCount) {
    if (SDL_RenderGeometry(renderer_, texture, vertices, vertexCount, indices, indexCount) != 0 &&
        !reportedRefusal_) {
        reportedRefusal_ = true;
        log_.error("render: triangles refused: {}", SDL_GetError());
    }
}

void Painter::useBlending(SDL_Texture* texture, bool solidColour) {
    // An opaque picture drawn at full alpha needs no blending, which the software renderer does far
    // faster (the sky and the ground cover most of the frame).
    if (!texture) return;
    bool opaque = solidColour && opaque_.count(texture) > 0;
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void Painter::fillRect(float x, float y, float width, float height, Color color) {
    const Vec2 corners[4] = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
    drawQuad(nullptr, corners, color);
}

void Painter::forgetSprites(const std::vector<uint64_t>& ids) {
    for (uint64_t id : ids) {
        if (auto it = textures_.find(id); it != textures_.end()) {
            opaque_.erase(it->second);
            rows_.erase(it->second);
            readable_.erase(it->second);
            dropPrepared(it->second);
            SDL_DestroyTexture(it->second);
            textures_.erase(it);
        }
    }
}

void Painter::dropAllTextures() {
    for (auto& [key, copy] : prepared_) {
        if (copy.texture) SDL_DestroyTexture(copy.texture);
    }
    prepared_.clear();
    readable_.clear();
    for (auto& [id, texture] : textures_)
        SDL_DestroyTexture(texture);
    textures_.clear();
    opaque_.clear();
    rows_.clear();
    text_.clear();
}

}  // namespace hr
