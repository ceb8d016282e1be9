#include "platform/render/sprite.h"

#include "platform/engine/engine.h"
#include "platform/render/render_system.h"

namespace hr {

const std::string& Sprite::name() const {
    static const std::string none;
    return data_ ? data_->name : none;
}

Vec2 Sprite::worldSize() const {
    if (!data_) return {};
    float ppu = data_->picture.pixelsPerUnit > 0 ? data_->picture.pixelsPerUnit : 100.0f;
    return {static_cast<float>(data_->picture.width) / ppu, static_cast<float>(data_->picture.height) / ppu};
}

Sprite SpriteLibrary::find(std::string_view name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return Sprite(it->second);
    if (!pictures_.has(name)) throw ValueError(art::UnknownPicture(name).what());
    art::Bitmap bitmap = pictures_.draw(name);
    if (bitmap.empty() ||
        bitmap.rgba.size() != static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height) * 4) {
        throw ValueError("the picture of sprite " + std::string(name) + " is malformed");
    }
    art::SpriteInfo info = pictures_.info(name);
    SpritePicture picture;
    picture.width = bitmap.width;
    picture.height = bitmap.height;
    picture.rgba = std::move(bitmap.rgba);
    picture.pixelsPerUnit = info.pixelsPerUnit;
    picture.pivotX = info.pivotX;
    picture.pivotY = info.pivotY;
    picture.borders = {static_cast<float>(info.sliceLeft), static_cast<float>(info.sliceBottom),
                       static_cast<float>(info.sliceRight), static_cast<float>(info.sliceTop)};
    picture.tileable = info.tileable;
    return add(std::string(name), std::move(picture));
}

Sprite SpriteLibrary::add(std::string name, SpritePicture picture) {
    auto data = std::make_shared<SpriteData>();
    data->name = name;
    data->picture = std::move(picture);
    data->id = nextId_++;
    loaded_[std::move(name)] = data;
    return Sprite(std::move(data));
}

std::vector<uint64_t> SpriteLibrary::releaseUnused() {
    std::vector<uint64_t> dropped;
    for (auto it = loaded_.begin(); it != loaded_.end();) {
        if (it->second.use_count() == 1) {
            dropped.push_back(it->second->id);
            it = loaded_.erase(it);
        } else {
            ++it;
        }
    }
    return dropped;
}

void FieldCodec<Sprite>::fromValue(Sprite& out, const Value& v, const Resolver& resolver) {
    if (v.is_null()) {
        out = Sprite();
        return;
    }
    if (!v.is_string()) throw ValueError(std::string("expected a sprite name, got ") + valueKindName(v));
    std::string name = v.get<std::string>();
    auto* render = resolver.engine().subsystem<RenderSystem>();
    if (!render) throw ValueError("the sprite " + name + " needs the render module, which is not running");
    out = render->sprites().find(name);
}

}  // namespace hr
