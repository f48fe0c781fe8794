// The keyboard macro editor's transfers: the read of the opened slot (MacroLoadTimer)
// and the writes SAVE makes, for both keyboard families. The sequences live
// in keyboard/core/MacroTransfer; here they meet the owner pages' devices,
// the busy window and the list.
#include "controls/BitmapSlider.h"
#include "controls/SliderListBox.h"
#include "device/FlashKeyboardLink.h"
#include "device/HoltekKeyboardLink.h"
#include "keyboard/core/MacroTransfer.h"
#include "keyboard/flash/FlashKeyPage.h"
#include "keyboard/holtek/HoltekKeyPage.h"
#include "keyboard/macro/KeyboardMacroEditor.h"
#include "pages/DeviceFailure.h"
#include "platform/vcl/Vcl.h"
#include "shared/macro/PointScaling.h"
#include "shell/app/BusyIndicator.h"
#include "shell/app/HomePage.h"

namespace {

device::HoltekKeyboardLink* HoltekDevice() { return HomePage ? HomePage->HoltekDevice : nullptr; }

}  // namespace

device::FlashKeyboardLink* TKeyboardMacroEditor::FlashDevice() const {
    return FlashKeyPage ? FlashKeyPage->Device : nullptr;
}

std::vector<uint8_t> TKeyboardMacroEditor::EncodedEvents() const {
    return kb::EncodeMacroEvents(List.Rows(), macro::PrimaryScreenSize);
}

bool TKeyboardMacroEditor::FlashTransferDone(kb::TransferOutcome outcome) {
    if (outcome == kb::TransferOutcome::Failed && FlashKeyPage) FlashKeyPage->KeyboardTransferFailed();
    return outcome == kb::TransferOutcome::Done;
}

// The chunk headers go in as the events are appended (the append step of
// FlashMacroChunks), so a stream over its room is known before the erase.
kb::FlashMacroChunks TKeyboardMacroEditor::FlashChunks(int slot, const std::string& name) const {
    kb::FlashMacroChunks chunks(slot, kb::MacroHeaderByte(RunMode, TimeMode), name);
    for (uint8_t b : EncodedEvents()) chunks.Append(b);
    return chunks;
}

bool TKeyboardMacroEditor::WriteFlashMacro(int slot, const std::string& name) {
    return WriteFlashChunks(FlashChunks(slot, name));
}

bool TKeyboardMacroEditor::WriteFlashChunks(const kb::FlashMacroChunks& chunks) {
    DeviceBufferLength = 0;
    return FlashTransferDone(kb::WriteFlashMacro(FlashDevice(), FlashKeyPage ? FlashKeyPage->DeviceSlot : 0, chunks));
}

bool TKeyboardMacroEditor::RenameFlashMacro(int slot, const std::string& name) {
    return FlashTransferDone(
        kb::RenameFlashMacro(FlashDevice(), FlashKeyPage ? FlashKeyPage->DeviceSlot : 0, slot, name));
}

void TKeyboardMacroEditor::ReadFlashMacro(int slot) {
    device::FlashKeyboardLink* device = FlashDevice();
    if (!device) return;
    FlashKeyPage->BeginTransfer(MacroNotReadText);
    const qint64 busy = shell::BusyIndicator::Start();
    const kb::FlashMacroRead read =
        kb::ReadFlashMacro(device, FlashKeyPage->DeviceSlot, slot, EditorTexts.List, macro::PrimaryScreenSize());
    shell::BusyIndicator::Close(busy);
    if (!FlashTransferDone(read.Outcome)) {
        if (read.Outcome == kb::TransferOutcome::NoAnswer) LeaveUnread();
        return;
    }
    ShowDecodedMacro(read.Macro);
}

std::vector<uint8_t> TKeyboardMacroEditor::HoltekMacroStream() const {
    return kb::HoltekStream(kb::MacroHeaderByte(RunMode, TimeMode), EncodedEvents());
}

bool TKeyboardMacroEditor::WriteHoltekMacro(int slot) { return WriteHoltekStream(slot, HoltekMacroStream()); }

bool TKeyboardMacroEditor::WriteHoltekStream(int slot, const std::vector<uint8_t>& stream) {
    const kb::TransferOutcome outcome = kb::WriteHoltekMacro(HoltekDevice(), slot, stream);
    DeviceBufferLength = 0;
    return outcome == kb::TransferOutcome::Done;
}

void TKeyboardMacroEditor::ReadHoltekMacro(int slot) {
    device::HoltekKeyboardLink* device = HoltekDevice();
    if (!device) return;
    const qint64 busy = shell::BusyIndicator::Start();
    const kb::HoltekMacroRead read = kb::ReadHoltekMacro(device, slot, EditorTexts.List, macro::PrimaryScreenSize());
    shell::BusyIndicator::Close(busy);
    if (read.Outcome == kb::TransferOutcome::NoAnswer) {
        LeaveUnread();
        return;
    }
    if (read.Outcome == kb::TransferOutcome::Done) ShowDecodedMacro(read.Macro);
}

bool TKeyboardMacroEditor::EraseHoltekMacroSector(int slot) {
    return kb::EraseHoltekMacroArea(HoltekDevice(), slot) == kb::TransferOutcome::Done;
}

bool TKeyboardMacroEditor::WriteHoltekDirectoryEntry(int slot, const std::string& name, bool clear) {
    device::HoltekKeyboardLink* device = HoltekDevice();
    if (!device || !HoltekKeyPage) return false;
    const int page = slot / keyboard::holtek::EntriesPerPage;
    // The entry's page goes Background whole: never one the page could not read.
    if (!HoltekKeyPage->Model().EnsureDirectoryPageRead(page)) return false;
    if (clear) IconNumber = 0;
    kb::SetHoltekDirectoryEntry(HoltekKeyPage->DirectoryPages[page], slot % keyboard::holtek::EntriesPerPage,
                                static_cast<uint8_t>(IconNumber), clear ? std::string() : name);
    return kb::WriteHoltekDirectoryPage(device, page, HoltekKeyPage->DirectoryPages[page]) == kb::TransferOutcome::Done;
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
    // A flash transfer that failed has stopped the action and told the user.
    if (DeviceKind == 0 && FlashKeyPage && FlashKeyPage->TransferFailed()) return;
    const std::string device = DeviceKind == 1 ? (HoltekKeyPage ? HoltekKeyPage->ModelName : std::string())
                                               : (FlashKeyPage ? FlashKeyPage->ModelName : std::string());
    pages::DeviceDidNotAnswer(this, device, notDone);
}

void TKeyboardMacroEditor::MacroLoadTick(vcl::TObject*) {
    MacroLoadTimer->Enabled = false;
    ClearListQuietly();
    if (DeviceKind == 1) ReadHoltekMacro(MacroSlot);
    else if (DeviceKind == 0) ReadFlashMacro(MacroSlot);
}
