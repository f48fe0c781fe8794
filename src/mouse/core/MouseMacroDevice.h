#pragma once
// The mouse macro editor's exchanges with the mouse: writing a macro's stream
// and its record, and reading a slot's macro back into the list. A missing
// transport (the page has no mouse) makes every routine do nothing.
//
// Every write stays inside the slot: a stream longer than MacroDataSize is
// not sent at all, and the caller tells the user. On the command models a
// failed byte write or read means the mouse is gone: the routine still sends
// the rest and answers that the program must end (the page then ends it once
// its handler returns).
#include <functional>
#include <string>

#include "device/vqlib.h"
#include "mouse/core/MouseMacroEditorData.h"
#include "mouse/core/MousePageData.h"
#include "shared/macro/PointScaling.h"

namespace mouse {

struct MacroWriteResult {
    bool written = false;      // the stream was sent
    bool tooLong = false;      // longer than the slot: nothing was sent
    bool requestsEnd = false;  // a byte write failed
};

// Memory-image models: the stream without lead byte, in one block write at
// the slot's data address.
MacroWriteResult WriteMemoryImageMacro(const MouseMacroEditorData& data, const MousePageData& page,
                                       device::vqlib* transport, macro::ScreenSize screen);
// Command models: the stream behind its lead byte, which becomes the slot's
// run mode in page.Macros; single bytes up to the next 32-byte boundary (the
// whole head, 0xFF past the stream's end, but not past the slot), 32-byte
// records, then single bytes for the tail.
MacroWriteResult WriteCommandModelMacro(const MouseMacroEditorData& data, MousePageData& page,
                                        device::vqlib* transport, macro::ScreenSize screen);

// Memory-image models: the 16-byte record (run mode of RunModeIndex, icon,
// name) at the slot's info address; page.Macros keeps run mode, name and the
// whole icon number.
void WriteMemoryImageMacroInfo(const MouseMacroEditorData& data, MousePageData& page, device::vqlib* transport,
                               int slot, const std::string& name, int icon);
// Command models, also nothing without a registered mouse. The icon byte is
// the record's last; true when its write failed (the program must end).
bool WriteMacroIcon(MousePageData& page, device::vqlib* transport, int slot, int icon);
// The name part of the record, MacroInfoSize - 1 bytes, zero-filled; its
// write's result is not looked at.
void WriteMacroName(MousePageData& page, device::vqlib* transport, int slot, const std::string& name);

// Read-backs into an emptied list: run mode, rows, StreamLength and
// LastEntryIndex. startBusy runs just before the stream is read.
void ReadMemoryImageMacro(MouseMacroEditorData& data, const MousePageData& page, device::vqlib* transport, int slot,
                          macro::ScreenSize screen, const std::function<void()>& startBusy);
// An info record starting with 0x00 is an empty slot: nothing is read. True
// when a read failed (the program must end).
bool ReadCommandModelMacro(MouseMacroEditorData& data, const MousePageData& page, device::vqlib* transport, int slot,
                           macro::ScreenSize screen, const std::function<void()>& startBusy);

}  // namespace mouse
