#pragma once
// What the pages ask of a flash keyboard (T3300, FERNIX, N4), over its link:
// each operation sends the commands FlashProtocol.h spells, in its order and
// with its waits, and says whether the keyboard took every command and gave
// every answer. A driver is a link and a slot; it keeps no state, so a page
// makes one for each action.
#include <array>
#include <cstdint>
#include <vector>

#include "keyboard/core/FlashProtocol.h"
#include "keyboard/core/FlashReads.h"

namespace device {
class FlashKeyboardLink;
}

namespace kb {

enum class FlashOutcome {
    Done,
    Failed,  // a command was not taken or an answer not given: nothing more was sent
};

// Waits, in milliseconds, after the commands that need them.
constexpr int KeySectorWaitMs = 50;     // after a key's erase and after its record
constexpr int DirectoryWaitMs = 10;     // around each directory or header fetch
constexpr int KeyAnswerWaitMs = 50;     // between a key read and its fetch
constexpr int ProbeWaitMs = 10;
constexpr int SettingsWaitMs = 50;      // after the configuration's erase and write, around its read
constexpr int LoadSettingsWaitMs = 10;  // around the configuration's read after the keys
constexpr int DirectorySectorWaitMs = 50;  // after the directory's erase and after each of its chunks
constexpr int MacroSectorWaitMs = 200;     // after a macro sector's erase

// What one key-record read gave.
struct KeyRead {
    enum Result {
        Taken,      // `key` holds the record's assignment
        NotSent,    // the read command was not taken: worth one more try
        BadAnswer,  // the answer did not hold a record: `errors` it cost
        Failed,     // the answer was not given
    } result = Failed;
    int errors = 0;
    KeyAssignment key;
};

// What a write of the macro directory did.
enum class DirectoryWrite {
    Written,
    Unread,  // a chunk could still not be read: nothing was erased or written
    Failed,  // a command was not taken or an answer not given
};

// What the probe of the function table found.
enum class TableProbe { Stands, Missing, Failed };

class FlashKeyboardDriver {
public:
    FlashKeyboardDriver(device::FlashKeyboardLink& link, int slot) : link_(link), slot_(slot) {}

    // ---- keys ----
    // Erases key k's record, waits, writes it pointing at the assignment's
    // function block or macro, waits.
    FlashOutcome WriteKey(int key, const KeyAssignment& assignment);
    // Erases key k's record (an unassigned key), then waits `waitMs`.
    FlashOutcome EraseKey(int key, int waitMs = KeySectorWaitMs);
    KeyRead ReadKey(int key);

    // ---- macros ----
    // Reads directory chunk c (0..7) into the table.
    FlashOutcome ReadDirectoryChunk(int chunk, KB_Struct_Macro* macros, ChunkResult& result);
    // The whole directory: up to four passes while more than three entries
    // disagree; a chunk that is not good is read again, three times at most
    // over the whole directory. `unread[c]` tells whether chunk c's last
    // answer was only the echo.
    FlashOutcome ReadMacroDirectory(KB_Struct_Macro* macros, bool unread[DirectoryReadChunks]);
    // The names of the used slots 0..99 from their headers. A header without
    // its marker is read again; the fifth miss (counted over the slots) gives
    // that header up and starts the count afresh. A slot whose sector is
    // blank is empty (TakeMacroHeader).
    FlashOutcome ReadMacroNames(KB_Struct_Macro* macros);
    // Slots the keyboard never told about would be written back as whatever
    // the table holds: the chunks that only ever echoed are read again first
    // (EchoReReads more times each), and while one still does the keyboard's
    // directory is left alone. Then the directory sector is erased, the
    // slot's icon and used flag set and the whole table written.
    DirectoryWrite WriteMacroDirectory(KB_Struct_Macro* macros, bool unread[DirectoryReadChunks], int slot, int icon,
                                       int used);
    // Erases macro slot s's sector, then waits.
    FlashOutcome EraseMacroSector(int slot);

    // ---- the function table ----
    // Probes block 0, then the probe block of `functionCount` functions: an
    // erased first byte means the table is missing. A keyboard that only
    // echoes tells nothing: the table stands.
    TableProbe ProbeFunctionTable(int functionCount);
    FlashOutcome EraseFunctionTable();
    FlashOutcome WriteFunctionBlock(int function, const std::vector<uint8_t>& bytes);

    // ---- settings and profiles ----
    // The configuration block, with `waitMs` before and after the fetch.
    // Only Data fills `block`.
    ReadResult ReadSettings(int waitMs, KeyboardConfigBlock& block);
    // Erases the configuration block and writes the LED and profile flags,
    // waiting after each.
    FlashOutcome WriteSettings(const KeyboardConfigBlock& block);
    FlashOutcome SelectProfile(int profile);
    // Asks the keyboard for its state report (profile and lock).
    FlashOutcome RequestStatus();
    // Erases one sector, without a wait (Clean Memory erases 0..125).
    FlashOutcome EraseSector(int sector);

private:
    bool Send(const FlashCommand& command);
    bool Fetch(FlashAnswer& answer);
    device::FlashKeyboardLink& link_;
    int slot_;
};

}  // namespace kb
