// The key page: the routines that exchange flash commands with the
// keyboard. The settings page and the keyboard macro editor use them too.
// Every routine does nothing without a device (a detection may have taken
// it between two ticks) or once a transfer of the running action failed.
#include "device/FlashKeyboardLink.h"
#include "keyboard/core/FlashKeyboardDriver.h"
#include "keyboard/flash/FlashKeyPage.h"
#include "pages/DeviceFailure.h"
#include "platform/Clock.h"
#include "shell/app/BusyIndicator.h"

using kb::FlashAnswer;
using kb::FlashCommand;

void TFlashKeyPage::StartBusy() { busyWindow_ = shell::BusyIndicator::Start(); }

void TFlashKeyPage::CloseBusy() {
    shell::BusyIndicator::Close(busyWindow_ ? busyWindow_ : shell::BusyIndicator::Find());
    busyWindow_ = 0;
}

void TFlashKeyPage::BeginTransfer(const std::string& notDone) {
    transferFailed_ = false;
    notDone_ = notDone;
}

void TFlashKeyPage::KeyboardTransferFailed() {
    if (transferFailed_) return;  // the action was stopped and the user told already
    transferFailed_ = true;
    // No tick of the load runs while the message is up; the page reads the
    // keyboard again when it is next opened.
    AbortLoad();
    pages::DeviceDidNotAnswer(this, ModelName, notDone_);
}

bool TFlashKeyPage::Send(const uint8_t command[kb::CommandSize]) {
    if (!HaveDevice() || transferFailed_) return false;
    if (Device->WriteFeature(DeviceSlot, command)) return true;
    KeyboardTransferFailed();
    return false;
}

bool TFlashKeyPage::Fetch(uint8_t answer[kb::CommandSize]) {
    if (!HaveDevice() || transferFailed_) return false;
    if (Device->ReadFeature(DeviceSlot, answer)) return true;
    KeyboardTransferFailed();
    return false;
}

void TFlashKeyPage::EraseMacroSector(uint8_t slot) {
    if (!Send(kb::EraseCommand(kb::FirstMacroSector + slot).data())) return;
    platform::Sleep(200);
}

void TFlashKeyPage::ClearKey(int key) {
    if (!Send(kb::EraseCommand(key).data())) return;
    platform::Sleep(50);
    ShowKey(key, kb::UnassignedKeyCode, 0);
}

kb::FlashKeyboardDriver TFlashKeyPage::Driver() const { return kb::FlashKeyboardDriver(*Device, DeviceSlot); }

bool TFlashKeyPage::Ran(kb::FlashOutcome outcome) {
    if (outcome == kb::FlashOutcome::Done) return true;
    KeyboardTransferFailed();
    return false;
}

void TFlashKeyPage::WriteKey(int key, const kb::KeyAssignment& assignment) {
    if (!HaveDevice() || transferFailed_) return;
    Ran(Driver().WriteKey(key, assignment));
}

void TFlashKeyPage::EraseKey(int key) {
    if (!HaveDevice() || transferFailed_ || !Ran(Driver().EraseKey(key, 0))) return;
    ShowKey(key, kb::UnassignedKeyCode, 0);
    KeyMacro[key] = 255;
}

void TFlashKeyPage::ReadKeyRecord(int key) {
    if (!HaveDevice() || transferFailed_) return;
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
        case kb::KeyRead::Failed: KeyboardTransferFailed(); return;
        case kb::KeyRead::BadAnswer:
            --KeyReadIndex;
            KeyReadErrors += read.errors;
            return;
        case kb::KeyRead::Taken: ShowKey(key, read.key.code, static_cast<uint8_t>(read.key.kind)); return;
    }
}

// One directory chunk: read and taken. False when a transfer failed.
bool TFlashKeyPage::ReadDirectoryChunk(int chunk, kb::ChunkResult& result) {
    if (!HaveDevice() || transferFailed_ || !Ran(Driver().ReadDirectoryChunk(chunk, Macros.data(), result)))
        return false;
    directoryUnread_[chunk] = result == kb::ChunkResult::Echo;
    return true;
}

void TFlashKeyPage::ReadMacroDirectory() {
    if (!HaveDevice() || transferFailed_) return;
    Ran(Driver().ReadMacroDirectory(Macros.data(), directoryUnread_));
}

void TFlashKeyPage::ReadMacroNames() {
    if (!HaveDevice() || transferFailed_) return;
    Ran(Driver().ReadMacroNames(Macros.data()));
}

bool TFlashKeyPage::WriteMacroDirectory(int slot, int icon, int used) {
    if (!HaveDevice() || transferFailed_ || slot < 0 || slot >= kb::MacroTableSize) return false;
    // Slots the keyboard never told us about would be written back as
    // whatever the table held; read those chunks first, and leave the
    // keyboard's directory alone while they still cannot be read.
    for (int c = 0; c < kb::DirectoryReadChunks; ++c) {
        for (int attempt = 0; directoryUnread_[c] && attempt <= kb::EchoReReads; ++attempt) {
            kb::ChunkResult result;
            if (!ReadDirectoryChunk(c, result)) return false;
        }
        if (directoryUnread_[c]) return false;
    }
    if (!Send(kb::EraseCommand(kb::DirectorySector).data())) return false;
    platform::Sleep(50);
    Macros[static_cast<size_t>(slot)].Icon = icon;
    Macros[static_cast<size_t>(slot)].Used = used;
    const kb::MacroDirectory directory = kb::BuildDirectory(Macros.data());
    for (int c = 0; c < kb::DirectoryWriteChunks; ++c) {
        const FlashCommand write = kb::WriteCommand(kb::DirectoryAddress + uint32_t(kb::DirectoryChunkSize * c),
                                                    directory.data() + kb::DirectoryChunkSize * c,
                                                    kb::DirectoryChunkSize);
        if (!Send(write.data())) return false;
        platform::Sleep(50);
    }
    return true;
}

bool TFlashKeyPage::ProbeFunctionTable() {
    if (!HaveDevice() || transferFailed_) return false;
    switch (Driver().ProbeFunctionTable(FunctionCount)) {
        case kb::TableProbe::Missing: return true;
        case kb::TableProbe::Stands: return false;
        case kb::TableProbe::Failed: KeyboardTransferFailed(); return false;
    }
    return false;
}

void TFlashKeyPage::EraseFunctionTable() {
    if (!HaveDevice() || transferFailed_ || !Ran(Driver().EraseFunctionTable())) return;
    FunctionWriteIndex = 0;
}

void TFlashKeyPage::RequestKeyboardStatus() {
    if (!HaveDevice() || transferFailed_) return;
    Ran(Driver().RequestStatus());
}
