#pragma once
// The stored volumes drive the sound: "EngineVolume" is the effects bus and "MusicVolume" the music
// bus, read each time a scene starts (every scene, menus and races alike) and applied at once by the
// settings sliders. A volume never stored plays at full, so the boot screen of a fresh install is heard.

#include "platform/engine/engine.h"

namespace hillrace {

class SoundSettings final : public hr::Subsystem {
  public:
    explicit SoundSettings(hr::Engine& engine) : engine_(engine) {}

    void sceneChanged() override { apply(engine_); }
    // Both buses from the stored volumes.
    static void apply(hr::Engine& engine);

  private:
    hr::Engine& engine_;
};

}  // namespace hillrace
