// Without a sound device the game runs silent, and sources still play on their clocks: what the game
// and the console read is what a device would play.

#include <cmath>

#include "tests/audio/audio_test_support.h"

namespace hr::testing {
namespace {

// Seconds of sound that one call of frames(1) plays at pitch 1; the tests use it to turn frame
// counts into clock times and back.
constexpr double kFrame = 1.0 / 60.0;

// One way to end up without a device; the label names it in the trace of a failing check.
struct SilentCase {
    const char* label;
    AudioOptions options;
};

TEST_F(AudioTest, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
    AudioOptions missingDevice;
    // Asks for a device by a name that does not exist, so opening it fails. The default options of
    // the other case never ask for one while headless.
    missingDevice.openDeviceWhenHeadless = true;
    missingDevice.deviceName = "hillrace test: no such device";
    for (const SilentCase& c :
         {SilentCase{"headless", AudioOptions{}}, SilentCase{"missing device", missingDevice}}) {
        SCOPED_TRACE(c.label);
        startAudio(c.options);
        EXPECT_TRUE(audio().silent());
        EXPECT_EQ(audio().deviceName(), "");
        ASSERT_EQ(linesContaining("audio:"), 1);
        EXPECT_EQ(linesContaining("runs silent"), 1);

        AudioSource& engineSound = addSource("Engine", "hum", true);
        engineSound.Play();
        engineSound.PlayOneShot(audio().clip("chime"));
        // Two seconds take the 0.5 s loop round four times and let the 0.3 s one-shot run out, so
        // wrapping and ending are both covered by the check that nothing more is logged.
        frames(120);
        EXPECT_TRUE(engineSound.isPlaying());
        EXPECT_EQ(linesContaining("audio:"), 1) << "playing silently is not worth another line";
    }
}

// How many frames a clip of `seconds` plays at `pitch` before it is over.
TEST_F(AudioTest, SilentClipPlaysOnItsClockAtItsPitchAndStopsAtItsEnd) {
    // The beep lasts 0.25 s, which is 15 frames at pitch 1, 8 at pitch 2 (7.5 rounded up) and 30
    // at pitch 0.5.
    for (float pitch : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(pitch);
        startAudio();
        AudioSource& beep = addSource("Beep", "beep");
        double length = beep.clip().seconds();
        ASSERT_GT(length, 0.1);
        beep.setPitch(pitch);
        beep.Play();
        EXPECT_TRUE(beep.isPlaying());
        EXPECT_EQ(beep.time(), 0.0f);

        frames(1);
        EXPECT_NEAR(beep.time(), pitch * kFrame, 1e-6);
        int played = 1;
        float last = beep.time();
        // The bound turns a sound that never ends into a failed check below instead of a test that
        // hangs.
        while (beep.isPlaying() && played < 100000) {
            frames(1);
            ++played;
            // A finished source reads time 0, which would fail the check that time keeps growing,
            // so the loop leaves first.
            if (!beep.isPlaying()) break;
            EXPECT_GT(beep.time(), last);
            EXPECT_LT(beep.time(), length);
            last = beep.time();
        }
        EXPECT_FALSE(beep.isPlaying());
        EXPECT_EQ(beep.time(), 0.0f);
        // These two checks pin the end to one exact frame. At pitch 2 the beep stops on frame 8:
        // seven frames cover 0.233 s, short of 0.25, and eight cover 0.267 s. The 1e-9 absorbs
        // rounding when the length is a whole number of frames, as at pitch 1.
        EXPECT_LT((played - 1) * pitch * kFrame, length) << "stopped before the end";
        EXPECT_GE(played * pitch * kFrame + 1e-9, length) << "played past the end";
    }
}

TEST_F(AudioTest, SilentLoopKeepsPlayingAndWrapsItsTime) {
    startAudio();
    AudioSource& engineSound = addSource("Engine", "hum", true);
    double length = engineSound.clip().seconds();
    engineSound.Play();
    // Three and a half rounds of 0.5 s, about 105 frames, leave the clock near 0.25 s. Half way
    // through a round, a rounding error cannot tip it over the wrap.
    int count = static_cast<int>(std::ceil(3.5 * length / kFrame));
    frames(count);
    EXPECT_TRUE(engineSound.isPlaying());
    EXPECT_NEAR(engineSound.time(), std::fmod(count * kFrame, length), 1e-4);

    // Turned into a one-time sound, it finishes the round it is in.
    engineSound.setLoop(false);
    // A full round and one frame more is enough wherever in the round the loop was switched off.
    frames(static_cast<int>(std::ceil(length / kFrame)) + 1);
    EXPECT_FALSE(engineSound.isPlaying());
}

// The pause sets the time scale to 0; sounds run on real time, so the pause screen is not frozen.
TEST_F(AudioTest, TimeScaleNeitherFreezesNorStretchesSound) {
    for (float scale : {0.0f, 0.25f}) {
        SCOPED_TRACE(scale);
        startAudio();
        // Must follow startAudio(), which replaces the engine and its time with it.
        engine->time().setTimeScale(scale);
        AudioSource& engineSound = addSource("Engine", "hum", true);
        AudioSource& click = addSource("Click", "tick");
        engineSound.Play();
        click.Play();
        frames(3);
        EXPECT_NEAR(engineSound.time(), 3 * kFrame, 1e-6);
        // The tick lasts 0.04 s, so this runs 3 frames after the first 3, or 0.1 s in all. On
        // scaled time that would be 0.025 s at scale 0.25 and the tick would still be playing.
        frames(static_cast<int>(std::ceil(click.clip().seconds() / kFrame)));
        EXPECT_FALSE(click.isPlaying());
    }
}

TEST_F(AudioTest, PauseHoldsTheClockAndPlayStartsOver) {
    startAudio();
    AudioSource& engineSound = addSource("Engine", "hum", true);
    engineSound.Play();
    frames(10);
    float heldAt = engineSound.time();
    engineSound.Pause();
    frames(10);
    EXPECT_FALSE(engineSound.isPlaying());
    // Exact equality is meant: a paused clock must not move at all, and UnPause() has to go on
    // from this very value.
    EXPECT_EQ(engineSound.time(), heldAt);
    engineSound.UnPause();
    EXPECT_TRUE(engineSound.isPlaying());
    frames(1);
    EXPECT_NEAR(engineSound.time(), heldAt + kFrame, 1e-6);
    // Play() on a source that is already playing rewinds it at once, before another frame has run.
    engineSound.Play();
    EXPECT_EQ(engineSound.time(), 0.0f);
    engineSound.Stop();
    EXPECT_FALSE(engineSound.isPlaying());
    EXPECT_EQ(engineSound.time(), 0.0f);
}

TEST_F(AudioTest, OneShotsPlayOverTheSourceAndStopWithIt) {
    startAudio();
    AudioSource& pickup = addSource("Pickup");
    AudioClip coin = audio().clip("chime");
    pickup.PlayOneShot(coin);
    EXPECT_TRUE(pickup.isPlaying());
    EXPECT_EQ(pickup.time(), 0.0f) << "time belongs to the source's own clip";
    // The chime lasts 0.3 s, about 18 frames. The second starts half way through the first, so
    // when the first ends near frame 18 the second still has about 9 to go, and the last run takes
    // it well past its end.
    int coinFrames = static_cast<int>(std::ceil(coin.seconds() / kFrame));
    frames(coinFrames / 2);
    pickup.PlayOneShot(coin);
    frames(coinFrames - coinFrames / 2);
    EXPECT_TRUE(pickup.isPlaying()) << "the second coin is still ringing";
    frames(coinFrames);
    EXPECT_FALSE(pickup.isPlaying());

    pickup.PlayOneShot(coin);
    pickup.PlayOneShot(coin);
    // Pause(), UnPause() and Stop() act on all one-shots of the source together, even though it
    // has no clip of its own. After Stop() the voices are gone without waiting for a frame.
    pickup.Pause();
    EXPECT_FALSE(pickup.isPlaying());
    pickup.UnPause();
    EXPECT_TRUE(pickup.isPlaying());
    pickup.Stop();
    EXPECT_FALSE(pickup.isPlaying());
    EXPECT_EQ(audio().voices().voiceCount(), 0);
}

TEST_F(AudioTest, ASceneStartsItsPlayOnAwakeSourcesAndEndsThemWhenItGoes) {
    // The scene does not mention playOnAwake, so the component's default starts the music;
    // addSource() turns that off for the other tests.
    assets.write("scenes/a.json", R"({"objects": [{"name": "Music", "components": [
        {"type": "AudioSource", "clip": "tune", "bus": "music", "loop": true}]}]})");
    startAudio();
    load("A");
    auto* music = engine->findByPath("/Music")->getComponent<AudioSource>();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->bus(), AudioBus::Music);
    load("B");
    // The tune is a loop and would not end by itself, so no voices left means that the change of
    // scene ended it.
    EXPECT_EQ(audio().voices().voiceCount(), 0);
}

}  // namespace
}  // namespace hr::testing
