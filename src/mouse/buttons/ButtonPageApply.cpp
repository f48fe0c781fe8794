// The mouse button page: a slot takes the edit page's choice as the mouse's
// driver stores it, shows what became of it, and lights up.
#include <algorithm>

#include "mouse/buttons/ButtonPage.h"
#include "mouse/core/MouseDriver.h"
#include "shell/Startup.h"

bool TButtonPage::ApplyChoiceToSlot(int slot) {
    using Result = mouse::StoredChoice::Result;
    mouse::EditChoice choice;
    choice.tab = mouse::EditTab(EditMode);
    choice.function = SelectedFunction;
    choice.macro = SelectedMacro;
    choice.key = SelectedKey;
    std::copy(&XYValues[0][0], &XYValues[0][0] + 4, &choice.xy[0][0]);
    choice.mouseKey = XYMouseKey;
    std::copy(std::begin(ModifierKeys), std::end(ModifierKeys), choice.modifierKeys.begin());
    const mouse::StoredChoice stored =
        mouse::StoreChoice(*this, slot, {choice, Texts(), shell::LanguageIni(), EmptyMacroText});
    switch (stored.result) {
        case Result::Stored:
            if (stored.view)
                ShowSlot(slot, *stored.view);
            else
                DrawProfileButtons(ActiveProfile);
            ShowSlotHighlight(slot);
            return true;
        case Result::LightsUp: ShowSlotHighlight(slot); return true;
        case Result::Nothing: return true;
        case Result::CannotSet: RefuseChoice(CannotSetText); return true;
        case Result::ScrollUp: vcl::ShowMessage(ScrollUpText); return true;
        case Result::NeedsLeftClick: RefuseChoice(NeedLeftClickText); return true;
        case Result::NotAnswered: MouseDidNotAnswer(ButtonNotChangedText); return true;
        case Result::NotTaken:
            // The slot keeps what the mouse holds, and the edit page stays.
            DrawProfileButtons(ActiveProfile);
            return MouseDidNotAnswer(ButtonNotChangedText);
    }
    return true;
}

void TButtonPage::RefuseChoice(const std::string& text) {
    vcl::ShowMessage(text);
    Repaint();
}

void TButtonPage::ShowSlotHighlight(int slot) {
    vcl::TImage* icon = SlotIcon(slot);
    if (!icon) return;
    WipePicture->SetBounds(icon->Left, icon->Top, WipePicture->Width, WipePicture->Height);
    WipePicture->Visible = true;
    WipePicture->BringToFront();
    WipeTimer->Enabled = true;
}
