// The key page: the routines that exchange flash commands with the
// keyboard during its load and the picker's changes.
// Every routine does nothing without a device (a detection may have taken
// it between two ticks) or once a transfer of the running action failed.
#include "device/FlashKeyboardLink.h"
#include "keyboard/core/FlashKeyboardDriver.h"
#include "keyboard/flash/FlashKeyPage.h"
#include "pages/DeviceFailure.h"
#include "shell/app/BusyIndicator.h"

void TFlashKeyPage::StartBusy() { busyWindow_ = shell::BusyIndicator::Start(); }

void TFlashKeyPage::CloseBusy() {
    shell::BusyIndicator::Close(busyWindow_ ? busyWindow_ : shell::BusyIndicator::Find());
    busyWindow_ = 0;
}

void TFlashKeyPage::TellTransferFailed(const std::string& notDone) {
    // No tick of the load runs while the message is up; the page reads the
    // keyboard again when it is next opened.
    AbortLoad();
    pages::DeviceDidNotAnswer(this, Model->ModelName, notDone);
}

kb::FlashKeyboardDriver TFlashKeyPage::Driver() const { return kb::FlashKeyboardDriver(*Model->Device, Model->DeviceSlot); }

bool TFlashKeyPage::Ran(kb::FlashOutcome outcome) { return TransferRule.Ran(outcome); }

void TFlashKeyPage::WriteKey(int key, const kb::KeyAssignment& assignment) {
    if (!HaveDevice() || TransferRule.Failed()) return;
    Ran(Driver().WriteKey(key, assignment));
}

void TFlashKeyPage::EraseKey(int key) {
    if (!HaveDevice() || TransferRule.Failed() || !Ran(Driver().EraseKey(key, 0))) return;
    ShowKey(key, kb::UnassignedKeyCode, 0);
    Model->KeyMacro[key] = 255;
}

void TFlashKeyPage::ReadKeyRecord(int key) {
    if (!HaveDevice() || TransferRule.Failed()) return;
    // Too many bad answers: the keys not read yet show as unassigned, but
    // their records stay as they are in the keyboard (a slow keyboard must
    // not cost the user the assignments), and the next opening reads again.
    if (KeyReadErrors > 50) {
        for (int k = key; k < kb::KeyCount; ++k) ShowKey(k, kb::UnassignedKeyCode, 0);
        keyReadsGaveUp_ = true;
        KeyReadIndex = kb::KeyCount - 1;
        return;
    }
    const kb::KeyRead read = Driver().ReadKey(key);
    switch (read.result) {
        case kb::KeyRead::NotSent:
            --KeyReadIndex;
            ++KeyReadErrors;
            return;
        case kb::KeyRead::Failed: TransferRule.Fail(); return;
        case kb::KeyRead::BadAnswer:
            --KeyReadIndex;
            KeyReadErrors += read.errors;
            return;
        case kb::KeyRead::Taken: ShowKey(key, read.key.code, static_cast<uint8_t>(read.key.kind)); return;
    }
}

void TFlashKeyPage::ReadMacroDirectory() {
    if (!HaveDevice() || TransferRule.Failed()) return;
    Ran(Driver().ReadMacroDirectory(Model->Macros.data(), directoryUnread_));
}

void TFlashKeyPage::ReadMacroNames() {
    if (!HaveDevice() || TransferRule.Failed()) return;
    Ran(Driver().ReadMacroNames(Model->Macros.data()));
}

bool TFlashKeyPage::ProbeFunctionTable() {
    if (!HaveDevice() || TransferRule.Failed()) return false;
    switch (Driver().ProbeFunctionTable(FunctionCount)) {
        case kb::TableProbe::Missing: return true;
        case kb::TableProbe::Stands: return false;
        case kb::TableProbe::Failed: TransferRule.Fail(); return false;
    }
    return false;
}

void TFlashKeyPage::EraseFunctionTable() {
    if (!HaveDevice() || TransferRule.Failed() || !Ran(Driver().EraseFunctionTable())) return;
    FunctionWriteIndex = 0;
}

void TFlashKeyPage::RequestKeyboardStatus() {
    if (!HaveDevice() || TransferRule.Failed()) return;
    Ran(Driver().RequestStatus());
}
