// The keyboard macro editor's transfers: the read of the opened slot
// (MacroLoadTimer), through the store of the key page that opened it. The
// sequences live in the stores (keyboard/core); here they meet the busy
// window and the list.
#include "controls/BitmapSlider.h"
#include "controls/SliderListBox.h"
#include "keyboard/core/KeyboardMacroStore.h"
#include "keyboard/macro/KeyboardMacroEditor.h"
#include "pages/DeviceFailure.h"
#include "pages/contracts/FlashKeyboardMacroOwner.h"
#include "pages/contracts/HoltekKeyboardMacroOwner.h"
#include "platform/vcl/Vcl.h"
#include "shared/macro/PointScaling.h"
#include "pages/contracts/PageRegistry.h"
#include "shell/app/BusyIndicator.h"

KeyboardMacroOwner* TKeyboardMacroEditor::Owner() const {
    if (!HasEdit()) return nullptr;
    if (Edit().DeviceKind == 1) return shell::Pages().Made<HoltekKeyboardMacroOwner>();
    if (Edit().DeviceKind == 0) return shell::Pages().Made<FlashKeyboardMacroOwner>();
    return nullptr;
}

kb::KeyboardMacroStore* TKeyboardMacroEditor::Store() const {
    KeyboardMacroOwner* owner = Owner();
    return owner ? &owner->MacroStore() : nullptr;
}

std::vector<uint8_t> TKeyboardMacroEditor::EncodedEvents() const {
    return kb::EncodeMacroEvents(Edit().List.Rows(), macro::PrimaryScreenSize);
}

pages::ActionOutcome TKeyboardMacroEditor::Stopped(const std::string& notDone,
                                                   const devices::DeviceOutcome& why) const {
    const kb::KeyboardMacroStore* store = Store();
    return pages::ActionOutcome::Stopped(store ? store->DeviceName() : std::string(), notDone, why);
}

void TKeyboardMacroEditor::MacroLoadTick(vcl::TObject*) {
    MacroLoadTimer->Enabled = false;
    if (!HasEdit()) return;
    ClearListQuietly();
    pages::EndAction(this, ReadSlot());
}

// The keyboard did not give the whole macro: nothing of it is shown.
pages::ActionOutcome TKeyboardMacroEditor::ReadSlot() {
    kb::KeyboardMacroStore* store = Store();
    if (!store || !store->Connected()) return {};
    const qint64 busy = shell::BusyIndicator::Start();
    const kb::MacroRead read = store->Read(Edit().MacroSlot, EditorTexts.List, macro::PrimaryScreenSize());
    shell::BusyIndicator::Close(busy);
    // A keyboard gone meanwhile leaves the list empty; one that did not give
    // the whole macro stops the action.
    if (read.Outcome.Why() == devices::DeviceOutcome::Result::NoDevice) return {};
    if (!read.Outcome) return Stopped(MacroNotReadText, read.Outcome);
    ShowDecodedMacro(read.Macro);
    return {};
}

void TKeyboardMacroEditor::ShowDecodedMacro(const kb::DecodedMacro& macro) {
    kb::KeyboardMacroEdit& edit = Edit();
    if (macro.Modes) {
        edit.RunMode = macro.Modes->RunMode;
        edit.TimeMode = macro.Modes->TimeMode;
    }
    if (macro.FixedDelay) edit.FixedDelay = *macro.FixedDelay;
    ShowRunMode();
    ShowTimeMode();
    for (const macro::EventRow& row : macro.Rows) edit.List.Append(row);
    ShowRows(edit.List.Count() - 1);
    if (ListScrollBar) {
        edit.ScrollSync = true;
        ListScrollBar->SetRange(0, EventListBox->GetTopIndex(), true);
        ListScrollBar->SetValue(EventListBox->GetTopIndex());
        edit.ScrollSync = false;
    }
    EstimateMacroSize();
}
