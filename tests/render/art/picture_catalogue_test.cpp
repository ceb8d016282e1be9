/*
 * Checks a catalogue that keeps a drawing function and its info under each name and runs the
 * function only on request. One test counts the runs through a captured counter, the other tries
 * unknown names and refused additions and compares the list before and after.
 */
#include "platform/render/art/picture_catalogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace hr::art {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(PictureCatalogue, DrawsAPictureOnlyWhenAskedAndAnewEachTime) {
    PictureCatalogue pictures;
    int drawings = 0;
    SpriteInfo pivotAtFoot;
    pivotAtFoot.pivotY = 0;
    pictures.add("dot", pivotAtFoot, [&drawings] {
        ++drawings;
        Bitmap dot(2, 3);
        dot.setPixel(1, 2, {255, 0, 0, 255});
        return dot;
    });
    EXPECT_EQ(drawings, 0) << "listing draws nothing";
    EXPECT_EQ(pictures.info("dot").pivotY, 0.0f);
    EXPECT_EQ(drawings, 0);
    Bitmap first = pictures.draw("dot");
    EXPECT_EQ(first.width, 2);
    EXPECT_EQ(first.height, 3);
    EXPECT_EQ(first.pixel(1, 2), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pictures.draw("dot").rgba, first.rgba);
    // Two calls of draw make two runs, so no bitmap is kept between them.
    EXPECT_EQ(drawings, 2);
}

TEST(PictureCatalogue, ListsNamesInOrderAndRefusesUnknownAndDoubledNames) {
    PictureCatalogue pictures;
    auto blank = [] { return Bitmap(1, 1); };
    pictures.add("sky", {}, blank);
    pictures.add("road", {}, blank);
    EXPECT_THAT(pictures.names(), ElementsAre("sky", "road"));
    EXPECT_TRUE(pictures.has("road"));
    // Names match exactly: another case or a trailing space makes an unknown name.
    for (const char* name : {"", "Sky", "sky ", "grass"}) {
        EXPECT_FALSE(pictures.has(name)) << name;
        EXPECT_THROW(pictures.info(name), UnknownPicture) << name;
        try {
            pictures.draw(name);
            // Reached only if draw returns; the try block is there because the message is checked
            // too, not just the type.
            ADD_FAILURE() << "drew a picture of the unknown name '" << name << "'";
        } catch (const UnknownPicture& e) {
            EXPECT_THAT(e.what(), HasSubstr("'" + std::string(name) + "'"));
        }
    }
    EXPECT_THROW(pictures.add("sky", {}, blank), std::logic_error);
    // An empty drawing function is refused on adding, not later when the picture is drawn.
    EXPECT_THROW(pictures.add("nothing", {}, PictureDrawing()), std::logic_error);
    EXPECT_THAT(pictures.names(), ElementsAre("sky", "road")) << "a refused picture is not listed";
}

}  // namespace
}  // namespace hr::art
