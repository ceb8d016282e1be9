// Templates that extend a base: children merged by name, components by type, values shared by several
// fields, and broken inheritance rejected with its file, line and field.

#include <utility>
#include <vector>

#include "tests/engine/engine_fixture.h"

namespace hr::testing {
namespace {

// The defaults 0, 0.5 and "default" differ from what kBase gives its first Part (1, 0.25 and
// "base"). A merge that reset a field left out by the override, when it should keep the base's
// value, would therefore be noticed.
class Part final : public Component {
    HR_COMPONENT(Part)
  public:
    int number = 0;
    float ratio = 0.5f;
    std::string text = "default";
    Ref<GameObject> target;

    static void describe(TypeBuilder<Part>& type) {
        type.HR_FIELD(number).HR_FIELD(ratio).HR_FIELD(text).HR_FIELD(target);
    }
};

// Its one field is written as a list of two numbers, so it shows whether a "$" value is also
// replaced inside a list.
class Tune final : public Component {
    HR_COMPONENT(Tune)
  public:
    Vec2 offset;
    static void describe(TypeBuilder<Tune>& type) { type.HR_FIELD(offset); }
};

// A base with two components of one type, values, a nested child and a reference into it; a template
// based on it that overrides some of each and adds its own.
const char* const kBase = R"({
    "name": "Base",
    "values": {"size": 1.5, "spot": null},
    "components": [{"type": "Part", "number": 1, "ratio": 0.25, "text": "base"},
                   {"type": "Part", "number": 2},
                   {"type": "Tune", "offset": ["$size", 0]}],
    "children": [
        {"name": "Wheel", "position": "$spot",
         "components": [{"type": "Part", "number": 10, "ratio": "$size", "target": "Wheel/Hub"}],
         "children": [{"name": "Hub", "components": [{"type": "Part", "number": 11}]}]},
        {"name": "Lamp", "active": false}
    ]
})";
// A null under "values" declares a name without giving it a value, so somebody has to supply
// "spot"; Derived does. Its "size" of 3 replaces the base's 1.5 wherever the base wrote "$size",
// and its own Flag uses the same name.
const char* const kDerived = R"({
    "template": "Base",
    "name": "Derived",
    "values": {"spot": [2, -1], "size": 3},
    "components": [{"type": "Part", "text": "derived"}, {"type": "Part", "number": 20},
                   {"type": "Part", "number": 30}],
    "children": [
        {"name": "Wheel", "components": [{"type": "Part", "number": 12}],
         "children": [{"name": "Hub", "components": [{"type": "Part", "ratio": 0.75}]}, {"name": "Nut"}]},
        {"name": "Flag", "position": ["$size", 4]}
    ]
})";

class TemplateInheritance : public EngineTest {
  protected:
    // Both types have to be known before a scene loads, because kBase uses Part and Tune together.
    Engine& startWithParts() {
        Engine& e = start();
        e.types().add<Part>();
        e.types().add<Tune>();
        return e;
    }
    // Keeps the order of the children, so a comparison also checks where added children went:
    // after those of the base.
    static std::vector<std::string> childNames(const GameObject& object) {
        std::vector<std::string> names;
        for (const auto& child : object.children())
            names.push_back(child->name());
        return names;
    }
    // Gives type names in component order, with repeats, so that several Parts on one object show
    // up separately.
    static std::vector<std::string> componentTypes(const GameObject& object) {
        std::vector<std::string> types;
        for (const auto& component : object.components())
            types.push_back(component->typeInfo().name);
        return types;
    }
};

TEST_F(TemplateInheritance, ADerivedTemplateOverridesByNameAndTypeAndAddsTheRest) {
    assets.write("templates/Base.json", kBase);
    assets.write("templates/Derived.json", kDerived);
    // The scene's object has no name of its own and takes the template's, hence the path
    // "/Derived".
    assets.write("scenes/a.json", R"({"objects": [{"template": "Derived"}]})");
    startWithParts();
    load("A");
    GameObject* car = engine->findByPath("/Derived");
    ASSERT_NE(car, nullptr);

    EXPECT_EQ(componentTypes(*car), (std::vector<std::string>{"Part", "Part", "Tune", "Part"}))
        << "the n-th Part overrides the base's n-th; a third is added after the base's components";
    // With three Parts on the object, they have to be reached by position. The casts rely on the
    // order checked above: 0, 1 and 3 are Parts, and 2 is the Tune.
    auto& first = static_cast<Part&>(*car->components()[0]);
    EXPECT_EQ(first.number, 1) << "a field the override leaves out keeps the base's value";
    EXPECT_FLOAT_EQ(first.ratio, 0.25f);
    EXPECT_EQ(first.text, "derived");
    EXPECT_EQ(static_cast<Part&>(*car->components()[1]).number, 20);
    EXPECT_EQ(static_cast<Part&>(*car->components()[3]).number, 30);

    EXPECT_EQ(childNames(*car), (std::vector<std::string>{"Wheel", "Lamp", "Flag"}))
        << "a child of the base's name is that child, not a second one";
    GameObject* wheel = car->findChild("Wheel");
    // The base gives "spot" no value, so the position [2, -1] can only come from Derived.
    EXPECT_FLOAT_EQ(wheel->transform().localPosition().x, 2)
        << "the base's \"$spot\" takes the derived value";
    EXPECT_FLOAT_EQ(wheel->transform().localPosition().y, -1);
    auto* wheelPart = wheel->getComponent<Part>();
    EXPECT_EQ(wheelPart->number, 12);
    EXPECT_FLOAT_EQ(wheelPart->ratio, 3) << "the derived value wins over the base's default";
    // Wheel's Part holds this reference, but its path "Wheel/Hub" starts at the template's root
    // and not at Wheel. It has to reach the merged Hub, the same object that Derived's override
    // changed.
    EXPECT_EQ(wheelPart->target.get(), wheel->findChild("Hub")) << "the base's own reference still holds";
    EXPECT_EQ(childNames(*wheel), (std::vector<std::string>{"Hub", "Nut"}));
    auto* hub = wheel->findChild("Hub")->getComponent<Part>();
    EXPECT_EQ(hub->number, 11) << "a grandchild merges by the same rule";
    EXPECT_FLOAT_EQ(hub->ratio, 0.75f);
    EXPECT_FALSE(car->findChild("Lamp")->activeSelf()) << "what the derived template leaves alone stays";
    EXPECT_FLOAT_EQ(car->findChild("Flag")->transform().localPosition().x, 3);
    EXPECT_FLOAT_EQ(car->getComponent<Tune>()->offset.x, 3) << "values reach inside lists";
}

// Three layers set "size": the base 1.5, Derived 3 and the scene 5, and the outermost wins
// everywhere it is used. The scene does not mention "spot", so Derived's value still holds and
// Wheel stays at x = 2.
TEST_F(TemplateInheritance, AnObjectThatNamesATemplateMergesTooAndItsValuesWin) {
    assets.write("templates/Base.json", kBase);
    assets.write("templates/Derived.json", kDerived);
    assets.write("scenes/a.json", R"({"objects": [
        {"template": "Derived", "name": "Big", "values": {"size": 5},
         "children": [{"name": "Lamp", "active": true}, {"name": "Lamp2"}]}
    ]})");
    startWithParts();
    load("A");
    GameObject* big = engine->findByPath("/Big");
    ASSERT_NE(big, nullptr);
    // The scene's Lamp merges into the base's and keeps its place, while Lamp2 matches nothing and
    // goes to the end. Names have to be equal, not merely begin alike.
    EXPECT_EQ(childNames(*big), (std::vector<std::string>{"Wheel", "Lamp", "Flag", "Lamp2"}));
    EXPECT_TRUE(big->findChild("Lamp")->activeSelf());
    EXPECT_FLOAT_EQ(big->findChild("Wheel")->getComponent<Part>()->ratio, 5)
        << "the scene's value beats both templates' own";
    EXPECT_FLOAT_EQ(big->findChild("Flag")->transform().localPosition().x, 5);
    EXPECT_FLOAT_EQ(big->findChild("Wheel")->transform().localPosition().x, 2);
}

// The parts of a family of scenes as templates that name one another's objects by their scene paths:
// a panel's button aims at a manager that comes later in the scene, the manager at the panel, and a
// scene object that names the panel template still overrides what the copy sets.
TEST_F(TemplateInheritance, ACopyBuiltIntoASceneNamesTheScenesObjectsByPath) {
    // A leading slash makes the path start at the scene's roots instead of the template's. Manager
    // is listed after Panel in the scene, so the path can be resolved only when the later roots
    // exist as well.
    assets.write("templates/SharedPanel.json", R"({"name": "Panel",
        "components": [{"type": "Part", "number": 1, "target": "/Manager/Slot", "text": "panel"}],
        "children": [{"name": "Button", "template": "SharedButton"}]})");
    assets.write("templates/SharedButton.json", R"({"name": "Button",
        "components": [{"type": "Part", "number": 2, "target": "/Manager"}]})");
    // "count" is declared without a value, so each object that names this template has to give
    // one; the scene gives 7.
    assets.write("templates/SharedManager.json", R"({"name": "Manager", "values": {"count": null},
        "components": [{"type": "Part", "number": "$count", "target": "/Panel/Button"}],
        "children": [{"name": "Slot"}]})");
    assets.write("scenes/a.json", R"({"objects": [
        {"name": "Panel", "template": "SharedPanel", "components": [{"type": "Part", "text": "scene"}]},
        {"name": "Manager", "template": "SharedManager", "values": {"count": 7}}
    ]})");
    startWithParts();
    load("A");
    GameObject* panel = engine->findByPath("/Panel");
    GameObject* manager = engine->findByPath("/Manager");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(manager, nullptr);
    auto* panelPart = panel->getComponent<Part>();
    EXPECT_EQ(panelPart->target.get(), manager->findChild("Slot")) << "a root that comes later in the scene";
    EXPECT_EQ(panelPart->text, "scene") << "the scene's override still wins over the copy's own value";
    EXPECT_EQ(panelPart->number, 1);
    // Button comes from a template inside a template, yet "/Manager" still means the scene's root
    // and not something below Panel.
    EXPECT_EQ(panel->findChild("Button")->getComponent<Part>()->target.get(), manager)
        << "a copy nested in a copy names the scene too";
    auto* managerPart = manager->getComponent<Part>();
    EXPECT_EQ(managerPart->number, 7);
    EXPECT_EQ(managerPart->target.get(), panel->findChild("Button"));

    // Copied during play, a template names only its own objects.
    TemplateRef button{"SharedButton", engine->resources().loadTemplate("SharedButton")};
    // The scene still has a Manager, and the same path was found while the scene was being built;
    // during play it is not looked for there. The error is thrown to the caller of instantiate()
    // and not stored in lastSceneError().
    EXPECT_THROW(engine->instantiate(button), DataError);
}

// Whether such a path leads anywhere depends on the scene the copy goes into, so one place is not
// enough to find the fault. The message has to give both the scene's line that names the template
// and the template's line that holds the path.
TEST_F(TemplateInheritance, ACopysPathToNothingInTheSceneIsRejectedWithTheTemplatesLineAndTheScenes) {
    assets.write("templates/SharedPanel.json",
                 "{\"name\": \"Panel\",\n"
                 " \"components\": [{\"type\": \"Part\", \"target\": \"/Nowhere\"}]}");
    assets.write("scenes/b.json",
                 "{\"objects\": [{\"name\": \"Manager\"},\n {\"template\": \"SharedPanel\"}]}");
    startWithParts();
    load("A");
    // True because B is in the scene table; the faulty path is found in the frames that follow.
    EXPECT_TRUE(engine->loadScene("B"));
    frames(2);
    EXPECT_EQ(engine->activeScene().name(), "A") << "nothing of the scene is built";
    const std::string& error = engine->lastSceneError();
    EXPECT_NE(error.find("b.json:2: field 'template'"), std::string::npos) << error;
    EXPECT_NE(error.find("SharedPanel.json:2: field 'target'"), std::string::npos) << error;
}

// Every case has a Car.json, which the scene copies, so the chain of templates starts there. The
// fault may lie in another file of the chain.
struct BrokenCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> templates;  // file under templates/, text
    const char* file;                                            // named in the message with the line
    // Counted from 1 within the file named above, not within the scene or the template that led to
    // it.
    int line;
    const char* field;
    const char* message;  // part of the message
};

void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

// Built on TemplateInheritance and not on the bare engine fixture because the cases need Part
// registered.
class BrokenInheritance : public TemplateInheritance, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenInheritance, IsRejectedWithFileLineAndField) {
    // All the files are in place before B is loaded, so the templates of a case may name one
    // another in any order, even in a circle.
    for (const auto& [file, text] : GetParam().templates)
        assets.write(std::string("templates/") + file, text);
    assets.write("scenes/b.json", R"({"objects": [{"template": "Car"}]})");
    startWithParts();
    load("A");
    EXPECT_TRUE(engine->loadScene("B"));
    frames(2);
    EXPECT_EQ(engine->activeScene().name(), "A") << "nothing of the broken template is built";
    const std::string& error = engine->lastSceneError();
    // File, line and field are looked for as one piece, so they have to belong to the same fault.
    // For Cycle the piece is "Body.json:2: field 'template'".
    EXPECT_NE(error.find(std::string(GetParam().file) + ":" + std::to_string(GetParam().line) + ": field '" +
                         GetParam().field + "'"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Two children share the name Wheel, so a derived child of that name has no single one to merge
// with. The first uses "$size", which keeps that value in use; in UnusedValue the complaint can
// then only be about "sise".
const char* const kTwoWheels = R"({"name": "Wheels", "values": {"size": 1},
    "children": [{"name": "Wheel", "components": [{"type": "Part", "ratio": "$size"}]}, {"name": "Wheel"}]})";

// An error is placed where the fault takes effect. In Cycle, Car names Body and Body names Car
// again, so the line in Body.json that closes the circle is blamed. In ValueOfTheWrongKind, Car
// gives "big", but the line in Wheels.json that puts it into a number is named.
// MergedChildNamesATemplate supplies an empty Other.json so that the refusal can't be about a
// missing template.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenInheritance,
    ::testing::Values(
        BrokenCase{"MissingBase",
                   {{"Car.json", "{\"name\": \"Car\",\n \"template\": \"Nowhere\"}"}},
                   "Car.json",
                   2,
                   "template",
                   "no template named Nowhere"},
        BrokenCase{"Cycle",
                   {{"Car.json", "{\"template\": \"Body\"}"}, {"Body.json", "{\n\"template\": \"Car\"}"}},
                   "Body.json",
                   2,
                   "template",
                   "template Car contains itself"},
        BrokenCase{"AmbiguousChild",
                   {{"Wheels.json", kTwoWheels},
                    {"Car.json", "{\"template\": \"Wheels\", \"children\": [\n{\"name\": \"Wheel\"}]}"}},
                   "Car.json",
                   2,
                   "name",
                   "2 children named 'Wheel'"},
        BrokenCase{"MergedChildNamesATemplate",
                   {{"Wheels.json", R"({"name": "Wheels", "values": {"size": 1},
                        "children": [{"name": "Wheel", "components": [{"type": "Part", "ratio": "$size"}]}]})"},
                    {"Other.json", "{}"},
                    {"Car.json",
                     "{\"template\": \"Wheels\", \"children\": [{\"name\": \"Wheel\",\n \"template\": "
                     "\"Other\"}]}"}},
                   "Car.json",
                   2,
                   "template",
                   "cannot name a template of its own"},
        BrokenCase{
            "UnknownValue",
            {{"Car.json",
              "{\"values\": {\"size\": 1}, \"components\": [{\"type\": \"Part\",\n \"ratio\": \"$sise\"}]}"}},
            "Car.json",
            2,
            "ratio",
            "no value named 'sise'"},
        BrokenCase{"ValueNotGiven",
                   {{"Wheels.json", "{\"values\": {\"size\": null},\n \"position\": [\"$size\", 0]}"},
                    {"Car.json", "{\"template\": \"Wheels\"}"}},
                   "Wheels.json",
                   2,
                   "position",
                   "the value 'size' is not given"},
        BrokenCase{"UnusedValue",
                   {{"Wheels.json", kTwoWheels},
                    {"Car.json", "{\"template\": \"Wheels\", \"values\": {\"size\": 2,\n \"sise\": 3}}"}},
                   "Car.json",
                   2,
                   "sise",
                   "the value 'sise' is given but nothing uses it"},
        BrokenCase{
            "ValueOfTheWrongKind",
            {{"Wheels.json",
              "{\"values\": {\"size\": 1}, \"components\": [{\"type\": \"Part\",\n \"ratio\": \"$size\"}]}"},
             {"Car.json", "{\"template\": \"Wheels\", \"values\": {\"size\": \"big\"}}"}},
            "Wheels.json",
            2,
            "ratio",
            "expected a number"},
        BrokenCase{"ValuesOnAPlainChild",
                   {{"Car.json", "{\"children\": [{\"name\": \"Wheel\",\n \"values\": {\"size\": 1}}]}"}},
                   "Car.json",
                   2,
                   "values",
                   "values belong to a template's root or to an object that names a template"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hr::testing
