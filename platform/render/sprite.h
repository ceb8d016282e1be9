#pragma once
// Sprites: named pictures with the facts needed to place them (pixels per world unit, pivot, slice
// borders). Naming a sprite costs no drawing: its pixels are drawn from the picture catalogue the first
// time something needs them (a texture, a screenshot, its size), so a headless run never rasterizes a
// picture nobody looks at. In a window the library draws every sprite a scene names ahead, on worker
// threads while the scene loads, so its first frame finds them drawn. The render module makes textures
// from the pixels per renderer; once a renderer holds them, our copy is let go and drawn again only if
// it is wanted again (another renderer, a lost device).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/reflection.h"
#include "platform/engine/worker_pool.h"
#include "platform/render/art/picture_catalogue.h"

namespace hr {

// Slice borders in pixels, for nine-slice drawing of panels and buttons.
struct SpriteBorders {
    float left = 0, bottom = 0, right = 0, top = 0;
};

// A sprite's picture: RGBA8, straight alpha, top row first.
struct SpritePicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    float pixelsPerUnit = 100.0f;
    // Pivot as a fraction of the size, x from the left, y from the bottom.
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    SpriteBorders borders;
    bool tileable = false;
};

// Draws a sprite's picture, the same pixels at every call: once per loaded sprite, again only after its
// pixels were let go.
using SpriteDrawing = std::function<SpritePicture()>;

class SpriteData {
  public:
    SpriteData(std::string name, uint64_t id, SpritePicture placement, SpriteDrawing draw);
    SpriteData(std::string name, uint64_t id, SpritePicture picture);

    const std::string& name() const { return name_; }
    uint64_t id() const { return id_; }  // unique per loaded picture, keys the texture caches
    // Where the picture sits, known without drawing it.
    float pixelsPerUnit() const { return placement_.pixelsPerUnit; }
    Vec2 pivot() const { return {placement_.pivotX, placement_.pivotY}; }
    SpriteBorders borders() const { return placement_.borders; }
    bool tileable() const { return placement_.tileable; }
    // Whether the pixels are in memory.
    bool drawn() const { return !placement_.rgba.empty(); }
    // The picture with its pixels, drawn at the first call (or taken from the drawing begun ahead).
    // Throws ValueError when the drawing does not give as many pixels as its size says.
    const SpritePicture& picture() const;
    // The size in pixels; drawn for it only while it is not known yet.
    int width() const;
    int height() const;
    // Hands the drawing to the pool's workers, unless the pixels are there or on their way.
    void drawAhead(WorkerPool& workers) const;
    // Frees the pixels of a picture that can be drawn again (not of one added ready-made); its size
    // stays known.
    void releasePixels() const;

  private:
    std::string name_;
    uint64_t id_;
    mutable SpritePicture placement_;  // sizes and pixels empty until drawn
    SpriteDrawing draw_;               // empty for a picture added ready-made
    mutable std::shared_ptr<Deferred<SpritePicture>> ahead_;
};

// A handle to a loaded sprite; empty for "no sprite". Copies share the picture.
class Sprite {
  public:
    Sprite() = default;
    explicit Sprite(std::shared_ptr<const SpriteData> data) : data_(std::move(data)) {}

    explicit operator bool() const { return static_cast<bool>(data_); }
    bool operator==(const Sprite& other) const { return data_ == other.data_; }
    const SpriteData* data() const { return data_.get(); }
    const std::string& name() const;
    int width() const { return data_ ? data_->width() : 0; }
    int height() const { return data_ ? data_->height() : 0; }
    float pixelsPerUnit() const { return data_ ? data_->pixelsPerUnit() : 100.0f; }
    // Size in world units at scale 1.
    Vec2 worldSize() const;
    // The pivot as a fraction of the size (x from the left, y from the bottom).
    Vec2 pivot() const { return data_ ? data_->pivot() : Vec2{0.5f, 0.5f}; }
    SpriteBorders borders() const { return data_ ? data_->borders() : SpriteBorders{}; }

  private:
    std::shared_ptr<const SpriteData> data_;
};

class SpriteLibrary {
  public:
    explicit SpriteLibrary(const art::PictureCatalogue& pictures) : pictures_(pictures) {}

    // The sprite of that name; its picture is drawn when first needed. Throws ValueError for a name the
    // catalogue does not list, naming it.
    Sprite find(std::string_view name);
    // Adds a picture made elsewhere under a name (it replaces nothing that is loaded).
    Sprite add(std::string name, SpritePicture picture);
    // From now on every sprite named is drawn ahead by these workers, and so is every loaded one not
    // drawn yet; null: drawn when first needed. The pool outlives the library's use of it.
    void drawAhead(WorkerPool* workers);
    bool loaded(std::string_view name) const { return loaded_.find(name) != loaded_.end(); }
    size_t loadedCount() const { return loaded_.size(); }
    // Drops the pictures nobody holds any more; returns the ids of those dropped so the texture caches
    // can follow.
    std::vector<uint64_t> releaseUnused();

  private:
    const art::PictureCatalogue& pictures_;
    std::map<std::string, std::shared_ptr<const SpriteData>, std::less<>> loaded_;
    uint64_t nextId_ = 1;
    WorkerPool* workers_ = nullptr;
};

// A sprite in data is the name of its picture in the catalogue, or null for none.
template <>
struct FieldCodec<Sprite> {
    static Value toValue(const Sprite& sprite) { return sprite ? Value(sprite.name()) : Value(nullptr); }
    static void fromValue(Sprite& out, const Value& v, const Resolver& resolver);
};

}  // namespace hr
