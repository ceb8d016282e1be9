#include "platform/render/painter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/render/canvas_size.h"

namespace hr {

namespace {
Uint8 channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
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
    snapToPixels_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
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
    return snapToPixels_ ? Vec2{std::round(out.x), std::round(out.y)} : out;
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
