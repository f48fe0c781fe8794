#include "mouse/macro/MouseIconPicker.h"

#include "mouse/macro/MouseMacroEditor.h"

TMouseIconPicker* MouseIconPicker = nullptr;

namespace {

const pages::IconPickerLayout MousePicker = {
    3,
    "Form3",
    {31, 93, 154, 216, 278, 340, 402, 465, 528, 592},
    {147, 207, 268, 328, 389, 449, 510, 570, 630, 690},
    {8, 744, 98, 834},
    {31, 798, 231, 817},   // SAVE
    {240, 795, 440, 820},  // DELETE ICON
    {449, 795, 649, 820},  // IMPORT ICON
    "All(*.jpg;*.jpeg;*.bmp)|*.jpg;*.jpeg;*.bmp|Bitmaps (*.bmp)|*.bmp|JPEG(*.jpg;*.jpeg)|*.jpg;*.jpeg",
    true,
};

}  // namespace

TMouseIconPicker::TMouseIconPicker(vcl::TComponent* owner)
    : IconPicker(owner, MousePicker) {
    OnCreate = vcl::Method(this, &TMouseIconPicker::FormCreate);
}

void TMouseIconPicker::FormCreate(vcl::TObject*) { CreatePicker(); }

vcl::TForm* TMouseIconPicker::Opener() const { return MouseMacroEditor; }

void TMouseIconPicker::GoBack(vcl::TObject*) {
    BackClick();
    if (MouseMacroEditor) MouseMacroEditor->BackAfterIconPicker = true;
}
