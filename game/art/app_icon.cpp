// The game's icon for the desktop and the window: the first car cresting a green hill under a morning
// sky, on a rounded tile. Drawn large and shrunk, so the small sizes stay smooth.

#include "game/art/game_pictures.h"
#include "game/art/picture_families.h"
#include "platform/render/art/raster.h"

namespace hillrace {

namespace {

using namespace hr::art;

constexpr float kDrawn = 512;

Bitmap drawAtFullSize(const art::CarLayouts& cars) {
    Raster tile(static_cast<int>(kDrawn), static_cast<int>(kDrawn));
    Path shape;
    shape.addRoundedRect(16, 16, kDrawn - 32, kDrawn - 32, 96);
    tile.save();
    tile.clip(shape);
    tile.fill(shape, Paint::linear({0, 16}, {0, kDrawn - 16}, Color::hex(0x49a7f0), Color::hex(0xcdeeff)));
    tile.fill(Path().addCircle({380, 140}, 58),
              Paint::radial({380, 140}, 58, Color::hex(0xfff6c8), Color::hex(0xffd34d)));
    Path farHill;
    farHill.moveTo({0, 330})
        .cubicTo({120, 250}, {260, 300}, {kDrawn, 270})
        .lineTo({kDrawn, kDrawn})
        .lineTo({0, kDrawn});
    farHill.close();
    tile.fill(farHill, Paint::solid(Color::hex(0x8fcf6a)));
    // The near hill rises to the right, where the car climbs it.
    Path hill;
    hill.moveTo({0, 430})
        .cubicTo({150, 430}, {300, 380}, {kDrawn, 300})
        .lineTo({kDrawn, kDrawn})
        .lineTo({0, kDrawn});
    hill.close();
    tile.fill(hill, Paint::linear({0, 300}, {0, kDrawn}, Color::hex(0x4caf3c), Color::hex(0x2f7d2a)));
    tile.stroke(Path().moveTo({0, 430}).cubicTo({150, 430}, {300, 380}, {kDrawn, 300}), 14,
                Paint::solid(Color::hex(0x7a5a3a)));
    PictureCatalogue vehicles;
    art::addVehiclePictures(vehicles, cars);
    Bitmap car = vehicles.draw("car0_side");
    float width = 330;
    float scale = width / static_cast<float>(car.width);
    float height = static_cast<float>(car.height) * scale;
    tile.save();
    tile.translate(262, 398);
    tile.rotate(-17);
    tile.drawBitmap(car, {-width / 2, -height}, scale);
    tile.restore();
    tile.restore();
    tile.stroke(shape, 10, Paint::solid(Color::hex(0x1d2a3a, 0.35f)));
    return tile.takeBitmap();
}

}  // namespace

hr::art::Bitmap drawAppIcon(int pixels, const art::CarLayouts& cars) {
    hr::art::Bitmap large = drawAtFullSize(cars);
    if (pixels == static_cast<int>(kDrawn)) return large;
    hr::art::Raster icon(pixels, pixels);
    icon.drawBitmap(large, {0, 0}, static_cast<float>(pixels) / kDrawn);
    return icon.takeBitmap();
}

}  // namespace hillrace
