#pragma once
// The holtek keyboard's driver (CORVANE W3): the one door the pages have to
// the keyboard, on the link of the current detection (slot 0; every
// exchange asks the link source afresh, so a keyboard that went away is a
// missing keyboard, never a stale one). Each operation returns what became
// of it: Done; NoDevice when there is no keyboard (nothing was sent);
// NoAnswer when the keyboard did not take a command or a block, or a block
// did not come; Refused when the keyboard answered with the reply to
// another command. The memory layouts are HoltekCommands (map),
// HoltekKeyRecord, HoltekDirectory and HoltekProfiles; the waits are the
// keyboard's, on the program's clock.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "keyboard/core/HoltekCommands.h"
#include "keyboard/core/HoltekDirectory.h"
#include "keyboard/core/HoltekKeyRecord.h"
#include "keyboard/core/HoltekProfiles.h"
#include "keyboard/core/KeyboardMacroStream.h"
#include "shared/devices/DeviceOutcome.h"

namespace device {
class HoltekKeyboardLink;
}

namespace keyboard::holtek {

using Outcome = devices::DeviceOutcome;

// The wait after a key record, a directory half, the profile block, a
// clean-memory step, and after a macro area's erase and each of its blocks.
constexpr int StepWaitMs = 10;

class HoltekKeyboardDriver {
public:
    using LinkSource = std::function<device::HoltekKeyboardLink*()>;
    // A driver without a source has no keyboard: every operation is NoDevice.
    HoltekKeyboardDriver() = default;
    explicit HoltekKeyboardDriver(LinkSource link) : link_(std::move(link)) {}

    bool Connected() const { return Link() != nullptr; }

    // One exchange each; a block read that fails is tried once more and
    // then leaves the block all zero.
    Outcome ReadBlock(const Command& command, Block& block) const;
    Outcome WriteBlock(const Command& command, const Block& block) const;
    Outcome Send(const Command& command) const;

    // The status command; `profile` is the active profile it reports. The
    // reply names the command it answers in its first two bytes: a reply
    // that names another one is Refused and leaves `profile` alone. A reply
    // that names none (all zero) is taken as it comes.
    Outcome ReadStatus(int& profile) const;
    Outcome SelectProfile(int profile) const;
    // The profile block, then the wait.
    Outcome ReadProfiles(ProfileSet& profiles) const;
    Outcome WriteProfiles(const ProfileSet& profiles) const;

    // Key record k into the record's 64 bytes (decoded), then the wait; a
    // record that did not come is zero and unread.
    Outcome ReadKeyRecord(int key, HostRecord& record) const;
    // The record's 64 bytes; no wait.
    Outcome WriteKeyRecord(int key, const HostRecord& record) const;

    // Directory page n in its two halves, each followed by the wait; the
    // bytes stay as they were unless both came.
    Outcome ReadDirectoryPage(int page, uint8_t bytes[DirectoryPageSize]) const;
    // Erases directory page n (the wait follows also when the erase did not
    // go out) and writes its two halves, each followed by the wait.
    Outcome WriteDirectoryPage(int page, const uint8_t bytes[DirectoryPageSize]) const;
    // Erases directory page n, then the wait; its entries then read empty.
    Outcome EraseDirectoryPage(int page) const;

    // Macro slot s's area (at s x 0x1000; an erase above slot 127 wraps into
    // the macro region). The erase: 03 90, then the wait, also when it did
    // not go out.
    Outcome EraseMacroSector(int slot) const;
    // Erases the slot's area and writes the stream in 64-byte blocks, each
    // followed by the wait; stops at the first exchange that did not go
    // through. Only a stream that fits the area is sent (HoltekStreamRoom,
    // which the store checks before anything goes out); a longer one is
    // Refused without a word to the keyboard, which has no room for it.
    Outcome WriteMacro(int slot, const std::vector<uint8_t>& stream) const;
    // Reads the slot's area block by block, each followed by the wait, until
    // an erased block (bytes 0..5 all 0xFF), and decodes it, events from
    // offset 1. A block that does not come ends the read unanswered, with no
    // rows: part of a macro is never shown as the slot's content.
    kb::MacroRead ReadMacro(int slot, const macro::MacroTexts& texts, macro::ScreenSize screen) const;

    // Basic-function block i.
    Outcome ReadFunctionBlock(int i, Block& block) const;
    Outcome WriteFunctionBlock(int i, const Block& block) const;

private:
    device::HoltekKeyboardLink* Link() const { return link_ ? link_() : nullptr; }
    // An erase, then the wait whether it went out or not.
    Outcome EraseThenWait(uint32_t address) const;
    // A block written to memory, then the wait when it went.
    Outcome WriteMemoryThenWait(uint32_t address, const uint8_t* bytes) const;
    LinkSource link_;
};

}  // namespace keyboard::holtek
