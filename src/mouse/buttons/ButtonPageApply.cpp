// The mouse button page: a slot takes the edit page's choice as the mouse's
// driver stores it, shows what became of it, and lights up.
#include <algorithm>

#include "mouse/buttons/ButtonPage.h"
#include "mouse/core/MouseDrivers.h"
#include "shell/Startup.h"

pages::ActionOutcome TButtonPage::ApplyChoiceToSlot(int slot) {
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
            if (stored.view) {
                ShowSlot(slot, *stored.view);
            } else if (const pages::ActionOutcome drawn = DrawProfileButtons(ActiveProfile); !drawn) {
                return drawn;
            }
            ShowSlotHighlight(slot);
            return {};
        case Result::LightsUp: ShowSlotHighlight(slot); return {};
        case Result::Nothing: return {};
        case Result::CannotSet: RefuseChoice(CannotSetText); return {};
        case Result::ScrollUp: vcl::ShowMessage(ScrollUpText); return {};
        case Result::NeedsLeftClick: RefuseChoice(NeedLeftClickText); return {};
        case Result::Stopped: return Stopped(ButtonNotChangedText, stored.why);
        case Result::NotTaken: {
            // The slot shows what the mouse holds while the user is told:
            // the memory-image models draw it from the tables, without an
            // exchange.
            const pages::ActionOutcome drawn = DrawProfileButtons(ActiveProfile);
            return drawn ? Stopped(ButtonNotChangedText, stored.why) : drawn;
        }
    }
    return {};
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
