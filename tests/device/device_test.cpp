// The device services headless: no browser opens, nothing needs a window, failures are said once.

#include <SDL.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <thread>

#include "platform/device/device.h"
#include "platform/device/device_module.h"
#include "platform/engine/console.h"
#include "tests/engine/engine_fixture.h"

namespace hr::testing {
namespace {

// Runs a Device inside the fixture's engine and keeps the text of what is logged, so that a test
// can check both what the device did and how often it spoke of it.
class DeviceTest : public EngineTest {
  public:
    // Call it once at the start of a test. The engine takes ownership of the device, so the
    // reference is good only while the engine keeps it.
    Device& startDevice() {
        Engine& running = start();
        // Subscribed before the device is made, so that whatever it logs while starting is kept
        // too.
        running.log().subscribe([this](const LogMessage& message) { lines.push_back(message.text); });
        running.addSubsystem(std::make_unique<Device>(running, assets.path() / "data"));
        return *running.subsystem<Device>();
    }
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    int linesContaining(std::string_view text) const {
        int count = 0;
        for (const std::string& line : lines)
            count += line.find(text) != std::string::npos;
        return count;
    }
    std::vector<std::string> lines;
};

TEST_F(DeviceTest, AHeadlessRunOpensNoBrowserButRemembersTheAddressAndRefusesOtherSchemes) {
    Device& device = startDevice();
    // A headless run still answers true: the result says that the address was accepted, not that a
    // browser appeared.
    EXPECT_TRUE(device.openWebAddress("https://example.com/privacy"));
    EXPECT_EQ(device.lastOpenedAddress(), "https://example.com/privacy");
    EXPECT_EQ(linesContaining("opens no browser"), 1);

    EXPECT_FALSE(device.openWebAddress("file:///etc/passwd"));
    // A refused address must not replace the one remembered before it.
    EXPECT_EQ(device.lastOpenedAddress(), "https://example.com/privacy");
    EXPECT_EQ(linesContaining("refused to open 'file:///etc/passwd'"), 1);
}

TEST_F(DeviceTest, VibrationCountsAndSaysOnceThatThereIsNoMotor) {
    Device& device = startDevice();
    device.vibrate();
    device.vibrate();
    device.vibrate();
    // Each call counts, even though only one of the three is logged.
    EXPECT_EQ(device.vibrationCount(), 3);
    EXPECT_EQ(linesContaining("no vibration motor"), 1);
}

// A game controller of SDL's own making that counts the rumbles asked of it.
struct RumblingPad {
    // SDL stops a rumble by asking for zero strength on both motors. Those calls are left out, or
    // one vibration could count as two. Returning 0 tells SDL that the rumble worked.
    static int rumble(void* userdata, Uint16 low, Uint16 high) {
        auto* pad = static_cast<RumblingPad*>(userdata);
        if (low > 0 || high > 0) ++pad->rumbles;
        return 0;
    }

    // Any step that fails leaves `controller` null, so a test has to check it before relying on
    // the pad; SDL_GetError() then has the reason.
    RumblingPad() {
        started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!started) return;
        // Zeroed first, so that the callbacks not set below are null and SDL leaves them out.
        SDL_VirtualJoystickDesc desc{};
        // SDL rejects a description whose version is not the one it was built with.
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        // SDL keeps this pointer and hands it back to rumble(), so the pad must stay at the same
        // address while it is attached.
        desc.userdata = this;
        desc.Rumble = rumble;
        int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0) controller = SDL_GameControllerOpen(index);
    }
    // The controller is closed before its subsystem is shut down. SDL counts the starts of a
    // subsystem, so it is only quit here if the constructor's own start succeeded.
    ~RumblingPad() {
        if (controller) SDL_GameControllerClose(controller);
        if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    bool started = false;
    SDL_GameController* controller = nullptr;
    int rumbles = 0;
};

TEST_F(DeviceTest, VibrationRumblesAConnectedGameController) {
    Device& device = startDevice();
    // Connected after the device has started, so a list of controllers taken once at startup would
    // miss it.
    RumblingPad pad;
    ASSERT_NE(pad.controller, nullptr) << SDL_GetError();
    device.vibrate();
    EXPECT_EQ(pad.rumbles, 1);
    EXPECT_EQ(device.rumbleCount(), 1);
    EXPECT_EQ(linesContaining("no vibration motor"), 0) << "a rumbling pad is something that shakes";
}

TEST_F(DeviceTest, TheQueriesAnswerWithoutAWindow) {
    Device& device = startDevice();
    EXPECT_EQ(enumName(NetworkReachability::NotReachable), "NotReachable");
    EXPECT_EQ(enumName(NetworkReachability::ReachableViaLocalArea), "ReachableViaLocalArea");
    // The amount differs from machine to machine, so the test can only ask that there is some.
    EXPECT_GT(device.systemMemoryMegabytes(), 0);
    EXPECT_EQ(device.dataFolder(), assets.path() / "data");

    EXPECT_TRUE(device.screenKeptAwake());
    device.setScreenKeptAwake(false);
    // A frame runs in between to show that the setting outlasts it and is not put back by the
    // engine's own update.
    frames(1);
    EXPECT_FALSE(device.screenKeptAwake());
}

TEST_F(DeviceTest, TheConsoleShowsWhatTheGameAskedOfTheDevice) {
    Device& device = startDevice();
    std::ostringstream out, errors;
    Console console(
        *engine, [this] { frames(1); }, out, errors);
    // The `device` command comes from the module, not from the console itself, so it has to be
    // added before the line is run.
    DeviceModule(assets.path() / "data").addCommands(console);
    device.vibrate();
    device.openWebAddress("mailto:support@example.com");
    device.setScreenKeptAwake(false);
    ASSERT_EQ(console.runLine("device"), 0) << errors.str();
    Value printed = Value::parse(out.str());
    const Value& state = printed.at("device");
    EXPECT_EQ(state.at("vibrations"), 1);
    // No pad is attached in this test, so the vibration is counted but no rumble is.
    EXPECT_EQ(state.at("rumbles"), 0);
    EXPECT_EQ(state.at("lastOpenedAddress"), "mailto:support@example.com");
    EXPECT_EQ(state.at("screenKeptAwake"), false);
    // Memory and reachability depend on the machine, so the printed values are compared with the
    // device's own answers.
    EXPECT_EQ(state.at("memoryMegabytes"), device.systemMemoryMegabytes());
    EXPECT_EQ(state.at("reachability"), std::string(enumName(device.reachability())));
    // The command takes no argument; an extra word makes it a bad line, which is status 2.
    EXPECT_EQ(console.runLine("device now"), 2);
}

// Answers from the loopback interface come at once; the loop only waits for the kernel to deliver.
bool waitForAnswer(Ping& ping) {
    // Sleeps 1 ms between polls and gives up after 5000 of them, so a lost answer fails the test
    // after five seconds or a little more instead of hanging it.
    for (int poll = 0; poll < 5000; ++poll) {
        if (ping.isDone()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST_F(DeviceTest, APingOfTheLoopbackAddressIsAnswered) {
    Device& device = startDevice();
    Ping ping = device.ping("127.0.0.1");
    // A failure this early means that the ping could not be sent at all, which depends on the
    // rights of the process and says nothing about the answer.
    if (ping.failed()) GTEST_SKIP() << "this sandbox allows no ICMP socket: " << ping.error();
    EXPECT_EQ(ping.time(), -1) << "no time before the answer";
    ASSERT_TRUE(waitForAnswer(ping)) << "no answer from 127.0.0.1";
    EXPECT_FALSE(ping.failed()) << ping.error();
    EXPECT_GE(ping.time(), 0);
    EXPECT_TRUE(ping.isDone()) << "done stays done";

    // The finished state and the address must travel with the move; `ping` is not read again.
    Ping moved = std::move(ping);
    EXPECT_TRUE(moved.isDone());
    EXPECT_EQ(moved.address(), "127.0.0.1");
}

TEST_F(DeviceTest, TwoPingsAtOnceEachGetTheirOwnAnswer) {
    Device& device = startDevice();
    Ping first = device.ping("127.0.0.1");
    Ping second = device.ping("127.0.0.1");
    if (first.failed()) GTEST_SKIP() << "this sandbox allows no ICMP socket: " << first.error();
    // Both pings are under way before either is waited for, and the later one is awaited first. An
    // answer meant for `first` that arrives meanwhile must neither finish `second` nor get lost.
    ASSERT_TRUE(waitForAnswer(second));
    ASSERT_TRUE(waitForAnswer(first));
    EXPECT_FALSE(first.failed());
    EXPECT_FALSE(second.failed());
}

TEST_F(DeviceTest, APingToSomethingThatIsNoIpv4AddressFailsAtOnceAndIsLogged) {
    Device& device = startDevice();
    // A host name is not looked up, 256 is too large for one part of an address, "::1" is IPv6 and
    // the last is empty.
    for (const char* address : {"localhost", "256.1.1.1", "::1", ""}) {
        SCOPED_TRACE(address);
        Ping ping = device.ping(address);
        EXPECT_TRUE(ping.isDone());
        EXPECT_TRUE(ping.failed());
        EXPECT_EQ(ping.time(), -1);
        EXPECT_NE(ping.error().find("is not an IPv4 address"), std::string::npos) << ping.error();
    }
    // One line for each of the four addresses, unlike the missing motor, which is mentioned once.
    EXPECT_EQ(linesContaining("is not an IPv4 address"), 4);
}

TEST_F(DeviceTest, ADataFileReplacesTheOldOneWholeAndLeavesNoTemporaryFileBehind) {
    Device& device = startDevice();
    std::string problem;
    ASSERT_TRUE(device.writeDataFile("run.ghost", "first", problem)) << problem;
    ASSERT_TRUE(device.writeDataFile("run.ghost", std::string(100000, 'x'), problem)) << problem;
    // The bound is inclusive: 100000 bytes may be read with a limit of 100000, while 99999 is
    // refused further down.
    std::optional<std::string> read = device.readDataFile("run.ghost", 100000, problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(*read, std::string(100000, 'x'));
    EXPECT_FALSE(std::filesystem::exists(device.dataFolder() / "run.ghost.tmp"));

    // The new file takes the old one's place; the old bytes are never written over, so a crash in the
    // middle of a write cannot leave a mix (a second name for the old file still reads them).
    std::filesystem::create_hard_link(device.dataFolder() / "run.ghost", device.dataFolder() / "old.ghost");
    ASSERT_TRUE(device.writeDataFile("run.ghost", "third", problem)) << problem;
    // Also shows that a shorter text leaves nothing of the 100000 bytes before it.
    EXPECT_EQ(*device.readDataFile("run.ghost", 100000, problem), "third");
    EXPECT_EQ(*device.readDataFile("old.ghost", 100000, problem), std::string(100000, 'x'));

    // A file over the limit gives no result at all, not its first 99999 bytes.
    EXPECT_FALSE(device.readDataFile("old.ghost", 99999, problem)) << "a file is never read past its bound";
    EXPECT_NE(problem.find("larger than 99999 bytes"), std::string::npos) << problem;
    EXPECT_FALSE(device.readDataFile("missing.ghost", 10, problem));
    EXPECT_NE(problem.find("no file"), std::string::npos) << problem;
}

TEST_F(DeviceTest, ADataFileNameThatIsNoPlainFileNameIsRefused) {
    Device& device = startDevice();
    // In order: a step up out of the folder, a subfolder, an absolute path, a leading dot, an
    // empty name and a space.
    for (const char* name :
         {"../escape.ghost", "sub/run.ghost", "/tmp/run.ghost", ".hidden", "", "run ghost"}) {
        SCOPED_TRACE(name);
        std::string problem;
        EXPECT_FALSE(device.writeDataFile(name, "bytes", problem));
        EXPECT_NE(problem.find("is not a plain file name"), std::string::npos) << problem;
        // Reading follows the same naming rule as writing.
        EXPECT_FALSE(device.readDataFile(name, 10, problem));
    }
    // This is where "../escape.ghost" would have landed had the name simply been joined to the
    // data folder.
    EXPECT_FALSE(std::filesystem::exists(device.dataFolder().parent_path() / "escape.ghost"));
}

}  // namespace
}  // namespace hr::testing
