/*
 * Keeps pictures by name and puts off drawing them until their pixels or size are needed.
 * SpriteLibrary::find builds a SpriteData from the catalogue's facts and a closure that draws;
 * picture() runs that closure, or takes the result of the job drawAhead gave to the worker pool.
 * releasePixels lets the pixels go, and the next picture() draws them again. The library holds one
 * shared_ptr to each loaded sprite and the Sprite handles hold the others, which is how
 * releaseUnused finds what nobody uses.
 */
#include "platform/render/sprite.h"

#include "platform/engine/engine.h"
#include "platform/render/render_system.h"

namespace hr {

SpriteData::SpriteData(std::string name, uint64_t id, SpritePicture placement, SpriteDrawing draw)
    : name_(std::move(name)), id_(id), placement_(std::move(placement)), draw_(std::move(draw)) {}

SpriteData::SpriteData(std::string name, uint64_t id, SpritePicture picture)
    : name_(std::move(name)), id_(id), placement_(std::move(picture)) {}

const SpritePicture& SpriteData::picture() const {
    if (drawn() || !draw_) return placement_;
    SpritePicture made;
    if (ahead_) {
        // Moved out before take(), so that if the job throws or its picture is malformed, ahead_
        // is already empty and the next call draws with draw_ itself.
        auto job = std::move(ahead_);
        made = job->take();
    } else {
        made = draw_();
    }
    // Four bytes a pixel: 3 by 2 needs 24. The sides are widened to size_t before multiplying, as
    // the product could overflow an int.
    if (made.width <= 0 || made.height <= 0 ||
        made.rgba.size() != static_cast<size_t>(made.width) * static_cast<size_t>(made.height) * 4) {
        throw ValueError("the picture of sprite " + name_ + " is malformed");
    }
    // Pivot, borders and scale are kept from the catalogue; in the drawn picture they are mere
    // defaults.
    placement_.width = made.width;
    placement_.height = made.height;
    placement_.rgba = std::move(made.rgba);
    return placement_;
}

int SpriteData::width() const {
    return placement_.width > 0 ? placement_.width : picture().width;
}

int SpriteData::height() const {
    return placement_.height > 0 ? placement_.height : picture().height;
}

void SpriteData::drawAhead(WorkerPool& workers) const {
    if (drawn() || ahead_ || !draw_) return;
    ahead_ = std::make_shared<Deferred<SpritePicture>>(draw_);
    workers.submit(ahead_);
}

void SpriteData::releasePixels() const {
    // Swapping with an empty vector frees the memory; clear() would keep the capacity.
    if (draw_) std::vector<uint8_t>().swap(placement_.rgba);
}

const std::string& Sprite::name() const {
    static const std::string none;
    return data_ ? data_->name() : none;
}

Vec2 Sprite::worldSize() const {
    if (!data_) return {};
    // 200 pixels at 100 per unit are 2 units wide. Asking may draw the picture, if its size is not
    // known yet.
    float ppu = data_->pixelsPerUnit() > 0 ? data_->pixelsPerUnit() : 100.0f;
    return {static_cast<float>(width()) / ppu, static_cast<float>(height()) / ppu};
}

Sprite SpriteLibrary::find(std::string_view name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return Sprite(it->second);
    if (!pictures_.has(name)) throw ValueError(art::UnknownPicture(name).what());
    art::SpriteInfo info = pictures_.info(name);
    SpritePicture placement;
    placement.pixelsPerUnit = info.pixelsPerUnit;
    placement.pivotX = info.pivotX;
    placement.pivotY = info.pivotY;
    placement.borders = {static_cast<float>(info.sliceLeft), static_cast<float>(info.sliceBottom),
                         static_cast<float>(info.sliceRight), static_cast<float>(info.sliceTop)};
    placement.tileable = info.tileable;
    // The catalogue outlives every sprite: both belong to the render module.
    const art::PictureCatalogue& pictures = pictures_;
    // The closure owns a copy of the name, because the string_view may be gone by the time the
    // picture is drawn.
    auto data = std::make_shared<SpriteData>(std::string(name), nextId_++, std::move(placement),
                                             [&pictures, key = std::string(name)] {
                                                 art::Bitmap bitmap = pictures.draw(key);
                                                 SpritePicture drawn;
                                                 drawn.width = bitmap.width;
                                                 drawn.height = bitmap.height;
                                                 drawn.rgba = std::move(bitmap.rgba);
                                                 return drawn;
                                             });
    if (workers_) data->drawAhead(*workers_);
    loaded_[std::string(name)] = data;
    return Sprite(std::move(data));
}

void SpriteLibrary::drawAhead(WorkerPool* workers) {
    workers_ = workers;
    if (!workers_) return;
    for (const auto& [name, data] : loaded_)
        data->drawAhead(*workers_);
}

Sprite SpriteLibrary::add(std::string name, SpritePicture picture) {
    // The name is copied here and moved into the map's key afterwards; the other order would name
    // the sprite with an emptied string.
    auto data = std::make_shared<SpriteData>(name, nextId_++, std::move(picture));
    loaded_[std::move(name)] = data;
    return Sprite(std::move(data));
}

std::vector<uint64_t> SpriteLibrary::releaseUnused() {
    std::vector<uint64_t> dropped;
    for (auto it = loaded_.begin(); it != loaded_.end();) {
        // A count of one means the map holds the last reference. The id is read before erase
        // destroys the data.
        if (it->second.use_count() == 1) {
            dropped.push_back(it->second->id());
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
