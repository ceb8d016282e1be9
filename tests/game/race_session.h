#pragma once
// The whole game in the test's own process, put together as the binary puts it (every module, the real
// assets, saved progress in a throw-away folder), driven through its console as a script would drive it,
// with the engine at hand for what a script cannot see.

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "tests/engine/engine_fixture.h"

namespace hr::testing {

class RaceSession {
public:
    // The game's own assets, or a folder a test wrote (see writeTestAssets).
    explicit RaceSession(uint64_t seed = 1, const std::filesystem::path& assets = HILLRACE_ASSETS_DIR) {
        hillrace::ApplicationOptions options;
        options.headless = true;
        options.assets = assets;
        options.dataFolder = data_.path();
        options.seed = seed;
        options.quietLog = true;
        application_ = std::make_unique<hillrace::Application>(options);
    }

    Engine& engine() { return application_->engine(); }

    // Runs console lines; returns the exit status. What they print is in lines(), what went wrong in errors().
    int run(const std::string& script) {
        std::ostringstream out, err;
        std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
        std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
        std::istringstream in(script);
        int status = application_->console().runScript(in);
        std::cout.rdbuf(oldOut);
        std::cerr.rdbuf(oldErr);
        output_ = out.str();
        errors_ = err.str();
        return status;
    }

    // The value a `get` of the member prints.
    Value get(const std::string& member) {
        EXPECT_EQ(run("get " + member + "\n"), 0) << errors_;
        if (output_.empty()) return nullptr;
        return Value::parse(output_)["value"];
    }

    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::istringstream in(output_);
        for (std::string line; std::getline(in, line);) result.push_back(line);
        return result;
    }
    const std::string& errors() const { return errors_; }

    // The engine log lines written since the last call.
    std::vector<std::string> logLines() {
        std::vector<std::string> result;
        EXPECT_EQ(run("log\n"), 0) << errors_;
        for (const std::string& line : lines()) result.push_back(Value::parse(line)["log"].get<std::string>());
        return result;
    }

    void frames(int count) { ASSERT_EQ(run("frames " + std::to_string(count) + "\n"), 0) << errors_; }

private:
    TemporaryFolder data_;
    std::unique_ptr<hillrace::Application> application_;
    std::string output_;
    std::string errors_;
};

// An asset folder for a small fixture: the game's tags, layers and collision rules, the one scene "A"
// given, and the game's own templates.
inline void writeTestAssets(const TemporaryFolder& folder, const std::string& sceneA) {
    std::string templates = std::string(HILLRACE_ASSETS_DIR) + "/templates";
    folder.write("settings.json", R"({
        "scenes": [{"name": "A", "file": "scenes/a.json"}],
        "tags": ["Untagged", "MainCamera", "Player", "GameManager", "Car", "Car1", "Car2",
                 "CoinTrigger", "CoinTrigger1", "CoinTrigger2"],
        "layers": ["Default", "TransparentFX", "Ignore Raycast", "Water", "UI", "IgnoreRaycast1", "Car"],
        "templateFolders": [")" + templates + R"("],
        "physics": {"ignoreCollisions": [["IgnoreRaycast1", "IgnoreRaycast1"], ["IgnoreRaycast1", "Car"]]}
    })");
    folder.write("scenes/a.json", sceneA);
}

}  // namespace hr::testing
