// Clips in data: names checked against the synthesizer, one cache entry per name, freed by the
// engine's reclaim step once nothing holds them.

#include "platform/audio/synth/synthesizer.h"
#include "tests/audio/audio_test_support.h"

namespace hr::testing {
namespace {

struct CodecCase {
    const char* label;
    Value data;
    const char* clipName;  // nullptr: refused
    std::vector<std::string> messageParts;
};

TEST_F(AudioTest, ClipFieldsTakeCatalogueNamesAndRefuseAnythingElse) {
    startAudio();
    const CodecCase cases[] = {
        {"a catalogue name", "coin", "coin", {}},
        {"null is no clip", nullptr, "", {}},
        {"unknown name", "coins", nullptr, {"unknown sound clip 'coins'", "engine_loop", "music_race"}},
        {"a number", 7, nullptr, {"expected a sound clip name, got"}},
    };
    for (const CodecCase& c : cases) {
        SCOPED_TRACE(c.label);
        AudioClip clip = audio().clip("horn_1");
        if (c.clipName) {
            FieldCodec<AudioClip>::fromValue(clip, c.data, engine->resolver());
            EXPECT_EQ(clip.name(), c.clipName);
            EXPECT_EQ(FieldCodec<AudioClip>::toValue(clip), c.data) << "written back as it was read";
            continue;
        }
        try {
            FieldCodec<AudioClip>::fromValue(clip, c.data, engine->resolver());
            ADD_FAILURE() << "accepted";
        } catch (const ValueError& e) {
            for (const std::string& part : c.messageParts)
                EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
        EXPECT_EQ(clip.name(), "horn_1") << "a refused value leaves the field as it was";
    }
}

TEST_F(AudioTest, ASceneNamingAnUnknownClipIsRefusedWithTheField) {
    assets.write("scenes/b.json", R"({"objects": [{"name": "Horn", "components": [
        {"type": "AudioSource", "clip": "horn_9"}]}]})");
    startAudio();
    load("A");
    EXPECT_TRUE(engine->loadScene("B"));
    frames(1);
    EXPECT_EQ(engine->activeScene().name(), "A");
    EXPECT_NE(engine->lastSceneError().find("clip"), std::string::npos) << engine->lastSceneError();
    EXPECT_NE(engine->lastSceneError().find("horn_9"), std::string::npos) << engine->lastSceneError();
}

TEST_F(AudioTest, ClipDataNeedsTheAudioSystem) {
    start();
    AudioClip clip;
    try {
        FieldCodec<AudioClip>::fromValue(clip, "coin", engine->resolver());
        ADD_FAILURE() << "accepted";
    } catch (const ValueError& e) {
        EXPECT_NE(std::string(e.what()).find("needs the audio system"), std::string::npos) << e.what();
    }
}

TEST_F(AudioTest, ClipLengthsAreTheSynthesizersAndOneEntryServesEveryHandleOfAName) {
    startAudio();
    AudioClip first = audio().clip("countdown_go");
    AudioClip second = audio().clip("countdown_go");
    EXPECT_TRUE(first == second);
    EXPECT_EQ(audio().cachedClipCount(), 1);
    EXPECT_DOUBLE_EQ(first.seconds(), synth::Synthesizer::make("countdown_go").seconds());
}

TEST_F(AudioTest, ReclaimingMemoryFreesTheClipsNothingHolds) {
    startAudio();
    AudioSource& engineSound = addSource("Car", "engine_loop", true);
    engineSound.Play();
    {
        AudioClip held = audio().clip("horn_2");
        engineSound.PlayOneShot(audio().clip("coin"));
        auto reclaim = engine->reclaimMemory();
        frames(2);
        ASSERT_TRUE(reclaim->done);
        EXPECT_EQ(audio().cachedClipCount(), 3) << "the source, the one-shot and the handle hold theirs";
    }
    engineSound.Stop();
    engineSound.setClip({});
    engine->reclaimMemory();
    frames(2);
    EXPECT_EQ(audio().cachedClipCount(), 0);
}

}  // namespace
}  // namespace hr::testing
