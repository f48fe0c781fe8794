#pragma once
// One visit's edit of a keyboard macro slot: everything the editor changes
// between opening a slot and leaving it, whichever way it is left (the slot
// and the key page that opened it, its rows and modes, the icon, the
// modified mark, the open add/edit panel, a running recording or capture,
// and the row UNDO would put back). The editor makes one when a slot is
// opened and drops it on its way out, so nothing of a visit, nor of the
// keyboard it was for, reaches the next one.
//
// The timing fields come from the recorder core both editors share:
// TimeMode (0 no delays, 1 as recorded, 2 fixed delay), FixedDelay (ms,
// 1..65535), TimingOn (delay rows are recorded), DelayPending, EventTime and
// PreviousEventTime.
#include "keyboard/core/KeyboardMacroFile.h"
#include "keyboard/core/RecordedKeys.h"
#include "shared/macro/EventRows.h"
#include "shared/macro/RecorderCore.h"

namespace kb {

struct KeyboardMacroEdit : macro::EventTiming {
    KeyboardMacroEdit(int slot, int deviceKind) : MacroSlot(slot), DeviceKind(deviceKind) {
        TimeMode = 1;
        FixedDelay = 1;
    }

    int MacroSlot;   // 0..99
    int DeviceKind;  // 0 flash keyboard, 1 holtek keyboard: whose key page opened the editor
    macro::EventList List;  // the rows EventListBox shows
    int Modified = 0;       // 1 after any change since the slot was opened
    int IconNumber = 0;     // the macro's icon number, stored by SAVE
    int RunMode = 0;        // 0 Run Once, 1 Repeat, 2 Repeat & Release Stop
    int MacroSize = 1;      // the list's size estimate in device bytes

    bool Recording = false;
    // 0 no capture; 1 delay panel; 2 mouse button down, 3 mouse button up,
    // 4 key down, 5 key up, 6 wheel, 7 point location.
    int CaptureMode = 0;
    // The add/edit panel is up in the list's place: while a fixed delay is
    // typed, while a delay or a dropped icon's input is awaited, and in the
    // moment before a double-clicked release row arms its capture.
    bool AddPanelOpen = false;
    bool FixedDelayEditing = false;  // the delay panel edits FixedDelay
    int InsertIndex = 0;             // where an added row goes
    bool ReplaceSelected = false;    // the armed panel or capture replaces the selected row

    // 0 keyboard and mouse with points, 1 keyboard and mouse, 2 keyboard
    // only, 3 mouse only with points, 4 mouse only.
    int RecordSource = 0;
    bool RecordPoints = true;
    bool PauseKeyStops = true;
    int LastMakeCode = 0;
    int LastKeyFlags = 0;
    bool HeldKeys[HeldKeyCount] = {};
    macro::RecordedTail Tail;  // what Stop may take off
    int RecordFrom = 0;        // the first row the running recording appended

    macro::EventRow UndoRow;  // the last row DELETE removed, with its kind
    int UndoIndex = -1;       // its index; -1 nothing to undo
    int DragFromIndex = 0;
    bool RowDragging = false;
    bool ScrollUp = false;    // direction of the held list arrow
    bool ScrollSync = false;  // set while the page moves list and scroll bar together
    MacroFileBuffer ImportBuffer{};  // the values an import read, 0xFF behind them
};

}  // namespace kb
