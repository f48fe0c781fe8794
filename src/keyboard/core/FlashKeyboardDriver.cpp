#include "keyboard/core/FlashKeyboardDriver.h"

#include "device/FlashKeyboardLink.h"
#include "platform/Clock.h"

namespace kb {

bool FlashKeyboardDriver::Send(const FlashCommand& command) { return link_.WriteFeature(slot_, command.data()) != 0; }

bool FlashKeyboardDriver::Fetch(FlashAnswer& answer) {
    answer.fill(0xFF);
    return link_.ReadFeature(slot_, answer.data()) != 0;
}

// ---- keys ----

FlashOutcome FlashKeyboardDriver::WriteKey(int key, const KeyAssignment& assignment) {
    if (EraseKey(key) != FlashOutcome::Done) return FlashOutcome::Failed;
    if (!Send(KeyRecordCommand(key, KeyPointer(assignment)))) return FlashOutcome::Failed;
    platform::Sleep(KeySectorWaitMs);
    return FlashOutcome::Done;
}

FlashOutcome FlashKeyboardDriver::EraseKey(int key, int waitMs) {
    if (!Send(EraseCommand(key))) return FlashOutcome::Failed;
    if (waitMs > 0) platform::Sleep(waitMs);
    return FlashOutcome::Done;
}

KeyRead FlashKeyboardDriver::ReadKey(int key) {
    KeyRead read;
    const FlashCommand command = ReadCommand(KeyRecordLength, KeyAddress(key));
    if (!Send(command)) {
        read.result = KeyRead::NotSent;
        return read;
    }
    platform::Sleep(KeyAnswerWaitMs);
    FlashAnswer answer;
    if (!Fetch(answer)) {
        read.result = KeyRead::Failed;
        return read;
    }
    read.errors = KeyAnswerErrors(answer, command, read.key);
    read.result = read.errors ? KeyRead::BadAnswer : KeyRead::Taken;
    return read;
}

// ---- macros ----

FlashOutcome FlashKeyboardDriver::ReadDirectoryChunk(int chunk, KB_Struct_Macro* macros, ChunkResult& result) {
    const FlashCommand command =
        ReadCommand(DirectoryChunkLength, DirectoryAddress + uint32_t(DirectoryChunkSize * chunk));
    if (!Send(command)) return FlashOutcome::Failed;
    platform::Sleep(DirectoryWaitMs);
    FlashAnswer answer;
    if (!Fetch(answer)) return FlashOutcome::Failed;
    platform::Sleep(DirectoryWaitMs);
    result = TakeDirectoryChunk(chunk, answer, command, macros);
    return FlashOutcome::Done;
}

FlashOutcome FlashKeyboardDriver::ReadMacroDirectory(KB_Struct_Macro* macros, bool unread[DirectoryReadChunks]) {
    int reReads = 0;
    for (int pass = 0; pass < 4; ++pass) {
        for (int c = 0; c < DirectoryReadChunks; ++c) {
            ChunkResult result;
            do {
                if (ReadDirectoryChunk(c, macros, result) != FlashOutcome::Done) return FlashOutcome::Failed;
                unread[c] = result == ChunkResult::Echo;
                if (result == ChunkResult::Good) break;
            } while (++reReads < 4);
        }
        if (InconsistentEntries(macros) <= 3) break;
    }
    return FlashOutcome::Done;
}

FlashOutcome FlashKeyboardDriver::ReadMacroNames(KB_Struct_Macro* macros) {
    int failures = 0;
    for (int m = 0; m < MacroSlotCount; ++m) {
        if (macros[m].Used != 1) continue;
        for (;;) {
            if (!Send(ReadCommand(MacroHeaderLength, MacroAddress(m)))) return FlashOutcome::Failed;
            platform::Sleep(DirectoryWaitMs);
            FlashAnswer answer;
            if (!Fetch(answer)) return FlashOutcome::Failed;
            platform::Sleep(DirectoryWaitMs);
            if (TakeMacroHeader(answer, macros[m]) != HeaderReading::Incomplete) break;
            if (++failures >= 5) {
                failures = 0;
                break;
            }
        }
    }
    return FlashOutcome::Done;
}

DirectoryWrite FlashKeyboardDriver::WriteMacroDirectory(KB_Struct_Macro* macros, bool unread[DirectoryReadChunks],
                                                        int slot, int icon, int used) {
    for (int c = 0; c < DirectoryReadChunks; ++c) {
        for (int attempt = 0; unread[c] && attempt <= EchoReReads; ++attempt) {
            ChunkResult result;
            if (ReadDirectoryChunk(c, macros, result) != FlashOutcome::Done) return DirectoryWrite::Failed;
            unread[c] = result == ChunkResult::Echo;
        }
        if (unread[c]) return DirectoryWrite::Unread;
    }
    if (!Send(EraseCommand(DirectorySector))) return DirectoryWrite::Failed;
    platform::Sleep(DirectorySectorWaitMs);
    macros[slot].Icon = icon;
    macros[slot].Used = used;
    const MacroDirectory directory = BuildDirectory(macros);
    for (int c = 0; c < DirectoryWriteChunks; ++c) {
        const uint8_t* chunk = directory.data() + DirectoryChunkSize * c;
        if (!Send(WriteCommand(DirectoryAddress + uint32_t(DirectoryChunkSize * c), chunk, DirectoryChunkSize)))
            return DirectoryWrite::Failed;
        platform::Sleep(DirectorySectorWaitMs);
    }
    return DirectoryWrite::Written;
}

FlashOutcome FlashKeyboardDriver::EraseMacroSector(int slot) {
    if (!Send(EraseCommand(FirstMacroSector + slot))) return FlashOutcome::Failed;
    platform::Sleep(MacroSectorWaitMs);
    return FlashOutcome::Done;
}

// ---- the function table ----

TableProbe FlashKeyboardDriver::ProbeFunctionTable(int functionCount) {
    // A short list never writes block 37: probe its last block instead.
    // Without functions there is nothing to probe or to write.
    const int block = ProbeBlock(functionCount);
    if (block < 0) return TableProbe::Stands;
    const int blocks[2] = {0, block};
    for (int i = 0; i < (block == 0 ? 1 : 2); ++i) {
        FlashAnswer answer;
        const ReadResult r = ReadChecked(link_, slot_, ReadCommand(ProbeLength, FunctionBlockAddress(blocks[i])),
                                         ProbeWaitMs, 0, answer);
        if (r == ReadResult::Failed) return TableProbe::Failed;
        if (r == ReadResult::Echo) return TableProbe::Stands;
        if (answer[0] == 0xFF) return TableProbe::Missing;
    }
    return TableProbe::Stands;
}

FlashOutcome FlashKeyboardDriver::EraseFunctionTable() {
    return Send(EraseCommand(FunctionSector)) ? FlashOutcome::Done : FlashOutcome::Failed;
}

FlashOutcome FlashKeyboardDriver::WriteFunctionBlock(int function, const std::vector<uint8_t>& bytes) {
    return Send(WriteCommand(FunctionBlockAddress(function), bytes.data(), bytes.size())) ? FlashOutcome::Done
                                                                                          : FlashOutcome::Failed;
}

// ---- settings and profiles ----

ReadResult FlashKeyboardDriver::ReadSettings(int waitMs, KeyboardConfigBlock& block) {
    FlashAnswer answer;
    const ReadResult r = ReadConfiguration(link_, slot_, waitMs, answer);
    if (r == ReadResult::Data) block = DecodeConfigBlock(answer.data());
    return r;
}

FlashOutcome FlashKeyboardDriver::WriteSettings(const KeyboardConfigBlock& block) {
    if (!Send(EraseCommand(ConfigSector))) return FlashOutcome::Failed;
    platform::Sleep(SettingsWaitMs);
    if (!Send(ConfigWriteCommand(EncodeConfigBytes(block.AllProfileLed, block.ProfileEnabled))))
        return FlashOutcome::Failed;
    platform::Sleep(SettingsWaitMs);
    return FlashOutcome::Done;
}

FlashOutcome FlashKeyboardDriver::SelectProfile(int profile) {
    return link_.SelectProfile(profile, slot_) ? FlashOutcome::Done : FlashOutcome::Failed;
}

FlashOutcome FlashKeyboardDriver::RequestStatus() {
    return link_.RequestStatus(slot_) ? FlashOutcome::Done : FlashOutcome::Failed;
}

FlashOutcome FlashKeyboardDriver::EraseSector(int sector) {
    return Send(EraseCommand(sector)) ? FlashOutcome::Done : FlashOutcome::Failed;
}

}  // namespace kb
