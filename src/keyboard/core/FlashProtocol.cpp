/*
 * Builds the flash keyboard's commands and decodes its answers; no transfer happens here. Every
 * builder starts from Blank, so bytes it does not set stay 0xFF. The readers of key records and
 * directory chunks take the answer together with the command that asked for it, because a repeated
 * command must not pass for data. KeyPointer and DecodeKeyPointer are two directions of one
 * mapping, as are BuildDirectory and TakeDirectoryChunk. Decoded values go into the caller's table
 * or entry, and nothing is kept between calls.
 */
#include "keyboard/core/FlashProtocol.h"

#include <algorithm>

#include "keyboard/core/KeyboardMacroStream.h"

namespace kb {

namespace {

FlashCommand Blank(uint8_t op) {
    FlashCommand c;
    c.fill(0xFF);
    c[1] = op;
    return c;
}

void PutAddress(FlashCommand& c, uint32_t address) {
    c[3] = static_cast<uint8_t>(address >> 16);
    c[4] = static_cast<uint8_t>(address >> 8);
    c[5] = static_cast<uint8_t>(address);
}

constexpr int LeadBytes = 6;

}  // namespace

FlashCommand EraseCommand(int sector) {
    FlashCommand c = Blank(OpErase);
    // The sector goes in as a plain number, not as an address: sector 0x7D is sent as 7D in byte
    // 3, and bytes 4 and 5 stay 0xFF.
    c[2] = 0x00;
    c[3] = static_cast<uint8_t>(sector);
    return c;
}

FlashCommand ReadCommand(uint8_t length, uint32_t address) {
    FlashCommand c = Blank(OpRead);
    c[2] = length;
    PutAddress(c, address);
    return c;
}

FlashCommand WriteCommand(uint32_t address, const uint8_t* data, size_t count) {
    FlashCommand c = Blank(OpWrite);
    c[2] = 0x00;
    PutAddress(c, address);
    // Seven lead bytes and 57 data bytes fill the command exactly. Byte 6 carries the cut count,
    // so a caller with more data has to split it and advance the address itself.
    const size_t n = std::min<size_t>(count, MaxWriteBytes);
    c[6] = static_cast<uint8_t>(n);
    std::copy_n(data, n, c.begin() + 7);
    return c;
}

FlashCommand KeyRecordCommand(int key, uint32_t pointer) {
    // The first two record bytes stay 0. For macro slot 3 the pointer is 0x1C000 and the record is
    // 00 00 01 C0 00.
    uint8_t record[KeyRecordSize] = {};
    record[KeyRecordPointerAt] = static_cast<uint8_t>(pointer >> 16);
    record[KeyRecordPointerAt + 1] = static_cast<uint8_t>(pointer >> 8);
    record[KeyRecordPointerAt + 2] = static_cast<uint8_t>(pointer);
    return WriteCommand(KeyAddress(key), record, sizeof record);
}

FlashCommand ConfigWriteCommand(const std::array<uint8_t, 6>& bytes) {
    FlashCommand c = Blank(OpConfigWrite);
    c[2] = 0x00;
    PutAddress(c, ConfigAddress);
    // Six data bytes: the lock, byte 6 of the block, lies outside this write.
    c[6] = 0x06;
    std::copy(bytes.begin(), bytes.end(), c.begin() + 7);
    return c;
}

// Gives a count rather than a verdict because the callers draw the line differently: key records
// tolerate one match, directory chunks two.
int EchoCount(const FlashAnswer& answer, const FlashCommand& command) {
    int n = 0;
    for (int i = 0; i < LeadBytes; ++i) n += answer[i] == command[i];
    return n;
}

int ZeroCount(const FlashAnswer& answer) {
    return static_cast<int>(std::count(answer.begin(), answer.begin() + LeadBytes, uint8_t{0}));
}

uint32_t KeyRecordPointer(const FlashAnswer& answer) {
    const uint8_t* p = answer.data() + KeyRecordPointerAt;
    return (static_cast<uint32_t>(p[0]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[2];
}

// Any kind other than 1 counts as a basic function. The default assignment, function 55, points at
// 0x7F000 + 55 * 64 = 0x7FDC0.
uint32_t KeyPointer(const KeyAssignment& assignment) {
    return assignment.kind == 1 ? MacroAddress(assignment.code) : FunctionBlockAddress(assignment.code);
}

std::optional<KeyAssignment> DecodeKeyPointer(uint32_t p) {
    if (p == 0xFFFFFF) return KeyAssignment{UnassignedKeyCode, 0};
    if (p >= FunctionTableAddress && p < 0x7FFFF)
        return KeyAssignment{static_cast<int>((p - FunctionTableAddress) >> 6), 0};
    if (p >= 0x18001 && p <= 0x7EFFF) {
        // 0x1C000 gives 0x1C - 25 = slot 3. 0x18800 gives 24 - 25 = -1, which the mask turns into
        // 255, and the next line catches that before it can index a table.
        const int slot = static_cast<int>(((p >> 12) - FirstMacroSector) & 0xFF);
        if (slot >= MacroTableSize) return KeyAssignment{UnassignedKeyCode, 0};
        return KeyAssignment{slot, 1};
    }
    return std::nullopt;
}

int KeyAnswerErrors(const FlashAnswer& answer, const FlashCommand& command, KeyAssignment& decoded) {
    int errors = 0;
    bool bad = false;
    // One match is allowed because an erased record starts with 0xFF, just as the command does.
    if (EchoCount(answer, command) > 1) {
        ++errors;
        bad = true;
    }
    // The record of function 0 is 00 00 07 F0 00, so even with a zero in byte 5 a real record has
    // only four zeros.
    if (ZeroCount(answer) > 4) {
        ++errors;
        bad = true;
    }
    const auto key = DecodeKeyPointer(KeyRecordPointer(answer));
    // `decoded` is written only for a good answer, so after an error the caller still has its
    // earlier value.
    if (bad || !key) return errors + 1;
    decoded = *key;
    return 0;
}

MacroDirectory BuildDirectory(const KB_Struct_Macro* macros) {
    MacroDirectory d;
    d.fill(0xFF);
    for (int s = 0; s < DirectoryUsedFlagsAt; ++s) {
        // The table's 255 for an empty slot becomes 0xFF, the same as erased flash.
        d[static_cast<size_t>(s)] = static_cast<uint8_t>(macros[s].Icon);
        d[static_cast<size_t>(DirectoryUsedFlagsAt + s)] = static_cast<uint8_t>(macros[s].Used);
    }
    return d;
}

ChunkResult TakeDirectoryChunk(int chunk, const FlashAnswer& answer, const FlashCommand& command,
                               KB_Struct_Macro* macros) {
    if (chunk < 0 || chunk >= DirectoryReadChunks) return ChunkResult::Bad;
    // Three repeated lead bytes already mark an echo here: the first slots'
    // bytes could hardly match a read command by chance.
    if (EchoCount(answer, command) >= 3) return ChunkResult::Echo;
    bool good = true;
    // Icons and used flags both start again at slot 0: chunk 5 gives 160 % 128 = 32, the used
    // flags of slots 32..63.
    const int first = (DirectoryChunkSize * chunk) % DirectoryUsedFlagsAt;
    for (int i = 0; i < DirectoryChunkSize; ++i) {
        KB_Struct_Macro& m = macros[first + i];
        const uint8_t b = answer[static_cast<size_t>(i)];
        // A byte out of range leaves its entry as it was while the rest of the chunk is still
        // taken, so reading the chunk again can fill the gaps.
        if (chunk < 4) {
            if (b == 0)
                good = false;
            else
                m.Icon = b;
        } else if (b == 1 || b == 0xFF) {
            m.Used = b;
        } else {
            good = false;
        }
    }
    return good ? ChunkResult::Good : ChunkResult::Bad;
}

// The two tests exclude each other, so an entry counts once at most. A used flag of 0 is never
// counted.
int InconsistentEntries(const KB_Struct_Macro* macros) {
    int n = 0;
    for (int s = 0; s < MacroSlotCount; ++s) {
        const KB_Struct_Macro& m = macros[s];
        if (m.Used == 1 && (m.Icon == 0 || m.Icon == 0xFF)) ++n;
        if (m.Used == 0xFF && m.Icon != 0xFF) ++n;
    }
    return n;
}

std::string HeaderName(const FlashAnswer& answer) {
    std::string name;
    // A name of full length has no zero behind it; the bound stops the loop before the marker
    // byte.
    for (int i = 1; i <= FlashNameSize && answer[static_cast<size_t>(i)] != 0; ++i)
        name += static_cast<char>(answer[static_cast<size_t>(i)]);
    return name;
}

bool HeaderComplete(const FlashAnswer& answer) { return answer[1 + FlashNameSize] == FlashNameMarker; }

HeaderReading TakeMacroHeader(const FlashAnswer& answer, KB_Struct_Macro& entry) {
    // This test has to come first: an erased header holds no zero, so HeaderName would return a
    // name made of 0xFF characters.
    if (std::all_of(answer.begin(), answer.begin() + MacroHeaderLength, [](uint8_t b) { return b == 0xFF; })) {
        entry = KB_Struct_Macro{};
        return HeaderReading::Blank;
    }
    entry.Name = HeaderName(answer);
    return HeaderComplete(answer) ? HeaderReading::Named : HeaderReading::Incomplete;
}

// Reads seven bytes. An erased block decodes to the struct's defaults: LED on, all profiles
// enabled, not locked.
KeyboardConfigBlock DecodeConfigBlock(const uint8_t* b) {
    KeyboardConfigBlock c;
    c.AllProfileLed = b[0] == 0xFF;
    for (int p = 0; p < ProfileCount; ++p) c.ProfileEnabled[static_cast<size_t>(p)] = b[1 + p] == 0xFF;
    c.Locked = b[6] != 0xFF;
    return c;
}

std::array<uint8_t, 6> EncodeConfigBytes(bool allProfileLed, const std::array<bool, ProfileCount>& enabled) {
    std::array<uint8_t, 6> b{};
    // DecodeConfigBlock takes any value but 0xFF as off. LED off with only profiles 1 and 3
    // enabled gives 02 FF 01 FF 01 01.
    b[0] = allProfileLed ? 0xFF : 0x02;
    for (int p = 0; p < ProfileCount; ++p)
        b[static_cast<size_t>(1 + p)] = enabled[static_cast<size_t>(p)] ? 0xFF : 0x01;
    return b;
}

int ClampFunctionCount(int total) { return std::clamp(total, 0, MaxFunctionBlocks); }
int ClampBlockLength(int total) { return std::clamp(total, 0, MaxWriteBytes); }
// 64 functions give block 37, 20 give block 19.
int ProbeBlock(int functionCount) { return functionCount <= 0 ? -1 : std::min(37, functionCount - 1); }

}  // namespace kb
