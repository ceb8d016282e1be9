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
    SDL_ScaleMode mode = quality <= 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    if (mode != scaleMode_) {
        scaleMode_ = mode;
        for (auto& [id, texture] : textures_)
            SDL_SetTextureScaleMode(texture, mode);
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
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect canvas{static_cast<int>(placement_.offset.x + 0.5f),
                    static_cast<int>(placement_.offset.y + 0.5f),
                    static_cast<int>(kCanvasWidth * placement_.scale + 0.5f),
                    static_cast<int>(kCanvasHeight * placement_.scale + 0.5f)};
    drawable_ = SDL_FRect{static_cast<float>(canvas.x), static_cast<float>(canvas.y),
                          static_cast<float>(canvas.w), static_cast<float>(canvas.h)};
    SDL_SetRenderDrawColor(renderer_, channel(background.r), channel(background.g), channel(background.b),
                           255);
    SDL_RenderFillRect(renderer_, &canvas);
    SDL_RenderSetClipRect(renderer_, &canvas);
}

void Painter::end() {
    SDL_RenderSetClipRect(renderer_, nullptr);
}

SDL_Texture* Painter::texture(const Sprite& sprite) {
    const SpriteData* data = sprite.data();
    if (!data) return nullptr;
    if (auto it = textures_.find(data->id); it != textures_.end()) return it->second;
    const SpritePicture& picture = data->picture;
    SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          picture.width, picture.height);
    if (!made) {
        log_.error("cannot make the texture of sprite {}: {}", data->name, SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(made, nullptr, picture.rgba.data(), picture.width * 4);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    bool opaque = true;
    for (size_t i = 3; i < picture.rgba.size() && opaque; i += 4)
        opaque = picture.rgba[i] == 255;
    if (opaque) opaque_.insert(made);
    SDL_SetTextureScaleMode(made, scaleMode_);
    textures_[data->id] = made;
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
    useBlending(texture, solid);
    submit(texture, scratch_.data(), static_cast<int>(scratch_.size()), indices.data(),
           static_cast<int>(indices.size()));
    triangles_ += static_cast<int>(indices.size() / 3);
}

void Painter::drawQuad(SDL_Texture* texture, const Vec2 corners[4], Color color, Vec2 uvTopLeft,
                       Vec2 uvBottomRight) {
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
    useBlending(texture, color.a >= 1.0f);
    submit(texture, v, 4, kQuad, 6);
    triangles_ += 2;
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
            SDL_DestroyTexture(it->second);
            textures_.erase(it);
        }
    }
}

void Painter::dropAllTextures() {
    for (auto& [id, texture] : textures_)
        SDL_DestroyTexture(texture);
    textures_.clear();
    opaque_.clear();
    text_.clear();
}

}  // namespace hr
