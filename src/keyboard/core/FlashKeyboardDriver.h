#pragma once
// The flash keyboards' driver (T3300, FERNIX, N4): the one door the pages
// have to such a keyboard. Each operation sends the commands FlashProtocol.h
// spells, in its order and with its waits, and returns what became of it:
// Done, NoDevice (no keyboard in the slot: nothing was sent) or NoAnswer (a
// command was not taken, an answer not given, or the keyboard only handed
// back the request). The keyboard's answers carry no status and name no
// request, and nothing written is read back, so the driver cannot tell a
// keyboard that refused from one that did not answer: answers that hold no
// data are read again within the rules of each read and never reported.
// The one Refused is a macro too long for its sector, which is never sent.
//
// A driver asks its link source for the link at every exchange; it keeps
// no state, so it is copied freely.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "keyboard/core/FlashProtocol.h"
#include "keyboard/core/KeyboardMacroStream.h"
#include "shared/devices/DeviceOutcome.h"
#include "shared/devices/ModelTable.h"

namespace device {
class FlashKeyboardLink;
}

namespace kb {

using devices::DeviceOutcome;

// Waits, in milliseconds, after the commands that need them.
constexpr int KeySectorWaitMs = 50;     // after a key's erase and after its record
constexpr int DirectoryWaitMs = 10;     // around each directory or header fetch
constexpr int KeyAnswerWaitMs = 50;     // between a key read and its fetch
constexpr int ProbeWaitMs = 10;
constexpr int SettingsWaitMs = 50;      // after the configuration's erase and write, around its read
constexpr int LoadSettingsWaitMs = 10;  // around the configuration's read after the keys
constexpr int DirectorySectorWaitMs = 50;  // after the directory's erase and after each of its chunks
constexpr int MacroSectorWaitMs = 200;     // after a macro sector's erase
constexpr int MacroReadWaitMs = 50;        // after a macro block's read request and after its answer
constexpr int MacroChunkWaitMs = 100;      // after a macro chunk, and once more after that
constexpr int RenameChunkWaitMs = 50;      // after each chunk a rename writes back

// What one key-record read gave.
struct KeyRead {
    enum Result {
        Taken,      // `key` holds the record's assignment
        NotSent,    // the read command was not taken: worth one more try
        BadAnswer,  // the answer did not hold a record: `errors` it cost
        Failed,     // the answer was not given: `outcome` says why
    } result = Failed;
    int errors = 0;
    KeyAssignment key;
    DeviceOutcome outcome = DeviceOutcome::NoAnswer();
};

class FlashKeyboardDriver {
public:
    // Gives the link at each exchange; null: no keyboard.
    using LinkSource = std::function<device::FlashKeyboardLink*()>;

    // The keyboard in `slot` of the link the source gives.
    FlashKeyboardDriver(LinkSource link, int slot) : link_(std::move(link)), slot_(slot) {}
    // The keyboard in `slot` of this link.
    FlashKeyboardDriver(device::FlashKeyboardLink& link, int slot);

    bool Connected() const { return Link() != nullptr; }
    int Slot() const { return slot_; }
    // The model the link paired the keyboard in the slot as, by the product
    // number its path holds (null: a name no model has); nullopt without a
    // keyboard there.
    std::optional<const devices::Model*> PairedModel() const;

    // ---- keys ----
    // Erases key k's record, waits, writes it pointing at the assignment's
    // function block or macro, waits.
    DeviceOutcome WriteKey(int key, const KeyAssignment& assignment) const;
    // Erases key k's record (an unassigned key), then waits `waitMs`.
    DeviceOutcome EraseKey(int key, int waitMs = KeySectorWaitMs) const;
    KeyRead ReadKey(int key) const;

    // ---- the macro directory ----
    // Reads directory chunk c (0..7) into the table.
    DeviceOutcome ReadDirectoryChunk(int chunk, KB_Struct_Macro* macros, ChunkResult& result) const;
    // The whole directory: up to four passes while more than three entries
    // disagree; a chunk that is not good is read again, three times at most
    // over the whole directory. `unread[c]` tells whether chunk c's last
    // answer was only the echo.
    DeviceOutcome ReadMacroDirectory(KB_Struct_Macro* macros, bool unread[DirectoryReadChunks]) const;
    // The names of the used slots 0..99 from their headers. A header without
    // its marker is read again; the fifth miss (counted over the slots) gives
    // that header up and starts the count afresh. A slot whose sector is
    // blank is empty (TakeMacroHeader).
    DeviceOutcome ReadMacroNames(KB_Struct_Macro* macros) const;
    // Slots the keyboard never told about would be written back as whatever
    // the table holds: the chunks that only ever echoed are read again first
    // (EchoReReads more times each), and while one still does the keyboard's
    // directory is left alone (NoAnswer: nothing erased or written). Then
    // the directory sector is erased, the slot's icon and used flag set and
    // the whole table written.
    DeviceOutcome WriteMacroDirectory(KB_Struct_Macro* macros, bool unread[DirectoryReadChunks], int slot, int icon,
                                      int used) const;

    // ---- a macro's sector (25 + slot) ----
    // Erases slot s's sector, then waits.
    DeviceOutcome EraseMacroSector(int slot) const;
    // Erases the chunks' slot sector and writes each chunk behind its write
    // header (MacroChunkWaitMs twice after each). Only chunks that fit the
    // room are sent (FlashMacroChunks::Fits, which the store checks before
    // anything goes out); others are Refused without a word to the keyboard,
    // which has no room for them.
    DeviceOutcome WriteMacro(const FlashMacroChunks& chunks) const;
    // Reads the slot's sector block by block (FF 4B 00 A2 A1 A0, waits
    // around the answer) until a block whose bytes 58..63 are all 0xFF, and
    // decodes it, events from offset 35. A block answered only with its
    // request (FlashReplyEchoes) is asked for again, EchoReReads times at
    // most; then the read ends unanswered, with no rows.
    MacroRead ReadMacro(int slot, const macro::MacroTexts& texts, macro::ScreenSize screen) const;
    // Gives the stored macro a new name in place: the blocks up to the one
    // that ends the macro (after the first; all 64 when none does) are read,
    // the name block is replaced (0xFF padding, the marker behind it), the
    // sector erased and the blocks written back as 32-byte chunks. Nothing
    // is erased unless every block was read.
    DeviceOutcome RenameMacro(int slot, const std::string& name) const;

    // ---- the function table ----
    // Probes block 0, then the probe block of `functionCount` functions: an
    // erased first byte means the table is `missing`. A keyboard that only
    // echoes tells nothing: the table stands.
    DeviceOutcome ProbeFunctionTable(int functionCount, bool& missing) const;
    DeviceOutcome EraseFunctionTable() const;
    DeviceOutcome WriteFunctionBlock(int function, const std::vector<uint8_t>& bytes) const;

    // ---- settings and profiles ----
    // The configuration block, with `waitMs` before and after the fetch. An
    // answer that stays the echo is Done with no block.
    DeviceOutcome ReadSettings(int waitMs, std::optional<KeyboardConfigBlock>& block) const;
    // Erases the configuration block and writes the LED and profile flags,
    // waiting after each.
    DeviceOutcome WriteSettings(const KeyboardConfigBlock& block) const;
    DeviceOutcome SelectProfile(int profile) const;
    // Asks the keyboard for its state report (profile and lock).
    DeviceOutcome RequestStatus() const;
    // Erases one sector, without a wait (Clean Memory erases 0..125).
    DeviceOutcome EraseSector(int sector) const;

private:
    // What a read of a macro sector gave: the sector from offset 0 (0xFF
    // where nothing was read) and the block that ended the macro (63 when
    // none did).
    struct SectorRead {
        DeviceOutcome Outcome = DeviceOutcome::NoDevice();
        std::vector<uint8_t> Bytes;
        int LastBlock = FlashSectorBlocks - 1;
    };
    // The first block can end the read only when `firstBlockCanEnd`.
    SectorRead ReadSector(int slot, bool firstBlockCanEnd) const;
    device::FlashKeyboardLink* Link() const { return link_ ? link_() : nullptr; }
    // The command went out, or NoDevice / NoAnswer.
    DeviceOutcome Send(const FlashCommand& command) const;
    // Sends the command and waits `waitMs` when it went out.
    DeviceOutcome Send(const FlashCommand& command, int waitMs) const;
    DeviceOutcome Fetch(FlashAnswer& answer) const;
    LinkSource link_;
    int slot_;
};

}  // namespace kb
