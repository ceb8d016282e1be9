#pragma once
// Every picture of the game, drawn by code (the repository holds no binary art): the application lists
// them in the render module's picture catalogue at start-up, and the tools that preview them in a
// catalogue of their own. World pictures are drawn at about 100 pixels per metre, vehicles facing +x;
// ui_ pictures are sized for the 1920x1080 reference canvas. The cars are drawn to the wheel layouts
// their templates give (art::readCarLayouts).

#include "game/art/car_designs.h"

#include "platform/render/art/bitmap.h"

namespace hr::art {
class PictureCatalogue;
}

namespace hillrace {

void addGamePictures(hr::art::PictureCatalogue& pictures, const art::CarLayouts& cars);
// The game's icon, `pixels` square (the desktop's sizes, the window's icon).
hr::art::Bitmap drawAppIcon(int pixels, const art::CarLayouts& cars);

}  // namespace hillrace
