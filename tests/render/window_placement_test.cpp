// Where a window remembered from an earlier run opens, against the displays there are now.

#include "platform/render/window_placement.h"

#include <gtest/gtest.h>

#include <vector>

namespace hr::testing {
namespace {

const WindowRect kLaptop{0, 0, 1920, 1080};
const WindowRect kMonitorOnTheRight{1920, 0, 2560, 1440};

struct PlacementCase {
    const char* name;
    WindowRect remembered;
    std::vector<WindowRect> displays;
    WindowRect expected;
    bool centred;
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(WindowPlacementTest, KeepsWhatStillFitsAndCentresWhatIsOffEveryDisplay) {
    const PlacementCase& c = GetParam();
    WindowPlacement placement = placeWindow(c.remembered, c.displays);
    EXPECT_EQ(placement.rect, c.expected);
    EXPECT_EQ(placement.centred, c.centred);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlacementTest,
    ::testing::Values(
        PlacementCase{"OnTheDisplay", {100, 80, 1280, 720}, {kLaptop}, {100, 80, 1280, 720}, false},
        PlacementCase{"OnTheSecondDisplay",
                      {2200, 300, 1280, 720},
                      {kLaptop, kMonitorOnTheRight},
                      {2200, 300, 1280, 720},
                      false},
        // The monitor it stood on is unplugged: centred on the display that is left.
        PlacementCase{"ItsDisplayIsGone", {2200, 300, 1280, 720}, {kLaptop}, {320, 180, 1280, 720}, true},
        // Dragged almost off the edge: too little of it shows to take hold of.
        PlacementCase{"OnlyASliverShows", {1900, 500, 1280, 720}, {kLaptop}, {320, 180, 1280, 720}, true},
        PlacementCase{"AboveTheTop", {100, -900, 1280, 720}, {kLaptop}, {320, 180, 1280, 720}, true},
        // Bigger than the display it opens on now: shrunk to it, where it stood.
        PlacementCase{"LargerThanTheDisplay", {0, 0, 2560, 1440}, {kLaptop}, {0, 0, 1920, 1080}, false},
        PlacementCase{"SmallerThanTheGameLaysOut", {50, 50, 100, 40}, {kLaptop}, {50, 50, 480, 270}, false},
        PlacementCase{"NoDisplayToAsk", {5000, 5000, 800, 450}, {}, {5000, 5000, 800, 450}, false}));

}  // namespace
}  // namespace hr::testing
