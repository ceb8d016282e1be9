// Playback through a real OpenAL device (the null device, which plays to nowhere): voices borrow
// device sources, share them when there are few, and keep the same clocks as silent ones.

#include "tests/audio/audio_test_support.h"

namespace hr::testing {
namespace {

class DevicePlaybackTest : public AudioTest {
  public:
    void startDevice(int maxSources = 32) {
        AudioOptions options;
        options.openDeviceWhenHeadless = true;
        options.maxDeviceSources = maxSources;
        startAudio(options);
    }
    bool noDevice() { return audio().silent(); }
};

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
    for (int step = 0; step < 10; ++step) {
        engineSound.setPitch(1.0f + step * 0.1f);
        frames(1);
    }
    EXPECT_TRUE(engineSound.isPlaying());
    engineSound.Pause();
    EXPECT_EQ(audio().voices().audibleCount(), 2) << "a paused voice keeps its source";
    engineSound.Stop();
    EXPECT_EQ(audio().voices().audibleCount(), 1);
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
    first.Play();
    second.Play();
    music.Play();
    EXPECT_EQ(audio().voices().audibleCount(), 2);
    EXPECT_EQ(linesContaining("sources are in use"), 1);
    frames(20);
    EXPECT_TRUE(music.isPlaying()) << "it plays on its clock meanwhile";
    first.Stop();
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

}  // namespace
}  // namespace hr::testing
