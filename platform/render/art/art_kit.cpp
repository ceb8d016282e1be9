/*
 * Gathers the pictures of the separate families into one catalogue and answers lookups by name
 * from it. The catalogue is built on first use, and each public call goes through that single
 * instance, except car layouts, which are computed from the design number.
 */
#include "platform/render/art/art_kit.h"

#include <map>
#include <stdexcept>

#include "platform/render/art/pictures.h"

namespace hr::art {

namespace {

// pictures and names share one order, and index maps a name to its position there. The transparent
// comparison lets a string_view be looked up without building a string.
struct Catalogue {
    std::vector<Picture> pictures;
    std::vector<std::string> names;
    std::map<std::string, std::size_t, std::less<>> index;

    Catalogue() {
        for (auto family :
             {vehiclePictures, trackPictures, sceneryPictures, particlePictures, interfacePictures}) {
            for (Picture& p : family()) {
                // The size before push_back is the position this picture is about to take. The
                // name must be copied out before the picture is moved.
                if (!index.emplace(p.name, pictures.size()).second)
                    throw std::logic_error("art kit: picture listed twice: " + p.name);
                names.push_back(p.name);
                pictures.push_back(std::move(p));
            }
        }
    }

    const Picture& find(std::string_view name) const {
        auto it = index.find(name);
        if (it == index.end())
            throw std::out_of_range("art kit has no picture named '" + std::string(name) + "'");
        return pictures[it->second];
    }
};

// Built once and never changed afterwards.
const Catalogue& catalogue() {
    static const Catalogue instance;
    return instance;
}

}  // namespace

const std::vector<std::string>& ArtKit::names() {
    return catalogue().names;
}

bool ArtKit::has(std::string_view name) {
    return catalogue().index.contains(name);
}

Bitmap ArtKit::draw(std::string_view name) {
    return catalogue().find(name).draw();
}

SpriteInfo ArtKit::info(std::string_view name) {
    return catalogue().find(name).info;
}

// Valid designs are 0 to 7; the check precedes the lookup.
CarLayout ArtKit::carLayout(int design) {
    if (design < 0 || design >= kCarDesigns)
        throw std::out_of_range("car design " + std::to_string(design) + " is not in 0.." +
                                std::to_string(kCarDesigns - 1));
    return carLayoutOf(design);
}

}  // namespace hr::art
