#pragma once
// A picture in a user-interface rectangle: stretched (Simple), nine-sliced by the sprite's borders so
// corners keep their size (Sliced), or partly shown by a fill amount (Filled: a progress bar, a fuel
// gauge, a radial timer). Without a sprite it is a rectangle of its colour.

#include "platform/engine/enum_codec.h"
#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace hr {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<ImageType> {
    static constexpr std::string_view what = "an image type";
    static constexpr EnumName<ImageType> names[] = {
        {ImageType::Simple, "Simple"}, {ImageType::Sliced, "Sliced"}, {ImageType::Filled, "Filled"}};
};

template <>
struct EnumNames<FillMethod> {
    static constexpr std::string_view what = "a fill method";
    static constexpr EnumName<FillMethod> names[] = {{FillMethod::Horizontal, "Horizontal"},
                                                     {FillMethod::Vertical, "Vertical"},
                                                     {FillMethod::Radial360, "Radial360"}};
};

class Image final : public Graphic {
    HR_COMPONENT_WITH_BASE(Image, Graphic)
  public:
    Sprite sprite;
    // "imageType" in data: "type" names the component there.
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
    // Radial360: 0 starts at the bottom, 1 the right, 2 the top, 3 the left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void setFillAmount(float amount);

    void drawGraphic(Painter& painter, const Transform::Affine& toCanvas, const LocalRect& rect) override;
    void setAnimatedSprite(const Sprite& s) override { sprite = s; }

    static void describe(TypeBuilder<Image>& type);

  private:
    void drawSliced(Painter& painter, const Transform::Affine& toCanvas, const LocalRect& rect, Color color);
    void drawFilled(Painter& painter, const Transform::Affine& toCanvas, const LocalRect& rect, Color color);
    void drawRadial(Painter& painter, const Transform::Affine& toCanvas, const LocalRect& rect, Color color);

    float fillAmount_ = 1.0f;
};

}  // namespace hr
