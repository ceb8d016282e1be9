/*
 * Keeps the pictures in a map sorted by name, beside a list that remembers the order of adding.
 * add() fills both, and info() and draw() look names up through find().
 */
#include "platform/render/art/picture_catalogue.h"

namespace hr::art {

UnknownPicture::UnknownPicture(std::string_view name)
    : std::out_of_range("the picture catalogue has no picture named '" + std::string(name) + "'") {}

void PictureCatalogue::add(std::string name, SpriteInfo info, PictureDrawing draw) {
    if (!draw) throw std::logic_error("the picture '" + name + "' has no drawing");
    // The name is copied into the map, so it is still whole for the message and the list. Either
    // throw comes before names_ changes, which keeps the two in agreement.
    if (!entries_.emplace(name, Entry{info, std::move(draw)}).second)
        throw std::logic_error("the picture '" + name + "' is listed twice");
    names_.push_back(std::move(name));
}

SpriteInfo PictureCatalogue::info(std::string_view name) const {
    return find(name).info;
}

Bitmap PictureCatalogue::draw(std::string_view name) const {
    return find(name).draw();
}

const PictureCatalogue::Entry& PictureCatalogue::find(std::string_view name) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) throw UnknownPicture(name);
    return it->second;
}

}  // namespace hr::art
