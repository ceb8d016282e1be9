/*
 * Checks the game's drawn pictures by their pixels and sprite info: sizes, pivots, seams, colours
 * and how car bodies fit their wheels. cars() reads the layouts from the asset templates,
 * pictures() fills a catalogue with them, and drawn() keeps each picture after its first drawing.
 * Small helpers reduce a bitmap to a few numbers, such as opaque bounds or the difference between
 * two edges, which the tests hold against limits. Tests that need other layouts build a catalogue
 * or a template folder of their own, so the shared ones stay unchanged.
 */
#include "game/art/game_pictures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/art/car_designs.h"
#include "game/art/speedometer_dial.h"
#include "platform/engine/data_file.h"
#include "platform/render/art/picture_catalogue.h"

namespace hillrace::art {
namespace {

using namespace hr::art;

// The cars' wheel layouts, from the game's own car templates.
const CarLayouts& cars() {
    // Read on the first call and kept. The names of the EveryPicture cases need pictures(), which
    // needs this, so a template that can't be read stops the run before its first test.
    static const CarLayouts layouts =
        readCarLayouts(std::filesystem::path(HILLRACE_ASSETS_DIR) / "templates");
    return layouts;
}

const PictureCatalogue& pictures() {
    // Filled inside the initialiser, so no caller sees the catalogue half full.
    static const PictureCatalogue catalogue = [] {
        PictureCatalogue filled;
        addGamePictures(filled, cars());
        return filled;
    }();
    return catalogue;
}

// Opaque bounds of a picture: alpha above half; right and bottom are one past the last pixel.
struct Bounds {
    // Left 2 and right 5 mean columns 2, 3 and 4: a width of 3 and a centre of 3.5.
    int left, top, right, bottom;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    float centreX() const { return static_cast<float>(left + right) / 2; }
    float centreY() const { return static_cast<float>(top + bottom) / 2; }
};

bool opaque(Pixel p) {
    return p.a > 128;
}

Bounds opaqueBounds(const Bitmap& image) {
    // Starts inside out, so the first opaque pixel sets all four sides. A picture without one
    // keeps left at the width and right at 0, a negative width that fails the "nothing drawn"
    // check.
    Bounds b{image.width, image.height, 0, 0};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (opaque(image.pixel(x, y))) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x + 1);
                b.bottom = std::max(b.bottom, y + 1);
            }
    return b;
}

int maxBorderAlpha(const Bitmap& image) {
    int most = 0;
    for (int x = 0; x < image.width; ++x)
        most = std::max({most, int{image.pixel(x, 0).a}, int{image.pixel(x, image.height - 1).a}});
    for (int y = 0; y < image.height; ++y)
        most = std::max({most, int{image.pixel(0, y).a}, int{image.pixel(image.width - 1, y).a}});
    return most;
}

// Mean absolute difference per channel (0..255) between two columns or two rows.
double columnDifference(const Bitmap& image, int a, int b) {
    double sum = 0;
    for (int y = 0; y < image.height; ++y) {
        Pixel p = image.pixel(a, y), q = image.pixel(b, y);
        sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
    }
    // Four channels a row: columns that differ by 24 in red alone, in each row, give 24 / 4 = 6,
    // the most that the seam checks accept.
    return sum / (4.0 * image.height);
}

double rowDifference(const Bitmap& image, int a, int b) {
    double sum = 0;
    for (int x = 0; x < image.width; ++x) {
        Pixel p = image.pixel(x, a), q = image.pixel(x, b);
        sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
    }
    return sum / (4.0 * image.width);
}

// Stricter than opaque(): a pixel with alpha 254 doesn't count, so a share of 1.0 means that
// nothing shows through the row.
double opaqueShare(const Bitmap& image, int row) {
    int count = 0;
    for (int x = 0; x < image.width; ++x)
        count += image.pixel(x, row).a == 255;
    return static_cast<double>(count) / image.width;
}

// A picture drawn once per test process: every test here runs in a process of its own.
const Bitmap& drawn(const std::string& name) {
    // A map leaves its elements in place as it grows, so a reference handed out earlier stays
    // valid when another name is drawn. Tests rely on this when they hold two pictures at once.
    static std::map<std::string, Bitmap> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, pictures().draw(name)).first;
    return it->second;
}

// --- the catalogue as a whole ------------------------------------------------------------------------

std::vector<std::string> requiredNames() {
    // Written out by hand, not taken from the catalogue, so a name lost there is noticed. The 8
    // cars don't follow kCarDesigns; a change to the roster needs a change here too.
    std::vector<std::string> names;
    for (int i = 0; i < 8; ++i) {
        names.push_back("car" + std::to_string(i) + "_body");
        names.push_back("car" + std::to_string(i) + "_wheel");
        names.push_back("car" + std::to_string(i) + "_side");
    }
    for (const char* theme : {"green", "city1", "city2", "city3", "night"})
        for (const char* layer : {"sky_", "far_", "near_", "ground_", "road_"})
            names.push_back(std::string(layer) + theme);
    for (int i = 0; i < 4; ++i)
        names.push_back("ui_start_light_" + std::to_string(i));
    for (const char* n : {"coin",
                          "box",
                          "box_scratched",
                          "box_steel",
                          "box_steel_scratched",
                          "drum",
                          "drum_fire",
                          "parked_car",
                          "parked_car_crumpled",
                          "boost_pad",
                          "boost_flame",
                          "cone",
                          "tyre_stack",
                          "fruit_apple",
                          "fruit_watermelon",
                          "finish_banner",
                          "start_banner",
                          "distance_sign",
                          "tree_round",
                          "tree_pine",
                          "bush",
                          "rock",
                          "house",
                          "fence",
                          "street_lamp",
                          "cloud",
                          "sun",
                          "moon",
                          "stars",
                          "particle_dust",
                          "particle_smoke",
                          "particle_fire",
                          "particle_spark",
                          "particle_star",
                          "particle_wood",
                          "particle_glow",
                          "ui_pedal_gas",
                          "ui_pedal_brake",
                          "ui_speedometer_dial",
                          "ui_speedometer_needle",
                          "ui_button",
                          "ui_button_buy",
                          "ui_button_round",
                          "ui_panel",
                          "ui_icon_pause",
                          "ui_icon_play",
                          "ui_icon_retry",
                          "ui_icon_home",
                          "ui_icon_next",
                          "ui_icon_coin",
                          "ui_icon_lock",
                          "ui_icon_star",
                          "ui_icon_horn",
                          "ui_icon_sound_on",
                          "ui_icon_sound_off",
                          "ui_icon_music_on",
                          "ui_icon_music_off",
                          "ui_progress_back",
                          "ui_progress_fill",
                          "ui_marker_player",
                          "ui_marker_opponent",
                          "ui_go",
                          "ui_level_banner",
                          "ui_white"})
        names.push_back(n);
    return names;
}

TEST(GamePictures, ListsEveryPictureTheGameAsksForOnce) {
    const std::vector<std::string>& names = pictures().names();
    std::set<std::string> unique(names.begin(), names.end());
    // The set drops repeats, so equal sizes mean that no name is listed twice. Names beyond the
    // required ones are accepted.
    EXPECT_EQ(unique.size(), names.size());
    for (const std::string& name : requiredNames()) {
        EXPECT_TRUE(unique.contains(name)) << name;
        EXPECT_TRUE(pictures().has(name)) << name;
    }
}

TEST(GamePictures, CarDesignsOutsideTheRosterAreRefused) {
    // The nearest values on either side of the valid range, 0 to kCarDesigns - 1.
    for (int design : {-1, kCarDesigns})
        EXPECT_THROW(carGeometry(design), std::out_of_range) << design;
}

TEST(GamePictures, DrawsTheSamePictureEveryTime) {
    // Compares two separate draw calls: the one made here and the one whose result drawn() keeps.
    for (const char* name : {"ground_city2", "ui_go", "box_steel_scratched"})
        EXPECT_EQ(pictures().draw(name).rgba, drawn(name).rgba) << name;
}

// --- every picture -----------------------------------------------------------------------------------

class EveryPicture : public testing::TestWithParam<std::string> {};

TEST_P(EveryPicture, DrawsWhatItsInfoPromises) {
    const std::string& name = GetParam();
    const Bitmap& image = drawn(name);
    SpriteInfo info = pictures().info(name);
    // These end the test on failure, because the checks further down read pixels by width and
    // height and need a buffer of the matching size.
    ASSERT_GT(image.width, 0);
    ASSERT_GT(image.height, 0);
    ASSERT_EQ(image.rgba.size(), static_cast<std::size_t>(image.width) * image.height * 4);
    EXPECT_GT(opaqueBounds(image).width(), 0) << "nothing drawn";

    EXPECT_GE(info.pivotX, 0.0f);
    EXPECT_LE(info.pivotX, 1.0f);
    EXPECT_GE(info.pivotY, 0.0f);
    EXPECT_LE(info.pivotY, 1.0f);
    // The prefix decides the scale: interface pictures have one pixel to a unit, the others 50 to
    // 100. At 100, a picture 400 pixels wide covers 4 units.
    if (name.starts_with("ui_")) {
        EXPECT_EQ(info.pixelsPerUnit, 1.0f);
    } else {
        EXPECT_GE(info.pixelsPerUnit, 50.0f);
        EXPECT_LE(info.pixelsPerUnit, 100.0f);
    }
    EXPECT_GE(info.sliceLeft, 0);
    EXPECT_GE(info.sliceTop, 0);
    // The borders must leave at least one pixel between them to stretch: in a width of 64, borders
    // of 32 and 31 pass, 32 and 32 fail.
    EXPECT_LT(info.sliceLeft + info.sliceRight, image.width);
    EXPECT_LT(info.sliceTop + info.sliceBottom, image.height);

    // A tiling picture may fill its edges, so its seam is compared instead; the others need a
    // nearly clear border, with alpha up to 16. ui_white is solid to its edge and gets neither
    // check.
    if (info.tileable) {
        // The right column runs on into the left one.
        EXPECT_LE(columnDifference(image, 0, image.width - 1), 6.0)
            << "seam between the right and left edges";
    } else if (name != "ui_white") {
        // Nothing is cut off by the edge of the picture.
        EXPECT_LE(maxBorderAlpha(image), 16);
    }
}

// The picture's name becomes part of the test's name, where GoogleTest accepts letters, digits and
// underscores; a name with a hyphen would be refused at registration.
INSTANTIATE_TEST_SUITE_P(Catalogue, EveryPicture, testing::ValuesIn(pictures().names()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// --- scenery -----------------------------------------------------------------------------------------

class Theme : public testing::TestWithParam<std::string> {};

TEST_P(Theme, LayersStackIntoAScene) {
    const std::string theme = GetParam();
    for (const char* layer : {"sky_", "far_", "near_", "ground_", "road_"})
        EXPECT_TRUE(pictures().info(layer + theme).tileable) << layer << theme;

    const Bitmap& sky = drawn("sky_" + theme);
    EXPECT_EQ(opaqueShare(sky, 0), 1.0);
    EXPECT_EQ(opaqueShare(sky, sky.height - 1), 1.0);
    // Both rows were just found fully opaque, so alpha adds nothing to the mean: the three colours
    // must differ by more than 20 * 4 / 3, about 27, on average.
    EXPECT_GT(rowDifference(sky, 0, sky.height - 1), 20.0) << "a sky is a gradient";

    // Background layers stand on their bottom edge and let the sky show above them.
    for (const char* layer : {"far_", "near_"}) {
        const Bitmap& image = drawn(layer + theme);
        // Pivots are measured upwards from the bottom edge, while pixel rows count down from the
        // top; 0 is therefore the last row.
        EXPECT_EQ(pictures().info(layer + theme).pivotY, 0.0f);
        EXPECT_EQ(opaqueShare(image, image.height - 1), 1.0) << layer;
        EXPECT_LT(opaqueShare(image, 0), 0.05) << layer;
    }

    // The ground fill repeats downwards too.
    const Bitmap& ground = drawn("ground_" + theme);
    EXPECT_EQ(opaqueShare(ground, 0), 1.0);
    EXPECT_LE(rowDifference(ground, 0, ground.height - 1), 6.0);

    // The road band's pivot is the surface line: solid just below it, mostly clear at the top.
    const Bitmap& road = drawn("road_" + theme);
    // Turns the pivot's height into a row. With a height of 100 and a pivot of 0.6 the surface is
    // row 40, and the 60 rows from there down are 0.6 units thick at 100 pixels per unit, inside
    // the limits below.
    int surface = static_cast<int>(std::lround((1 - pictures().info("road_" + theme).pivotY) * road.height));
    EXPECT_GE(opaqueShare(road, surface + 2), 0.95);
    EXPECT_LT(opaqueShare(road, 0), 0.3);
    float thickness =
        static_cast<float>(road.height - surface) / pictures().info("road_" + theme).pixelsPerUnit;
    EXPECT_GT(thickness, 0.45f);
    EXPECT_LT(thickness, 0.75f);
}

// The same five themes are listed in requiredNames(); a new one has to be added in both places.
INSTANTIATE_TEST_SUITE_P(Roads, Theme, testing::Values("green", "city1", "city2", "city3", "night"));

TEST(Scenery, TilingPropsAndStarsRepeat) {
    // The flag also picks the check in EveryPicture: without it, these would be held to a clear
    // border and not to a matching seam.
    for (const char* name : {"fence", "stars"})
        EXPECT_TRUE(pictures().info(name).tileable) << name;
}

// --- cars --------------------------------------------------------------------------------------------

class CarDesign : public testing::TestWithParam<int> {};

TEST_P(CarDesign, BodyAndWheelsFitTogether) {
    int design = GetParam();
    std::string car = "car" + std::to_string(design);
    const Bitmap& body = drawn(car + "_body");
    const Bitmap& wheel = drawn(car + "_wheel");
    SpriteInfo bodyInfo = pictures().info(car + "_body"), wheelInfo = pictures().info(car + "_wheel");
    const CarLayout& layout = cars()[static_cast<size_t>(design)];
    // Body sizes are compared in units: at 100 pixels per unit an opaque width of 400 is 4.0,
    // between 3.6 and 4.5.
    float ppm = bodyInfo.pixelsPerUnit;

    Bounds b = opaqueBounds(body);
    EXPECT_GE(b.width() / ppm, 3.6f);
    EXPECT_LE(b.width() / ppm, 4.5f);
    EXPECT_GE(b.height() / ppm, 1.3f);
    EXPECT_LE(b.height() / ppm, 1.8f);
    // The pivot is the body's centre.
    EXPECT_NEAR(b.centreX(), bodyInfo.pivotX * body.width, 4);
    // Bounds count rows downwards and the pivot counts upwards, hence 1 - pivotY. In a height of
    // 200, a pivot of 0.5 is row 100, and the middle of the opaque part may lie 4 pixels off it.
    EXPECT_NEAR(b.centreY(), (1 - bodyInfo.pivotY) * body.height, 4);

    Bounds w = opaqueBounds(wheel);
    EXPECT_NEAR(w.width(), w.height(), 2) << "wheels are round";
    EXPECT_NEAR(w.centreX(), wheelInfo.pivotX * wheel.width, 1.5);
    EXPECT_NEAR(w.centreY(), (1 - wheelInfo.pivotY) * wheel.height, 1.5);
    float diameter = static_cast<float>(w.width()) / wheelInfo.pixelsPerUnit;
    EXPECT_GE(diameter, 0.8f);
    EXPECT_LE(diameter, 1.4f + 0.05f);
    // The radius comes from the car's template and the diameter from the wheel's pixels, so
    // changing one alone fails here. A radius of 0.5 needs a wheel 0.94 to 1.06 across.
    EXPECT_NEAR(layout.wheelRadius * 2, diameter, 0.06f) << "layout and picture agree on the wheel size";

    // Rear wheel behind the front one, both below the centre, and the car rests on its tyres.
    EXPECT_LT(layout.rearWheelX, layout.frontWheelX);
    EXPECT_LT(layout.wheelY, 0.0f);
    float bodyBottom = (b.bottom - (1 - bodyInfo.pivotY) * body.height) / ppm;  // metres below the pivot
    // wheelY is negative, so the subtraction gives how far the tyre reaches below the centre: 0.5
    // + 0.7 = 1.2. The body must then end less than 1.15 below it.
    EXPECT_GT(layout.wheelRadius - layout.wheelY, bodyBottom + 0.05f);
    // Both wheels sit under the body.
    float half = b.width() / ppm / 2;
    // A wheel may stick out past the body's end by less than 0.3. For a body 4 long, a rear wheel
    // at -1.3 with radius 0.5 reaches -1.8, well inside -2.3.
    EXPECT_GT(layout.rearWheelX - layout.wheelRadius, -half - 0.3f);
    EXPECT_LT(layout.frontWheelX + layout.wheelRadius, half + 0.3f);
}

// Range leaves out its end, so the last case is kCarDesigns - 1.
INSTANTIATE_TEST_SUITE_P(Designs, CarDesign, testing::Range(0, kCarDesigns));

// The body picture is drawn to the layout it is given, not to numbers of its own: with the wheels
// further below the body's centre the picture, centred there, ends higher above the wheel line; and a
// wheel moved along moves its arch.
TEST(CarDesigns, TheBodyIsDrawnToItsCarsLayout) {
    // A copy, so cars() and the pictures drawn from it remain as the yardstick. Car 2 isn't moved
    // and must come out byte for byte the same.
    CarLayouts moved = cars();
    moved[0].wheelY -= 0.1;
    moved[1].rearWheelX += 0.2;
    PictureCatalogue catalogue;
    addGamePictures(catalogue, moved);
    Bitmap lower = catalogue.draw("car0_body");
    EXPECT_EQ(lower.width, drawn("car0_body").width);
    // The body's top stays while the centre moves up by 0.1, which is 10 pixels at 100 per unit.
    // The height is twice the centre's distance from the top, so it shrinks by 20.
    EXPECT_NEAR(lower.height, drawn("car0_body").height - 20, 1) << "centred 0.1 m further above the wheels";
    EXPECT_EQ(opaqueBounds(lower).top, opaqueBounds(drawn("car0_body")).top) << "the body itself stays";
    Bitmap along = catalogue.draw("car1_body");
    EXPECT_EQ(along.width, drawn("car1_body").width);
    // The width is unchanged, so it is the pixels that must show the moved arch.
    EXPECT_NE(along.rgba, drawn("car1_body").rgba);
    EXPECT_EQ(catalogue.draw("car2_body").rgba, drawn("car2_body").rgba);
}

// A design's layout comes from its car's template, or from the template that one is based on; a
// template without a number for it is refused with its file and the value's name.
class CarLayoutFiles : public testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time from removing
        // each other's files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("hillrace-layouts-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        // The base has a wheelY that each car overrides and a wheelRadius that no car sets, so one
        // load shows both overriding and falling back.
        write("Car_Base.json", R"({"values": {"wheelRadius": 0.5, "wheelY": -0.6}})");
        for (int i = 0; i < kCarDesigns; ++i) {
            // The digit is joined on after "-1.", so car 3 gets -1.3. This works for up to ten
            // designs: an i of 10 would give -1.10, which reads as -1.1.
            write(std::string(carGeometry(i).carTemplate) + ".json",
                  R"({"template": "Car_Base", "values": {"rearWheelX": -1.)" + std::to_string(i) +
                      R"(, "frontWheelX": 1.3, "wheelY": -0.7}})");
        }
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    // Replaces a file of the same name, so a test can change one car after SetUp. The stream is a
    // temporary and closes at the end of the statement, before the file is read.
    void write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name) << text; }

    std::filesystem::path folder_;
};

TEST_F(CarLayoutFiles, ComeFromEachCarsTemplateAndItsBase) {
    CarLayouts layouts = readCarLayouts(folder_);
    for (int i = 0; i < kCarDesigns; ++i) {
        const CarLayout& layout = layouts[static_cast<size_t>(i)];
        EXPECT_DOUBLE_EQ(layout.rearWheelX, -1.0 - i / 10.0) << i;
        EXPECT_DOUBLE_EQ(layout.frontWheelX, 1.3);
        EXPECT_DOUBLE_EQ(layout.wheelY, -0.7) << "the car's own value wins over its base's";
        EXPECT_DOUBLE_EQ(layout.wheelRadius, 0.5) << "taken from the base";
    }
}

TEST_F(CarLayoutFiles, AMissingOrWrongValueIsRefusedWithItsFile) {
    // Neither the car nor the base has frontWheelX. The error names the base, where the search
    // ended, and not the car's own file.
    write("Car_Buggy.json", R"({"template": "Car_Base", "values": {"rearWheelX": -1.2, "wheelY": -0.7}})");
    try {
        readCarLayouts(folder_);
        FAIL() << "accepted";
    } catch (const hr::DataError& e) {
        EXPECT_NE(e.file().find("Car_Base.json"), std::string::npos) << e.what();
        EXPECT_EQ(e.field(), "frontWheelX");
    }
    // Here the value is present but is text, so the error names the file that holds it.
    write("Car_Buggy.json", R"({"template": "Car_Base", "values": {"rearWheelX": -1.2, "frontWheelX": "far",
                                "wheelY": -0.7}})");
    try {
        readCarLayouts(folder_);
        FAIL() << "accepted";
    } catch (const hr::DataError& e) {
        EXPECT_NE(e.file().find("Car_Buggy.json"), std::string::npos) << e.what();
        EXPECT_EQ(e.field(), "frontWheelX");
        EXPECT_NE(std::string(e.what()).find("needs a number"), std::string::npos) << e.what();
    }
    // A missing file has no field to report, so just the exception's type is checked; types
    // derived from std::runtime_error pass too.
    std::filesystem::remove(folder_ / "Car_Buggy.json");
    EXPECT_THROW(readCarLayouts(folder_), std::runtime_error);
}

// A car body reduced to two measures that can be compared between pictures of different sizes. The
// colour shares add up to 1.
struct Look {
    std::vector<double> colours;  // share of opaque pixels in each of 4x4x4 colour bins
    std::vector<bool> mask;       // opaque pixels, body centred in a common frame
};

Look lookOf(const Bitmap& image) {
    const int frame = 480;
    Look look;
    look.colours.assign(64, 0.0);
    look.mask.assign(frame * frame, false);
    int n = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Pixel p = image.pixel(x, y);
            if (!opaque(p)) continue;
            // Each channel is cut into four steps of 64. A pixel of 200, 130, 20 gives 3, 2 and 0,
            // so it goes to bin 3 * 16 + 2 * 4 + 0 = 56.
            look.colours[static_cast<std::size_t>((p.r / 64) * 16 + (p.g / 64) * 4 + p.b / 64)] += 1;
            ++n;
            // Moves the picture's middle to the frame's: in a width of 400, column 0 lands at 0 -
            // 200 + 240 = 40. A pixel outside the frame is missing from the mask but still counts
            // as a colour.
            int fx = x - image.width / 2 + frame / 2, fy = y - image.height / 2 + frame / 2;
            if (fx >= 0 && fy >= 0 && fx < frame && fy < frame)
                look.mask[static_cast<std::size_t>(fy * frame + fx)] = true;
        }
    }
    // Needs at least one opaque pixel, since n is the divisor.
    for (double& share : look.colours)
        share /= n;
    return look;
}

TEST(CarDesigns, DifferInShapeAndColour) {
    std::vector<Look> looks;
    for (int i = 0; i < kCarDesigns; ++i)
        looks.push_back(lookOf(drawn("car" + std::to_string(i) + "_body")));
    for (int i = 0; i < kCarDesigns; ++i) {
        // Starting after i compares each pair once and no car with itself.
        for (int j = i + 1; j < kCarDesigns; ++j) {
            int both = 0, either = 0;
            for (std::size_t k = 0; k < looks[i].mask.size(); ++k) {
                both += looks[i].mask[k] && looks[j].mask[k];
                either += looks[i].mask[k] || looks[j].mask[k];
            }
            // The shared area over the area covered by either: 1 for equal shapes, and 0.8 for
            // 80000 shared pixels out of 100000.
            double overlap = static_cast<double>(both) / either;
            double palette = 0;  // 0 for the same colours, 2 for none in common
            // If two cars share three quarters of their colours and nothing else, the remaining
            // quarter counts once for each: 0.25 + 0.25 = 0.5, which isn't enough.
            for (std::size_t k = 0; k < 64; ++k)
                palette += std::abs(looks[i].colours[k] - looks[j].colours[k]);
            EXPECT_LT(overlap, 0.9) << "cars " << i << " and " << j << " share a silhouette";
            EXPECT_GT(palette, 0.5) << "cars " << i << " and " << j << " share a paint job";
        }
    }
}

TEST(CarDesigns, MonsterTruckHasTheBiggestWheels) {
    for (int i = 0; i < kCarDesigns; ++i)
        if (i != 3) {
            EXPECT_GT(cars()[3].wheelRadius, cars()[static_cast<size_t>(i)].wheelRadius + 0.1) << i;
        }
}

// --- interface ---------------------------------------------------------------------------------------

TEST(Interface, NeedlePointsUpFromItsPivot) {
    const Bitmap& needle = drawn("ui_speedometer_needle");
    SpriteInfo info = pictures().info("ui_speedometer_needle");
    // The pivot as a pixel: with a height of 200 and a pivotY of 0.1, the row is 180, near the
    // bottom.
    int px = static_cast<int>(info.pivotX * needle.width),
        py = static_cast<int>((1 - info.pivotY) * needle.height);
    EXPECT_TRUE(opaque(needle.pixel(px, py))) << "the pivot lies on the hub";
    Bounds b = opaqueBounds(needle);
    // The part above the pivot must be over four times the part below: a needle reaching 100
    // pixels up may hang down 24 at most.
    EXPECT_GT(py - b.top, 4 * (b.bottom - py)) << "the needle reaches up, not down";
    EXPECT_NEAR(b.centreX(), px, 1.5);
    EXPECT_GT(kDialFullDegrees, kDialZeroDegrees);
}

// Takes a plain function pointer, so a lambda can be passed only if it captures nothing, as orange
// does. Each true result adds 1.
int countPixels(const Bitmap& image, bool (*test)(Pixel)) {
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            n += test(image.pixel(x, y));
    return n;
}

// No pixel passes both this and litGreen: one needs green below 110, the other above 200.
bool litRed(Pixel p) {
    return p.a > 200 && p.r > 200 && p.g < 110 && p.b < 110;
}
bool litGreen(Pixel p) {
    return p.a > 200 && p.g > 200 && p.r < 150 && p.b < 170;
}

// A button that spends coins is the menu button in a clear green (a tint over the orange one turned it
// olive); the others stay orange.
TEST(Interface, BuyingButtonsAreGreenAndTheOthersOrange) {
    auto orange = [](Pixel p) { return p.a > 200 && p.r > 230 && p.g > 120 && p.g < 220 && p.b < 90; };
    const Bitmap& buy = drawn("ui_button_buy");
    const Bitmap& plain = drawn("ui_button");
    // The colour must cover more than a fifth of the whole picture, clear margins included: over
    // 6000 pixels in one of 300 by 100.
    EXPECT_GT(countPixels(buy, litGreen), buy.width * buy.height / 5);
    EXPECT_EQ(countPixels(buy, orange), 0);
    EXPECT_GT(countPixels(plain, orange), plain.width * plain.height / 5);
    EXPECT_EQ(countPixels(plain, litGreen), 0);
    EXPECT_EQ(opaqueBounds(buy).width(), opaqueBounds(plain).width()) << "the same shape";
}

TEST(Interface, StartLightsCountDownToGreen) {
    int red[4], green[4];
    for (int i = 0; i < 4; ++i) {
        const Bitmap& light = drawn("ui_start_light_" + std::to_string(i));
        red[i] = countPixels(light, litRed);
        green[i] = countPixels(light, litGreen);
    }
    // The first picture sets the measure for the rest. If it has 1000 red pixels, the second needs
    // 1800 to 2200 and the third 2700 to 3300; the fourth has no red, and its green must come
    // within half of the third's red.
    EXPECT_GT(red[0], 500);
    EXPECT_NEAR(red[1], 2 * red[0], red[0] * 0.2);
    EXPECT_NEAR(red[2], 3 * red[0], red[0] * 0.3);
    EXPECT_EQ(green[0] + green[1] + green[2], 0);
    EXPECT_EQ(red[3], 0);
    EXPECT_NEAR(green[3], red[2], red[2] * 0.5);
}

// Rows at least 100 pixels wide: the height of the broad part of a pedal.
int broadRows(const Bitmap& image) {
    int rows = 0;
    for (int y = 0; y < image.height; ++y) {
        // Counts opaque pixels wherever they lie in the row, so two separate parts of 50 also make
        // a broad row.
        int w = 0;
        for (int x = 0; x < image.width; ++x)
            w += opaque(image.pixel(x, y));
        rows += w >= 100;
    }
    return rows;
}

TEST(Interface, GasPedalIsLongAndGreenBrakeIsWideAndRed) {
    const Bitmap& gas = drawn("ui_pedal_gas");
    const Bitmap& brake = drawn("ui_pedal_brake");
    // The two shapes are told apart by different measures, broad rows for the gas pedal and
    // overall width for the brake, and each must win by more than 40 pixels.
    EXPECT_GT(broadRows(gas), broadRows(brake) + 40);
    EXPECT_GT(opaqueBounds(brake).width(), opaqueBounds(gas).width() + 40);
    EXPECT_GT(countPixels(gas, litGreen), 500);
    EXPECT_EQ(countPixels(gas, litRed), 0);
    EXPECT_GT(countPixels(brake, litRed), 500);
    EXPECT_EQ(countPixels(brake, litGreen), 0);
}

TEST(Interface, StretchyPiecesAreNineSliced) {
    for (const char* name : {"ui_button", "ui_button_buy", "ui_panel", "ui_progress_back", "ui_progress_fill",
                             "ui_level_banner"}) {
        SpriteInfo info = pictures().info(name);
        // A border of 0 on one side would leave that edge to stretch with the middle. EveryPicture
        // checks the other limit, that the borders don't meet.
        EXPECT_TRUE(info.sliceLeft > 0 && info.sliceRight > 0 && info.sliceTop > 0 && info.sliceBottom > 0)
            << name;
    }
    const Bitmap& white = drawn("ui_white");
    EXPECT_EQ(white.width, 4);
    EXPECT_EQ(white.height, 4);
    // The bytes include alpha, so the square is opaque up to its edges, which is why EveryPicture
    // spares it the border check.
    EXPECT_TRUE(std::all_of(white.rgba.begin(), white.rgba.end(), [](uint8_t v) { return v == 255; }));
}

}  // namespace
}  // namespace hillrace::art
