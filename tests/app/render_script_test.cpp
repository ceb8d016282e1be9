// The render and user-interface commands of the console as a scripted session uses them, through the
// testbed binary (the game with the tests' component types) and the sandbox scene.

#include <gmock/gmock.h>

#include "tests/app/game_process.h"

namespace hr::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The picture comes from the testbed with the sandbox scene. The two refused commands go to the
// game binary and need no scene, since their scripts consist of the screenshot line alone.
TEST(RenderScript, ScreenshotWritesAPngHeadless) {
    TemporaryFolder data;
    auto file = data.path() / "shot.png";
    GameRun run = runTestbed("load Sandbox\nframes 10\nscreenshot " + file.string() + "\n", data.path());
    EXPECT_EQ(run.status, 0) << run.err;
    std::string png = readWhole(file);
    // This stops the test before substr below, which would throw std::out_of_range on the empty
    // string that readWhole returns for a missing file.
    ASSERT_GT(png.size(), 1000u);
    // A PNG file starts with one non-text byte and then the letters PNG, hence the offset of 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");

    GameRun missing = runGame("screenshot\n", data.path());
    EXPECT_EQ(missing.status, 2);
    EXPECT_THAT(missing.err, HasSubstr("script line 1: screenshot needs a file name"));
    // Nothing in the test makes the folders no and such, so the file cannot be opened for writing.
    GameRun unwritable =
        runGame("screenshot " + (data.path() / "no" / "such" / "folder.png").string() + "\n", data.path());
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_THAT(unwritable.err, HasSubstr("screenshot failed: cannot write"));
}

TEST(RenderScript, ControlsOfTheSandboxAnswerPressDownAndUp) {
    TemporaryFolder data;
    GameRun run = runTestbed(
        "load Sandbox\n"
        "expect /Car/Body/Dust:ParticleSystem.isPlaying == false\n"
        "down /Canvas/Gas\n"
        "expect /Car/Body/Dust:ParticleSystem.isPlaying == true\n"
        "expect /Canvas/Gas:Button.isPressed == true\n"
        "up /Canvas/Gas\n"
        "expect /Car/Body/Dust:ParticleSystem.isPlaying == false\n"
        "press /Canvas/Settings/DustToggle\n"
        "get /Canvas/Settings/DustToggle:Toggle.isOn\n"
        "set /Canvas/Settings/Quality:Slider.value 2.4\n"
        "get /Canvas/Settings/Quality:Slider.value\n"
        "set /Canvas/Settings/Name:InputField.text \"Ann\"\n"
        "call /Canvas/Settings/Name:InputField.Submit\n"
        "get /Canvas/Settings/Name:InputField.text\n"
        "set /Canvas/Settings/Quality/Fill:Image.fillAmount 3\n"
        "get /Canvas/Settings/Quality/Fill:Image.fillAmount\n"
        "press /Canvas/Settings/Quality/Fill\n",
        data.path());
    // The status is 2 because the script ends on purpose with a press on something that is no
    // control.
    EXPECT_EQ(run.status, 2) << run.err;
    // Each get prints one line and a passing expect prints nothing, so four lines are left. The
    // slider turns 2.4 into 2, and the fill amount is held to 1 when 3 is set.
    EXPECT_THAT(run.lines(),
                ElementsAre(R"({"get":"/Canvas/Settings/DustToggle:Toggle.isOn","value":false})",
                            R"({"get":"/Canvas/Settings/Quality:Slider.value","value":2})",
                            R"({"get":"/Canvas/Settings/Name:InputField.text","value":"Ann"})",
                            R"({"get":"/Canvas/Settings/Quality/Fill:Image.fillAmount","value":1})"));
    // The press is the 17th line of the script, so the message also shows that the run got past
    // all the lines before it. Adding or removing a script line means changing this number.
    EXPECT_THAT(run.err, HasSubstr("script line 17: /Canvas/Settings/Quality/Fill is not a control"));
}

}  // namespace
}  // namespace hr::testing
