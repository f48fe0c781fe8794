#pragma once
// The mouse macro editor's exchanges with the model's mouse, through the
// driver the detection made for it (MouseDriver.h: WriteMacroStream,
// ReadMacro, WriteMacroRecord, DeleteMacro). Without a driver (the page has
// no mouse) nothing is sent or read, and only the macro's own entries
// change: its slot marked used, or emptied and marked free.
//
// Every write stays inside the slot: a stream longer than MacroDataSize is
// not sent at all, and the caller tells the user. A write or read the mouse
// does not take or answer ends the routine there: nothing is sent after it,
// and the routine says so; the caller tells the user.
#include <functional>
#include <string>

#include "mouse/core/MouseDriver.h"
#include "mouse/core/MouseMacroEditorData.h"
#include "shared/macro/PointScaling.h"

namespace mouse {

class MouseModel;

MacroWriteResult WriteMacroStream(const MouseMacroEditorData& data, MouseModel& model, macro::ScreenSize screen);
// The slot's stored macro into the editor's emptied list; false when a read
// went unanswered.
bool ReadStoredMacro(MouseMacroEditorData& data, const MouseModel& model, macro::ScreenSize screen,
                     const std::function<void()>& startBusy);
DeviceOutcome WriteMacroRecord(MouseModel& model, const MouseMacroEditorData& data, const std::string& name, int icon,
                               const std::function<bool()>& redraw);
DeviceOutcome DeleteMacro(MouseModel& model, int slot, const platform::IniFile& texts,
                          const std::function<bool()>& redraw);

}  // namespace mouse
