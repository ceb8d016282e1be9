#pragma once
// A small game for the ad manager: the game's templates and ad network, an empty first scene and the
// scene "Ads" holding the manager (with the switches a case gives) beside an ad facade whose banner
// placeholder is "/Placeholder". The run's back end is the scripted one, so each case decides when the
// ads service starts, which load completes and what the player does with an advert.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/services/ads_manager.h"
#include "tests/game/game_session.h"

namespace hillrace::testing {

class AdsFixture : public ::testing::Test {
  protected:
    // Writes the game with the manager's field values `managerFields` (JSON members, for example
    // "\"withoutAds\": true") and starts it in its empty scene.
    void startGame(const std::string& managerFields = "") {
        const std::filesystem::path game = HILLRACE_ASSETS_DIR;
        assets_.write("settings.json", R"({
            "scenes": [{"name": "Empty", "file": "scenes/empty.json"}, {"name": "Ads", "file": "scenes/ads.json"},
                       {"name": "Other", "file": "scenes/other.json"}],
            "tags": ["Untagged", "MainCamera", "Player", "GameManager"],
            "layers": ["Default", "UI"],
            "templateFolders": [")" + (game / "templates").string() +
                                           "\"]}");
        std::filesystem::copy_file(game / "ad_network.json", assets_.path() / "ad_network.json");
        assets_.write("scenes/empty.json", R"({"objects": []})");
        std::string fields = managerFields.empty() ? "" : ", " + managerFields;
        std::string scene = R"({"objects": [
            {"name": "AdsManager", "template": "Ads_Manager", "components": [{"type": "AdsManager")" +
                            fields + R"(}]},
            {"name": "AdIds", "components": [{"type": "AssignAdIds_Qx", "bannerimage": "/Placeholder",
                                              "privacypolicy": "https://hillrace.example/privacy"}]},
            {"name": "Placeholder"}]})";
        assets_.write("scenes/ads.json", scene);
        assets_.write("scenes/other.json", R"({"objects": [
            {"name": "AdsManager", "template": "Ads_Manager"}, {"name": "AdIds", "components": [{"type": "AssignAdIds_Qx"}]}]})");
        game_ = std::make_unique<GameSession>(assets_);
    }
    GameSession& game() { return *game_; }
    AdsManager& manager() { return *AdsManager::instance; }

    // Loads the manager's scene; with `start`, the ads service completes its start and the load-all
    // batch runs.
    void openAds(bool start = true) {
        game().run("load Ads");
        game().frames(1);
        if (!start) return;
        game().run("ads init ok");
        game().frames(2);
    }
    // `ads state` for one format, or the events.
    hr::Value state() {
        game().run("ads state");
        return hr::Value::parse(game().lines().at(0));
    }
    hr::Value format(std::string_view name) { return state()["ads"][std::string(name)]; }
    bool visible(std::string_view name) { return format(name)["visible"].get<bool>(); }
    bool ready(std::string_view name) { return format(name)["ready"].get<bool>(); }
    int pending(std::string_view name) { return format(name)["pendingLoads"].get<int>(); }
    std::vector<std::string> events() {
        std::vector<std::string> names;
        hr::Value all = state();
        for (const auto& name : all["events"])
            names.push_back(name.get<std::string>());
        return names;
    }
    void load(std::string_view name, bool ok = true) {
        game().run("ads load " + std::string(name) + (ok ? " ok" : " fail"));
        game().frames(1);
    }
    void event(std::string_view name, std::string_view what) {
        game().run("ads event " + std::string(name) + " " + std::string(what));
        game().frames(1);
    }
    bool logged(std::string_view line) {
        for (const std::string& each : game().logLines()) {
            if (each == line) return true;
        }
        return false;
    }

  private:
    hr::testing::TemporaryFolder assets_;
    std::unique_ptr<GameSession> game_;
};

}  // namespace hillrace::testing
