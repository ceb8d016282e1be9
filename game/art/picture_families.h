#pragma once
// The families of the game's pictures, one file each; each lists its pictures in the catalogue. A new
// map theme adds its scenery family here.

#include "game/art/car_designs.h"
#include "platform/render/art/picture_catalogue.h"

namespace hillrace::art {

using hr::art::PictureCatalogue;

// The car bodies and wheels, car0_body … car7_wheel, drawn to each car's wheel layout, and each whole
// car with its wheels on, car0_side … car7_side, for the menus.
void addVehiclePictures(PictureCatalogue& pictures, const CarLayouts& layouts);
// Coins and fruit.
void addPickupPictures(PictureCatalogue& pictures);
// Crates, drums, wrecks, boost pads, clutter, banners and signs.
void addTrackObjectPictures(PictureCatalogue& pictures);
// Each road theme: its sky, far and near layers, ground fill and road band (sky_green … road_snow), and the
// props that stand only beside its road.
void addGreenRoadScenery(PictureCatalogue& pictures);
void addCityRoad1Scenery(PictureCatalogue& pictures);
void addCityRoad2Scenery(PictureCatalogue& pictures);
void addCityRoad3Scenery(PictureCatalogue& pictures);
void addNightRoadScenery(PictureCatalogue& pictures);
void addDesertRoadScenery(PictureCatalogue& pictures);
void addSnowRoadScenery(PictureCatalogue& pictures);
// Trees, houses, clouds, the sun, moon and stars, which every theme may place.
void addSceneryProps(PictureCatalogue& pictures);
void addParticlePictures(PictureCatalogue& pictures);
// Pedals, the speedometer, buttons, panels, icons and banners (ui_ …).
void addInterfacePictures(PictureCatalogue& pictures);

}  // namespace hillrace::art
