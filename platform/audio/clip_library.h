#pragma once
// The cache of synthesized clips, one entry per catalogue name. With a device a clip is rendered and
// uploaded the first time it is named (while a scene loads, not in the middle of play); without one
// only its length is ever needed, and only for sounds that end, so music that loops is never rendered
// in a silent run, and a sound whose length the catalogue knows is never rendered at all.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/audio/synth/sound_catalogue.h"

namespace hr {

class Log;
class OpenAlDevice;

class ClipLibrary {
  public:
    // `device` may be null: the silent run.
    ClipLibrary(const synth::SoundCatalogue& sounds, OpenAlDevice* device, Log& log)
        : sounds_(sounds), device_(device), log_(log) {}
    ~ClipLibrary();
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    // The clip of that name. Throws ValueError for a name the sound catalogue does not list, naming it
    // and the names it does list.
    AudioClip find(std::string_view name);
    // Drops the clips no handle holds and frees their buffers; returns how many went.
    int releaseUnused();
    int size() const { return static_cast<int>(clips_.size()); }
    // Frees every buffer before the device goes away; clips play silently from then on.
    void forgetDevice();

  private:
    const synth::SoundCatalogue& sounds_;
    OpenAlDevice* device_;
    Log& log_;
    std::map<std::string, std::shared_ptr<ClipData>, std::less<>> clips_;
};

}  // namespace hr
