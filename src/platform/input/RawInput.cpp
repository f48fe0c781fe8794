/*
 * Builds input records and hands each one, within the delivering call, to the single target held
 * in a process-wide pointer.
 */
#include "platform/input/RawInput.h"

namespace input {

namespace {
RawInputTarget* registered = nullptr;
}

RawInputRecord RawInputRecord::Key(uint16_t makeCode, uint16_t flags, uint16_t vkey, uint32_t message) {
    RawInputRecord r;
    r.Type = kTypeKeyboard;
    r.Keyboard.MakeCode = makeCode;
    r.Keyboard.Flags = flags;
    r.Keyboard.VKey = vkey;
    r.Keyboard.Message = message;
    return r;
}

RawInputRecord RawInputRecord::MouseReport(uint16_t buttonFlags, int16_t buttonData, int32_t dx, int32_t dy) {
    RawInputRecord r;
    r.Type = kTypeMouse;
    // A wheel step of -120 with kWheel gives 0xFF880400, from which ButtonData() reads -120 again.
    r.Mouse.Buttons =
        static_cast<uint32_t>(buttonFlags) | (static_cast<uint32_t>(static_cast<uint16_t>(buttonData)) << 16);
    r.Mouse.LastX = dx;
    r.Mouse.LastY = dy;
    return r;
}

RawInputTarget::~RawInputTarget() {
    // Only the current receiver clears the pointer; an older target's end must not cancel a newer
    // registration.
    if (registered == this) registered = nullptr;
}

void RegisterRawInput(RawInputTarget* target) { registered = target; }

RawInputTarget* RegisteredRawInputTarget() { return registered; }

void DeliverRawInput(const RawInputRecord& record) {
    if (registered) registered->HandleRawInput(record);
}

}  // namespace input
