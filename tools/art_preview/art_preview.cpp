// art_preview OUTPUT_DIR [NAME...]
//
// Draws the game's pictures (all, or the named ones) into OUTPUT_DIR as NAME.png, plus
// contact_sheet.png: every picture shrunk into a labelled cell over a checkerboard, so the whole
// catalogue can be judged at a glance. With no names given it also writes cars.png (each car body with its
// wheels where its layout puts them) and scenes.png (each road theme's layers stacked the way the game shows
// them).

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "game/art/car_designs.h"
#include "game/art/game_pictures.h"
#include "platform/render/art/font.h"
#include "platform/render/art/picture_catalogue.h"
#include "platform/render/art/raster.h"

namespace {

using namespace hr::art;
using hillrace::art::CarLayout;
using hillrace::art::CarLayouts;
using hillrace::art::kCarDesigns;

// A cell is a kCell square for the picture with a kLabel strip under it for the text, and kPad
// separates cells and edges alike, so cells repeat every 250 pixels across and 284 down.
constexpr int kCell = 240;
constexpr int kLabel = 34;
constexpr int kColumns = 8;
constexpr int kPad = 10;

// The cars' wheel layouts, from their templates.
const CarLayouts& cars() {
    static const CarLayouts layouts =
        hillrace::art::readCarLayouts(std::filesystem::path(HILLRACE_ASSETS_DIR) / "templates");
    return layouts;
}

// The catalogue is filled on the first call and kept until the program ends. Filling it calls
// cars(), so the wheel templates are read then at the latest.
const PictureCatalogue& pictures() {
    static const PictureCatalogue catalogue = [] {
        PictureCatalogue filled;
        hillrace::addGamePictures(filled, cars());
        return filled;
    }();
    return catalogue;
}

// stb reports failure as 0, which becomes false here. The 4 is the number of channels per pixel,
// and passing the stride means rows need not be tightly packed.
bool writePng(const std::filesystem::path& file, const Bitmap& image) {
    return stbi_write_png(file.c_str(), image.width, image.height, 4, image.data(),
                          static_cast<int>(image.stride())) != 0;
}

struct Drawn {
    std::string name;
    Bitmap image;
};

Bitmap contactSheet(const std::vector<Drawn>& pictures) {
    // Rounds up so that a part-filled last row counts: 9 pictures give (9 + 8 - 1) / 8 = 2 rows, 8
    // give 1 and none give 0.
    int rows = (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns;
    int header = 56;
    Raster sheet(kColumns * (kCell + kPad) + kPad, header + rows * (kCell + kLabel + kPad) + kPad);
    sheet.clear(Color::hex(0xe9e6df));
    const Font& font = Font::bold();
    sheet.fill(font.outline("hillrace: " + std::to_string(pictures.size()) + " pictures", {20, 40}, 30),
               Color::hex(0x2b2833));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Drawn& p = pictures[i];
        float x = static_cast<float>(kPad + static_cast<int>(i % kColumns) * (kCell + kPad));
        float y = static_cast<float>(header + static_cast<int>(i / kColumns) * (kCell + kLabel + kPad));
        // A checkerboard shows what is transparent.
        Path light, dark;
        // Squares are 16 pixels, so kCell must stay a multiple of 16 for the board to fill the
        // cell: 240 / 16 = 15 each way. One path per shade keeps it to two fills.
        for (int cy = 0; cy < kCell / 16; ++cy)
            for (int cx = 0; cx < kCell / 16; ++cx)
                ((cx + cy) % 2 ? dark : light)
                    .addRect(x + static_cast<float>(cx * 16), y + static_cast<float>(cy * 16), 16, 16);
        sheet.fill(light, Color::hex(0xfafafa));
        sheet.fill(dark, Color::hex(0xd8d8d8));
        // The tighter side decides the scale, and small pictures grow at most threefold. A
        // 1280x720 picture gets 240 / 1280 = 0.1875 and becomes 240x135; a 40x40 one would fit at
        // 6 but stops at 3, so 120x120.
        float scale = std::min({static_cast<float>(kCell) / static_cast<float>(p.image.width),
                                static_cast<float>(kCell) / static_cast<float>(p.image.height), 3.0f});
        float w = static_cast<float>(p.image.width) * scale, h = static_cast<float>(p.image.height) * scale;
        sheet.drawBitmap(p.image, {x + (kCell - w) / 2, y + (kCell - h) / 2}, scale);
        std::string label =
            p.name + "  " + std::to_string(p.image.width) + "x" + std::to_string(p.image.height);
        // Long labels shrink a step at a time until they fit the cell's width, but not below 9,
        // where a label may still run past the cell.
        float size = 17;
        while (size > 9 && font.advance(label, size) > kCell)
            size -= 1;
        sheet.fill(font.outline(label, {x + kCell / 2.0f, y + kCell + 22}, size, TextAlign::Centre),
                   Color::hex(0x2b2833));
    }
    return sheet.takeBitmap();
}

// Bodies and wheels as the game puts them together, to check that wheels sit in their arches.
Bitmap assembledCars() {
    const float gap = 30;
    std::vector<Bitmap> bodies, wheels;
    float width = 0, height = gap;
    for (int i = 0; i < kCarDesigns; ++i) {
        bodies.push_back(pictures().draw("car" + std::to_string(i) + "_body"));
        wheels.push_back(pictures().draw("car" + std::to_string(i) + "_wheel"));
        width = std::max(width, static_cast<float>(bodies.back().width) + 2 * gap);
        // From the top of the body down to the bottom of the wheels.
        SpriteInfo info = pictures().info("car" + std::to_string(i) + "_body");
        const CarLayout& layout = cars()[static_cast<std::size_t>(i)];
        // pivotY counts from the bottom of the picture, so (1 - pivotY) of the body lies above the
        // pivot: 150 of 200 pixels for 0.25. wheelY counts upwards from the pivot, so the wheel's
        // bottom is wheelRadius - wheelY below it. The drawing loop moves y down by this same sum;
        // the two must stay equal or the last cars no longer fit the image.
        height += static_cast<float>(bodies.back().height) * (1 - info.pivotY) +
                  static_cast<float>(layout.wheelRadius - layout.wheelY) * info.pixelsPerUnit + gap;
    }
    Raster raster(static_cast<int>(width), static_cast<int>(height));
    raster.clear(Color::hex(0xbfe3f7));
    float y = gap;
    for (int i = 0; i < kCarDesigns; ++i) {
        const Bitmap& body = bodies[static_cast<std::size_t>(i)];
        const Bitmap& wheel = wheels[static_cast<std::size_t>(i)];
        SpriteInfo info = pictures().info("car" + std::to_string(i) + "_body");
        const CarLayout& layout = cars()[static_cast<std::size_t>(i)];
        Point pivot{gap + static_cast<float>(body.width) * info.pivotX,
                    y + static_cast<float>(body.height) * (1 - info.pivotY)};
        raster.drawBitmap(body, {gap, y});
        for (double x : {layout.rearWheelX, layout.frontWheelX}) {
            // Layout offsets have y up while pixels run down, so wheelY is negated. The body's
            // pixels per unit place the wheel, yet the wheel is drawn at its own pixel size, so
            // the two match only when both pictures share one resolution.
            Point centre =
                pivot + Point{static_cast<float>(x), static_cast<float>(-layout.wheelY)} * info.pixelsPerUnit;
            raster.drawBitmap(
                wheel,
                centre - Point{static_cast<float>(wheel.width), static_cast<float>(wheel.height)} * 0.5f);
        }
        float ground = pivot.y - (layout.wheelY - layout.wheelRadius) * info.pixelsPerUnit;
        raster.fill(Path().addRect(0, ground, width, 3), Color::hex(0x5b8c3a));
        y = ground + gap;
    }
    return raster.takeBitmap();
}

// Repeats a picture across the view at the given scale with its bottom edge at `bottom`.
void tileAcross(Raster& raster, const Bitmap& image, float scale, float bottom, float shift = 0) {
    float w = static_cast<float>(image.width) * scale, h = static_cast<float>(image.height) * scale;
    // Starts at or left of the view's edge so no strip stays bare: a shift of 700 with tiles 512
    // wide begins at -188, then 324 and 836. The shift must not be negative, since fmod keeps the
    // sign and the first tile would start inside the view.
    for (float x = -std::fmod(shift, w); x < static_cast<float>(raster.width()); x += w)
        raster.drawBitmap(image, {x, bottom - h}, scale);
}

// Places a world picture with its pivot at a point, at `pixelsPerMetre` of the scene.
void place(Raster& raster, const std::string& name, Point at, float pixelsPerMetre) {
    Bitmap image = pictures().draw(name);
    SpriteInfo info = pictures().info(name);
    // Brings the picture's own resolution to the scene's: 100 pixels per unit at 40 per metre
    // gives 0.4. The pivot offset below is scaled too, so a pivotY of 0 stands the bottom edge on
    // the point.
    float scale = pixelsPerMetre / info.pixelsPerUnit;
    Point topLeft{at.x - static_cast<float>(image.width) * info.pivotX * scale,
                  at.y - static_cast<float>(image.height) * (1 - info.pivotY) * scale};
    raster.drawBitmap(image, topLeft, scale);
}

// A 1280x720 view per theme at 40 pixels per metre: sky, far and near layers, road band and ground,
// and a few props, to judge each theme as a whole.
Bitmap scenes() {
    const int w = 1280, h = 720;
    const float ppm = 40, road = 560;
    // These complete the sky_, far_, near_, ground_ and road_ picture names. The index also picks
    // the car shown, so kThemes must not exceed this list or the number of car designs.
    const char* themes[] = {"green", "city1", "city2", "city3", "night", "desert", "snow"};
    constexpr int kThemes = 7;
    Raster sheet(w, h * kThemes);
    for (int t = 0; t < kThemes; ++t) {
        std::string theme = themes[t];
        Raster view(w, h);
        Bitmap sky = pictures().draw("sky_" + theme);
        // The sky is stretched to the view, each way separately. The extra 0.01 carries it
        // slightly past the right edge, 6.4 pixels for a sky 640 wide; save and restore keep the
        // stretch off later layers.
        view.save();
        view.scale(static_cast<float>(w) / static_cast<float>(sky.width) + 0.01f,
                   static_cast<float>(h) / static_cast<float>(sky.height));
        view.drawBitmap(sky, {0, 0});
        view.restore();
        if (theme == "night") {
            tileAcross(view, pictures().draw("stars"), 0.8f, 420);
            place(view, "moon", {1050, 130}, ppm);
        }
        if (theme == "green" || theme == "city1" || theme == "desert" || theme == "snow")
            place(view, "sun", {1050, 130}, ppm);
        if (theme != "night" && theme != "city2" && theme != "city3" && theme != "desert") {
            place(view, "cloud", {300, 110}, ppm);
            place(view, "cloud", {760, 170}, ppm * 0.7f);
        }
        // Background layers are seen from further away: shown smaller than their pixels per metre say.
        tileAcross(view, pictures().draw("far_" + theme),
                   0.8f * ppm / pictures().info("far_" + theme).pixelsPerUnit, road - 60, 300);
        // The near layer reaches 20 pixels below the road line, so the ground drawn next overlaps
        // its bottom edge and leaves no gap.
        tileAcross(view, pictures().draw("near_" + theme),
                   ppm / pictures().info("near_" + theme).pixelsPerUnit, road + 20, 700);
        Bitmap ground = pictures().draw("ground_" + theme);
        // tileAcross wants a bottom edge, so each row passes its top plus its scaled height. A
        // ground 256 high gives rows at 560 and 662.4, the second running past the view's bottom.
        for (float y = road; y < h; y += static_cast<float>(ground.height) * 0.4f)
            tileAcross(view, ground, 0.4f, y + static_cast<float>(ground.height) * 0.4f);
        Bitmap band = pictures().draw("road_" + theme);
        SpriteInfo bandInfo = pictures().info("road_" + theme);
        // pivotY is the share of the band below its pivot, so lowering the bottom edge by that
        // share puts the pivot on the road line.
        tileAcross(view, band, 0.4f, road + static_cast<float>(band.height) * bandInfo.pivotY * 0.4f);
        if (theme == "green") {
            place(view, "tree_round", {120, road}, ppm);
            place(view, "house", {900, road}, ppm);
            place(view, "fence", {1040, road}, ppm);
            place(view, "tree_pine", {1200, road}, ppm);
            place(view, "bush", {640, road}, ppm);
            place(view, "rock", {480, road}, ppm);
        } else if (theme == "desert") {
            place(view, "cactus", {140, road}, ppm);
            place(view, "scrub", {640, road}, ppm);
            place(view, "skull", {1000, road}, ppm);
            place(view, "cactus_small", {1180, road}, ppm);
        } else if (theme == "snow") {
            place(view, "tree_pine_snow", {120, road}, ppm);
            place(view, "snowman", {900, road}, ppm);
            place(view, "snow_drift", {640, road}, ppm);
            place(view, "tree_pine_snow", {1200, road}, ppm);
        } else {
            for (float x : {100.0f, 620.0f, 1140.0f})
                place(view, "street_lamp", {x, road}, ppm);
            place(view, "parked_car", {860, road - 0.55f * ppm}, ppm);
            place(view, "cone", {480, road - 0.42f * ppm}, ppm);
        }
        place(view, "coin", {400, road - 70}, ppm);
        place(view, "coin", {440, road - 80}, ppm);
        place(view, "box", {560, road - 0.6f * ppm}, ppm);
        place(view, "boost_pad", {720, road}, ppm);
        // The body's pivot sits 1.3 m, or 52 pixels, above the road whatever the car. Wheel
        // pictures pivoted at their centre touch the road exactly when wheelRadius - wheelY is
        // 1.3, as with 0.4 and -0.9.
        place(view, "car" + std::to_string(t) + "_body", {300, road - 1.3f * ppm}, ppm);
        const CarLayout& layout = cars()[static_cast<std::size_t>(t)];
        for (double x : {layout.rearWheelX, layout.frontWheelX})
            place(view, "car" + std::to_string(t) + "_wheel",
                  {300 + static_cast<float>(x) * ppm,
                   road - 1.3f * ppm - static_cast<float>(layout.wheelY) * ppm},
                  ppm);
        sheet.drawBitmap(view.bitmap(), {0, static_cast<float>(t * h)});
    }
    return sheet.takeBitmap();
}

}  // namespace

int main(int argc, char** argv) {
    // argc is tested first so that argv[1] is read only when it was given. Asking for help returns
    // 0, a missing folder 2.
    if (argc < 2 || std::string(argv[1]) == "--help") {
        std::cerr << "usage: art_preview OUTPUT_DIR [NAME...]\n"
                     "Writes every picture of the game (or only the named ones) and contact_sheet.png.\n";
        return argc < 2 ? 2 : 0;
    }
    std::filesystem::path out = argv[1];
    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (error) {
        std::cerr << "art_preview: cannot create " << out << ": " << error.message() << "\n";
        return 1;
    }
    std::vector<std::string> names(argv + 2, argv + argc);
    if (names.empty()) names = pictures().names();
    std::vector<Drawn> drawn;
    auto start = std::chrono::steady_clock::now();
    // Drawing finishes before the first file is written, so an unknown name ends the run with no
    // image written. With names given, the catalogue is built inside the timed stretch; without
    // them, names() has already built it.
    for (const std::string& name : names) {
        if (!pictures().has(name)) {
            std::cerr << "art_preview: no picture named '" << name << "'\n";
            return 2;
        }
        drawn.push_back({name, pictures().draw(name)});
    }
    auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const Drawn& d : drawn) {
        if (!writePng(out / (d.name + ".png"), d.image)) {
            std::cerr << "art_preview: cannot write " << (out / (d.name + ".png")) << "\n";
            return 1;
        }
    }
    std::filesystem::path sheet = out / "contact_sheet.png";
    if (!writePng(sheet, contactSheet(drawn))) {
        std::cerr << "art_preview: cannot write " << sheet << "\n";
        return 1;
    }
    if (argc == 2) {
        // Both images are made while this list is built, before either file is written.
        for (auto [file, image] :
             {std::pair{"cars.png", assembledCars()}, std::pair{"scenes.png", scenes()}}) {
            if (!writePng(out / file, image)) {
                std::cerr << "art_preview: cannot write " << (out / file) << "\n";
                return 1;
            }
        }
    }
    std::printf("drew %zu pictures in %.3f s; contact sheet: %s\n", drawn.size(), elapsed, sheet.c_str());
    return 0;
}
