/*
 * Runs the start countdown as a chain of delayed calls and gives the go signal at its end. onStart
 * schedules OnCheckStartSoundPlay, which schedules itself again after each beep until soundId
 * passes 3, then hands over to OnCheckBeepSoundEnd. That one releases the cars through StartPoint,
 * which reads soundId to learn whether the countdown still holds them.
 */
#include "game/race/start_sound_controller.h"

#include "game/race/bubble_load.h"
#include "game/race/start_point.h"
#include "platform/engine/engine.h"

namespace hillrace {

void StartSound_Controller::describe(hr::TypeBuilder<StartSound_Controller>& type) {
    type.HR_STATIC_FIELD(instance)
        .HR_FIELD(startSound)
        .HR_FIELD(beepSoundEnd)
        .HR_FIELD(Go)
        .HR_FIELD(fireParticle)
        .HR_FIELD(fireParticle1)
        .HR_FIELD(Flame)
        .HR_FIELD(Flame1)
        .HR_FIELD(soundId)
        .readOnly("em1", [](const StartSound_Controller& c) { return c.fireEmission(0); })
        .readOnly("em2", [](const StartSound_Controller& c) { return c.fireEmission(1); })
        .HR_FIELD(Siron)
        .HR_FIELD(Siron_sprite)
        .HR_OPERATION(OnCheckStartSoundPlay)
        .HR_OPERATION(OnCheckBeepSoundEnd)
        .HR_OPERATION(LoadEnableEmision)
        .HR_OPERATION(LoadFireParticle);
}

void StartSound_Controller::onStart() {
    instance = this;
    soundId = 0;
    // The first tick comes after 3 s and the others 2.5 s apart, so the beeps fall at 3, 5.5 and 8
    // s and the go signal at 10.5 s.
    invoke("OnCheckStartSoundPlay", 3.0f);
}

bool StartSound_Controller::fireEmission(int which) const {
    const auto& effect = which == 0 ? fireParticle : fireParticle1;
    return effect && effect->emissionEnabled;
}

// The order is each effect followed by the particle system on its first child. A missing effect
// drops its child too, so the list may hold fewer than four.
std::vector<hr::ParticleSystem*> StartSound_Controller::fireEffects() const {
    std::vector<hr::ParticleSystem*> effects;
    for (const auto& effect : {fireParticle, fireParticle1}) {
        if (!effect) continue;
        effects.push_back(effect.get());
        if (hr::GameObject* child = effect->gameObject().child(0)) {
            if (auto* inner = child->getComponent<hr::ParticleSystem>()) effects.push_back(inner);
        }
    }
    return effects;
}

void StartSound_Controller::LoadEnableEmision() {
    for (hr::ParticleSystem* effect : fireEffects())
        effect->emissionEnabled = true;
}

void StartSound_Controller::LoadFireParticle() {
    startRoutine(flare(), "LoadFireParticle");
}

hr::Routine StartSound_Controller::flare() {
    if (fireParticle) fireParticle->play();
    if (fireParticle1) fireParticle1->play();
    co_await hr::wait(1.0);
    // The list is gathered after the wait, not before it, so no raw pointer is kept while the
    // routine sleeps.
    for (hr::ParticleSystem* effect : fireEffects())
        effect->emissionEnabled = false;
}

void StartSound_Controller::showLight(int index) {
    if (Siron && index >= 0 && index < static_cast<int>(Siron_sprite.size())) {
        Siron->sprite = Siron_sprite[static_cast<size_t>(index)];
    }
}

void StartSound_Controller::OnCheckStartSoundPlay() {
    // The saturating sum keeps a very large soundId, which the console can set, above 3 instead of
    // wrapping to a negative index.
    soundId = hr::addSaturating(soundId, 1);
    // The flare of the tick before ended by switching emission off, so it must be on again before
    // the effects play. A flare lasts 1 s and ticks are 2.5 s apart, so an old one does not cut
    // off the new.
    LoadEnableEmision();
    LoadFireParticle();
    if (soundId > 3) {
        showLight(3);
        OnCheckBeepSoundEnd();
        return;
    }
    showLight(soundId - 1);
    size_t beep = static_cast<size_t>(soundId - 1);
    if (beep < startSound.size() && startSound[beep]) startSound[beep]->Play();
    invoke("OnCheckStartSoundPlay", 2.5f);
}

void StartSound_Controller::OnCheckBeepSoundEnd() {
    if (beepSoundEnd) beepSoundEnd->Play();
    if (Flame) Flame->play();
    if (Flame1) Flame1->play();
    if (Go) Go->setEnabled(true);
    if (BubbleLoad::instance) BubbleLoad::instance->OnCheckEnableObj();
    if (StartPoint* grid = StartPoint::instance.get()) {
        // The tuning is applied before isRace is set, so the race is not marked as running with
        // untuned cars.
        grid->OnCheckLoadControll();
        grid->isRace = true;
    }
}

}  // namespace hillrace
