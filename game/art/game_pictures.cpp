/*
 * Fills a picture catalogue by handing it to each family's adding function in turn. Only the
 * vehicle pictures also take the car layouts. A new family needs its own call here before its
 * pictures can be listed.
 */
#include "game/art/game_pictures.h"

#include "game/art/picture_families.h"

namespace hillrace {

void addGamePictures(hr::art::PictureCatalogue& pictures, const art::CarLayouts& cars) {
    art::addVehiclePictures(pictures, cars);
    art::addPickupPictures(pictures);
    art::addTrackObjectPictures(pictures);
    art::addGreenRoadScenery(pictures);
    art::addCityRoad1Scenery(pictures);
    art::addCityRoad2Scenery(pictures);
    art::addCityRoad3Scenery(pictures);
    art::addNightRoadScenery(pictures);
    art::addDesertRoadScenery(pictures);
    art::addSnowRoadScenery(pictures);
    art::addSceneryProps(pictures);
    art::addParticlePictures(pictures);
    art::addInterfacePictures(pictures);
}

}  // namespace hillrace
