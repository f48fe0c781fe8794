// The keyboard macro editor's transfers: the read of the opened slot
// (MacroLoadTimer), through the store of the key page that opened it. The
// sequences live in the stores (keyboard/core); here they meet the busy
// window and the list.
#include "controls/BitmapSlider.h"
#include "controls/SliderListBox.h"
#include "keyboard/core/KeyboardMacroStore.h"
#include "keyboard/macro/KeyboardMacroEditor.h"
#include "pages/DeviceFailure.h"
#include "pages/contracts/DetectedDevices.h"
#include "pages/contracts/FlashKeyboardMacroOwner.h"
#include "pages/contracts/HoltekKeyboardMacroOwner.h"
#include "platform/vcl/Vcl.h"
#include "shared/macro/PointScaling.h"
#include "shell/PageRegistry.h"
#include "shell/app/BusyIndicator.h"

KeyboardMacroOwner* TKeyboardMacroEditor::Owner() const {
    if (DeviceKind == 1) return shell::Pages().Made<HoltekKeyboardMacroOwner>();
    if (DeviceKind == 0) return shell::Pages().Made<FlashKeyboardMacroOwner>();
    return nullptr;
}

kb::KeyboardMacroStore* TKeyboardMacroEditor::Store() const {
    KeyboardMacroOwner* owner = Owner();
    return owner ? &owner->MacroStore() : nullptr;
}

std::vector<uint8_t> TKeyboardMacroEditor::EncodedEvents() const {
    return kb::EncodeMacroEvents(List.Rows(), macro::PrimaryScreenSize);
}

void TKeyboardMacroEditor::ReadSlot(int slot) {
    kb::KeyboardMacroStore* store = Store();
    if (!store || !store->Connected()) return;
    store->BeginAction(MacroNotReadText);
    const qint64 busy = shell::BusyIndicator::Start();
    const kb::StoredMacroRead read = store->Read(slot, EditorTexts.List, macro::PrimaryScreenSize());
    shell::BusyIndicator::Close(busy);
    if (read.Outcome == kb::TransferOutcome::NoAnswer) {
        LeaveUnread();
        return;
    }
    if (read.Outcome == kb::TransferOutcome::Done) ShowDecodedMacro(read.Macro);
}

void TKeyboardMacroEditor::ShowDecodedMacro(const kb::DecodedMacro& macro) {
    if (macro.Modes) {
        RunMode = macro.Modes->RunMode;
        TimeMode = macro.Modes->TimeMode;
    }
    if (macro.FixedDelay) FixedDelay = *macro.FixedDelay;
    ShowRunMode();
    ShowTimeMode();
    for (const macro::EventRow& row : macro.Rows) List.Append(row);
    ShowRows(List.Count() - 1);
    if (ListScrollBar) {
        ScrollSync = true;
        ListScrollBar->SetRange(0, EventListBox->GetTopIndex(), true);
        ListScrollBar->SetValue(EventListBox->GetTopIndex());
        ScrollSync = false;
    }
    EstimateMacroSize();
}

// The keyboard did not give the whole macro: nothing of it is shown.
void TKeyboardMacroEditor::LeaveUnread() { KeyboardDidNotAnswer(MacroNotReadText); }

void TKeyboardMacroEditor::KeyboardDidNotAnswer(const std::string& notDone) {
    kb::KeyboardMacroStore* store = Store();
    // A keyboard that tells the user itself has stopped the action and done so.
    if (store && store->FailureTold()) return;
    pages::DeviceDidNotAnswer(this, store ? store->DeviceName() : std::string(), notDone);
}

void TKeyboardMacroEditor::MacroLoadTick(vcl::TObject*) {
    MacroLoadTimer->Enabled = false;
    ClearListQuietly();
    ReadSlot(MacroSlot);
}
