#pragma once
// The two volume buses every sound goes through: effects (engines, pickups, crashes, interface) and
// music. The game binds their volumes to the saved settings.

#include <string>
#include <string_view>

#include "platform/engine/reflection.h"

namespace hr {

enum class AudioBus { Effects, Music };

inline constexpr int kAudioBusCount = 2;

// "effects" or "music", as scene data and the console write them.
std::string_view audioBusName(AudioBus bus);

template <>
struct FieldCodec<AudioBus> {
    static Value toValue(AudioBus bus) { return std::string(audioBusName(bus)); }
    static void fromValue(AudioBus& out, const Value& v, const Resolver& resolver);
};

}  // namespace hr
