#pragma once
// One visit's edit of a mouse macro slot: everything the editor changes
// between opening a slot and leaving it, whichever way it is left (its rows
// and modes, the name texts of the mouse's model, the icon, the modified
// mark, the open input panel, a running recording or capture, and the row
// UNDO would put back). The editor makes one when a slot is opened and drops
// it on its way out, so nothing of a visit, nor of the mouse it was for,
// reaches the next one. The routines that encode, write, read back and
// export a macro work on the data part (mouse::MouseMacroEditorData).
#include "mouse/core/MouseMacroEditorData.h"
#include "shared/macro/EventRows.h"
#include "shared/macro/RecorderCore.h"

namespace mouse {

struct MouseMacroEdit : MouseMacroEditorData {
    // The input panel is up: while a delay or the fixed delay is typed,
    // while a dropped picture's input is awaited, and in the moment before a
    // double-clicked release row arms its capture.
    bool InputPanelOpen = false;
    bool Cleaning = false;        // CLEAN runs: its empty list deletes the macro
    macro::RecordedTail Tail;     // what Stop may take off
    int RecordFrom = 0;           // the first row the running recording appended
    bool RefusedForRoom = false;  // the last recorded event did not fit the macro
    macro::EventRow UndoRow;      // the row UNDO puts back, with its kind and bytes
    // The side back button closed the icon picker: the editor's back runs
    // as soon as the editor shows again.
    bool BackAfterIconPicker = false;
};

}  // namespace mouse
