#pragma once
// A sound on an object: a clip of its own (Play, Stop, Pause, UnPause) and one-shot sounds laid over
// it (PlayOneShot), all at the source's bus, volume, pitch and mute.
//
// Disabling the component (or deactivating its object) stops its sounds; enabling it again resumes a
// looping clip that was playing, where it was, and otherwise plays the clip when playOnAwake is set.
// A pause screen silences a looping sound this way: sound runs on real time, so the time scale (slow
// motion, the pause) neither stretches nor freezes it (see voice_pool.h).

#include <vector>

#include "platform/audio/audio_bus.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/voice_pool.h"
#include "platform/engine/component.h"

namespace hr {

class AudioSystem;

class AudioSource final : public Component {
    HR_COMPONENT(AudioSource)
  public:
    // Fast enough for an engine at full revs; a pitch of 0 holds the sound still.
    static constexpr float kMaxPitch = 3.0f;

    // Plays the clip whenever the component is enabled.
    bool playOnAwake = true;

    const AudioClip& clip() const { return clip_; }
    // Stops the source's own clip; one-shots play on.
    void setClip(AudioClip clip);
    AudioBus bus() const { return settings_.bus; }
    void setBus(AudioBus bus);
    bool loop() const { return settings_.loop; }
    void setLoop(bool loop);
    float volume() const { return settings_.volume; }
    // Clamped to 0..1.
    void setVolume(float volume);
    float pitch() const { return settings_.pitch; }
    // Clamped to 0..kMaxPitch. Cheap enough to call every physics step.
    void setPitch(float pitch);
    bool mute() const { return settings_.mute; }
    void setMute(bool mute);
    // What the source is heard at: volume times its bus volume; 0 when it or the whole game is muted.
    float outputVolume() const;

    // The clip or a one-shot is playing (a paused source is not playing).
    bool isPlaying() const;
    // Seconds into the source's own clip; 0 when it is not playing or paused.
    float time() const;
    // Moves a playing or paused clip; ignored when there is none.
    void setTime(float seconds);

    // Plays the clip from its start (again, when it is already playing).
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays the clip once over whatever the source is playing.
    void PlayOneShot(const AudioClip& clip);

    static void describe(TypeBuilder<AudioSource>& type);

  protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    // Found when the component is created; voices exist only once it has been found.
    AudioSystem* system();
    bool mayPlay(const char* operation);
    void applySettings();
    void stopAll();

    VoiceSettings settings_;
    AudioClip clip_;
    VoiceId voice_;
    std::vector<VoiceId> oneShots_;
    AudioSystem* system_ = nullptr;
    bool resumeOnEnable_ = false;
    double resumeOffset_ = 0.0;
};

}  // namespace hr
