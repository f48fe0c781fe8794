#pragma once
// The mouse macro editor's record-device choices: which input a recording
// takes and whether a point row goes before every mouse event. Models whose
// row in the model table records points (the memory-image models and the
// VESPRIL) offer five choices, captioned by "VesprilkmString"; the other
// command models three, captioned by "kmString", and never record points.
#include <string>

namespace mouse {

struct RecordDeviceChoice {
    bool keyboard = true;  // key events are recorded
    bool mouse = true;     // button and wheel events are recorded
    bool points = false;
    const char* picture = "km1.bmp";  // in the "Device" folder
};

// The models that store points.
bool RecordsPoints(const std::string& modelName);
// 5 or 3.
int RecordDeviceCount(bool pointModel);
// The choice a mode stands for; a mode outside the model's range is 0.
RecordDeviceChoice RecordDeviceOf(bool pointModel, int mode);

}  // namespace mouse
