#pragma once
// The holtek keyboard's operations, on the link of the current detection
// (slot 0; every exchange is asked of the link afresh, so a keyboard that
// went away is a missing keyboard, never a stale one). Each operation
// returns its outcome: Done, NoDevice when there is no keyboard (nothing was
// sent), NoAnswer when a block did not come, Failed when the keyboard did not
// take a command or a block. The memory layouts are HoltekCommands (map),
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
#include "keyboard/core/MacroTransfer.h"

namespace device {
class HoltekKeyboardLink;
}

namespace keyboard::holtek {

using Outcome = kb::TransferOutcome;

// The wait after a key record, a directory half, the profile block or a
// clean-memory step.
constexpr int StepWaitMs = kb::HoltekStepWaitMs;

class HoltekKeyboardDriver {
public:
    using LinkSource = std::function<device::HoltekKeyboardLink*()>;
    explicit HoltekKeyboardDriver(LinkSource link) : link_(std::move(link)) {}

    // The keyboard of the current detection, or null.
    device::HoltekKeyboardLink* Link() const { return link_ ? link_() : nullptr; }
    bool Connected() const { return Link() != nullptr; }

    // One exchange each; a block read that fails is tried once more and
    // then leaves the block all zero.
    Outcome ReadBlock(const Command& command, Block& block) const;
    Outcome WriteBlock(const Command& command, const Block& block) const;
    Outcome Send(const Command& command) const;

    // The status command; `profile` is the active profile it reports.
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
    // Erases directory page n and writes its two halves.
    Outcome WriteDirectoryPage(int page, const uint8_t bytes[DirectoryPageSize]) const;
    // Erases directory page n, then the wait; its entries then read empty.
    Outcome EraseDirectoryPage(int page) const;

    // Macro slot s's area: erase, write of a stream, read and decode.
    Outcome EraseMacroSector(int slot) const;
    Outcome WriteMacro(int slot, const std::vector<uint8_t>& stream) const;
    kb::HoltekMacroRead ReadMacro(int slot, const macro::MacroTexts& texts, macro::ScreenSize screen) const;

    // Basic-function block i.
    Outcome ReadFunctionBlock(int i, Block& block) const;
    Outcome WriteFunctionBlock(int i, const Block& block) const;

private:
    LinkSource link_;
};

}  // namespace keyboard::holtek
