/*
 * Joins the art kit's drawn bitmap and its placing facts for one name into a single sprite
 * picture, or gives nullopt when the kit lacks the name.
 */
#include "platform/render/art_kit_pictures.h"

#include "platform/render/art/art_kit.h"

namespace hr {

std::optional<SpritePicture> artKitPicture(std::string_view name) {
    if (!art::ArtKit::has(name)) return std::nullopt;
    art::Bitmap image = art::ArtKit::draw(name);
    art::SpriteInfo info = art::ArtKit::info(name);
    SpritePicture picture;
    picture.width = image.width;
    picture.height = image.height;
    picture.rgba = std::move(image.rgba);
    picture.pixelsPerUnit = info.pixelsPerUnit;
    picture.pivotX = info.pivotX;
    picture.pivotY = info.pivotY;
    // Borders go in as left, bottom, right, top, which is not the order SpriteInfo declares them
    // in.
    picture.borders = {static_cast<float>(info.sliceLeft), static_cast<float>(info.sliceBottom),
                       static_cast<float>(info.sliceRight), static_cast<float>(info.sliceTop)};
    picture.tileable = info.tileable;
    return picture;
}

}  // namespace hr
