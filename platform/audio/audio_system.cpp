/*
 * Decides at construction whether there is a device, then builds the clip cache and the voices
 * over it; both are handed a null device for a silent run. In each frame beginFrame() looks for a
 * lost device, uploads clips the worker has finished and moves the voices on by real time, and
 * render() flushes them.
 */
#include "platform/audio/audio_system.h"

#include <stdexcept>

#include "platform/audio/clip_library.h"
#include "platform/audio/openal_device.h"

namespace hr {

AudioSystem::AudioSystem(Engine& engine, AudioOptions options) : engine_(engine) {
    std::string silence;
    if (engine.headless() && !options.openDeviceWhenHeadless) {
        silence = "a headless run has no sound";
    } else {
        try {
            device_ = std::make_unique<OpenAlDevice>(options.deviceName, options.maxDeviceSources);
        } catch (const std::runtime_error& e) {
            silence = e.what();
        }
    }
    // With a null pool, clips_ renders on the calling thread, so a headless run with a device but
    // without renderLoopsInBackground has each clip ready when find() returns.
    bool background = !engine.headless() || options.renderLoopsInBackground;
    clips_ = std::make_shared<ClipLibrary>(sounds_, device_.get(), engine.log(),
                                           background ? &synthesis_ : nullptr);
    voices_ = std::make_unique<VoicePool>(device_.get(), engine.log());
    if (device_) {
        engine.log().info("audio: playing through '{}'", device_->name());
    } else {
        engine.log().info("audio: {}; the game runs silent", silence);
    }
    // The hook may outlive this system inside the engine; it then finds nothing to release.
    engine.resources().addReleaseHook([weak = std::weak_ptr<ClipLibrary>(clips_)] {
        auto clips = weak.lock();
        return clips ? clips->releaseUnused() : 0;
    });
}

AudioSystem::~AudioSystem() = default;

std::string AudioSystem::deviceName() const {
    return device_ ? device_->name() : std::string();
}

void AudioSystem::setMuted(bool muted) {
    muted_ = muted;
    if (device_) device_->setMasterGain(muted ? 0.0f : 1.0f);
}

AudioClip AudioSystem::clip(std::string_view name) {
    return clips_->find(name);
}

int AudioSystem::cachedClipCount() const {
    return clips_->size();
}

int AudioSystem::releaseUnusedClips() {
    return clips_->releaseUnused();
}

void AudioSystem::goSilent(const std::string& reason) {
    // The voices let go first, because OpenAL will not delete a buffer that a source still has
    // attached. Both must be done with the device before reset() destroys it, since the cache uses
    // its raw pointer to free buffers.
    voices_->forgetDevice();
    clips_->forgetDevice();
    device_.reset();
    engine_.log().warning("audio: {}; the game goes on silent", reason);
}

void AudioSystem::beginFrame() {
    if (device_ && !device_->connected()) goSilent("the sound device has gone away");
    if (clips_->collectRendered() > 0) voices_->clipsArrived();
    voices_->advance(engine_.time().realDelta());
}

void AudioSystem::render() {
    voices_->flush();
}

}  // namespace hr
