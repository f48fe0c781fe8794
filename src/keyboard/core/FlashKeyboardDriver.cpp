/*
 * Turns each keyboard operation into exchanges over the link: send a command, wait, and for reads
 * fetch the answer. Key, directory and name operations use the private Send and Fetch, while
 * sector, function-table and settings reads go through ReadChecked or ReadConfiguration, which
 * tell data from echo and failure. A multi-step operation stops at the first exchange that fails
 * and does not roll back what it already erased or wrote. The macro table and unread flags belong
 * to the caller: ReadMacroDirectory fills both, ReadMacroNames needs the used flags from it, and
 * WriteMacroDirectory writes the whole table back.
 */
#include "keyboard/core/FlashKeyboardDriver.h"

#include <algorithm>

#include "device/FlashKeyboardLink.h"
#include "keyboard/core/FlashReads.h"
#include "platform/Clock.h"

namespace kb {

namespace {

// A macro block's answer is the request handed back from four of its first
// six bytes on.
constexpr int MacroEchoBytes = 4;

// Every exchange a read makes went through: Data or Echo. A failed one is
// an exchange the keyboard did not take or answer.
DeviceOutcome Exchanged(ReadResult r) { return DeviceOutcome::Answered(r != ReadResult::Failed); }

}  // namespace

// Captures the link by reference, so the link must outlive this driver and every copy made of it.
FlashKeyboardDriver::FlashKeyboardDriver(device::FlashKeyboardLink& link, int slot)
    : FlashKeyboardDriver([&link] { return &link; }, slot) {}

// The slot is range-checked because it indexes the link's table directly; the other operations
// only hand it on to the link.
std::optional<const devices::Model*> FlashKeyboardDriver::PairedModel() const {
    const device::FlashKeyboardLink* link = Link();
    if (!link || slot_ < 0 || slot_ >= device::KeyboardSlotCount) return std::nullopt;
    return devices::ModelWithLinkName(link->Slots[slot_].Model);
}

DeviceOutcome FlashKeyboardDriver::Send(const FlashCommand& command) const {
    device::FlashKeyboardLink* link = Link();
    if (!link) return DeviceOutcome::NoDevice();
    return DeviceOutcome::Answered(link->WriteFeature(slot_, command.data()) != 0);
}

// The wait is skipped when the command was not taken, so a failure returns at once.
DeviceOutcome FlashKeyboardDriver::Send(const FlashCommand& command, int waitMs) const {
    const DeviceOutcome sent = Send(command);
    if (sent && waitMs > 0) platform::Sleep(waitMs);
    return sent;
}

DeviceOutcome FlashKeyboardDriver::Fetch(FlashAnswer& answer) const {
    // Filled before the link is checked, so the caller's buffer holds defined bytes on every path,
    // NoDevice included.
    answer.fill(0xFF);
    device::FlashKeyboardLink* link = Link();
    if (!link) return DeviceOutcome::NoDevice();
    return DeviceOutcome::Answered(link->ReadFeature(slot_, answer.data()) != 0);
}

// ---- keys ----

DeviceOutcome FlashKeyboardDriver::WriteKey(int key, const KeyAssignment& assignment) const {
    // The new record is sent only once the erase was taken. If that second command fails, nothing
    // here puts the old record back.
    if (const DeviceOutcome erased = EraseKey(key); !erased) return erased;
    return Send(KeyRecordCommand(key, KeyPointer(assignment)), KeySectorWaitMs);
}

DeviceOutcome FlashKeyboardDriver::EraseKey(int key, int waitMs) const { return Send(EraseCommand(key), waitMs); }

KeyRead FlashKeyboardDriver::ReadKey(int key) const {
    KeyRead read;
    // Checked up front so that a missing keyboard is reported as NoDevice, with the result left at
    // Failed, instead of as NotSent, which invites another try.
    if (!Connected()) {
        read.outcome = DeviceOutcome::NoDevice();
        return read;
    }
    const FlashCommand command = ReadCommand(KeyRecordLength, KeyAddress(key));
    // The outcome keeps its default NoAnswer here. Send asks for the link again, so a link lost
    // since the check above also ends as NotSent.
    if (!Send(command)) {
        read.result = KeyRead::NotSent;
        return read;
    }
    platform::Sleep(KeyAnswerWaitMs);
    FlashAnswer answer;
    if (const DeviceOutcome fetched = Fetch(answer); !fetched) {
        read.result = KeyRead::Failed;
        read.outcome = fetched;
        return read;
    }
    read.outcome = DeviceOutcome::Done();
    // The command is passed along so the answer can be judged against its own request. A nonzero
    // error count makes it BadAnswer, yet the outcome stays Done because the exchange itself went
    // through.
    read.errors = KeyAnswerErrors(answer, command, read.key);
    read.result = read.errors ? KeyRead::BadAnswer : KeyRead::Taken;
    return read;
}

// ---- the macro directory ----

DeviceOutcome FlashKeyboardDriver::ReadDirectoryChunk(int chunk, KB_Struct_Macro* macros, ChunkResult& result) const {
    const FlashCommand command =
        ReadCommand(DirectoryChunkLength, DirectoryAddress + uint32_t(DirectoryChunkSize * chunk));
    if (const DeviceOutcome sent = Send(command, DirectoryWaitMs); !sent) return sent;
    FlashAnswer answer;
    if (const DeviceOutcome fetched = Fetch(answer); !fetched) return fetched;
    platform::Sleep(DirectoryWaitMs);
    result = TakeDirectoryChunk(chunk, answer, command, macros);
    return DeviceOutcome::Done();
}

DeviceOutcome FlashKeyboardDriver::ReadMacroDirectory(KB_Struct_Macro* macros, bool unread[DirectoryReadChunks]) const {
    // Counts over all chunks and passes, not per chunk. If chunk 0 is bad four times running, the
    // count reaches 4 and every later chunk is read just once per pass, good or not.
    int reReads = 0;
    for (int pass = 0; pass < 4; ++pass) {
        for (int c = 0; c < DirectoryReadChunks; ++c) {
            ChunkResult result;
            do {
                if (const DeviceOutcome read = ReadDirectoryChunk(c, macros, result); !read) return read;
                // Reflects the latest answer only: a later pass can set or clear it again, and a
                // bad answer that is not an echo clears it.
                unread[c] = result == ChunkResult::Echo;
                if (result == ChunkResult::Good) break;
            } while (++reReads < 4);
        }
        // After the fourth pass the table is accepted however many entries disagree, and the
        // result is still Done.
        if (InconsistentEntries(macros) <= 3) break;
    }
    return DeviceOutcome::Done();
}

DeviceOutcome FlashKeyboardDriver::ReadMacroNames(KB_Struct_Macro* macros) const {
    // Shared by all slots: if slot 3 misses twice before it succeeds, slot 7 is given up at its
    // third miss, the fifth in total. Only incomplete headers count; a failed exchange ends the
    // whole read.
    int failures = 0;
    for (int m = 0; m < MacroSlotCount; ++m) {
        if (macros[m].Used != 1) continue;
        for (;;) {
            if (const DeviceOutcome sent = Send(ReadCommand(MacroHeaderLength, MacroAddress(m)), DirectoryWaitMs); !sent)
                return sent;
            FlashAnswer answer;
            if (const DeviceOutcome fetched = Fetch(answer); !fetched) return fetched;
            platform::Sleep(DirectoryWaitMs);
            if (TakeMacroHeader(answer, macros[m]) != HeaderReading::Incomplete) break;
            if (++failures >= 5) {
                failures = 0;
                break;
            }
        }
    }
    return DeviceOutcome::Done();
}

DeviceOutcome FlashKeyboardDriver::WriteMacroDirectory(KB_Struct_Macro* macros, bool unread[DirectoryReadChunks],
                                                       int slot, int icon, int used) const {
    // Chunks already read cost no exchange here. This has to finish before the erase, since the
    // sector is rewritten from the table and an unread part would be lost.
    for (int c = 0; c < DirectoryReadChunks; ++c) {
        for (int attempt = 0; unread[c] && attempt <= EchoReReads; ++attempt) {
            ChunkResult result;
            if (const DeviceOutcome read = ReadDirectoryChunk(c, macros, result); !read) return read;
            unread[c] = result == ChunkResult::Echo;
        }
        if (unread[c]) return DeviceOutcome::NoAnswer();
    }
    if (const DeviceOutcome erased = Send(EraseCommand(DirectorySector), DirectorySectorWaitMs); !erased)
        return erased;
    // Set after the re-reads, which could overwrite this entry with the keyboard's old one, and
    // after the erase, so a failure up to there leaves it alone. If a chunk write fails below, the
    // entry stays changed and the caller has to restore it.
    macros[slot].Icon = icon;
    macros[slot].Used = used;
    const MacroDirectory directory = BuildDirectory(macros);
    for (int c = 0; c < DirectoryWriteChunks; ++c) {
        const uint8_t* chunk = directory.data() + DirectoryChunkSize * c;
        const FlashCommand write = WriteCommand(DirectoryAddress + uint32_t(DirectoryChunkSize * c), chunk,
                                                DirectoryChunkSize);
        if (const DeviceOutcome written = Send(write, DirectorySectorWaitMs); !written) return written;
    }
    return DeviceOutcome::Done();
}

// ---- a macro's sector ----

DeviceOutcome FlashKeyboardDriver::EraseMacroSector(int slot) const {
    return Send(EraseCommand(FirstMacroSector + slot), MacroSectorWaitMs);
}

DeviceOutcome FlashKeyboardDriver::WriteMacro(const FlashMacroChunks& chunks) const {
    if (!Connected()) return DeviceOutcome::NoDevice();
    if (!chunks.Fits()) return DeviceOutcome::Refused();
    if (const DeviceOutcome erased = EraseMacroSector(chunks.Slot()); !erased) return erased;
    for (int k = 0; k < chunks.ChunkCount(); ++k) {
        FlashCommand report;
        // A chunk shorter than the report leaves 0xFF behind it.
        report.fill(0xFF);
        const std::vector<uint8_t> chunk = chunks.Chunk(k);
        std::copy(chunk.begin(), chunk.end(), report.begin());
        if (const DeviceOutcome sent = Send(report, MacroChunkWaitMs); !sent) return sent;
        // Together with the wait inside Send this makes 200 ms per chunk: ten chunks take at least
        // two seconds, after the 200 ms for the erase.
        platform::Sleep(MacroChunkWaitMs);
    }
    return DeviceOutcome::Done();
}

// Bytes is empty when there is no link and only partly filled after a failed block, so callers
// check Outcome before using it.
FlashKeyboardDriver::SectorRead FlashKeyboardDriver::ReadSector(int slot, bool firstBlockCanEnd) const {
    SectorRead read;
    device::FlashKeyboardLink* link = Link();
    if (!link) return read;
    read.Bytes.assign(SectorSize, 0xFF);
    for (int b = 0; b < FlashSectorBlocks; ++b) {
        // Blocks are 64 bytes apart: block 2 is read from the slot's address plus 128 and lands at
        // offset 128 of Bytes.
        const FlashCommand command = ReadCommand(0x00, MacroAddress(slot) + static_cast<uint32_t>(64 * b));
        FlashAnswer answer;
        const ReadResult r = ReadChecked(*link, slot_, command, MacroReadWaitMs, MacroReadWaitMs, answer,
                                         EchoReReads, MacroEchoBytes);
        // A block that only ever came back as its request was not given.
        if (r != ReadResult::Data) {
            read.Outcome = DeviceOutcome::NoAnswer();
            return read;
        }
        std::copy(answer.begin(), answer.end(), read.Bytes.begin() + 64 * b);
        // When no block ends the macro, LastBlock keeps its default of 63 and the whole sector
        // counts as used.
        if ((b > 0 || firstBlockCanEnd) && FlashBlockEndsMacro(answer.data())) {
            read.LastBlock = b;
            break;
        }
    }
    read.Outcome = DeviceOutcome::Done();
    return read;
}

MacroRead FlashKeyboardDriver::ReadMacro(int slot, const macro::MacroTexts& texts, macro::ScreenSize screen) const {
    MacroRead result;
    const SectorRead read = ReadSector(slot, true);
    result.Outcome = read.Outcome;
    if (read.Outcome) result.Macro = DecodeMacroArea(read.Bytes.data(), read.Bytes.size(), FlashFirstEvent, texts, screen);
    return result;
}

DeviceOutcome FlashKeyboardDriver::RenameMacro(int slot, const std::string& name) const {
    // Passing false makes the read cover at least two blocks, even when the first one looks like
    // an end.
    SectorRead read = ReadSector(slot, false);
    if (!read.Outcome) return read.Outcome;
    const std::vector<uint8_t> block = FlashNameBlock(name, 0xFF);
    // The name starts at offset 1; byte 0 in front of it is written back as it was read.
    std::copy(block.begin(), block.end(), read.Bytes.begin() + 1);
    read.Bytes[1 + FlashNameSize] = FlashNameMarker;
    if (const DeviceOutcome erased = EraseMacroSector(slot); !erased) return erased;
    // Each 64-byte block goes back as two 32-byte chunks: with LastBlock 3, k runs from 0 to 7,
    // which covers 256 bytes. What lay beyond the last block read is not restored after the erase.
    for (int k = 0; k <= 2 * read.LastBlock + 1; ++k) {
        const FlashCommand report = WriteCommand(MacroAddress(slot) + static_cast<uint32_t>(FlashChunkDataSize * k),
                                                 read.Bytes.data() + FlashChunkDataSize * k, FlashChunkDataSize);
        if (const DeviceOutcome sent = Send(report, RenameChunkWaitMs); !sent) return sent;
    }
    return DeviceOutcome::Done();
}

// ---- the function table ----

DeviceOutcome FlashKeyboardDriver::ProbeFunctionTable(int functionCount, bool& missing) const {
    missing = false;
    device::FlashKeyboardLink* link = Link();
    if (!link) return DeviceOutcome::NoDevice();
    // A short list never writes block 37: probe its last block instead.
    // Without functions there is nothing to probe or to write.
    const int block = ProbeBlock(functionCount);
    if (block < 0) return DeviceOutcome::Done();
    const int blocks[2] = {0, block};
    // When the probe block is block 0 itself, it is probed once.
    for (int i = 0; i < (block == 0 ? 1 : 2); ++i) {
        FlashAnswer answer;
        const ReadResult r =
            ReadChecked(*link, slot_, ReadCommand(ProbeLength, FunctionBlockAddress(blocks[i])), ProbeWaitMs, 0, answer);
        // An echo ends the probe as Done with `missing` still false; a failed exchange gives
        // NoAnswer.
        if (r != ReadResult::Data) return Exchanged(r);
        if (answer[0] == 0xFF) {
            missing = true;
            return DeviceOutcome::Done();
        }
    }
    return DeviceOutcome::Done();
}

// Neither this erase nor WriteFunctionBlock waits after sending, so pacing is left to the caller.
DeviceOutcome FlashKeyboardDriver::EraseFunctionTable() const { return Send(EraseCommand(FunctionSector)); }

DeviceOutcome FlashKeyboardDriver::WriteFunctionBlock(int function, const std::vector<uint8_t>& bytes) const {
    return Send(WriteCommand(FunctionBlockAddress(function), bytes.data(), bytes.size()));
}

// ---- settings and profiles ----

DeviceOutcome FlashKeyboardDriver::ReadSettings(int waitMs, std::optional<KeyboardConfigBlock>& block) const {
    // Cleared first, so an old block never survives a failed or echoed read. Done alone does not
    // promise a block; callers must test it.
    block.reset();
    device::FlashKeyboardLink* link = Link();
    if (!link) return DeviceOutcome::NoDevice();
    FlashAnswer answer;
    const ReadResult r = ReadConfiguration(*link, slot_, waitMs, answer);
    if (r == ReadResult::Data) block = DecodeConfigBlock(answer.data());
    return Exchanged(r);
}

DeviceOutcome FlashKeyboardDriver::WriteSettings(const KeyboardConfigBlock& block) const {
    if (const DeviceOutcome erased = Send(EraseCommand(ConfigSector), SettingsWaitMs); !erased) return erased;
    // Only the LED and profile flags are taken from the block; its lock state is not sent.
    return Send(ConfigWriteCommand(EncodeConfigBytes(block.AllProfileLed, block.ProfileEnabled)), SettingsWaitMs);
}

DeviceOutcome FlashKeyboardDriver::SelectProfile(int profile) const {
    device::FlashKeyboardLink* link = Link();
    if (!link) return DeviceOutcome::NoDevice();
    // The link takes the profile before the slot here, while its other calls take the slot first.
    // Both are ints, so a swap would still compile.
    return DeviceOutcome::Answered(link->SelectProfile(profile, slot_) != 0);
}

DeviceOutcome FlashKeyboardDriver::RequestStatus() const {
    device::FlashKeyboardLink* link = Link();
    if (!link) return DeviceOutcome::NoDevice();
    return DeviceOutcome::Answered(link->RequestStatus(slot_) != 0);
}

DeviceOutcome FlashKeyboardDriver::EraseSector(int sector) const { return Send(EraseCommand(sector)); }

}  // namespace kb
