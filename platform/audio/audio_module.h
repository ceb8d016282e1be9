#pragma once
// The audio module's face: the AudioSource component, the audio system (OpenAL, the volume buses, the
// clip cache) and its console command.
//
// `audio` prints {"audio":{"silent":..,"device":..,"effects":..,"music":..,"muted":..,"voices":..,
// "audible":..,"clips":..}}; `audio effects V` and `audio music V` set a bus volume (0 to 1), `audio
// muted true|false` the master mute.

#include "platform/audio/audio_system.h"
#include "platform/engine/module.h"

namespace hr {

class AudioModule final : public Module {
  public:
    explicit AudioModule(AudioOptions options = {}) : options_(std::move(options)) {}

    void registerTypes(TypeRegistry& types) override;
    void start(Engine& engine) override;
    void addCommands(Console& console) override;

  private:
    AudioOptions options_;
};

}  // namespace hr
