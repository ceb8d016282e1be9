#pragma once
// Free-standing scenery props, drawn in metres with the origin at their foot; the road themes also set
// some of them into their background layers.

#include "platform/render/art/color.h"
#include "platform/render/art/geometry.h"
#include "platform/render/art/raster.h"

namespace hillrace::art::scenery {

void roundTree(hr::art::Raster& c, hr::art::Color leaf);
void pineTree(hr::art::Raster& c, hr::art::Color leaf);
void bush(hr::art::Raster& c, hr::art::Color leaf);
void house(hr::art::Raster& c);
// The moon's disc with its face, for a night sky.
void moonFace(hr::art::Raster& c, hr::art::Point centre, float radius);

}  // namespace hillrace::art::scenery
