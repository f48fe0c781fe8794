// The key page: the routines that exchange flash commands with the
// keyboard. The settings page and the keyboard macro editor use them too.
// Every routine does nothing without a device (a detection may have taken
// it between two ticks) or once a transfer of the running action failed.
#include "device/FlashKeyboardLink.h"
#include "keyboard/core/FlashReads.h"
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

namespace {
uint32_t SectorAddress(uint8_t a2, uint8_t a1) { return (uint32_t(a2) << 16) | (uint32_t(a1) << 8); }
}  // namespace

void TFlashKeyPage::WriteKeyFunction(int key, uint8_t a2, uint8_t a1) {
    if (!Send(kb::EraseCommand(key).data())) return;
    platform::Sleep(50);
    const FlashCommand record = kb::KeyRecordCommand(0, kb::FunctionBlockAddress(PickedFunction));
    FlashCommand write = kb::WriteCommand(SectorAddress(a2, a1), record.data() + 7, 5);
    if (!Send(write.data())) return;
    platform::Sleep(50);
}

void TFlashKeyPage::WriteKeyMacro(int key, uint8_t a2, uint8_t a1, int slot) {
    if (!Send(kb::EraseCommand(key).data())) return;
    platform::Sleep(50);
    const FlashCommand record = kb::KeyRecordCommand(0, kb::MacroAddress(slot));
    FlashCommand write = kb::WriteCommand(SectorAddress(a2, a1), record.data() + 7, 5);
    if (!Send(write.data())) return;
    platform::Sleep(50);
}

void TFlashKeyPage::EraseKey(int key) {
    if (!Send(kb::EraseCommand(key).data())) return;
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
    const FlashCommand command = kb::ReadCommand(kb::KeyRecordLength, kb::KeyAddress(key));
    if (!Device->WriteFeature(DeviceSlot, command.data())) {
        --KeyReadIndex;
        ++KeyReadErrors;
        return;
    }
    platform::Sleep(50);
    FlashAnswer answer;
    answer.fill(0xFF);
    if (!Fetch(answer.data())) return;
    kb::KeyAssignment key_;
    if (const int errors = kb::KeyAnswerErrors(answer, command, key_)) {
        --KeyReadIndex;
        KeyReadErrors += errors;
        return;
    }
    ShowKey(key, key_.code, static_cast<uint8_t>(key_.kind));
}

// One directory chunk: read and taken. False when a transfer failed.
bool TFlashKeyPage::ReadDirectoryChunk(int chunk, kb::ChunkResult& result) {
    const FlashCommand command =
        kb::ReadCommand(kb::DirectoryChunkLength, kb::DirectoryAddress + uint32_t(kb::DirectoryChunkSize * chunk));
    if (!Send(command.data())) return false;
    platform::Sleep(10);
    FlashAnswer answer;
    answer.fill(0xFF);
    if (!Fetch(answer.data())) return false;
    platform::Sleep(10);
    result = kb::TakeDirectoryChunk(chunk, answer, command, Macros.data());
    directoryUnread_[chunk] = result == kb::ChunkResult::Echo;
    return true;
}

void TFlashKeyPage::ReadMacroDirectory() {
    if (!HaveDevice() || transferFailed_) return;
    int reReads = 0;
    for (int pass = 0; pass < 4; ++pass) {
        for (int c = 0; c < kb::DirectoryReadChunks; ++c) {
            kb::ChunkResult result;
            do {
                if (!ReadDirectoryChunk(c, result)) return;
                if (result == kb::ChunkResult::Good) break;
            } while (++reReads < 4);
        }
        if (kb::InconsistentEntries(Macros.data()) <= 3) break;
    }
}

void TFlashKeyPage::ReadMacroNames() {
    if (!HaveDevice() || transferFailed_) return;
    int failures = 0;
    for (int m = 0; m < kb::MacroSlotCount; ++m) {
        if (Macros[static_cast<size_t>(m)].Used != 1) continue;
        for (;;) {
            const FlashCommand command = kb::ReadCommand(kb::MacroHeaderLength, kb::MacroAddress(m));
            if (!Send(command.data())) return;
            platform::Sleep(10);
            FlashAnswer answer;
            answer.fill(0xFF);
            if (!Fetch(answer.data())) return;
            platform::Sleep(10);
            Macros[static_cast<size_t>(m)].Name = kb::HeaderName(answer);
            if (kb::HeaderComplete(answer)) break;
            if (++failures >= 5) {
                failures = 0;
                break;
            }
        }
    }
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
    // A short list never writes block 37: probe its last block instead.
    // Without functions there is nothing to probe or to write.
    const int block = kb::ProbeBlock(FunctionCount);
    if (block < 0) return false;
    const int blocks[2] = {0, block};
    for (int i = 0; i < (block == 0 ? 1 : 2); ++i) {
        FlashAnswer answer;
        const kb::ReadResult r = kb::ReadChecked(*Device, DeviceSlot,
                                                 kb::ReadCommand(kb::ProbeLength, kb::FunctionBlockAddress(blocks[i])),
                                                 10, 0, answer);
        if (r == kb::ReadResult::Failed) {
            KeyboardTransferFailed();
            return false;
        }
        // A keyboard that only echoes tells nothing: the table stands.
        if (r == kb::ReadResult::Echo) return false;
        if (answer[0] == 0xFF) return true;
    }
    return false;
}

void TFlashKeyPage::EraseFunctionTable() {
    if (!HaveDevice() || transferFailed_) return;
    if (!Send(kb::EraseCommand(kb::FunctionSector).data())) return;
    FunctionWriteIndex = 0;
}

void TFlashKeyPage::RequestKeyboardStatus() {
    if (!HaveDevice() || transferFailed_) return;
    if (!Device->RequestStatus(DeviceSlot)) KeyboardTransferFailed();
}
