/*
 * Plays one main voice and any number of overlapping one-shots through the audio system's voice
 * pool. The component holds the wanted settings and the voice ids, while the pool holds the
 * playing state. Setters store the value first and then push it to live voices, so a change made
 * before the system is known still applies when a voice starts. Disabling stops everything, but
 * remembers where a playing loop was so that enabling can take it up again.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"

namespace hr {

void AudioSource::describe(TypeBuilder<AudioSource>& type) {
    type.property(
            "clip", [](const AudioSource& s) { return s.clip(); },
            [](AudioSource& s, AudioClip clip) { s.setClip(std::move(clip)); })
        .property(
            "bus", [](const AudioSource& s) { return s.bus(); },
            [](AudioSource& s, AudioBus bus) { s.setBus(bus); })
        .HR_FIELD(playOnAwake)
        .property(
            "loop", [](const AudioSource& s) { return s.loop(); },
            [](AudioSource& s, bool loop) { s.setLoop(loop); })
        .property(
            "volume", [](const AudioSource& s) { return s.volume(); },
            [](AudioSource& s, float volume) { s.setVolume(volume); })
        .property(
            "pitch", [](const AudioSource& s) { return s.pitch(); },
            [](AudioSource& s, float pitch) { s.setPitch(pitch); })
        .property(
            "mute", [](const AudioSource& s) { return s.mute(); },
            [](AudioSource& s, bool mute) { s.setMute(mute); })
        .readOnly("outputVolume", [](const AudioSource& s) { return s.outputVolume(); })
        .readOnly("isPlaying", [](const AudioSource& s) { return s.isPlaying(); })
        .property(
            "time", [](const AudioSource& s) { return s.time(); },
            [](AudioSource& s, float seconds) { s.setTime(seconds); })
        .HR_OPERATION(Play)
        .HR_OPERATION(Stop)
        .HR_OPERATION(Pause)
        .HR_OPERATION(UnPause)
        .HR_OPERATION(PlayOneShot);
}

// Looked up on first need and kept. Methods that only adjust or query voices test system_
// directly, since without a system no voice can have been started.
AudioSystem* AudioSource::system() {
    if (!system_) system_ = engine().subsystem<AudioSystem>();
    return system_;
}

// Once this returns true, system_ is set, so callers use it without another check. A disabled
// source is a warning, a missing audio system an error.
bool AudioSource::mayPlay(const char* operation) {
    if (!isActiveAndEnabled()) {
        engine().log().warning("AudioSource on {}: {} ignored, the source is disabled", gameObject().path(),
                               operation);
        return false;
    }
    if (!system()) {
        engine().log().error("AudioSource on {}: {} ignored, the engine has no audio system",
                             gameObject().path(), operation);
        return false;
    }
    return true;
}

// Pushes the settings to the main voice and the one-shots. The one-shots get a copy with loop off,
// or a looping source would make them repeat.
void AudioSource::applySettings() {
    if (!system_) return;
    VoicePool& voices = system_->voices();
    voices.setSettings(voice_, settings_);
    VoiceSettings once = settings_;
    once.loop = false;
    for (VoiceId id : oneShots_)
        voices.setSettings(id, once);
}

void AudioSource::setClip(AudioClip clip) {
    // Setting the same clip again must not interrupt it. A different clip stops the main voice and
    // cancels a pending resume, whose offset belonged to the old clip; one-shots play on and the
    // new clip waits for Play().
    if (clip == clip_) return;
    if (system_) system_->voices().stop(voice_);
    resumeOnEnable_ = false;
    clip_ = std::move(clip);
}

void AudioSource::setBus(AudioBus bus) {
    settings_.bus = bus;
    applySettings();
}

void AudioSource::setLoop(bool loop) {
    settings_.loop = loop;
    // Goes to the main voice alone, because one-shots never loop.
    if (system_) system_->voices().setSettings(voice_, settings_);
}

void AudioSource::setVolume(float volume) {
    // std::clamp would let NaN through, so it is refused here and the old volume stays.
    if (std::isnan(volume)) return;
    settings_.volume = std::clamp(volume, 0.0f, 1.0f);
    applySettings();
}

void AudioSource::setPitch(float pitch) {
    if (std::isnan(pitch)) return;
    pitch = std::clamp(pitch, 0.0f, kMaxPitch);
    if (pitch == settings_.pitch) return;
    settings_.pitch = pitch;
    if (!system_) return;
    VoicePool& voices = system_->voices();
    // Pitch has its own call to the pool, for the main voice and each one-shot, instead of going
    // through applySettings().
    voices.setPitch(voice_, pitch);
    for (VoiceId id : oneShots_)
        voices.setPitch(id, pitch);
}

void AudioSource::setMute(bool mute) {
    settings_.mute = mute;
    applySettings();
}

float AudioSource::outputVolume() const {
    // Without the audio system there is no bus volume or master mute to count in, so the source's
    // own volume and mute decide.
    if (!system_) return settings_.mute ? 0.0f : settings_.volume;
    return system_->muted() ? 0.0f : system_->voices().gain(settings_);
}

bool AudioSource::isPlaying() const {
    if (!system_) return false;
    const VoicePool& voices = system_->voices();
    return voices.playing(voice_) ||
           std::any_of(oneShots_.begin(), oneShots_.end(), [&](VoiceId id) { return voices.playing(id); });
}

float AudioSource::time() const {
    return system_ ? static_cast<float>(system_->voices().time(voice_)) : 0.0f;
}

void AudioSource::setTime(float seconds) {
    if (system_ && !std::isnan(seconds)) system_->voices().seek(voice_, seconds);
}

void AudioSource::Play() {
    if (!mayPlay("Play")) return;
    if (!clip_) {
        engine().log().warning("AudioSource on {}: Play ignored, the source has no clip",
                               gameObject().path());
        return;
    }
    VoicePool& voices = system_->voices();
    // Play() restarts: the old main voice is stopped and the new one begins at 0 seconds.
    // One-shots are left alone.
    voices.stop(voice_);
    voice_ = voices.start(clip_, settings_, 0.0, false);
}

// Leaves resumeOnEnable_ as it is, because onDisable() sets that flag just before calling this.
// Stop() clears it as well, so a loop stopped on purpose does not return on the next enable.
void AudioSource::stopAll() {
    if (!system_) return;
    VoicePool& voices = system_->voices();
    voices.stop(voice_);
    for (VoiceId id : oneShots_)
        voices.stop(id);
    voice_ = {};
    oneShots_.clear();
}

void AudioSource::Stop() {
    stopAll();
    resumeOnEnable_ = false;
}

void AudioSource::Pause() {
    if (!system_) return;
    VoicePool& voices = system_->voices();
    voices.setPaused(voice_, true);
    for (VoiceId id : oneShots_)
        voices.setPaused(id, true);
}

void AudioSource::UnPause() {
    if (!system_) return;
    VoicePool& voices = system_->voices();
    voices.setPaused(voice_, false);
    for (VoiceId id : oneShots_)
        voices.setPaused(id, false);
}

void AudioSource::PlayOneShot(const AudioClip& clip) {
    if (!mayPlay("PlayOneShot")) return;
    if (!clip) {
        engine().log().warning("AudioSource on {}: PlayOneShot ignored, no clip given", gameObject().path());
        return;
    }
    VoicePool& voices = system_->voices();
    // Ids the pool no longer knows are dropped here, which keeps the list from growing with each
    // shot played.
    std::erase_if(oneShots_, [&](VoiceId id) { return !voices.exists(id); });
    VoiceSettings once = settings_;
    // The source's volume, pitch, bus and mute carry over to the shot, but not its loop.
    once.loop = false;
    oneShots_.push_back(voices.start(clip, once, 0.0, true));
}

void AudioSource::onCreate() {
    system();
}

// A remembered loop takes precedence over playOnAwake, so it continues from its offset instead of
// starting over. The flag is cleared first, so one disable leads to at most one resume.
void AudioSource::onEnable() {
    if (resumeOnEnable_) {
        resumeOnEnable_ = false;
        if (clip_ && system()) voice_ = system_->voices().start(clip_, settings_, resumeOffset_, false);
    } else if (playOnAwake && clip_) {
        Play();
    }
}

void AudioSource::onDisable() {
    if (!system_) return;
    VoicePool& voices = system_->voices();
    // Only a looping main voice that is playing is remembered; one-shots and clips that play once
    // end with the disable.
    resumeOnEnable_ = settings_.loop && voices.playing(voice_);
    // The offset must be read before stopAll(), which stops the voice and clears its id.
    if (resumeOnEnable_) resumeOffset_ = voices.resumeOffset(voice_);
    stopAll();
}

void AudioSource::onDestroy() {
    // Stop() rather than stopAll(), so no resume stays pending.
    Stop();
}

}  // namespace hr
