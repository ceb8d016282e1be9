#pragma once
// The pictures a game shows, by name: for each, how the renderer places it and the drawing that makes
// it. The game lists its pictures at start-up; a picture is drawn only when something asks for it, so
// listing costs nothing, and the render module keeps what it drew for as long as it is in use.

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/art/bitmap.h"
#include "platform/render/art/sprite_info.h"

namespace hr::art {

// Makes the picture; the same picture, pixel for pixel, on every call.
using PictureDrawing = std::function<Bitmap()>;

// A name the catalogue does not list; the message names it.
class UnknownPicture : public std::out_of_range {
  public:
    explicit UnknownPicture(std::string_view name);
};

class PictureCatalogue {
  public:
    // Lists a picture. A name listed twice is a fault of the code that fills the catalogue: throws
    // std::logic_error naming it.
    void add(std::string name, SpriteInfo info, PictureDrawing draw);

    // Every name, in the order they were listed.
    const std::vector<std::string>& names() const { return names_; }
    bool has(std::string_view name) const { return entries_.contains(name); }
    // Throws UnknownPicture for a name not listed.
    SpriteInfo info(std::string_view name) const;
    // Draws the picture anew. Throws UnknownPicture for a name not listed.
    Bitmap draw(std::string_view name) const;

  private:
    struct Entry {
        SpriteInfo info;
        PictureDrawing draw;
    };
    const Entry& find(std::string_view name) const;

    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<std::string> names_;
};

}  // namespace hr::art
