#pragma once
// A running engine over a throw-away asset folder that each test fills with the scenes it needs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/module.h"
#include "platform/prefs/memory_preferences.h"

namespace hr::testing {

class TemporaryFolder {
  public:
    TemporaryFolder() {
        auto base = std::filesystem::temp_directory_path();
        for (int i = 0;; ++i) {
            path_ = base / ("hillrace-test-" + std::to_string(::getpid()) + "-" +
                            std::to_string(counter()++) + "-" + std::to_string(i));
            if (std::filesystem::create_directories(path_)) break;
        }
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& relative, const std::string& text) const {
        auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

  private:
    static int& counter() {
        static int value = 0;
        return value;
    }
    std::filesystem::path path_;
};

// Registers a module's types and starts it, as the application does with each of its modules.
inline void startModule(Engine& engine, Module&& module) {
    module.registerTypes(engine.types());
    module.start(engine);
}

// Scenes "A" and "B" exist in the table; tests write their files before loading them.
class EngineTest : public ::testing::Test {
  public:
    void SetUp() override {
        assets.write("settings.json", R"({
            "scenes": [{"name": "A", "file": "scenes/a.json"}, {"name": "B", "file": "scenes/b.json"}],
            "tags": ["Untagged", "Player", "Car"],
            "layers": ["Default", "UI", "IgnoreRaycast1"]
        })");
        assets.write("scenes/a.json", R"({"objects": []})");
        assets.write("scenes/b.json", R"({"objects": []})");
    }

    // Creates the engine; call after writing the asset files a test needs.
    Engine& start() {
        EngineOptions options;
        options.assets = assets.path();
        engine = std::make_unique<Engine>(options);
        engine->log().setEchoToStandardError(false);
        engine->setPreferences(std::make_unique<MemoryPreferences>());
        return *engine;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            engine->runFrame(1.0 / 60.0);
    }

    // Loads a scene and runs the frame that switches to it.
    void load(const std::string& name) {
        ASSERT_TRUE(engine->loadScene(name));
        frames(1);
        ASSERT_EQ(engine->activeScene().name(), name) << engine->lastSceneError();
    }

    TemporaryFolder assets;
    std::unique_ptr<Engine> engine;
};

}  // namespace hr::testing
