#pragma once
// Reads from a flash-based keyboard that check the answer before it is
// taken. A keyboard that is slow hands back the read command itself; an
// answer like that is read again a few times and never taken as data.
#include "keyboard/core/FlashProtocol.h"

namespace device {
class FlashKeyboardLink;
}

namespace kb {

enum class ReadResult {
    Data,    // the answer holds data
    Echo,    // still only the command's echo after every re-read
    Failed,  // a send or a fetch failed: the exchange is lost
};

constexpr int EchoReReads = 3;

// Sends `command`, waits `waitMs`, fetches into `answer` (prefilled with
// 0xFF), waits `afterMs`; while the answer is the command's echo, does it
// again, at most `reReads` more times. Stops at the first failed transfer.
// An answer is the echo when at least `echoBytes` of its first six bytes
// repeat the command's.
ReadResult ReadChecked(device::FlashKeyboardLink& device, int slot, const FlashCommand& command, int waitMs,
                       int afterMs, FlashAnswer& answer, int reReads = EchoReReads, int echoBytes = 6);

// Reads the configuration block (FF 4B 00 07 E0 00) with `waitMs` before and
// after the fetch. Only Data leaves a block in `answer`.
ReadResult ReadConfiguration(device::FlashKeyboardLink& device, int slot, int waitMs, FlashAnswer& answer);

}  // namespace kb
