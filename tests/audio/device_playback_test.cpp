// Playback through a real OpenAL device (the null device, which plays to nowhere): voices borrow
// device sources, share them when there are few, and keep the same clocks as silent ones.

#include <chrono>
#include <cmath>
#include <thread>

#include "tests/audio/audio_test_support.h"

namespace hr::testing {
namespace {

// Lets the voices use OpenAL sources although the engine runs headless. A test calls startDevice()
// first and SKIP_WITHOUT_DEVICE() next, since every later count of audible voices assumes that the
// device did open.
class DevicePlaybackTest : public AudioTest {
  public:
    // maxSources caps how many voices can be heard at once. Two tests pass 2, so that a third
    // voice already has to do without a source.
    void startDevice(int maxSources = 32) {
        AudioOptions options;
        options.openDeviceWhenHeadless = true;
        options.maxDeviceSources = maxSources;
        startAudio(options);
    }
    // Reads the audio system of the running engine, so it is only valid after startAudio() or
    // startDevice().
    bool noDevice() { return audio().silent(); }
};

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper it
// would leave only the helper and the test would run on. The message quotes the first line logged
// since startAudio() subscribed.
#define SKIP_WITHOUT_DEVICE() \
    if (noDevice()) GTEST_SKIP() << "OpenAL's null device is not available here: " << lines.front()

TEST_F(DevicePlaybackTest, SourcesAreHeardThroughTheDeviceAndGiveItBackWhenTheyStop) {
    startDevice();
    SKIP_WITHOUT_DEVICE();
    EXPECT_EQ(linesContaining("audio: playing through"), 1);
    AudioSource& engineSound = addSource("Car", "hum", true);
    AudioSource& horn = addSource("Horn", "toot");
    engineSound.Play();
    horn.Play();
    EXPECT_EQ(audio().voices().audibleCount(), 2);
    // Raises the pitch from 1.0 to 1.9 while the loop plays; changing it on a live source must not
    // end the voice.
    for (int step = 0; step < 10; ++step) {
        engineSound.setPitch(1.0f + step * 0.1f);
        frames(1);
    }
    EXPECT_TRUE(engineSound.isPlaying());
    engineSound.Pause();
    EXPECT_EQ(audio().voices().audibleCount(), 2) << "a paused voice keeps its source";
    engineSound.Stop();
    EXPECT_EQ(audio().voices().audibleCount(), 1);
    // The horn lasts 0.8 s, or 48 frames, and 10 have gone by. Running 50 more passes its end, and
    // its source must come back without a call to Stop().
    frames(static_cast<int>(horn.clip().seconds() * 60) + 2);
    EXPECT_FALSE(horn.isPlaying());
    EXPECT_EQ(audio().voices().audibleCount(), 0);
}

TEST_F(DevicePlaybackTest, ANewSoundTakesTheSourceOfTheOldestOneShotWhenAllAreInUse) {
    startDevice(2);
    SKIP_WITHOUT_DEVICE();
    AudioSource& engineSound = addSource("Car", "hum", true);
    AudioSource& pickups = addSource("Pickups");
    AudioClip coin = audio().clip("chime");
    engineSound.Play();
    pickups.PlayOneShot(coin);
    frames(1);
    pickups.PlayOneShot(coin);
    // The hum and two chimes make three voices on two sources: the voice that lost its source
    // still exists and counts as a voice, but not as an audible one.
    EXPECT_EQ(audio().voices().voiceCount(), 3);
    EXPECT_EQ(audio().voices().audibleCount(), 2);
    EXPECT_EQ(linesContaining("sources are in use"), 0) << "taking a one-shot's source is no shortage";
    frames(1);
    EXPECT_TRUE(pickups.isPlaying()) << "the first coin runs out silently, on its clock";
    EXPECT_TRUE(engineSound.isPlaying());
}

TEST_F(DevicePlaybackTest, ALoopWithoutASourceGetsOneAsSoonAsOneIsFree) {
    startDevice(2);
    SKIP_WITHOUT_DEVICE();
    AudioSource& first = addSource("First", "hum", true);
    AudioSource& second = addSource("Second", "hum", true);
    AudioSource& music = addSource("Music", "hum", true);
    // Three loops compete for two sources. Unlike a one-shot, a playing loop is not robbed of its
    // source, so the third stays unheard and the shortage is logged.
    first.Play();
    second.Play();
    music.Play();
    EXPECT_EQ(audio().voices().audibleCount(), 2);
    EXPECT_EQ(linesContaining("sources are in use"), 1);
    frames(20);
    EXPECT_TRUE(music.isPlaying()) << "it plays on its clock meanwhile";
    first.Stop();
    // The freed source is handed on during a frame, so one must run before the count is back at
    // two.
    frames(1);
    EXPECT_EQ(audio().voices().audibleCount(), 2);
    second.Stop();
    music.Stop();
    frames(1);
    EXPECT_EQ(audio().voices().audibleCount(), 0);
    first.Play();
    second.Play();
    music.Play();
    EXPECT_EQ(linesContaining("sources are in use"), 1) << "a shortage is reported once";
}

// In a window a long loop is rendered on a worker: the scene that names it does not wait, its voice
// keeps time silently meanwhile and is heard from where it has got to once the clip is uploaded.
TEST_F(DevicePlaybackTest, ALongLoopRenderedInTheBackgroundIsHeardOnceItArrivesFromWhereItsClockIs) {
    AudioOptions options;
    options.openDeviceWhenHeadless = true;
    options.renderLoopsInBackground = true;
    startAudio(options);
    SKIP_WITHOUT_DEVICE();
    constexpr double kSeconds = 6.0;
    audio().sounds().add("drone", {[](int) { return synth::testing::sine(55.0, kSeconds); }, -3.0, true});
    // The length is given in samples, here six seconds' worth, so the clip can tell its duration
    // before anything has been rendered.
    audio().sounds().setKnownLength("drone", static_cast<size_t>(kSeconds * synth::SoundRecipe::kSampleRate));
    AudioSource& music = addSource("Music", "drone", true);
    EXPECT_DOUBLE_EQ(music.clip().seconds(), kSeconds) << "the length comes from the catalogue";
    EXPECT_EQ(music.clip().deviceBuffer(), 0u) << "not rendered while the scene is named";
    AudioSource& beep = addSource("Beep", "beep");
    EXPECT_NE(beep.clip().deviceBuffer(), 0u) << "a short sound is ready at once";
    music.Play();
    EXPECT_EQ(audio().voices().audibleCount(), 0);
    int waited = 0;
    // The worker needs real time while the voice's clock needs frames, so each round gives both.
    // The limit of 2000 rounds of at least 5 ms allows ten seconds or more before the test gives
    // up.
    for (; waited < 2000 && audio().voices().audibleCount() == 0; ++waited) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(audio().voices().audibleCount(), 1) << "the loop never arrived";
    EXPECT_NE(music.clip().deviceBuffer(), 0u);
    EXPECT_TRUE(music.isPlaying());
    // One frame ran per round, so the clock should read waited / 60, wrapped at the loop's length:
    // after 400 rounds, 6.67 s becomes 0.67 s. A voice that started from zero on arrival would
    // fail here. The tolerance is three frames.
    EXPECT_NEAR(music.time(), std::fmod(waited / 60.0, kSeconds), 0.05) << "it went on counting meanwhile";
}

}  // namespace
}  // namespace hr::testing
