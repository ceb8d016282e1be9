#pragma once
// Every sound that is playing, as a voice with its own clock. The clock is the truth: whether a voice
// plays, and where it is, are the same with a sound device and without one. A device only lends a
// voice one of its sources so that it is heard.
//
// Clocks run on the engine's real frame time, not on game time: slow motion and the pause (time scale
// 0) neither stretch nor freeze sound. The pause screen's own clicks and the music under it must be
// heard; a sound that must stop is silenced by disabling its source. Headless, real time is virtual (1/60 s a
// frame), so runs stay reproducible.
//
// Device sources are few (see AudioOptions). When they are all in use, a new sound takes the source
// of the oldest one-shot sound, which then runs out silently; a looping sound left without a source
// gets one back as soon as one is free.

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/audio/audio_bus.h"
#include "platform/audio/audio_clip.h"

namespace hr {

class Log;
class OpenAlDevice;

struct VoiceId {
    static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
    uint32_t index = kNone;
    uint32_t generation = 0;
};

// What a source asks of its voices.
struct VoiceSettings {
    AudioBus bus = AudioBus::Effects;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool mute = false;
    bool loop = false;
};

class VoicePool {
  public:
    // `device` may be null: every voice is silent.
    VoicePool(OpenAlDevice* device, Log& log) : device_(device), log_(log) {}
    ~VoicePool();
    VoicePool(const VoicePool&) = delete;
    VoicePool& operator=(const VoicePool&) = delete;

    // Starts the clip `offset` seconds in. A one-shot voice gives its device source up first when
    // sources run short.
    VoiceId start(const AudioClip& clip, const VoiceSettings& settings, double offset, bool oneShot);
    void stop(VoiceId id);
    void setPaused(VoiceId id, bool paused);
    // Started, not paused, not yet at its end.
    bool playing(VoiceId id) const;
    // Playing or paused.
    bool exists(VoiceId id) const;
    // Seconds into the clip; 0 for a voice that is gone.
    double time(VoiceId id) const;
    // The offset a voice started again would carry on from. Unlike time() it never renders a clip to
    // learn its length, so a silent run can stop and resume music for free.
    double resumeOffset(VoiceId id) const;
    void seek(VoiceId id, double seconds);
    // The per-step path (an engine's pitch): stores the value; the device hears it at the next flush.
    void setPitch(VoiceId id, float pitch);
    void setSettings(VoiceId id, const VoiceSettings& settings);

    float busVolume(AudioBus bus) const { return busVolumes_[static_cast<int>(bus)]; }
    void setBusVolume(AudioBus bus, float volume);
    // The gain a voice with these settings is given: its volume times its bus volume, 0 when muted.
    float gain(const VoiceSettings& settings) const;

    // Moves every playing voice on by `seconds` of real time (times its pitch) and ends the ones that
    // reach the end of a clip that does not loop.
    void advance(double seconds);
    // Hands what changed since the last flush to the device.
    void flush();
    // Clips have got their device buffers since they were started: their loops are heard from the next
    // flush on, from where their clocks have got to.
    void clipsArrived() { loopsWaiting_ = device_ != nullptr; }
    // Takes every voice off the device, which is about to go; they play on silently.
    void forgetDevice();

    int voiceCount() const { return static_cast<int>(voices_.size() - freeSlots_.size()); }
    // Voices that hold a device source.
    int audibleCount() const;

  private:
    struct Voice {
        AudioClip clip;
        VoiceSettings settings;
        // Seconds into the clip. A looping clip whose length is not known yet (silent runs) counts on
        // past its end; reading it wraps.
        double time = 0.0;
        uint64_t startOrder = 0;
        uint32_t generation = 0;
        uint32_t source = 0;
        bool inUse = false;
        bool paused = false;
        bool oneShot = false;
        bool dirty = false;
    };

    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    static double wrappedTime(const Voice& voice);
    void markDirty(uint32_t index);
    uint32_t takeSource();
    void attach(Voice& voice, bool mayTakeFromOneShots);
    void end(uint32_t index);

    OpenAlDevice* device_;
    Log& log_;
    std::vector<Voice> voices_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> dirty_;
    float busVolumes_[kAudioBusCount] = {1.0f, 1.0f};
    uint64_t nextStartOrder_ = 0;
    // A playing loop waits for a device source.
    bool loopsWaiting_ = false;
    bool reportedShortage_ = false;
};

}  // namespace hr
