// Switching sources off and on, the volume buses, and the console's view of a source.

#include <sstream>

#include "platform/engine/console.h"
#include "tests/audio/audio_test_support.h"

namespace hr::testing {
namespace {

// The length of one frame in seconds. Playing time in these tests moves with the frames that are
// run, not with the clock on the wall, so it can be checked to a millionth of a second.
constexpr double kFrame = 1.0 / 60.0;

// A way of switching a source off and on. The plain function pointer takes lambdas that capture
// nothing.
struct Switch {
    const char* label;
    void (*set)(AudioSource&, bool on);
};

// Both ways have to act alike on the sound, so the test below runs in full for each. A further way
// of switching needs just a row here.
const Switch kSwitches[] = {
    {"the component", [](AudioSource& s, bool on) { s.setEnabled(on); }},
    {"its object", [](AudioSource& s, bool on) { s.gameObject().setActive(on); }},
};

// The pause menu turns the car's engine sound off and on again.
TEST_F(AudioTest, SwitchingASourceOffStopsItAndOnAgainResumesALoopWhereItWas) {
    for (const Switch& turn : kSwitches) {
        SCOPED_TRACE(turn.label);
        startAudio();
        AudioSource& engineSound = addSource("Car", "hum", true);
        engineSound.Play();
        frames(30);
        // The position has to be read before the switch, because a source that is off reports 0.
        float playedTo = engineSound.time();
        turn.set(engineSound, false);
        EXPECT_FALSE(engineSound.isPlaying());
        EXPECT_EQ(engineSound.time(), 0.0f);
        // These frames pass while the source is off and must not move the loop on: it resumes at
        // playedTo, not 30 frames later.
        frames(30);
        turn.set(engineSound, true);
        EXPECT_TRUE(engineSound.isPlaying());
        EXPECT_FLOAT_EQ(engineSound.time(), playedTo);
        frames(1);
        // One frame later the loop has moved by one frame, so it really plays again and does not
        // just report its old position.
        EXPECT_NEAR(engineSound.time(), playedTo + kFrame, 1e-6);
    }
}

// Three cases in which switching on must stay silent: a sound that is no loop, a loop that was
// stopped and a loop that was paused. In each one the source was played first, so having been
// played once is not enough to resume.
TEST_F(AudioTest, SwitchingOnAgainResumesNothingButALoopThatWasPlaying) {
    startAudio();
    AudioSource& horn = addSource("Horn", "honk");
    horn.Play();
    horn.setEnabled(false);
    horn.setEnabled(true);
    EXPECT_FALSE(horn.isPlaying()) << "a one-time sound does not come back";

    AudioSource& engineSound = addSource("Car", "hum", true);
    engineSound.Play();
    engineSound.Stop();
    engineSound.setEnabled(false);
    engineSound.setEnabled(true);
    EXPECT_FALSE(engineSound.isPlaying()) << "a stopped loop stays stopped";

    // Play starts the stopped loop again, so the pause acts on a sound that is really playing.
    engineSound.Play();
    engineSound.Pause();
    engineSound.setEnabled(false);
    engineSound.setEnabled(true);
    EXPECT_FALSE(engineSound.isPlaying()) << "a paused loop is not playing";
}

TEST_F(AudioTest, PlayOnAwakePlaysFromTheStartEachTimeTheSourceIsSwitchedOn) {
    startAudio();
    AudioSource& horn = addSource("Horn", "honk");
    // The source is already on when the flag is set, so it takes a switch off and on for the flag
    // to act.
    horn.playOnAwake = true;
    horn.setEnabled(false);
    horn.setEnabled(true);
    EXPECT_TRUE(horn.isPlaying());
    // Five frames move the horn away from its start, otherwise the time of 0 below would prove
    // nothing.
    frames(5);
    horn.setEnabled(false);
    horn.setEnabled(true);
    EXPECT_TRUE(horn.isPlaying());
    EXPECT_EQ(horn.time(), 0.0f);
}

TEST_F(AudioTest, PlayOnASwitchedOffSourceIsIgnoredWithAWarning) {
    startAudio();
    AudioSource& horn = addSource("Horn", "honk");
    horn.setEnabled(false);
    horn.Play();
    horn.PlayOneShot(audio().clip("chime"));
    EXPECT_FALSE(horn.isPlaying());
    // One warning for Play and one for PlayOneShot.
    EXPECT_EQ(linesContaining("ignored, the source is disabled"), 2);
    // The ignored Play is dropped, not kept for later: switching the source on does not make up
    // for it.
    horn.setEnabled(true);
    EXPECT_FALSE(horn.isPlaying());
}

// One mix of settings and the volume that must come out: the source's own volume times that of its
// bus, or 0 when the source or the whole output is muted.
struct VolumeCase {
    const char* label;
    AudioBus bus;
    float volume;
    float effects;
    float music;
    bool mute;
    bool masterMute;
    float expected;
};

TEST_F(AudioTest, BusVolumesScaleWhatASourceSets) {
    const VolumeCase cases[] = {
        {"full", AudioBus::Effects, 1.0f, 1.0f, 1.0f, false, false, 1.0f},
        {"effects bus", AudioBus::Effects, 0.8f, 0.5f, 1.0f, false, false, 0.4f},
        {"music bus leaves effects alone", AudioBus::Effects, 0.8f, 1.0f, 0.25f, false, false, 0.8f},
        {"music bus", AudioBus::Music, 0.5f, 1.0f, 0.5f, false, false, 0.25f},
        {"silent bus", AudioBus::Music, 1.0f, 1.0f, 0.0f, false, false, 0.0f},
        {"source muted", AudioBus::Effects, 1.0f, 1.0f, 1.0f, true, false, 0.0f},
        {"master mute", AudioBus::Music, 1.0f, 1.0f, 1.0f, false, true, 0.0f},
    };
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.label);
        startAudio();
        AudioSource& source = addSource("Source", "hum", true);
        source.Play();
        // The settings are changed after Play and read back with no frame in between, so
        // outputVolume has to follow them at once.
        source.setBus(c.bus);
        source.setVolume(c.volume);
        source.setMute(c.mute);
        audio().setBusVolume(AudioBus::Effects, c.effects);
        audio().setBusVolume(AudioBus::Music, c.music);
        audio().setMuted(c.masterMute);
        // For the effects bus row this is 0.8 × 0.5 = 0.4. In the row after it the music bus is at
        // 0.25, yet the result stays 0.8, since the source is on the other bus.
        EXPECT_FLOAT_EQ(source.outputVolume(), c.expected);
        EXPECT_FLOAT_EQ(source.volume(), c.volume) << "the bus never rewrites the source's own volume";
    }
}

// Values out of range are pulled to the nearest end and not refused: a volume of 1.5 becomes 1,
// and a pitch of -2 becomes 0. The console is stricter and turns down a bus volume of 3, as the
// test below shows.
TEST_F(AudioTest, VolumePitchAndBusVolumesStayInTheirRanges) {
    startAudio();
    AudioSource& source = addSource("Source", "hum", true);
    source.setVolume(1.5f);
    EXPECT_EQ(source.volume(), 1.0f);
    source.setVolume(-1.0f);
    EXPECT_EQ(source.volume(), 0.0f);
    source.setPitch(10.0f);
    EXPECT_EQ(source.pitch(), AudioSource::kMaxPitch);
    source.setPitch(-2.0f);
    EXPECT_EQ(source.pitch(), 0.0f);
    audio().setBusVolume(AudioBus::Music, 4.0f);
    EXPECT_EQ(audio().busVolume(AudioBus::Music), 1.0f);
}

// The console reaches sources as AudioSource.isPlaying, .volume and .pitch, and the buses with `audio`.
TEST_F(AudioTest, TheConsoleReadsAndDrivesSourcesAndBuses) {
    startAudio();
    addSource("Car", "hum", true);
    std::ostringstream out, errors;
    // The console runs frames through the function it is given, so a frames line in the script
    // moves this fixture's engine.
    Console console(
        *engine, [this] { frames(1); }, out, errors);
    AudioModule().addCommands(console);
    // Six frames at pitch 2 play 6 × 2 / 60 = 0.2 seconds of sound, hence the bound of 0.19. The
    // output volume is 0.5 for the source times 0.5 for the effects bus, 0.25, which also shows
    // that a new source is on that bus.
    const char* script =
        "expect /Car:AudioSource.isPlaying == false\n"
        "call /Car:AudioSource.Play\n"
        "expect /Car:AudioSource.isPlaying == true\n"
        "set /Car:AudioSource.pitch 2\n"
        "frames 6\n"
        "expect /Car:AudioSource.pitch == 2\n"
        "expect /Car:AudioSource.time > 0.19\n"
        "set /Car:AudioSource.volume 0.5\n"
        "audio effects 0.5\n"
        "expect /Car:AudioSource.outputVolume == 0.25\n"
        "call /Car:AudioSource.PlayOneShot \"chime\"\n"
        "call /Car:AudioSource.Stop\n"
        "expect /Car:AudioSource.isPlaying == false\n"
        "audio\n";
    std::istringstream lines(script);
    EXPECT_EQ(console.runScript(lines), 0) << errors.str();
    // Just the last line prints, as the other commands are silent when they succeed. There are no
    // voices because Stop also ended the chime, but both clips, hum and chime, are still cached:
    // nothing has reclaimed memory.
    EXPECT_EQ(out.str(),
              "{\"audio\":{\"silent\":true,\"device\":\"\",\"effects\":0.5,\"music\":1,\"muted\":false,"
              "\"voices\":0,\"audible\":0,\"clips\":2}}\n");

    struct BadLine {
        const char* line;
        const char* message;
    };
    for (const BadLine& bad :
         {BadLine{"audio music 3", "from 0 to 1"}, BadLine{"audio muted 1", "true or false"},
          BadLine{"audio loudness 1", "unknown audio setting"},
          BadLine{"call /Car:AudioSource.PlayOneShot \"hoot\"", "unknown sound clip 'hoot'"}}) {
        SCOPED_TRACE(bad.line);
        // The stream gathers everything written to it, so it is emptied for each line. Otherwise a
        // message left from an earlier line could satisfy the search below.
        errors.str("");
        EXPECT_EQ(console.runLine(bad.line), 2);
        EXPECT_NE(errors.str().find(bad.message), std::string::npos) << errors.str();
    }
}

}  // namespace
}  // namespace hr::testing
