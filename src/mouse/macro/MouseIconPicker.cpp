/*
 * Gives the shared icon picker the mouse's layout and offers it to other pages as their source of
 * macro icons for as long as the object lives. ChooseMacroIcon places the picker, runs it modally
 * and hands back the choice, while GoBack also informs the macro editor.
 */
#include "mouse/macro/MouseIconPicker.h"

#include "pages/contracts/MouseMacroEditorOpening.h"
#include "pages/contracts/PageRegistry.h"
#include "shell/Startup.h"
#include "shell/app/WebAddress.h"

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
    : IconPicker(owner, MousePicker, shell::LanguageIni()) {
    OnCreate = vcl::Method(this, &TMouseIconPicker::FormCreate);
    shell::Pages().Offer<MouseMacroIcons>(this);
}

void TMouseIconPicker::LogoClick() { shell::OpenWebAddress(shell::WebAddress1); }
void TMouseIconPicker::ForumClick() { shell::OpenWebAddress(shell::WebAddress2); }

TMouseIconPicker::~TMouseIconPicker() { shell::Pages().Withdraw<MouseMacroIcons>(this); }

void TMouseIconPicker::FormCreate(vcl::TObject*) { CreatePicker(); }

vcl::TForm* TMouseIconPicker::Opener() const {
    return dynamic_cast<vcl::TForm*>(shell::Pages().Made<MouseMacroEditorOpening>());
}

void TMouseIconPicker::GoBack(vcl::TObject*) {
    BackClick();
    // The editor is looked up at this moment and may not have been made; then only the picker's
    // own back has run.
    if (MouseMacroEditorOpening* editor = shell::Pages().Made<MouseMacroEditorOpening>())
        editor->IconPickerClosedByBack();
}

void TMouseIconPicker::ShowDevicePicture(const std::string& file) { Device->Picture->LoadFromFile(file); }

MouseMacroIcons::Choice TMouseIconPicker::ChooseMacroIcon(int left, int top) {
    Left = left;
    Top = top;
    Choice choice;
    // Without mrOk, or with an empty slot chosen, entry keeps the default that Choice gives it.
    if (ShowModal() == vcl::mrOk && !EmptySlotChosen) choice.entry = SelectedSlot;
    // The position is read after the modal run, so a picker moved meanwhile returns its new place.
    choice.left = Left;
    choice.top = Top;
    return choice;
}
