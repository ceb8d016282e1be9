#pragma once
// A label: DejaVu Sans or Sans Bold at a size in canvas units, aligned in its rectangle, with an
// optional outline and drop shadow so it reads over busy backgrounds. Newlines break lines; `wrap`
// also breaks at the rectangle's width; `shrinkToFit` draws a line too wide for the rectangle smaller,
// so that it fits (a button's label never runs over its edges).

#include <string>

#include "platform/engine/enum_codec.h"
#include "platform/ui/graphic.h"

namespace hr {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <>
struct EnumNames<TextAlignment> {
    static constexpr std::string_view what = "a text alignment";
    static constexpr EnumName<TextAlignment> names[] = {
        {TextAlignment::UpperLeft, "UpperLeft"},       {TextAlignment::UpperCenter, "UpperCenter"},
        {TextAlignment::UpperRight, "UpperRight"},     {TextAlignment::MiddleLeft, "MiddleLeft"},
        {TextAlignment::MiddleCenter, "MiddleCenter"}, {TextAlignment::MiddleRight, "MiddleRight"},
        {TextAlignment::LowerLeft, "LowerLeft"},       {TextAlignment::LowerCenter, "LowerCenter"},
        {TextAlignment::LowerRight, "LowerRight"}};
};

class Text final : public Graphic {
    HR_COMPONENT_WITH_BASE(Text, Graphic)
  public:
    std::string text;
    int fontSize = 36;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool bold = false;
    bool wrap = false;
    bool shrinkToFit = false;
    bool outline = false;
    Color outlineColor{0, 0, 0, 1};
    // Canvas units.
    float outlineWidth = 2.0f;
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.5f};
    // Canvas units, y up.
    Vec2 shadowOffset{3.0f, -3.0f};

    void drawGraphic(Painter& painter, const Transform::Affine& toCanvas, const LocalRect& rect) override;

    static void describe(TypeBuilder<Text>& type);
};

}  // namespace hr
