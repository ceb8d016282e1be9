#pragma once
// The catalogue's entries, gathered by family; each family lives in its own *_pictures.cpp.

#include <functional>
#include <string>
#include <vector>

#include "platform/render/art/art_kit.h"
#include "platform/render/art/bitmap.h"
#include "platform/render/art/sprite_info.h"

namespace hr::art {

struct Picture {
    std::string name;
    SpriteInfo info;
    std::function<Bitmap()> draw;
};

std::vector<Picture> vehiclePictures();
std::vector<Picture> trackPictures();
std::vector<Picture> sceneryPictures();
std::vector<Picture> particlePictures();
std::vector<Picture> interfacePictures();

CarLayout carLayoutOf(int design);

}  // namespace hr::art
