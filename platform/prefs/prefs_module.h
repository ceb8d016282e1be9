#pragma once
// The saved-progress module's face: it gives the engine its store, the SQLite file in the data folder
// or, where that cannot be, an in-memory one (open_preferences.h says when). The console's `prefs`
// command is one of its built-in commands.

#include <filesystem>

#include "platform/engine/module.h"

namespace hr {

class PrefsModule final : public Module {
  public:
    explicit PrefsModule(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

    void start(Engine& engine) override;

  private:
    std::filesystem::path dataFolder_;
};

}  // namespace hr
