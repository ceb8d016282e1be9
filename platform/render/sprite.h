#pragma once
// Sprites: named pictures with the facts needed to place them (pixels per world unit, pivot, slice
// borders). A sprite's picture is drawn from the picture catalogue when it is first asked for and stays
// in memory while anything holds it; the render module makes textures from it per renderer.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/reflection.h"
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

struct SpriteData {
    std::string name;
    SpritePicture picture;
    uint64_t id = 0;  // unique per loaded picture, keys the texture caches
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
    int width() const { return data_ ? data_->picture.width : 0; }
    int height() const { return data_ ? data_->picture.height : 0; }
    float pixelsPerUnit() const { return data_ ? data_->picture.pixelsPerUnit : 100.0f; }
    // Size in world units at scale 1.
    Vec2 worldSize() const;
    // The pivot as a fraction of the size (x from the left, y from the bottom).
    Vec2 pivot() const {
        return data_ ? Vec2{data_->picture.pivotX, data_->picture.pivotY} : Vec2{0.5f, 0.5f};
    }
    SpriteBorders borders() const { return data_ ? data_->picture.borders : SpriteBorders{}; }

  private:
    std::shared_ptr<const SpriteData> data_;
};

class SpriteLibrary {
  public:
    explicit SpriteLibrary(const art::PictureCatalogue& pictures) : pictures_(pictures) {}

    // The sprite of that name, drawn on first use. Throws ValueError for a name the catalogue does not
    // list, naming it.
    Sprite find(std::string_view name);
    // Adds a picture made elsewhere under a name (it replaces nothing that is loaded).
    Sprite add(std::string name, SpritePicture picture);
    bool loaded(std::string_view name) const { return loaded_.find(name) != loaded_.end(); }
    size_t loadedCount() const { return loaded_.size(); }
    // Drops the pictures nobody holds any more; returns the ids of those dropped so the texture caches
    // can follow.
    std::vector<uint64_t> releaseUnused();

  private:
    const art::PictureCatalogue& pictures_;
    std::map<std::string, std::shared_ptr<const SpriteData>, std::less<>> loaded_;
    uint64_t nextId_ = 1;
};

// A sprite in data is the name of its picture in the catalogue, or null for none.
template <>
struct FieldCodec<Sprite> {
    static Value toValue(const Sprite& sprite) { return sprite ? Value(sprite.name()) : Value(nullptr); }
    static void fromValue(Sprite& out, const Value& v, const Resolver& resolver);
};

}  // namespace hr
