#pragma once
// A handle on one synthesized sound, named in data by its name in the sound catalogue.
// Handles to the same name share one entry of the audio system's clip cache; the cache drops entries
// no handle holds any more when the engine reclaims memory.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/synth/sound_catalogue.h"
#include "platform/engine/reflection.h"

namespace hr {

// What the cache keeps per clip. With a sound device the clip is rendered and uploaded when it is
// first named; a silent run renders it only when its length is needed and the catalogue does not know it.
struct ClipData {
    std::string name;
    // A copy of the catalogue's recipe, so a handle that outlives the audio system can still tell its
    // length.
    synth::SoundRecipe recipe;
    // Length in seconds; negative until the clip has been rendered.
    double seconds = -1.0;
    // The OpenAL buffer with the samples; 0 without a device.
    uint32_t deviceBuffer = 0;
};

class AudioClip {
  public:
    AudioClip() = default;
    explicit AudioClip(std::shared_ptr<ClipData> data) : data_(std::move(data)) {}

    explicit operator bool() const { return static_cast<bool>(data_); }
    // Empty for no clip.
    const std::string& name() const;
    // Length in seconds at pitch 1 (0 for no clip). Renders the clip once when that is not known yet.
    double seconds() const;
    // Whether the length is known without rendering.
    bool lengthKnown() const { return data_ && data_->seconds >= 0.0; }
    uint32_t deviceBuffer() const { return data_ ? data_->deviceBuffer : 0; }

    friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.data_ == b.data_; }

  private:
    std::shared_ptr<ClipData> data_;
};

// In data: a catalogue name, or null for no clip. An unknown name is refused and the error lists the
// names there are.
template <>
struct FieldCodec<AudioClip> {
    static Value toValue(const AudioClip& clip) { return clip ? Value(clip.name()) : Value(nullptr); }
    static void fromValue(AudioClip& out, const Value& v, const Resolver& resolver);
};

}  // namespace hr
