// Tweens run in game time: a time scale of 0 holds them; loops run back and forth; they end with
// their object.

#include "tests/engine/engine_fixture.h"

namespace hr::testing {
namespace {

// Starts the engine and gives each test a fresh object; the pointer is borrowed from the engine.
class TweensTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        start();
        object = &engine->createObject("O");
    }
    GameObject* object = nullptr;
};

TEST_F(TweensTest, MoveLandsOnTheTargetAfterItsDuration) {
    engine->tweens().moveLocalX(*object, 200, 1.0f);
    // At 60 frames a second, 30 frames are half of the one-second duration, so x is near 100 of
    // 200.
    frames(30);
    EXPECT_NEAR(object->transform().localPosition().x, 100, 0.5);
    frames(30);
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, 200);
    EXPECT_EQ(engine->tweens().count(), 0u);
}

TEST_F(TweensTest, TimeScaleZeroHoldsATweenAndHalfSpeedStretchesIt) {
    auto handle = engine->tweens().scaleTo(*object, {0, 0, 0}, 0.5f);
    frames(15);
    float halfway = object->transform().localScale().x;
    EXPECT_NEAR(halfway, 0.5f, 0.01f);
    engine->time().setTimeScale(0.0f);
    frames(120);
    EXPECT_FLOAT_EQ(object->transform().localScale().x, halfway);
    EXPECT_TRUE(handle.running());
    engine->time().setTimeScale(0.5f);
    // 29 frames at half speed add 29/120, about 0.242 of the 0.25 seconds left, so it takes one
    // more frame to end the tween.
    frames(29);
    EXPECT_TRUE(handle.running()) << "15 frames of game time left take 30 at half speed";
    frames(1);
    EXPECT_FALSE(handle.running());
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 0.0f);
}

TEST_F(TweensTest, PulseGrowsAndShrinksForever) {
    object->transform().setLocalScale({1, 1, 1});
    engine->tweens().pulse(*object, {1.1f, 1.1f, 1.1f}, 0.5f);
    frames(30);
    EXPECT_NEAR(object->transform().localScale().x, 1.1f, 1e-4);
    frames(30);
    EXPECT_NEAR(object->transform().localScale().x, 1.0f, 1e-4);
    // 15 frames are half of the next 0.5-second swing up, hence 1.05, midway between 1 and 1.1.
    frames(15);
    EXPECT_NEAR(object->transform().localScale().x, 1.05f, 1e-3);
    EXPECT_EQ(engine->tweens().count(), 1u);
}

TEST_F(TweensTest, ZeroLengthTweenLandsAtOnceAndTweensEndWithTheirObject) {
    // A zero duration takes effect inside the call: the position is checked before a frame has
    // run.
    engine->tweens().moveLocalX(*object, -200, 0.0f);
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, -200);
    // Three frames are far short of five seconds, so the tween can't have ended by running out;
    // destroying its object ended it.
    auto handle = engine->tweens().moveLocalX(*object, 0, 5.0f);
    frames(1);
    engine->destroy(*object);
    frames(2);
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(engine->tweens().count(), 0u);
}

TEST_F(TweensTest, EasesStartAtZeroAndEndAtOne) {
    for (Ease ease :
         {Ease::Linear, Ease::QuadIn, Ease::QuadOut, Ease::QuadInOut, Ease::CubicIn, Ease::CubicOut,
          Ease::CubicInOut, Ease::SineInOut, Ease::BackOut, Ease::ElasticOut, Ease::BounceOut}) {
        EXPECT_NEAR(applyEase(ease, 0.0f), 0.0f, 1e-4) << static_cast<int>(ease);
        EXPECT_NEAR(applyEase(ease, 1.0f), 1.0f, 1e-4) << static_cast<int>(ease);
    }
}

}  // namespace
}  // namespace hr::testing
