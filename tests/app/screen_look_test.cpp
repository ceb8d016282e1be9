// What a player sees on a few screens, against pictures taken when they looked right: each screenshot,
// scaled down to 480×270, may differ from its reference only by a little, so a change to the drawing
// that alters the look shows here. HILLRACE_UPDATE_LOOKS=1 writes the references anew instead (look at
// them before committing).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "tests/app/game_process.h"

namespace hr::testing {
namespace {

constexpr int kScale = 4;
constexpr int kWidth = 1920 / kScale, kHeight = 1080 / kScale;
// A pixel has changed when one of its channels moved by more than this; a screen has changed when more
// than kChangedBudget of its pixels did. Small shifts of an edge or of a coin's spin stay within both.
constexpr int kChannelTolerance = 40;
constexpr double kChangedBudget = 0.01;

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

Picture readPng(const std::filesystem::path& file) {
    Picture picture;
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 3);
    if (!data) return {};
    picture.rgb.assign(data, data + static_cast<size_t>(picture.width) * picture.height * 3);
    stbi_image_free(data);
    return picture;
}

// The average of each kScale × kScale block.
Picture scaledDown(const Picture& full) {
    Picture small{kWidth, kHeight, std::vector<uint8_t>(static_cast<size_t>(kWidth) * kHeight * 3)};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < kScale; ++dy)
                    for (int dx = 0; dx < kScale; ++dx)
                        sum +=
                            full.rgb[((static_cast<size_t>(y) * kScale + dy) * full.width + x * kScale + dx) *
                                         3 +
                                     c];
                small.rgb[(static_cast<size_t>(y) * kWidth + x) * 3 + c] =
                    static_cast<uint8_t>(sum / (kScale * kScale));
            }
    return small;
}

int changedPixels(const Picture& a, const Picture& b) {
    int changed = 0;
    for (size_t i = 0; i + 2 < a.rgb.size(); i += 3) {
        int most = 0;
        for (size_t c = 0; c < 3; ++c)
            most = std::max(most, std::abs(a.rgb[i + c] - b.rgb[i + c]));
        changed += most > kChannelTolerance;
    }
    return changed;
}

struct Screen {
    const char* name;
    const char* script;
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

class ScreenLook : public ::testing::TestWithParam<Screen> {};

TEST_P(ScreenLook, MatchesItsReference) {
    const Screen& screen = GetParam();
    TemporaryFolder data;
    auto shot = data.path() / "shot.png";
    GameRun run = runGame(std::string(screen.script) + "screenshot " + shot.string() + "\n", data.path());
    ASSERT_EQ(run.status, 0) << run.err;
    Picture full = readPng(shot);
    ASSERT_EQ(full.width, 1920);
    ASSERT_EQ(full.height, 1080);
    Picture small = scaledDown(full);

    auto reference =
        std::filesystem::path(HILLRACE_TEST_DIR) / "app" / "looks" / (std::string(screen.name) + ".png");
    if (std::getenv("HILLRACE_UPDATE_LOOKS")) {
        ASSERT_NE(
            stbi_write_png(reference.string().c_str(), kWidth, kHeight, 3, small.rgb.data(), kWidth * 3), 0);
        GTEST_SKIP() << "wrote " << reference;
    }
    Picture expected = readPng(reference);
    ASSERT_EQ(expected.width, kWidth) << "no reference at " << reference;
    ASSERT_EQ(expected.height, kHeight);
    int changed = changedPixels(small, expected);
    if (changed > kChangedBudget * kWidth * kHeight) {
        auto seen = std::filesystem::current_path() / ("look-" + std::string(screen.name) + ".png");
        stbi_write_png(seen.string().c_str(), kWidth, kHeight, 3, small.rgb.data(), kWidth * 3);
        ADD_FAILURE() << changed << " of " << kWidth * kHeight << " pixels differ from " << reference
                      << "; the screen as drawn now is " << seen;
    }
}

// The race as it opens on three maps (one under way), and the main page.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenLook,
    ::testing::Values(
        Screen{"green_road_race",
               "prefs set SelectedLevel int 0\nload GreenRoad\nwait 1.1\ndown /Canvas/Pedals/Gas\n"
               "wait 8\n"},
        Screen{"night_road_start", "prefs set SelectedLevel int 0\nload NightRoad\nwait 2\n"},
        Screen{"snow_road_start", "prefs set SelectedLevel int 0\nload SnowRoad\nwait 2\n"},
        Screen{"main_page", "load Main_Page\nwait 1\n"}),
    [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hr::testing
