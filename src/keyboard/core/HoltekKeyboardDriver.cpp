#include "keyboard/core/HoltekKeyboardDriver.h"

#include <algorithm>

#include "device/HoltekKeyboardLink.h"
#include "platform/Clock.h"

namespace keyboard::holtek {

namespace {
Outcome Took(bool ok) { return ok ? Outcome::Done : Outcome::Failed; }
}  // namespace

Outcome HoltekKeyboardDriver::ReadBlock(const Command& command, Block& block) const {
    device::HoltekKeyboardLink* link = Link();
    block.fill(0);
    if (!link) return Outcome::NoDevice;
    for (int attempt = 0; attempt < 2; ++attempt)
        if (link->TransferBlock(0, command.data(), false, block.data())) return Outcome::Done;
    block.fill(0);
    return Outcome::NoAnswer;
}

Outcome HoltekKeyboardDriver::WriteBlock(const Command& command, const Block& block) const {
    device::HoltekKeyboardLink* link = Link();
    if (!link) return Outcome::NoDevice;
    Block data = block;
    return Took(link->TransferBlock(0, command.data(), true, data.data()));
}

Outcome HoltekKeyboardDriver::Send(const Command& command) const {
    device::HoltekKeyboardLink* link = Link();
    if (!link) return Outcome::NoDevice;
    Command c = command;
    return Took(link->SendCommand(0, c.data(), true));
}

Outcome HoltekKeyboardDriver::ReadStatus(int& profile) const {
    device::HoltekKeyboardLink* link = Link();
    if (!link) return Outcome::NoDevice;
    Command c = StatusCommand();
    if (!link->SendCommand(0, c.data(), false)) return Outcome::Failed;
    profile = c[2];
    return Outcome::Done;
}

Outcome HoltekKeyboardDriver::SelectProfile(int profile) const { return Send(SelectProfileCommand(profile)); }

Outcome HoltekKeyboardDriver::ReadProfiles(ProfileSet& profiles) const {
    Block block;
    const Outcome outcome = ReadBlock(ReadProfilesCommand(), block);
    if (outcome == Outcome::Done) profiles = DecodeProfiles(block);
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
    if (outcome == Outcome::Done) {
        LoadKeyRecord(record, block.data());
    } else {
        std::fill_n(record.begin(), BlockSize, 0);
        MarkUnread(record);
    }
    platform::Sleep(StepWaitMs);
    return outcome;
}

Outcome HoltekKeyboardDriver::WriteKeyRecord(int key, const HostRecord& record) const {
    Block block;
    std::copy_n(record.begin(), BlockSize, block.begin());
    return WriteBlock(WriteKeyRecordCommand(key), block);
}

Outcome HoltekKeyboardDriver::ReadDirectoryPage(int page, uint8_t bytes[DirectoryPageSize]) const {
    Block low, high;
    const uint32_t address = DirectoryPageAddress(page);
    Outcome outcome = ReadBlock(ReadMemoryCommand(address), low);
    platform::Sleep(StepWaitMs);
    if (outcome == Outcome::Done) {
        outcome = ReadBlock(ReadMemoryCommand(address + BlockSize), high);
        platform::Sleep(StepWaitMs);
    }
    if (outcome == Outcome::Done) {
        std::copy(low.begin(), low.end(), bytes);
        std::copy(high.begin(), high.end(), bytes + BlockSize);
    }
    return outcome;
}

Outcome HoltekKeyboardDriver::WriteDirectoryPage(int page, const uint8_t bytes[DirectoryPageSize]) const {
    return kb::WriteHoltekDirectoryPage(Link(), page, bytes);
}

Outcome HoltekKeyboardDriver::EraseDirectoryPage(int page) const {
    const Outcome outcome = Send(EraseCommand(DirectoryPageAddress(page)));
    if (outcome == Outcome::Done) platform::Sleep(StepWaitMs);
    return outcome;
}

Outcome HoltekKeyboardDriver::EraseMacroSector(int slot) const { return kb::EraseHoltekMacroArea(Link(), slot); }

Outcome HoltekKeyboardDriver::WriteMacro(int slot, const std::vector<uint8_t>& stream) const {
    return kb::WriteHoltekMacro(Link(), slot, stream);
}

kb::HoltekMacroRead HoltekKeyboardDriver::ReadMacro(int slot, const macro::MacroTexts& texts,
                                                    macro::ScreenSize screen) const {
    return kb::ReadHoltekMacro(Link(), slot, texts, screen);
}

Outcome HoltekKeyboardDriver::ReadFunctionBlock(int i, Block& block) const {
    return ReadBlock(ReadMemoryCommand(FunctionBlockAddress(i)), block);
}

Outcome HoltekKeyboardDriver::WriteFunctionBlock(int i, const Block& block) const {
    return WriteBlock(WriteMemoryCommand(FunctionBlockAddress(i)), block);
}

}  // namespace keyboard::holtek
