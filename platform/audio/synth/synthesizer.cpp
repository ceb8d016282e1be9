/*
 * A fixed table pairs each sound name with a render function, a peak level and a loop flag. Making
 * a clip looks the name up, renders the raw signal, cleans it in the way its loop flag asks for,
 * sets its peak and converts it to 16-bit. No rendered clip is kept here, so each request renders
 * again.
 */
#include "platform/audio/synth/synthesizer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/audio/synth/impact_sounds.h"
#include "platform/audio/synth/interface_sounds.h"
#include "platform/audio/synth/music.h"
#include "platform/audio/synth/one_pole_filter.h"
#include "platform/audio/synth/vehicle_sounds.h"

namespace hr::synth {

namespace {

struct Recipe {
    std::string_view name;
    Signal (*render)(int sampleRate);
    // Peak level of the finished clip in dBFS. Quieter UI ticks, louder crashes; music leaves headroom.
    double peakDecibels;
    bool loop;
};

constexpr Recipe kRecipes[] = {
    {"engine_loop", vehicle_sounds::engineLoop, -3.0, true},
    {"countdown_beep", interface_sounds::countdownBeep, -4.0, false},
    {"countdown_go", interface_sounds::countdownGo, -3.0, false},
    {"coin", interface_sounds::coin, -5.0, false},
    {"purchase", interface_sounds::purchase, -4.0, false},
    {"click", interface_sounds::click, -9.0, false},
    {"error", interface_sounds::error, -7.0, false},
    {"box_crack", impact_sounds::boxCrack, -3.0, false},
    {"box_blast", impact_sounds::boxBlast, -1.5, false},
    {"car_crash", impact_sounds::carCrash, -1.5, false},
    {"drum_blast", impact_sounds::drumBlast, -1.0, false},
    {"kick", impact_sounds::kick, -3.0, false},
    {"fruit", impact_sounds::fruit, -4.0, false},
    {"brake", vehicle_sounds::brake, -6.0, false},
    {"boost", vehicle_sounds::boost, -3.0, false},
    {"flame", vehicle_sounds::flame, -4.0, false},
    {"horn_1", vehicle_sounds::hornTwoTone, -4.0, false},
    {"horn_2", vehicle_sounds::hornTruck, -4.0, false},
    {"horn_3", vehicle_sounds::hornBeepBeep, -5.0, false},
    {"music_menu", music::menu, -3.0, true},
    {"music_race", music::race, -3.0, true},
};

// A linear search; the pointer it returns leads into the constant table and so stays valid for the
// whole run.
const Recipe* find(std::string_view name) {
    const auto found = std::find_if(std::begin(kRecipes), std::end(kRecipes),
                                    [&](const Recipe& recipe) { return recipe.name == name; });
    return found == std::end(kRecipes) ? nullptr : found;
}

}  // namespace

const std::vector<std::string>& Synthesizer::names() {
    // Built on the first call and kept, so the returned reference stays good and later calls copy
    // nothing.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Recipe& recipe : kRecipes)
            out.emplace_back(recipe.name);
        return out;
    }();
    return names;
}

bool Synthesizer::has(std::string_view name) {
    return find(name) != nullptr;
}

Clip Synthesizer::make(std::string_view name) {
    const Recipe* recipe = find(name);
    if (recipe == nullptr) throw std::out_of_range("no sound named '" + std::string(name) + "'");
    Signal signal = recipe->render(kSampleRate);
    if (recipe->loop) {
        // A constant shift keeps the seam intact where a filter would not.
        signal.removeDc();
    } else {
        // Below anything a speaker plays; takes out DC and drift, then the ends are eased to silence.
        OnePoleFilter drift(OnePoleFilter::Mode::HighPass, 12.0, kSampleRate);
        // The filter is captured by reference because its state must carry over from one sample to
        // the next.
        signal.process([&](float sample) { return drift.process(sample); });
        // At 44100 samples a second the fade-in covers 22 samples and the fade-out 441. They
        // follow the filter so that its output, too, begins and ends at zero.
        signal.fadeIn(0.0005);
        signal.fadeOut(0.01);
    }
    // Decibels become a linear peak: -3 gives about 0.708. This comes last because the steps above
    // change the peak.
    signal.normalize(static_cast<float>(std::pow(10.0, recipe->peakDecibels / 20.0)));
    return signal.toClip(recipe->loop);
}

}  // namespace hr::synth
