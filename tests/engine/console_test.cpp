// The console's targets and member paths, run in-process so each case shows exactly what it reads.

#include <gmock/gmock.h>

#include <sstream>

#include "platform/engine/console.h"
#include "tests/engine/engine_fixture.h"

namespace hr::testing {
namespace {

// A component with members of the kinds a console path can pass through: plain values, a struct, a
// list, references to an object, to a component and in a list, class-wide fields and operations.
class Holder final : public Component {
    HR_COMPONENT(Holder)
  public:
    // Shared by the whole class, so it outlives the engine of a single test; SetUp clears it
    // before a scene is loaded.
    static inline Ref<Holder> instance;
    static inline int counter = 0;
    // The scene gives `value` as 7 and 9. The fields `speed`, `point` and `numbers` are not in the
    // scene, so the defaults here are what the read cases expect.
    int value = 3;
    float speed = 1.5f;
    Vec2 point{1.5f, 0};
    std::vector<int> numbers{4, 5};
    Ref<GameObject> link;
    // The scene names an object, "/Other", and the reference ends up at the Holder on that object.
    Ref<Holder> peer;
    std::vector<Ref<GameObject>> parts;
    int calls = 0;
    // Not listed in describe(), so tests read it straight from C++ and not through a console path.
    int lastArgument = 0;

    void Poke() { ++calls; }
    void PokeWith(int n) { lastArgument = n; }

    // Registers members under the names that scenes and console lines use. A new member must be
    // added here before either can reach it.
    static void describe(TypeBuilder<Holder>& type) {
        type.HR_STATIC_FIELD(instance)
            .HR_STATIC_FIELD(counter)
            .HR_FIELD(value)
            .HR_FIELD(speed)
            .HR_FIELD(point)
            .HR_FIELD(numbers)
            .HR_FIELD(link)
            .HR_FIELD(peer)
            .HR_FIELD(parts)
            .HR_FIELD(calls)
            .HR_OPERATION(Poke)
            .HR_OPERATION(PokeWith);
    }

  protected:
    // The first Holder made keeps the place. The tests expect that to be the one on Root, so
    // `Holder::instance.value` reads 7.
    void onCreate() override {
        if (!instance) instance = this;
    }
};

class ConsoleTest : public EngineTest {
  public:
    void SetUp() override {
        EngineTest::SetUp();
        // Kid sits at (1, 0, 0.5) relative to Root at (2, 3), which puts it at (3, 3, 0.5) in the
        // world. Other is inactive, to show that paths and counts still reach it.
        assets.write("scenes/a.json", R"({"objects": [
            {"name": "Root", "tag": "Player", "position": [2, 3], "components": [
                {"type": "Holder", "value": 7, "link": "/Other", "peer": "/Other", "parts": ["/Other", "/Root/Kid"]}],
             "children": [{"name": "Kid", "layer": "UI", "position": [1, 0, 0.5], "rotation": 30,
                           "scale": [2, 0.5]}]},
            {"name": "Other", "active": false, "components": [{"type": "Holder", "value": 9}]}
        ]})");
        start();
        // Must come before the load, because the scene names the type.
        engine->types().add<Holder>();
        // Forgets the Holder of an earlier test, so that onCreate can claim the one about to be
        // loaded.
        Holder::instance.reset();
        // The callback is how the console lets time pass: it runs one frame of a sixtieth of a
        // second.
        console = std::make_unique<Console>(
            *engine, [this] { engine->runFrame(1.0 / 60.0); }, out, err);
        run("load A");
    }
    // The class-wide counter outlives the engine; a case that sets it must not leave it to the next.
    void TearDown() override { Holder::counter = 0; }
    // Gives the status of the line: 0 when it was carried out, 1 when an expectation does not
    // hold, 2 when the line is bad.
    int run(const std::string& line) { return console->runLine(line); }
    // Runs a `get` line and cuts the bare JSON value out of what it printed, so cases can compare
    // it as text.
    std::string get(const std::string& member) {
        out.str("");
        EXPECT_EQ(run("get " + member), 0) << err.str();
        std::string text = out.str();
        auto at = text.find("\"value\":");
        // The key "value": is 8 characters long and the output closes with a brace and a line
        // break, 2 more. For a tail of "value":7} and a line break, 11 characters, that leaves 11
        // - 10 = 1, the 7. Output without the key is returned whole, so that a failed comparison
        // shows it.
        return at == std::string::npos ? text : text.substr(at + 8, text.size() - at - 10);
    }

    // get() clears `out` but not `err`, which collects the errors of a whole test.
    std::ostringstream out, err;
    // Declared after the streams it writes to, so it is destroyed before them.
    std::unique_ptr<Console> console;
};

struct ReadCase {
    const char* member;
    // The JSON text exactly as printed, so a string carries its quotes.
    const char* value;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.member;
}

// ConsoleTest is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ConsoleReads : public ConsoleTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ConsoleReads, PrintTheValueAsJson) {
    EXPECT_EQ(get(GetParam().member), GetParam().value);
}

// A path starts at a target and goes on step by step. For example,
// `/Root:Holder.link:Holder.value` takes the Holder on Root, follows its link to Other, picks the
// Holder there and reads 9. Kid's x is 3 in the world, 2 from Root plus its own 1, while localX
// stays 1.
INSTANTIATE_TEST_SUITE_P(
    Members, ConsoleReads,
    ::testing::Values(
        ReadCase{"/Root:Holder.value", "7"}, ReadCase{"@Player:Holder.value", "7"},
        ReadCase{"*Holder.value", "7"},  // the first in scene order
        ReadCase{"/Root.x", "2"}, ReadCase{"/Root/Kid.y", "3"}, ReadCase{"/Root/Kid.layer", "\"UI\""},
        ReadCase{"/Root.childCount", "1"}, ReadCase{"/Other.active", "false"},
        ReadCase{"/Root:Holder.point", "{\"x\":1.5,\"y\":0}"}, ReadCase{"/Root:Holder.point.x", "1.5"},
        ReadCase{"/Root:Holder.numbers", "[4,5]"}, ReadCase{"/Root:Holder.numbers.1", "5"},
        ReadCase{"/Root:Holder.link", "\"/Other\""}, ReadCase{"/Root:Holder.link.active", "false"},
        ReadCase{"/Root:Holder.link:Holder.value", "9"}, ReadCase{"/Root:Holder.peer.value", "9"},
        ReadCase{"/Root:Holder.peer.name", "\"Other\""}, ReadCase{"/Root:Holder.parts.1.name", "\"Kid\""},
        ReadCase{"/Root:Holder.peer.link", "null"},
        ReadCase{"/Root:Holder.peer.link.name", "null"},  // an empty reference reads as null
        ReadCase{"/Root:Holder.enabled", "true"}, ReadCase{"Holder::instance.value", "7"},
        ReadCase{"Holder::counter", "0"},
        // Every object's own members.
        ReadCase{"/Root/Kid.active", "true"}, ReadCase{"/Root/Kid.activeInHierarchy", "true"},
        ReadCase{"/Root/Kid.name", "\"Kid\""}, ReadCase{"/Root/Kid.tag", "\"Untagged\""},
        ReadCase{"/Root/Kid.x", "3"}, ReadCase{"/Root/Kid.z", "0.5"}, ReadCase{"/Root/Kid.localX", "1"},
        ReadCase{"/Root/Kid.localY", "0"}, ReadCase{"/Root/Kid.rotation", "30"},
        ReadCase{"/Root/Kid.scaleX", "2"}, ReadCase{"/Root/Kid.scaleY", "0.5"},
        ReadCase{"/Root/Kid.childCount", "0"}));

struct WriteCase {
    const char* line;
    // Read back after the line has run; often another member than the one set, to show what the
    // change did to it.
    const char* member;
    const char* value;
};

void PrintTo(const WriteCase& c, std::ostream* out) {
    *out << c.line;
}

class ConsoleWrites : public ConsoleTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ConsoleWrites, ObjectMembersTakeTheirValue) {
    EXPECT_EQ(run(GetParam().line), 0) << err.str();
    EXPECT_EQ(get(GetParam().member), GetParam().value);
}

// Setting a world position works back to the local one: with Root at (2, 3), x 5 gives localX 3
// and y 1 gives localY -2. Changes to Root carry down to Kid: a rotation of 90 + 30 is 120, and
// doubling scaleX puts x at 2 + 2 * 1 = 4. After a rename the object is found under its new path
// only, hence /Root/Child.
INSTANTIATE_TEST_SUITE_P(
    ObjectMembers, ConsoleWrites,
    ::testing::Values(WriteCase{"set /Root/Kid.active false", "/Root/Kid.activeInHierarchy", "false"},
                      WriteCase{"set /Root/Kid.name \"Child\"", "/Root/Child.name", "\"Child\""},
                      WriteCase{"set /Root/Kid.layer \"Default\"", "/Root/Kid.layer", "\"Default\""},
                      WriteCase{"set /Root/Kid.x 5", "/Root/Kid.localX", "3"},
                      WriteCase{"set /Root/Kid.y 1", "/Root/Kid.localY", "-2"},
                      WriteCase{"set /Root.z 2", "/Root/Kid.z", "2.5"},
                      WriteCase{"set /Root/Kid.localY 4", "/Root/Kid.y", "7"},
                      WriteCase{"set /Root.rotation 90", "/Root/Kid.rotation", "120"},
                      WriteCase{"set /Root.scaleX 2", "/Root/Kid.x", "4"},
                      WriteCase{"set /Root/Kid.scaleY 3", "/Root/Kid.scaleY", "3"}));

TEST_F(ConsoleTest, SetWritesFieldsObjectMembersAndClassWideFields) {
    EXPECT_EQ(run("set /Root:Holder.value 11"), 0);
    // A reference is written as the bare path of its target, without quotes.
    EXPECT_EQ(run("set /Root:Holder.link /Root/Kid"), 0) << err.str();
    EXPECT_EQ(run("set /Root.tag \"Car\""), 0);
    EXPECT_EQ(run("set /Root/Kid.localX 4"), 0);
    EXPECT_EQ(run("set /Other.active true"), 0);
    EXPECT_EQ(run("set Holder::counter 5"), 0);
    EXPECT_EQ(get("/Root:Holder.value"), "11");
    EXPECT_EQ(get("/Root:Holder.link.name"), "\"Kid\"");
    // The search by tag must see the new tag at once, so @Car now finds Root.
    EXPECT_EQ(get("@Car.name"), "\"Root\"");
    // Root's 2 plus the new local 4.
    EXPECT_EQ(get("/Root/Kid.x"), "6");
    EXPECT_EQ(get("/Other.activeInHierarchy"), "true");
    // Read from C++ as well, to show that the line changed the real static field.
    EXPECT_EQ(Holder::counter, 5);
}

TEST_F(ConsoleTest, CallRunsOperationsWithAndWithoutArguments) {
    EXPECT_EQ(run("call /Root:Holder.Poke"), 0);
    EXPECT_EQ(run("call /Root:Holder.PokeWith 42"), 0);
    // Checked before the refused calls below.
    EXPECT_EQ(get("/Root:Holder.calls"), "1");
    EXPECT_EQ(Holder::instance->lastArgument, 42);
    EXPECT_EQ(run("call /Root:Holder.Poke 1"), 2) << "an operation without argument refuses one";
    EXPECT_EQ(run("call /Root:Holder.PokeWith"), 2);
    EXPECT_EQ(run("call /Root:Holder.PokeWith \"x\""), 2);
    EXPECT_EQ(run("call /Root:Holder.value"), 2) << "a field is not an operation";
}

// A target that matches nothing is a valid count of 0, whereas `get` on one is an error. The two
// Holders include the one on the inactive Other.
TEST_F(ConsoleTest, CountMatchesEveryFormActiveOrNot) {
    out.str("");
    run("count *Holder");
    run("count @Player");
    run("count /Root/Kid");
    run("count /Nope");
    EXPECT_EQ(out.str(),
              "{\"count\":\"*Holder\",\"value\":2}\n{\"count\":\"@Player\",\"value\":1}\n"
              "{\"count\":\"/Root/Kid\",\"value\":1}\n{\"count\":\"/Nope\",\"value\":0}\n");
}

struct BadCase {
    const char* line;
    // Needs to appear somewhere in the error output, not to be all of it.
    const char* message;
};

void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.line;
}

class ConsoleRejects : public ConsoleTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(ConsoleRejects, BadLinesWithStatusTwo) {
    EXPECT_EQ(run(GetParam().line), 2);
    EXPECT_NE(err.str().find(GetParam().message), std::string::npos) << err.str();
}

// activeInHierarchy and childCount follow from other state, so they can be read but not set. The
// key names are exact words: Escape is known, Esc is not.
INSTANTIATE_TEST_SUITE_P(
    Lines, ConsoleRejects,
    ::testing::Values(BadCase{"get @Nobody.x", "unknown target @Nobody"},
                      BadCase{"get *Nothing.x", "unknown target *Nothing"},
                      BadCase{"get Root.x", "bad target"},
                      BadCase{"get /Root:Missing.x", "unknown component type Missing"},
                      BadCase{"get /Root:Holder.value.more", "is not a reference"},
                      BadCase{"get /Root:Holder.numbers.7", "no element 7"},
                      BadCase{"set /Root.activeInHierarchy true", "cannot be set"},
                      BadCase{"set /Root.tag \"Bogus\"", "unknown tag"},
                      BadCase{"set /Root.x \"a\"", "line 1: x takes a number, got string"},
                      BadCase{"set /Root.active 1", "line 1: active takes true or false"},
                      BadCase{"set /Root.name \"\"", "line 1: name takes a non-empty string"},
                      BadCase{"set /Root.layer \"Nope\"", "line 1: unknown layer \"Nope\""},
                      BadCase{"set /Root.childCount 2", "cannot be set"},
                      BadCase{"expect /Root.x ~ 2", "unknown comparison"},
                      BadCase{"get Nobody::x", "unknown component type Nobody"},
                      BadCase{"frames -1", "whole number"}, BadCase{"axis 2", "from -1 to 1"},
                      BadCase{"key Jump", "line 1: unknown key 'Jump'"}, BadCase{"key F13", "unknown key"},
                      BadCase{"key Esc", "unknown key"}));

// A value beyond what its type holds had wrapped (3e9 became -2147483648, 2^64-1 became -1), turned
// into infinity, or run a script for days; each is a bad value of its line, and nothing of it is taken.
struct BeyondCase {
    const char* line;
    const char* message;
    const char* member;  // still reads `value` afterwards; nullptr when the line changes no member
    const char* value;
};

void PrintTo(const BeyondCase& c, std::ostream* out) {
    *out << c.line;
}

class ConsoleValuesBeyondTheirTypes : public ConsoleTest, public ::testing::WithParamInterface<BeyondCase> {};

TEST_P(ConsoleValuesBeyondTheirTypes, AreBadValuesOfTheirLine) {
    // Kept to show that a refused `frames`, `wait` or `until` has not run part of its time before
    // giving up.
    uint64_t framesBefore = engine->time().frameCount();
    // Given line number 4, so the prefix checked next can only come from this argument.
    EXPECT_EQ(console->runLine(GetParam().line, 4), 2);
    // StartsWith also requires that nothing was written to `err` before, so loading the scene must
    // have gone without errors.
    EXPECT_THAT(err.str(), ::testing::StartsWith("script line 4: "));
    EXPECT_THAT(err.str(), ::testing::HasSubstr(GetParam().message));
    EXPECT_EQ(engine->time().frameCount(), framesBefore) << "no frame ran";
    // Looks for a half-done change: the member must still read as it did before the line.
    if (GetParam().member) {
        EXPECT_EQ(get(GetParam().member), GetParam().value);
    }
}

// The integer cases include the first value past each end of 32 bits. 4294967297 is 2^32 + 1 and
// would wrap to a harmless-looking 1. 1e400 is too large even for a double, so it already fails as
// a number, with a message of its own. In [1, 3e9] the first element is fine, yet the old list
// stays whole. 216000 frames are 3600 seconds at 60 frames a second, the same hour that limits
// `wait`.
INSTANTIATE_TEST_SUITE_P(
    Values, ConsoleValuesBeyondTheirTypes,
    ::testing::Values(
        BeyondCase{"set /Root:Holder.value 3e9", "integer out of range: 3000000000", "/Root:Holder.value",
                   "7"},
        BeyondCase{"set /Root:Holder.value 2147483648", "integer out of range", "/Root:Holder.value", "7"},
        BeyondCase{"set /Root:Holder.value -2147483649", "integer out of range", "/Root:Holder.value", "7"},
        BeyondCase{"set /Root:Holder.value 18446744073709551615", "integer out of range",
                   "/Root:Holder.value", "7"},
        BeyondCase{"set /Root:Holder.value 99999999999999999999", "integer out of range",
                   "/Root:Holder.value", "7"},
        BeyondCase{"set /Root:Holder.numbers [1, 3e9]", "element 1: integer out of range",
                   "/Root:Holder.numbers", "[4,5]"},
        BeyondCase{"set Holder::counter 1e10", "integer out of range", "Holder::counter", "0"},
        BeyondCase{"call /Root:Holder.PokeWith 3e9", "integer out of range", nullptr, nullptr},
        BeyondCase{"set /Root:Holder.speed 1e300", "number beyond the range of a float", "/Root:Holder.speed",
                   "1.5"},
        BeyondCase{"set /Root:Holder.speed -3.5e38", "number beyond the range of a float",
                   "/Root:Holder.speed", "1.5"},
        BeyondCase{"set /Root:Holder.speed 1e400", "bad value", "/Root:Holder.speed", "1.5"},
        BeyondCase{"set /Root:Holder.point {\"x\":1e39}", "number beyond the range of a float",
                   "/Root:Holder.point", "{\"x\":1.5,\"y\":0}"},
        BeyondCase{"set /Root.x 1e300", "x: number beyond the range of a float", "/Root.x", "2"},
        BeyondCase{"set /Root.scaleX -1e39", "scaleX: number beyond the range of a float", "/Root.scaleX",
                   "1"},
        BeyondCase{"get /Root:Holder.numbers.99999999999999999999", "no element 99999999999999999999",
                   nullptr, nullptr},
        BeyondCase{"get /Root:Holder.parts.99999999999999999999.name", "no element 99999999999999999999",
                   nullptr, nullptr},
        BeyondCase{"frames 2147483648", "frames needs a whole number of frames from 0 to 216000", nullptr,
                   nullptr},
        BeyondCase{"frames 4294967297", "frames needs a whole number of frames", nullptr, nullptr},
        BeyondCase{"frames 216001", "frames needs a whole number of frames", nullptr, nullptr},
        BeyondCase{"frames 99999999999999999999", "frames needs a whole number of frames", nullptr, nullptr},
        BeyondCase{"wait 1e300", "wait needs a number of seconds from 0 to 3600", nullptr, nullptr},
        BeyondCase{"wait 3600.5", "wait needs a number of seconds", nullptr, nullptr},
        BeyondCase{"until /Root.x == 3 within 1e300", "within needs a number of seconds from 0 to 3600",
                   nullptr, nullptr},
        BeyondCase{"prefs set K float 1e300", "not a 32-bit float", nullptr, nullptr},
        BeyondCase{"prefs set K int 3000000000", "not a 32-bit integer", nullptr, nullptr}));

// The counterpart of the cases above: the last values that still fit must not be refused along
// with those just past them.
TEST_F(ConsoleTest, ValuesAtTheEdgesOfTheirTypesAreTaken) {
    EXPECT_EQ(run("set /Root:Holder.value 2147483647"), 0) << err.str();
    EXPECT_EQ(get("/Root:Holder.value"), "2147483647");
    EXPECT_EQ(run("set /Root:Holder.value -2147483648"), 0) << err.str();
    EXPECT_EQ(get("/Root:Holder.value"), "-2147483648");
    EXPECT_EQ(run("set /Root:Holder.value 2e9"), 0) << "a whole float is a whole number: " << err.str();
    EXPECT_EQ(get("/Root:Holder.value"), "2000000000");
    EXPECT_EQ(run("set /Root:Holder.speed -3.4e38"), 0) << err.str();
    // Too small and too large are treated differently: the first loses its digits and becomes 0,
    // the second is refused.
    EXPECT_EQ(run("set /Root:Holder.speed 1e-50"), 0) << "a number too small for a float is 0: " << err.str();
    EXPECT_EQ(get("/Root:Holder.speed"), "0");
    // 3600 is the largest time `within` accepts, so this checks the limit without waiting for it.
    EXPECT_EQ(run("until /Root.x == 2 within 3600"), 0) << "a condition that holds returns at once";
    EXPECT_EQ(run("prefs set K float 3.4e38"), 0) << err.str();
    EXPECT_TRUE(engine->preferences().get("K").has_value());
}

TEST_F(ConsoleTest, ExpectComparesNumbersAsNumbersAndReportsBothValues) {
    // 2 and 2.0 are the same number, though their texts differ.
    EXPECT_EQ(run("expect /Root.x == 2.0"), 0);
    EXPECT_EQ(run("expect /Root.x < 2.5"), 0);
    // Members of an object may come in any order; here y stands before x.
    EXPECT_EQ(run("expect /Root:Holder.point == {\"y\":0,\"x\":1.5}"), 0);
    // Strings compare letter by letter: "Root" comes after "Ra" because o follows a.
    EXPECT_EQ(run("expect /Root.name >= \"Ra\""), 0);
    // Status 1 marks a comparison that does not hold, so a script can tell it from a badly written
    // line, which gives 2.
    EXPECT_EQ(run("expect /Root.x > 2"), 1);
    EXPECT_NE(err.str().find("the value is 2"), std::string::npos) << err.str();
}

TEST_F(ConsoleTest, KeyAndAxisReachTheGameOnTheNextFrame) {
    // Key names ignore case: h is H here, and f12 and padstart below work as well.
    EXPECT_EQ(run("key h"), 0);
    // The line only queues the key; the game sees it once a frame has run.
    EXPECT_FALSE(engine->input().keyDown("H"));
    run("frames 1");
    EXPECT_TRUE(engine->input().keyDown("H"));
    run("frames 1");
    EXPECT_FALSE(engine->input().keyDown("H")) << "a key-down lasts one frame";
    // A controller's button goes down with the key it stands for, as it does from a real controller.
    EXPECT_EQ(run("key PadB"), 0);
    run("frames 1");
    EXPECT_TRUE(engine->input().keyDown("PadB"));
    EXPECT_TRUE(engine->input().keyDown("Escape"));
    // Three keys are queued before a single frame, and the two checked below both go down in it.
    EXPECT_EQ(run("key f12"), 0);
    EXPECT_EQ(run("key padstart"), 0);
    EXPECT_EQ(run("key Backtab"), 0);
    run("frames 1");
    EXPECT_TRUE(engine->input().keyDown("F12"));
    EXPECT_TRUE(engine->input().keyDown("PadStart"));
    EXPECT_EQ(run("axis -0.5"), 0);
    // Read with no frame in between: unlike a key, the axis takes its value at once.
    EXPECT_FLOAT_EQ(engine->input().axis("Horizontal"), -0.5f);
}

TEST_F(ConsoleTest, SavedKeysThatAreNotUtf8AreRefusedAndAStoreHoldingOneStillDumps) {
    // The byte 0xff occurs nowhere in UTF-8.
    EXPECT_EQ(run("prefs set \xff int 1"), 2);
    EXPECT_THAT(err.str(), ::testing::HasSubstr("prefs: the key is not UTF-8 text"));
    // 0xc3 opens a two-byte character and nothing that could complete it follows. With 0xa9 after
    // it, as in the next line, it is a valid letter.
    EXPECT_EQ(run("prefs get caf\xc3"), 2);
    EXPECT_EQ(run("prefs set caf\xc3\xa9 int 1"), 0) << "UTF-8 beyond ASCII is a fine key";
    // Stored before keys were checked.
    engine->preferences().set("\xff\xfe", int32_t{7});
    out.str("");
    // The odd key was put straight into the preferences, past the console's check, and must not
    // stop the dump from printing the others.
    EXPECT_EQ(run("prefs dump"), 0) << err.str();
    EXPECT_THAT(out.str(), ::testing::HasSubstr("\"caf\xc3\xa9\":1"));
    // Each of the two bad bytes is printed as the replacement character U+FFFD, which is EF BF BD
    // in UTF-8, so the output remains valid text.
    EXPECT_THAT(out.str(), ::testing::HasSubstr("\"\xef\xbf\xbd\xef\xbf\xbd\":7"));
}

}  // namespace
}  // namespace hr::testing
