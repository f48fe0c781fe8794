/*
 * Turns each keyboard operation into exchanges on the link and reports how they ended. ReadBlock,
 * WriteBlock and Send fetch the link and carry the other operations, apart from ReadStatus, which
 * needs the raw reply, and ReadMacro, which runs its own block loop. Nothing read is kept here; it
 * goes to the caller. Directory pages and macro areas are erased before they are written, and a
 * failed step ends the sequence, so later blocks are not sent.
 */
#include "keyboard/core/HoltekKeyboardDriver.h"

#include <algorithm>

#include "device/HoltekKeyboardLink.h"
#include "platform/Clock.h"

namespace keyboard::holtek {

namespace {
Outcome Took(bool ok) { return Outcome::Answered(ok); }
}  // namespace

Outcome HoltekKeyboardDriver::ReadBlock(const Command& command, Block& block) const {
    device::HoltekKeyboardLink* link = Link();
    // Cleared before the link check, so a missing keyboard also leaves zeros and not the caller's
    // old bytes.
    block.fill(0);
    if (!link) return Outcome::NoDevice();
    for (int attempt = 0; attempt < 2; ++attempt)
        if (link->TransferBlock(0, command.data(), false, block.data())) return Outcome::Done();
    // A failed transfer may have filled part of the block; clearing it again keeps the all-zero
    // promise.
    block.fill(0);
    return Outcome::NoAnswer();
}

Outcome HoltekKeyboardDriver::WriteBlock(const Command& command, const Block& block) const {
    device::HoltekKeyboardLink* link = Link();
    if (!link) return Outcome::NoDevice();
    // The link works on a copy, so nothing it does to the buffer reaches the caller's block.
    Block data = block;
    return Took(link->TransferBlock(0, command.data(), true, data.data()));
}

Outcome HoltekKeyboardDriver::Send(const Command& command) const {
    device::HoltekKeyboardLink* link = Link();
    if (!link) return Outcome::NoDevice();
    Command c = command;
    return Took(link->SendCommand(0, c.data(), true));
}

Outcome HoltekKeyboardDriver::ReadStatus(int& profile) const {
    device::HoltekKeyboardLink* link = Link();
    if (!link) return Outcome::NoDevice();
    const Command status = StatusCommand();
    // The reply lands in the buffer that carried the command, so the command is kept apart in
    // status for the comparison below.
    Command reply = status;
    if (!link->SendCommand(0, reply.data(), false)) return Outcome::NoAnswer();
    const bool namesACommand = reply[0] != 0 || reply[1] != 0;
    if (namesACommand && (reply[0] != status[0] || reply[1] != status[1])) return Outcome::Refused();
    // Byte 2 is handed on without a range check; HoltekKeyboardModel::ReadStatus ignores a value
    // outside its profiles.
    profile = reply[2];
    return Outcome::Done();
}

Outcome HoltekKeyboardDriver::SelectProfile(int profile) const { return Send(SelectProfileCommand(profile)); }

Outcome HoltekKeyboardDriver::ReadProfiles(ProfileSet& profiles) const {
    Block block;
    const Outcome outcome = ReadBlock(ReadProfilesCommand(), block);
    // Decoded only after a good read, so a failure leaves the caller's settings alone. The wait
    // below follows either way.
    if (outcome) profiles = DecodeProfiles(block);
    platform::Sleep(StepWaitMs);
    return outcome;
}

Outcome HoltekKeyboardDriver::WriteProfiles(const ProfileSet& profiles) const {
    const Outcome outcome = WriteBlock(WriteProfilesCommand(), EncodeProfiles(profiles));
    platform::Sleep(StepWaitMs);
    return outcome;
}

Outcome HoltekKeyboardDriver::ReadKeyRecord(int key, HostRecord& record) const {
    Block block;
    const Outcome outcome = ReadBlock(ReadKeyRecordCommand(key), block);
    if (outcome) {
        LoadKeyRecord(record, block.data());
    } else {
        // Only the raw slot and kept bytes are zeroed here. MarkUnread then sets the kind and
        // macro bytes, without which the zero bytes could pass for real content.
        std::fill_n(record.begin(), BlockSize, 0);
        MarkUnread(record);
    }
    platform::Sleep(StepWaitMs);
    return outcome;
}

Outcome HoltekKeyboardDriver::WriteKeyRecord(int key, const HostRecord& record) const {
    Block block;
    // The kind and macro bytes past the first 64 never go out, so a slot change counts only if the
    // slot's own bytes were set too, as the slot writers do.
    std::copy_n(record.begin(), BlockSize, block.begin());
    return WriteBlock(WriteKeyRecordCommand(key), block);
}

Outcome HoltekKeyboardDriver::ReadDirectoryPage(int page, uint8_t bytes[DirectoryPageSize]) const {
    // Both halves are held locally and copied out together, so a failed second half cannot leave
    // the caller with a mixed page.
    Block low, high;
    const uint32_t address = DirectoryPageAddress(page);
    Outcome outcome = ReadBlock(ReadMemoryCommand(address), low);
    platform::Sleep(StepWaitMs);
    if (outcome) {
        outcome = ReadBlock(ReadMemoryCommand(address + BlockSize), high);
        platform::Sleep(StepWaitMs);
    }
    if (outcome) {
        std::copy(low.begin(), low.end(), bytes);
        std::copy(high.begin(), high.end(), bytes + BlockSize);
    }
    return outcome;
}

Outcome HoltekKeyboardDriver::EraseThenWait(uint32_t address) const {
    const Outcome erased = Send(EraseCommand(address));
    // A failed erase still gets the wait; only a missing keyboard skips it.
    if (erased.Why() != Outcome::Result::NoDevice) platform::Sleep(StepWaitMs);
    return erased;
}

Outcome HoltekKeyboardDriver::WriteMemoryThenWait(uint32_t address, const uint8_t* bytes) const {
    Block block;
    std::copy_n(bytes, BlockSize, block.begin());
    const Outcome written = WriteBlock(WriteMemoryCommand(address), block);
    if (written) platform::Sleep(StepWaitMs);
    return written;
}

Outcome HoltekKeyboardDriver::WriteDirectoryPage(int page, const uint8_t bytes[DirectoryPageSize]) const {
    const uint32_t address = DirectoryPageAddress(page);
    // The erase must go through first; after a failure neither half is sent.
    if (const Outcome erased = EraseThenWait(address); !erased) return erased;
    if (const Outcome low = WriteMemoryThenWait(address, bytes); !low) return low;
    return WriteMemoryThenWait(address + BlockSize, bytes + BlockSize);
}

Outcome HoltekKeyboardDriver::EraseDirectoryPage(int page) const {
    const Outcome outcome = Send(EraseCommand(DirectoryPageAddress(page)));
    // Unlike EraseThenWait, this waits only after an erase that went through.
    if (outcome) platform::Sleep(StepWaitMs);
    return outcome;
}

Outcome HoltekKeyboardDriver::EraseMacroSector(int slot) const {
    // The mask applies to the erase alone; WriteMacro and ReadMacro use their block addresses
    // unmasked.
    return EraseThenWait(MacroSectorAddress(slot) & MacroRegionMask);
}

Outcome HoltekKeyboardDriver::WriteMacro(int slot, const std::vector<uint8_t>& stream) const {
    if (!Connected()) return Outcome::NoDevice();
    // Checked before the erase, so a stream that is too long leaves the slot's present macro in
    // place.
    if (static_cast<int>(stream.size()) > kb::HoltekStreamRoom) return Outcome::Refused();
    const std::vector<std::vector<uint8_t>> blocks = kb::HoltekBlocks(stream);
    if (const Outcome erased = EraseMacroSector(slot); !erased) return erased;
    for (size_t i = 0; i < blocks.size(); ++i) {
        // Blocks lie end to end from the slot's start: block 2 of slot 3 goes to 0x3000 + 128 =
        // 0x3080.
        const uint32_t address = MacroSectorAddress(slot) + static_cast<uint32_t>(BlockSize * i);
        if (const Outcome written = WriteMemoryThenWait(address, blocks[i].data()); !written) return written;
    }
    return Outcome::Done();
}

kb::MacroRead HoltekKeyboardDriver::ReadMacro(int slot, const macro::MacroTexts& texts,
                                              macro::ScreenSize screen) const {
    kb::MacroRead result;
    device::HoltekKeyboardLink* link = Link();
    if (!link) return result;
    // Starts as erased memory, so the blocks after an early stop look empty to the decoder.
    std::vector<uint8_t> area(SectorSize, 0xFF);
    for (int b = 0; b < kb::HoltekAreaBlocks; ++b) {
        const uint32_t address = MacroSectorAddress(slot) + static_cast<uint32_t>(BlockSize * b);
        const Command command = ReadMemoryCommand(address);
        Block block;
        block.fill(0xFF);
        // Tried once only, unlike ReadBlock. Blocks already copied are dropped with the local
        // area.
        if (!link->TransferBlock(0, command.data(), false, block.data())) {
            result.Outcome = Outcome::NoAnswer();
            return result;
        }
        // Copied before the end test, so the decoder also sees the erased block that ends the
        // macro.
        std::copy(block.begin(), block.end(), area.begin() + BlockSize * b);
        platform::Sleep(StepWaitMs);
        if (kb::HoltekBlockEndsMacro(block.data())) break;
    }
    result.Outcome = Outcome::Done();
    result.Macro = kb::DecodeMacroArea(area.data(), area.size(), kb::HoltekFirstEvent, texts, screen);
    return result;
}

// Function blocks carry no wait of their own, in either direction.
Outcome HoltekKeyboardDriver::ReadFunctionBlock(int i, Block& block) const {
    return ReadBlock(ReadMemoryCommand(FunctionBlockAddress(i)), block);
}

Outcome HoltekKeyboardDriver::WriteFunctionBlock(int i, const Block& block) const {
    return WriteBlock(WriteMemoryCommand(FunctionBlockAddress(i)), block);
}

}  // namespace keyboard::holtek
