#include "mouse/core/RecordDevices.h"

#include "shared/devices/ModelTable.h"

namespace mouse {

namespace {

// Keyboard and mouse and point, keyboard and mouse, mouse and point, mouse
// only, keyboard only.
constexpr RecordDeviceChoice PointChoices[5] = {
    {true, true, true, "km1.bmp"},   {true, true, false, "km1.bmp"}, {false, true, true, "km3.bmp"},
    {false, true, false, "km3.bmp"}, {true, false, false, "km2.bmp"},
};
// Keyboard and mouse, keyboard only, mouse only.
constexpr RecordDeviceChoice PlainChoices[3] = {
    {true, true, false, "km1.bmp"},
    {true, false, false, "km2.bmp"},
    {false, true, false, "km3.bmp"},
};

}  // namespace

bool RecordsPoints(const std::string& modelName) { return devices::ModelNamed(modelName).mouse.recordsPoints; }

int RecordDeviceCount(bool pointModel) { return pointModel ? 5 : 3; }

RecordDeviceChoice RecordDeviceOf(bool pointModel, int mode) {
    if (mode < 0 || mode >= RecordDeviceCount(pointModel)) mode = 0;
    return pointModel ? PointChoices[mode] : PlainChoices[mode];
}

}  // namespace mouse
