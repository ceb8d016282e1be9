/*
 * Turns strings into textures and keeps them in a map, beside a list of the same keys ordered by
 * last use. A request rounds the size and looks for a kept texture; on a miss it renders through a
 * shared font, uploads the result and makes room before storing it. Each map entry holds an
 * iterator to its own list node, so map and list have to change together. A returned pointer is
 * good only until its entry is evicted or the cache is cleared.
 */
#include "platform/render/text_cache.h"

#include <algorithm>

#include "platform/engine/log.h"

namespace hr {

namespace {
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Sizes are rounded to this step so a label that scales smoothly does not make a texture per frame.
constexpr int kSizeStep = 2;
}  // namespace

// Each cache starts the text library for itself (SDL_ttf counts its starts), so a run loads it only once
// something draws: a headless run that takes no picture never does.
TextCache::TextCache(SDL_Renderer* renderer, Log& log, size_t budget)
    : renderer_(renderer), log_(log), budget_(std::max<size_t>(budget, 1)), started_(TTF_Init() == 0) {
    if (!started_) log_.error("the text library did not start: {}; text is not drawn", TTF_GetError());
}

// Textures go first, so the renderer must still be alive here, and fonts are closed while SDL_ttf
// is still running.
TextCache::~TextCache() {
    clear();
    for (auto& [key, font] : fonts_)
        TTF_CloseFont(font);
    if (started_) TTF_Quit();
}

void TextCache::clear() {
    for (auto& [key, entry] : entries_)
        SDL_DestroyTexture(entry.texture.texture);
    entries_.clear();
    recent_.clear();
}

void TextCache::setScaleMode(SDL_ScaleMode mode) {
    scaleMode_ = mode;
    for (auto& [key, entry] : entries_)
        SDL_SetTextureScaleMode(entry.texture.texture, mode);
}

TTF_Font* TextCache::font(int pixelSize, bool bold) {
    if (!started_) return nullptr;
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* opened = TTF_OpenFont(bold ? kBoldFont : kRegularFont, pixelSize);
    if (!opened) {
        // The failure is not stored, so a later request tries the file again, but only the first
        // one is logged.
        if (!reportedMissingFont_) {
            log_.error("cannot open the font {}: {}; text is not drawn", bold ? kBoldFont : kRegularFont,
                       TTF_GetError());
            reportedMissingFont_ = true;
        }
        return nullptr;
    }
    fonts_[key] = opened;
    return opened;
}

const TextTexture* TextCache::get(const std::string& text, int pixelSize, bool bold, int outline,
                                  int wrapWidth, int lineAlign, SDL_Color colour) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    // Rounds odd sizes up to the next even one: 13 gives (13 + 1) / 2 * 2 = 14, while 12 stays 12.
    pixelSize = std::max(kSizeStep, (pixelSize + kSizeStep / 2) / kSizeStep * kSizeStep);
    // The key leaves alpha out, so text is rendered opaque; otherwise the first caller's alpha
    // would be served to later ones.
    colour.a = 255;
    Key key{text,
            pixelSize,
            bold,
            outline,
            wrapWidth,
            lineAlign,
            static_cast<uint32_t>(colour.r) << 16 | static_cast<uint32_t>(colour.g) << 8 | colour.b};
    if (auto it = entries_.find(key); it != entries_.end()) {
        // Splicing moves the list node without invalidating iterators, so the entry's age stays
        // correct.
        recent_.splice(recent_.begin(), recent_, it->second.age);
        return &it->second.texture;
    }
    TTF_Font* f = font(pixelSize, bold);
    if (!f) return nullptr;
    TTF_SetFontOutline(f, outline);
    TTF_SetFontWrappedAlign(f, lineAlign == 1
                                   ? TTF_WRAPPED_ALIGN_CENTER
                                   : (lineAlign == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_LEFT));
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), colour, static_cast<Uint32>(wrapWidth));
    TTF_SetFontOutline(f, 0);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    TextTexture made{texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, scaleMode_);
    // Evicting before the new key is added keeps the new entry from being counted or dropped: with
    // a budget of 256, a full cache falls to 255 and returns to 256.
    evict();
    recent_.push_front(key);
    auto [it, inserted] = entries_.emplace(key, Entry{made, recent_.begin()});
    return &it->second.texture;
}

void TextCache::evict() {
    while (entries_.size() >= budget_ && !recent_.empty()) {
        auto it = entries_.find(recent_.back());
        if (it != entries_.end()) {
            SDL_DestroyTexture(it->second.texture.texture);
            entries_.erase(it);
        }
        recent_.pop_back();
    }
}

}  // namespace hr
