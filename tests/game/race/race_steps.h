#pragma once
// Moves of a Green Road race that several tests share.

#include <string>

#include "tests/game/game_session.h"

namespace hillrace::testing {

// The finish logic without a car (a scene for writeTestAssets): the race manager follows a bare object
// the test puts anywhere; the level loader has the Green Road distances and a next-level button.
constexpr const char* kFinishScene = R"({"objects": [
    {"name": "Player"},
    {"name": "GameManager", "tag": "GameManager", "components": [
        {"type": "GameManager", "player": "/Player", "youWinMenu": "/LevelComplete",
         "brake": "/GameManager:AudioSource"},
        {"type": "AudioSource", "clip": "brake", "playOnAwake": false}]},
    {"name": "Level", "components": [
        {"type": "Active_Level", "LevelDistance": [300, 360, 430, 500, 580, 660, 750, 850],
         "GameManager": "/GameManager:GameManager", "nextLevelButton": "/LevelComplete/Next"}]},
    {"name": "BubbleLoad", "components": [
        {"type": "BubbleLoad", "GameManager": "/GameManager:GameManager", "active_Level": "/Level:Active_Level"}]},
    {"name": "LevelComplete", "active": false, "children": [{"name": "Next"}]}]})";

// From the scene's first frame: the gas held from the opening of the race, with the finish brought
// to the flat start of the track (the finish fires beyond 15 m) so the race ends within a few seconds;
// returns once the finish has fired.
inline void driveToANearFinish(GameSession& game) {
    game.run("wait 1.1");
    game.run("set *GameManager:GameManager.targetDistance 20");
    game.run("down /Canvas/Pedals/Gas");
    game.run("until *GameManager:GameManager.Finished == true within 10");
}

// The same, on to the level-complete screen.
inline void finishTheRace(GameSession& game) {
    driveToANearFinish(game);
    game.run("until /Canvas/LevelComplete.active == true within 4");
}

// Frames until the active scene is `scene`; false if it is not within the given seconds.
inline bool waitForScene(GameSession& game, const std::string& scene, double seconds) {
    for (int frame = 0; frame < seconds * GameSession::kFramesPerSecond; ++frame) {
        if (game.engine().activeScene().name() == scene) return true;
        game.frames(1);
    }
    return game.engine().activeScene().name() == scene;
}

}  // namespace hillrace::testing
