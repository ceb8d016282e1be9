#include "game/track/drum_blast_controller.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider_2d.h"

namespace hillrace {

void DrumBlast_Controller::describe(hr::TypeBuilder<DrumBlast_Controller>& type) {
    type.HR_FIELD(timescaleValue)
        .HR_FIELD(waitTimeValue1)
        .HR_FIELD(waitTimeValue2)
        .HR_FIELD(fire)
        .HR_FIELD(drum);
}

void DrumBlast_Controller::onTriggerEnter(hr::Collider2D& other) {
    if (other.gameObject().tag() != "CoinTrigger") return;
    startRoutine(blast(), "blast");
}

// A second touch late in the first blast starts a slow motion that the drum's removal would otherwise
// leave running for good.
void DrumBlast_Controller::onDestroy() {
    if (slowBlasts_ > 0 && time().timeScale() == timescaleValue) time().setTimeScale(1.0f);
}

hr::Routine DrumBlast_Controller::blast() {
    time().setTimeScale(timescaleValue);
    ++slowBlasts_;
    co_await hr::wait(waitTimeValue1);
    if (fire) fire->setActive(true);
    if (auto* sound = gameObject().getComponent<hr::AudioSource>()) sound->Play();
    if (drum) drum->setActive(false);
    co_await hr::wait(waitTimeValue2);
    --slowBlasts_;
    time().setTimeScale(1.0f);
    co_await hr::wait(4.5);
    engine().destroy(gameObject());
}

}  // namespace hillrace
