/*
 * Copies the two stored volumes onto the mixer buses, and lets a missing or unusable number fall
 * back to full volume.
 */
#include "game/menus/sound_settings.h"

#include <algorithm>
#include <cmath>

#include "game/data/saved_data.h"
#include "game/data/saved_keys.h"
#include "platform/audio/audio_system.h"

namespace hillrace {

namespace {
float storedVolume(const SavedData& saved, std::string_view key) {
    if (!saved.hasKey(key)) return 1.0f;
    float volume = saved.getFloat(key, 1.0f);
    // A stored 1.8 becomes 1 and -0.2 becomes 0. NaN has to be caught first, because clamp would
    // hand it back unchanged.
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}
}  // namespace

void SoundSettings::apply(hr::Engine& engine) {
    auto* audio = engine.subsystem<hr::AudioSystem>();
    if (!audio) return;
    SavedData saved(engine.preferences());
    audio->setBusVolume(hr::AudioBus::Effects, storedVolume(saved, keys::kEngineVolume));
    audio->setBusVolume(hr::AudioBus::Music, storedVolume(saved, keys::kMusicVolume));
}

}  // namespace hillrace
