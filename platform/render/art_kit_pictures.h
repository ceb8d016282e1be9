#pragma once
// Sprite pictures from the procedural art kit: its image and its placing facts (pixels per unit,
// pivot, slice borders, tiling) as the sprite library takes them.

#include <optional>
#include <string_view>

#include "platform/render/sprite.h"

namespace hr {

// The art kit's picture of a name; nullopt for a name it does not draw.
std::optional<SpritePicture> artKitPicture(std::string_view name);

}  // namespace hr
