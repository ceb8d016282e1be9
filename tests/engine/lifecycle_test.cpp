// The order in which the engine calls a component's hooks, and what happens when objects are created,
// activated or destroyed while the frame is running.

#include <functional>

#include "platform/engine/tag_lookup.h"
#include "tests/engine/engine_fixture.h"

namespace hr::testing {
namespace {

// Drives objects through frames and compares the order of the hooks they receive with a written
// expectation. Recorder components append "label.hook" entries to one static journal, and can run
// an action from onStart or onFrame to create or destroy objects in the middle of a frame. The
// fixture starts an engine, registers Recorder and empties the journal before each test. Tests
// usually run a first frame, discard its entries and then compare only those that follow the
// change under test.
std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

// Writes every hook it receives to the journal, and runs test-supplied actions from its hooks.
class Recorder final : public Component {
    HR_COMPONENT(Recorder)
  public:
    // Hooks run as soon as a component is added, so the label is chosen before it exists.
    static inline std::string nextLabel = "R";
    // Copies nextLabel at construction, so a later change of nextLabel doesn't rename this
    // component. Data can still replace the label through the field described below, as the Burst
    // template does.
    std::string label = nextLabel;
    std::function<void(Recorder&)> atStart;
    std::function<void(Recorder&)> atFrame;

    static void describe(TypeBuilder<Recorder>& type) { type.HR_FIELD(label); }

  public:
    void note(const char* hook) { journal().push_back(label + "." + hook); }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override {
        // The entry is written before the action runs, so whatever the action causes appears after
        // this hook: F.start comes before G.create.
        note("start");
        if (atStart) atStart(*this);
    }
    void onPhysicsStep() override { note("step"); }
    void onFrame() override {
        note("frame");
        // The action may throw; the frame entry is already in the journal by then.
        if (atFrame) atFrame(*this);
    }
    void onAfterFrame() override { note("after"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};

class LifecycleTest : public EngineTest {
  public:
    // The engine has to exist before Recorder can be registered with its types. The journal is
    // static and outlives each test, so entries from an earlier test are dropped here.
    void SetUp() override {
        EngineTest::SetUp();
        start();
        engine->types().add<Recorder>();
        journal().clear();
    }
    // Sets the shared label first, because addComponent may call onCreate and onEnable before it
    // returns and they would otherwise be noted under the previous label.
    Recorder& recorder(GameObject& object, const std::string& label) {
        Recorder::nextLabel = label;
        return object.addComponent<Recorder>();
    }
    // Returns the entries gathered since the last call and leaves the journal empty, so
    // consecutive calls split the record by frame.
    std::vector<std::string> take() { return std::exchange(journal(), {}); }
};

using Journal = std::vector<std::string>;

// One scenario with the full journal it must leave. The action clears the journal itself when its
// preparation should not count.
struct LifecycleCase {
    const char* name;
    // Builds the situation and drives it; returns the journal to compare.
    std::function<void(LifecycleTest&, Engine&)> drive;
    Journal expected;
};

void PrintTo(const LifecycleCase& c, std::ostream* out) {
    *out << c.name;
}

class LifecycleOrder : public LifecycleTest, public ::testing::WithParamInterface<LifecycleCase> {};

// Compares the whole journal, so an extra hook fails a case just as a missing or misplaced one
// does.
TEST_P(LifecycleOrder, HooksComeInTheExpectedOrder) {
    GetParam().drive(*this, *engine);
    EXPECT_EQ(journal(), GetParam().expected);
}

// Each case names what it drives; the journal holds "label.hook" entries in call order.
INSTANTIATE_TEST_SUITE_P(
    Cases, LifecycleOrder,
    ::testing::Values(
        LifecycleCase{"NewObjectRunsEveryHookOfItsFirstFrame",
                      [](LifecycleTest& t, Engine& e) {
                          auto& o = e.createObject("O");
                          t.recorder(o, "A");
                          t.frames(1);
                      },
                      {"A.create", "A.enable", "A.start", "A.step", "A.frame", "A.after"}},
        LifecycleCase{"InactiveObjectWaitsForActivation",
                      [](LifecycleTest& t, Engine& e) {
                          auto& o = e.createObject("O");
                          // The object is switched off before the component is added; otherwise
                          // create and enable would come at once. The marker pushed later proves
                          // that nothing was noted while it was inactive, not even in a full
                          // frame.
                          o.setActive(false);
                          t.recorder(o, "A");
                          t.frames(1);
                          journal().push_back("--activate");
                          o.setActive(true);
                          t.frames(1);
                      },
                      {"--activate", "A.create", "A.enable", "A.start", "A.step", "A.frame", "A.after"}},
        LifecycleCase{"DisabledComponentIsCreatedButNotStarted",
                      [](LifecycleTest& t, Engine& e) {
                          auto& o = e.createObject("O");
                          // Keeping the object inactive leaves time to disable the component
                          // before any hook runs. Activation then brings only A.create, and the
                          // two frames that follow add nothing until the component is enabled.
                          o.setActive(false);
                          auto& r = t.recorder(o, "A");
                          r.setEnabled(false);
                          o.setActive(true);
                          t.frames(2);
                          journal().push_back("--enable");
                          r.setEnabled(true);
                          t.frames(1);
                      },
                      {"A.create", "--enable", "A.enable", "A.start", "A.step", "A.frame", "A.after"}},
        LifecycleCase{"ReactivationEnablesAgainWithoutASecondStart",
                      [](LifecycleTest& t, Engine& e) {
                          auto& o = e.createObject("O");
                          t.recorder(o, "A");
                          t.frames(1);
                          journal().clear();
                          // The frame between the two switches adds no entries, so the journal
                          // goes straight from A.disable to A.enable. No A.start follows, because
                          // the component already started in the first frame.
                          o.setActive(false);
                          t.frames(1);
                          o.setActive(true);
                          t.frames(1);
                      },
                      {"A.disable", "A.enable", "A.step", "A.frame", "A.after"}},
        LifecycleCase{"ParentDeactivationReachesChildren",
                      [](LifecycleTest& t, Engine& e) {
                          auto& parent = e.createObject("P");
                          auto& child = parent.createChild("C");
                          t.recorder(parent, "P");
                          t.recorder(child, "C");
                          t.frames(1);
                          journal().clear();
                          parent.setActive(false);
                          // The child's own flag stays on while its effective state follows the
                          // parent, so the two queries differ here.
                          EXPECT_FALSE(child.activeInHierarchy());
                          EXPECT_TRUE(child.activeSelf());
                          t.frames(1);
                      },
                      {"P.disable", "C.disable"}},
        LifecycleCase{"DestroyedObjectGetsOnlyItsLastHooksAtTheEndOfTheFrame",
                      [](LifecycleTest& t, Engine& e) {
                          auto& victim = e.createObject("V");
                          t.recorder(victim, "V");
                          t.recorder(e.createObject("K"), "K");
                          t.frames(1);
                          journal().clear();
                          // The object is marked before the frame begins, so V gets no step, frame
                          // or after hook, yet its disable and destroy wait until K has finished
                          // its own hooks.
                          e.destroy(victim);
                          t.frames(1);
                      },
                      {"K.step", "K.frame", "K.after", "V.disable", "V.destroy"}},
        LifecycleCase{"ObjectCreatedDuringAFrameStartsOnceBeforeItsFirstFrame",
                      [](LifecycleTest& t, Engine& e) {
                          auto& spawner = e.createObject("S");
                          auto& s = t.recorder(spawner, "S");
                          t.frames(1);
                          journal().clear();
                          // N is born while frame hooks are running. It starts before the after
                          // hooks and receives N.after in that same frame, but its first step and
                          // frame hooks come only in the second one.
                          s.atFrame = [&t](Recorder& self) {
                              auto& born = self.engine().createObject("N");
                              t.recorder(born, "N");
                              self.atFrame = nullptr;
                          };
                          t.frames(2);
                      },
                      {"S.step", "S.frame", "N.create", "N.enable", "N.start", "S.after", "N.after", "S.step",
                       "N.step", "S.frame", "N.frame", "S.after", "N.after"}},
        LifecycleCase{"ObjectAddedDuringAnotherStartAlsoStartsInThatFlush",
                      [](LifecycleTest& t, Engine& e) {
                          auto& first = e.createObject("F");
                          auto& f = t.recorder(first, "F");
                          // G is added while starts are being processed and is still started in
                          // that round, so it takes part in the physics step of the same frame.
                          f.atStart = [&t](Recorder& self) {
                              t.recorder(self.engine().createObject("G"), "G");
                          };
                          t.frames(1);
                      },
                      {"F.create", "F.enable", "F.start", "G.create", "G.enable", "G.start", "F.step",
                       "G.step", "F.frame", "G.frame", "F.after", "G.after"}}),
    [](const ::testing::TestParamInfo<LifecycleCase>& info) { return std::string(info.param.name); });

// V.step is still expected, because the physics step of the frame ran before the killer's frame
// hook marked the victim. The last comparison shows that nothing of V is left in the next frame.
TEST_F(LifecycleTest, DestroyDuringIterationSkipsTheVictimsLaterHooks) {
    auto& killer = engine->createObject("K");
    auto& victim = engine->createObject("V");
    auto& k = recorder(killer, "K");
    recorder(victim, "V");
    frames(1);
    take();
    // The victim comes after the killer in scene order: destroyed during the killer's onFrame, it must
    // not receive its own onFrame or onAfterFrame in that frame.
    Ref<GameObject> target(victim);
    k.atFrame = [target](Recorder& self) {
        if (target) self.engine().destroy(*target);
        self.atFrame = nullptr;
    };
    frames(1);
    EXPECT_EQ(take(), (Journal{"K.step", "V.step", "K.frame", "K.after", "V.disable", "V.destroy"}));
    EXPECT_FALSE(target) << "a reference reads empty once its object is gone";
    frames(1);
    EXPECT_EQ(take(), (Journal{"K.step", "K.frame", "K.after"}));
}

// The per-frame hooks keep scene order across objects destroyed in play and objects added after them.
TEST_F(LifecycleTest, HooksKeepSceneOrderAsObjectsGoAndCome) {
    auto& a = engine->createObject("A");
    auto& b = engine->createObject("B");
    auto& c = engine->createObject("C");
    recorder(a, "A");
    recorder(b, "B");
    recorder(b.createChild("BChild"), "B2");
    recorder(c, "C");
    frames(1);
    take();
    engine->destroy(b);
    frames(1);
    take();
    // The frame that removed B also holds the last hooks of B and its child B2, so it is discarded
    // and the following one is compared. The same is done below after C is destroyed and A2 is
    // added.
    frames(1);
    EXPECT_EQ(take(), (Journal{"A.step", "C.step", "A.frame", "C.frame", "A.after", "C.after"}));
    recorder(a.createChild("AChild"), "A2");
    engine->destroy(c);
    frames(1);
    take();
    frames(1);
    EXPECT_EQ(take(), (Journal{"A.step", "A2.step", "A.frame", "A2.frame", "A.after", "A2.after"}));
}

// A copy placed in play takes its turn where a walk of the scenes would give it: after the active
// scene's objects, before the ones kept across loads, its children after it.
TEST_F(LifecycleTest, ACopyPlacedInPlayTakesItsTurnInSceneOrder) {
    assets.write("templates/Burst.json",
                 R"({"name": "Burst", "components": [{"type": "Recorder", "label": "D"}],
        "children": [{"name": "Spark", "components": [{"type": "Recorder", "label": "D2"}]}]})");
    // Replaces the engine made by SetUp with one started after the template file was written.
    // Recorder is registered again because the type registry belongs to the engine.
    start().types().add<Recorder>();
    auto& kept = engine->createObject("K");
    recorder(kept, "K");
    // K is created first but is expected last in every phase, since being kept moves its turn
    // behind the objects of the active scene.
    engine->keepAcrossLoads(kept);
    recorder(engine->createObject("A"), "A");
    frames(1);
    take();
    // Places Burst with its child Spark; their labels D and D2 come from the template's data, not
    // from nextLabel. The frame in which they first run is discarded, so only the settled order is
    // compared.
    engine->instantiate(TemplateRef{"Burst", engine->resources().loadTemplate("Burst")});
    frames(1);
    take();
    frames(1);
    EXPECT_EQ(take(), (Journal{"A.step", "D.step", "D2.step", "K.step", "A.frame", "D.frame", "D2.frame",
                               "K.frame", "A.after", "D.after", "D2.after", "K.after"}));
}

TEST_F(LifecycleTest, ReferencesReadEmptyOnlyOnceTheObjectIsGone) {
    auto& o = engine->createObject("O");
    auto& r = recorder(o, "A");
    Ref<GameObject> objectRef(o);
    Ref<Recorder> componentRef(r);
    engine->destroy(o);
    EXPECT_TRUE(objectRef) << "destruction takes effect at the end of the frame";
    EXPECT_TRUE(o.destroying());
    frames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    // O was the only root, so an empty list shows that the scene let go of it as well as the
    // references.
    EXPECT_EQ(engine->activeScene().roots().size(), 0u);
}

// A lookup by tag asked every frame keeps what it found while that still carries the tag and is live,
// and finds again (the next in scene order) once it is destroyed, switched off or retagged.
TEST_F(LifecycleTest, ATagLookupFindsAgainOnceWhatItFoundNoLongerAnswers) {
    // Creation order is the scene order the lookup follows, so First answers before Second and
    // Second before Third.
    auto& first = engine->createObject("First");
    auto& second = engine->createObject("Second");
    auto& third = engine->createObject("Third");
    for (GameObject* o : {&first, &second, &third})
        o->setTag("Player");
    TagLookup lookup("Player");
    EXPECT_EQ(lookup.find(*engine), &first);
    engine->destroy(first);
    EXPECT_EQ(lookup.find(*engine), &second) << "destroying counts at once, before the end of the frame";
    second.setActive(false);
    EXPECT_EQ(lookup.find(*engine), &third);
    // Second is active again, but the lookup still holds Third, which keeps answering until it
    // loses the tag. Retagging Third is what forces the new search that returns to Second.
    second.setActive(true);
    third.setTag("Untagged");
    EXPECT_EQ(lookup.find(*engine), &second);
    engine->destroy(second);
    frames(1);
    // First and Second are gone and Third no longer carries the tag, so the search ends with null.
    EXPECT_EQ(lookup.find(*engine), nullptr);
}

// Only the child has a recorder, so its disable and destroy entries show that destroying the
// parent reached it.
TEST_F(LifecycleTest, DestroyingAParentTakesItsChildren) {
    auto& parent = engine->createObject("P");
    auto& child = parent.createChild("C");
    recorder(child, "C");
    Ref<GameObject> childRef(child);
    frames(1);
    take();
    engine->destroy(parent);
    frames(1);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(take(), (Journal{"C.disable", "C.destroy"}));
}

TEST_F(LifecycleTest, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
    auto& o = engine->createObject("O");
    auto& a = recorder(o, "A");
    recorder(engine->createObject("P"), "B");
    a.atFrame = [](Recorder&) { throw std::runtime_error("boom"); };
    // Drops the lines logged so far, so that the first line read after the frame belongs to the
    // thrown exception.
    engine->log().takeRecentLines();
    frames(1);
    auto lines = engine->log().takeRecentLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("boom"), std::string::npos);
    // B belongs to a later object and after is a later phase, so this one entry shows that neither
    // the walk over objects nor the frame stopped at A's exception.
    EXPECT_NE(std::find(journal().begin(), journal().end(), "B.after"), journal().end());
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPosition) {
    auto& parent = engine->createObject("P");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalRotation(90);
    auto& o = engine->createObject("O");
    o.transform().setPosition({10, 5, 0});
    // The local position is worked out again from the world one: (10, 5) less the parent's (10, 0)
    // is (0, 5), and turning that back by 90 degrees gives (5, 0).
    o.setParent(&parent);
    EXPECT_NEAR(o.transform().position().x, 10, 1e-4);
    EXPECT_NEAR(o.transform().position().y, 5, 1e-4);
    EXPECT_NEAR(o.transform().localPosition().x, 5, 1e-4) << "parent turned 90 degrees: world +y is local +x";
    EXPECT_EQ(o.path(), "/P/O");
    EXPECT_EQ(engine->findByPath("/P/O"), &o);
}

TEST_F(LifecycleTest, KeptObjectsSurviveASceneLoad) {
    auto& kept = engine->createObject("Keeper");
    recorder(kept, "K");
    auto& lost = engine->createObject("Lost");
    recorder(lost, "L");
    engine->keepAcrossLoads(kept);
    // The load destroys Lost, so its plain reference must not be used afterwards; the Ref can
    // still be asked whether the object exists.
    Ref<GameObject> keptRef(kept), lostRef(lost);
    frames(1);
    take();
    load("A");
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(lostRef);
    EXPECT_EQ(engine->findByPath("/Keeper"), keptRef.get());
    Journal j = take();
    EXPECT_NE(std::find(j.begin(), j.end(), "L.destroy"), j.end());
    // The kept object is not switched off and on again by the load, so its components see no
    // disable.
    EXPECT_EQ(std::find(j.begin(), j.end(), "K.disable"), j.end());
}

}  // namespace
}  // namespace hr::testing
