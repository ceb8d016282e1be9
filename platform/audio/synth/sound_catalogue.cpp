#include "platform/audio/synth/sound_catalogue.h"

#include <cmath>

#include "platform/audio/synth/one_pole_filter.h"

namespace hr::synth {

Clip SoundRecipe::make() const {
    Signal rendered = signal(kSampleRate);
    if (loop) {
        // A constant shift keeps the seam intact where a filter would not.
        rendered.removeDc();
    } else {
        // Below anything a speaker plays; takes out DC and drift, then the ends are eased to silence.
        OnePoleFilter drift(OnePoleFilter::Mode::HighPass, 12.0, kSampleRate);
        rendered.process([&](float sample) { return drift.process(sample); });
        rendered.fadeIn(0.0005);
        rendered.fadeOut(0.01);
    }
    rendered.normalize(static_cast<float>(std::pow(10.0, peakDecibels / 20.0)));
    return rendered.toClip(loop);
}

UnknownSound::UnknownSound(std::string_view name)
    : std::out_of_range("the sound catalogue has no sound named '" + std::string(name) + "'") {}

void SoundCatalogue::add(std::string name, SoundRecipe recipe) {
    if (!recipe.signal) throw std::logic_error("the sound '" + name + "' has no recipe");
    if (!recipes_.emplace(name, std::move(recipe)).second)
        throw std::logic_error("the sound '" + name + "' is listed twice");
    names_.push_back(std::move(name));
}

void SoundCatalogue::setKnownLength(std::string_view name, size_t samples) {
    auto it = recipes_.find(name);
    if (it == recipes_.end()) throw UnknownSound(name);
    it->second.knownSamples = samples;
}

const SoundRecipe& SoundCatalogue::recipe(std::string_view name) const {
    auto it = recipes_.find(name);
    if (it == recipes_.end()) throw UnknownSound(name);
    return it->second;
}

}  // namespace hr::synth
