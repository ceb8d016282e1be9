// Clips in data: names checked against the sound catalogue, one cache entry per name, freed by the
// engine's reclaim step once nothing holds them.

#include "tests/audio/audio_test_support.h"

namespace hr::testing {
namespace {

// One value read into a clip field. A null clipName means the value must be refused, while an
// empty one means it is accepted as no clip, so the two must not be swapped. The messageParts are
// looked at for refused values alone.
struct CodecCase {
    const char* label;
    Value data;
    const char* clipName;  // nullptr: refused
    std::vector<std::string> messageParts;
};

TEST_F(AudioTest, ClipFieldsTakeCatalogueNamesAndRefuseAnythingElse) {
    startAudio();
    const CodecCase cases[] = {
        {"a catalogue name", "chime", "chime", {}},
        {"null is no clip", nullptr, "", {}},
        {"unknown name", "chimes", nullptr, {"unknown sound clip 'chimes'", "hum", "tune"}},
        {"a number", 7, nullptr, {"expected a sound clip name, got"}},
    };
    for (const CodecCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Each row starts from a field that already holds honk, so a value that was taken shows as
        // a change and a refused one as none.
        AudioClip clip = audio().clip("honk");
        // This tests the pointer, not the text: the row for null has the name "" and so takes this
        // branch.
        if (c.clipName) {
            FieldCodec<AudioClip>::fromValue(clip, c.data, engine->resolver());
            EXPECT_EQ(clip.name(), c.clipName);
            // Null has to come back as null and not as an empty string.
            EXPECT_EQ(FieldCodec<AudioClip>::toValue(clip), c.data) << "written back as it was read";
            continue;
        }
        // ADD_FAILURE records the failure and lets the test go on, so after a wrongly accepted
        // value the name check below still runs.
        try {
            FieldCodec<AudioClip>::fromValue(clip, c.data, engine->resolver());
            ADD_FAILURE() << "accepted";
        } catch (const ValueError& e) {
            // The parts are searched for one by one, so their order does not matter. For an
            // unknown name they include hum and tune: the message also names sounds that do exist.
            for (const std::string& part : c.messageParts)
                EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
        EXPECT_EQ(clip.name(), "honk") << "a refused value leaves the field as it was";
    }
}

TEST_F(AudioTest, ASceneNamingAnUnknownClipIsRefusedWithTheField) {
    assets.write("scenes/b.json", R"({"objects": [{"name": "Horn", "components": [
        {"type": "AudioSource", "clip": "honk_9"}]}]})");
    startAudio();
    load("A");
    // Asking for the scene succeeds even though its data is bad. The refusal shows after the next
    // frame: A is still the active scene and the reason is in lastSceneError.
    EXPECT_TRUE(engine->loadScene("B"));
    frames(1);
    EXPECT_EQ(engine->activeScene().name(), "A");
    EXPECT_NE(engine->lastSceneError().find("clip"), std::string::npos) << engine->lastSceneError();
    EXPECT_NE(engine->lastSceneError().find("honk_9"), std::string::npos) << engine->lastSceneError();
}

TEST_F(AudioTest, ClipDataNeedsTheAudioSystem) {
    // start() is used here instead of startAudio(), so the engine runs without the audio system.
    // The name chime is one that the codec accepts when that system is there.
    start();
    AudioClip clip;
    try {
        FieldCodec<AudioClip>::fromValue(clip, "chime", engine->resolver());
        ADD_FAILURE() << "accepted";
    } catch (const ValueError& e) {
        EXPECT_NE(std::string(e.what()).find("needs the audio system"), std::string::npos) << e.what();
    }
}

TEST_F(AudioTest, ClipLengthsAreTheCataloguesAndOneEntryServesEveryHandleOfAName) {
    startAudio();
    AudioClip first = audio().clip("beep");
    AudioClip second = audio().clip("beep");
    EXPECT_TRUE(first == second);
    EXPECT_EQ(audio().cachedClipCount(), 1);
    // The expected length is measured on a beep made afresh from the catalogue, so the test holds
    // no number that would go stale when the sound is changed.
    EXPECT_DOUBLE_EQ(first.seconds(), audio().sounds().make("beep").seconds());
}

// A handle kept past the audio system still knows its length, from the recipe it was made with.
TEST_F(AudioTest, AClipOutlivesTheAudioSystemWithItsLength) {
    startAudio();
    AudioClip tune = audio().clip("tune");
    // This is asked before seconds() is called, because the point is that making the handle alone
    // does not work out the length.
    EXPECT_FALSE(tune.lengthKnown()) << "a silent run renders nothing it does not need";
    engine.reset();
    EXPECT_EQ(tune.name(), "tune");
    EXPECT_NEAR(tune.seconds(), 2.0, 1e-3);
    EXPECT_EQ(tune.deviceBuffer(), 0u);
}

// A silent run needs a one-shot's length only to know when it ends: a length the catalogue knows is
// taken as it is, and the clip is never made.
TEST_F(AudioTest, ASilentRunTakesAKnownLengthWithoutRenderingTheClip) {
    startAudio();
    int renders = 0;
    // The recipe counts its own calls. It holds renders by reference, so the counter has to stay
    // alive as long as the recipe can be called.
    audio().sounds().add("thud", {[&renders](int) {
                                      ++renders;
                                      return synth::testing::sine(90.0, 0.5);
                                  },
                                  -3.0, false});
    // The length is given in samples: 22050 of them are the 0.5 seconds expected below, at 44100 a
    // second. The sound must be added first, as an unknown name throws.
    audio().sounds().setKnownLength("thud", 22050);
    AudioSource& source = addSource("Crate", "thud");
    source.Play();
    EXPECT_TRUE(audio().clip("thud").lengthKnown());
    EXPECT_DOUBLE_EQ(audio().clip("thud").seconds(), 0.5);
    // At 60 frames a second, 29 frames are 0.483 seconds, just short of the end, and two more make
    // 0.517, just past it. Frame 30 falls on the end itself and is left out, so rounding cannot
    // decide the result.
    frames(29);
    EXPECT_TRUE(source.isPlaying());
    frames(2);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(renders, 0);
    EXPECT_THROW(audio().sounds().setKnownLength("no_such_sound", 10), synth::UnknownSound);
}

TEST_F(AudioTest, ReclaimingMemoryFreesTheClipsNothingHolds) {
    startAudio();
    AudioSource& engineSound = addSource("Car", "hum", true);
    engineSound.Play();
    {
        // The block ends this handle's life before the second reclaim. Were it still alive there,
        // toot would stay in the cache and the last count would not be 0.
        AudioClip held = audio().clip("toot");
        engineSound.PlayOneShot(audio().clip("chime"));
        auto reclaim = engine->reclaimMemory();
        // Reclaiming is asked for first and carried out while frames run, so the counts are read
        // after two frames. The chime must still be sounding by then to count as held.
        frames(2);
        ASSERT_TRUE(reclaim->done);
        EXPECT_EQ(audio().cachedClipCount(), 3) << "the source, the one-shot and the handle hold theirs";
    }
    engineSound.Stop();
    // Stopping alone is not enough to free hum, since the source holds its clip whether it plays
    // or not. The empty clip lets go of it.
    engineSound.setClip({});
    engine->reclaimMemory();
    frames(2);
    EXPECT_EQ(audio().cachedClipCount(), 0);
}

}  // namespace
}  // namespace hr::testing
