#pragma once
// The audio module in the frame: opens the sound device, keeps the clip cache and the voices, and
// moves every voice's clock on once a frame. Without a device (headless, no sound card, a device that
// refuses a context or goes away) the game runs silent, says so once in the log, and everything the
// game and the console read from sources (playing, time, volume, pitch) behaves as it would with one.
//
// Components reach it as engine().subsystem<AudioSystem>().

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio_bus.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/synth/sound_catalogue.h"
#include "platform/audio/voice_pool.h"
#include "platform/engine/engine.h"
#include "platform/engine/worker_pool.h"

namespace hr {

class ClipLibrary;
class OpenAlDevice;

struct AudioOptions {
    // Headless runs are silent unless asked; tests ask, under OpenAL's null device.
    bool openDeviceWhenHeadless = false;
    // Empty: the system's default device.
    std::string deviceName;
    // Device sources the game may use at once. OpenAL Soft offers a few hundred; the game needs far
    // fewer, and a bound keeps a shower of one-shots from taking them all.
    int maxDeviceSources = 32;
    // Long loops (music) rendered on a worker thread, as in a window. Headless runs render every clip
    // when it is named, so what a script reads is the same from run to run; tests of the window's way
    // turn this on.
    bool renderLoopsInBackground = false;
};

class AudioSystem final : public Subsystem {
  public:
    explicit AudioSystem(Engine& engine, AudioOptions options = {});
    ~AudioSystem() override;

    bool silent() const { return device_ == nullptr; }
    // The device's own name; empty when silent.
    std::string deviceName() const;

    // 0 to 1; a source's volume is scaled by the volume of its bus.
    float busVolume(AudioBus bus) const { return voices_->busVolume(bus); }
    void setBusVolume(AudioBus bus, float volume) { voices_->setBusVolume(bus, volume); }
    // Silences everything at once without touching a volume.
    bool muted() const { return muted_; }
    void setMuted(bool muted);

    // The sounds clips are made from, filled by the game before its first scene loads.
    synth::SoundCatalogue& sounds() { return sounds_; }
    // The clip of that catalogue name, cached. Throws ValueError for an unknown name.
    AudioClip clip(std::string_view name);
    int cachedClipCount() const;
    // Frees the clips nothing holds; the engine's reclaim step calls it.
    int releaseUnusedClips();

    VoicePool& voices() { return *voices_; }
    const VoicePool& voices() const { return *voices_; }

    void beginFrame() override;
    void render() override;

  private:
    void goSilent(const std::string& reason);

    Engine& engine_;
    synth::SoundCatalogue sounds_;
    // In a window, music is rendered here rather than in the middle of a scene load.
    WorkerPool synthesis_{1};
    // Declared so that voices go before the clips they play, and clips before the device.
    std::unique_ptr<OpenAlDevice> device_;
    std::shared_ptr<ClipLibrary> clips_;
    std::unique_ptr<VoicePool> voices_;
    bool muted_ = false;
};

}  // namespace hr
