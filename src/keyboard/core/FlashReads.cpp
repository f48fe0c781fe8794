/*
 * Exchanges a read command for an answer over the keyboard link and repeats the whole exchange
 * while the answer looks like the command. ReadConfiguration is the same loop with the
 * configuration block's address and the default limits.
 */
#include "keyboard/core/FlashReads.h"

#include "device/FlashKeyboardLink.h"
#include "platform/Clock.h"

namespace kb {

ReadResult ReadChecked(device::FlashKeyboardLink& device, int slot, const FlashCommand& command, int waitMs,
                       int afterMs, FlashAnswer& answer, int reReads, int echoBytes) {
    // With 3 re-reads the command is sent at most four times.
    for (int attempt = 0; attempt <= reReads; ++attempt) {
        if (!device.WriteFeature(slot, command.data())) return ReadResult::Failed;
        platform::Sleep(waitMs);
        // Refilled each time so that bytes of an earlier echo cannot count as part of this answer.
        answer.fill(0xFF);
        if (!device.ReadFeature(slot, answer.data())) return ReadResult::Failed;
        if (afterMs > 0) platform::Sleep(afterMs);
        if (EchoCount(answer, command) < echoBytes) return ReadResult::Data;
    }
    return ReadResult::Echo;
}

ReadResult ReadConfiguration(device::FlashKeyboardLink& device, int slot, int waitMs, FlashAnswer& answer) {
    return ReadChecked(device, slot, ReadCommand(ConfigReadLength, ConfigAddress), waitMs, waitMs, answer);
}

}  // namespace kb
