// The mouse settings page: the DPI page.
#include "mouse/Unit8.h"

void TForm8::Image14Click(vcl::TObject*) {}
void TForm8::StageLabelClick(vcl::TObject*) {}
void TForm8::DpiXSliderChange(vcl::TObject*) {}
void TForm8::DpiYSliderChange(vcl::TObject*) {}
void TForm8::LockClick(vcl::TObject*) {}
void TForm8::RefreshDpiPage() {}
