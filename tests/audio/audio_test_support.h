#pragma once
// An engine with the audio system and its component type, a log that the tests can read, and a
// helper that puts a source on a new object.

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_module.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "tests/engine/engine_fixture.h"

namespace hr::testing {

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
