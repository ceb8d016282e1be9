#pragma once
// The two volume buses every sound goes through: effects (every sound that is not music) and music.
// The game binds their volumes to the saved settings.

#include <string>
#include <string_view>

#include "platform/engine/enum_codec.h"

namespace hr {

enum class AudioBus { Effects, Music };

inline constexpr int kAudioBusCount = 2;

// As scene data and the console write them.
template <>
struct EnumNames<AudioBus> {
    static constexpr std::string_view what = "a volume bus";
    static constexpr EnumName<AudioBus> names[] = {{AudioBus::Effects, "effects"},
                                                   {AudioBus::Music, "music"}};
};

}  // namespace hr
