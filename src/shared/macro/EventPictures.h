#pragma once
// The pictures beside the rows of both macro editors' event lists, in the
// order of their strip "Device\EventIcons.png": the lists draw picture n of
// a row, and the build draws tile n from the name here, so a row and the
// picture beside it always mean the same event.
#include <array>
#include <string_view>

namespace macro {

enum EventPicture : int {
    DelayPicture,
    KeyDownPicture,
    KeyUpPicture,
    ButtonDownPicture,
    ButtonUpPicture,
    WheelPicture,
    PointPicture,
};

// What tile n of the strip stands for, by the name the picture list draws it by.
inline constexpr std::array<std::string_view, 7> EventPictureNames = {
    "Delay", "Key down", "Key up", "Button down", "Button up", "Wheel", "Point",
};

}  // namespace macro
