/*
 * Collecting a coin updates two totals: the GameManager's through AddCoin, and the count in the
 * shared BubbleLoad instance, followed by showRaceCoins. Each is optional, and the coin is
 * destroyed even if neither is found.
 */
#include "game/track/score_item.h"

#include "game/race/bubble_load.h"
#include "game/race/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider_2d.h"

namespace hillrace {

void ScoreItem::describe(hr::TypeBuilder<ScoreItem>& type) {
    type.HR_FIELD(Score).HR_FIELD(man).HR_FIELD(type);
}

void ScoreItem::onStart() {
    man = engine().findObjectOfType<GameManager>();
}

void ScoreItem::onTriggerEnter(hr::Collider2D& other) {
    if (other.gameObject().tag() != "CoinTrigger" || type != ScoreType::Coin) return;
    if (man) man->AddCoin(Score);
    if (BubbleLoad* bubbles = BubbleLoad::instance.get()) {
        // Saturating addition holds the count at the limit of its type when a coin would take it
        // past that.
        bubbles->_coinCount1 = hr::addSaturating(bubbles->_coinCount1, Score);
        bubbles->showRaceCoins();
        if (bubbles->coin_part) {
            hr::GameObject& burst = engine().instantiate(bubbles->coin_part);
            burst.transform().setPosition(transform().position());
        }
    }
    engine().destroy(gameObject());
}

}  // namespace hillrace
