// The key page: the routines that exchange flash commands with the
// keyboard during its load and the picker's changes.
// Every routine sends nothing without a device (a detection may have taken
// it between two ticks) and stops at the first exchange the keyboard does
// not take or answer.
#include "keyboard/core/FlashKeyboardDriver.h"
#include "keyboard/flash/FlashKeyPage.h"
#include "pages/DeviceFailure.h"
#include "shell/app/BusyIndicator.h"

void TFlashKeyPage::StartBusy() { busyWindow_ = shell::BusyIndicator::Start(); }

void TFlashKeyPage::CloseBusy() {
    shell::BusyIndicator::Close(busyWindow_ ? busyWindow_ : shell::BusyIndicator::Find());
    busyWindow_ = 0;
}

pages::ActionOutcome TFlashKeyPage::Stopped(const std::string& notDone, const devices::DeviceOutcome& why) const {
    return pages::ActionOutcome::Stopped(Model->ModelName, notDone, why);
}

pages::ActionOutcome TFlashKeyPage::Ran(const devices::DeviceOutcome& outcome, const std::string& notDone) const {
    return outcome ? pages::ActionOutcome() : Stopped(notDone, outcome);
}

pages::ActionOutcome TFlashKeyPage::WriteKey(int key, const kb::KeyAssignment& assignment,
                                             const std::string& notDone) {
    if (!HaveDevice()) return {};
    return Ran(Driver().WriteKey(key, assignment), notDone);
}

pages::ActionOutcome TFlashKeyPage::EraseKey(int key, const std::string& notDone) {
    if (!HaveDevice()) return {};
    if (const pages::ActionOutcome erased = Ran(Driver().EraseKey(key, 0), notDone); erased.HasStopped())
        return erased;
    ShowKey(key, kb::UnassignedKeyCode, 0);
    Model->KeyMacro[key] = 255;
    return {};
}

pages::ActionOutcome TFlashKeyPage::ReadKeyRecord(int key) {
    if (!HaveDevice()) return {};
    // Too many bad answers: the keys not read yet show as unassigned, but
    // their records stay as they are in the keyboard (a slow keyboard must
    // not cost the user the assignments), and the next opening reads again.
    if (KeyReadErrors > 50) {
        for (int k = key; k < kb::KeyCount; ++k) ShowKey(k, kb::UnassignedKeyCode, 0);
        keyReadsGaveUp_ = true;
        KeyReadIndex = kb::KeyCount - 1;
        return {};
    }
    const kb::KeyRead read = Driver().ReadKey(key);
    switch (read.result) {
        case kb::KeyRead::NotSent:
            --KeyReadIndex;
            ++KeyReadErrors;
            return {};
        case kb::KeyRead::Failed: return Stopped(NotReadText, read.outcome);
        case kb::KeyRead::BadAnswer:
            --KeyReadIndex;
            KeyReadErrors += read.errors;
            return {};
        case kb::KeyRead::Taken: ShowKey(key, read.key.code, static_cast<uint8_t>(read.key.kind)); return {};
    }
    return {};
}

pages::ActionOutcome TFlashKeyPage::ReadMacroDirectory() {
    if (!HaveDevice()) return {};
    return Ran(Driver().ReadMacroDirectory(Model->Macros.data(), directoryUnread_), NotReadText);
}

pages::ActionOutcome TFlashKeyPage::ReadMacroNames() {
    if (!HaveDevice()) return {};
    return Ran(Driver().ReadMacroNames(Model->Macros.data()), NotReadText);
}

pages::ActionOutcome TFlashKeyPage::ProbeFunctionTable(bool& missing) {
    missing = false;
    if (!HaveDevice()) return {};
    return Ran(Driver().ProbeFunctionTable(FunctionCount, missing), NotReadText);
}

pages::ActionOutcome TFlashKeyPage::EraseFunctionTable() {
    if (!HaveDevice()) return {};
    if (const pages::ActionOutcome erased = Ran(Driver().EraseFunctionTable(), NotReadText); erased.HasStopped())
        return erased;
    FunctionWriteIndex = 0;
    return {};
}

pages::ActionOutcome TFlashKeyPage::RequestKeyboardStatus() {
    if (!HaveDevice()) return {};
    return Ran(Driver().RequestStatus(), NotReadText);
}
