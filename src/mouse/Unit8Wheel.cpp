// The mouse settings page: report rate, handedness and wheel.
#include "mouse/Unit8.h"

void TForm8::Image16Click(vcl::TObject*) {}
void TForm8::ReportRateSliderChange(vcl::TObject*) {}
void TForm8::ToggleHandedness() {}
void TForm8::Image15Click(vcl::TObject*) {}
void TForm8::WheelLinesSliderChange(vcl::TObject*) {}
void TForm8::SideScrollSliderChange(vcl::TObject*) {}
void TForm8::WheelLightSliderChange(vcl::TObject*) {}
