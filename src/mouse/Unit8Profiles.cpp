// The mouse settings page: the profile page and the head light page.
#include "mouse/Unit8.h"

void TForm8::Image13Click(vcl::TObject*) {}
void TForm8::FillProfilePage() {}
void TForm8::ShowProfileColourPicture(int) {}
void TForm8::ColourChangeClick(vcl::TObject*) {}
void TForm8::TenColourClick(vcl::TObject*) {}
void TForm8::SevenColourClick(vcl::TObject*) {}
void TForm8::SendPaletteColour() {}
void TForm8::WriteMemoryProfileColour(int, int, int, int) {}
void TForm8::EnableClick(vcl::TObject*) {}
void TForm8::Label66Click(vcl::TObject*) {}
void TForm8::NameKeyDown(vcl::TObject*, vcl::WORD&, vcl::TShiftState) {}
void TForm8::NameKeyPress(vcl::TObject*, char32_t&) {}
void TForm8::OpenHeadLightPage() {}
