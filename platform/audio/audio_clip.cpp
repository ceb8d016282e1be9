/*
 * Answers a clip handle's questions from its shared ClipData, and turns a name in data into a
 * handle through the audio system's clip().
 */
#include "platform/audio/audio_clip.h"

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"

namespace hr {

const std::string& AudioClip::name() const {
    static const std::string none;
    return data_ ? data_->name : none;
}

double AudioClip::seconds() const {
    if (!data_) return 0.0;
    // The length is stored in the shared data, so one rendering serves every handle to the same
    // entry.
    if (data_->seconds < 0.0) data_->seconds = data_->recipe.make().seconds();
    return data_->seconds;
}

void FieldCodec<AudioClip>::fromValue(AudioClip& out, const Value& v, const Resolver& resolver) {
    if (v.is_null()) {
        out = {};
        return;
    }
    if (!v.is_string()) throw ValueError(std::string("expected a sound clip name, got ") + valueKindName(v));
    // Null is handled above, so data without a sound loads even in an engine that has no audio
    // system.
    AudioSystem* audio = resolver.engine().subsystem<AudioSystem>();
    if (!audio) {
        throw ValueError("sound clip '" + v.get<std::string>() +
                         "' needs the audio system, and the engine has none");
    }
    out = audio->clip(v.get_ref<const std::string&>());
}

}  // namespace hr
