/*
 * Names the volume buses and reads them back from data.
 */
#include "platform/audio/audio_bus.h"

namespace hr {

std::string_view audioBusName(AudioBus bus) {
    return bus == AudioBus::Music ? "music" : "effects";
}

// Matching is exact, so "Music" is refused. The target is assigned only on a match; a refused
// value leaves it unchanged and throws.
void FieldCodec<AudioBus>::fromValue(AudioBus& out, const Value& v, const Resolver&) {
    if (v.is_string()) {
        const auto& name = v.get_ref<const std::string&>();
        if (name == "effects") {
            out = AudioBus::Effects;
            return;
        }
        if (name == "music") {
            out = AudioBus::Music;
            return;
        }
        throw ValueError("expected the bus \"effects\" or \"music\", got \"" + name + "\"");
    }
    throw ValueError(std::string("expected the bus \"effects\" or \"music\", got ") + valueKindName(v));
}

}  // namespace hr
