#pragma once
// The cache of synthesized clips, one entry per catalogue name. With a device a clip is rendered and
// uploaded the first time it is named (while a scene loads, not in the middle of play); without one
// only its length is ever needed, and only for sounds that end, so music that loops is never rendered
// in a silent run, and a sound whose length the catalogue knows is never rendered at all.
//
// Given workers, a long loop whose length the catalogue knows (music, ambience) is rendered on them
// instead: the scene does not wait for it, its voices keep time meanwhile, and they are heard from
// where they have got to once it is uploaded.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/audio/synth/sound_catalogue.h"
#include "platform/engine/worker_pool.h"

namespace hr {

class Log;
class OpenAlDevice;

class ClipLibrary {
  public:
    // Loops at least this long are rendered by the workers.
    static constexpr size_t kBackgroundSamples = 4 * synth::SoundRecipe::kSampleRate;

    // `device` may be null: the silent run. `workers` may be null: every clip is rendered when named.
    ClipLibrary(const synth::SoundCatalogue& sounds, OpenAlDevice* device, Log& log,
                WorkerPool* workers = nullptr)
        : sounds_(sounds), device_(device), log_(log), workers_(workers) {}
    ~ClipLibrary();
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    // The clip of that name. Throws ValueError for a name the sound catalogue does not list, naming it
    // and the names it does list.
    AudioClip find(std::string_view name);
    // Drops the clips no handle holds and frees their buffers; returns how many went.
    int releaseUnused();
    int size() const { return static_cast<int>(clips_.size()); }
    // Uploads the clips the workers have finished; returns how many arrived.
    int collectRendered();
    // Clips still being rendered by the workers.
    int rendering() const { return static_cast<int>(rendering_.size()); }
    // Frees every buffer before the device goes away; clips play silently from then on.
    void forgetDevice();

  private:
    const synth::SoundCatalogue& sounds_;
    OpenAlDevice* device_;
    Log& log_;
    WorkerPool* workers_;
    std::map<std::string, std::shared_ptr<ClipData>, std::less<>> clips_;
    struct Rendering {
        std::weak_ptr<ClipData> clip;  // released meanwhile: the samples are dropped
        std::shared_ptr<Deferred<synth::Clip>> job;
    };
    std::vector<Rendering> rendering_;
};

}  // namespace hr
