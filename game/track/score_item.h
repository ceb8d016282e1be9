#pragma once
// A coin on the track: the player's collector takes it, its value goes into the balance and the race's
// tally, a coin burst is left behind and the coin goes.

#include <cstdint>

#include "platform/engine/component.h"

namespace hillrace {

class GameManager;

enum class ScoreType : int32_t { Coin = 0, Fuel = 1 };

class ScoreItem final : public hr::Component {
    HR_COMPONENT(ScoreItem)
  public:
    int Score = 100;
    hr::Ref<GameManager> man;
    ScoreType type = ScoreType::Coin;

    static void describe(hr::TypeBuilder<ScoreItem>& type);

    void onTriggerEnter(hr::Collider2D& other) override;

  protected:
    void onStart() override;
};

}  // namespace hillrace
