#pragma once
// Rendered strings for one renderer: DejaVu Sans (regular and bold) through SDL2_ttf, each string drawn
// once in its colour and kept as a texture, the least recently used dropped first when the cache grows
// past its budget.

#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <map>
#include <string>
#include <tuple>

namespace hr {

class Log;

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

class TextCache {
  public:
    static constexpr size_t kDefaultBudget = 256;

    TextCache(SDL_Renderer* renderer, Log& log, size_t budget = kDefaultBudget);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of a string at a pixel size in `colour`; `outline` > 0 gives the glyph outline of that
    // width instead. `wrapWidth` > 0 breaks lines at that many pixels; newlines always break, and the
    // lines line up by `lineAlign` (0 left, 1 centre, 2 right). nullptr when the string is empty or the
    // font cannot be opened.
    const TextTexture* get(const std::string& text, int pixelSize, bool bold, int outline = 0,
                           int wrapWidth = 0, int lineAlign = 0, SDL_Color colour = {255, 255, 255, 255});
    size_t size() const { return entries_.size(); }
    void clear();
    // Textures depend on the renderer: after a device reset they must be made again.
    void setScaleMode(SDL_ScaleMode mode);

  private:
    using Key = std::tuple<std::string, int, bool, int, int, int, uint32_t>;
    struct Entry {
        TextTexture texture;
        std::list<Key>::iterator age;
    };

    TTF_Font* font(int pixelSize, bool bold);
    void evict();

    SDL_Renderer* renderer_;
    Log& log_;
    size_t budget_;
    bool started_;
    SDL_ScaleMode scaleMode_ = SDL_ScaleModeLinear;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<Key, Entry> entries_;
    std::list<Key> recent_;  // most recently used first
    bool reportedMissingFont_ = false;
};

}  // namespace hr
