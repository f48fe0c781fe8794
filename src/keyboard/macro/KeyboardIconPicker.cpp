/*
 * Gives the shared icon picker the keyboard's layout, runs it modally for a caller and draws or
 * hands out icons from its lists. The object offers itself under two contracts when it is built,
 * and other pages reach it through those. ChooseKeyboardIcon adds 100 to the picked slot and
 * DrawKeyboardIcon takes 100 off again, so the two must change together.
 */
#include "keyboard/macro/KeyboardIconPicker.h"

#include "pages/contracts/KeyboardMacroEditorOpening.h"
#include "platform/Paths.h"
#include "pages/contracts/PageRegistry.h"
#include "shell/Startup.h"
#include "shell/app/WebAddress.h"

TKeyboardIconPicker* KeyboardIconPicker = nullptr;

namespace {

const pages::IconPickerLayout KeyboardPicker = {
    11,
    "KBForm3",
    {32, 94, 155, 217, 279, 341, 403, 466, 529, 593},
    {144, 204, 265, 325, 386, 446, 507, 567, 627, 687},
    {272, 280, 362, 370},
    {31, 796, 231, 815},   // SAVE
    {240, 796, 440, 815},  // DELETE ICON
    {449, 796, 649, 815},  // IMPORT ICON
    "All(*.jpg;*.jpeg;*.bmp)|*.jpg;*.jpeg;*.bmp|JPEG(*.jpg;*.jpeg)|*.jpg;*.jpeg|Bitmaps (*.bmp)|*.bmp",
    false,
};

}  // namespace

TKeyboardIconPicker::TKeyboardIconPicker(vcl::TComponent* owner)
    : IconPicker(owner, KeyboardPicker, shell::LanguageIni()) {
    OnCreate = vcl::Method(this, &TKeyboardIconPicker::FormCreate);
    shell::Pages().Offer<KeyboardMacroIcons>(this);
    shell::Pages().Offer<KeyboardIconChoosing>(this);
}

void TKeyboardIconPicker::LogoClick() { shell::OpenWebAddress(shell::WebAddress1); }
void TKeyboardIconPicker::ForumClick() { shell::OpenWebAddress(shell::WebAddress2); }

TKeyboardIconPicker::~TKeyboardIconPicker() {
    // Withdrawn first, while the object is still whole, so that the registry cannot hand out a
    // picker that is being destroyed.
    shell::Pages().Withdraw<KeyboardIconChoosing>(this);
    shell::Pages().Withdraw<KeyboardMacroIcons>(this);
}

KeyboardIconChoice TKeyboardIconPicker::ChooseKeyboardIcon(int left, int top) {
    Left = left;
    Top = top;
    const vcl::TModalResult result = ShowModal();
    // OK on an empty slot counts as no choice. The icon number is filled in even then, so a caller
    // tests the first field before using it. Slot 7 comes back as 107.
    return {result == vcl::mrOk && !EmptySlotChosen, SelectedSlot + 100, Left, Top};
}

void TKeyboardIconPicker::DrawKeyboardIcon(vcl::TCanvas* canvas, int x, int y, int icon) {
    LargeIcons->Draw(canvas, x, y, icon - 100);
}

const vcl::TBitmap* TKeyboardIconPicker::SmallMacroIcon(int index) const { return SmallIcons->Image(index); }
const vcl::TBitmap* TKeyboardIconPicker::LargeMacroIcon(int index) const { return LargeIcons->Image(index); }

void TKeyboardIconPicker::FormCreate(vcl::TObject*) {
    // Both keyboard families show the same picture.
    Device->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + "Corvane w3b.png");
    CreatePicker();
}

vcl::TForm* TKeyboardIconPicker::Opener() const {
    // The contract is not itself a form, so the cast crosses over to the window behind it. The
    // result is null when no editor is made.
    return dynamic_cast<vcl::TForm*>(shell::Pages().Made<KeyboardMacroEditorOpening>());
}
