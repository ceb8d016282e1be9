#include "game/race/start_sound_controller.h"

#include "game/race/bubble_load.h"
#include "game/race/start_point.h"
#include "platform/engine/engine.h"

namespace hillrace {

void StartSound_Controller::describe(hr::TypeBuilder<StartSound_Controller>& type) {
    type.staticField("instance", &StartSound_Controller::instance)
        .field("startSound", &StartSound_Controller::startSound)
        .field("beepSoundEnd", &StartSound_Controller::beepSoundEnd)
        .field("Go", &StartSound_Controller::Go)
        .field("fireParticle", &StartSound_Controller::fireParticle)
        .field("fireParticle1", &StartSound_Controller::fireParticle1)
        .field("Flame", &StartSound_Controller::Flame)
        .field("Flame1", &StartSound_Controller::Flame1)
        .field("soundId", &StartSound_Controller::soundId)
        .readOnly("em1", [](const StartSound_Controller& c) { return c.fireEmission(0); })
        .readOnly("em2", [](const StartSound_Controller& c) { return c.fireEmission(1); })
        .field("Siron", &StartSound_Controller::Siron)
        .field("Siron_sprite", &StartSound_Controller::Siron_sprite)
        .operation("OnCheckStartSoundPlay", &StartSound_Controller::OnCheckStartSoundPlay)
        .operation("OnCheckBeepSoundEnd", &StartSound_Controller::OnCheckBeepSoundEnd)
        .operation("LoadEnableEmision", &StartSound_Controller::LoadEnableEmision)
        .operation("LoadFireParticle", &StartSound_Controller::LoadFireParticle);
}

void StartSound_Controller::onStart() {
    instance = this;
    soundId = 0;
    invoke("OnCheckStartSoundPlay", 3.0f);
}

bool StartSound_Controller::fireEmission(int which) const {
    const auto& effect = which == 0 ? fireParticle : fireParticle1;
    return effect && effect->emissionEnabled;
}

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
    for (hr::ParticleSystem* effect : fireEffects())
        effect->emissionEnabled = false;
}

void StartSound_Controller::showLight(int index) {
    if (Siron && index >= 0 && index < static_cast<int>(Siron_sprite.size())) {
        Siron->sprite = Siron_sprite[static_cast<size_t>(index)];
    }
}

void StartSound_Controller::OnCheckStartSoundPlay() {
    ++soundId;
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
        grid->OnCheckLoadControll();
        grid->isRace = true;
    }
}

}  // namespace hillrace
