#include "platform/audio/synth/envelope.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/synth/signal.h"

namespace hr::synth {
namespace {

constexpr int kRate = 44100;

const Envelope kEnvelope({.attack = 0.1, .decay = 0.2, .sustain = 0.5f, .release = 0.3});

struct LevelCase {
    double t;
    float level;
};

TEST(EnvelopeTest, EachStageTakesExactlyItsTime) {
    constexpr double kHeld = 1.0;
    const LevelCase cases[] = {
        {0.0, 0.0f},                // silent at the key press
        {0.05, 0.5f},               // half way up the linear attack
        {0.1, 1.0f},                // full level at the end of the attack
        {0.3, 0.5f},                // the decay lands on the sustain level on time
        {0.6, 0.5f},  {1.0, 0.5f},  // sustain until the key is let go
        {1.3, 0.0f},                // silent when the release is over
        {2.0, 0.0f},
    };
    for (const LevelCase& c : cases)
        EXPECT_NEAR(kEnvelope.at(c.t, kHeld), c.level, 1e-5) << "at " << c.t;
    EXPECT_DOUBLE_EQ(kEnvelope.length(kHeld), 1.3);
}

TEST(EnvelopeTest, DecayAndReleaseFadeFasterAtFirstLikeANaturalDecay) {
    // Half way through the decay an exponential fade has done more than half its drop.
    EXPECT_LT(kEnvelope.at(0.2, 1.0), 0.75f);
    EXPECT_GT(kEnvelope.at(0.2, 1.0), 0.5f);
    EXPECT_LT(kEnvelope.at(1.15, 1.0), 0.25f);
    EXPECT_GT(kEnvelope.at(1.15, 1.0), 0.0f);
}

TEST(EnvelopeTest, KeyLetGoDuringTheAttackReleasesFromWhereItWas) {
    // A quarter of the way up the attack, well away from the sustain level.
    constexpr double kHeld = 0.025;
    EXPECT_NEAR(kEnvelope.at(kHeld - 1e-6, kHeld), 0.25f, 1e-4);
    EXPECT_NEAR(kEnvelope.at(kHeld + 1e-6, kHeld), 0.25f, 1e-4);
    EXPECT_LT(kEnvelope.at(kHeld + 0.1, kHeld), 0.25f);
    EXPECT_FLOAT_EQ(kEnvelope.at(kHeld + 0.3, kHeld), 0.0f);
}

TEST(EnvelopeTest, ZeroAttackStartsAtFullLevel) {
    const Envelope hit({.attack = 0.0, .decay = 0.1, .sustain = 0.0f, .release = 0.05});
    EXPECT_FLOAT_EQ(hit.at(0.0, 1.0), 1.0f);
}

TEST(EnvelopeTest, RenderFollowsTheCurveSampleBySample) {
    // Held past the sustain, released during the decay, and released during the attack.
    for (double held : {0.8, 0.17, 0.03}) {
        const Signal rendered = kEnvelope.render(held, kRate);
        EXPECT_EQ(rendered.size(), static_cast<size_t>(std::lround(kEnvelope.length(held) * kRate)));
        double worst = 0.0;
        for (size_t i = 0; i < rendered.size(); ++i) {
            const double expected = kEnvelope.at(static_cast<double>(i) / kRate, held);
            worst = std::max(worst, std::abs(rendered[i] - expected));
        }
        EXPECT_LT(worst, 1e-4) << "held " << held;
        EXPECT_LT(rendered[rendered.size() - 1], 1e-3f);
    }
}

}  // namespace
}  // namespace hr::synth
