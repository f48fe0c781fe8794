#pragma once
// The mouse macro editor's exchanges with the mouse: writing a macro's stream
// and its record, and reading a slot's macro back into the list. A missing
// transport (the page has no mouse) makes every routine do nothing.
//
// Every write stays inside the slot: a stream longer than MacroDataSize is
// not sent at all, and the caller tells the user. A write or read the mouse
// does not take or answer ends the routine there: nothing is sent after it,
// the page's macro table keeps what it held, and the routine says so; the
// caller tells the user.
#include <functional>
#include <string>

#include "device/MouseLink.h"
#include "mouse/core/MouseDriver.h"
#include "mouse/core/MouseMacroEditorData.h"
#include "mouse/core/MousePageData.h"
#include "shared/macro/PointScaling.h"

namespace mouse {

struct MacroWriteResult {
    bool written = false;  // the mouse took the whole stream
    bool tooLong = false;  // longer than the slot: nothing was sent
    bool failed = false;   // the mouse did not take a write: the stream is incomplete
};

// Memory-image models: the stream without lead byte, in one block write at
// the slot's data address.
MacroWriteResult WriteMemoryImageMacro(const MouseMacroEditorData& data, const MousePageData& page,
                                       device::MouseLink* transport, macro::ScreenSize screen);
// Command models: the stream behind its lead byte, which becomes the slot's
// run mode in page.Macros once the mouse took it all; single bytes up to the
// next 32-byte boundary (the whole head, 0xFF past the stream's end, but not
// past the slot), 32-byte records, then single bytes for the tail.
MacroWriteResult WriteCommandModelMacro(const MouseMacroEditorData& data, MousePageData& page,
                                        device::MouseLink* transport, macro::ScreenSize screen);
// The editor's macro as the model's family keeps it: the memory-image
// stream; on the command models a special function (a macro that starts
// with its row, too long past MacroDataSize) or the stream.
MacroWriteResult WriteMacroStream(const MouseMacroEditorData& data, MousePageData& page, device::MouseLink* transport,
                                  macro::ScreenSize screen);

// Memory-image models: the 16-byte record (run mode of RunModeIndex, icon,
// name) at the slot's info address; once the mouse took it, page.Macros
// keeps run mode, name and the whole icon number. False when it was not
// taken.
bool WriteMemoryImageMacroInfo(const MouseMacroEditorData& data, MousePageData& page, device::MouseLink* transport,
                               int slot, const std::string& name, int icon);
// Command models, also nothing (true) without a registered mouse. The icon
// byte is the record's last; page.Macros gets the icon once it was taken.
// False when it was not.
bool WriteMacroIcon(MousePageData& page, device::MouseLink* transport, int slot, int icon);
// The name part of the record, MacroInfoSize - 1 bytes, zero-filled, in
// runs of at most 32; page.Macros gets the name once every run was taken.
// False at the first run that was not.
bool WriteMacroName(MousePageData& page, device::MouseLink* transport, int slot, const std::string& name);

// Read-backs into an emptied list: run mode, rows, StreamLength and
// LastEntryIndex. startBusy runs just before the stream is read. False when
// a read went unanswered: the list stays empty.
bool ReadMemoryImageMacro(MouseMacroEditorData& data, const MousePageData& page, device::MouseLink* transport, int slot,
                          macro::ScreenSize screen, const std::function<void()>& startBusy);
// An info record starting with 0x00 is an empty slot: nothing more is read.
bool ReadCommandModelMacro(MouseMacroEditorData& data, const MousePageData& page, device::MouseLink* transport,
                           int slot, macro::ScreenSize screen, const std::function<void()>& startBusy);

// The editor's exchanges on the model's mouse, as its family's driver makes
// them (MouseDriver.h: ReadMacro, WriteMacroRecord, DeleteMacro). Without a
// mouse (no Transmit) nothing is read, and only the macro's own entries
// change: its slot marked used or emptied and marked free.
bool ReadStoredMacro(MouseMacroEditorData& data, const MouseModel& model, macro::ScreenSize screen,
                     const std::function<void()>& startBusy);
Outcome WriteMacroRecord(MouseModel& model, const MouseMacroEditorData& data, const std::string& name, int icon,
                         const std::function<bool()>& redraw);
Outcome DeleteMacro(MouseModel& model, int slot, const platform::IniFile& texts, const std::function<bool()>& redraw);

}  // namespace mouse
