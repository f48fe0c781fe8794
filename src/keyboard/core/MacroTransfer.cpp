/*
 * Moves macro bytes between memory and two families of keyboard and sums up each attempt in a
 * TransferOutcome. A write checks the device and the length, erases, then sends its pieces in
 * ascending order until one is refused. A read starts from a buffer full of 0xFF and stops at the
 * block that ends the macro, so the decoder finds erased bytes behind the stored ones. A rename
 * joins both directions and carries the whole macro in memory across the erase. Nothing is kept
 * between calls, and the waits are spent inside them.
 */
#include "keyboard/core/MacroTransfer.h"

#include <algorithm>
#include <cstring>

#include "device/FlashKeyboardLink.h"
#include "device/HoltekKeyboardLink.h"
#include "keyboard/core/FlashKeyboardDriver.h"
#include "keyboard/core/FlashProtocol.h"
#include "keyboard/core/FlashReads.h"
#include "keyboard/core/HoltekCommands.h"
#include "platform/Clock.h"

namespace kb {

namespace {

// The flash keyboard's answer counts as the request handed back from four of
// its first six bytes on.
constexpr int FlashEchoBytes = 4;

// Sleeps only behind an accepted report; a refusal (WriteFeature answering 0) comes back at once,
// since there is nothing to wait for.
bool SendFlash(device::FlashKeyboardLink& device, int deviceSlot, const uint8_t* report, int waitMs) {
    const bool sent = device.WriteFeature(deviceSlot, report) != 0;
    if (sent) platform::Sleep(waitMs);
    return sent;
}

// Any driver outcome other than Done becomes false, which the callers report as Failed.
bool EraseFlashSector(device::FlashKeyboardLink& device, int deviceSlot, int slot) {
    return FlashKeyboardDriver(device, deviceSlot).EraseMacroSector(slot) == FlashOutcome::Done;
}

TransferOutcome OutcomeOf(ReadResult r) {
    switch (r) {
        case ReadResult::Data: return TransferOutcome::Done;
        case ReadResult::Echo: return TransferOutcome::NoAnswer;
        // Leaves the switch for the shared return, which also catches a value outside the enum.
        case ReadResult::Failed: break;
    }
    return TransferOutcome::Failed;
}

}  // namespace

TransferOutcome WriteFlashMacro(device::FlashKeyboardLink* device, int deviceSlot, const FlashMacroChunks& chunks) {
    if (!device) return TransferOutcome::NoDevice;
    // Has to stand before the erase: a macro that is too long then leaves the stored one
    // untouched.
    if (!chunks.Fits()) return TransferOutcome::TooLong;
    if (!EraseFlashSector(*device, deviceSlot, chunks.Slot())) return TransferOutcome::Failed;
    for (int k = 0; k < chunks.ChunkCount(); ++k) {
        FlashCommand report;
        // A chunk shorter than the report leaves 0xFF, the value of erased flash, in the rest of
        // it. The copy below has no bound of its own, so a chunk must never be longer than a
        // FlashCommand.
        report.fill(0xFF);
        const std::vector<uint8_t> chunk = chunks.Chunk(k);
        std::copy(chunk.begin(), chunk.end(), report.begin());
        if (!SendFlash(*device, deviceSlot, report.data(), FlashChunkWaitMs)) return TransferOutcome::Failed;
        // Comes on top of the wait inside SendFlash, so a chunk costs 200 ms and a macro of ten
        // chunks two seconds, erase not counted.
        platform::Sleep(FlashChunkWaitMs);
    }
    return TransferOutcome::Done;
}

FlashSectorRead ReadFlashSector(device::FlashKeyboardLink* device, int deviceSlot, int slot, bool firstBlockCanEnd) {
    FlashSectorRead read;
    // Returns the defaults: NoDevice and an empty Bytes. Callers must look at Outcome before they
    // index into Bytes.
    if (!device) return read;
    read.Bytes.assign(SectorSize, 0xFF);
    for (int b = 0; b < FlashSectorBlocks; ++b) {
        const FlashCommand command = ReadCommand(0x00, MacroAddress(slot) + static_cast<uint32_t>(64 * b));
        FlashAnswer reply;
        const ReadResult r = ReadChecked(*device, deviceSlot, command, FlashReadWaitMs, FlashReadWaitMs, reply,
                                         EchoReReads, FlashEchoBytes);
        if (r != ReadResult::Data) {
            // Blocks copied so far stay in Bytes and LastBlock keeps its default, so neither
            // describes a whole macro here.
            read.Outcome = OutcomeOf(r);
            return read;
        }
        std::copy(reply.begin(), reply.end(), read.Bytes.begin() + 64 * b);
        // With firstBlockCanEnd false at least blocks 0 and 1 are read, whatever block 0 holds,
        // and LastBlock is never 0. The block is copied before this test, so the ending block is
        // part of Bytes.
        if ((b > 0 || firstBlockCanEnd) && FlashBlockEndsMacro(reply.data())) {
            read.LastBlock = b;
            break;
        }
    }
    read.Outcome = TransferOutcome::Done;
    return read;
}

FlashMacroRead ReadFlashMacro(device::FlashKeyboardLink* device, int deviceSlot, int slot,
                              const macro::MacroTexts& texts, macro::ScreenSize screen) {
    FlashMacroRead result;
    const FlashSectorRead read = ReadFlashSector(device, deviceSlot, slot, true);
    result.Outcome = read.Outcome;
    if (read.Outcome == TransferOutcome::Done)
        result.Macro = DecodeMacroArea(read.Bytes.data(), read.Bytes.size(), FlashFirstEvent, texts, screen);
    return result;
}

TransferOutcome RenameFlashMacro(device::FlashKeyboardLink* device, int deviceSlot, int slot, const std::string& name) {
    FlashSectorRead read = ReadFlashSector(device, deviceSlot, slot, false);
    // Also covers a null device, which the read reports as NoDevice; the dereferences below rely
    // on that.
    if (read.Outcome != TransferOutcome::Done) return read.Outcome;
    const std::vector<uint8_t> block = FlashNameBlock(name, 0xFF);
    // Byte 0 of the sector is kept as it was read; the name starts at offset 1 and its marker
    // follows directly behind the name field.
    std::copy(block.begin(), block.end(), read.Bytes.begin() + 1);
    read.Bytes[1 + FlashNameSize] = FlashNameMarker;
    if (!EraseFlashSector(*device, deviceSlot, slot)) return TransferOutcome::Failed;
    // Two chunks make up one 64-byte block, so the last index is 2 * LastBlock + 1. With LastBlock
    // = 1, chunks 0 to 3 restore 128 bytes; with 63, chunks 0 to 127 restore the whole sector.
    for (int k = 0; k <= 2 * read.LastBlock + 1; ++k) {
        const FlashCommand report = WriteCommand(MacroAddress(slot) + static_cast<uint32_t>(FlashChunkDataSize * k),
                                                 read.Bytes.data() + FlashChunkDataSize * k, FlashChunkDataSize);
        if (!SendFlash(*device, deviceSlot, report.data(), FlashRenameWaitMs)) return TransferOutcome::Failed;
    }
    return TransferOutcome::Done;
}

// ---- holtek keyboard ----

namespace hk = keyboard::holtek;

namespace {

// Takes exactly BlockSize bytes, so the pointer must have that many behind it. The transfer gets a
// local copy, which keeps the caller's bytes out of its reach.
bool HoltekWrite(device::HoltekKeyboardLink& device, uint32_t address, const uint8_t* bytes) {
    hk::Block block;
    std::copy_n(bytes, hk::BlockSize, block.begin());
    const hk::Command command = hk::WriteMemoryCommand(address);
    const bool ok = device.TransferBlock(0, command.data(), true, block.data());
    if (ok) platform::Sleep(HoltekStepWaitMs);
    return ok;
}

bool HoltekErase(device::HoltekKeyboardLink& device, uint32_t address) {
    hk::Command command = hk::EraseCommand(address);
    const bool ok = device.SendCommand(0, command.data(), true);
    // Waits after a refused erase too, unlike HoltekWrite, which waits only after success.
    platform::Sleep(HoltekStepWaitMs);
    return ok;
}

}  // namespace

TransferOutcome EraseHoltekMacroArea(device::HoltekKeyboardLink* device, int slot) {
    if (!device) return TransferOutcome::NoDevice;
    const uint32_t address = hk::MacroSectorAddress(slot) & hk::MacroRegionMask;
    return HoltekErase(*device, address) ? TransferOutcome::Done : TransferOutcome::Failed;
}

TransferOutcome WriteHoltekMacro(device::HoltekKeyboardLink* device, int slot, const std::vector<uint8_t>& stream) {
    if (!device) return TransferOutcome::NoDevice;
    if (static_cast<int>(stream.size()) > HoltekStreamRoom) return TransferOutcome::TooLong;
    const std::vector<std::vector<uint8_t>> blocks = HoltekBlocks(stream);
    // The device was checked above, so the only thing that can go wrong here is the erase itself.
    if (EraseHoltekMacroArea(device, slot) != TransferOutcome::Done) return TransferOutcome::Failed;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const uint32_t address = hk::MacroSectorAddress(slot) + static_cast<uint32_t>(HoltekBlockSize * i);
        if (!HoltekWrite(*device, address, blocks[i].data())) return TransferOutcome::Failed;
    }
    return TransferOutcome::Done;
}

HoltekMacroRead ReadHoltekMacro(device::HoltekKeyboardLink* device, int slot, const macro::MacroTexts& texts,
                                macro::ScreenSize screen) {
    HoltekMacroRead result;
    if (!device) return result;
    // The area must hold HoltekAreaBlocks whole blocks, because the copy in the loop does not
    // check its end.
    std::vector<uint8_t> area(hk::SectorSize, 0xFF);
    for (int b = 0; b < HoltekAreaBlocks; ++b) {
        const uint32_t address = hk::MacroSectorAddress(slot) + static_cast<uint32_t>(HoltekBlockSize * b);
        const hk::Command command = hk::ReadMemoryCommand(address);
        hk::Block block;
        // Filled afresh on each pass, so no bytes of the previous block can linger in this one.
        block.fill(0xFF);
        if (!device->TransferBlock(0, command.data(), false, block.data())) {
            result.Outcome = TransferOutcome::NoAnswer;
            return result;
        }
        std::copy(block.begin(), block.end(), area.begin() + HoltekBlockSize * b);
        platform::Sleep(HoltekStepWaitMs);
        // An empty slot ends here after one exchange and still counts as Done, with nothing but
        // the erased block and 0xFF for the decoder.
        if (HoltekBlockEndsMacro(block.data())) break;
    }
    result.Outcome = TransferOutcome::Done;
    result.Macro = DecodeMacroArea(area.data(), area.size(), HoltekFirstEvent, texts, screen);
    return result;
}

// Reads two blocks' worth from the pointer, so it must cover 2 * BlockSize bytes. The second half
// is sent only once the first was accepted.
TransferOutcome WriteHoltekDirectoryPage(device::HoltekKeyboardLink* device, int page, const uint8_t* bytes) {
    if (!device) return TransferOutcome::NoDevice;
    const uint32_t address = hk::DirectoryPageAddress(page);
    if (!HoltekErase(*device, address)) return TransferOutcome::Failed;
    if (!HoltekWrite(*device, address, bytes)) return TransferOutcome::Failed;
    if (!HoltekWrite(*device, address + hk::BlockSize, bytes + hk::BlockSize)) return TransferOutcome::Failed;
    return TransferOutcome::Done;
}

}  // namespace kb
