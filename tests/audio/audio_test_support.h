#pragma once
// An engine with the audio system, a few sounds of the tests' own in its catalogue and its component
// type, a log that the tests can read, and a helper that puts a source on a new object.

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_module.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "tests/audio/synth/test_signals.h"
#include "tests/engine/engine_fixture.h"

namespace hr::testing {

// Plain tones: loops of a whole number of cycles, one-shots of several lengths.
inline void addTestSounds(synth::SoundCatalogue& sounds) {
    auto tone = [](double frequency, double seconds, bool loop) {
        return synth::SoundRecipe{[=](int) { return synth::testing::sine(frequency, seconds); }, -3.0, loop};
    };
    sounds.add("hum", tone(110.0, 0.5, true));
    sounds.add("tune", tone(220.0, 2.0, true));
    sounds.add("beep", tone(800.0, 0.25, false));
    sounds.add("chime", tone(1200.0, 0.3, false));
    sounds.add("honk", tone(370.0, 0.8, false));
    sounds.add("toot", tone(233.0, 0.8, false));
    sounds.add("tick", tone(2000.0, 0.04, false));
}

class AudioTest : public EngineTest {
  public:
    // A fresh engine each call, so a test can compare set-ups.
    Engine& startAudio(AudioOptions options = {}) {
        // OpenAL's silent null device, when a test asks for a device (CTest sets this too).
        setenv("ALSOFT_DRIVERS", "null", 0);
        lines.clear();
        Engine& running = start();
        running.log().subscribe([this](const LogMessage& message) { lines.push_back(message.text); });
        startModule(running, AudioModule(options));
        addTestSounds(running.subsystem<AudioSystem>()->sounds());
        return running;
    }

    AudioSystem& audio() { return *engine->subsystem<AudioSystem>(); }

    // A source on a new object, not playing: playOnAwake is off unless the test turns it on.
    AudioSource& addSource(const std::string& name, std::string_view clip = {}, bool loop = false) {
        GameObject& object = engine->createObject(name);
        object.setActive(false);
        auto& source = object.addComponent<AudioSource>();
        source.playOnAwake = false;
        if (!clip.empty()) source.setClip(audio().clip(clip));
        source.setLoop(loop);
        object.setActive(true);
        return source;
    }

    int linesContaining(std::string_view text) const {
        int count = 0;
        for (const std::string& line : lines)
            count += line.find(text) != std::string::npos;
        return count;
    }

    std::vector<std::string> lines;
};

}  // namespace hr::testing
