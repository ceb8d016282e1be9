#pragma once
// A small set of pictures drawn in code, standing in for the procedural art kit until it lands: skies,
// backdrops, ground and road tiles, a coin, a crate, a car, particles and user-interface shapes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/sprite.h"

namespace hr {

// The picture of a name; nullopt for a name it does not draw.
std::optional<SpritePicture> placeholderPicture(std::string_view name);
std::vector<std::string> placeholderPictureNames();

}  // namespace hr
