#pragma once
// The whole game in the test process, headless: every module and component type as the binary puts
// them together, with saved progress in a throw-away folder, driven through the console as a scripted
// session would drive it, and the engine at hand for what a script cannot see.
//
// Its assets are the game's own (scenes, templates, levels) with the test assets (tests/assets) laid
// over them, or a small folder a test writes for itself (see writeTestAssets).

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/application.h"
#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/value.h"
#include "tests/engine/engine_fixture.h"

namespace hillrace::testing {

// An asset folder for a small fixture: the game's tags, layers and collision rules, the one scene "A"
// given, and the game's own templates.
inline void writeTestAssets(const hr::testing::TemporaryFolder& folder, const std::string& sceneA) {
    const std::string templates = std::string(HILLRACE_ASSETS_DIR) + "/templates";
    const std::string settings = R"({
        "scenes": [{"name": "A", "file": "scenes/a.json"}],
        "tags": ["Untagged", "MainCamera", "Player", "GameManager", "Car", "Car1", "Car2",
                 "CoinTrigger", "CoinTrigger1", "CoinTrigger2"],
        "layers": ["Default", "TransparentFX", "Ignore Raycast", "Water", "UI", "IgnoreRaycast1", "Car"],
        "physics": {"ignoreCollisions": [["IgnoreRaycast1", "IgnoreRaycast1"], ["IgnoreRaycast1", "Car"]]},
        "templateFolders": [")";
    folder.write("settings.json", settings + templates + "\"]}");
    folder.write("scenes/a.json", sceneA);
}

// Sends a standard stream into a buffer of ours while it lives, and back also when a command throws, so
// a failing case never leaves the test's own output going into a buffer that is gone.
class Redirect {
  public:
    Redirect(std::ostream& stream, std::ostringstream& into)
        : stream_(stream), old_(stream.rdbuf(into.rdbuf())) {}
    ~Redirect() { stream_.rdbuf(old_); }
    Redirect(const Redirect&) = delete;
    Redirect& operator=(const Redirect&) = delete;

  private:
    std::ostream& stream_;
    std::streambuf* old_;
};

class GameSession {
  public:
    static constexpr int kFramesPerSecond = 60;

    // The game's assets with the tests' own laid over them, in the empty scene "TrackEmpty"; load a
    // scene to play.
    explicit GameSession(uint64_t seed = 1) {
        start(HILLRACE_ASSETS_DIR, HILLRACE_TEST_ASSETS_DIR, "TrackEmpty", seed);
    }

    // Starts the game in `scene` (a scene of these tests or of the game) with fresh saved progress;
    // the `before` console lines run first (to write saved values the scene reads when it starts).
    explicit GameSession(const std::string& scene, std::initializer_list<std::string_view> before = {},
                         uint64_t seed = 1)
        : GameSession(seed) {
        for (std::string_view line : before)
            run(line);
        run("load " + scene);
    }

    // Starts the game in `scene` with its adverts served by `ads` (headless, the game picks the
    // scripted back end).
    GameSession(const std::string& scene, hr::AdBackEnd ads) {
        start(HILLRACE_ASSETS_DIR, HILLRACE_TEST_ASSETS_DIR, "TrackEmpty", 1, ads);
        run("load " + scene);
    }

    // Over a folder written by writeTestAssets, in its scene "A".
    explicit GameSession(const hr::testing::TemporaryFolder& assets, uint64_t seed = 1) {
        start(assets.path(), {}, "", seed);
    }

    hr::Engine& engine() { return application_->engine(); }
    hr::Console& console() { return application_->console(); }

    // Console lines, one or many, as a script runs them; returns the exit status. What they print is in
    // lines(), what went wrong in errors().
    int runScript(std::string_view script) {
        std::ostringstream out, err;
        std::istringstream in{std::string(script)};
        int status = 0;
        {
            Redirect toOut(std::cout, out), toErr(std::cerr, err);
            status = console().runScript(in);
        }
        output_ = out.str();
        errors_ = err.str();
        return status;
    }
    // One console line (or a few); a line that fails fails the test.
    void run(std::string_view line) { ASSERT_EQ(runScript(line), 0) << line << "\n" << errors_; }

    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::istringstream in(output_);
        for (std::string line; std::getline(in, line);)
            result.push_back(line);
        return result;
    }
    const std::string& errors() const { return errors_; }

    // The engine log lines written since the last call.
    std::vector<std::string> logLines() {
        std::vector<std::string> result;
        EXPECT_EQ(runScript("log\n"), 0) << errors_;
        for (const std::string& line : lines())
            result.push_back(hr::Value::parse(line)["log"].get<std::string>());
        return result;
    }

    hr::Value get(std::string_view member) { return console().readMember(member); }
    // The active scene, as the console's `scene` prints it.
    std::string sceneName() {
        EXPECT_EQ(runScript("scene\n"), 0) << errors_;
        return hr::Value::parse(lines().at(0))["scene"].get<std::string>();
    }
    // The control with the keys' focus, as the console's `focus` prints it ("" when none), and whether
    // its outline shows.
    struct Focus {
        std::string path;
        bool shown = false;
    };
    Focus focus() {
        EXPECT_EQ(runScript("focus\n"), 0) << errors_;
        hr::Value line = hr::Value::parse(lines().at(0));
        hr::Value path = line["focus"];
        return {path.is_null() ? "" : path.get<std::string>(), line["shown"].get<bool>()};
    }
    std::string focused() { return focus().path; }
    float number(std::string_view member) { return get(member).get<float>(); }
    bool flag(std::string_view member) { return get(member).get<bool>(); }
    std::string text(std::string_view member) { return get(member).get<std::string>(); }

    // A saved key as `prefs get` prints it: its name, type and value.
    hr::Value pref(std::string_view key) {
        EXPECT_EQ(runScript("prefs get " + std::string(key) + "\n"), 0) << errors_;
        return hr::Value::parse(lines().at(0));
    }
    // A saved whole number; 0 while the key is unset, as the game reads it.
    int prefInt(std::string_view key) {
        hr::Value value = pref(key)["value"];
        return value.is_null() ? 0 : value.get<int>();
    }
    std::string prefType(std::string_view key) { return pref(key)["type"].get<std::string>(); }

    // The warnings and errors the engine has logged so far.
    const std::vector<std::string>& problems() const { return problems_; }

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            application_->frame();
    }
    // Frames for that many seconds of real time (game time too while the time scale is 1).
    void seconds(double duration) { frames(static_cast<int>(std::lround(duration * kFramesPerSecond))); }
    // Frames one at a time until `holds`; false when `limit` frames pass first.
    template <class Condition>
    bool framesUntil(Condition holds, int limit) {
        for (int i = 0; i < limit; ++i) {
            frames(1);
            if (holds()) return true;
        }
        return false;
    }
    double realTime() { return engine().time().realTime(); }
    double gameTime() { return engine().time().gameTime(); }

    hr::GameObject& object(std::string_view path) {
        hr::GameObject* found = engine().findByPath(path);
        if (!found) throw std::runtime_error("no object at " + std::string(path));
        return *found;
    }
    template <class T>
    T& component(std::string_view path) {
        T* found = object(path).getComponent<T>();
        if (!found) throw std::runtime_error("no such component at " + std::string(path));
        return *found;
    }

    // A copy of a game template as a root of the scene, named so the console can reach it.
    hr::GameObject& spawn(const std::string& templateName, const std::string& name, hr::Vec2 position,
                          float rotation = 0.0f) {
        hr::TemplateRef source{templateName, engine().resources().loadTemplate(templateName)};
        if (!source) throw std::runtime_error("no template " + templateName);
        hr::GameObject& created =
            engine().instantiate(source, {position.x, position.y, 0.0f}, {0, 0, rotation});
        created.setName(name);
        return created;
    }

    // A collector tagged `tag` (a car's "CoinTrigger", an opponent's "CoinTrigger1", ...) at a point.
    hr::GameObject& collector(const std::string& tag, hr::Vec2 position) {
        hr::GameObject& probe = spawn("TrackCollector", "Collector", position);
        probe.setTag(tag);
        return probe;
    }
    // Moves an object (a collector) at once; its body follows before the next physics step.
    static void moveTo(hr::GameObject& object, hr::Vec2 position) {
        object.transform().setPosition({position.x, position.y, 0});
    }

    // How many objects of the active scene carry this name.
    int countNamed(std::string_view name) {
        int count = 0;
        engine().forEachObject([&](hr::GameObject& o) {
            if (o.name() == name && !o.destroying()) ++count;
        });
        return count;
    }

  private:
    void start(const std::filesystem::path& assets, const std::filesystem::path& testAssets,
               const std::string& scene, uint64_t seed, hr::AdBackEnd ads = hr::AdBackEnd::Automatic) {
        ApplicationOptions options;
        options.ads = ads;
        options.headless = true;
        options.assets = assets;
        options.testAssets = testAssets;
        options.dataFolder = folder_.path() / "data";
        options.seed = seed;
        options.quietLog = true;
        options.scene = scene;
        application_ = std::make_unique<Application>(std::move(options));
        engine().log().subscribe([this](const hr::LogMessage& message) {
            if (message.type != hr::LogType::Info) problems_.push_back(message.text);
        });
    }

    hr::testing::TemporaryFolder folder_;
    std::unique_ptr<Application> application_;
    std::vector<std::string> problems_;
    std::string output_;
    std::string errors_;
};

}  // namespace hillrace::testing
