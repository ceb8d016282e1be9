// Timed sequences and delayed calls: when they resume under different time scales, that chains of
// waits keep their spacing, and that they end with their owner.

#include <limits>

#include "tests/engine/engine_fixture.h"
#include "tests/engine/ticker.h"

namespace hr::testing {
namespace {

// Records the frame on which each step of a routine ran.
class Sequencer final : public Component {
    HR_COMPONENT(Sequencer)
  public:
    std::vector<uint64_t> marks;
    int calls = 0;
    static inline int allMarks = 0;  // outlives the component, for tests that destroy it
    // Adds to all three records at once. It is registered as an operation below, which is what
    // lets invoke find it by the text "Mark".
    void Mark() {
        ++allMarks;
        ++calls;
        marks.push_back(time().frameCount());
    }
    static void describe(TypeBuilder<Sequencer>& type) { type.HR_OPERATION(Mark); }

    // Each wait begins only when the previous one has resumed the routine, so a late resume could
    // add up over the count.
    Routine waitsInGameTime(int count, double seconds) {
        for (int i = 0; i < count; ++i) {
            co_await wait(seconds);
            Mark();
        }
    }
    Routine waitsInRealTime(double seconds) {
        co_await waitRealtime(seconds);
        Mark();
    }
    // Goes through three kinds of wait in turn. The last condition reads calls, which a test can
    // raise from outside to let the routine go on.
    Routine frameWaits() {
        co_await nextFrame();
        Mark();
        co_await endOfFrame();
        Mark();
        co_await until([this] { return calls >= 5; });
        Mark();
    }
    Routine throws() {
        co_await nextFrame();
        throw std::runtime_error("routine failure");
    }
    Routine waitsForever() {
        while (true) {
            co_await nextFrame();
            Mark();
        }
    }
};

class RoutineTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        start();
        engine->types().add<Sequencer>();
        auto& o = engine->createObject("S");
        sequencer = &o.addComponent<Sequencer>();
        object = &o;
        frames(1);  // frame 1: the component starts
    }
    // Plain pointers, which dangle once a test destroys the object and runs the frame; after that
    // only the static allMarks may be read.
    Sequencer* sequencer = nullptr;
    GameObject* object = nullptr;
};

struct TimeScaleCase {
    float timeScale;
    // Frame (counted from the frame the wait began) on which a 1 s game-time wait ends; 0 = never.
    uint64_t gameWaitEnds;
};

void PrintTo(const TimeScaleCase& c, std::ostream* out) {
    *out << "time scale " << c.timeScale;
}

class RoutineTimeScale : public RoutineTest, public ::testing::WithParamInterface<TimeScaleCase> {};

TEST_P(RoutineTimeScale, GameTimeWaitsFollowTheScaleAndRealTimeWaitsDoNot) {
    engine->time().setTimeScale(GetParam().timeScale);
    uint64_t begin = engine->time().frameCount();
    sequencer->startRoutine(sequencer->waitsInGameTime(1, 1.0));
    sequencer->startRoutine(sequencer->waitsInRealTime(1.0));
    sequencer->invoke("Mark", 1.0f);
    // Five seconds of real time, well past the latest expected end at frame 120, so a wait that
    // should never end has time to show itself if it does.
    frames(300);
    std::vector<uint64_t> relative;
    for (uint64_t m : sequencer->marks)
        relative.push_back(m - begin);
    // All three sources write to the same marks, so the test compares sorted frame numbers and not
    // which source wrote each. At scale 0.5, 1 s of game time takes 120 frames, giving 60, 120,
    // 120.
    std::sort(relative.begin(), relative.end());
    std::vector<uint64_t> expected = {60};  // the real-time wait
    if (GetParam().gameWaitEnds) {
        expected.push_back(GetParam().gameWaitEnds);  // the game-time wait
        expected.push_back(GetParam().gameWaitEnds);  // the delayed call
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(relative, expected);
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimeScale,
                         ::testing::Values(TimeScaleCase{1.0f, 60}, TimeScaleCase{0.5f, 120},
                                           TimeScaleCase{0.0f, 0}),
                         [](const auto& info) {
                             // Test names may not contain a decimal point, so 0.5 becomes Scale50.
                             return "Scale" + std::to_string(static_cast<int>(info.param.timeScale * 100));
                         });

TEST_F(RoutineTest, ChainedWaitsDoNotDrift) {
    uint64_t begin = engine->time().frameCount();
    // 0.1 s is 6 frames; ten of them in a row must end on frame 60 exactly, not later.
    sequencer->startRoutine(sequencer->waitsInGameTime(10, 0.1));
    // Ten frames more than needed: a slip of one frame per wait would end the chain on frame 70,
    // and it would still be recorded.
    frames(70);
    ASSERT_EQ(sequencer->marks.size(), 10u);
    EXPECT_EQ(sequencer->marks.back() - begin, 60u);
    EXPECT_EQ(sequencer->marks.front() - begin, 6u);
}

// Tuning fields are floats: 0.15f and 0.8f lie a little above the decimals they stand for, yet a wait
// or a delay of that many seconds ends on the frame the decimal gives.
TEST_F(RoutineTest, WaitsAndDelaysFromFloatFieldsEndOnTheirFrame) {
    uint64_t begin = engine->time().frameCount();
    sequencer->startRoutine(sequencer->waitsInGameTime(1, 0.15f));
    sequencer->invoke("Mark", 0.8f);
    frames(60);
    // 0.15 s is 9 frames and 0.8 s is 48. Rounding the small float excess up to a whole frame
    // would give 10 and 49.
    EXPECT_EQ(sequencer->marks, (std::vector<uint64_t>{begin + 9, begin + 48}));
}

TEST_F(RoutineTest, PausingDelaysByExactlyThePausedTime) {
    uint64_t begin = engine->time().frameCount();
    sequencer->startRoutine(sequencer->waitsInGameTime(1, 1.0));
    frames(30);
    engine->time().setTimeScale(0.0f);
    frames(45);
    engine->time().setTimeScale(1.0f);
    frames(60);
    ASSERT_EQ(sequencer->marks.size(), 1u);
    // 30 frames pass before the pause and 45 during it, leaving 30 of the 60 still to wait: 30 +
    // 45 + 30 = 105.
    EXPECT_EQ(sequencer->marks[0] - begin, 105u);
}

TEST_F(RoutineTest, FrameWaitsResumeAtTheirPointsOfTheFrame) {
    uint64_t begin = engine->time().frameCount();
    sequencer->startRoutine(sequencer->frameWaits());
    frames(1);
    EXPECT_EQ(sequencer->marks, (std::vector<uint64_t>{begin + 1, begin + 1})) << "next frame, then its end";
    frames(3);
    EXPECT_EQ(sequencer->calls, 2) << "the condition does not hold yet";
    // Satisfies the condition from outside. The next frame is the fifth since begin, and the
    // routine's own Mark then takes calls from 5 to 6.
    sequencer->calls = 5;
    engine->time().setTimeScale(0.0f);  // frame waits do not depend on game time
    frames(1);
    EXPECT_EQ(sequencer->calls, 6);
    EXPECT_EQ(sequencer->marks.back(), begin + 5);
}

TEST_F(RoutineTest, RoutinesAndDelayedCallsEndWithTheirObject) {
    auto handle = sequencer->startRoutine(sequencer->waitsForever());
    // Due after 30 frames, so it is still pending when the object is destroyed after five; the 60
    // frames at the end run past its time.
    sequencer->invoke("Mark", 0.5f);
    frames(5);
    EXPECT_TRUE(handle.running());
    int before = Sequencer::allMarks;
    engine->destroy(*object);
    // The routine would resume in this frame; its object is going, so it must not.
    frames(1);
    EXPECT_EQ(Sequencer::allMarks, before);
    EXPECT_FALSE(handle.running());
    // The routine must also leave the scheduler, not merely stop marking.
    EXPECT_EQ(engine->routines().waitingCount(), 0u);
    frames(60);
    EXPECT_EQ(Sequencer::allMarks, before) << "the delayed call died with its object";
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnded) {
    engine->log().takeRecentLines();
    // The text given here is the routine's name in the log, where it appears after the component's
    // type as Sequencer.throws.
    auto handle = sequencer->startRoutine(sequencer->throws(), "throws");
    frames(2);
    EXPECT_FALSE(handle.running());
    auto lines = engine->log().takeRecentLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("routine failure"), std::string::npos);
    EXPECT_NE(lines[0].find("Sequencer.throws"), std::string::npos);
}

TEST_F(RoutineTest, StoppedRoutinesAndCancelledCallsDoNotRun) {
    auto handle = sequencer->startRoutine(sequencer->waitsForever());
    sequencer->invoke("Mark", 0.1f);
    handle.stop();
    sequencer->cancelInvoke("Mark");
    EXPECT_FALSE(sequencer->isInvoking("Mark"));
    // The call would have been due after 6 frames and the routine on the first, so 30 frames would
    // reveal either.
    frames(30);
    EXPECT_TRUE(sequencer->marks.empty());
}

TEST_F(RoutineTest, DelayedCallOfAnUnknownOperationIsRefusedWhenScheduled) {
    engine->log().takeRecentLines();
    EXPECT_FALSE(sequencer->invoke("NoSuchOperation", 1.0f));
    auto lines = engine->log().takeRecentLines();
    ASSERT_EQ(lines.size(), 1u) << "the refusal is logged at once, not when the call would fall due";
    EXPECT_NE(lines[0].find("Sequencer on /S has no operation NoSuchOperation"), std::string::npos)
        << lines[0];
    EXPECT_FALSE(sequencer->isInvoking("NoSuchOperation"));
    // Runs past frame 60, when the refused call would have been due, to show that nothing more is
    // logged.
    frames(90);
    EXPECT_TRUE(engine->log().takeRecentLines().empty());
    EXPECT_TRUE(sequencer->invoke("Mark", 0.0f));
}

TEST_F(RoutineTest, PhysicsStepsFollowGameTime) {
    engine->types().add<Ticker>();
    auto& ticker = engine->createObject("T").addComponent<Ticker>();
    ticker.tickInterval = 0;
    frames(1);
    int stepsAtStart = ticker.physicsSteps;
    frames(60);
    EXPECT_EQ(ticker.physicsSteps - stepsAtStart, 60);
    engine->time().setTimeScale(0.5f);
    frames(60);
    // 60 steps at full speed and 60 × 0.5 = 30 at half speed make 90.
    EXPECT_EQ(ticker.physicsSteps - stepsAtStart, 90) << "every other frame at half speed";
    engine->time().setTimeScale(0.0f);
    frames(60);
    EXPECT_EQ(ticker.physicsSteps - stepsAtStart, 90);
    // One starting frame and three runs of 60 make 181: the frame hook also runs at half speed and
    // while game time stands still.
    EXPECT_EQ(ticker.frames, 181);
}

TEST_F(RoutineTest, AHugeTimeScaleIsBoundedAndTakesAtMostTheCappedStepsAFrame) {
    engine->types().add<Ticker>();
    auto& ticker = engine->createObject("T").addComponent<Ticker>();
    ticker.tickInterval = 0;
    frames(1);
    engine->log().takeRecentLines();
    for (float scale : {1e9f, 1e30f, std::numeric_limits<float>::infinity()}) {
        engine->time().setTimeScale(scale);
        EXPECT_EQ(engine->time().timeScale(), Time::kMaxTimeScale);
        int before = ticker.physicsSteps;
        frames(3);
        // At the bounded scale every frame reaches the step limit, so three frames take exactly
        // three times that limit.
        EXPECT_EQ(ticker.physicsSteps - before, 3 * Time::kMaxStepsPerFrame) << scale;
    }
    EXPECT_EQ(engine->log().takeRecentLines().size(), 3u) << "each bounded scale is said";
    engine->time().setTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(engine->time().timeScale(), Time::kMaxTimeScale) << "not a number: refused";
    engine->time().setTimeScale(1.0f);
    int before = ticker.physicsSteps;
    frames(60);
    // Steps beyond the limit are dropped, not saved up; otherwise these 60 frames would take more
    // than one step each.
    EXPECT_EQ(ticker.physicsSteps - before, 60) << "back in step at once, nothing owed from the stall";
}

}  // namespace
}  // namespace hr::testing
