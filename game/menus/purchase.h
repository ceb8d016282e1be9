#pragma once
// A purchase with coins, the same on every screen that sells something: a balance below the price buys
// nothing and opens the screen's short-coins panel; otherwise the price is taken, the unlock flag is
// stored, the lock hidden and the new balance shown. A screen names only the parts it has:
//
//     Purchase(price, shop.get()).unlocks(keys::car(n), keys::kOn).hides(lock).shows(coins).buy(engine())

#include <string>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/ui/text.h"

namespace hillrace {

class Purchase {
  public:
    Purchase(int price, hr::GameObject* shortPanel) : price_(price), shortPanel_(shortPanel) {}

    Purchase& unlocks(std::string flag, int value = 1) {
        flag_ = std::move(flag);
        value_ = value;
        return *this;
    }
    Purchase& hides(hr::GameObject* lock) {
        lock_ = lock;
        return *this;
    }
    Purchase& shows(hr::Text* balance) {
        balance_ = balance;
        return *this;
    }

    // True when the price was paid.
    bool buy(hr::Engine& engine) const;

  private:
    int price_;
    hr::GameObject* shortPanel_;
    std::string flag_;
    int value_ = 1;
    hr::GameObject* lock_ = nullptr;
    hr::Text* balance_ = nullptr;
};

}  // namespace hillrace
