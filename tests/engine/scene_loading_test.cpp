// Scenes and templates from data: immediate and asynchronous loads, references, and malformed files
// rejected whole with their file, line and field named.

#include <gmock/gmock.h>

#include "tests/engine/engine_fixture.h"

namespace hr::testing {
namespace {

// Counts its hooks across all instances, and holds references of every kind the data can name.
class Probe final : public Component {
    HR_COMPONENT(Probe)
  public:
    // Shared by all instances for the whole run of the test program, so it outlives each engine;
    // SetUp() has to zero it or one test's count would leak into the next.
    static inline int created = 0;
    int number = 0;
    // A default other than zero lets a test tell a field that was left alone from one that was
    // cleared.
    float ratio = 0.5f;
    std::string text = "default";
    std::vector<int> list;
    Ref<GameObject> target;
    Ref<Probe> other;
    TemplateRef spawn;
    Color tint;

    // The names registered here are the keys the scenes use, such as "number" and "spawn". A key
    // with no such field is an error, not something skipped: the UnknownField case misspells
    // "number" and expects "has no field".
    static void describe(TypeBuilder<Probe>& type) {
        type.HR_FIELD(number)
            .HR_FIELD(ratio)
            .HR_FIELD(text)
            .HR_FIELD(list)
            .HR_FIELD(target)
            .HR_FIELD(other)
            .HR_FIELD(spawn)
            .HR_FIELD(tint);
    }

  protected:
    // Counts runs of the hook, not constructions, so a test can tell a component that merely
    // exists from one that has started. A Probe on an inactive object can be reached through a
    // reference and still leave the count alone.
    void onCreate() override { ++created; }
};

// Keeps its object across scene loads as soon as it is created, as a scene-wide manager does.
class Keeper final : public Component {
    HR_COMPONENT(Keeper)
  public:
    static void describe(TypeBuilder<Keeper>&) {}

  protected:
    // The call is made from inside the creation hook, while other roots of the same scene may
    // still be waiting for theirs. The test with Manager and Next depends on that timing, so it
    // must not move to a later hook.
    void onCreate() override { engine().keepAcrossLoads(gameObject()); }
};

class SceneLoadingTest : public EngineTest {
  protected:
    // An override replaces the base fixture's set-up, so that has to be called explicitly, and
    // first.
    void SetUp() override {
        EngineTest::SetUp();
        Probe::created = 0;
    }
    // Registers Probe after the engine starts but before any load, since a scene naming an
    // unregistered type is refused (see UnknownComponentType). It returns the engine so that a
    // test can chain further registrations.
    Engine& startWithProbe() {
        Engine& e = start();
        e.types().add<Probe>();
        return e;
    }
};

TEST_F(SceneLoadingTest, FieldsAndReferencesComeFromTheFile) {
    // Both references point at objects listed after the one that holds them, one of them below an
    // inactive parent, so they can be resolved only once the later objects exist. The comma after
    // the last object is deliberate input too: the load has to accept it.
    assets.write("scenes/a.json", R"({
        // comments are allowed
        "objects": [
            {"name": "First", "tag": "Player", "layer": "UI", "position": [1, 2], "rotation": 30,
             "components": [{"type": "Probe", "number": 7, "text": "hi", "list": [1, 2, 3],
                             "target": "/Second/Child", "other": "/Second", "tint": "#ff000080"}]},
            {"name": "Second", "active": false,
             "components": [{"type": "Probe", "enabled": false}],
             "children": [{"name": "Child", "scale": 2}]},
        ]
    })");
    startWithProbe();
    load("A");
    auto* first = engine->findByPath("/First");
    ASSERT_NE(first, nullptr);
    auto* probe = first->getComponent<Probe>();
    EXPECT_EQ(probe->number, 7);
    EXPECT_FLOAT_EQ(probe->ratio, 0.5f) << "a field the file leaves out keeps its default";
    EXPECT_EQ(probe->text, "hi");
    EXPECT_EQ(probe->list, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(probe->target.get(), engine->findByPath("/Second/Child"));
    // The file names only the object "/Second"; the field's type, Ref<Probe>, makes the reference
    // land on the Probe there. Its enabled flag, false in the file, shows that it is the right
    // one.
    ASSERT_TRUE(probe->other);
    EXPECT_FALSE(probe->other->enabled());
    // "#ff000080" is read as pairs of hex digits in the order red, green, blue, alpha: ff is 255
    // and gives 1.0, and 80 is 128, which gives 128/255, about 0.502.
    EXPECT_FLOAT_EQ(probe->tint.r, 1.0f);
    EXPECT_NEAR(probe->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(first->tag(), "Player");
    EXPECT_EQ(engine->layerName(first->layer()), "UI");
    EXPECT_FLOAT_EQ(first->transform().rotation(), 30);
    EXPECT_FALSE(engine->findByPath("/Second")->activeSelf());
    EXPECT_EQ(Probe::created, 1) << "the inactive object's component is not created yet";
}

// If keeping Manager took it out of a list of roots being walked by position, Next would slide
// into the place already passed and miss its hook. The count of 1 rules that out.
TEST_F(SceneLoadingTest, ARootKeptAcrossLoadsAsItIsCreatedLeavesTheNextRootItsTurn) {
    assets.write("scenes/a.json", R"({"objects": [
        {"name": "Manager", "components": [{"type": "Keeper"}]},
        {"name": "Next", "components": [{"type": "Probe"}]}]})");
    startWithProbe().types().add<Keeper>();
    load("A");
    EXPECT_EQ(Probe::created, 1);
    ASSERT_NE(engine->findByPath("/Manager"), nullptr) << "kept, and still found";
}

TEST_F(SceneLoadingTest, ANameNotInTheTableIsRefusedAndTheSceneStays) {
    startWithProbe();
    load("A");
    // An unknown name is refused at once through the return value. A known name with a bad file
    // behaves differently: loadScene() returns true and the failure shows up later in
    // lastSceneError(), as MalformedScene checks.
    EXPECT_FALSE(engine->loadScene("Nowhere"));
    EXPECT_EQ(engine->loadSceneAsync("Nowhere"), nullptr);
    // Gives a load that had been queued in spite of the refusal the time to take effect, so that
    // the check of the active scene means something.
    frames(2);
    EXPECT_EQ(engine->activeScene().name(), "A");
    auto lines = engine->log().takeRecentLines();
    // This has to stop the test, because calling back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("Nowhere"), std::string::npos);
}

// The tests' assets laid over the game's: their scenes join the table (one of the same name replaces
// the game's), new tags and layers go after the game's so every layer keeps its number, and their
// templates join the game's; the game still starts in its own first scene.
TEST_F(SceneLoadingTest, TestAssetsAreLaidOverTheGamesOwn) {
    TemporaryFolder extra;
    extra.write("settings.json", R"({
        "scenes": [{"name": "B", "file": "scenes/b.json"}, {"name": "C", "file": "scenes/c.json"}],
        "tags": ["Player", "Probe"],
        "layers": ["UI", "Tests"]
    })");
    extra.write("scenes/b.json", R"({"objects": [{"name": "FromTheTests"}]})");
    extra.write("scenes/c.json",
                R"({"objects": [{"name": "Spawner", "components": [{"type": "Probe", "spawn": "Extra"}]}]})");
    extra.write("templates/Extra.json", R"({"name": "Extra"})");
    // The engine is built by hand here because testAssets has to be in the options before
    // construction. That is why the log, the preferences and the Probe type are also set up in
    // this test and not through startWithProbe().
    EngineOptions options;
    options.assets = assets.path();
    options.testAssets = extra.path();
    engine = std::make_unique<Engine>(options);
    engine->log().setEchoToStandardError(false);
    engine->setPreferences(std::make_unique<MemoryPreferences>());
    engine->types().add<Probe>();
    // The game's table has A and B. The tests' B takes the place of the game's and C is added, so
    // the total is 2 + 2 - 1 = 3.
    ASSERT_EQ(engine->sceneTable().size(), 3u);
    EXPECT_EQ(engine->sceneTable().front().name, "A");
    // "UI" appears in both settings and keeps the game's number 1 without a second entry. The
    // game's last layer is 2, so "Tests", the one new name, becomes 3.
    EXPECT_EQ(engine->layerIndex("UI"), 1);
    EXPECT_EQ(engine->layerIndex("IgnoreRaycast1"), 2);
    EXPECT_EQ(engine->layerIndex("Tests"), 3);
    EXPECT_TRUE(engine->tagExists("Probe"));
    EXPECT_TRUE(engine->tagExists("Car"));
    load("B");
    EXPECT_NE(engine->findByPath("/FromTheTests"), nullptr);
    load("C");
    EXPECT_EQ(engine->findByPath("/Spawner")->getComponent<Probe>()->spawn.name, "Extra");
}

TEST_F(SceneLoadingTest, AsynchronousLoadWaitsForActivation) {
    assets.write("scenes/b.json", R"({"objects": [{"name": "InB", "components": [{"type": "Probe"}]}]})");
    startWithProbe();
    load("A");
    auto operation = engine->loadSceneAsync("B");
    ASSERT_NE(operation, nullptr);
    // Set before the first frame runs; left for later, the scene could already have been switched
    // in.
    operation->allowActivation = false;
    EXPECT_FLOAT_EQ(operation->progress, 0.0f);
    frames(1);
    // Progress takes three values here: 0 when requested, 0.9 when loaded but held back, and 1
    // only once the scene is active. Code that waits for 1 while activation is disallowed would
    // wait for ever.
    EXPECT_FLOAT_EQ(operation->progress, 0.9f) << "loaded and waiting";
    // Many more frames than the load needs, to show that the hold lasts until it is released and
    // does not run out.
    frames(10);
    EXPECT_EQ(engine->activeScene().name(), "A");
    EXPECT_FALSE(operation->done);
    EXPECT_EQ(Probe::created, 0) << "nothing of the held scene runs";
    operation->allowActivation = true;
    frames(1);
    EXPECT_TRUE(operation->done);
    EXPECT_FLOAT_EQ(operation->progress, 1.0f);
    EXPECT_EQ(engine->activeScene().name(), "B");
    EXPECT_EQ(Probe::created, 1);
}

// The operation is pending right after the call and still pending after one frame, then done after
// the second. Code that waits on it therefore has to let frames run; it can't expect the work to
// finish inside the call.
TEST_F(SceneLoadingTest, MemoryReclaimIsDoneOnTheNextFrame) {
    startWithProbe();
    auto operation = engine->reclaimMemory();
    EXPECT_FALSE(operation->done);
    frames(1);
    EXPECT_FALSE(operation->done);
    frames(1);
    EXPECT_TRUE(operation->done);
}

// One malformed scene and the parts its error has to contain. The text is written as
// scenes/b.json, the file behind scene B.
struct BadFileCase {
    const char* name;
    const char* scene;
    // Counted from 1 in the scene's text, so it is one more than the number of \n before the
    // fault. In UnknownField three of them come before "numbr", which gives 4; adding or removing
    // a line break in a case means changing this too.
    int line;
    const char* field;    // named in the message
    const char* message;  // part of the message
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadFileCase. Without it, a failure would print the struct as raw bytes.
void PrintTo(const BadFileCase& c, std::ostream* out) {
    *out << c.name;
}

class MalformedScene : public SceneLoadingTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(MalformedScene, IsRejectedWholeWithFileLineAndField) {
    assets.write("scenes/b.json", GetParam().scene);
    startWithProbe();
    // Written after the engine starts but before the load that reads it. It gives scene A an
    // object and a running Probe, so the checks below can see that A survived the failed load.
    assets.write("scenes/a.json", R"({"objects": [{"name": "Stays", "components": [{"type": "Probe"}]}]})");
    load("A");
    // The Probe of "Stays" has already been counted, so the later check compares with this number
    // and not with 0.
    int createdBefore = Probe::created;
    // True means only that the name is in the scene table. The file's faults come out during the
    // frames that follow.
    EXPECT_TRUE(engine->loadScene("B"));
    frames(2);
    EXPECT_EQ(engine->activeScene().name(), "A");
    EXPECT_NE(engine->findByPath("/Stays"), nullptr);
    EXPECT_EQ(Probe::created, createdBefore) << "nothing of the bad file ran";
    const std::string& error = engine->lastSceneError();
    EXPECT_NE(error.find("b.json:" + std::to_string(GetParam().line) + ":"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().field), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// The numeric cases sit just past different limits. 1e10 and 3000000000 are whole numbers above
// the largest 32-bit int, 2147483647; 99999999999999999999 does not fit even 64 bits, so it fails
// as a bad number before any field is considered; 1e39 is above the largest float, about 3.4e38.
// List elements count from 0, so in [1, 2.5] the fault is at element 1. The names become part of
// the test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedScene,
    ::testing::Values(
        BadFileCase{"UnknownComponentType",
                    "{\"objects\": [\n{\"name\": \"X\",\n \"components\": [{\"type\": \"Nope\"}]}]}", 3,
                    "type", "unknown component type 'Nope'"},
        BadFileCase{"UnknownField",
                    "{\"objects\": [\n{\"components\": [\n{\"type\": \"Probe\",\n \"numbr\": 3}]}]}", 4,
                    "numbr", "has no field"},
        BadFileCase{"WrongValueType",
                    "{\"objects\": [{\"components\": [{\"type\": \"Probe\",\n\n \"number\": \"7\"}]}]}", 3,
                    "number", "expected an integer"},
        BadFileCase{"ListElement",
                    "{\"objects\": [{\"components\": [{\"type\": \"Probe\",\n \"list\": [1, 2.5]}]}]}", 2,
                    "list", "element 1"},
        // Numbers beyond their field's type had wrapped (an int of 1e10) or turned into infinity.
        BadFileCase{"IntegerBeyondInt",
                    "{\"objects\": [{\"components\": [{\"type\": \"Probe\",\n\n \"number\": 1e10}]}]}", 3,
                    "number", "integer out of range: 10000000000"},
        BadFileCase{"ListElementBeyondInt",
                    "{\"objects\": [{\"components\": [{\"type\": \"Probe\",\n \"list\": [1, 3000000000]}]}]}",
                    2, "list", "element 1: integer out of range"},
        BadFileCase{"IntegerBeyondAnyType",
                    "{\"objects\": [{\"components\": [{\"type\": \"Probe\",\n \"number\": "
                    "99999999999999999999}]}]}",
                    2, "", "bad number '99999999999999999999'"},
        BadFileCase{"FloatBeyondFloat",
                    "{\"objects\": [{\"components\": [\n{\"type\": \"Probe\", \"ratio\": 1e300}]}]}", 2,
                    "ratio", "number beyond the range of a float: 1e+300"},
        BadFileCase{"ColourBeyondFloat",
                    "{\"objects\": [{\"components\": [{\"type\": \"Probe\",\n \"tint\": [1e39, 0, 0]}]}]}", 2,
                    "tint", "number beyond the range of a float for r"},
        BadFileCase{"PositionBeyondFloat", "{\"objects\": [{\"name\": \"X\",\n \"position\": [0, -1e300]}]}",
                    2, "position", "number beyond the range of a float"},
        BadFileCase{"ScaleBeyondFloat", "{\"objects\": [{\"name\": \"X\",\n\n \"scale\": 1e39}]}", 3, "scale",
                    "number beyond the range of a float"},
        BadFileCase{"MissingReference",
                    "{\"objects\": [\n{\"components\": [{\"type\": \"Probe\", \"target\": \"/Ghost\"}]}]}", 2,
                    "target", "no object at /Ghost"},
        BadFileCase{"UnknownTemplate", "{\"objects\": [{\"name\": \"T\",\n \"template\": \"Missing\"}]}", 2,
                    "template", "no template named Missing"},
        BadFileCase{"UnknownTag", "{\"objects\": [\n\n{\"tag\": \"Bogus\"}]}", 3, "tag",
                    "unknown tag 'Bogus'"},
        BadFileCase{"UnknownObjectKey", "{\"objects\": [{\"name\": \"X\",\n \"positon\": [1, 2]}]}", 2,
                    "positon", "unknown object key"},
        BadFileCase{"SyntaxError", "{\"objects\": [\n{\"name\": \"X\"\n \"tag\": \"Player\"}]}", 3, "",
                    "expected ',' or '}'"},
        BadFileCase{"UnclosedString", "{\"objects\": [{\"name\": \"X}]}", 1, "", "string is not closed"},
        BadFileCase{"TwinRoots", "{\"objects\": [{\"name\": \"X\"},\n{\"name\": \"X\"}]}", 2, "name",
                    "a sibling is already named 'X'"},
        BadFileCase{
            "TwinChildren",
            "{\"objects\": [{\"name\": \"X\", \"children\": [{\"name\": \"Y\"}, {\"name\": \"Z\"},\n\n"
            "{\"name\": \"Y\"}]}]}",
            3, "name", "a sibling is already named 'Y'"}),
    [](const auto& info) { return std::string(info.param.name); });

// A template a field holds is copied later, during play (a car at the start grid, a burst on a hit): a
// broken one had failed only then, half-building the race. It is checked as its scene is built.
struct BrokenTemplateCase {
    const char* name;
    const char* text;  // of templates/Car.json, held by the scene's field "spawn"
    // Counted within Car.json; the line in the scene file is the same for all cases.
    int line;
    const char* field;
    const char* message;
};

void PrintTo(const BrokenTemplateCase& c, std::ostream* out) {
    *out << c.name;
}

class HeldTemplate : public SceneLoadingTest, public ::testing::WithParamInterface<BrokenTemplateCase> {};

TEST_P(HeldTemplate, ThatIsBrokenRefusesTheSceneWithBothFilesLinesAndFields) {
    assets.write("templates/Car.json", GetParam().text);
    assets.write("scenes/b.json",
                 "{\"objects\": [{\"name\": \"Grid\",\n\n \"components\": "
                 "[{\"type\": \"Probe\", \"spawn\": \"Car\"}]}]}");
    startWithProbe();
    load("A");
    engine->loadScene("B");
    frames(2);
    EXPECT_EQ(engine->activeScene().name(), "A");
    // Checking the held template may build copies of it, but none of them may reach the creation
    // hook.
    EXPECT_EQ(Probe::created, 0);
    const std::string& error = engine->lastSceneError();
    EXPECT_THAT(error, ::testing::HasSubstr("b.json:3: field 'spawn': template Car is "));
    // Builds the inner half of the message, which names the template's own place. For ARenamedPart
    // it becomes "Car.json:3: field 'target': no object at Wheel".
    std::string place = "Car.json:" + std::to_string(GetParam().line) + ": ";
    // A fault in the syntax belongs to no field, so for those cases the message follows the line
    // number directly.
    if (*GetParam().field) place += "field '" + std::string(GetParam().field) + "': ";
    EXPECT_THAT(error, ::testing::HasSubstr(place + GetParam().message));
}

// HoldingABrokenOne holds Car itself before it holds Missing: the check must neither go round for
// ever on the first nor stop there, or it would not find the second. ARenamedPart has a child
// called Tyre while its reference still says Wheel.
INSTANTIATE_TEST_SUITE_P(
    Templates, HeldTemplate,
    ::testing::Values(
        BrokenTemplateCase{"ARenamedPart",
                           "{\"name\": \"Car\",\n \"components\": [{\"type\": \"Probe\",\n \"target\": "
                           "\"Wheel\"}],\n \"children\": [{\"name\": \"Tyre\"}]}",
                           3, "target", "no object at Wheel"},
        BrokenTemplateCase{"Truncated", "{\"name\": \"Car\",\n \"children\": [{\"name\": \"Wheel\"},", 2, "",
                           "unexpected end of the data"},
        BrokenTemplateCase{"AValueItsFieldCannotTake",
                           "{\"name\": \"Car\",\n \"children\": [{\"name\": \"Wheel\", \"components\": "
                           "[\n{\"type\": \"Probe\", \"number\": 3e9}]}]}",
                           3, "number", "integer out of range"},
        BrokenTemplateCase{"HoldingABrokenOne",
                           "{\"name\": \"Car\", \"components\": [{\"type\": \"Probe\",\n\n\n \"spawn\": "
                           "\"Car\"}, {\"type\": \"Probe\", \"spawn\": \"Missing\"}]}",
                           4, "spawn", "no template named Missing"}),
    [](const auto& info) { return std::string(info.param.name); });

// Holding a template in a field only names it for a later copy, so a template may hold itself
// without growing without end. Naming itself under "children" is different and is refused in
// ATemplateThatContainsItselfIsRejected.
TEST_F(SceneLoadingTest, AHeldTemplateThatHoldsItselfIsCheckedOnceAndCopiedDuringPlay) {
    assets.write("templates/Seed.json",
                 R"({"name": "Seed", "components": [{"type": "Probe", "spawn": "Seed"}]})");
    assets.write("scenes/b.json",
                 R"({"objects": [{"name": "Grid", "components": [{"type": "Probe", "spawn": "Seed"}]}]})");
    startWithProbe();
    load("B");
    Probe& grid = *engine->findByPath("/Grid")->getComponent<Probe>();
    GameObject& copy = engine->instantiate(grid.spawn);
    EXPECT_EQ(copy.getComponent<Probe>()->spawn.name, "Seed");
    // One creation is Grid's, when the scene loads, and one is the copy's, which has run by the
    // time instantiate() returns. No frame is needed in between.
    EXPECT_EQ(Probe::created, 2) << "the checks made copies that never ran";
}

// Picks what it will build by a value known only when its scene is loaded, as a race's map content
// picks the stored level.
class Picky final : public Component {
    HR_COMPONENT(Picky)
  public:
    // Static because the test has to set it before the scene, and with it the instance, exists.
    // While it is empty the component accepts its scene.
    static inline std::string refusal;
    // Keeps the order of hooks across all instances. Nothing in the fixture clears it, so the test
    // does so before each phase it wants to look at.
    static inline std::vector<std::string> hooks;
    static void describe(TypeBuilder<Picky>&) {}

  protected:
    // Records the call before throwing, so a refused scene still leaves its "built" entry behind.
    // The text thrown becomes the end of lastSceneError(), after the component's type and its
    // object's path.
    void onSceneBuilt() override {
        hooks.push_back("built " + gameObject().path());
        if (!refusal.empty()) throw ValueError(refusal);
    }
    void onCreate() override { hooks.push_back("create"); }
};

TEST_F(SceneLoadingTest, AComponentChecksItsSceneBeforeItIsSwitchedInAndCanRefuseIt) {
    assets.write("scenes/b.json", R"({"objects": [{"name": "Map", "children": [{"name": "Road",
        "components": [{"type": "Picky"}, {"type": "Probe"}]}]}]})");
    assets.write("templates/Later.json", R"({"name": "Later", "components": [{"type": "Picky"}]})");
    startWithProbe().types().add<Picky>();
    load("A");
    Picky::hooks.clear();
    Picky::refusal = "no level object named Road_Level3";
    engine->loadScene("B");
    frames(2);
    EXPECT_EQ(engine->activeScene().name(), "A");
    EXPECT_EQ(engine->lastSceneError(), "Picky on /Map/Road: no level object named Road_Level3");
    EXPECT_EQ(Probe::created, 0);
    Picky::refusal.clear();
    load("B");
    // The first entry is left from the refused load, which never got to "create"; the other two
    // come from the load that was accepted, where the check runs before creation.
    EXPECT_EQ(Picky::hooks, (std::vector<std::string>{"built /Map/Road", "built /Map/Road", "create"}));
    Picky::hooks.clear();
    engine->instantiate(TemplateRef{"Later", engine->resources().loadTemplate("Later")});
    EXPECT_EQ(Picky::hooks, (std::vector<std::string>{"create"})) << "a copy made during play is not checked";
}

// Settings are read when the engine starts, so here the error is thrown out of start() and not
// kept in lastSceneError().
TEST_F(SceneLoadingTest, AnEmptyOrRepeatingSceneTableIsRefusedWithFileLineAndField) {
    for (const char* table : {R"("scenes": [])",
                              "\"scenes\": [{\"name\": \"A\", \"file\": \"scenes/a.json\"},\n"
                              "{\"name\": \"A\", \"file\": \"scenes/b.json\"}]"}) {
        assets.write("settings.json",
                     std::string("{") + table + R"(, "tags": ["Untagged"], "layers": ["Default"]})");
        try {
            start();
            // Reached only if start() did not throw. It records a failure without ending the test,
            // so the other table is still tried.
            ADD_FAILURE() << "accepted " << table;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find("settings.json"), std::string::npos) << e.what();
            EXPECT_EQ(e.field(), "scenes");
            EXPECT_EQ(e.line(), std::string(table).find('\n') == std::string::npos ? 1 : 2) << e.what();
        }
    }
}

TEST_F(SceneLoadingTest, TemplatesResolveTheirOwnReferencesAndTakeOverrides) {
    // Paths without a leading slash start at the template's root, so "Inner" is the child wherever
    // the copy ends up.
    assets.write("templates/Pair.json", R"({
        "name": "Pair",
        "components": [{"type": "Probe", "number": 1, "target": "Inner", "other": "Inner"}],
        "children": [{"name": "Inner", "components": [{"type": "Probe", "number": 2, "target": "."}]}]
    })");
    assets.write("templates/Holder.json", R"({
        "name": "Holder",
        "components": [{"type": "Probe", "spawn": "Pair"}],
        "children": [{"name": "Nested", "template": "Pair", "components": [{"type": "Probe", "number": 5}]}]
    })");
    // The object's own name replaces the template's, which is why the paths below begin with "/H"
    // and not "/Holder".
    assets.write("scenes/a.json",
                 R"({"objects": [{"template": "Holder", "name": "H", "position": [4, 0]}]})");
    startWithProbe();
    load("A");
    auto* nested = engine->findByPath("/H/Nested");
    ASSERT_NE(nested, nullptr);
    auto* probe = nested->getComponent<Probe>();
    EXPECT_EQ(probe->number, 5) << "the override wins";
    EXPECT_EQ(probe->target.get(), engine->findByPath("/H/Nested/Inner"))
        << "the template's own reference kept";
    EXPECT_EQ(engine->findByPath("/H/Nested/Inner")->getComponent<Probe>()->target.get(), nested)
        << "\".\" names the root of the template that holds the reference";
    auto* holder = engine->findByPath("/H")->getComponent<Probe>();
    ASSERT_TRUE(holder->spawn);
    // The second list holds angles, and the third of them is the one rotation() returns, in
    // degrees.
    GameObject& copy = engine->instantiate(holder->spawn, {10, 20, 0}, {0, 0, 45});
    EXPECT_EQ(copy.name(), "Pair");
    EXPECT_FLOAT_EQ(copy.transform().position().x, 10);
    EXPECT_FLOAT_EQ(copy.transform().rotation(), 45);
    // The reference has to lead to this copy's own Inner, not to the one below /H/Nested, which
    // came from the same template.
    EXPECT_EQ(copy.getComponent<Probe>()->target.get(), copy.findChild("Inner"));
    EXPECT_TRUE(copy.activeInHierarchy());
}

// A template named under "children" is copied in as its parent is built, so one that names itself
// would never end. The load has to notice the loop and leave scene A active.
TEST_F(SceneLoadingTest, ATemplateThatContainsItselfIsRejected) {
    assets.write("templates/Loop.json", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
    assets.write("scenes/b.json", R"({"objects": [{"template": "Loop"}]})");
    startWithProbe();
    load("A");
    engine->loadScene("B");
    frames(2);
    EXPECT_EQ(engine->activeScene().name(), "A");
    EXPECT_NE(engine->lastSceneError().find("contains itself"), std::string::npos)
        << engine->lastSceneError();
}

}  // namespace
}  // namespace hr::testing
